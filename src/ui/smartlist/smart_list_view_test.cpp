// The smart list control on the offscreen platform: items, checks, moves, deletes, layout at 96
// dots per inch, the grid's keyboard, typing into cells and the mouse wheel.
#include "ui/smartlist/smart_list_view.h"

#include "core/base/locale_conv.h"
#include "ui/kit/testing/gui_driver.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tvx::kit::testing;

namespace {

// Drives a live list widget inside a small host window and reads the outcome back from its items,
// cells, editors and event counters. The fixture rebuilds window, list and a trailing line edit
// for each test, under regional settings it swaps in first and puts back at the end. Tests add
// columns, then rows, then act through direct calls or through key events that go to the focused
// widget. The derived fixture repeats this setup with the list switched to grid navigation, where
// a cell is selected first and its editor opens on demand.
class SmartList : public ::testing::Test {
protected:
  SmartList() {
    // The settings outlive the fixture, so the current ones are kept for the destructor. The
    // default-constructed set gives the decimal comma that tests typing "1,015" or expecting "2,5"
    // depend on, and it is in place before the list exists.
    FSavedRegion = RegionalSettings();
    TRegionalSettings polish;
    SetRegionalSettings(polish);
    Host.resize(400, 300);
    auto* layout = new QVBoxLayout(&Host);
    View = new TSmartListView(&Host);
    View->setObjectName(QStringLiteral("View"));
    After = new QLineEdit(&Host);
    After->setObjectName(QStringLiteral("After"));
    layout->addWidget(View);
    layout->addWidget(After);
    Host.show();
    // Qt reports a focus widget only in an active window. Without this the hasFocus checks would
    // fail and Key would fall back to the list even when an editor should get the press.
    QApplication::setActiveWindow(&Host);
    TGuiDriver::ProcessEvents();
    // Setup steps such as storing a value may raise this too, so a test zeroes ValueChanges right
    // before the step it measures.
    View->OnValueChanged = [this](TSmartListView*, TSmartListItem*, int) { ++ValueChanges; };
  }
  ~SmartList() override { SetRegionalSettings(FSavedRegion); }

  TSmartListColumn* AddColumn(TDataType type, int width = 80) {
    TSmartListColumn* c = View->Columns().Add();
    c->SetDataType(type);
    c->SetWidth(width);
    return c;
  }
  void AddItems(int count) {
    for (int i = 0; i < count; ++i) View->Items().Add();
  }
  TSmartListItem* Item(int i) { return View->Items()[i]; }
  // Delivers a press without a release, synchronously, to the focused widget, or to the list when
  // nothing has focus. Pending events are then run so that focus changes and layout have settled
  // before the caller checks. The text matters for keys that type a character; navigation keys
  // leave it empty.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : View, &press);
    TGuiDriver::ProcessEvents();
  }
  // Row and column of the selected cell, (-1, -1) without one.
  std::pair<int, int> Selected() {
    TSmartListCell* cell = View->Items().SelectedCell();
    return cell ? std::pair{cell->Item()->Index(), cell->Index()} : std::pair{-1, -1};
  }

  // Members are built in this order and destroyed in reverse, so the driver and the services exist
  // before any widget and outlast Host.
  TGuiDriver Driver;
  TFakeServices Services;
  QWidget Host;
  // Owned by Host through Qt parentage, as is After; the fixture must not delete either.
  TSmartListView* View;
  QLineEdit* After;
  int ValueChanges = 0;
  TRegionalSettings FSavedRegion;
};

