// Rules without Qt, waiting for their move.
#include "core/low/low.h"
