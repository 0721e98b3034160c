// The main window's local and online backup commands: the backup windows shown over the main
// window, with the restore events bound for that time.
#pragma once

class TQM280XAR17;

// Shows the local backup window modally over the main window. While it is shown its restore events
// keep the GUI language and the view through a settings restore; afterwards (also after a
// failure) the pop-up parent is cleared, the status bar brought up to date and the events unbound.
void ShowBackupWindow(TQM280XAR17& main);

// Shows the online backup window modally over the main window, the model's restore events bound
// to the main window's for that time.
void ShowOnlineBackupWindow(TQM280XAR17& main);

// The online backup model from the current company's settings: the endpoint of the service's
// base address, the account login, the version sign and the GUI language.
void ConfigureOnlineBackup();

// Serves the main window's "ABackup" and "AOnlineBackup" with the windows of the backup feature;
// the company manager asks the online backup's session; each opened company configures the model.
void InstallBackupCommand();
