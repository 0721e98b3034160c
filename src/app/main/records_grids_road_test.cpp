// The records grids of the demand and the interest note as a new company's user meets them, the
// hints on: a record added with "Dodaj" takes its number, Tab, its date, Tab, its amount, each in
// the column it was typed in, and the amount shows in the program's format once left; a text that
// is no number typed into the amount is refused with a note beside it naming the column, taking no
// key, the text kept, and the record keeps its amount. An amount with which the document's sums
// could not be held is refused so too, in the demand's, the interest note's and the accounting
// note's grids, and "Zapisz" then stores nothing.
#include "app/fixture/startup_fixture.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/basics/date_time.h"
#include "core/data/accounting_note.h"
#include "core/data/interest_note.h"
#include "core/data/reminder.h"
#include "core/storage/db_storage.h"
#include "features/accounting/windows/accounting_note_records_frame.h"
#include "features/accounting/windows/accounting_note_wnd.h"
#include "features/vindication/rules/interest_note_rules.h"
#include "features/vindication/rules/reminder_rules.h"
#include "features/vindication/windows/interest_note_records_frame.h"
#include "features/vindication/windows/interest_note_wnd.h"
#include "features/vindication/windows/reminder_frames.h"
#include "features/vindication/windows/reminder_wnd.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/smartlist/smart_list_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;

