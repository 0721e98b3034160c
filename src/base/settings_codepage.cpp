// The settings file's code page (CP1250) at the file boundary.
#include "base/settings_codepage.h"

#include <iconv.h>

#include <cerrno>

namespace {

std::string Convert(std::string_view in, const char* to, const char* from, std::string_view replacement) {
  iconv_t cd = iconv_open(to, from);
  // With no converter for the pair of encodings, the input comes back unconverted.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  char buffer[1024];
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  while (left > 0) {
    char* dst = buffer;
    size_t room = sizeof buffer;
    // iconv moves src and left past what it converted, so each round resumes where the last one
    // stopped. E2BIG only means that the buffer is full; its contents are already in out.
    size_t rc = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      // Skip one unconvertible unit: a byte, or a whole UTF-8 sequence.
      size_t skip = 1;
      unsigned char lead = static_cast<unsigned char>(*src);
      if (std::string_view(from) == "UTF-8") {
        if (lead >= 0xF0) skip = 4;
        else if (lead >= 0xE0) skip = 3;
        else if (lead >= 0xC0) skip = 2;
        // A sequence cut off at the end, such as a last byte 0xE2 with skip 3 and left 1, must not
        // take more than remains: left is unsigned and would wrap round.
        if (skip > left) skip = left;
      }
      src += skip;
      left -= skip;
      out += replacement;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string SettingsBytesToUtf8(std::string_view bytes) {
  return Convert(bytes, "UTF-8", "CP1250", "\xEF\xBF\xBD");
}

std::string Utf8ToSettingsBytes(std::string_view text) { return Convert(text, "CP1250", "UTF-8", "?"); }
