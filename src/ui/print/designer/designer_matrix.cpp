// The layout designer's rules over a template's block matrix: box placement, drag limits, drops and size changes.
#include "ui/print/designer/designer_matrix.h"

#include <algorithm>

namespace {

// The picture's column boundary: a box whose left edge lies right of it goes into column 1.
constexpr int kColumnBoundary = 275;
// Drag limits: a box's left edge from the left column to 500, signatures up to 85 above the bottom.
constexpr int kDragRight = 500;
constexpr int kDragAboveBottom = 85;
// Used negated, so a box may rise 5 above the picture. That range is needed: with no table in row
// 0, a 75 high box must reach y = -2 or less before DropTarget answers "insert before row 0"
// rather than "swap".
constexpr int kDragAboveTop = 5;

bool IsFixedBlock(TDocItemType type) {
  return type == diTable || type == diPageFooter || type == diForeText || type == diAfterText;
}

bool IsBelowTableBlock(TDocItemType type) {
  return type == diIssuerSignature || type == diRecipientSignature || type == diStamp;
}

} // namespace

const TBoxPlacement* TDesignerLayout::Find(TDocItemType type) const {
  for (const TBoxPlacement& box : Boxes)
    if (box.Type == type) return &box;
  return nullptr;
}

// Right and Bottom bound the box's far edges, because TDocItemFrm subtracts its own width and
// height from them when it clamps a drag.
TDragLimits TDesignerMatrix::DragLimits(TDocItemType type, int u, int d) {
  if (IsFixedBlock(type)) return {};
  // With d = 367 a signature gets {50, 367, 500, 695}, which ends 5 above the footer's box at 700.
  if (IsBelowTableBlock(type)) return {kDesignerLeftColumn, d, kDragRight, kDesignerPageHeight - kDragAboveBottom};
  return {kDesignerLeftColumn, -kDragAboveTop, kDragRight, u};
}

bool TDesignerMatrix::Resizable(TDocItemType type) { return !IsFixedBlock(type); }

// Boxes are placed in one scan that also collects U and D. The limits need a second pass, since a
// block above the table is met before the table has set them.
TDesignerLayout TDesignerMatrix::Layout() const {
  TDesignerLayout layout;
  bool tablePlaced = false;
  for (int y = 0; y < Height(); ++y) {
    for (int x = 0; x < Width(); ++x) {
      const TDocItemType type = Cell(x, y);
      // A cell whose type has no item in the template yields no box, but its row still takes up
      // its height.
      if (type == diNone || !FTemplate.FindItem(type)) continue;
      TBoxPlacement box;
      box.Type = type;
      box.Column = x;
      box.Row = y;
      // The footer is pinned at 780 - 80 = 700 whatever its row. Other tops count from the row:
      // row 4 under a table in row 3 stands at 10 + 320 + 37 = 367.
      box.Top = type == diPageFooter
                    ? kDesignerPageHeight - kDesignerFooterAboveBottom
                    : kDesignerFirstRowTop + kDesignerRowHeight * y + (tablePlaced ? kDesignerBelowTableShift : 0);
      box.Height = type == diTable ? kDesignerTableBoxHeight : kDesignerBoxHeight;
      if (type == diTable && !tablePlaced) {
        // A fore-text placed above keeps the upper limit at its own top.
        const int u = box.Top - 5;
        layout.U = layout.U < 0 ? u : std::min(layout.U, u);
        // For a table at 250, u is 245 and D is 245 + 112 + 10 = 367, exactly the top of the next
        // row.
        layout.D = u + kDesignerTableBoxHeight + 10;
        tablePlaced = true;
      }
      if (type == diForeText) layout.U = layout.U < 0 ? box.Top - 5 : std::min(layout.U, box.Top - 5);
      if (type == diAfterText) layout.D = std::max(layout.D, box.Top + box.Height + 5);
      box.BoundLeft = x == 0;
      box.BoundRight = x != 0;
      box.Left = x == 0 ? kDesignerLeftColumn : kDesignerRightColumn;
      box.Width = kDesignerColumnBoxWidth;
      const bool spans = x == 0 && Width() > 1 && Cell(1, y) == type;
      if (spans) {
        box.BoundRight = true;
        box.Width = kDesignerRowBoxWidth;
      }
      layout.Boxes.push_back(box);
      // The one wide box already covers column 1; going on would add a second box for the same
      // block.
      if (spans) break;
    }
  }
  for (TBoxPlacement& box : layout.Boxes) box.Limits = DragLimits(box.Type, layout.U, layout.D);
  return layout;
}

// Takes the first row of the column whose boundary lies below y, the dropped box's top edge. For y
// = 90 in column 0 that is row 1 with boundary 122; the gap of 32 is under 75 / 2 + 7 = 44, so it
// is a swap.
TDropTarget TDesignerMatrix::DropTarget(int x, int y, int boxHeight) const {
  TDropTarget target;
  target.Column = x > kColumnBoundary ? 1 : 0;
  bool tableAbove = false;
  for (int row = 0; row < Height(); ++row) {
    const bool table = Cell(target.Column, row) == diTable;
    const int boundary = 5 + kDesignerRowHeight * row + (tableAbove ? kDesignerBelowTableShift : 0) +
                         (table ? 50 : kDesignerBelowTableShift);
    if (boundary > y) {
      target.Row = row;
      target.Swap = boundary - y < boxHeight / 2 + 7;
      return target;
    }
    // Set only after the boundary is computed, so the shift applies from the row after the table.
    tableAbove = tableAbove || table;
  }
  target.Row = 0;
  target.Swap = false;
  return target;
}