namespace {

class RecordsGrids : public tvx::app::testing::ProgramRoadFixture {};

const Qmdataspace::TReminderRecord* FirstDemandRecord(TReminderWnd& w) {
  auto* demand = dynamic_cast<Qmdataspace::TReminder*>(w.Document());
  return demand && demand->Records() ? demand->Records()->NotDeletedItem(0) : nullptr;
}

const Qmdataspace::TInterestNoteRecord* FirstNoteRecord(TInterestNoteWnd& w) {
  auto* note = dynamic_cast<Qmdataspace::TInterestNote*>(w.Document());
  return note && note->Records() ? note->Records()->NotDeletedItem(0) : nullptr;
}

// What a records grid's first row holds.
struct TStoredRecord {
  TDateTime Date = 0;
  Currency Amount;
};

// One records grid: its window's command, the columns typed into, the frame and its first record
// in the open window.
struct TGridCase {
  const char* Kind;
  const char* AmountCaption;
  int NumberColumn;
  int DateColumn;
  int AmountColumn;
  // Opens the window by its command, hands the frame and the reader of its first record to the
  // check, then closes the window.
  std::function<void(const std::function<void(TObjectsFrame&, const std::function<TStoredRecord()>&)>&)> In;
};

std::string CellText(TObjectsFrame& frame, int column) {
  TSmartListCell* cell = frame.ListView()->Items()[0]->Cells(column);
  if (auto* edit = qobject_cast<QLineEdit*>(cell->Control())) return edit->text().toStdString();
  return cell->BuildValueStr();
}

bool HasFocus(TObjectsFrame& frame, int column) {
  QWidget* control = frame.ListView()->Items()[0]->Cells(column)->Control();
  const QWidget* focused = QApplication::focusWidget();
  return control && focused && (focused == control || control->isAncestorOf(focused));
}

TEST_F(RecordsGrids, NumberDateAndAmountLandInTheirColumnsAndANonNumberIsRefused) {
  using TCheck = std::function<void(TObjectsFrame&, const std::function<TStoredRecord()>&)>;
  const auto inWindow = [this]<class TWindow>(const char* command, const TCheck& check,
                                              TObjectsFrame* (*frameOf)(TWindow&),
                                              TStoredRecord (*recordOf)(TWindow&)) {
    bool shown = false;
    Driver.ExpectModal<TWindow>([&](TWindow& w) {
      shown = true;
      ASSERT_TRUE(ActivateAndWait(&w));
      check(*frameOf(w), [&w, recordOf] { return recordOf(w); });
      TGuiDriver::Click(w.BCancel);
    });
    Main->Action(command)->trigger();
    EXPECT_TRUE(shown) << command;
  };
  const TGridCase cases[] = {
      {"the demand", "Kwota faktury", tvx::vindication::rcNumber, tvx::vindication::rcDate, tvx::vindication::rcAmount,
       [&](const TCheck& check) {
         inWindow.template operator()<TReminderWnd>(
             "ANewDemand", check, [](TReminderWnd& w) -> TObjectsFrame* { return w.ReminderRecordsFrame; },
             [](TReminderWnd& w) {
               const Qmdataspace::TReminderRecord* r = FirstDemandRecord(w);
               return r ? TStoredRecord{r->DocumentDate.Value(), r->TotalAmount.Value()} : TStoredRecord{};
             });
       }},
      {"the interest note", "Kwota wpłaty", tvx::vindication::irNumber, tvx::vindication::irDate,
       tvx::vindication::irAmount,
       [&](const TCheck& check) {
         inWindow.template operator()<TInterestNoteWnd>(
             "ANewInterestNote", check,
             [](TInterestNoteWnd& w) -> TObjectsFrame* { return w.InterestNoteRecordsFrame; },
             [](TInterestNoteWnd& w) {
               const Qmdataspace::TInterestNoteRecord* r = FirstNoteRecord(w);
               return r ? TStoredRecord{r->DocumentDate.Value(), r->Amount.Value()} : TStoredRecord{};
             });
       }},
  };
  for (const TGridCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    bool checked = false;
    c.In([&](TObjectsFrame& frame, const std::function<TStoredRecord()>& stored) {
      checked = true;
      const std::size_t boxes = Fakes.Boxes->Shown().size();
      TDesktopUser user;
      user.Click(frame.BAdd)
          .TypeIntoFocus(QStringLiteral("FV/9/2026"))
          .Press(Qt::Key_Tab)
          .TypeIntoFocus(QStringLiteral("15.01.2026"))
          .Press(Qt::Key_Tab)
          .TypeIntoFocus(QStringLiteral("1000"))
          .Press(Qt::Key_Tab);
      EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "no window waits for an answer";
      ASSERT_EQ(frame.ListView()->Items().Count(), 1);
      EXPECT_EQ(Fakes.Boxes->Shown().size(), boxes) << Fakes.Boxes->Shown().back().Text;
      EXPECT_EQ(CellText(frame, c.NumberColumn), "FV/9/2026");
      EXPECT_EQ(stored().Date, EncodeDate(2026, 1, 15)) << "the date typed after Tab is the record's date";
      EXPECT_EQ(stored().Amount, StrToCurrDot("1000")) << "the amount typed after the next Tab is its amount";
      EXPECT_EQ(CellText(frame, c.AmountColumn), "1\u00a0000,00") << "the amount shows in the program's format";

      // Enter on the amount, and a double click, edit it with its text selected: what is typed
      // next replaces it.
      TSmartListCell* typedOver = frame.ListView()->Items()[0]->Cells(c.AmountColumn);
      TDesktopUser enter;
      enter.Click(typedOver->Control())
          .Press(Qt::Key_Return)
          .Press(Qt::Key_Return)
          .TypeIntoFocus(QStringLiteral("2000"))
          .Press(Qt::Key_Return);
      EXPECT_EQ(enter.Play(), std::vector<std::string>{});
      EXPECT_EQ(stored().Amount, StrToCurrDot("2000")) << "typed after Enter: " << CellText(frame, c.AmountColumn);
      QTest::mouseDClick(typedOver->Control(), Qt::LeftButton, {}, QPoint(4, typedOver->Control()->height() / 2));
      TDesktopUser twice;
      twice.TypeIntoFocus(QStringLiteral("1000")).Press(Qt::Key_Return);
      EXPECT_EQ(twice.Play(), std::vector<std::string>{});
      EXPECT_EQ(stored().Amount, StrToCurrDot("1000"))
          << "typed after a double click: " << CellText(frame, c.AmountColumn);

      // A text that is no number, typed into the amount and left with Tab: noted beside the
      // cell, naming its column, the text kept and the keys going on where Tab went.
      for (const char* refused : {"15.01.2026", "1,2,3"}) {
        SCOPED_TRACE(refused);
        const std::size_t before = Fakes.Boxes->Shown().size();
        TSmartListCell* amount = frame.ListView()->Items()[0]->Cells(c.AmountColumn);
        TDesktopUser typing;
        typing.Click(amount->Control()).TypeIntoFocus(QString::fromUtf8(refused)).Press(Qt::Key_Tab);
        EXPECT_EQ(typing.Play(), std::vector<std::string>{});
        TGuiDriver::ProcessEvents();
        EXPECT_EQ(Fakes.Boxes->Shown().size(), before) << "no box takes the keys";
        const QString note = RefusalNoteOf(amount->Control());
        EXPECT_NE(note.indexOf(QString::fromUtf8("„" + std::string(c.AmountCaption) + "”")), -1) << note.toStdString();
        EXPECT_NE(note.indexOf(QString::fromUtf8(refused)), -1) << note.toStdString();
        EXPECT_EQ(stored().Amount, StrToCurrDot("1000")) << "nothing is stored";
        EXPECT_EQ(CellText(frame, c.AmountColumn), refused) << "the text is kept for the user to mend";
        EXPECT_FALSE(HasFocus(frame, c.AmountColumn)) << "the focus went where Tab sent it";
      }
    });
    EXPECT_TRUE(checked);
  }
}

// A records grid typed into until its sums cannot be held: what the store keeps of its kind, its amount column, what a
// row added by "Dodaj" is given first (typed into its cells from the first one, each followed by Tab), and the window's
// frame, its Zapisz and the amount of a row, as the open window has them.
struct TSumsCase {
  const char* Kind;
  TObjectType Stored;
  int AmountColumn;
  const char* AmountCaption;
  std::vector<const char*> Before;
  // Opens the window by its command, hands the frame, its Zapisz and the reader of a row's amount
  // to the check, then closes the window.
  std::function<void(const std::function<void(TObjectsFrame&, QPushButton*, const std::function<Currency(int)>&)>&)> In;
};

TSmartListCell* CellAt(TObjectsFrame& frame, int row, int column) {
  TSmartListItems& items = frame.ListView()->Items();
  return row < items.Count() ? items[row]->Cells(column) : nullptr;
}

// The text the row's cell shows: its editor's while one holds it.
std::string CellTextAt(TObjectsFrame& frame, int row, int column) {
  TSmartListCell* cell = CellAt(frame, row, column);
  if (!cell) return {};
  if (auto* edit = qobject_cast<QLineEdit*>(cell->Control())) return edit->text().toStdString();
  return cell->BuildValueStr();
}

// A click into the cell where the user sees it: on its control when it shows one, else on the row.
void ClickInto(TDesktopUser& user, TSmartListCell* cell) {
  if (QWidget* control = cell->Control(); control && control->isVisible()) {
    user.Click(control);
    return;
  }
  user.ClickAt(cell->Item()->Bar(), cell->Rect().center());
}

TEST_F(RecordsGrids, AnAmountWithWhichTheSumsCannotBeHeldIsRefusedInItsCell) {
  using TCheck = std::function<void(TObjectsFrame&, QPushButton*, const std::function<Currency(int)>&)>;
  const auto inWindow = [this]<class TWindow>(const char* command, const TCheck& check,
                                              TObjectsFrame* (*frameOf)(TWindow&),
                                              Currency (*amountOf)(TWindow&, int row)) {
    bool shown = false;
    Driver.ExpectModal<TWindow>([&](TWindow& w) {
      shown = true;
      ASSERT_TRUE(ActivateAndWait(&w));
      check(*frameOf(w), w.BSave, [&w, amountOf](int row) { return amountOf(w, row); });
      if (w.isVisible()) TGuiDriver::Click(w.BCancel);
    });
    Main->Action(command)->trigger();
    EXPECT_TRUE(shown) << command;
  };
  const TSumsCase cases[] = {
      {"the demand",
       otReminder,
       tvx::vindication::rcAmount,
       "Kwota faktury",
       {"FV/1/2024"},
       [&](const TCheck& check) {
         inWindow.template operator()<TReminderWnd>(
             "ANewDemand", check, [](TReminderWnd& w) -> TObjectsFrame* { return w.ReminderRecordsFrame; },
             [](TReminderWnd& w, int row) {
               auto* demand = dynamic_cast<Qmdataspace::TReminder*>(w.Document());
               const Qmdataspace::TReminderRecord* r = demand ? demand->Records()->NotDeletedItem(row) : nullptr;
               return r ? r->TotalAmount.Value() : Currency();
             });
       }},
      // Paid eight years late: each record's interest is over half of what an amount holds.
      {"the interest note",
       otInterestNote,
       tvx::vindication::irAmount,
       "Kwota wpłaty",
       {"FV/1/2015", "01.12.2015", "", "01.01.2016"},
       [&](const TCheck& check) {
         inWindow.template operator()<TInterestNoteWnd>(
             "ANewInterestNote", check,
             [](TInterestNoteWnd& w) -> TObjectsFrame* { return w.InterestNoteRecordsFrame; },
             [](TInterestNoteWnd& w, int row) {
               auto* note = dynamic_cast<Qmdataspace::TInterestNote*>(w.Document());
               const Qmdataspace::TInterestNoteRecord* r = note ? note->Records()->NotDeletedItem(row) : nullptr;
               return r ? r->Amount.Value() : Currency();
             });
       }},
      {"the accounting note",
       otAccountingNote,
       TAccountingNoteRecordsFrame::kDebitColumn,
       "Obciążenie",
       {},
       [&](const TCheck& check) {
         inWindow.template operator()<TAccountingNoteWnd>(
             "ANewAccountingNote", check,
             [](TAccountingNoteWnd& w) -> TObjectsFrame* { return w.AccountingNoteRecordsFrame; },
             [](TAccountingNoteWnd& w, int row) {
               Qmdataspace::TAccountingNote* note = w.Note();
               const Qmdataspace::TAccountingNoteRecord* r = note ? note->Records()->NotDeletedItem(row) : nullptr;
               return r ? r->Debit.Value() : Currency();
             });
       }},
  };
  const QString typed = QStringLiteral("900000000000000");
  const Currency held = StrToCurrDot("900000000000000");
  for (const TSumsCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    bool checked = false;
    c.In([&](TObjectsFrame& frame, QPushButton* save, const std::function<Currency(int)>& amountOf) {
      checked = true;
      const std::size_t stored = Dbstorage::DBStorage().Count(c.Stored);
      const std::size_t boxes = Fakes.Boxes->Shown().size();
      // Each row as the user adds it: "Dodaj" (the accounting note opens with its first row), the
      // cells before the amount typed, then a click into the amount, the amount typed and Tab.
      for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row == 0 ? "the first row" : "the second row");
        if (frame.ListView()->Items().Count() <= row) {
          TDesktopUser adding;
          adding.Click(frame.BAdd);
          for (const char* text : c.Before) adding.TypeIntoFocus(QString::fromUtf8(text)).Press(Qt::Key_Tab);
          EXPECT_EQ(adding.Play(), std::vector<std::string>{}) << "no window waits for an answer";
        }
        ASSERT_EQ(frame.ListView()->Items().Count(), row + 1);
        TDesktopUser typing;
        ClickInto(typing, CellAt(frame, row, c.AmountColumn));
        typing.TypeIntoFocus(typed).Press(Qt::Key_Tab);
        EXPECT_EQ(typing.Play(), std::vector<std::string>{});
        TGuiDriver::ProcessEvents();
      }
      EXPECT_EQ(Fakes.Boxes->Shown().size(), boxes) << "no box takes the keys";
      EXPECT_EQ(amountOf(0), held) << "the first row holds the amount";
      EXPECT_TRUE(RefusalNoteOf(CellAt(frame, 0, c.AmountColumn)->Control()).isEmpty());
      TSmartListCell* second = CellAt(frame, 1, c.AmountColumn);
      const QString note = RefusalNoteOf(second->Control());
      EXPECT_NE(note.indexOf(QString::fromUtf8("„" + std::string(c.AmountCaption) + "”")), -1) << note.toStdString();
      EXPECT_NE(note.indexOf(typed), -1) << note.toStdString();
      EXPECT_EQ(amountOf(1), Currency()) << "the second row keeps its amount";
      EXPECT_EQ(CellTextAt(frame, 1, c.AmountColumn), typed.toStdString()) << "the text is kept for the user to mend";
      EXPECT_FALSE(HasFocus(frame, c.AmountColumn)) << "the focus went where Tab sent it";

      // "Zapisz" refuses the kept text before any question, the window open, and stores nothing.
      Fakes.Boxes->Expect(IDOK, "„" + std::string(c.AmountCaption) + "”");
      TDesktopUser saving;
      saving.Click(save);
      EXPECT_EQ(saving.Play(), std::vector<std::string>{}) << "the message was answered";
      EXPECT_TRUE(Fakes.Boxes->Done());
      ASSERT_EQ(Fakes.Boxes->Shown().size(), boxes + 1) << "one message, no question of the save";
      EXPECT_NE(Fakes.Boxes->Shown().back().Text.find("Nic nie zapisano"), std::string::npos)
          << Fakes.Boxes->Shown().back().Text;
      EXPECT_TRUE(save->window()->isVisible()) << "the window stays open";
      EXPECT_EQ(Dbstorage::DBStorage().Count(c.Stored), stored) << "nothing stored";
    });
    EXPECT_TRUE(checked);
  }
}

} // namespace
