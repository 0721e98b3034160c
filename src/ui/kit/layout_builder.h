// A window's layout written as a nested literal of its control names: rows, columns, grids, forms,
// captioned groups and tab pages, stretches and spaces, placed in Qt layouts.
//
//   using namespace tvx::kit::layout;
//   Column{Group{"GBFile", Column{Row{Stretched("EFile"), "SBFile"}, "CBShowFile"}},
//          Row{Stretch{}, "BExecute", "BClose"}}
//       .Margin(kDialogMargin)
//       .Attach(*this);
//
// A leaf names a control the window made: the nearest of its descendants of that name. Every
// placed control, group and tab page is given the design text of its name in the window's
// language section (the key absent: the text it has).
#pragma once

#include <initializer_list>
#include <vector>

class QLayout;
class QWidget;

namespace tvx::kit::layout {

// An empty stretch of a row or column, with its stretch factor.
struct Stretch {
  int Factor = 1;
};
// A fixed space of a row or column.
struct Space {
  int Pixels = 0;
};
// An empty cell of a grid or form.
struct Blank {};

// One piece of a layout: a control, a layout of pieces, a group, a stretch or space.
class TItem {
public:
  TItem(const char* name);
  TItem(QWidget* widget);
  TItem(Stretch stretch);
  TItem(Space space);
  TItem(Blank blank);

  // A layout's margin on each side, in pixels (the style's when not given).
  TItem& Margin(int pixels);
  // A grid's or form's column that takes the room left, with its stretch factor.
  TItem& StretchColumn(int column, int factor = 1);

  // Makes the layout on host (the window itself when none is given); the names are looked up and
  // captioned in window. Throws std::logic_error for a name the window lacks, a leaf of another
  // kind than the literal says, or a piece that is no layout.
  void Attach(QWidget& window) const;
  void Attach(QWidget& window, QWidget& host) const;
  // The layout alone, to add to one the window already holds.
  QLayout* MakeLayout(QWidget& window) const;

protected:
  // A leaf (a control by name or pointer, a stretch, a space, a blank cell) or what holds pieces.
  enum class TKind { Control, Widget, Stretch, Space, Blank, Row, Column, Grid, Cells, Group, Tabs, Tab };
  TItem(TKind kind, std::initializer_list<TItem> items);
  TItem(TKind kind, const char* name, std::initializer_list<TItem> items);
  // A grid's row of cells.
  static TItem Cells(std::initializer_list<TItem> cells) { return TItem(TKind::Cells, cells); }

  friend class TLayoutMaker;
  TKind FKind;
  const char* FName = nullptr;
  QWidget* FWidget = nullptr;
  int FNumber = 0;  // a stretch's factor, a space's pixels
  int FStretch = 0; // the factor of the piece in its row or column
  int FSpan = 1;    // the columns of a grid cell
  int FMargin = -1; // a layout's margin; -1: the style's
  int FColumn = -1; // a grid's stretched column
  int FColumnFactor = 0;
  std::vector<TItem> FItems;
};

// Pieces side by side, and one above another.
class Row : public TItem {
public:
  Row(std::initializer_list<TItem> items);
};
class Column : public TItem {
public:
  Column(std::initializer_list<TItem> items);
};

// Rows of cells; a row shorter than another leaves its last columns empty.
class Grid : public TItem {
public:
  Grid(std::initializer_list<std::initializer_list<TItem>> rows);
};

// Rows of a label and its control; the controls' column takes the room left.
class Form : public TItem {
public:
  Form(std::initializer_list<std::initializer_list<TItem>> rows);
};

// The group box of that name holding the layout.
class Group : public TItem {
public:
  Group(const char* name, const TItem& layout);
};

// A page of a tab widget: the page of that name holding the layout, titled by its name.
class Tab : public TItem {
public:
  Tab(const char* name, const TItem& layout);
};
// The tab widget of that name with its pages in order.
class Tabs : public TItem {
public:
  Tabs(const char* name, std::initializer_list<Tab> pages);
};

// The piece with its stretch factor in a row or column.
class Stretched : public TItem {
public:
  Stretched(const TItem& item, int factor = 1);
};
// A grid cell across columns.
class Span : public TItem {
public:
  Span(const TItem& item, int columns);
};

} // namespace tvx::kit::layout
