// Tests of the colour conversions.
#include "core/base/colors.h"

#include <gtest/gtest.h>

namespace {

constexpr TRGBQuad Quad(unsigned r, unsigned g, unsigned b) { return (r << 16) | (g << 8) | b; }

TEST(Colors, ConvertsBetweenColorAndRgbQuad) {
  EXPECT_EQ(ColorToRGBQUAD(0x0080FF), Quad(255, 128, 0));               // red 255 in the colour's low byte
  EXPECT_EQ(RGBQUADToColor(Quad(255, 128, 0) | 0xAB000000u), 0x0080FF); // reserved byte dropped
  EXPECT_EQ(ColorToRGBQUAD(0x12345678) >> 24, 0u);
}

TEST(Colors, HtmlColorsRoundTrip) {
  EXPECT_EQ(RGBQUADToHTMLColor(Quad(255, 128, 0)), "#FF8000");
  EXPECT_EQ(HTMLColorToRGBQUAD("#FF8000"), Quad(255, 128, 0));
  EXPECT_EQ(HTMLColorToColor("#ff8000"), 0x0080FF);
  EXPECT_EQ(ColorToHTMLColor(0x0080FF), "#FF8000");
}

TEST(Colors, ReadsDamagedHtmlColorsAsBlackOrZeroChannels) {
  struct TCase {
    std::string_view text;
    TRGBQuad expected;
  };
  const TCase cases[] = {
      {"#FFF", 0}, // not 7 characters
      {"#FF80000", 0},
      {"", 0},
      {"#FFZZ00", Quad(255, 0, 0)},   // a pair that is not hexadecimal
      {"xFF8000", Quad(255, 128, 0)}, // the first character is not checked
      {"#FF80ą", 0},                  // 6 characters (7 bytes)
      {"#FF80ą0", Quad(255, 128, 0)}, // 7 characters, the blue pair is not hex
      {"#\xC3", 0},                   // broken UTF-8
  };
  for (const TCase& c : cases) EXPECT_EQ(HTMLColorToRGBQUAD(c.text), c.expected) << c.text;
}

TEST(Colors, SystemColorsResolveToTheirCurrentValue) {
  EXPECT_EQ(ColorToRGBQUAD(SystemColor(5)), Quad(255, 255, 255)); // window background, default
  const tvx::TScopedPort<TSystemColorResolver> resolver(kSystemColorResolverPort,
                                                        [](int index) { return index == 5 ? 0x00E0F0 : 0; });
  EXPECT_EQ(ColorToRGBQUAD(SystemColor(5)), Quad(0xF0, 0xE0, 0x00));
  EXPECT_EQ(ColorToHTMLColor(SystemColor(5)), "#F0E000");
}

TEST(Colors, DarkenKeepsTheHueAndLowersEachChannel) {
  const TRGBQuad dark = ImageLib_DarkenColor(Quad(200, 100, 50), 5);
  EXPECT_EQ(dark, Quad(190, 95, 48));
  EXPECT_EQ(ImageLib_DarkenColor(Quad(200, 100, 50), 0), Quad(200, 100, 50));
  EXPECT_EQ(ImageLib_DarkenColor(Quad(200, 100, 50), 1000), 0u);
}

} // namespace
