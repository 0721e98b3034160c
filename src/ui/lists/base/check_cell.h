// The centred tri-state check box of a list row's cell.
#pragma once

class QPainter;
class QRect;

namespace tvx::lists {

// Where a check image of the given size lands inside the cell (right and bottom inclusive).
struct TCheckPlace {
  int Left = 0;
  int Top = 0;
};
TCheckPlace CenteredCheckPlace(int left, int top, int right, int bottom, int imageWidth, int imageHeight);
// The lists' check image centred in the cell: 1 checked, 0 unchecked, -1 half-checked.
void DrawCenteredCheckBox(QPainter& painter, const QRect& cell, int state);

} // namespace tvx::lists
