// Conversions between the platform colour value, the RGBQUAD of images and HTML colour texts.
#include "core/base/colors.h"

#include "core/base/document_template.h"
#include "core/textconv/hex.h"
#include "core/textconv/utf.h"

#include <utility>
#include <vector>

namespace {

// The classic defaults of the system colours, by index, as 0x00BBGGRR.
TColor DefaultSystemColor(int index) {
  // Covers the indexes 0 to 30; the check below gives black for an index outside them. The values
  // have blue in the high place, so 0x6A240A is blue 0x6A, green 0x24, red 0x0A.
  static constexpr TColor kDefaults[] = {0xC8D0D4, 0x6E3A0A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
                                         0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
                                         0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
                                         0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xEAA568, 0xF0F0F0};
  if (index < 0 || index >= static_cast<int>(std::size(kDefaults))) return 0;
  return kDefaults[index];
}

// Needs at least two characters. "F0" gives 15 * 16 + 0 = 240; one bad digit makes the whole pair
// 0, not just its half.
int PairValue(std::string_view pair) {
  const int high = tvx::textconv::HexValue(pair[0]);
  const int low = tvx::textconv::HexValue(pair[1]);
  return high < 0 || low < 0 ? 0 : high * 16 + low;
}

} // namespace

TColor ResolveColor(TColor color) {
  // The flag 0xFF000000 sets the sign bit, so a negative value is a system colour and its low byte
  // the index: 0xFF000005 gives 5.
  if (color < 0) {
    const int index = static_cast<int>(static_cast<uint32_t>(color) & 0xFF);
    // Asked for every coloured element a printout draws: found again only when the ports change.
    thread_local tvx::TCachedPort<TSystemColorResolver> tResolver(kSystemColorResolverPort);
    const TSystemColorResolver* resolver = tResolver.Find();
    const TColor value = resolver && *resolver ? (*resolver)(index) : DefaultSystemColor(index);
    return value & 0xFFFFFF;
  }
  return color & 0xFFFFFF;
}

TColor RGBQUADToColor(TRGBQuad quad) {
  // Red and blue change places and green stays: 0xFF8000 becomes 0x0080FF.
  return static_cast<TColor>(((quad >> 16) & 0xFF) | (quad & 0xFF00) | ((quad & 0xFF) << 16));
}

TRGBQuad ColorToRGBQUAD(TColor color) {
  // Resolving first keeps the index of a system colour from being taken for its red channel.
  const uint32_t rgb = static_cast<uint32_t>(ResolveColor(color));
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

std::string RGBQUADToHTMLColor(TRGBQuad quad) {
  std::string out = "#";
  for (int shift : {16, 8, 0}) {
    const unsigned channel = (quad >> shift) & 0xFF;
    out += tvx::textconv::kHexDigits[channel >> 4];
    out += tvx::textconv::kHexDigits[channel & 0x0F];
  }
  return out;
}

TRGBQuad HTMLColorToRGBQUAD(std::string_view text) {
  // The length counts characters: split the text into its characters first.
  std::vector<std::string_view> chars;
  size_t pos = 0;
  // Lets an eighth character in, so that a longer text fails the length check without being split
  // to its end.
  while (pos < text.size() && chars.size() <= 7) {
    const size_t start = pos;
    tvx::textconv::DecodeUtf8(text, pos);
    chars.push_back(text.substr(start, pos - start));
  }
  if (chars.size() != 7 || pos != text.size()) return 0;
  const auto pair = [&](size_t i) {
    // A character of several bytes is no hexadecimal digit, so its pair gives 0 and the other two
    // channels still count.
    if (chars[i].size() != 1 || chars[i + 1].size() != 1) return 0;
    const char both[2] = {chars[i][0], chars[i + 1][0]};
    return PairValue(std::string_view(both, 2));
  };
  return (static_cast<TRGBQuad>(pair(1)) << 16) | (static_cast<TRGBQuad>(pair(3)) << 8) |
         static_cast<TRGBQuad>(pair(5));
}

std::string ColorToHTMLColor(TColor color) { return RGBQUADToHTMLColor(ColorToRGBQUAD(color)); }

TColor HTMLColorToColor(std::string_view text) { return RGBQUADToColor(HTMLColorToRGBQUAD(text)); }

TRGBQuad ImageLib_DarkenColor(TRGBQuad quad, uint32_t ratio) {
  // Limited while still unsigned: a ratio above the range of int could turn negative in the cast,
  // and DarkenColor would then take it as 0 and leave the colour unchanged.
  const int percent = ratio > 100 ? 100 : static_cast<int>(ratio);
  return ColorToRGBQUAD(DarkenColor(RGBQUADToColor(quad), percent));
}
