// Typing into the smart list's cells as a user does, keys and clicks sent by QTest, in both
// navigation modes: a character typed on a selected cell replaces its text, F2, Enter and a double
// click edit it keeping the text, and Enter never reaches the window's default button.
#include "core/base/locale_conv.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/control_events.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/smartlist/smart_list_editors.h"
#include "ui/smartlist/smart_list_view.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tvx::kit::testing;

namespace {

// A dialog whose default button would close it, as the document windows' save does.
class TTypingWnd : public TBaseForm {
public:
  TTypingWnd() {
    auto* layout = new QVBoxLayout(this);
    View = new TSmartListView(this);
    Default = new QPushButton(QStringLiteral("Zapisz"), this);
    layout->addWidget(View);
    layout->addWidget(Default);
    SetDefaultButton(Default);
    tvx::kit::OnClick(Default, tvx::kit::TCommandKind::Stores, [this] { ++Saves; });
    resize(500, 200);
  }
  TSmartListView* View;
  QPushButton* Default;
  int Saves = 0;
};

struct TKindCase {
  const char* Name;
  TDataType Type;
  TEditMode Mode;
  TSmartValue Shown;
  const char* Text; // as the cell shows the value
};

class SmartListTyping : public ::testing::TestWithParam<TNavigationMode> {
protected:
  SmartListTyping() {
    FSavedRegion = RegionalSettings();
    SetRegionalSettings(TRegionalSettings{});
  }
  ~SmartListTyping() override { SetRegionalSettings(FSavedRegion); }

  // One row of one column of the kind, shown in the window.
  TSmartListCell& MakeCell(const TKindCase& c) {
    Wnd.View->SetNavigationMode(GetParam());
    TSmartListColumn* column = Wnd.View->Columns().Add();
    column->SetDataType(c.Type);
    column->EditMode = c.Mode;
    column->Digits = c.Type == dtFloat ? 3 : 2;
    column->StringValues = {"szt.", "kg"};
    column->SetWidth(150);
    column->SetCaption(c.Name);
    TSmartListItem* item = Wnd.View->Items().Add();
    item->SetValues(0, c.Shown);
    Wnd.show();
    QApplication::setActiveWindow(&Wnd);
    TGuiDriver::ProcessEvents();
    return *item->Cells(0);
  }
  // Clicks the cell as the user does: on its editor in control mode, on the row in grid mode.
  void Click(TSmartListCell& cell, bool twice = false) {
    QWidget* target = cell.Item()->Bar();
    QPoint at = cell.Rect().center();
    if (GetParam() == nmControls) {
      target = cell.Control();
      if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
      at = QPoint(2, target->height() / 2);
    }
    if (twice)
      QTest::mouseDClick(target, Qt::LeftButton, {}, at);
    else
      QTest::mouseClick(target, Qt::LeftButton, {}, at);
    TGuiDriver::ProcessEvents();
  }
  static QWidget* Focused() { return QApplication::focusWidget(); }
  static void Keys(const QString& text) {
    QTest::keyClicks(Focused(), text);
    TGuiDriver::ProcessEvents();
  }
  static void Press(Qt::Key key) {
    QTest::keyClick(Focused(), key);
    TGuiDriver::ProcessEvents();
  }
  static QString EditorText() {
    auto* edit = qobject_cast<QLineEdit*>(Focused());
    if (auto* combo = qobject_cast<QComboBox*>(Focused())) edit = combo->lineEdit();
    return edit ? edit->text() : QStringLiteral("<no editor>");
  }
  static QString Selected() {
    auto* edit = qobject_cast<QLineEdit*>(Focused());
    if (auto* combo = qobject_cast<QComboBox*>(Focused())) edit = combo->lineEdit();
    return edit ? edit->selectedText() : QStringLiteral("<no editor>");
  }
  static int Caret() {
    auto* edit = qobject_cast<QLineEdit*>(Focused());
    if (auto* combo = qobject_cast<QComboBox*>(Focused())) edit = combo->lineEdit();
    return edit ? edit->cursorPosition() : -1;
  }

