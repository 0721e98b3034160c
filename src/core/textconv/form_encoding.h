// HTML form encoding (application/x-www-form-urlencoded) of request values.
#pragma once

#include <string>
#include <string_view>

namespace tvx::textconv {

// The bytes of `text` form-encoded: letters, digits and "*-._" stay, a space becomes "+",
// every other byte "%" and two upper-case hexadecimal digits.
std::string FormEncode(std::string_view text);

// The form-encoded text decoded: "+" is a space, "%" and two hexadecimal digits a byte. A "%"
// not followed by two hexadecimal digits stays as it is.
std::string FormDecode(std::string_view text);

} // namespace tvx::textconv
