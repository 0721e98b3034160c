// Tests of the rectangle and rotation geometry.
#include "core/base/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace {

TEST(Geometry, FitKeepsTheAspectRatioInsideTheBoxAndCentres) {
  struct TCase {
    uint32_t boxW, boxH;
    TRect image;
    bool center;
    TRect expected;
  };
  // In the first row the width allows a factor of 400/800 = 0.5 and the height 300/400 = 0.75. The
  // smaller one wins and gives 400x200, and centring leaves (300 - 200) / 2 = 50 above it.
  const TCase cases[] = {
      {400, 300, {0, 0, 800, 400}, true, {0, 50, 400, 250}},  // wide image, shrunk to the width
      {400, 300, {0, 0, 300, 600}, true, {125, 0, 275, 300}}, // tall image, shrunk to the height
      {400, 300, {0, 0, 800, 400}, false, {0, 0, 400, 200}},
      {400, 300, {0, 0, 100, 50}, true, {150, 125, 250, 175}}, // fits already: size kept
      {400, 300, {0, 0, 0, 50}, true, {200, 150, 200, 150}},   // no width
      {0, 0, {0, 0, 100, 50}, true, {0, 0, 0, 0}},
      {3, 3, {0, 0, 1000, 999}, false, {0, 0, 3, 3}}, // rounding never leaves the box
  };
  for (const TCase& c : cases) {
    TRect r = c.image;
    Geom_FitRectangleIntoArea(c.boxW, c.boxH, r, c.center);
    EXPECT_EQ(r, c.expected) << c.boxW << "x" << c.boxH;
    EXPECT_LE(Geom_RectWidth(r), static_cast<int32_t>(c.boxW));
    EXPECT_LE(Geom_RectHeight(r), static_cast<int32_t>(c.boxH));
  }
  // The same 100x50 image kept its size when fitted. Stretching takes the smaller of 400/100 = 4
  // and 300/50 = 6, hence 400x200.
  TRect small = {0, 0, 100, 50};
  Geom_StretchRectangleIntoArea(400, 300, small, true);
  EXPECT_EQ(small, (TRect{0, 50, 400, 250}));
}

TEST(Geometry, NormalisedSharesAddUpExactly) {
  const std::vector<std::vector<double>> sets = {{0.1, 0.15, 0.2}, {1, 1, 1},    {0.3, 0.3, 0.3, 0.1}, {5, 0, 0},
                                                 {0, 0},           {-1, 2, NAN}, {1e-300, 1e-300}};
  // Taken by value because the call rewrites the set in place.
  for (std::vector<double> set : sets) {
    Geom_NormalizeDoublePrecisionSet(set.data(), static_cast<uint32_t>(set.size()), 1.0);
    // Compared without a tolerance on purpose: the last non-zero value has to absorb the rounding
    // rest, so a plain left-to-right sum gives exactly 1.0.
    EXPECT_EQ(std::accumulate(set.begin(), set.end(), 0.0), 1.0);
    for (double v : set) EXPECT_GE(v, 0.0);
  }
  std::vector<double> shares = {0.1, 0.15, 0.2};
  Geom_NormalizeDoublePrecisionSet(shares.data(), 3, 1.0);
  EXPECT_NEAR(shares[0], 0.1 / 0.45, 1e-12);
  // -1 counts as 0, which leaves nothing to scale, so both get 1/2.
  std::vector<double> broken = {-1, 0};
  Geom_NormalizeDoublePrecisionSet(broken.data(), 2, 1.0);
  EXPECT_EQ(broken, (std::vector<double>{0.5, 0.5}));
}

TEST(Geometry, RotatesRectanglesAboutTheirMiddle) {
  TRotRect r;
  Geom_RectToRotable({0, 0, 40, 20}, r);
  // The middle is (20, 10). A quarter turn makes 40x20 into 20x40 about it: x from 10 to 30, y
  // from -10 to 30.
  Geom_RotateRectByMidPoint(r, 90);
  TRect bounds;
  Geom_RotableToRect(r, bounds);
  EXPECT_EQ(bounds, (TRect{10, -10, 30, 30}));
  EXPECT_TRUE(Geom_PtInRotRect(r, {20, 10}));
  // This point is outside the unrotated rectangle and the next one inside it, so the two results
  // would swap if the turn were ignored.
  EXPECT_TRUE(Geom_PtInRotRect(r, {20, -5}));
  EXPECT_FALSE(Geom_PtInRotRect(r, {2, 10}));
  TPoint p = {10, 0};
  Geom_RotatePoint(p, 90, {0, 0});
  EXPECT_EQ(p, (TPoint{0, -10})); // counter-clockwise on a screen whose y grows downwards
  EXPECT_DOUBLE_EQ(Geom_RadToDeg(Geom_DegToRad(33)), 33);
  EXPECT_DOUBLE_EQ(Geom_LineLength({{0, 0}, {3, 4}}), 5);
}

TEST(Geometry, RectangleMeasuresAndMoves) {
  TRect r = {10, 20, 0, 0};
  Geom_NormalizeRect(r);
  EXPECT_EQ(r, (TRect{0, 0, 10, 20}));
  EXPECT_EQ(Geom_RectArea({10, 20, 0, 0}), 200u);
  Geom_MoveRect(r, 5, -5);
  // The move gave {5, -5, 15, 15}. Each side then goes outwards by its own amount.
  Geom_InflateRect(r, 1, 2, 3, 4);
  EXPECT_EQ(r, (TRect{4, -7, 18, 19}));
  TPoint mid;
  Geom_RectMidPoint(r, mid);
  EXPECT_EQ(mid, (TPoint{11, 6}));
  TRect c = {5, 5, 15, 25};
  Geom_CenterRectangle(100, 100, c);
  EXPECT_EQ(c, (TRect{45, 40, 55, 60}));
}

} // namespace