TEST_F(SmartList, NewItemsAreUncheckedAndTheHeaderBoxFollows) {
  TSmartListColumn* check = AddColumn(dtCheck);
  AddColumn(dtStr);
  check->SetCaption("Zaznacz");
  // A check column keeps its caption empty whatever is set, as its header holds the box.
  EXPECT_EQ(check->Caption(), "");
  AddItems(1);
  ASSERT_NE(check->HeaderCheckBox(), nullptr);
  EXPECT_FALSE(Item(0)->Checked());
  EXPECT_FALSE(check->HeaderCheckBox()->isChecked());
  Item(0)->SetChecked(true);
  EXPECT_TRUE(check->HeaderCheckBox()->isChecked());
  AddItems(1);
  EXPECT_FALSE(Item(1)->Checked());
  // The header box means that every row is checked: one of one set it, one of two clears it.
  EXPECT_FALSE(check->HeaderCheckBox()->isChecked());
  // A click on the header box checks every row without a change event.
  ValueChanges = 0;
  int multiChecks = 0;
  check->OnMultiCheck = [&](void*) { ++multiChecks; };
  check->HeaderCheckBox()->click();
  EXPECT_TRUE(Item(0)->Checked() && Item(1)->Checked());
  EXPECT_EQ(ValueChanges, 0);
  EXPECT_EQ(multiChecks, 1);
  // The argument counts among the checked rows from zero, so with two checked rows index 1 is the
  // second and index 2 gives null.
  EXPECT_EQ(View->Items().GetCheckedItems(1), Item(1));
  EXPECT_EQ(View->Items().GetCheckedItems(2), nullptr);
}

TEST_F(SmartList, SingleCheckUnchecksTheOtherRowSilently) {
  View->SetAllowMultiCheck(false);
  AddColumn(dtCheck);
  AddItems(2);
  Item(0)->SetChecked(true);
  ValueChanges = 0;
  Item(1)->SetChecked(true);
  EXPECT_FALSE(Item(0)->Checked());
  EXPECT_TRUE(Item(1)->Checked());
  // The box widget is read directly as well, because the silent uncheck has to reach the control
  // and not just the stored value.
  EXPECT_FALSE(static_cast<QCheckBox*>(Item(0)->Cells(0)->Control())->isChecked());
  // One event for row 1, which was set; the uncheck forced on row 0 adds none.
  EXPECT_EQ(ValueChanges, 1);
}

TEST_F(SmartList, StoringTheValueAFocusedEditorHoldsRaisesNothing) {
  AddColumn(dtStr);
  AddItems(1);
  Item(0)->SetValues(0, std::string("abc"));
  auto* edit = qobject_cast<QLineEdit*>(Item(0)->Cells(0)->Control());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "abc");
  edit->setFocus();
  TGuiDriver::ProcessEvents();
  // The zero expected below is a statement about a focused editor, so the test stops here if focus
  // did not arrive.
  ASSERT_TRUE(edit->hasFocus());
  ValueChanges = 0;
  Item(0)->SetValues(0, std::string("abc"));
  EXPECT_EQ(ValueChanges, 0);
  After->setFocus();
  TGuiDriver::ProcessEvents();
  Item(0)->SetValues(0, std::string("abc"));
  // The same text stored once more, now without focus, does raise the event: it follows the store,
  // not a difference in value.
  EXPECT_EQ(ValueChanges, 1);
}

TEST_F(SmartList, MovesAskFirstAndStopAtTheEnds) {
  AddColumn(dtStr);
  AddItems(3);
  TSmartListItem* first = Item(0);
  TSmartListItem* last = Item(2);
  int asked = 0;
  bool allow = true;
  View->OnItemMove = [&](TSmartListItems*, TSmartListItem*, int, bool& a) {
    ++asked;
    a = allow;
  };
  // A row already at the end it would move towards returns before the handler is consulted, hence
  // the count of zero.
  first->Up();
  last->Down();
  EXPECT_EQ(asked, 0);
  allow = false;
  // The handler is asked once and refuses, so the row keeps index 2.
  last->Up();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Item(2), last);
  allow = true;
  first->Down();
  EXPECT_EQ(Item(1), first);
  // The row positions are already updated when Down returns: the moved row starts where the row
  // now above it ends.
  EXPECT_EQ(first->Top(), Item(0)->Height());
}

