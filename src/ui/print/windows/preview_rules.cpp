// The rules of the print preview without a window.
#include "ui/print/windows/preview_rules.h"

#include "core/base/geometry.h"

#include <cmath>
#include <limits>

// The preview's arithmetic is kept in functions that work from their arguments alone, with no
// window and no shared state. Scales are fractions, so 1.0 is 100%. Sizes that cannot be used give
// a zero result instead of a division by zero.
double ClampScale(double scale, double minimum, double maximum) {
  if (scale > maximum) return maximum;
  if (scale < minimum) return minimum;
  return scale;
}

long long ScaleTextNumber(std::string_view text) {
  constexpr long long kLargest = std::numeric_limits<long long>::max();
  long long number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') continue;
    const int digit = c - '0';
    // Tested before multiplying, because signed overflow is undefined: number * 10 + digit fits
    // just when number is at most (kLargest - digit) / 10.
    if (number > (kLargest - digit) / 10) return kLargest;
    number = number * 10 + digit;
  }
  return number;
}

// For example 0.29 * 100 comes out just under 29, and the small addition makes it "29%" instead of
// "28%". A real fraction is still cut, so 1.255 shows "125%".
std::string ScaleText(double scale) {
  // A scale made from a percent (0.9 from 90) may lie a hair below it.
  return std::to_string(static_cast<long long>(std::floor(scale * 100 + 1e-9))) + "%";
}

// Steps are added to the scale as it is, not snapped to multiples: 0.9 goes to 1.15, and 4.9 stops
// at a maximum of 5.0.
double ZoomedIn(double scale, double maximum) { return std::min(scale + kZoomStep, maximum); }
double ZoomedOut(double scale, double minimum) { return std::max(scale - kZoomStep, minimum); }

double FitScale(int areaWidth, int areaHeight, int pageWidth, int pageHeight) {
  if (pageWidth <= 0 || pageHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return 0;
  TRect page{0, 0, pageWidth - 1, pageHeight - 1};
  Geom_StretchRectangleIntoArea(static_cast<uint32_t>(areaWidth), static_cast<uint32_t>(areaHeight), page,
                                /*bCenter=*/false);
  return static_cast<double>(Geom_RectWidth(page)) / pageWidth;
}

// With 3 pages, page 0 allows only the forward pair, page 1 all four buttons and page 2 only the
// back pair.
TPageButtons PageButtons(unsigned current, unsigned count) {
  if (count < 2) return {};
  const bool back = current > 0;
  const bool on = current + 1 < count;
  return {back, back, on, on};
}

// A width of 2480 at 300 dpi becomes 2480 * 96 / 300 = 793.6 at 96, cut to 793.
TPixelSize SheetAtResolution(double deviceWidth, double deviceHeight, double dpiX, double dpiY, double resolution) {
  if (dpiX <= 0 || dpiY <= 0) return {};
  return {static_cast<unsigned>(std::floor(deviceWidth * resolution / dpiX)),
          static_cast<unsigned>(std::floor(deviceHeight * resolution / dpiY))};
}
