// Fitting texts to a length: padding on the left and cutting, counted in characters.
#include "core/base/text_fit.h"

namespace {

// Measures UTF-8 text by counting the bytes that do not continue a character, so a two-byte letter
// counts once both when padding and when cutting.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    if (!IsContinuationByte(c)) ++count;
  return count;
}

} // namespace

std::string PadLeft(std::string_view text, char fill, std::size_t length) {
  const std::size_t count = CharacterCount(text);
  std::string result;
  if (count < length) result.assign(length - count, fill);
  result += text;
  return result;
}

void TruncateText(std::string& text, std::size_t length) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuationByte(text[i])) continue;
    // Reached at the first byte of the character after the last one kept, so that one stays whole.
    if (characters == length) {
      text.erase(i);
      return;
    }
    ++characters;
  }
}
