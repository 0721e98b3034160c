// Text helpers of the property kinds: the range of day counts, date-time formatting, trimming of
// control characters and UTF-8 cutting. The stored number and date forms are base/locale_conv.h.
#pragma once

#include "core/basics/date_time.h"

#include <string>
#include <string_view>

namespace tvx::neutral_text {

// Whether a day count lies within the years 1..9999 (and is a number at all).
bool IsValidDateTimeValue(TDateTime value);

// The value written with a date-time format: yyyy, yy, m, mm, d, dd, h, hh, n, nn, s, ss, z, zzz,
// text between quotes taken as it stands; other characters are copied.
std::string FormatDateTime(std::string_view format, TDateTime value);

// The length of the longest prefix of `text` not above `limit` bytes that does not end inside a
// UTF-8 sequence.
size_t Utf8PrefixLength(std::string_view text, size_t limit);

} // namespace tvx::neutral_text
