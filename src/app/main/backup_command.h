// The main window's local backup command: the backup window shown over the main window, with the
// restore events bound for that time.
#pragma once

class TQM280XAR17;

// Shows the local backup window modally over the main window. While it is shown its restore events
// keep the GUI language and the view through a settings restore; afterwards (also after a
// failure) the pop-up parent is cleared, the status bar brought up to date and the events unbound.
void ShowBackupWindow(TQM280XAR17& main);

// Serves the main window's "ABackup" with the window of the local backup feature.
void InstallBackupCommand();
