// The records grids of the demand and the interest note as a new company's user meets them, the
// hints on: a record added with "Dodaj" takes its number, Tab, its date, Tab, its amount, each in
// the column it was typed in, and the amount shows in the program's format once left; a text that
// is no number typed into the amount is refused with a note beside it naming the column, taking no
// key, the text kept, and the record keeps its amount.
#include "app/fixture/startup_fixture.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/basics/date_time.h"
#include "core/data/interest_note.h"
#include "core/data/reminder.h"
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

} // namespace
