// The top library of the fixture: it includes the lowest library's header through the middle one.
#include "top/top.h"

#include "low/low.h"
#include "middle/middle.h"

int Top() { return Middle() + Low(); }
