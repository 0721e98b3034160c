/*
 * Defines Low as the constant 1, which AlphaRules builds on.
 */
#include "core/low/low.h"
int Low() { return 1; }
