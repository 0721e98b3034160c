// Layouts from literals of control names: the controls land where the literal puts them, with the
// design texts of their names in the window's section; a name the window lacks is refused.
#include "ui/kit/layout_builder.h"

#include "ui/kit/control_texts.h"
#include "ui/kit/testing/gui_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace tvx::kit::layout;
using tvx::kit::kDesignTextProperty;
using tvx::kit::testing::EnsureApplication;

namespace layout_test {

// Builds windows whose controls already exist under their object names but lie in no layout,
// attaches layout literals to them and reads the resulting Qt layouts back. The window classes
// make their controls through Named and keep pointers to those the tests compare by identity; the
// texts expected come from the window's language section. The last test turns to literals that
// must be refused, each tried on a fresh window. The fixture makes the application before a test
// body creates its first widget.
template <class T>
T* Named(QWidget* parent, const char* name) {
  auto* control = new T(parent);
  // The object name is what a leaf of a literal is looked up by.
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

// Named after a window whose section the design language holds.
class TCsvWnd : public QWidget {
  Q_OBJECT

public:
  TCsvWnd() {
    GBOperation = Named<QGroupBox>(this, "GBOperation");
    // Already a child of the group box, while CBHeadingRow is a child of the window: the form
    // takes both, so a lookup below the first level and a move into the group are each exercised.
    LOperationType = Named<QLabel>(GBOperation, "LOperationType");
    CBOperationType = Named<QComboBox>(GBOperation, "CBOperationType");
    CBHeadingRow = Named<QCheckBox>(this, "CBHeadingRow");
    EFile = Named<QLineEdit>(this, "EFile");
    // A text of its own tells a control left alone from one that was emptied or captioned.
    EFile->setText(QStringLiteral("plik.csv"));
    SBFile = Named<QToolButton>(this, "SBFile");
    BExecute = Named<QPushButton>(this, "BExecute");
    BClose = Named<QPushButton>(this, "BClose");
  }
  QGroupBox* GBOperation;
  QLabel* LOperationType;
  QComboBox* CBOperationType;
  QCheckBox* CBHeadingRow;
  QLineEdit* EFile;
  QToolButton* SBFile;
  QPushButton* BExecute;
  QPushButton* BClose;
};

class TBackupWnd : public QWidget {
  Q_OBJECT

public:
  TBackupWnd() {
    PGC = Named<QTabWidget>(this, "PGC");
    // A child of the tab widget but not yet one of its tabs, so the count of 2 checked later can
    // come only from the Tabs literal.
    TSBackup = Named<QWidget>(PGC, "TSBackup");
    TSRestore = Named<QWidget>(PGC, "TSRestore");
    // Labels do for all four, BBackup too: a leaf is placed by its name, whatever its widget
    // class.
    for (const char* name : {"LBackup", "LTargetType", "LDestinationFile", "BBackup"}) Named<QLabel>(TSBackup, name);
    Named<QLabel>(TSRestore, "LRestore");
  }
  QTabWidget* PGC;
  QWidget* TSBackup;
  QWidget* TSRestore;
};

} // namespace layout_test

namespace {

using layout_test::TBackupWnd;
using layout_test::TCsvWnd;

// The index must be below count(), as itemAt gives null past the end; a spacer or a nested layout
// gives a null widget.
QWidget* At(QLayout* layout, int index) { return layout->itemAt(index)->widget(); }

struct LayoutBuilder : ::testing::Test {
  QApplication& App = EnsureApplication();
};

TEST_F(LayoutBuilder, PlacesTheNamedControlsInRowsColumnsGroupsAndForms) {
  TCsvWnd w;
  Column{Group{"GBOperation", Form{{"LOperationType", "CBOperationType"}, {Blank{}, "CBHeadingRow"}}},
         Row{Stretched("EFile"), Space{20}, "SBFile"}, Stretch{2}, Row{Stretch{}, "BExecute", "BClose"}}
      .Margin(9)
      .Attach(w);

  auto* column = qobject_cast<QVBoxLayout*>(w.layout());
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->contentsMargins(), QMargins(9, 9, 9, 9));
  // The literal's four pieces in order: 0 the group, 1 the file row, 2 the stretch, 3 the button
  // row.
  ASSERT_EQ(column->count(), 4);
  EXPECT_EQ(At(column, 0), w.GBOperation);
  EXPECT_EQ(column->stretch(2), 2) << "the stretch between the file and the buttons";

  // A form is made as a QGridLayout, not a QFormLayout, so its cells are read by row and column.
  auto* form = qobject_cast<QGridLayout*>(w.GBOperation->layout());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->itemAtPosition(0, 0)->widget(), w.LOperationType);
  EXPECT_EQ(form->itemAtPosition(0, 1)->widget(), w.CBOperationType);
  EXPECT_EQ(form->itemAtPosition(1, 0), nullptr) << "a blank cell holds nothing";
  EXPECT_EQ(form->itemAtPosition(1, 1)->widget(), w.CBHeadingRow);
  // Made as a child of the window, the check box must change its parent, since a layout manages
  // only children of its own widget.
  EXPECT_EQ(w.CBHeadingRow->parentWidget(), w.GBOperation) << "a control goes into its group";
  EXPECT_EQ(form->columnStretch(0), 0);
  EXPECT_EQ(form->columnStretch(1), 1) << "a form's controls take the room left";

  auto* file = qobject_cast<QHBoxLayout*>(column->itemAt(1)->layout());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(At(file, 0), w.EFile);
  EXPECT_EQ(file->stretch(0), 1);
  // A space has no widget; it is item 1 of the row, between the edit and the button, and is read
  // through its spacer item.
  EXPECT_EQ(file->itemAt(1)->spacerItem()->sizeHint().width(), 20);
  EXPECT_EQ(At(file, 2), w.SBFile);

