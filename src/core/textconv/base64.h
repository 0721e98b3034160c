// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tvx::textconv {

// The Base64 text of the bytes.
std::string Base64Encode(std::string_view bytes);
// The length of the Base64 text of `length` bytes.
size_t Base64EncodedLength(size_t length);

// The bytes of a Base64 text. Line breaks and blanks between groups are skipped and the final
// padding may be left out; any other character outside the alphabet, padding inside the text,
// a lone last character or non-zero bits after the last byte make the text invalid (nullopt).
std::optional<std::string> Base64Decode(std::string_view text);

} // namespace tvx::textconv
