// The top library.
#include "top/top.h"

#include "moc_top.cpp"

int Top() { return Low(); }
