// Fitting texts to a length: padding on the left and cutting, counted in characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `fill` put in front while the text has fewer than `length` characters.
std::string PadLeft(std::string_view text, char fill, std::size_t length);
// In place: cut to at most `length` characters, never inside a UTF-8 sequence.
void TruncateText(std::string& text, std::size_t length);
