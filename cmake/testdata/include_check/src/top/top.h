// The top library.
#include "low/low.h"

int Top();
