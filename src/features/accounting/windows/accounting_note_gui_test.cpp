// The accounting note as a user meets it in the program, offscreen, by control names: the main
// window's new note command, the recipient and two items typed, the save, the note's row in the
// notes list and the note opened again from there; pictures of the window, its payments and
// advanced options and the list.
#include "app/fixture/startup_fixture.h"
#include "app/main/main_wnd.h"
#include "core/base/settings.h"
#include "core/data/accounting_note.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_result.h"
#include "core/queries/document_columns.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "features/accounting/windows/accounting_note_dialogs.h"
#include "features/accounting/windows/accounting_note_records_frame.h"
#include "features/accounting/windows/accounting_note_wnd.h"
#include "features/accounting/windows/accounting_notes_list_wnd.h"
#include "features/accounting/windows/testing/records_typing.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/lists/base/result_frame.h"
#include "ui/smartlist/smart_list_view.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Queries;
using tvx::accounting::testing::TypeCell;
using tvx::kit::testing::TGuiDriver;

namespace {

class AccountingNoteGui : public tvx::app::testing::ProgramRoadFixture {
protected:
  // The settings are prepared in the constructor because it runs before SetUp, where the base
  // fixture takes over.
  AccountingNoteGui() {
    Program.Company = [](TMySettings& s) {
      s.SetSeqNoMode(2);
      s.SetSellerName("Biuro Rachunkowe Lis");
      s.SetSellerAddress("ul. Polna 4\r\n00-001 Warszawa");
      s.SetSellerNIP("526-000-12-46");
      s.SetPaymentMode(1); // by transfer: the terms show their maturity
    };
    Program.HintsAsInANewCompany = false;
  }
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    // The test company is written into the program's storage, so it has to wait until the base
    // SetUp is done.
    tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    Printing = std::make_unique<tvx::kit::testing::TFakePrinting>();
  }
  // The fake printing is released here and not in TearDown, which still handles pending events
  // before the base fixture cleans up.
  void AfterStop() override { Printing.reset(); }
  void TearDown() override {
    TGuiDriver::ProcessEvents();
    ProgramRoadFixture::TearDown();
  }

  std::unique_ptr<tvx::kit::testing::TFakePrinting> Printing;
};

