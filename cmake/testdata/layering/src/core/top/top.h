// The top library of the fixture, on the middle one.
#pragma once

int Top();
