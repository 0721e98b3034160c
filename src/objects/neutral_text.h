// The stored ("neutral") text forms of numbers, dates and times used by properties and object XML:
// '.' as decimal separator, no grouping, "yyyy-mm-dd", "hh:nn:ss", "yyyy-mm-dd hh:nn:ss".
#pragma once

#include "base/date_time.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace neutral_text {

// Keeps the digits and one '-' met before the first digit; reads the rest as a 64-bit integer.
// Empty text, a lone '-' or a value beyond 64 bits give 0.
int64_t StrToInt64Safe(std::string_view text);
// The low 32 bits of StrToInt64Safe.
int32_t StrToIntSafe(std::string_view text);

// A '.'-decimal number with an optional sign and exponent "e", read independent of any locale.
double ParseFloatDot(std::string_view text);
// The C form "%.Nf" ("%f" when decimals < 0): '.' separator, no grouping.
std::string FormatFloatDigits(double x, int decimals = -1);

// Whether a day count lies within the years 1..9999 (and is a number at all).
bool IsValidDateTimeValue(TDateTime value);

std::string DateToIsoStr(TDateTime value);
std::string TimeToIsoStr(TDateTime value);
std::string DateTimeToIsoStr(TDateTime value);
// 0 for a text that holds no date, time or date-time (see the accepted lengths in the .cpp).
TDateTime IsoStrToDate(std::string_view text);
TDateTime IsoStrToTime(std::string_view text);
TDateTime IsoStrToDateTime(std::string_view text);

// The value written with a date-time format: yyyy, yy, m, mm, d, dd, h, hh, n, nn, s, ss, z, zzz,
// text between quotes taken as it stands; other characters are copied.
std::string FormatDateTime(std::string_view format, TDateTime value);

// Removes leading and trailing characters up to the space.
std::string_view TrimControl(std::string_view text);

// The length of the longest prefix of `text` not above `limit` bytes that does not end inside a
// UTF-8 sequence.
size_t Utf8PrefixLength(std::string_view text, size_t limit);

} // namespace neutral_text
