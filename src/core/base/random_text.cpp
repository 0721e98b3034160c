// Random texts.
#include "core/base/random_text.h"

#include "core/basics/ascii_text.h"

#include <random>

// Draws codes from 0 to 127 and discards the unwanted ones instead of mapping them, so the allowed
// characters stay equally likely. The generator is seeded once per thread.
std::string RandomText(std::size_t length, bool lettersAndDigitsOnly) {
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> codes(0, 127);
  std::string text;
  text.reserve(length);
  while (text.size() < length) {
    const char c = static_cast<char>(codes(random));
    if (c < 32) continue;
    const bool alnum = IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (lettersAndDigitsOnly && !alnum) continue;
    text += c;
  }
  return text;
}
