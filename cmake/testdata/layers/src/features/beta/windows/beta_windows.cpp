/*
 * Defines a function that returns the constant 5, whatever the window header holds.
 */
#include "features/alpha/windows/alpha_window.h"
int BetaWindows() { return 5; }
