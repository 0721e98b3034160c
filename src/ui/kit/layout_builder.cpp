// Layouts made from literals of control names, the controls captioned from the design language.
#include "ui/kit/layout_builder.h"

#include "ui/kit/control_texts.h"
#include "ui/kit/form_table.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QWidget>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

namespace tvx::kit::layout {

// Turns a nested literal of items into Qt layouts. The constructors only record kinds, names and
// numbers; the window is first looked at when Attach or MakeLayout runs TLayoutMaker over the
// tree. The maker goes down it recursively, finds each named control among the window's
// descendants, captions it from the design texts and places it. The controls must therefore exist
// by then, and a missing or wrongly typed one throws std::logic_error.
TItem::TItem(const char* name) : FKind(TKind::Control), FName(name) {}
TItem::TItem(QWidget* widget) : FKind(TKind::Widget), FWidget(widget) {}
TItem::TItem(Stretch stretch) : FKind(TKind::Stretch), FNumber(stretch.Factor) {}
TItem::TItem(Space space) : FKind(TKind::Space), FNumber(space.Pixels) {}
TItem::TItem(Blank) : FKind(TKind::Blank) {}
TItem::TItem(TKind kind, std::initializer_list<TItem> items) : FKind(kind), FItems(items) {}
TItem::TItem(TKind kind, const char* name, std::initializer_list<TItem> items)
    : FKind(kind), FName(name), FItems(items) {}

TItem& TItem::Margin(int pixels) {
  FMargin = pixels;
  return *this;
}

TItem& TItem::StretchColumn(int column, int factor) {
  FColumn = column;
  FColumnFactor = factor;
  return *this;
}

Row::Row(std::initializer_list<TItem> items) : TItem(TKind::Row, items) {}
Column::Column(std::initializer_list<TItem> items) : TItem(TKind::Column, items) {}

Grid::Grid(std::initializer_list<std::initializer_list<TItem>> rows) : TItem(TKind::Grid, {}) {
  // Each inner list becomes one item, so MakeGrid finds the rows in the grid's FItems and the
  // cells in each row's.
  for (std::initializer_list<TItem> cells : rows) FItems.push_back(Cells(cells));
}

// A form is a grid whose second column, index 1, takes the spare width.
Form::Form(std::initializer_list<std::initializer_list<TItem>> rows) : TItem(Grid(rows)) { StretchColumn(1); }

Group::Group(const char* name, const TItem& layout) : TItem(TKind::Group, name, {layout}) {}
Tab::Tab(const char* name, const TItem& layout) : TItem(TKind::Tab, name, {layout}) {}
Tabs::Tabs(const char* name, std::initializer_list<Tab> pages) : TItem(TKind::Tabs, name, {}) {
  // The pages are stored as plain items; from here on only FKind tells what a piece is.
  FItems.assign(pages.begin(), pages.end());
}

// Copies the piece and changes only its factor, so it is still built as the kind it was.
Stretched::Stretched(const TItem& item, int factor) : TItem(item) { FStretch = factor; }
Span::Span(const TItem& item, int columns) : TItem(item) { FSpan = columns; }

// Makes the Qt layouts of one window's literal.
class TLayoutMaker {
public:
  explicit TLayoutMaker(QWidget& window) : FWindow(window) {}

  // The layout of a row, column or grid (the layouts made are freed when a piece fails).
  std::unique_ptr<QLayout> Layout(const TItem& item) {
    std::unique_ptr<QLayout> layout;
    switch (item.FKind) {
    case TItem::TKind::Row: layout = Box(item, std::make_unique<QHBoxLayout>()); break;
    case TItem::TKind::Column: layout = Box(item, std::make_unique<QVBoxLayout>()); break;
    case TItem::TKind::Grid: layout = MakeGrid(item); break;
    // Fail never returns, so the layout is set whenever the margin is applied below.
    default: Fail("a row, column, grid or form was expected", item);
    }
    // A negative margin leaves Qt's own margins in place.
    if (item.FMargin >= 0) layout->setContentsMargins(item.FMargin, item.FMargin, item.FMargin, item.FMargin);
    return layout;
  }

  // The widget of a piece that is one: a control, a group, a tab widget.
  QWidget* Widget(const TItem& item) {
    switch (item.FKind) {
    case TItem::TKind::Control: return Captioned(Find<QWidget>(item.FName));
    case TItem::TKind::Widget: return Captioned(item.FWidget);
    case TItem::TKind::Group: {
      auto* box = Captioned(Find<QGroupBox>(item.FName));
      // The box takes ownership, so the pointer is let go only once the inner layout is complete.
      box->setLayout(Layout(item.FItems.front()).release());
      return box;
    }
    case TItem::TKind::Tabs: return MakeTabs(item);
    // Null tells Box and MakeGrid to build the piece as a nested layout; a tab outside a tab
    // widget thus ends in Layout's Fail.
    default: return nullptr;
    }
  }

private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::logic_error("layout of " + std::string(FWindow.metaObject()->className()) + ": " + what);
  }
  [[noreturn]] void Fail(const std::string& what, const TItem& item) const {
    Fail(item.FName ? what + " (" + item.FName + ")" : what);
  }

