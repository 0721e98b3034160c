// Amounts and dates in the tests, written the short way.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"

#include <cstdint>

namespace tvx::data::testing {

// An amount given in grosze.
inline Currency Zl(int64_t cents) { return Currency::FromCents(cents); }
inline TDateTime Day(int y, int m, int d) { return EncodeDate(y, m, d); }

} // namespace tvx::data::testing
