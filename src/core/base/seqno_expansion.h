// Date codes of numbering templates and the matching of document numbers against prefix and suffix.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tvx {

// Replaces the first occurrence of `placeholder` in `text`, found without regard to ASCII case.
void ReplacePlaceholder(std::string& text, std::string_view placeholder, std::string_view replacement);

// Replaces every occurrence of `placeholder` in `text`, found without regard to ASCII case; the
// replacement itself is not searched again.
void ReplaceAllPlaceholders(std::string& text, std::string_view placeholder, std::string_view replacement);

// The template with its date codes filled from a calendar date: "#RRRR#" and "#YYYY#" the year,
// "#RR#" and "#YY#" its third and fourth characters, "#MM#" and "#DD#" month and day with a leading
// zero, "#M#" and "#D#" without; letter case does not matter. Every occurrence of each code is
// replaced, in the order RRRR, RR, YYYY, YY, MM, M, DD, D, so that "#MM#/#MM#" never leaves a
// code standing in a document number. Storage and settings share this one expansion.
std::string ExpandSeqNoTemplate(std::string_view templ, int year, int month, int day);

// The counter of a document number: the characters after the prefix's length and before the
// suffix's length (empty when they overlap).
std::string_view SeqNoCounterText(std::string_view number, std::string_view prefix, std::string_view suffix);
// True when `number` is `prefix` + decimal digits (possibly none) + `suffix`, letter case counting.
bool SeqNoMatches(std::string_view number, std::string_view prefix, std::string_view suffix);
// The counter as an integer; 0 when it is empty, not a number or does not fit.
std::int32_t SeqNoCounter(std::string_view number, std::string_view prefix, std::string_view suffix);
// prefix + (counter as decimal, left-padded with "0" to `padding` digits) + suffix.
std::string MakeSeqNo(std::string_view prefix, std::uint32_t counter, std::uint32_t padding, std::string_view suffix);

} // namespace tvx
