// The centred check box of list rows.
#include "ui/lists/base/check_cell.h"

#include "ui/kit/progress_wnd.h"

#include <QRect>

namespace tvx::lists {

namespace {

// The offset that centres `image` in `room`, when the image is the smaller.
int CentringOffset(int room, int image) {
  const auto free = static_cast<unsigned>(room);
  const auto size = static_cast<unsigned>(image);
  return size < free ? static_cast<int>((free - size) >> 1) : 0;
}

} // namespace

TCheckPlace CenteredCheckPlace(int left, int top, int right, int bottom, int imageWidth, int imageHeight) {
  return {left + CentringOffset(right - left + 1, imageWidth), top + CentringOffset(bottom - top + 1, imageHeight)};
}

void DrawCenteredCheckBox(QPainter& painter, const QRect& cell, int state) {
  const TCheckPlace place = CenteredCheckPlace(cell.left(), cell.top(), cell.right(), cell.bottom(),
                                               ProgressCheckWidth(), ProgressCheckHeight());
  DrawProgressCheck(painter, place.Left, place.Top, state);
}

} // namespace tvx::lists
