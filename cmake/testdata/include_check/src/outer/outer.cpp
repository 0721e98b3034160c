// A library holding another one in its folder.
#include "low/low.h"
#include "outer/inner/inner.h"
