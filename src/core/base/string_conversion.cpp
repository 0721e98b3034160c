// The program's string conversions over the text-conversion library.
#include "core/base/string_conversion.h"

#include "core/basics/exceptions.h"
#include "core/textconv/textconv.h"

#include <cstring>
#include <filesystem>

namespace tc = tvx::textconv;

namespace {

// Adapts the program's text conversions to the text-conversion library, mostly as one-line
// forwards that either fill an output argument or return the result. Code page conversions go
// through two helpers, which fall back to copying the text unchanged when the encoding code is not
// available. The CSV and Base64 functions add their own checks on positions, buffer sizes and
// empty input. The only shared state is this flag, which no conversion reads, so conversions do
// not depend on InitStrConv having run.
bool gInitialized = false;

// The library takes the separator as UTF-8 text, not as one char, because a character above 0x7F
// needs two or three bytes.
std::string SeparatorText(char16_t separator) {
  std::string out;
  tc::AppendUtf8(out, separator);
  return out;
}

std::string ToUtf8OrAsIs(std::string_view bytes, int encoding) {
  if (!tc::EncodingAvailable(encoding)) return std::string(bytes);
  return tc::ToUtf8(bytes, encoding);
}

// False does not always mean lost characters: empty text and an unavailable code return it too, so
// a caller that must tell these apart has to check them first.
bool FromUtf8OrAsIs(std::string_view text, std::string& out, int encoding) {
  if (text.empty()) {
    out.clear();
    return false;
  }
  if (!tc::EncodingAvailable(encoding)) {
    out.assign(text);
    return false;
  }
  tc::TEncodeResult r = tc::FromUtf8(text, encoding);
  // Moves only the bytes out of the result, so the complete flag is still valid to read on the
  // next line.
  out = std::move(r.bytes);
  return r.complete;
}

} // namespace

// The path is never opened; only its last component goes into the error text. When a code page is
// missing, the throw comes before the flag is set, so the flag keeps its earlier value.
void InitStrConv(const std::string& libraryPath) {
  if (!tc::EncodingAvailable(tc::kWindows1250) || !tc::EncodingAvailable(tc::kIso8859_2))
    throw EInitError("Cannot initialize " + std::filesystem::path(libraryPath).filename().string());
  gInitialized = true;
}

void FreeStrConv() { gInitialized = false; }

bool StrConvInitialized() { return gInitialized; }

void UTF8ToUnicode(std::string_view utf8, std::u16string& out) { out = tc::Utf8ToUtf16(utf8); }
std::u16string UTF8ToUnicode_2(std::string_view utf8) { return tc::Utf8ToUtf16(utf8); }
void UnicodeToUTF8(std::u16string_view wide, std::string& out) { out = tc::Utf16ToUtf8(wide); }
std::string UnicodeToUTF8_2(std::u16string_view wide) { return tc::Utf16ToUtf8(wide); }

int CharsetToCode(std::string_view charset) { return tc::EncodingFromName(charset); }
void CodeToCharset(int code, std::string& charset) { charset = tc::EncodingName(code); }
int FindCharset(std::string_view text) { return tc::FindEncodingInText(text); }

void AsciiToUnicode(std::string_view bytes, std::string& out, int encoding) { out = ToUtf8OrAsIs(bytes, encoding); }
void ConvertToUnicode(std::string_view bytes, std::string& out, int encoding) { out = ToUtf8OrAsIs(bytes, encoding); }
std::string ConvertToUnicode(std::string_view bytes, int encoding) { return ToUtf8OrAsIs(bytes, encoding); }
// The _2 forms take the output first. With two std::string arguments both orders compile, so
// picking the wrong form silently swaps source and destination.
void AsciiToUnicode_2(std::string& out, std::string_view bytes, int encoding) { out = ToUtf8OrAsIs(bytes, encoding); }
void ConvertToUnicode_2(std::string& out, std::string_view bytes, int encoding) { out = ToUtf8OrAsIs(bytes, encoding); }

