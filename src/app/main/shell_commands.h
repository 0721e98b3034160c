// Connects the start-up and the main window's commands to the kit's language, hint and calculator
// windows and to the advert window.
#pragma once

// The language window of the start-up, the start-up hints, the calculator commands, the advert
// command and the lists that have windows of their own.
void InstallShellCommands();

// Makes the shared single windows of the kit and the shell that the commands and hints show, so
// that the GUI texts reach them with the others; frees them at the end of the run.
void CreateSharedWindows();
void FreeSharedWindows();
