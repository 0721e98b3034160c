// The main window's settings, languages and companies commands, and what the settings window and
// the company manager ask of the program.
#pragma once

void InstallSettingsAndCompanyCommands();
