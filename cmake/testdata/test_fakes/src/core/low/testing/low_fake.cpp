/*
 * Returns a fixed 2 that needs no call to Low().
 */
#include "core/low/testing/low_fake.h"
int FakeLow() { return 2; }
