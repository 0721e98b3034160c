// GoogleTest and GoogleMock, added to the shared precompiled header of the test executables
// (tvx_use_pch).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
