// Rectangle, line and rotation geometry on the platform's integer coordinates.
#include "core/base/geometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace {

// Computes on integer rectangles, points and lines, going through 64-bit integers or doubles where
// a result is scaled, centred or turned, and rounding back at the end. Fitting and stretching
// share one scaling routine that differs only in whether it may enlarge, and centring uses the
// same placement step. Rotation of lines and four-cornered rectangles comes down to turning single
// points. A separate routine scales a set of shares to a given total.
int32_t RoundToInt(double v) { return static_cast<int32_t>(std::lround(v)); }

// Places a rectangle of the given size at (0, 0) or centred in the area.
void Place(uint32_t areaWidth, uint32_t areaHeight, int64_t width, int64_t height, bool center, TRect& rect) {
  // A rectangle larger than the area gets a negative offset and sticks out on both sides: width
  // 150 in 100 gives left -25.
  const int64_t left = center ? (static_cast<int64_t>(areaWidth) - width) / 2 : 0;
  const int64_t top = center ? (static_cast<int64_t>(areaHeight) - height) / 2 : 0;
  rect = {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + width),
          static_cast<int32_t>(top + height)};
}

void ScaleInto(uint32_t areaWidth, uint32_t areaHeight, TRect& rect, bool center, bool mayGrow) {
  Geom_NormalizeRect(rect);
  const int64_t w = static_cast<int64_t>(rect.Right) - rect.Left;
  const int64_t h = static_cast<int64_t>(rect.Bottom) - rect.Top;
  // An empty rectangle has no ratio to keep and would divide by zero below, so it is placed with
  // size 0.
  if (w <= 0 || h <= 0) {
    Place(areaWidth, areaHeight, 0, 0, center, rect);
    return;
  }
  // The smaller ratio keeps the proportions and lets both sides fit: 400 x 200 into 100 x 100
  // takes min(0.25, 0.5) and becomes 100 x 50, centred at top 25.
  double scale = std::min(static_cast<double>(areaWidth) / static_cast<double>(w),
                          static_cast<double>(areaHeight) / static_cast<double>(h));
  if (!mayGrow) scale = std::min(scale, 1.0);
  // The limit keeps rounding from passing the area's edge. A very thin side can round to 0: 1000 x
  // 1 into 100 x 100 gives 100 x 0.
  const int64_t width = std::min<int64_t>(areaWidth, std::llround(static_cast<double>(w) * scale));
  const int64_t height = std::min<int64_t>(areaHeight, std::llround(static_cast<double>(h) * scale));
  Place(areaWidth, areaHeight, width, height, center, rect);
}

// The sign tells on which side of the line from a to b the point lies; 0 means on the line.
double Cross(const TPoint& a, const TPoint& b, const TPoint& p) {
  return static_cast<double>(b.x - a.x) * (p.y - a.y) - static_cast<double>(b.y - a.y) * (p.x - a.x);
}

} // namespace

void InitGeometricsLib(const char*) {}
void FreeGeometrics() {}

int32_t Geom_RectWidth(const TRect& rect) { return rect.Right - rect.Left; }
int32_t Geom_RectHeight(const TRect& rect) { return rect.Bottom - rect.Top; }

uint32_t Geom_RectArea(const TRect& rect) {
  // Works on a copy, so swapped edges still give a positive area and the caller's rectangle stays
  // as it is.
  TRect r = rect;
  Geom_NormalizeRect(r);
  return static_cast<uint32_t>(static_cast<int64_t>(r.Right - r.Left) * (r.Bottom - r.Top));
}

void Geom_NormalizeRect(TRect& rect) {
  if (rect.Left > rect.Right) std::swap(rect.Left, rect.Right);
  if (rect.Top > rect.Bottom) std::swap(rect.Top, rect.Bottom);
}

void Geom_RectMidPoint(const TRect& rect, TPoint& mid) {
  // Summed in 64 bits, since two large coordinates can exceed 32 bits. Halves are cut towards
  // zero: 0 and 5 give 2.
  mid = {static_cast<int32_t>((static_cast<int64_t>(rect.Left) + rect.Right) / 2),
         static_cast<int32_t>((static_cast<int64_t>(rect.Top) + rect.Bottom) / 2)};
}

void Geom_MoveRect(TRect& rect, int32_t dX, int32_t dY) {
  rect.Left += dX;
  rect.Right += dX;
  rect.Top += dY;
  rect.Bottom += dY;
}

// Positive amounts push each side outwards and negative ones pull it in. The result is not
// normalised, so shrinking by more than the size leaves the edges swapped.
void Geom_InflateRect(TRect& rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  rect.Left -= left;
  rect.Top -= top;
  rect.Right += right;
  rect.Bottom += bottom;
}

// Keeps the size and discards the old position: a 20 x 10 rectangle in a 100 x 50 area becomes 40,
// 20, 60, 30.
void Geom_CenterRectangle(uint32_t areaWidth, uint32_t areaHeight, TRect& rect) {
  Geom_NormalizeRect(rect);
  Place(areaWidth, areaHeight, static_cast<int64_t>(rect.Right) - rect.Left,
        static_cast<int64_t>(rect.Bottom) - rect.Top, true, rect);
}

void Geom_FitRectangleIntoArea(uint32_t areaWidth, uint32_t areaHeight, TRect& rect, bool bCenter) {
  ScaleInto(areaWidth, areaHeight, rect, bCenter, /*mayGrow=*/false);
}

void Geom_StretchRectangleIntoArea(uint32_t areaWidth, uint32_t areaHeight, TRect& rect, bool bCenter) {
  ScaleInto(areaWidth, areaHeight, rect, bCenter, /*mayGrow=*/true);
}

