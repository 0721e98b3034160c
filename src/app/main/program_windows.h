// What the program start connects before its first window opens: the program's services, the
// feature modules in the order of their dependencies (each installs its own windows and ports),
// the main window's commands that the features' windows serve, and the shared print preview.
#pragma once

// Before the start-up sequence: the program's services set, the feature modules installed, the
// main window's commands served by the features.
void InstallProgramWindows();

// After the main window: the catalog's windows in their order, the shared windows of the kit and
// the main window, the print preview installed as the pipeline's preview window.
void CreateProgramWindows();
// At the end of the run, the windows CreateProgramWindows made.
void FreeProgramWindows();
