// HTML form encoding (application/x-www-form-urlencoded) of request values.
#include "core/textconv/form_encoding.h"

#include "core/textconv/hex.h"

namespace tvx::textconv {

namespace {

// Encodes text byte by byte, so a character of several UTF-8 bytes becomes several escapes, and
// decodes it in one pass that keeps malformed escapes as text.
bool StaysAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
         c == '.' || c == '_';
}

} // namespace

std::string FormEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3 / 2);
  // The byte has to be unsigned: as a negative char, `c >> 4` would index before the digit table.
  for (unsigned char c : text) {
    if (StaysAsIs(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHexDigits[c >> 4];
      out += kHexDigits[c & 0x0F];
    }
  }
  return out;
}

std::string FormDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
      continue;
    }
    // Both digits must lie inside the text before they are read. "%41%" thus gives "A" followed by
    // a bare "%".
    if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
      continue;
    }
    out += c;
  }
  return out;
}

} // namespace tvx::textconv
