// Road test: the interest notes list over the test company in the program's services: 5 or 10
// columns by the payment terms setting, the note's row with its payment columns and the caption's
// total, the enabling of the commands, the batch print (an incomplete note skipped with one
// warning), and notes made fully paid in one request with the storage file written.
#include "app/fixture/road_services.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/basics/date_time.h"
#include "core/data/customer.h"
#include "core/data/interest_note.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/network/database_client.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_result.h"
#include "core/queries/document_columns.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/vindication/rules/interest_note_rules.h"
#include "features/vindication/windows/interest_notes_list_wnd.h"
#include "features/vindication/windows/vindication_module.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace Qmdataspace;
using namespace Queries;
using tvx::TPromptKind;
using tvx::testing::TScriptedPrompter;

namespace {

constexpr const char* kList = "INTERESTNOTESLISTWND";

class InterestNotesListRoad : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    SelectTest::SetUp();
    Company = tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    tvx::print::testing::SetUpPrinting();
    Settings().SetShowPaymentTerms(true);
    tvx::vindication::Install(Program);
  }
  void TearDown() override {
    Program.WithdrawModules();
    tvx::kit::DestroyCatalogWindows();
    tvx::print::testing::TearDownPrinting();
    SelectTest::TearDown();
  }

  // The list with every stored note shown.
  void Fill(TInterestNotesListWnd& list) {
    list.Prompter = &Prompter;
    list.RunQuery();
    list.DeactivateFilters();
    list.RefillList();
  }

  static const TSelectRecord* RowOf(TInterestNotesListWnd& list, uint32_t id) {
    TSelectResultFrame& frame = *list.SelectResultFrame;
    for (int i = 0; i < frame.GetVisibleRowCount(); ++i) {
      const TSelectRecord* record = frame.GetVisibleRecord(i);
      if (record->FieldBySymbol(INTERESTNOTE_ID)->AsUnsigned() == id) return record;
    }
    return nullptr;
  }

  // A note of one record typed by hand, stored; complete unless told; its id.
  static uint32_t StoreNote(const char* number, bool complete) {
    TInterestNote note;
    note.Data()->SerialNo.SetValue(number);
    note.Data()->DateOfIssue.SetValue(EncodeDate(2024, 3, 21));
    for (TCustomer* party : {note.Seller(), note.Purchaser()}) {
      party->Name.SetValue(complete ? "Firma" : "");
      party->Address.SetValue("ul. Długa 5\r\n00-950 Warszawa");
    }
    note.VindicationData()->InterestMode.SetValue(imRecordRate);
    note.NoteData()->StorePaymentInformation.SetValue(true);
    auto* record = note.Records()->NewItem();
    record->SetInserted(true);
    record->DocumentSeqNo.SetValue("FV/9/2024");
    record->Amount.SetValue(Currency::FromCents(100000));
    record->PaymentMaturity.SetValue(EncodeDate(2024, 1, 10));
    record->PaymentDate.SetValue(EncodeDate(2024, 3, 10));
    record->InterestRate.SetValue(0.1);
    return InsertObject(note);
  }

  tvx::queries::testing::TTestCompany Company;
  tvx::app::testing::TRoadServices Program;
  tvx::kit::testing::TFakeServices Fakes;
  tvx::kit::testing::TFakePrinting Printing;
  TScriptedPrompter Prompter;
};

