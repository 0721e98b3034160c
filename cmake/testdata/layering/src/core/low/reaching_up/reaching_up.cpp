// A file of the lowest library that includes a header of a library above it.
#include "core/top/top.h"

int ReachUp() { return Top(); }
