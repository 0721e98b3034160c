// The lowest library of the fixture.
#include "low/low.h"

int Low() { return 1; }