void Geom_NormalizeDoublePrecisionSet(double* lpSet, uint32_t nCount, double fpTotal) {
  if (!lpSet || nCount == 0) return;
  double sum = 0;
  for (uint32_t i = 0; i < nCount; ++i) {
    // Negative, infinite and NaN entries count as 0, so that one of them cannot spoil the sum.
    if (!std::isfinite(lpSet[i]) || lpSet[i] < 0) lpSet[i] = 0;
    sum += lpSet[i];
  }
  // Without a usable sum there are no proportions to follow, and the total is shared equally: four
  // zeros and a total of 100 give 25 each.
  if (sum <= 0 || !std::isfinite(sum)) {
    for (uint32_t i = 0; i < nCount; ++i) lpSet[i] = fpTotal / nCount;
    sum = fpTotal;
  } else {
    for (uint32_t i = 0; i < nCount; ++i) lpSet[i] = lpSet[i] / sum * fpTotal;
  }
  // The rounding rest goes to the last non-zero value, so that the shares add up exactly.
  uint32_t last = nCount - 1;
  while (last > 0 && lpSet[last] == 0) --last;
  // Trailing zeros were skipped so that an empty share stays empty: {1, 3, 0} with total 8 becomes
  // {2, 6, 0}, where 6 is 8 less the others' 2.
  double others = 0;
  for (uint32_t i = 0; i < nCount; ++i)
    if (i != last) others += lpSet[i];
  lpSet[last] = fpTotal - others;
}

double Geom_DegToRad(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Geom_RadToDeg(double radians) { return radians * 180.0 / std::numbers::pi; }

void Geom_RotatePoint(TPoint& point, double angle, const TPoint& centre) {
  const double a = Geom_DegToRad(angle);
  // Both offsets are taken before point.x is overwritten, because the new y depends on the old x.
  // Turning (10, 0) by 90 degrees about (0, 0) gives (0, -10), which is up on the screen.
  const double dx = point.x - centre.x;
  const double dy = point.y - centre.y;
  // y grows downwards, so a counter-clockwise turn on the screen subtracts the sine from y.
  point.x = RoundToInt(centre.x + dx * std::cos(a) + dy * std::sin(a));
  point.y = RoundToInt(centre.y - dx * std::sin(a) + dy * std::cos(a));
}

void Geom_RotateLine(TLine& line, double angle, const TPoint& centre) {
  Geom_RotatePoint(line._Begin, angle, centre);
  Geom_RotatePoint(line._End, angle, centre);
}

void Geom_RotateRect(TRotRect& rect, double angle, const TPoint& centre) {
  // Each corner is rounded to whole coordinates on its own, so many small turns in a row drift;
  // turning the original once by the full angle is more exact.
  for (TPoint* p : {&rect.TopLeft, &rect.TopRight, &rect.BottomRight, &rect.BottomLeft})
    Geom_RotatePoint(*p, angle, centre);
}

void Geom_RotateRectByMidPoint(TRotRect& rect, double angle) {
  TPoint mid;
  // The centre is fixed before any corner moves, so all four turn about the same point.
  Geom_RotRectMidPoint(rect, mid);
  Geom_RotateRect(rect, angle, mid);
}

void Geom_RectToRotable(const TRect& rect, TRotRect& rotable) {
  rotable = {{rect.Left, rect.Top}, {rect.Right, rect.Top}, {rect.Right, rect.Bottom}, {rect.Left, rect.Bottom}};
}

void Geom_RotableToRect(const TRotRect& r, TRect& rect) {
  // Yields the upright box around the corners. After a turn it is usually larger than the
  // rectangle, so converting there and back does not restore it.
  rect.Left = std::min({r.TopLeft.x, r.TopRight.x, r.BottomRight.x, r.BottomLeft.x});
  rect.Right = std::max({r.TopLeft.x, r.TopRight.x, r.BottomRight.x, r.BottomLeft.x});
  rect.Top = std::min({r.TopLeft.y, r.TopRight.y, r.BottomRight.y, r.BottomLeft.y});
  rect.Bottom = std::max({r.TopLeft.y, r.TopRight.y, r.BottomRight.y, r.BottomLeft.y});
}

void Geom_RotRectMidPoint(const TRotRect& r, TPoint& mid) {
  // Two opposite corners are enough, as the diagonals of a rectangle halve each other at any
  // angle.
  mid = {static_cast<int32_t>((static_cast<int64_t>(r.TopLeft.x) + r.BottomRight.x) / 2),
         static_cast<int32_t>((static_cast<int64_t>(r.TopLeft.y) + r.BottomRight.y) / 2)};
}

bool Geom_PtInRotRect(const TRotRect& r, TPoint p) {
  // Walks the edges in order; an inside point lies on the same side of all four. For corners (0,
  // 0) to (10, 10), the point (5, 5) gives 50 four times, while (15, 5) gives 50 and -50 and is
  // outside.
  const double c[] = {Cross(r.TopLeft, r.TopRight, p), Cross(r.TopRight, r.BottomRight, p),
                      Cross(r.BottomRight, r.BottomLeft, p), Cross(r.BottomLeft, r.TopLeft, p)};
  // Either sign is accepted, so the corners may run in either direction, and a 0 lets points on an
  // edge count as inside.
  const bool noneNegative = std::all_of(std::begin(c), std::end(c), [](double v) { return v >= 0; });
  const bool nonePositive = std::all_of(std::begin(c), std::end(c), [](double v) { return v <= 0; });
  return noneNegative || nonePositive;
}

double Geom_LineLength(const TLine& line) {
  // Converted to double before subtracting, so distant ends cannot overflow the integer type.
  return std::hypot(static_cast<double>(line._End.x) - line._Begin.x, static_cast<double>(line._End.y) - line._Begin.y);
}
