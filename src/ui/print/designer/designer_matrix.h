// The rules of the layout designer over a template's block matrix: where each block's box stands on
// the page picture, how far it may be dragged, and how drops and size changes move the blocks.
#pragma once

#include "core/base/document_template.h"

#include <vector>

// The page picture and the box geometry, in pixels.
inline constexpr int kDesignerPageWidth = 550;
inline constexpr int kDesignerPageHeight = 780;
inline constexpr int kDesignerRowHeight = 80;
inline constexpr int kDesignerBoxHeight = 75;
inline constexpr int kDesignerTableBoxHeight = 112;
inline constexpr int kDesignerBelowTableShift = 37; // every row below the table's stands this much lower
inline constexpr int kDesignerFirstRowTop = 10;
inline constexpr int kDesignerFooterAboveBottom = 80;
inline constexpr int kDesignerLeftColumn = 50;
inline constexpr int kDesignerRightColumn = 325;
inline constexpr int kDesignerColumnBoxWidth = 175;
inline constexpr int kDesignerRowBoxWidth = 450;

// How a box asks to change its width.
enum TDocItemSizeChange { disExpandLeft, disExpandRight, disShrinkRight, disShrinkLeft };

// The rectangle a box may be dragged in (left, top, right, bottom); all zero: not draggable.
struct TDragLimits {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Draggable() const { return Left != 0 || Top != 0 || Right != 0 || Bottom != 0; }
  bool operator==(const TDragLimits&) const = default;
};

// One block's box on the page picture, in the picture's coordinates.
struct TBoxPlacement {
  TDocItemType Type = diNone;
  int Column = 0, Row = 0;
  bool BoundLeft = false, BoundRight = false;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  TDragLimits Limits;
};

struct TDesignerLayout {
  std::vector<TBoxPlacement> Boxes; // in matrix order: rows from the top, column 0 first
  int U = -1;                       // lowest top edge of the blocks above the table; -1 while no table or fore-text
  int D = -1;                       // highest top edge of the blocks below it
  const TBoxPlacement* Find(TDocItemType type) const;
};

// A drop's target: the column, the row and whether the blocks swap or the block goes in before the row.
struct TDropTarget {
  int Column = 0;
  int Row = 0;
  bool Swap = false;
};

// The matrix of a template as the designer changes it. Every change that is carried out ends with
// ClearEmptyLines; a refused one leaves the matrix as it was.
class TDesignerMatrix {
public:
  explicit TDesignerMatrix(TDocumentTemplate& documentTemplate) : FTemplate(documentTemplate) {}

  // The boxes of the template's items laid out from the matrix, with their drag limits.
  TDesignerLayout Layout() const;
  // The drag limits of a block type for the given upper and lower limits.
  static TDragLimits DragLimits(TDocItemType type, int u, int d);
  // Whether a block's box has expand and shrink buttons at all.
  static bool Resizable(TDocItemType type);

  // Where a box of that height dropped with its top-left corner at (x, y) of the picture goes.
  TDropTarget DropTarget(int x, int y, int boxHeight) const;
  // Moves the block to the drop's target; false when nothing changed (its own cell, or an
  // insertion without room).
  bool Drop(TDocItemType type, const TDropTarget& target);
  bool Drop(TDocItemType type, int x, int y, int boxHeight) { return Drop(type, DropTarget(x, y, boxHeight)); }
  // Widens or narrows the block; false when nothing changed.
  bool ChangeSize(TDocItemType type, TDocItemSizeChange change);

  // Closes the empty rows: the rows holding blocks stand at the top in their order, the empty ones
  // directly above the last row, which never moves.
  void ClearEmptyLines();
  // The first cell holding the type, rows from the top and columns from the left.
  bool FindItemPosition(TDocItemType type, int& x, int& y) const;

private:
  int Width() const { return FTemplate.GetMatrixWidth(); }
  int Height() const { return FTemplate.GetMatrixHeight(); }
  TDocItemType Cell(int x, int y) const { return FTemplate.GetMatrix(x, y); }
  void SetCell(int x, int y, TDocItemType type) { FTemplate.SetMatrix(x, y, type); }
  bool RowEmpty(int y) const;
  bool SpansRow(TDocItemType type, int y) const;
  // Whether an insertion has the room it needs: at least two empty rows of ten.
  bool HasRoomForInsertion() const;
  // Rows from..height - 3 one down; row from becomes empty.
  void ShiftRowsDown(int from);
  std::vector<TDocItemType> Cells() const;
  void SetCells(const std::vector<TDocItemType>& cells);

  TDocumentTemplate& FTemplate;
};
