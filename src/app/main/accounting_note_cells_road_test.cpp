// The accounting note's debit and credit cells as a new company's user meets them, the hints on: a
// text that is no amount typed into a cell and "Zapisz" clicked at once keeps the window open,
// the text and the focus in the cell, says so naming the column before any question of the save,
// and stores nothing; an amount typed so is saved as typed. Shift+Tab goes back a cell and adds no
// item, and an item Tab added and left empty is not stored.
#include "app/fixture/startup_fixture.h"
#include "core/base/settings.h"
#include "core/data/accounting_note.h"
#include "core/objects/object_requests.h"
#include "core/storage/db_storage.h"
#include "features/accounting/windows/accounting_note_records_frame.h"
#include "features/accounting/windows/accounting_note_wnd.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/window_catalog.h"
#include "ui/smartlist/smart_list_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tvx::kit::testing;

namespace {

class AccountingNoteCells : public tvx::app::testing::ProgramRoadFixture {};

// The cell's editor while the cell is being edited.
QLineEdit* CellEditor(TSmartListCell* cell) { return cell ? qobject_cast<QLineEdit*>(cell->Control()) : nullptr; }

// What the user saw in the first row's cell as the window was closed at the end of the play.
class TCellAtClose : public QObject {
public:
  TCellAtClose(TAccountingNoteWnd* window, int column) : FWindow(window), FColumn(column) {
    window->installEventFilter(this);
  }
  bool Closed = false;
  bool Editing = false;
  QString Text;
  bool Focused = false;

protected:
  bool eventFilter(QObject*, QEvent* event) override;

private:
  TAccountingNoteWnd* FWindow;
  int FColumn;
};

// The user opens a new note with the main window's command, clicks the first row's cell and types
// the text, then clicks "Zapisz"; the steps are played as the window system hands them over.
struct TTypedNote {
  TAccountingNoteWnd* Window;
  int Column;
  QString Typed;
};

TSmartListCell* FirstRowCell(TAccountingNoteWnd& w, int column) {
  TSmartListItems& items = w.AccountingNoteRecordsFrame->ListView()->Items();
  return items.Count() > 0 ? items[0]->Cells(column) : nullptr;
}

std::vector<std::string> TypeAndSave(TQM280XAR17& main, const TTypedNote& note) {
  QTimer::singleShot(0, &main, [&main] { main.Action("ANewAccountingNote")->trigger(); });
  TDesktopUser user;
  user.Look([&note] {
        TSmartListCell* cell = FirstRowCell(*note.Window, note.Column);
        if (!cell) {
          ADD_FAILURE() << "the new note has no row";
          return;
        }
        ActivateAndWait(note.Window);
        QTest::mouseClick(cell->Item()->Bar(), Qt::LeftButton, Qt::NoModifier, cell->Rect().center());
      })
      .TypeIntoFocus(note.Typed)
      .Click(note.Window->BSave);
  return user.Play();
}

// The note stored last, loaded.
void LoadLastStoredNote(Qmdataspace::TAccountingNote& note) {
  const Dbstorage::TGlobalContainer* table = Dbstorage::DBStorage().ContainerByType(otAccountingNote);
  note.SetId(table->GetObject(table->Count() - 1)->Id());
  LoadObject(note);
}

bool TCellAtClose::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::Close || Closed) return false;
  Closed = true;
  QLineEdit* editor = CellEditor(FirstRowCell(*FWindow, FColumn));
  Editing = editor && editor->isVisible();
  if (editor) Text = editor->text();
  Focused = editor && QApplication::focusWidget() == editor;
  return false;
}

TEST_F(AccountingNoteCells, ANonAmountTypedIntoACellAndSaveClickedIsRefusedBeforeAnyQuestion) {
  struct TCase {
    int Column;
    const char* Caption;
    const char* Typed;
  };
  const TCase cases[] = {
      {TAccountingNoteRecordsFrame::kDebitColumn, "Obciążenie", "abc"},
      {TAccountingNoteRecordsFrame::kDebitColumn, "Obciążenie", "15.01.2026"},
      {TAccountingNoteRecordsFrame::kCreditColumn, "Uznanie", "1,2,3"},
      {TAccountingNoteRecordsFrame::kDebitColumn, "Obciążenie", "99999999999999999999"},
  };
  auto* window = tvx::kit::CatalogWindowAs<TAccountingNoteWnd>("TAccountingNoteWnd");
  ASSERT_NE(window, nullptr);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    const std::size_t notes = Dbstorage::DBStorage().Count(otAccountingNote);
    const std::size_t boxes = Fakes.Boxes->Shown().size();
    // The recipient is missing: a save that went on would ask about it first.
    Fakes.Boxes->Expect(IDOK, "„" + std::string(c.Caption) + "”");
    TCellAtClose seen(window, c.Column);
    EXPECT_EQ(TypeAndSave(*Main, {window, c.Column, QString::fromUtf8(c.Typed)}),
              std::vector<std::string>{"TAccountingNoteWnd"})
        << "the window stayed open";
    EXPECT_TRUE(seen.Closed);
    EXPECT_TRUE(seen.Editing) << "the cell is still being edited";
    EXPECT_EQ(seen.Text.toStdString(), c.Typed) << "the cell holds the typed text";
    EXPECT_TRUE(seen.Focused) << "and the focus";
    ASSERT_EQ(Fakes.Boxes->Shown().size(), boxes + 1) << "one message, no question of the save";
    const std::string& message = Fakes.Boxes->Shown().back().Text;
    EXPECT_NE(message.find(c.Typed), std::string::npos) << message;
    EXPECT_NE(message.find("Nic nie zapisano"), std::string::npos) << message;
    EXPECT_EQ(Dbstorage::DBStorage().Count(otAccountingNote), notes) << "nothing stored";
  }
}

