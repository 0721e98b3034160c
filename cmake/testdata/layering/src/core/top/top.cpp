// The top library of the fixture: it includes the lowest library's header through the middle one.
#include "core/top/top.h"

#include "core/low/low.h"
#include "core/middle/middle.h"

int Top() { return Middle() + Low(); }
