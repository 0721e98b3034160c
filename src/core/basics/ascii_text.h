// Small ASCII-only text helpers: case folding, trimming and character tests.
#pragma once

#include <string>
#include <string_view>

inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Blank, tab and the two line-break characters.
inline bool IsAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Blank or tab only.
inline bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// A control character (0x00-0x1F) or the blank.
inline bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// A-Z lower-cased; any other byte stays.
inline char LowerAsciiChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A copy with A-Z lower-cased; other bytes stay.
inline std::string LowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = LowerAsciiChar(c);
  return result;
}

// a-z upper-cased; any other byte stays.
inline char UpperAsciiChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A copy with a-z upper-cased; other bytes stay.
inline std::string UpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperAsciiChar(c);
  return result;
}

// Equality without regard to the case of A-Z.
inline bool SameAsciiText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAsciiChar(a[i]) != LowerAsciiChar(b[i])) return false;
  return true;
}

// The text without the leading and trailing bytes for which drop(c) holds.
template <class Drop>
std::string_view TrimIf(std::string_view text, Drop drop) {
  while (!text.empty() && drop(text.front())) text.remove_prefix(1);
  while (!text.empty() && drop(text.back())) text.remove_suffix(1);
  return text;
}

// The text without leading and trailing blanks, tabs and line breaks.
inline std::string_view TrimAsciiBlanks(std::string_view text) { return TrimIf(text, IsAsciiBlank); }

// The text without leading and trailing blanks and tabs.
inline std::string_view TrimBlanksAndTabs(std::string_view text) { return TrimIf(text, IsBlankOrTab); }

// The text without leading and trailing control characters and blanks (every byte up to 0x20).
inline std::string_view TrimControl(std::string_view text) { return TrimIf(text, IsControlOrBlank); }

// Nothing but blanks, tabs and line breaks (or nothing at all).
inline bool IsAsciiBlankText(std::string_view text) { return TrimAsciiBlanks(text).empty(); }

// Nothing but control characters and blanks (or nothing at all).
inline bool IsControlOrBlankText(std::string_view text) { return TrimControl(text).empty(); }
