// What the program start connects before its first window opens: every subsystem's windows in
// the window catalog, their ports filled from the shell, the lists that have windows of their own,
// the printing of documents, the signing of their PDF files and the shared print preview.
#pragma once

// Before the start-up sequence: the registrations and the ports; the main window's commands
// served by their subsystems.
void InstallProgramWindows();

// After the main window: the catalog's windows in their order, the shared windows of the kit and
// the shell, the print preview installed as the pipeline's preview window.
void CreateProgramWindows();
// At the end of the run, the windows CreateProgramWindows made.
void FreeProgramWindows();
