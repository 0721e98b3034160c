// The lowest library.
#include "low/low.h"

int Low() { return 1; }
