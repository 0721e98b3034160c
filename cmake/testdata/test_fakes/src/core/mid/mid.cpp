/*
 * Computes its result from Low() on each call, always one above it.
 */
#include "core/mid/mid.h"

#include "core/low/low.h"
int Mid() { return Low() + 1; }
