// The rules of the print preview without a window: scale limits, the scale box's text, zoom
// steps, fitting, the page buttons and the sheet in pixels after a printer change.
#pragma once

#include <array>
#include <string>
#include <string_view>

inline constexpr double kMinPreviewScale = 0.25;
inline constexpr double kMaxPreviewScale = 5.0;
inline constexpr double kZoomStep = 0.25;

// The items of the scale box, refilled on every show.
inline constexpr std::array<const char*, 10> kScaleItems = {"25%",  "50%",  "75%",  "100%", "125%",
                                                            "150%", "200%", "300%", "400%", "500%"};

// Above the maximum gives the maximum, otherwise below the minimum gives the minimum.
double ClampScale(double scale, double minimum, double maximum);

// The number the digits of the text make, in order ("150 %" 150, "1,5" 15); 0 without digits.
// A number too large to hold reads as the largest one.
long long ScaleTextNumber(std::string_view text);

// The text the scale box shows for a scale: the whole percent, rounded down, and "%".
std::string ScaleText(double scale);

// One zoom step in or out, kept within the limits.
double ZoomedIn(double scale, double maximum);
double ZoomedOut(double scale, double minimum);

// The scale at which a page of that size fills as much of the area as it can with its
// proportions kept; not limited to the scale range. 0 for an empty page.
double FitScale(int areaWidth, int areaHeight, int pageWidth, int pageHeight);

// Which page buttons may be used on page `current` (0-based) of `count` pages.
struct TPageButtons {
  bool First = false;
  bool Previous = false;
  bool Next = false;
  bool Last = false;
  bool operator==(const TPageButtons&) const = default;
};
TPageButtons PageButtons(unsigned current, unsigned count);

// A sheet of the printer's device pixels (at its horizontal and vertical resolutions) in pixels
// of another resolution, each axis through its own resolution.
struct TPixelSize {
  unsigned Width = 0;
  unsigned Height = 0;
  bool operator==(const TPixelSize&) const = default;
};
TPixelSize SheetAtResolution(double deviceWidth, double deviceHeight, double dpiX, double dpiY, double resolution);
