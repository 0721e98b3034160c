// The rules of the template item windows without their controls.
#include "ui/print/designer/item_window_rules.h"

#include <cmath>

// Converts between pixels, millimetres and hundredths, each adding a small amount before the
// floor: 2480 pixels at 300 dpi give 209.97, so 210.
int ImageSideMillimetres(uint32_t pixels, int dpi) {
  if (dpi <= 0) return 0;
  return static_cast<int>(std::floor(static_cast<double>(pixels) / dpi * 25.4 + 0.5));
}

int ProportionalSide(int value, uint32_t nativeThis, uint32_t nativeOther) {
  if (nativeThis == 0) return value;
  return static_cast<int>(std::floor(static_cast<double>(value) * nativeOther / nativeThis + 0.5));
}

// Without 1e-6, 0.29 × 100 gives 28.999… and floors to 28.
int HundredthsPosition(double value) { return static_cast<int>(std::floor(value * 100 + 1e-6)); }
