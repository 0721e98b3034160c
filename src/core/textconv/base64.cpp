// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks).
#include "core/textconv/base64.h"

namespace tvx::textconv {

namespace {

// Encodes bytes three at a time into four alphabet characters, and decodes by gathering six-bit
// values in a buffer until four of them yield three bytes. The encoder indexes the alphabet
// directly while the decoder maps characters back by range in SextetOf, so the two must agree.
// Nothing is kept between calls, and bad input to the decoder gives nullopt, never a partial
// result.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsSkipped(char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; }

} // namespace

size_t Base64EncodedLength(size_t length) { return (length + 2) / 3 * 4; }

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve(Base64EncodedLength(bytes.size()));
  size_t i = 0;
  // The cast keeps bytes of 0x80 and above from being sign-extended, which would set bits above
  // the 24 that v may hold and push v >> 18 past the alphabet.
  const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest == 1) {
    const unsigned v = at(i) << 16;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    const unsigned v = (at(i) << 16) | (at(i + 1) << 8);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  unsigned buffer = 0;
  int sextets = 0; // sextets in the current group
  int padding = 0; // "=" seen
  for (char c : text) {
    if (IsSkipped(c)) continue;
    if (c == '=') {
      // Padding only completes a group of two or three sextets.
      if (sextets + padding < 2) return std::nullopt;
      if (++padding + sextets > 4) return std::nullopt;
      continue;
    }
    if (padding > 0) return std::nullopt; // data after the padding
    const int s = SextetOf(c);
    if (s < 0) return std::nullopt;
    buffer = (buffer << 6) | static_cast<unsigned>(s);
    if (++sextets == 4) {
      out += static_cast<char>((buffer >> 16) & 0xFF);
      out += static_cast<char>((buffer >> 8) & 0xFF);
      out += static_cast<char>(buffer & 0xFF);
      buffer = 0;
      sextets = 0;
    }
  }
  // Padding is optional, but once begun it must fill the group: "Zg=" counts 2 + 1 = 3 and fails.
  if (padding > 0 && sextets + padding != 4) return std::nullopt;
  if (sextets == 1) return std::nullopt;
  if (sextets == 2) {
    // Two sextets hold 12 bits: one byte and four spare bits, which must be zero. "Zg" gives
    // 0x660, so the byte is 0x66, 'f'; "Zh" gives 0x661 and is rejected.
    if (buffer & 0x0F) return std::nullopt;
    out += static_cast<char>((buffer >> 4) & 0xFF);
  } else if (sextets == 3) {
    if (buffer & 0x03) return std::nullopt;
    out += static_cast<char>((buffer >> 10) & 0xFF);
    out += static_cast<char>((buffer >> 2) & 0xFF);
  }
  return out;
}

} // namespace tvx::textconv
