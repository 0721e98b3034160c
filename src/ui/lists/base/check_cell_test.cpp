// Where the check image of a list cell lands.
#include "ui/lists/base/check_cell.h"

#include <gtest/gtest.h>

using namespace tvx::lists;

namespace {

TEST(CenteredCheckBox, CentresASmallerImageAndKeepsTheCornerOtherwise) {
  const int w = 14;
  const int h = 14;
  struct Case {
    int left, top, right, bottom, x, y;
  };
  const Case cases[] = {
      {10, 20, 10 + w + 9, 20 + h + 5, 10 + 5, 20 + 3}, // odd room halves downwards
      {10, 20, 10 + w - 1, 20 + h - 1, 10, 20},         // exactly the image
      {10, 20, 12, 22, 10, 20},                         // smaller than the image
  };
  for (const Case& c : cases) {
    const TCheckPlace place = CenteredCheckPlace(c.left, c.top, c.right, c.bottom, w, h);
    EXPECT_EQ(place.Left, c.x) << c.right;
    EXPECT_EQ(place.Top, c.y) << c.bottom;
  }
}

} // namespace
