// Amounts in the tests, written as decimal numbers.
#pragma once

#include "core/base/money.h"

namespace tvx::legacy::testing {

inline Currency C(double value) { return Currency(static_cast<long double>(value)); }

} // namespace tvx::legacy::testing
