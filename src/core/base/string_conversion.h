// The program's string conversions: UTF-8/UTF-16, code pages of the character-set codes, XML
// entities, CSV values, form encoding and Base64, over the text-conversion library.
//
// Texts inside the program are UTF-8 std::string; UTF-16 appears only in the UTF8ToUnicode /
// UnicodeToUTF8 pair and 8-bit code pages only on the "Ascii" and "Convert...Unicode" byte side.
// The conversions work from the start of the run; InitStrConv checks at start-up that the code
// pages the program relies on can be opened.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Checks that the conversion layer can work (iconv provides Windows-1250 and ISO-8859-2).
// Throws EInitError "Cannot initialize " followed by the file name of `libraryPath`.
void InitStrConv(const std::string& libraryPath);
// Marks the layer as not initialised again.
void FreeStrConv();
// Whether InitStrConv succeeded (and FreeStrConv has not been called since).
bool StrConvInitialized();

void UTF8ToUnicode(std::string_view utf8, std::u16string& out);
std::u16string UTF8ToUnicode_2(std::string_view utf8);
void UnicodeToUTF8(std::u16string_view wide, std::string& out);
std::string UnicodeToUTF8_2(std::u16string_view wide);

// The character-set code (1..27) of a name such as "ISO-8859-2" or "windows-1250"; 0 if unknown.
int CharsetToCode(std::string_view charset);
// The name of a character-set code, trimmed; empty for an unknown code.
void CodeToCharset(int code, std::string& charset);
// The character-set code declared in a text ("charset=...", "encoding=..."); 0 if none.
int FindCharset(std::string_view text);

// 8-bit bytes in the code page of `encoding` to UTF-8 text. An unknown code takes the bytes
// as UTF-8.
void AsciiToUnicode(std::string_view bytes, std::string& out, int encoding);
void ConvertToUnicode(std::string_view bytes, std::string& out, int encoding);
std::string ConvertToUnicode(std::string_view bytes, int encoding);
void AsciiToUnicode_2(std::string& out, std::string_view bytes, int encoding);
void ConvertToUnicode_2(std::string& out, std::string_view bytes, int encoding);

// UTF-8 text to bytes in the code page of `encoding`; characters the code page lacks become
// "?". True when every character was converted; an empty text gives an empty output and
// false; an unknown code gives the text unchanged and false.
bool UnicodeToAscii(std::string_view text, std::string& out, int encoding);
bool ConvertFromUnicode(std::string_view text, std::string& out, int encoding);
std::string ConvertFromUnicode(std::string_view text, int encoding);
bool UnicodeToAscii_2(std::string& out, std::string_view text, int encoding);
bool ConvertFromUnicode_2(std::string& out, std::string_view text, int encoding);

// Entity references replaced by their characters.
void FilterEntitiesOut(std::string_view text, std::string& out);
void FilterEntitiesOut_2(std::string& out, std::string_view text);
// The characters XML reserves written as entity references (entity types: callers pass 0).
void FilterEntitiesIn(std::string_view text, std::string& out, std::uint8_t entTypes = 0);
void FilterEntitiesIn_2(std::string& out, std::string_view text, std::uint8_t entTypes = 0);
// The text with the characters XML reserves written as entity references.
inline std::string XmlEscaped(std::string_view text) {
  std::string out;
  FilterEntitiesIn(text, out);
  return out;
}

// One CSV line of the values, separated by `separator` and quoted where needed. An empty list
// leaves `out` as it was.
void CSVEncodeValues(const std::vector<std::string>& values, std::string& out, char16_t separator);
// The same line returned; an empty list gives an empty text.
std::string CSVEncodeValues(const std::vector<std::string>& values, char16_t separator);
// Reads one record starting at line `position` (0-based); `position` becomes the last line the
// record used (a quoted value may run over several lines, joined by CR LF). `out` is cleared
// and receives the values. An empty list of lines, or a position outside it, does nothing.
void CSVDecodeValues(const std::vector<std::string>& lines, int& position, std::vector<std::string>& out,
                     char16_t separator);

// The HTML form encoding (application/x-www-form-urlencoded) of the text.
void EncodeHttpPost(std::string_view text, std::string& out);
std::string EncodeHttpPost_2(std::string_view text);

// Base64 (RFC 4648) of the bytes.
std::string StrConv_Base64Encode_2(std::string_view bytes);
// The bytes of a Base64 text, up to the first zero byte; empty when the text is not valid.
std::string StrConv_Base64Decode_2(std::string_view text);

// The buffer forms. The encoder writes the Base64 text and a terminating NUL into `output`
// and returns the characters written (without the NUL), or 0 when `outputLen` is too small.
// The decoder writes the bytes and returns their count, or 0 when the text is invalid or the
// bytes do not fit. Neither reads or writes outside the given lengths.
std::int32_t StrConv_Base64Encode(const void* source, std::uint32_t sourceLen, char* output, std::uint32_t outputLen);
std::int32_t StrConv_Base64Decode(std::string_view source, void* output, std::uint32_t outputLen);
// The buffer size the encoder needs for `sourceLen` bytes, the terminating NUL included.
std::int32_t StrConv_GetBase64EncodeOutputSize(std::uint32_t sourceLen);
