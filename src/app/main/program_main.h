// The whole run of the program: the start-up sequence, the main window and the shared windows,
// the message loop. The executable is this call and nothing else.
#pragma once

// Makes the application object, runs the program and returns its exit code (0, also when the
// start-up ends the program or an exception escapes, which is shown first).
int RunProgram(int argc, char** argv);