TEST_F(SmartList, BulkDeletesAskNothingAndReportOnce) {
  AddColumn(dtCheck);
  View->SetNavigationMode(nmGrid);
  AddColumn(dtStr);
  AddItems(4);
  int asked = 0, deleted = 0;
  View->OnItemDelete = [&](TSmartListItems*, TSmartListItem*, bool&) { ++asked; };
  View->Items().OnItemDeleted = [&](void*) { ++deleted; };
  // Two of four rows go in one bulk call, which raises the deleted event once for the call and not
  // once per row.
  Item(1)->SetChecked(true);
  Item(2)->SetChecked(true);
  View->Items().DeleteChecked();
  EXPECT_EQ(View->Count(), 2);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(deleted, 1);
  // Indexes close up after a delete, so 1 is now the last of the two rows left. Cell 1 is the text
  // cell beside the check box.
  Item(1)->Select(1);
  ASSERT_EQ(View->Items().Selected(), Item(1));
  View->Items().DeleteSelected();
  EXPECT_EQ(View->Count(), 1);
  EXPECT_EQ(View->Items().SelectedCell(), nullptr);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(deleted, 2);
  // Deleting a single row does go through the question, and as the handler leaves the flag alone
  // the row is deleted.
  Item(0)->Delete();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(deleted, 3);
}

TEST_F(SmartList, SortOrdersByTheHandler) {
  AddColumn(dtStr);
  AddItems(3);
  const char* texts[] = {"b", "c", "a"};
  for (int i = 0; i < 3; ++i) Item(i)->SetValues(0, std::string(texts[i]));
  TSmartListItem* before = Item(0);
  // Without a compare handler the sort leaves "b" in front.
  View->Sort();
  EXPECT_EQ(Item(0), before);
  View->OnCompare = [](TSmartListView*, TSmartListItem* a, TSmartListItem* b, int& c) {
    // The handler reports order through its last argument, negative, zero or positive, just as
    // std::string::compare returns it.
    c = std::get<std::string>(a->Values(0)).compare(std::get<std::string>(b->Values(0)));
  };
  View->Sort();
  EXPECT_EQ(std::get<std::string>(Item(0)->Values(0)), "a");
  EXPECT_EQ(std::get<std::string>(Item(2)->Values(0)), "c");
}

TEST_F(SmartList, LayoutAt96DotsPerInch) {
  // The pixel figures below hold at this scale, so a different button size ends the test early.
  ASSERT_EQ(View->ButtonSize(), 22);
  // With no rows there is no row height to divide by, and the page size is reported as -1.
  EXPECT_EQ(View->ItemsPerPage(), -1);
  EXPECT_EQ(View->Columns().HeaderHeight(), 25);
  View->SetShowColumnHeaders(false);
  EXPECT_EQ(View->Columns().HeaderHeight(), 0);
  EXPECT_EQ(View->BarBoard()->y(), View->contentsRect().y());

  TSmartListColumn* text = AddColumn(dtStr);
  // Cleared before the rows are added, so the cells get no editor and the row height comes from
  // the font: one and a half line heights, rounded down.
  text->Editable = false;
  AddItems(3);
  const int plain = static_cast<int>(std::floor(1.5 * Item(0)->Bar()->fontMetrics().height()));
  EXPECT_EQ(Item(0)->Height(), plain);
  // A hidden row keeps its index but takes no height, so row 2 moves up to one row height and back
  // to two once row 1 is shown.
  Item(1)->SetVisible(false);
  EXPECT_EQ(Item(2)->Top(), plain);
  Item(1)->SetVisible(true);
  EXPECT_EQ(Item(2)->Top(), 2 * plain);
  // A click right of the last column finds no cell.
  EXPECT_EQ(Item(0)->Bar()->FindPointedCell(QPoint(79, 2)), Item(0)->Cells(0));
  EXPECT_EQ(Item(0)->Bar()->FindPointedCell(QPoint(80, 2)), nullptr);
}

