// Random texts.
#pragma once

#include <cstddef>
#include <string>

// `length` characters of the codes 32 to 127, or only of 0-9, A-Z and a-z.
std::string RandomText(std::size_t length, bool lettersAndDigitsOnly);
