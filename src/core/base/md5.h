// MD5 checksum texts of the request protocols.
#pragma once

#include <string>
#include <string_view>

// The MD5 digest of the text's bytes as 32 upper-case hexadecimal digits.
std::string Md5Hex(std::string_view text);