  // The rectangles below are the laid-out ones only after the window is shown and its events are
  // handled.
  w.resize(500, 300);
  w.show();
  tvx::kit::testing::TGuiDriver::ProcessEvents();
  // QRect::right() is the last pixel inside: at a width of 500 with a margin of 9 that is 490.
  EXPECT_EQ(w.BClose->geometry().right(), w.width() - 1 - 9) << "the buttons at the right edge, inside the margin";
  EXPECT_LT(w.BExecute->geometry().right(), w.BClose->geometry().left());
  EXPECT_EQ(w.BClose->geometry().bottom(), w.height() - 1 - 9) << "the stretch pushes the buttons down";
  EXPECT_GT(w.EFile->width(), 300) << "the stretched edit takes the row's room";
}

TEST_F(LayoutBuilder, CaptionsEachPlacedControlFromTheDesignLanguageByItsName) {
  TCsvWnd w;
  Column{Group{"GBOperation", Row{"LOperationType", "CBOperationType"}}, "EFile", Row{"BExecute", "BClose"}}.Attach(w);
  EXPECT_EQ(w.GBOperation->title(), QStringLiteral("Operacja:"));
  EXPECT_EQ(w.LOperationType->text(), QStringLiteral("Rodzaj:"));
  // Asserted, because the next line reads the second item.
  ASSERT_EQ(w.CBOperationType->count(), 2) << "a combo box's items from the ;-list";
  EXPECT_EQ(w.CBOperationType->itemText(1), QStringLiteral("import"));
  EXPECT_EQ(w.BExecute->text(), QStringLiteral("Wykonaj"));
  EXPECT_EQ(w.BClose->property(kDesignTextProperty).toString(), QStringLiteral("Zamknij"))
      << "recorded as the design text, for the switch of languages";
  EXPECT_EQ(w.EFile->text(), QStringLiteral("plik.csv")) << "a name without a key keeps its text";
  // A property never set reads as an invalid QVariant, which an empty design text recorded would
  // not be.
  EXPECT_FALSE(w.EFile->property(kDesignTextProperty).isValid());
}

TEST_F(LayoutBuilder, PutsGridCellsAcrossColumnsAndPagesIntoTheirTabsTitledByName) {
  TBackupWnd w;
  Column{
      Tabs{"PGC",
           {Tab{"TSBackup",
                Column{"LBackup",
                       Grid{{"LTargetType", Blank{}, "BBackup"}, {Span("LDestinationFile", 3)}}.StretchColumn(0, 2)}},
            Tab{"TSRestore", Column{"LRestore"}}}}}
      .Attach(w);
  ASSERT_EQ(w.PGC->count(), 2);
  EXPECT_EQ(w.PGC->widget(0), w.TSBackup);
  EXPECT_EQ(w.PGC->tabText(0), QStringLiteral("Archiwizacja"));
  EXPECT_EQ(w.PGC->tabText(1), QStringLiteral("Odzyskiwanie"));
  // Item 0 of the page's column is LBackup, item 1 the grid.
  auto* grid = qobject_cast<QGridLayout*>(w.TSBackup->layout()->itemAt(1)->layout());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->itemAtPosition(0, 2)->widget()->objectName(), QStringLiteral("BBackup")) << "after the blank";
  int row = 0, column = 0, rows = 0, columns = 0;
  // The window keeps no pointer to this label, so it is found by name; getItemPosition is what
  // tells the columns it spans.
  grid->getItemPosition(grid->indexOf(w.findChild<QWidget*>("LDestinationFile")), &row, &column, &rows, &columns);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(columns, 3);
  // StretchColumn returns a plain TItem&, which the Column copies: the factor 2 has to survive
  // that copy.
  EXPECT_EQ(grid->columnStretch(0), 2);
}

TEST_F(LayoutBuilder, RefusesANameTheWindowLacksOrAControlOfAnotherKind) {
  struct TCase {
    const char* What;
    std::function<void(TCsvWnd&)> Build;
    // A part of the exception's text, not the whole of it.
    const char* Named;
  };
  const TCase cases[] = {
      {"an unknown name", [](TCsvWnd& w) { Column{"BOK"}.Attach(w); }, "no control named BOK"},
      {"an unknown name deep in a group",
       [](TCsvWnd& w) {
         // LNone comes after names that exist, so the window must also stay without a layout when
         // the literal fails midway.
         Column{Group{"GBOperation", Row{"EFile", "LNone"}}}.Attach(w);
       },
       "no control named LNone"},
      {"a group that is a label",
       [](TCsvWnd& w) {
         // The name exists, but a QLabel cannot be the group box that the literal asks for.
         Column{Group{"LOperationType", Row{"EFile"}}}.Attach(w);
       },
       "LOperationType is a QLabel"},
      {"a control where a layout belongs",
       [](TCsvWnd& w) {
         // Name and contents are both good here; only the outermost piece is wrong, a group being
         // no layout.
         Group{"GBOperation", Row{"EFile"}}.Attach(w);
       },
       "a row, column, grid or form was expected (GBOperation)"},
  };
  for (const TCase& c : cases) {
    // Made anew for each case and outside the try, so it can still be examined after the
    // exception.
    TCsvWnd w;
    try {
      c.Build(w);
      // Not fatal: the remaining cases still run.
      ADD_FAILURE() << c.What << ": accepted";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.Named), std::string::npos) << c.What << ": " << e.what();
    }
    EXPECT_EQ(w.layout(), nullptr) << c.What << ": the window keeps no part of the layout";
  }
}

} // namespace

#include "layout_builder_test.moc"