TEST_F(SmartList, RowWithAnEditIsOnePixelHigher) {
  AddColumn(dtStr);
  AddItems(1);
  QWidget* edit = Item(0)->Cells(0)->Control();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(Item(0)->Height(), edit->height() + 1);
}

TEST_F(SmartList, ActionButtonsFollowTheColumnAlignment) {
  View->AllowDelete = false;
  // Two buttons of 22 in a column of 88: twice what they need.
  TSmartListColumn* actions = AddColumn(dtActions, 88);
  AddItems(1);
  TSmartListCell* cell = Item(0)->Cells(0);
  // The button's 22 pixels plus one, the same extra pixel a row with an edit gets.
  EXPECT_EQ(Item(0)->Height(), 23);
  EXPECT_EQ(cell->UpButton()->x(), 0);
  actions->SetAlignment(Qt::AlignRight);
  // QRect::right() is the last pixel inside the rectangle, so one is added to get the edge.
  EXPECT_EQ(cell->DownButton()->geometry().right() + 1, 88);
  actions->SetAlignment(Qt::AlignHCenter);
  // Centred means equal gaps: 88 less two buttons of 22 leaves 44, so 22 on each side.
  EXPECT_EQ(cell->UpButton()->x(), 88 - (cell->DownButton()->geometry().right() + 1));
}

