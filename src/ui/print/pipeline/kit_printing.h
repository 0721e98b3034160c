// The print pipeline registered as the window kit's document outputs.
#pragma once

// Provides the outputs once at start-up (printing, preview, PDF files and the current printer).
void InstallKitPrinting();
