// The interest note as a user meets it in the program, offscreen, by control names: the main
// window's new interest note command, the recipient typed, an invoice picked from the paid-late
// picker, a payment added, the save and the row in the interest notes list, which opens the note
// again as it was saved; pictures of the window, its payments window, its text editor and the list.
#include "app/fixture/startup_fixture.h"
#include "app/main/main_wnd.h"
#include "core/base/settings.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/interest_note.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/document_columns.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "features/documents/windows/overdue_invoices_pick_wnd.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/vindication/rules/interest_note_rules.h"
#include "features/vindication/windows/interest_note_payments_wnd.h"
#include "features/vindication/windows/interest_note_records_frame.h"
#include "features/vindication/windows/interest_note_wnd.h"
#include "features/vindication/windows/interest_notes_list_wnd.h"
#include "features/vindication/windows/vindication_dialogs.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/smartlist/smart_list_view.h"
#include "ui/smartlist/testing/typing_checks.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Qmdataspace;
using tvx::kit::testing::TGuiDriver;

namespace {

constexpr const char* kRecipient = "Hurtownia Łąka";

class InterestNoteGui : public tvx::app::testing::ProgramRoadFixture {
protected:
  InterestNoteGui() {
    Program.Company = [](TMySettings& s) {
      s.SetSeqNoMode(2);
      s.SetSellerName("Biuro Rachunkowe Nowak");
      s.SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
      s.SetSellerNIP("526-000-12-46");
      s.SetShowPaymentTerms(true);
    };
    Program.HintsAsInANewCompany = false;
  }
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    Company = tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    Printing = std::make_unique<tvx::kit::testing::TFakePrinting>();
  }
  void AfterStop() override { Printing.reset(); }
  void TearDown() override {
    TGuiDriver::ProcessEvents();
    ProgramRoadFixture::TearDown();
  }

  // The picker's script: the first invoice it lists of a buyer without a tax id chosen (the
  // recipient's tax id is then empty, which the save takes without a question).
  void PickFirstInvoice() {
    Driver.ExpectModal<TOverdueInvoicesPickWnd>([](TOverdueInvoicesPickWnd& p) {
      EXPECT_EQ(p.Mode(), tvx::docshared::omPaidLate);
      // The company's invoices are of 2024 and keep no payments: every period, no payment state.
      p.PeriodFilter->SetActive(false);
      p.CBFilterByStatus->setChecked(false);
      p.SetCustomerFilter("Jan Kowalski");
      p.RunQuery();
      p.RefillList();
      ASSERT_GT(p.SelectResultFrame->GetVisibleRowCount(), 0);
      p.SelectResultFrame->SelectRow(0);
      TGuiDriver::Click(p.BPick);
    });
  }

  tvx::queries::testing::TTestCompany Company;
  std::unique_ptr<tvx::kit::testing::TFakePrinting> Printing;
};

// "Dodaj" leaves the focus in the new record's number; every typed cell of the records takes what
// is typed over its text and F2 keeps it; Enter in the records never closes the window.
TEST_F(InterestNoteGui, RecordCellsTakeTypingAndEnterNeverClosesTheWindow) {
  using namespace tvx::vindication;
  using tvx::kit::testing::UserPresses;
  using tvx::kit::testing::UserTypes;
  Driver.ExpectModal<TInterestNoteWnd>([&](TInterestNoteWnd& w) {
    TInterestNoteRecordsFrame& frame = *w.InterestNoteRecordsFrame;
    QTest::mouseClick(frame.BAdd, Qt::LeftButton);
    TGuiDriver::ProcessEvents();
    ASSERT_EQ(frame.ListView()->Count(), 1);
    TSmartListItem& item = *frame.ListView()->Items()[0];
    EXPECT_EQ(QApplication::focusWidget(), item.Cells(irNumber)->Control());
    UserTypes("FV/1/2026");
    UserPresses(Qt::Key_Return);
    ASSERT_EQ(w.InterestNote()->Records()->CountNotDeleted(), 1u);
    EXPECT_EQ(w.InterestNote()->Records()->NotDeletedItem(0)->DocumentSeqNo.Value(), "FV/1/2026");
    struct Case {
      const char* kind;
      int column;
      const char* typed;
      const char* shown; // once Enter ended the edit: the amount in the program's format
    };
    // (the interest rate is typed only where the note's interest mode takes the records' own)
    for (const Case& c : {Case{"text", irNumber, "FV/2/2026", ""}, Case{"amount", irAmount, "1000", "1\u00a0000,00"}}) {
      SCOPED_TRACE(c.kind);
      tvx::kit::testing::ExpectCellTakesTyping(*item.Cells(c.column), QString::fromUtf8(c.typed),
                                               QString::fromUtf8(c.shown));
    }
    EXPECT_EQ(w.InterestNote()->Records()->NotDeletedItem(0)->Amount.Value(), Currency::FromCents(100000));
    for (int column : {irDate, irMaturity, irPaymentDate})
      if (QWidget* date = item.Cells(column)->Control()) {
        date->setFocus();
        UserPresses(Qt::Key_Return, date);
      }
    UserPresses(Qt::Key_Enter);
    EXPECT_TRUE(w.isVisible()) << "Enter in the records closed the window";
    EXPECT_EQ(w.InterestNote()->Id(), 0u) << "nothing is stored";
    TGuiDriver::Click(w.BCancel);
  });
  Main->Action("ANewInterestNote")->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(Fakes.Boxes->Done()) << "nothing was asked";
}