TEST_F(SmartList, DrawCellHandlerThatKeepsDefaultDrawOffDrawsNoText) {
  TSmartListColumn* c = AddColumn(dtStr);
  c->Editable = false;
  AddItems(1);
  auto render = [&] {
    QImage image(Item(0)->Bar()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    Item(0)->Cells(0)->Draw(painter);
    return image;
  };
  // Captured by reference, so the same handler serves both renderings.
  bool setDefault = false;
  std::string seen;
  View->OnDrawCell = [&](TSmartListView*, TSmartListItem*, int, const std::string& text, const QRect&, bool& d) {
    seen = text;
    d = setDefault;
  };
  Item(0)->SetValues(0, std::string("XXXX"));
  const QImage withoutText = render();
  EXPECT_EQ(seen, "XXXX");
  setDefault = true;
  const QImage withText = render();
  EXPECT_NE(withoutText, withText);
  Item(0)->SetValues(0, std::string());
  // An empty text with default drawing on gives the same picture as "XXXX" with it off, which
  // shows that the text was the whole difference.
  EXPECT_EQ(render(), withoutText);
}

// An amount cell takes the grosze and no third decimal, which it never rounds out of sight: the
// value stays as it was, the text as typed. A number cell rounds at its column's digits.
TEST_F(SmartList, TypingIntoAnAmountCellRefusesAThirdDecimalAndANumberCellRoundsAtItsDigits) {
  TSmartListColumn* amount = AddColumn(dtCurr);
  amount->Digits = 2;
  TSmartListColumn* number = AddColumn(dtFloat);
  number->Digits = 2;
  AddItems(1);
  auto* edit = qobject_cast<QLineEdit*>(Item(0)->Cells(0)->Control());
  ASSERT_NE(edit, nullptr);
  const TSmartValue entered = Item(0)->Values(0);
  edit->clear();
  TGuiDriver::Type(edit, "1,015");
  EXPECT_EQ(edit->text(), "1,015");
  // The stored amount is neither cut to 1,01 nor rounded to 1,02.
  EXPECT_EQ(ValueToCurr(Item(0)->Values(0)), ValueToCurr(entered)) << "the value it was entered with";
  edit->clear();
  TGuiDriver::Type(edit, "10000000000000,01");
  // Ten trillion and one hundredth is 1000000000000001 in hundredths; the last digit has to
  // survive at this size.
  EXPECT_EQ(std::get<Currency>(Item(0)->Values(0)), Currency::FromCents(1000000000000001));
  auto* numberEdit = qobject_cast<QLineEdit*>(Item(0)->Cells(1)->Control());
  numberEdit->clear();
  TGuiDriver::Type(numberEdit, "1,005");
  // The double nearest to 1.005 lies slightly below it, so rounding the binary value plainly would
  // give 1.00. The expected 1.01 is the rounding of the decimal digits as typed.
  EXPECT_DOUBLE_EQ(std::get<double>(Item(0)->Values(1)), 1.01);
}

TEST_F(SmartList, AColumnsDefinitionSaysWhatItsCellsTakeTyped) {
  struct TCase {
    TDataType Type;
    TEditMode Mode;
    TNumberKind Number;
    bool Editable;
    TInputKind Kind;
  };
  const std::vector<TCase> cases = {
      {dtStr, emEdit, TNumberKind::None, true, TInputKind::FreeText},
      {dtText, emEdit, TNumberKind::None, true, TInputKind::FreeText},
      {dtStr, emCombo, TNumberKind::None, true, TInputKind::FreeText},
      // A text column of a number kind takes numbers, as its editor is a number field.
      {dtStr, emEdit, TNumberKind::Quantity, true, TInputKind::Number},
      {dtInt, emEdit, TNumberKind::None, true, TInputKind::Number},
      {dtCurr, emEdit, TNumberKind::None, true, TInputKind::Number},
      {dtFloat, emEdit, TNumberKind::None, true, TInputKind::Number},
      {dtDate, emEdit, TNumberKind::None, true, TInputKind::Date},
      {dtDateTime, emDateTime, TNumberKind::None, true, TInputKind::Date},
      // Picked, ticked or not edited: nothing typed.
      {dtInt, emComboList, TNumberKind::None, true, TInputKind::None},
      {dtStr, emComboList, TNumberKind::None, true, TInputKind::None},
      {dtBool, emCheckBox, TNumberKind::None, true, TInputKind::None},
      {dtCheck, emEdit, TNumberKind::None, true, TInputKind::None},
      {dtStr, emEdit, TNumberKind::None, false, TInputKind::None},
      {dtCurr, emEdit, TNumberKind::Amount, false, TInputKind::None},
  };
  // The kind is read from the column alone, so no rows are added and the columns simply pile up in
  // one list.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const TCase& c = cases[i];
    TSmartListColumn* column = AddColumn(c.Type);
    column->EditMode = c.Mode;
    column->NumberKind = c.Number;
    column->Editable = c.Editable;
    // Cast to int so that a failure prints numbers; the index tells which table row failed.
    EXPECT_EQ(static_cast<int>(column->InputKind()), static_cast<int>(c.Kind)) << "case " << i;
  }
}

// In control mode Shift+Tab in a cell's editor goes to the editor before it, the row above's last
// at the row's start, and out of the list before the first; it never asks for a row.
TEST_F(SmartList, ShiftTabInACellsEditorGoesToTheEditorBefore) {
  AddColumn(dtStr);
  AddColumn(dtStr);
  AddItems(2);
  int wanted = 0;
  View->OnWantNewItem = [&](void*) { ++wanted; };
  Item(1)->Cells(0)->Control()->setFocus();
  TGuiDriver::ProcessEvents();
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(Item(0)->Cells(1)->Control()->hasFocus());
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(Item(0)->Cells(0)->Control()->hasFocus());
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  // Going back from the first editor wraps round the window's focus chain, and After is the other
  // widget in it.
  EXPECT_TRUE(After->hasFocus());
  EXPECT_EQ(wanted, 0);
}

