// Road test: the interest notes list over the test company in the program's services: 5 or 10
// columns by the payment terms setting, the note's row with its payment columns and the caption's
// total, the enabling of the commands, the batch print (an incomplete note skipped with one
// warning), and notes made fully paid in one request with the storage file written.
#include "app/fixture/testing/notes_list_road.h"
#include "core/data/interest_note.h"
#include "core/network/database_client.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "core/queries/document_columns.h"
#include "features/vindication/rules/interest_note_rules.h"
#include "features/vindication/windows/interest_notes_list_wnd.h"
#include "features/vindication/windows/vindication_module.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace Qmdataspace;
using namespace Queries;
using tvx::TPromptKind;

namespace {

// Drives the interest notes list window from the outside, as a user's commands would, and checks
// both the window and what ends up stored. The tests store notes through StoreNote, then make a
// window and call Fill, since the window shows only what was read at that moment. Commands are run
// by calling their Execute methods, after the prompt each will raise has been announced to
// Prompter. The fixture's counters, Printing.Prints and Program.Saves, then tell how many prints
// and file writes the command caused.
constexpr const char* kList = "INTERESTNOTESLISTWND";

class InterestNotesListRoad : public tvx::app::testing::TNotesListRoad<TInterestNotesListWnd> {
protected:
  InterestNotesListRoad() : TNotesListRoad(tvx::vindication::Install, INTERESTNOTE_ID) {}

  // A note of one record typed by hand, stored; complete unless told; its id.
  static uint32_t StoreNote(const char* number, bool complete) {
    // One record of 1000.00 due on 10 January 2024 and paid on 10 March, 60 days later, with its
    // own rate under imRecordRate, gives the note interest above zero. The check of
    // INTERESTNOTE_AMOUNT depends on that.
    TInterestNote note;
    NameNote(note, number, complete);
    note.VindicationData()->InterestMode.SetValue(imRecordRate);
    // Payment information is on from the start, so the fully paid test sees the flag kept, not
    // switched on.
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
};

TEST_F(InterestNotesListRoad, ColumnsFollowThePaymentTermsAndTheRowShowsThePaymentState) {
  // A fresh window is made for each value. The loop ends with the setting on, so the window made
  // after it has the ten columns.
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
  // The assertion on the next line stops the test before a missing row would be dereferenced.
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
  // Only one note is stored by this test, so the bound of two needs the test company to hold a
  // note of its own.
  EXPECT_GE(list.FTotalCount, 2u);
  list.SelectResultFrame->SelectRowById(second);
  list.resize(1000, 520);
  list.show();
  tvx::kit::testing::TGuiDriver::SaveScreenshot(&list, "interest_notes_list.png");
}

TEST_F(InterestNotesListRoad, CommandsNeedTheirRowsAndAnIncompleteNoteIsSkippedWithOneWarning) {
  StoreNote("NO/2/2024", true);
  StoreNote("NO/3/2024", true);
  // The empty number alone makes this note incomplete; the `complete` argument stays true.
  const uint32_t incomplete = StoreNote("", true);
  TInterestNotesListWnd list;
  Fill(list);
  // Without a selection the commands on chosen notes are off, while printing stays on, because the
  // list's description sets QuickPrintsAllWithoutSelection.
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
  // The warning is announced before the command runs, as the command raises it on the way.
  Prompter.Expect(TPromptKind::Warning, kList, "CantPrintIncomplete");
  list.APrintDocsExecute();
  // With three rows selected two are printed and one is counted as incomplete, so any other note
  // in the list has to be complete.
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
  // Read after the notes are stored, so that only the command's own writes are counted.
  const int saves = Program.Saves;
  list.AMakeFullyPaidExecute();
  EXPECT_EQ(Program.Saves, saves + 1) << "the storage file is written once";
  // The notes are loaded again by id into new objects, which checks the stored data and not the
  // rows on screen.
  for (const uint32_t id : {first, second}) {
    TInterestNote note;
    note.SetId(id);
    LoadObject(note);
    EXPECT_TRUE(note.NoteData()->StorePaymentInformation.Value());
    EXPECT_EQ(note.Payments()->RemainingAmount(), Currency()) << id;
  }
  // The row is looked up anew after the command, because the refresh may have replaced the rows.
  const TSelectRecord* row = RowOf(list, first);
  ASSERT_NE(row, nullptr);
  EXPECT_DOUBLE_EQ(row->FieldBySymbol(INTERESTNOTE_REMAINING_AMOUNT)->AsFloat(), 0.0) << "the list is refreshed";
  EXPECT_TRUE(Prompter.Done());
}

} // namespace
