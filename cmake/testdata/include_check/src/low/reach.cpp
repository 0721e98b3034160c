// Reaches up to the top library.
#include "top/top.h"

int Reach() { return Top(); }
