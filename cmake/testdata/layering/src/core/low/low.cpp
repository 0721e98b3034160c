// The lowest library of the fixture.
#include "core/low/low.h"

int Low() { return 1; }