// Modal windows hold up the code that opens them, so what happens in a window is queued with
// ExpectModal before the click or command that opens it. The order of running thus differs from
// the order of reading: the first handler runs inside the trigger call further down.
TEST_F(AccountingNoteGui, ANewNoteWithTwoItemsIsSavedListedAndOpenedAgain) {
  QAction* command = Main->Action("ANewAccountingNote");
  ASSERT_TRUE(command->isEnabled()) << "the note window is installed";
  // Filled inside the window's handler and used after the window is gone to find the note in the
  // list.
  std::string number;
  Driver.ExpectModal<TAccountingNoteWnd>([&](TAccountingNoteWnd& w) {
    TGuiDriver::Type(TGuiDriver::Find<QLineEdit>(&w, "RecipientFrame/EName"), QStringLiteral("Hurtownia Zbożowa Mak"));
    TGuiDriver::Type(TGuiDriver::Find<QPlainTextEdit>(&w, "RecipientFrame/MAddress"),
                     QStringLiteral("ul. Żytnia 7, 15-001 Białystok"));
    auto* grid = TGuiDriver::Find<TAccountingNoteRecordsFrame>(&w, "AccountingNoteRecordsFrame");
    TypeCell(*grid, 0, TAccountingNoteRecordsFrame::kTitleColumn, QStringLiteral("Refaktura kosztów paliwa"));
    // The amount is typed with a decimal comma and one digit after it: 1250,4 must be kept as
    // 1250.40, which is checked as 125040 cents when the note is opened again.
    TypeCell(*grid, 0, TAccountingNoteRecordsFrame::kDebitColumn, QStringLiteral("1250,4"));
    // The first item is typed into a row the new note already offers; only the second one needs a
    // row added.
    EXPECT_TRUE(TGuiDriver::Click(TGuiDriver::Find<QPushButton>(grid, "BAdd")));
    TypeCell(*grid, 1, TAccountingNoteRecordsFrame::kTitleColumn, QStringLiteral("Zwrot kaucji za palety"));
    TypeCell(*grid, 1, TAccountingNoteRecordsFrame::kCreditColumn, QStringLiteral("80"));
    // Issued on the program's day (the list shows its month), the number proposed for it.
    w.IssueDateFrame->SetDate(std::floor(KitNow()));
    // The date was set from code, so the window's handler is called directly to carry it into the
    // note, which the next line checks. The floor drops the time of day and leaves the whole day.
    w.IssueDateChanged();
    EXPECT_EQ(w.Note()->Data()->DateOfIssue.Value(), std::floor(KitNow()));
    TGuiDriver::SaveScreenshot(&w, "accounting_note_wnd.png");
    // Expected from within the note window's own handler, since the payments open on top of it.
    Driver.ExpectModal<TAccountingNotePaymentsWnd>([](TAccountingNotePaymentsWnd& p) {
      TGuiDriver::SaveScreenshot(&p, "accounting_note_payments_wnd.png");
      TGuiDriver::Click(p.BOK);
    });
    EXPECT_TRUE(TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BPayments")));
    Driver.ExpectModal<TAccountingNoteAdvancedWnd>([](TAccountingNoteAdvancedWnd& a) {
      TGuiDriver::SaveScreenshot(&a, "accounting_note_advanced_wnd.png");
      // Cancelled, so that the advanced options play no part in the note that is saved.
      TGuiDriver::Click(a.BCancel);
    });
    EXPECT_TRUE(TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BAdvanced")));
    // Read after the date is set and just before the save, so that it is the number the note is
    // stored with.
    number = TGuiDriver::Find<QLineEdit>(&w, "SerialNoFrame/ESerialNo")->text().toStdString();
    EXPECT_TRUE(TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BSave")));
  });
  // Counted before the command, as the test company may already hold notes; the check is for one
  // more, not for a total.
  const size_t notes = Dbstorage::DBStorage().Count(otAccountingNote);
  command->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_EQ(Dbstorage::DBStorage().Count(otAccountingNote), notes + 1) << "the note is stored";
  // An empty number would match a row that has none, and the search below would prove nothing.
  ASSERT_FALSE(number.empty());

  // The list shows the note's row and opens the note again.
  bool listed = false;
  Driver.ExpectModal<TAccountingNotesListWnd>([&](TAccountingNotesListWnd& list) {
    list.RunQuery();
    // The filters are switched off and the list refilled, so that a filter can't hide the new
    // note.
    list.DeactivateFilters();
    list.RefillList();
    TSelectResultFrame& rows = *list.SelectResultFrame;
    std::string seen;
    // Zero stands for not found. The serial number shown in a row leads to the note's id, by which
    // the row is then selected.
    uint32_t id = 0;
    for (int i = 0; i < rows.GetVisibleRowCount(); ++i) {
      const std::string shown(rows.GetVisibleRecord(i)->FieldBySymbol(BASICDOCUMENTDATA_SERIAL_NO)->Value());
      seen += shown + " ";
      if (shown == number) id = rows.GetVisibleRecord(i)->FieldBySymbol(ACCOUNTINGNOTE_ID)->AsUnsigned();
    }
    // A failed assertion leaves only this handler, not the whole test. That is why listed is set
    // after it and checked again at the end.
    ASSERT_NE(id, 0u) << "the saved note " << number << " is listed among " << seen;
    listed = true;
    rows.SelectRowById(id);
    // The actions are brought up to date after the row is selected, since the open action is
    // expected to be enabled for it.
    list.UpdateActions();
    TGuiDriver::SaveScreenshot(&list, "accounting_notes_list_wnd.png");
    Driver.ExpectModal<TAccountingNoteWnd>([&](TAccountingNoteWnd& w) {
      ASSERT_NE(w.Note(), nullptr);
      EXPECT_EQ(w.Note()->Id(), id);
      EXPECT_EQ(w.AccountingNoteRecordsFrame->GetItemCount(), 2);
      // The sums show that both items came back from storage in their own columns: 1250,4 as
      // 125040 cents debited and 80 as 8000 cents credited.
      EXPECT_EQ(w.Note()->Records()->Debited(), Currency::FromCents(125040));
      EXPECT_EQ(w.Note()->Records()->Credited(), Currency::FromCents(8000));
      TGuiDriver::Click(w.BCancel);
    });
    ASSERT_TRUE(list.AOpen->isEnabled());
    list.AOpen->trigger();
    TGuiDriver::ProcessEvents();
    TGuiDriver::Click(list.BClose);
  });
  ASSERT_TRUE(TGuiDriver::TriggerAction(Main.get(), QStringLiteral("AAccountingNotesList")));
  TGuiDriver::ProcessEvents();
  // Catches the case in which the list never opened or its handler stopped before the row was
  // found.
  EXPECT_TRUE(listed);
  EXPECT_TRUE(Fakes.Boxes->Done());
}

} // namespace