TEST_F(InterestNotesListRoad, ColumnsFollowThePaymentTermsAndTheRowShowsThePaymentState) {
  for (const bool payments : {false, true}) {
    SCOPED_TRACE(payments);
    Settings().SetShowPaymentTerms(payments);
    TInterestNotesListWnd list;
    Fill(list);
    EXPECT_EQ(list.SelectResultFrame->GetVisibleColumnCount(), payments ? 10 : 5);
  }
  const uint32_t second = StoreNote("NO/2/2024", true);
  TInterestNotesListWnd list;
  Fill(list);
  EXPECT_EQ(list.objectName().toStdString(), "InterestNotesListWnd");
  const TSelectRecord* row = RowOf(list, second);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->FieldBySymbol(BASICDOCUMENTDATA_SERIAL_NO)->Value(), "NO/2/2024");
  EXPECT_EQ(row->FieldBySymbol(CUSTOMER_NAME)->Value(), "Firma");
  EXPECT_GT(row->FieldBySymbol(INTERESTNOTE_AMOUNT)->AsFloat(), 0.0);
  EXPECT_DOUBLE_EQ(row->FieldBySymbol(INTERESTNOTE_PAID_AMOUNT)->AsFloat(), 0.0);
  // The caption counts every stored note, whatever the filters show.
  const std::string caption = list.windowTitle().toStdString();
  EXPECT_NE(caption.find("Zapisane noty odsetkowe (razem: " + std::to_string(list.FTotalCount)), std::string::npos)
      << caption;
  EXPECT_GE(list.FTotalCount, 2u);
  list.SelectResultFrame->SelectRowById(second);
  list.resize(1000, 520);
  list.show();
  tvx::kit::testing::TGuiDriver::SaveScreenshot(&list, "interest_notes_list.png");
}

TEST_F(InterestNotesListRoad, CommandsNeedTheirRowsAndAnIncompleteNoteIsSkippedWithOneWarning) {
  StoreNote("NO/2/2024", true);
  StoreNote("NO/3/2024", true);
  const uint32_t incomplete = StoreNote("", true);
  TInterestNotesListWnd list;
  Fill(list);
  list.SelectResultFrame->ClearSelection();
  list.UpdateActions();
  EXPECT_FALSE(list.AMakeFullyPaid->isEnabled());
  EXPECT_FALSE(list.AClone->isEnabled());
  EXPECT_TRUE(list.APrintDocs->isEnabled());
  EXPECT_TRUE(list.AAdvancedPrintDocs->isEnabled());
  list.SelectResultFrame->SelectRowById(incomplete);
  list.UpdateActions();
  EXPECT_TRUE(list.AMakeFullyPaid->isEnabled());

  list.SelectResultFrame->SelectAll();
  const std::size_t selected = list.ListedIds(true).size();
  ASSERT_GE(selected, 3u);
  Prompter.Expect(TPromptKind::Warning, kList, "CantPrintIncomplete");
  list.APrintDocsExecute();
  EXPECT_EQ(Printing.Prints, static_cast<int>(selected) - 1);
  EXPECT_EQ(list.FIncompleteCount, 1);
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(InterestNotesListRoad, MakeFullyPaidMarksTheNotesInOneRequestAndWritesTheFile) {
  const uint32_t first = StoreNote("NO/2/2024", true);
  const uint32_t second = StoreNote("NO/3/2024", true);
  TInterestNotesListWnd list;
  Fill(list);
  list.SelectResultFrame->ClearSelection();
  list.SelectResultFrame->SelectRowById(first);
  list.SelectResultFrame->AddToSelectionById(second);
  ASSERT_EQ(list.ListedIds(true).size(), 2u);
  Prompter.Expect(TPromptKind::Question, kList, "MakeFullyPaidPrompt", true);
  const int saves = Program.Saves;
  list.AMakeFullyPaidExecute();
  EXPECT_EQ(Program.Saves, saves + 1) << "the storage file is written once";
  for (const uint32_t id : {first, second}) {
    TInterestNote note;
    note.SetId(id);
    LoadObject(note);
    EXPECT_TRUE(note.NoteData()->StorePaymentInformation.Value());
    EXPECT_EQ(note.Payments()->RemainingAmount(), Currency()) << id;
  }
  const TSelectRecord* row = RowOf(list, first);
  ASSERT_NE(row, nullptr);
  EXPECT_DOUBLE_EQ(row->FieldBySymbol(INTERESTNOTE_REMAINING_AMOUNT)->AsFloat(), 0.0) << "the list is refreshed";
  EXPECT_TRUE(Prompter.Done());
}

} // namespace