// A sort of the sort menu moves each row's tick with the record it stood beside, as moving a row
// does.
TEST_F(InterestNoteGui, SortingTheRecordsKeepsEachTickWithItsRecord) {
  using tvx::kit::testing::UserPresses;
  using tvx::kit::testing::UserTypes;
  Driver.ExpectModal<TInterestNoteWnd>([&](TInterestNoteWnd& w) {
    TInterestNoteRecordsFrame& frame = *w.InterestNoteRecordsFrame;
    for (const char* number : {"FV/9", "FV/10"}) {
      QTest::mouseClick(frame.BAdd, Qt::LeftButton);
      TGuiDriver::ProcessEvents();
      UserTypes(number);
      UserPresses(Qt::Key_Return);
    }
    ASSERT_EQ(frame.ListView()->Count(), 2);
    frame.ListView()->Items()[0]->SetChecked(true);
    QAction* byNumber = frame.SortMenu->findChild<QAction*>(QStringLiteral("popDocumentSeqNo"));
    ASSERT_NE(byNumber, nullptr);
    byNumber->trigger();
    const auto& records = *w.InterestNote()->Records();
    EXPECT_EQ(records.NotDeletedItem(0)->DocumentSeqNo.Value(), "FV/10");
    EXPECT_EQ(records.NotDeletedItem(1)->DocumentSeqNo.Value(), "FV/9");
    EXPECT_FALSE(frame.ListView()->Items()[0]->Checked());
    EXPECT_TRUE(frame.ListView()->Items()[1]->Checked()) << "the tick follows FV/9";
    TGuiDriver::Click(w.BCancel);
  });
  Main->Action("ANewInterestNote")->trigger();
  TGuiDriver::ProcessEvents();
}