bool UnicodeToAscii(std::string_view text, std::string& out, int encoding) {
  return FromUtf8OrAsIs(text, out, encoding);
}
bool ConvertFromUnicode(std::string_view text, std::string& out, int encoding) {
  return FromUtf8OrAsIs(text, out, encoding);
}
// Drops the success flag, so a caller that needs to know about replaced characters must use a form
// with an output argument.
std::string ConvertFromUnicode(std::string_view text, int encoding) {
  std::string out;
  FromUtf8OrAsIs(text, out, encoding);
  return out;
}
bool UnicodeToAscii_2(std::string& out, std::string_view text, int encoding) {
  return FromUtf8OrAsIs(text, out, encoding);
}
bool ConvertFromUnicode_2(std::string& out, std::string_view text, int encoding) {
  return FromUtf8OrAsIs(text, out, encoding);
}

void FilterEntitiesOut(std::string_view text, std::string& out) { out = tc::DecodeEntities(text); }
void FilterEntitiesOut_2(std::string& out, std::string_view text) { out = tc::DecodeEntities(text); }
// The last argument is ignored; it does not change which characters are escaped.
void FilterEntitiesIn(std::string_view text, std::string& out, std::uint8_t) { out = tc::EncodeEntities(text); }
void FilterEntitiesIn_2(std::string& out, std::string_view text, std::uint8_t) { out = tc::EncodeEntities(text); }

void CSVEncodeValues(const std::vector<std::string>& values, std::string& out, char16_t separator) {
  if (values.empty()) return;
  out = tc::CsvEncodeValues(values, SeparatorText(separator));
}

std::string CSVEncodeValues(const std::vector<std::string>& values, char16_t separator) {
  return tc::CsvEncodeValues(values, SeparatorText(separator));
}

void CSVDecodeValues(const std::vector<std::string>& lines, int& position, std::vector<std::string>& out,
                     char16_t separator) {
  // The negative test comes before the cast to size_t. On this return both position and out stay
  // untouched, so old values remain in out.
  if (lines.empty() || position < 0 || static_cast<size_t>(position) >= lines.size()) return;
  size_t line = static_cast<size_t>(position);
  out = tc::CsvDecodeLines(lines, line, SeparatorText(separator));
  position = static_cast<int>(line);
}

// Encodes the whole text as one value, so "=" becomes "%3D"; names and values must be encoded
// separately and joined afterwards.
void EncodeHttpPost(std::string_view text, std::string& out) { out = tc::FormEncode(text); }
std::string EncodeHttpPost_2(std::string_view text) { return tc::FormEncode(text); }

std::string StrConv_Base64Encode_2(std::string_view bytes) { return tc::Base64Encode(bytes); }

std::string StrConv_Base64Decode_2(std::string_view text) {
  std::optional<std::string> bytes = tc::Base64Decode(text);
  if (!bytes) return {};
  // Cuts at the first zero byte, so binary data belongs in the buffer form, which keeps every
  // byte.
  const size_t nul = bytes->find('\0');
  if (nul != std::string::npos) bytes->resize(nul);
  return *bytes;
}

std::int32_t StrConv_Base64Encode(const void* source, std::uint32_t sourceLen, char* output, std::uint32_t outputLen) {
  // A null source is accepted with length 0; the result is then just the terminating NUL, and the
  // return value is 0, the same as for failure.
  if (!output || (!source && sourceLen > 0)) return 0;
  const std::string text = tc::Base64Encode(std::string_view(static_cast<const char*>(source), sourceLen));
  // Checked before copying, so a short buffer is left unwritten. Six bytes encode to 8 characters
  // and need an outputLen of at least 9.
  if (text.size() + 1 > outputLen) return 0;
  std::memcpy(output, text.data(), text.size());
  output[text.size()] = '\0';
  return static_cast<std::int32_t>(text.size());
}

std::int32_t StrConv_Base64Decode(std::string_view source, void* output, std::uint32_t outputLen) {
  const std::optional<std::string> bytes = tc::Base64Decode(source);
  // Zero also comes back for a valid text that decodes to nothing. The decoder adds no NUL, so the
  // bytes may fill the buffer exactly.
  if (!bytes || !output || bytes->size() > outputLen) return 0;
  std::memcpy(output, bytes->data(), bytes->size());
  return static_cast<std::int32_t>(bytes->size());
}

std::int32_t StrConv_GetBase64EncodeOutputSize(std::uint32_t sourceLen) {
  return static_cast<std::int32_t>(tc::Base64EncodedLength(sourceLen) + 1);
}
