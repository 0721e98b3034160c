/*
 * Hands on the kit's value unchanged, so DeltaWindow() follows any change to Kit().
 */
#include "ui/kit/kit.h"
int DeltaWindow() { return Kit(); }
