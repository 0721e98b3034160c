// Fills the products' windows' port with the shell's dictionary and stock requests, its document
// factory and the lists' check image, and connects the item grid's products picker.
#pragma once

// The program start calls it once (after RegisterProductWindows).
void InstallProductShell();
