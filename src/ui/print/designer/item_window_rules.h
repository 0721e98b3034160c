// The rules of the template item windows without their controls: image sizes in millimetres,
// the margins window's positions and the colours window's font size.
#pragma once

#include <cstdint>

// Up-down range of an image's printed size, in millimetres.
inline constexpr int kImageSideMin = 1;
inline constexpr int kImageSideMax = 1000;

// A side of pixels printed at dpi dots per inch, in whole millimetres: ⌊pixels / dpi × 25.4 + 0.5⌋.
int ImageSideMillimetres(uint32_t pixels, int dpi);
// The other side of a size kept in the native proportions: ⌊value × nativeOther / nativeThis + 0.5⌋;
// the value itself when the native side is 0.
int ProportionalSide(int value, uint32_t nativeThis, uint32_t nativeOther);

// The margins window shows a spacing or interline as whole hundredths, rounded down; a value
// that a hundredth's step stored lies a rounding error below it still shows as itself.
int HundredthsPosition(double value);

// The bounds of the colours window's base font size, in points.
inline constexpr int kFontSizeMin = 1;
inline constexpr int kFontSizeMax = 20;
