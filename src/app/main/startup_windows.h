// The shared windows the program makes once at start, after the main window, in their fixed order,
// from those that their subsystems registered in the window catalog.
#pragma once

#include <string>
#include <vector>

// The 160 class names in the order of creation.
const std::vector<std::string>& StartupWindowOrder();

// Registers the shared windows of the kit that the main window's commands open.
void RegisterKitWindows();

// Makes the registered windows of StartupWindowOrder(), in order; their names.
std::vector<std::string> CreateStartupWindows();