  TGuiDriver Driver;
  TFakeServices Services;
  TTypingWnd Wnd;
  TRegionalSettings FSavedRegion;
};

const TKindCase kTypedKinds[] = {
    {"text", dtStr, emEdit, std::string("Stół"), "Stół"},   {"number", dtInt, emEdit, int32_t{12}, "12"},
    {"amount", dtCurr, emEdit, Currency(), "0,00"},         {"quantity", dtFloat, emEdit, 1.0, "1,000"},
    {"combo", dtStr, emCombo, std::string("szt."), "szt."},
};

TEST_P(SmartListTyping, EveryTypedKindTakesWhatIsTypedAndKeepsEnter) {
  for (const TKindCase& c : kTypedKinds) {
    SCOPED_TRACE(c.Name);
    Wnd.View->Clear();
    Wnd.View->Columns().Clear();
    TSmartListCell& cell = MakeCell(c);
    Click(cell);
    if (GetParam() == nmGrid) {
      ASSERT_TRUE(cell.IsSelected());
      EXPECT_FALSE(cell.Editing()) << "a click selects the cell";
    } else {
      EXPECT_TRUE(cell.TypingOver()) << "a click selects the cell";
    }
    Keys("7");
    EXPECT_EQ(EditorText(), "7") << "what is typed replaces the text";
    Keys("5");
    EXPECT_EQ(EditorText(), "75") << "the edit goes on";
    Press(Qt::Key_Return);
    EXPECT_FALSE(GetParam() == nmGrid ? cell.Editing() : !cell.TypingOver()) << "Enter ends the edit";
    Press(Qt::Key_F2);
    EXPECT_EQ(EditorText(), "75") << "F2 keeps the text";
    EXPECT_EQ(Caret(), 2) << "the caret at the end";
    Keys("0");
    EXPECT_EQ(EditorText(), "750");
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    EXPECT_EQ(EditorText(), "750") << "Enter edits keeping the text";
    EXPECT_EQ(Selected(), "750");
    Press(Qt::Key_Home);
    EXPECT_EQ(Caret(), 0) << "the arrow keys move within the text";
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    Keys("9");
    EXPECT_EQ(EditorText(), "9") << "what is typed after Enter replaces the text";
    Press(Qt::Key_Return);
    Click(cell, /*twice=*/true);
    EXPECT_EQ(EditorText(), "9") << "a double click keeps the text";
    EXPECT_EQ(Selected(), "9");
    Keys("7501");
    EXPECT_EQ(EditorText(), "7501") << "what is typed after a double click replaces the text";
    Press(Qt::Key_Return);
    if (c.Mode != emCombo) {
      EXPECT_EQ(ValueToText(cell.Item()->Values(0)), "7501") << "stored as typed";
    }
    EXPECT_EQ(Wnd.Saves, 0) << "Enter in the list never reaches the default button";
    EXPECT_TRUE(Wnd.isVisible());
  }
}

// The first click on a cell the list entered itself (as after a pick) selects its text for the
// typing: in grid mode a click on the selected cell edits it with its text selected. A further
// click into the edit places the caret where it points.
TEST_P(SmartListTyping, TheFirstClickSelectsTheTextAFurtherClickPlacesTheCaret) {
  TSmartListCell& cell = MakeCell({"number", dtInt, emEdit, int32_t{14}, "14"});
  Wnd.View->SetFocus();
  TGuiDriver::ProcessEvents();
  ASSERT_TRUE(GetParam() == nmGrid ? cell.IsSelected() : cell.TypingOver()) << "the list entered the cell";
  const auto selected = [] {
    auto* edit = qobject_cast<QLineEdit*>(Focused());
    return edit ? edit->selectedText() : QStringLiteral("<no editor>");
  };
  for (const char* typed : {"12", "3"}) {
    SCOPED_TRACE(typed);
    Click(cell);
    if (GetParam() == nmGrid) {
      EXPECT_TRUE(cell.Editing()) << "a click on the selected cell edits it";
    }
    EXPECT_EQ(selected(), EditorText()) << "the first click selects the text";
    Keys(QString::fromUtf8(typed));
    EXPECT_EQ(EditorText(), typed) << "what is typed replaces the text";
    Press(Qt::Key_Return);
  }
  Click(cell);
  auto* edit = qobject_cast<QLineEdit*>(Focused());
  ASSERT_NE(edit, nullptr);
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, edit->height() / 2));
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(selected(), "") << "a further click places the caret";
  Press(Qt::Key_End);
  Keys("7");
  EXPECT_EQ(EditorText(), "37");
  Press(Qt::Key_Return);
}

// A date cell is not typed into (its calendar sets it); Enter on it stays in the list all the same.
TEST_P(SmartListTyping, EnterOnADateCellStaysInTheList) {
  TSmartListCell& cell = MakeCell({"date", dtDate, emEdit, EncodeDate(2026, 12, 2), ""});
  if (GetParam() == nmControls) {
    ASSERT_NE(cell.Control(), nullptr);
    cell.Control()->setFocus();
  } else {
    Wnd.View->setFocus();
  }
  TGuiDriver::ProcessEvents();
  // The row's date control takes the typing as a date, which "7" is not: each Enter refuses it,
  // the text kept.
  if (GetParam() == nmControls) {
    Services.Boxes->Expect(IDOK);
    Services.Boxes->Expect(IDOK);
  }
  Keys("7");
  Press(Qt::Key_Return);
  Press(Qt::Key_Enter);
  EXPECT_EQ(ValueToDouble(cell.Item()->Values(0)), EncodeDate(2026, 12, 2));
  EXPECT_EQ(Wnd.Saves, 0);
}