// The base constructor has already built the list, and the switch here comes before any column or
// row is added. Cells therefore have no standing control; F2 or a typed character opens an editor.
class SmartListGrid : public SmartList {
protected:
  SmartListGrid() { View->SetNavigationMode(nmGrid); }
  // 10 rows of one text column, the view 3 rows and a half high.
  void TenRowsThreePerPage() {
    AddColumn(dtStr, 100);
    AddItems(10);
    const int height = Item(0)->Height();
    View->setMinimumHeight(0);
    // Header, both frame edges and three and a half rows. With rows 20 high that leaves 70 pixels,
    // and the half row does not count towards the page.
    View->setFixedHeight(View->Columns().HeaderHeight() + 2 * View->frameWidth() + height * 3 + height / 2);
    TGuiDriver::ProcessEvents();
    ASSERT_EQ(View->ItemsPerPage(), 3);
  }
};

TEST_F(SmartListGrid, PageKeysMoveByAPage) {
  TenRowsThreePerPage();
  struct Case {
    int From;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    int To;
  } cases[] = {
      {0, Qt::Key_PageDown, Qt::NoModifier, 3},      {8, Qt::Key_PageDown, Qt::NoModifier, 9},
      {0, Qt::Key_PageDown, Qt::ControlModifier, 9}, {9, Qt::Key_PageDown, Qt::NoModifier, 9},
      {5, Qt::Key_PageUp, Qt::NoModifier, 2},        {1, Qt::Key_PageUp, Qt::NoModifier, 0},
      {7, Qt::Key_PageUp, Qt::ControlModifier, 0},
  };
  // With a page of three, 0 goes to 3 and 5 to 2, while 8 and 1 stop at the ends instead of
  // overshooting. Control goes straight to the first or last row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.From);
    Item(c.From)->Select(0);
    View->setFocus();
    Key(c.Key, c.Modifiers);
    EXPECT_EQ(Selected(), std::pair(c.To, 0));
  }
}

TEST_F(SmartListGrid, DateColumnsStopLeftAndAreSkippedRight) {
  AddColumn(dtStr);
  AddColumn(dtDate);
  AddColumn(dtStr);
  AddItems(1);
  Item(0)->Select(2);
  View->setFocus();
  // Left does not jump over the date cell: the selection stays in column 2, whereas Right from
  // column 0 passes it and lands there.
  Key(Qt::Key_Left);
  EXPECT_EQ(Selected(), std::pair(0, 2));
  Item(0)->Select(0);
  Key(Qt::Key_Right);
  EXPECT_EQ(Selected(), std::pair(0, 2));
}

TEST_F(SmartListGrid, TabPastTheLastCellHandsTheFocusOn) {
  AddColumn(dtStr);
  AddColumn(dtStr);
  AddItems(2);
  Item(1)->Select(0);
  View->setFocus();
  Key(Qt::Key_Tab);
  EXPECT_EQ(Selected(), std::pair(1, 1));
  // No handler for a new row is set yet, so Tab after the last cell leaves the list.
  Key(Qt::Key_Tab);
  EXPECT_TRUE(After->hasFocus());
  int wanted = 0;
  View->OnWantNewItem = [&](void*) { ++wanted; };
  View->setFocus();
  // With the handler set, the same Tab at the last cell asks for a row instead. One press is
  // enough, as the selection stayed there while the focus was away.
  Key(Qt::Key_Tab);
  EXPECT_EQ(wanted, 1);
}

TEST_F(SmartListGrid, ShiftTabGoesBackAcrossRowsAndNeverAsksForARow) {
  AddColumn(dtStr);
  AddColumn(dtDate);
  AddColumn(dtStr);
  AddItems(2);
  int wanted = 0;
  int exits = 0;
  View->OnWantNewItem = [&](void*) { ++wanted; };
  // Both handlers are set so that the zeros at the end show that going backwards calls neither.
  View->OnWantToExit = [&](void*) { ++exits; };
  Item(1)->Select(2);
  View->setFocus();
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), std::pair(1, 0)); // the date cell is passed as Tab passes it
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), std::pair(0, 2)); // the row above, at its end
  // From an open editor: the edit ends and the cell before is selected.
  Key(Qt::Key_F2);
  ASSERT_TRUE(Item(0)->Cells(2)->Editing());
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_FALSE(Item(0)->Cells(2)->Editing());
  EXPECT_EQ(Selected(), std::pair(0, 0));
  // Before the first cell the focus goes back out of the list.
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(After->hasFocus());
  EXPECT_EQ(wanted, 0);
  EXPECT_EQ(exits, 0);
}

