// The middle library of the fixture, on the lowest one.
#pragma once

#include "core/low/low.h"

int Middle();