bool TDesignerMatrix::RowEmpty(int y) const {
  for (int x = 0; x < Width(); ++x)
    if (Cell(x, y) != diNone) return false;
  return true;
}

bool TDesignerMatrix::SpansRow(TDocItemType type, int y) const {
  // An empty row must not count as spanned: otherwise a swap into an empty row would make a
  // one-column block fill it.
  if (type == diNone || y < 0) return false;
  for (int x = 0; x < Width(); ++x)
    if (Cell(x, y) != type) return false;
  return true;
}

// ShiftRowsDown overwrites row Height() - 2, so an insertion has to have an empty row to give up.
bool TDesignerMatrix::HasRoomForInsertion() const { return FTemplate.GetEmptyMatrixRowCount() >= Height() - 8; }

void TDesignerMatrix::ShiftRowsDown(int from) {
  // Goes from the bottom up so that each row is copied before it is overwritten. The last row is
  // not touched.
  for (int y = Height() - 3; y >= from; --y)
    for (int x = 0; x < Width(); ++x) SetCell(x, y + 1, Cell(x, y));
  for (int x = 0; x < Width(); ++x) SetCell(x, from, diNone);
}

std::vector<TDocItemType> TDesignerMatrix::Cells() const {
  std::vector<TDocItemType> cells;
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) cells.push_back(Cell(x, y));
  return cells;
}

// Must walk the cells in the same order as Cells(), and needs a vector of the full matrix size.
void TDesignerMatrix::SetCells(const std::vector<TDocItemType>& cells) {
  size_t i = 0;
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) SetCell(x, y, cells[i++]);
}

bool TDesignerMatrix::Drop(TDocItemType type, const TDropTarget& target) {
  const int c = target.Column;
  const int r = target.Row;
  if (type == diNone || c < 0 || c >= Width() || r < 0 || r >= Height()) return false;
  if (Cell(c, r) == type) return false;
  if (!target.Swap && !HasRoomForInsertion()) return false;
  const std::vector<TDocItemType> before = Cells();
  int ownX = -1, ownY = -1;
  // Both widths are read before the loop below rewrites the cells they depend on.
  const bool droppedSpans = FindItemPosition(type, ownX, ownY) && SpansRow(type, ownY);
  const TDocItemType other = Cell(c, r);
  const bool otherSpans = SpansRow(other, r);
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x)
      if (Cell(x, y) == type) SetCell(x, y, target.Swap ? other : diNone);
  if (!target.Swap) {
    const bool free = droppedSpans ? RowEmpty(r) : Cell(c, r) == diNone;
    if (!free) {
      // Making room moves the rows down to the one above the last; a target below that would
      // overwrite the blocks there, so such a drop is refused.
      if (r > Height() - 3) {
        SetCells(before);
        return false;
      }
      ShiftRowsDown(r);
    }
  }
  // In a swap the block takes the width of the place it enters; in an insertion it keeps its own.
  const bool spansTarget = target.Swap ? otherSpans : droppedSpans;
  if (spansTarget) {
    for (int x = 0; x < Width(); ++x) SetCell(x, r, type);
  } else {
    SetCell(c, r, type);
  }
  ClearEmptyLines();
  return true;
}

bool TDesignerMatrix::ChangeSize(TDocItemType type, TDocItemSizeChange change) {
  int x = -1, y = -1;
  if (!FindItemPosition(type, x, y) || Width() < 2 || !Resizable(type)) return false;
  const bool spans = SpansRow(type, y);
  switch (change) {
  case disShrinkRight:
  case disShrinkLeft:
    // Only a box spanning the row has shrink buttons; narrowing one that does not would drop it.
    if (!spans) return false;
    // Shrinking right empties column 0, so the block stays in the right column; shrinking left
    // does the reverse.
    SetCell(change == disShrinkRight ? 0 : 1, y, diNone);
    ClearEmptyLines();
    return true;
  case disExpandLeft:
  case disExpandRight: {
    const int into = change == disExpandLeft ? 0 : 1;
    if (spans || x == into) return false;
    if (Cell(into, y) != diNone) {
      if (!HasRoomForInsertion()) return false;
      // "Iss|Logo" is copied one row down, Iss is removed from the copy and then fills the upper
      // row: "Iss|Iss", "-|Logo".
      ShiftRowsDown(y);
      SetCell(x, y + 1, diNone); // the new row below holds only the other block
    }
    for (int column = 0; column < Width(); ++column) SetCell(column, y, type);
    ClearEmptyLines();
    return true;
  }
  }
  return false;
}

void TDesignerMatrix::ClearEmptyLines() {
  bool again = true;
  while (again) {
    again = false;
    for (int i = 0; i <= Height() - 3 && !again; ++i) {
      if (!RowEmpty(i)) continue;
      for (int j = i + 1; j <= Height() - 2; ++j) {
        // Asked before row j moves up. A new round is wanted only while a block was still below
        // the gap; the empty rows gathered at the bottom would otherwise keep the loop running for
        // ever.
        if (!RowEmpty(j)) again = true;
        for (int x = 0; x < Width(); ++x) {
          SetCell(x, j - 1, Cell(x, j));
          SetCell(x, j, diNone);
        }
      }
    }
  }
}

// When the type is not found, x and y keep the values they came with.
bool TDesignerMatrix::FindItemPosition(TDocItemType type, int& x, int& y) const {
  for (int row = 0; row < Height(); ++row)
    for (int column = 0; column < Width(); ++column)
      if (Cell(column, row) == type) {
        x = column;
        y = row;
        return true;
      }
  return false;
}
