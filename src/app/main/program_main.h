// The whole run of the program: the start-up sequence, the main window and the shared windows,
// the message loop. The executable is this call and nothing else.
#pragma once

#include <memory>

class TQM280XAR17;

// Makes the application object, runs the program and returns its exit code (0, also when the
// start-up ends the program or an exception escapes, which is shown first).
int RunProgram(int argc, char** argv);

// The program's start, up to its message loop, as the run does it and every road test after it:
// the program's services and the feature modules installed, the start-up sequence run under the
// splash window, the main window made with the catalog's and the shared windows, the texts of the
// GUI language put on every window, the company's view mode set. The main window is not shown yet
// (the run shows it before its message loop). Null when the sequence ended the program, with
// every window made so far freed; an exception frees them too and passes to the caller.
std::unique_ptr<TQM280XAR17> StartProgram();

// The end of a run that StartProgram began, after its message loop: the list windows of the
// window manager destroyed with their variables cleared (so that nothing keeps a freed window),
// the main window destroyed, then the windows of the start freed and the modules withdrawn.
void StopProgram(std::unique_ptr<TQM280XAR17>& mainWindow);