// In control mode a date cell left by Tab with a text that is no date keeps the text, noted
// beside it naming the column, and takes no key; the date stays, and the window's Save refuses the
// text in a message, the edit focused with it again. (A grid's date cell is set by its calendar.)
TEST_P(SmartListTyping, ADateCellLeftWithANonDateKeepsItAndTheSaveRefusesIt) {
  if (GetParam() == nmGrid) return;
  const tvx::translation::testing::TActiveLanguage polish(tvx::translation::testing::kGuiPolishPart1);
  TSmartListCell& cell = MakeCell({"Termin", dtDate, emEdit, EncodeDate(2026, 12, 2), ""});
  ASSERT_NE(cell.Control(), nullptr);
  cell.Control()->setFocus();
  TGuiDriver::ProcessEvents();
  Keys("1");
  Keys("5.13.2026");
  QTest::keyClick(Focused(), Qt::Key_Tab);
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(Services.Boxes->Shown().empty()) << "no box takes the keys";
  EXPECT_EQ(ValueToDouble(cell.Item()->Values(0)), EncodeDate(2026, 12, 2)) << "the date stays";
  const auto* frame = qobject_cast<TSmartListDateFrame*>(cell.Control());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->EDate->text().toStdString(), "15.13.2026") << "the text is kept";
  const QString note = tvx::kit::RefusalNoteOf(frame->EDate);
  EXPECT_NE(note.indexOf(QStringLiteral("„Termin”")), -1) << note.toStdString();
  EXPECT_NE(note.indexOf(QStringLiteral("Wpis został w polu")), -1) << note.toStdString();
  Services.Boxes->Expect(IDOK, "„Termin”");
  QTest::mouseClick(Wnd.Default, Qt::LeftButton);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Wnd.Saves, 0) << "the save waits for a date";
  EXPECT_EQ(Services.Boxes->Shown().size(), 1u);
  EXPECT_EQ(Focused(), frame->EDate) << "the edit has the focus back";
  EXPECT_EQ(ValueToDouble(cell.Item()->Values(0)), EncodeDate(2026, 12, 2));
}

// A window that empties its list as it closes (a document window's Cancel) while a cell of a row
// of several cells is being typed into: the rows go, their editors with the focus, and nothing
// else happens.
TEST_P(SmartListTyping, RowsClearedWhileACellIsTypedIntoGoQuietly) {
  TSmartListCell& first = MakeCell({"text", dtStr, emEdit, std::string("Stół"), "Stół"});
  TSmartListColumn* second = Wnd.View->Columns().Add();
  second->SetDataType(dtCurr);
  second->SetWidth(150);
  TGuiDriver::ProcessEvents();
  TSmartListCell& amount = *first.Item()->Cells(1);
  Click(amount);
  Keys("1"); // on a selected cell of the grid, it opens the editor, which takes the next key
  Keys("2");
  ASSERT_EQ(EditorText(), "12") << "the cell is being typed into";
  Wnd.View->Items().Clear();
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Wnd.View->Items().Count(), 0);
  EXPECT_EQ(Wnd.Saves, 0);
}

// A text that is no number, typed into a number cell and ended with Enter, is refused with a
// message naming the column, the typed text kept, and the cell's value stays; a number typed is
// taken.
TEST_P(SmartListTyping, ANonNumberInANumberCellIsRefusedNamingItsColumn) {
  const tvx::translation::testing::TActiveLanguage polish(tvx::translation::testing::kGuiPolishPart1);
  for (const TKindCase& c : {TKindCase{"Kwota", dtCurr, emEdit, Currency::FromCents(1250), "12,50"},
                             TKindCase{"Sztuk", dtInt, emEdit, int32_t{3}, "3"}}) {
    SCOPED_TRACE(c.Name);
    Wnd.View->Clear();
    Wnd.View->Columns().Clear();
    TSmartListCell& cell = MakeCell(c);
    for (const char* refused : {"15.01.2026", "1,2,3", "12a"}) {
      SCOPED_TRACE(refused);
      Click(cell);
      if (GetParam() == nmGrid) Press(Qt::Key_F2);
      Press(Qt::Key_End);
      for (int i = 0; i < 12; ++i) Press(Qt::Key_Backspace);
      Keys(QString::fromUtf8(refused));
      Services.Boxes->Expect(IDOK, "„" + std::string(c.Name) + "”");
      Press(Qt::Key_Return);
      TGuiDriver::ProcessEvents();
      ASSERT_FALSE(Services.Boxes->Shown().empty()) << "the refusal is said";
      EXPECT_NE(Services.Boxes->Shown().back().Text.find(refused), std::string::npos);
      EXPECT_EQ(cell.Item()->Values(0), c.Shown) << "nothing typed is stored";
      EXPECT_EQ(EditorText().toStdString(), refused) << "the typed text stays for the user to mend";
      if (GetParam() == nmGrid) Press(Qt::Key_Escape);
    }
    Click(cell);
    if (GetParam() == nmGrid) Press(Qt::Key_F2);
    Press(Qt::Key_End);
    for (int i = 0; i < 12; ++i) Press(Qt::Key_Backspace);
    Keys("1 000");
    Press(Qt::Key_Return);
    EXPECT_EQ(ValueToText(cell.Item()->Values(0)), "1000") << "a number typed is taken";
  }
}

