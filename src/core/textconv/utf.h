// UTF-8 and UTF-16 conversions with explicit handling of malformed input.
#pragma once

#include <string>
#include <string_view>

namespace tvx::textconv {

// The replacement character U+FFFD as UTF-8.
inline constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// Reads one UTF-8 sequence at `pos` (RFC 3629: no overlong forms, no surrogates, at most
// U+10FFFF). On success returns the code point and advances `pos` past it; on a malformed
// sequence returns U+FFFD and advances by the bytes that cannot start a valid sequence
// (at least one). Never reads past the end of `text`.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

// UTF-8 to UTF-16; malformed sequences become U+FFFD, characters outside the BMP become
// surrogate pairs.
std::u16string Utf8ToUtf16(std::string_view utf8);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// Whether the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);
// The text with every malformed sequence replaced by U+FFFD (valid text comes back unchanged).
std::string SanitizeUtf8(std::string_view text);

} // namespace tvx::textconv
