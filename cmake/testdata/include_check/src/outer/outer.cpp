// A library holding another one in its folder.
#include "outer/inner/inner.h"
#include "low/low.h"