  // The nearest descendant of the window with that name, of class T.
  template <class T>
  T* Find(const char* name) const {
    const QString wanted = QString::fromLatin1(name);
    // The queue makes the search breadth first, so a control directly in the window wins over one
    // of the same name inside a panel.
    std::deque<QObject*> queue(FWindow.children().begin(), FWindow.children().end());
    while (!queue.empty()) {
      QObject* object = queue.front();
      queue.pop_front();
      // Objects that are not widgets are passed over, though their children are still searched.
      // The first widget of that name settles the search: if its class is wrong, no deeper one is
      // tried.
      if (object->objectName() == wanted && object->isWidgetType()) {
        if (auto* found = qobject_cast<T*>(object)) return found;
        Fail(std::string(name) + " is a " + object->metaObject()->className());
      }
      queue.insert(queue.end(), object->children().begin(), object->children().end());
    }
    Fail(std::string("no control named ") + name);
  }

  // The design text of the control's name in the window's section, when the section holds one.
  template <class T>
  T* Captioned(T* control) const {
    const QByteArray name = control->objectName().toLatin1();
    if (name.isEmpty()) return control;
    const QString text = DesignText(&FWindow, name.constData());
    // The text is remembered on the control only when SetControlText reports that it was set.
    if (!text.isEmpty() && SetControlText(control, text)) control->setProperty(kDesignTextProperty, text);
    return control;
  }

  std::unique_ptr<QLayout> Box(const TItem& item, std::unique_ptr<QBoxLayout> box) {
    for (const TItem& piece : item.FItems) {
      switch (piece.FKind) {
      case TItem::TKind::Stretch: box->addStretch(piece.FNumber); break;
      case TItem::TKind::Space: box->addSpacing(piece.FNumber); break;
      case TItem::TKind::Blank: Fail("a blank is a grid's cell", piece);
      default:
        if (QWidget* widget = Widget(piece))
          box->addWidget(widget, piece.FStretch);
        else
          box->addLayout(Layout(piece).release(), piece.FStretch);
      }
    }
    return box;
  }

  std::unique_ptr<QLayout> MakeGrid(const TItem& item) {
    auto grid = std::make_unique<QGridLayout>();
    int row = 0;
    for (const TItem& cells : item.FItems) {
      int column = 0;
      for (const TItem& cell : cells.FItems) {
        switch (cell.FKind) {
        // Nothing is added, but the column still moves on below, so the next cell lands to the
        // right of the gap.
        case TItem::TKind::Blank: break;
        case TItem::TKind::Stretch:
        case TItem::TKind::Space: Fail("a stretch or space is a row's or column's piece", cell);
        default:
          if (QWidget* widget = Widget(cell))
            grid->addWidget(widget, row, column, 1, cell.FSpan);
          else
            grid->addLayout(Layout(cell).release(), row, column, 1, cell.FSpan);
        }
        // A cell at column 0 that spans two columns puts the next one at column 2.
        column += cell.FSpan;
      }
      ++row;
    }
    if (item.FColumn >= 0) grid->setColumnStretch(item.FColumn, item.FColumnFactor);
    return grid;
  }

  QWidget* MakeTabs(const TItem& item) {
    auto* tabs = Find<QTabWidget>(item.FName);
    for (const TItem& tab : item.FItems) {
      auto* page = Find<QWidget>(tab.FName);
      page->setLayout(Layout(tab.FItems.front()).release());
      // The caption is looked up by the page's name but belongs to the tab widget, so Captioned is
      // not used for pages.
      tabs->addTab(page, DesignText(&FWindow, tab.FName));
    }
    return tabs;
  }

  QWidget& FWindow;
};

void TItem::Attach(QWidget& window) const { Attach(window, window); }

// Names are looked up in the window while the layout goes onto the host, for instance one of its
// panels; Qt then makes the host the parent of the placed controls.
void TItem::Attach(QWidget& window, QWidget& host) const { host.setLayout(MakeLayout(window)); }

// The caller owns the returned layout. It is released only after the whole tree is built, so a
// throw on the way frees what was made.
QLayout* TItem::MakeLayout(QWidget& window) const { return TLayoutMaker(window).Layout(*this).release(); }

} // namespace tvx::kit::layout