TEST_F(SmartListGrid, EscapeRestoresTheTextFromTheStartOfEditing) {
  TSmartListColumn* amount = AddColumn(dtCurr);
  AddItems(1);
  Item(0)->SetValues(0, Currency::FromCents(250));
  Item(0)->Select(0);
  View->setFocus();
  Key(Qt::Key_F2);
  TSmartListCell* cell = Item(0)->Cells(0);
  ASSERT_TRUE(cell->Editing());
  auto* edit = qobject_cast<QLineEdit*>(cell->Control());
  EXPECT_EQ(edit->text(), "2,5");
  edit->setText("7");
  // Text changes reach the value at once, before the edit is confirmed, so Escape has something to
  // undo.
  EXPECT_EQ(std::get<Currency>(Item(0)->Values(0)), Currency::FromCents(700));
  ValueChanges = 0;
  Key(Qt::Key_Escape);
  EXPECT_FALSE(cell->Editing());
  EXPECT_EQ(std::get<Currency>(Item(0)->Values(0)), Currency::FromCents(250));
  // Restoring 2,50 over 7 is itself a change of value and is reported once.
  EXPECT_EQ(ValueChanges, 1);
  EXPECT_EQ(amount->Index(), 0);
}

TEST_F(SmartListGrid, TypingACharacterReplacesTheValue) {
  AddColumn(dtStr);
  AddItems(1);
  Item(0)->SetValues(0, std::string("old"));
  Item(0)->Select(0);
  View->setFocus();
  // The character comes from the event's text, which both opens the editor and becomes its first
  // content: "x", not "oldx".
  Key(Qt::Key_X, Qt::NoModifier, "x");
  EXPECT_TRUE(Item(0)->Cells(0)->Editing());
  EXPECT_EQ(std::get<std::string>(Item(0)->Values(0)), "x");
  Key(Qt::Key_Return);
  EXPECT_FALSE(Item(0)->Cells(0)->Editing());
  EXPECT_TRUE(View->hasFocus());
}

TEST_F(SmartListGrid, WheelStepsCloserThan50MsMoveOnce) {
  AddColumn(dtStr);
  AddItems(5);
  Item(0)->Select(0);
  auto wheel = [&](quint64 timestamp) {
    // An angle delta of -120 is one notch downwards, so each event asks for one row.
    QWheelEvent event(QPointF(5, 5), View->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // The timestamps are set by hand, so the test does not depend on how fast it runs.
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(View, &event);
  };
  wheel(1000);
  // 30 ms after the first step, so it is swallowed and the selection stays on row 1.
  wheel(1030);
  EXPECT_EQ(Selected(), std::pair(1, 0));
  // 80 ms after the step that moved and 50 after the swallowed one, which is far enough to move
  // again.
  wheel(1080);
  EXPECT_EQ(Selected(), std::pair(2, 0));
}

TEST_F(SmartListGrid, RowsWithoutControlsUseTheTextHeight) {
  AddColumn(dtStr);
  AddItems(1);
  EXPECT_EQ(Item(0)->Cells(0)->Control(), nullptr);
  // With a font height of 15, for example, 22.5 is cut to 22. A read-only column in control mode
  // follows the same rule.
  EXPECT_EQ(Item(0)->Height(), static_cast<int>(std::floor(1.5 * Item(0)->Bar()->fontMetrics().height())));
}

} // namespace