// A number cell left by Tab holding a text it does not take says so beside the grid, naming the
// column, and takes no key: what is typed next goes to the next cell. The cell shows the text
// marked, its value unchanged; the window's Save refuses it in a message, nothing saved, the cell
// edited again with the text; Esc there gives the text up.
TEST_P(SmartListTyping, ACellLeftWithARefusedTextKeepsItAndTheSaveRefusesIt) {
  const tvx::translation::testing::TActiveLanguage polish(tvx::translation::testing::kGuiPolishPart1);
  Wnd.View->SetNavigationMode(GetParam());
  for (const char* caption : {"Ilość", "Cena"}) {
    TSmartListColumn* column = Wnd.View->Columns().Add();
    column->SetDataType(dtCurr);
    column->SetWidth(150);
    column->SetCaption(caption);
  }
  TSmartListItem* item = Wnd.View->Items().Add();
  item->SetValues(0, Currency::FromCents(1250));
  item->SetValues(1, Currency::FromCents(300));
  Wnd.show();
  QApplication::setActiveWindow(&Wnd);
  TGuiDriver::ProcessEvents();
  TSmartListCell& cell = *item->Cells(0);
  Click(cell);
  if (GetParam() == nmGrid) Press(Qt::Key_F2);
  Press(Qt::Key_End);
  for (int i = 0; i < 8; ++i) Press(Qt::Key_Backspace);
  Keys(QStringLiteral("15.01.2026"));
  // Tab and the next keys at once, as a user types on.
  QTest::keyClick(Focused(), Qt::Key_Tab);
  QTest::keyClicks(Focused(), QStringLiteral("7"));
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(Services.Boxes->Shown().empty()) << "no box takes the keys";
  EXPECT_EQ(item->Values(0), TSmartValue(Currency::FromCents(1250))) << "nothing typed is stored";
  EXPECT_EQ(item->Values(1), TSmartValue(Currency(7))) << "the next key went to the next cell";
  if (GetParam() == nmGrid) {
    EXPECT_TRUE(cell.HoldsRefusedText());
    EXPECT_EQ(cell.RefusedText().toStdString(), "15.01.2026") << "the cell shows the typed text";
  }
  const QWidget* refused = cell.Control();
  EXPECT_NE(tvx::kit::RefusalNoteOf(refused).indexOf(QStringLiteral("„Ilość”")), -1)
      << tvx::kit::RefusalNoteOf(refused).toStdString();
  Services.Boxes->Expect(IDOK, "„Ilość”");
  QTest::mouseClick(Wnd.Default, Qt::LeftButton);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Wnd.Saves, 0) << "the save waits for a number";
  ASSERT_EQ(Services.Boxes->Shown().size(), 1u);
  EXPECT_NE(Services.Boxes->Shown().back().Text.find("15.01.2026"), std::string::npos);
  EXPECT_EQ(EditorText().toStdString(), "15.01.2026") << "the cell has the focus back with its text";
  EXPECT_EQ(item->Values(0), TSmartValue(Currency::FromCents(1250)));
  if (GetParam() == nmGrid) {
    Press(Qt::Key_Escape);
    EXPECT_FALSE(cell.HoldsRefusedText()) << "Esc gives the text up";
    QTest::mouseClick(Wnd.Default, Qt::LeftButton);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(Wnd.Saves, 1);
    EXPECT_EQ(item->Values(0), TSmartValue(Currency::FromCents(1250)));
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, SmartListTyping, ::testing::Values(nmControls, nmGrid),
                         [](const ::testing::TestParamInfo<TNavigationMode>& info) {
                           return std::string(info.param == nmGrid ? "Grid" : "Controls");
                         });

} // namespace