TEST_F(AccountingNoteCells, AnAmountTypedIntoACellAndSaveClickedIsSavedAsTyped) {
  auto* window = tvx::kit::CatalogWindowAs<TAccountingNoteWnd>("TAccountingNoteWnd");
  ASSERT_NE(window, nullptr);
  Settings().SetSeqNoMode(2); // the program proposes the note's number
  const std::size_t notes = Dbstorage::DBStorage().Count(otAccountingNote);
  // The recipient, the issuer and the item's title are missing: the save asks, and goes on.
  for (const char* missing : {"adresata", "wystawcy", "obciążeń i uznań"}) Fakes.Boxes->Expect(IDYES, missing);
  EXPECT_EQ(TypeAndSave(*Main, {window, TAccountingNoteRecordsFrame::kDebitColumn, QStringLiteral("12,5")}),
            std::vector<std::string>{});
  ASSERT_EQ(Dbstorage::DBStorage().Count(otAccountingNote), notes + 1);
  Qmdataspace::TAccountingNote note;
  LoadLastStoredNote(note);
  ASSERT_NE(note.Records(), nullptr);
  EXPECT_EQ(note.Records()->Debited(), Currency::FromCents(1250));
}

// At the keyboard: Tab from the last cell adds an item, Shift+Tab goes back a cell and adds none;
// the note saved with the item Tab added left empty stores no empty item and asks nothing of it.
TEST_F(AccountingNoteCells, ShiftTabGoesBackAndTheEmptyItemTabAddedIsNotStored) {
  auto* window = tvx::kit::CatalogWindowAs<TAccountingNoteWnd>("TAccountingNoteWnd");
  ASSERT_NE(window, nullptr);
  Settings().SetSeqNoMode(2); // the program proposes the note's number
  const std::size_t notes = Dbstorage::DBStorage().Count(otAccountingNote);
  // The recipient and the issuer are missing: the save asks, and goes on; nothing about the items.
  for (const char* missing : {"adresata", "wystawcy"}) Fakes.Boxes->Expect(IDYES, missing);
  TSmartListItems* items = nullptr;
  const auto at = [&items] {
    const TSmartListCell* cell = items ? items->SelectedCell() : nullptr;
    return cell ? std::pair(cell->Item()->Index(), cell->Index()) : std::pair(-1, -1);
  };
  constexpr int kTitle = TAccountingNoteRecordsFrame::kTitleColumn;
  constexpr int kDebit = TAccountingNoteRecordsFrame::kDebitColumn;
  constexpr int kCredit = TAccountingNoteRecordsFrame::kCreditColumn;
  QTimer::singleShot(0, Main.get(), [this] { Main->Action("ANewAccountingNote")->trigger(); });
  TDesktopUser user;
  user.Look([&] {
        items = &window->AccountingNoteRecordsFrame->ListView()->Items();
        ActivateAndWait(window);
        TSmartListCell* title = (*items)[0]->Cells(kTitle);
        QTest::mouseClick(title->Item()->Bar(), Qt::LeftButton, Qt::NoModifier, title->Rect().center());
      })
      .TypeIntoFocus(QStringLiteral("Refaktura"))
      .Press(Qt::Key_Tab)
      .TypeIntoFocus(QStringLiteral("100"))
      .Press(Qt::Key_Tab)
      .Press(Qt::Key_Backtab, Qt::ShiftModifier)
      .Look([&] {
        EXPECT_EQ(at(), std::pair(0, kDebit)) << "Shift+Tab from the last cell went back";
        EXPECT_EQ(items->Count(), 1) << "and added no item";
      })
      .Press(Qt::Key_Tab)
      .Press(Qt::Key_Tab)
      .Look([&] {
        EXPECT_EQ(items->Count(), 2) << "Tab from the last cell adds an item";
        EXPECT_EQ(at(), std::pair(1, kTitle));
      })
      .Press(Qt::Key_Backtab, Qt::ShiftModifier)
      .Look([&] { EXPECT_EQ(at(), std::pair(0, kCredit)) << "back to the item above"; })
      .Press(Qt::Key_Tab)
      .Press(Qt::Key_Tab)
      .Press(Qt::Key_Tab)
      .Press(Qt::Key_Backtab, Qt::ShiftModifier)
      .Look([&] {
        EXPECT_EQ(at(), std::pair(1, kDebit));
        EXPECT_EQ(items->Count(), 2);
      })
      .Click(window->BSave);
  EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "the note was saved and its window closed";
  EXPECT_TRUE(Fakes.Boxes->Done());
  ASSERT_EQ(Dbstorage::DBStorage().Count(otAccountingNote), notes + 1);
  Qmdataspace::TAccountingNote note;
  LoadLastStoredNote(note);
  ASSERT_NE(note.Records(), nullptr);
  std::vector<std::string> titles;
  note.Records()->Titles(titles, false);
  EXPECT_EQ(titles, std::vector<std::string>{"Refaktura"}) << "no empty item stored";
  EXPECT_EQ(note.Records()->Debited(), Currency::FromCents(10000));
}

} // namespace
