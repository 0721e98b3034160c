/*
 * Mirrors Mid() over the fake: FakeLow() gives 2, so this gives 3.
 */
#include "core/mid/testing/mid_fake.h"

#include "core/low/testing/low_fake.h"
int FakeMid() { return FakeLow() + 1; }