TEST_F(InterestNoteGui, ANewInterestNoteIsSavedListedAndOpenedAgainAsSaved) {
  for (const char* name : {"ANewInterestNote", "AInterestNotes"}) EXPECT_TRUE(Main->Action(name)->isEnabled()) << name;

  uint32_t stored = 0;
  std::string number;
  std::string picked;
  Driver.ExpectModal<TInterestNoteWnd>([&](TInterestNoteWnd& w) {
    EXPECT_EQ(w.InterestNoteRecordsFrame->ListView()->Columns().Count(), 9);
    PickFirstInvoice();
    TGuiDriver::Click(w.InterestNoteRecordsFrame->SBPick);
    TInterestNoteRecordsList& records = *w.InterestNote()->Records();
    ASSERT_EQ(records.CountNotDeleted(), 1u);
    picked = records.NotDeletedItem(0)->DocumentSeqNo.Value();
    // The invoice's buyer became the recipient; the user types another.
    EXPECT_FALSE(w.InterestNote()->Purchaser()->Name.Value().empty());
    auto* name = TGuiDriver::Find<QLineEdit>(&w, "RecipientFrame/EName");
    TGuiDriver::Clear(name);
    TGuiDriver::Type(name, QString::fromUtf8(kRecipient));
    // The buyer's tax id is one the check does not take: the user clears it in the recipient's
    // field, which the window stores into the note (a value set on the note itself would be
    // replaced by the field's at the next store).
    TGuiDriver::Clear(TGuiDriver::Find<QLineEdit>(&w, "RecipientFrame/ENIP"));
    // The invoice kept no payments: the user types the late payment into its row.
    TInterestNoteRecord& record = *records.NotDeletedItem(0);
    record.Amount.SetValue(Currency::FromCents(100000));
    record.PaymentDate.SetValue(record.PaymentMaturity.Value() + 30);
    w.InterestNoteRecordsFrame->RefreshItems();
    w.UpdateSummary();
    EXPECT_NE(w.LSummary->text().toStdString().find("Łączna kwota odsetek"), std::string::npos);
    TGuiDriver::SaveScreenshot(&w, "interest_note_window.png");

    Driver.ExpectModal<TInterestNotePaymentsWnd>([](TInterestNotePaymentsWnd& p) {
      // A new note keeps its payments by the settings.
      EXPECT_TRUE(p.CBStorePaymentInformation->isChecked());
      EXPECT_TRUE(p.BFullPayment->isEnabled()) << TGuiDriver::Text(p.LRemainingAmount);
      TGuiDriver::Click(p.BFullPayment);
      EXPECT_NE(TGuiDriver::Text(p.LPaidAmount).find("Zapłacono: "), std::string::npos);
      TGuiDriver::SaveScreenshot(&p, "interest_note_payments_window.png");
      TGuiDriver::Click(p.BOK);
    });
    TGuiDriver::Click(w.BPayments);
    EXPECT_TRUE(w.PaymentsEdited());
    EXPECT_EQ(w.InterestNote()->Payments()->CountNotDeleted(), 1u);

    Driver.ExpectModal<TVindicationTextEditorWnd>([](TVindicationTextEditorWnd& t) {
      EXPECT_FALSE(t.MForeText->toPlainText().isEmpty()) << "the layout's text";
      TGuiDriver::SaveScreenshot(&t, "interest_note_text_editor.png");
      TGuiDriver::Click(t.BCancel);
    });
    TGuiDriver::Click(w.BTexts);
    number = w.SerialNoFrame->GetSerialNo();
    const TInterestNote* note = w.InterestNote();
    TGuiDriver::Click(w.BSave);
    EXPECT_NE(note->Id(), 0u) << "stored";
    EXPECT_EQ(w.InterestNote(), nullptr) << "the closed window keeps no pointer to the opener's note";
  });
  Main->Action("ANewInterestNote")->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(Fakes.Boxes->Done());

  bool listed = false;
  Driver.ExpectModal<TInterestNotesListWnd>([&](TInterestNotesListWnd& list) {
    listed = true;
    EXPECT_EQ(list.objectName().toStdString(), "InterestNotesListWnd");
    // Every period: the select's dates left empty.
    const std::vector<std::string> every{"", "", "1"};
    list.Query->SetParameters(&every);
    list.Query->Execute();
    list.DeactivateFilters();
    list.RefillList();
    TSelectResultFrame& frame = *list.SelectResultFrame;
    int row = -1;
    for (int i = 0; i < frame.GetVisibleRowCount(); ++i)
      if (frame.GetVisibleRecord(i)->FieldBySymbol(BASICDOCUMENTDATA_SERIAL_NO)->Value() == number) row = i;
    std::string shown;
    for (int i = 0; i < frame.GetVisibleRowCount(); ++i)
      shown += std::string(frame.GetVisibleRecord(i)->FieldBySymbol(BASICDOCUMENTDATA_SERIAL_NO)->Value()) + " ";
    ASSERT_GE(row, 0) << "the saved note " << number << " is listed among " << shown << " of " << list.FTotalCount
                      << " " << list.PeriodFilter->GetValue(0) << ".." << list.PeriodFilter->GetValue(1);
    const TSelectRecord& record = *frame.GetVisibleRecord(row);
    stored = record.FieldBySymbol(Queries::INTERESTNOTE_ID)->AsUnsigned();
    EXPECT_EQ(record.FieldBySymbol(CUSTOMER_NAME)->Value(), kRecipient);
    EXPECT_DOUBLE_EQ(record.FieldBySymbol(Queries::INTERESTNOTE_REMAINING_AMOUNT)->AsFloat(), 0.0);
    frame.SelectRow(row);
    list.UpdateActions();
    TGuiDriver::SaveScreenshot(&list, "interest_notes_list_window.png");
    Driver.ExpectModal<TInterestNoteWnd>([&](TInterestNoteWnd& w) {
      EXPECT_EQ(w.InterestNote()->Id(), stored);
      EXPECT_EQ(w.SerialNoFrame->GetSerialNo(), number);
      ASSERT_EQ(w.InterestNote()->Records()->CountNotDeleted(), 1u);
      EXPECT_EQ(w.InterestNote()->Records()->NotDeletedItem(0)->DocumentSeqNo.Value(), picked);
      EXPECT_EQ(w.InterestNote()->Purchaser()->Name.Value(), kRecipient);
      EXPECT_EQ(w.InterestNote()->Payments()->CountNotDeleted(), 1u);
      TGuiDriver::Click(w.BCancel);
    });
    TGuiDriver::Key(frame.List, Qt::Key_Return);
    TGuiDriver::CloseByTitleBar(&list);
  });
  Main->Action("AInterestNotes")->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(listed);
  EXPECT_NE(stored, 0u);
}

} // namespace
