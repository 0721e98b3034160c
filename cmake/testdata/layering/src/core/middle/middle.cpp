// The middle library of the fixture, on the lowest one.
#include "core/middle/middle.h"

int Middle() { return Low() + 1; }
