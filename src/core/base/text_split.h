// Splitting and joining of separated lists, name=value pairs, and the largest of a list of values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The part before the first "=" (empty without one), and the part after it.
std::string GetPairName(std::string_view pair);
std::string GetPairValue(std::string_view pair);

// Appends the pieces of `text` ended by `separator` (a last piece when characters follow the last
// separator; "a;;b" gives a, empty, b; "a;b;" gives a, b); returns the vector's new size.
std::size_t SplitWideString(char separator, std::string_view text, std::vector<std::string>& pieces);
// Replaces `values` with the pieces read as integers (a bad piece gives 0); returns their count.
std::size_t SplitToInts(char separator, std::string_view text, std::vector<std::int32_t>& values);

std::string JoinWideStrings(const std::vector<std::string>& items, char separator);
std::string JoinInts(const std::vector<std::int32_t>& values, char separator);
// Removes in place items that are blank and items whose trimmed text repeats an earlier one
// (the first stays as it was), then joins.
std::string JoinUniqueWideStrings(std::vector<std::string>& items, char separator);
std::string JoinUniqueInts(const std::vector<std::int32_t>& values, char separator);

// The largest value; 0 for an empty vector.
double MaxOfValues(const std::vector<double>& values);
