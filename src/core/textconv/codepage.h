// 8-bit code pages of the CSV character-set choice, converted to and from UTF-8 through iconv.
#pragma once

#include "core/basics/exceptions.h"

#include <string>
#include <string_view>

namespace tvx::textconv {

// A conversion asked for an encoding that is unknown or that iconv cannot provide.
TVX_DECLARE_EXCEPTION(ConversionError, Exception)

// The encoding codes understood by the conversions (the codes of the character-set choice).
enum TEncodingCode : int {
  kIso8859_1 = 1,
  kIso8859_2 = 2,
  kWindows1258 = 3,
  kWindows1257 = 4,
  kWindows1256 = 5,
  kWindows1255 = 6,
  kWindows1254 = 7,
  kWindows1253 = 8,
  kWindows1252 = 9,
  kWindows1251 = 10,
  kWindows1250 = 11,
  kUtf8 = 12,
  kKoi8R = 13,
  kKoi8U = 14,
  kIso8859_3 = 15,
  kIso8859_4 = 16,
  kIso8859_5 = 17,
  kIso8859_6 = 18,
  kIso8859_7 = 19,
  kIso8859_8I = 20,
  kIso8859_9 = 21,
  kIso8859_10 = 22,
  kIso8859_11 = 23,
  kIso8859_13 = 24,
  kIso8859_14 = 25,
  kIso8859_15 = 26,
  kIso8859_16 = 27,
};

// The canonical name of an encoding code ("ISO-8859-2", "Windows-1250", "UTF-8"); empty when
// the code is unknown.
std::string EncodingName(int code);
// The encoding code of a character-set name, without regard to case, blanks, "-" and "_"
// ("iso-8859-2", "ISO8859_2", "windows-1250", "cp1250", "utf8"); 0 when unknown.
int EncodingFromName(std::string_view name);
// The encoding declared in a text: a "charset=" or "encoding=" declaration (an HTTP content
// type, an XML or HTML head) or a leading UTF-8 byte-order mark; 0 when there is none.
int FindEncodingInText(std::string_view text);
// The encoding code of a Windows code-page number (1250, 28592, 65001, 20866, ...); 0 when
// none of the codes has it.
int EncodingFromCodePage(int codePage);
// The Windows code-page number of an encoding code; 0 when the code is unknown.
int CodePageOfEncoding(int code);
// The encoding code of a Windows GDI character-set constant (EASTEUROPE_CHARSET 238 is
// Windows-1250, RUSSIAN_CHARSET 204 Windows-1251, ANSI_CHARSET 0 Windows-1252, ...); 0 when
// none of the codes serves it.
int EncodingFromWindowsCharset(int charset);

// Whether conversions in this encoding work on this system (iconv knows the code page).
bool EncodingAvailable(int code);

// The bytes of a text in the encoding, as UTF-8. A byte without a character in the code page
// (or malformed UTF-8 for code 12) becomes U+FFFD. Throws ConversionError for an unknown or
// unavailable encoding.
std::string ToUtf8(std::string_view bytes, int code);

struct TEncodeResult {
  std::string bytes;
  bool complete = true; // false when some character had to be replaced by "?"
};
// UTF-8 text as bytes in the encoding; a character the code page lacks becomes "?".
// Throws ConversionError for an unknown or unavailable encoding.
TEncodeResult FromUtf8(std::string_view utf8, int code);

} // namespace tvx::textconv
