/*
 * Supplies the constant 2 that callers of Kit() build on.
 */
#include "ui/kit/kit.h"
int Kit() { return 2; }
