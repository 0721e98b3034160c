// Road test: the accounting notes list over the test company in the program's services: the
// note's row with its payment columns, the enabling of the print and paid commands, the notes
// printed (an incomplete one skipped with one warning), and notes made fully paid with the
// storage file written.
#include "app/fixture/testing/notes_list_road.h"
#include "core/data/accounting_note.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "core/queries/document_columns.h"
#include "features/accounting/rules/accounting_note_rules.h"
#include "features/accounting/windows/accounting_module.h"
#include "features/accounting/windows/accounting_notes_list_wnd.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qmdataspace;
using namespace Queries;
using tvx::TPromptKind;

namespace {

// Runs the notes list over the test company's one note, and over more notes stored by StoreNote
// where a test needs them. The notes must be stored before Fill loads the list, and a row selected
// from code is followed by UpdateActions before the commands' states are read. Prompts are
// expected before the command that raises them. Results are taken from the printing fake's count,
// the program's count of saves and a note loaded afresh, not from the list's own rows.
class AccountingNotesListRoad : public tvx::app::testing::TNotesListRoad<TAccountingNotesListWnd> {
protected:
  AccountingNotesListRoad() : TNotesListRoad(tvx::accounting::Install, ACCOUNTINGNOTE_ID) {}

  // A note of one record, stored; complete unless told; its id.
  static uint32_t StoreNote(const char* number, bool complete) {
    TAccountingNote note;
    // With complete false the note is left lacking something printing requires; the record added
    // below is the same either way.
    NameNote(note, number, complete);
    auto* record = dynamic_cast<TAccountingNoteRecord*>(note.Records()->AddNew());
    record->SetInserted(true);
    record->Title.SetValue("Refaktura");
    record->Debit.SetValue(Currency::FromCents(10000));
    return InsertObject(note);
  }
};

TEST_F(AccountingNotesListRoad, TheNotesRowShowsItsPaymentState) {
  TAccountingNotesListWnd list;
  Fill(list);
  EXPECT_EQ(list.objectName().toStdString(), "AccountingNotesListWnd");
  const TSelectRecord* row = RowOf(list, Company.AccountingNote);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->FieldBySymbol(BASICDOCUMENTDATA_SERIAL_NO)->Value(), "NK-K/1/2024");
  // 50,00 paid and 1180,00 remaining put the note's total at 1230,00.
  EXPECT_DOUBLE_EQ(row->FieldBySymbol(ACCOUNTINGNOTE_PAID_AMOUNT)->AsFloat(), 50.0);
  EXPECT_DOUBLE_EQ(row->FieldBySymbol(ACCOUNTINGNOTE_REMAINING_AMOUNT)->AsFloat(), 1180.0);
  EXPECT_NE(list.windowTitle().toStdString().find("Zapisane noty księgowe"), std::string::npos);
  list.SelectResultFrame->SelectRowById(Company.AccountingNote);
  list.show();
  tvx::kit::testing::TGuiDriver::SaveScreenshot(&list, "accounting_notes_list.png");
}

TEST_F(AccountingNotesListRoad, PrintAndPaidCommandsNeedASelectedRow) {
  TAccountingNotesListWnd list;
  Fill(list);
  ASSERT_GT(list.SelectResultFrame->GetVisibleRowCount(), 0);
  // Cleared explicitly, so the test does not depend on which row is selected after filling.
  list.SelectResultFrame->ClearSelection();
  list.UpdateActions();
  EXPECT_FALSE(list.APrintOriginal->isEnabled()) << "nothing selected, nothing to print";
  EXPECT_FALSE(list.AMakeFullyPaid->isEnabled());
  EXPECT_FALSE(list.AClone->isEnabled());
  // The advanced print stays available without a selection, unlike the commands above it.
  EXPECT_TRUE(list.AAdvancedPrintDocs->isEnabled());
  list.SelectResultFrame->SelectRowById(Company.AccountingNote);
  list.UpdateActions();
  EXPECT_TRUE(list.APrintOriginal->isEnabled());
  EXPECT_TRUE(list.APrintBoth->isEnabled());
  EXPECT_TRUE(list.AMakeFullyPaid->isEnabled());
}

TEST_F(AccountingNotesListRoad, SelectedNotesPrintAndAnIncompleteOneIsSkippedWithOneWarning) {
  const uint32_t second = StoreNote("NK/2/2024", true);
  const uint32_t incomplete = StoreNote("NK/3/2024", false);
  TAccountingNotesListWnd list;
  Fill(list);
  list.SelectResultFrame->SelectAll();
  // The company's own note and the two stored above; fewer rows would make the count of prints
  // below meaningless.
  ASSERT_EQ(list.ListedIds(true).size(), 3u);
  // Expected once for the whole run: the warning belongs to the batch, and the incomplete note
  // does not stop the others.
  Prompter.Expect(TPromptKind::Warning, tvx::accounting::kListSection, "CantPrintIncomplete");
  list.PrintSelectedNotes(1);
  // Three notes are selected and one is incomplete, so two reach the printer.
  EXPECT_EQ(Printing.Prints, 2);
  EXPECT_TRUE(Prompter.Done());
  (void)second;
  (void)incomplete;
}

TEST_F(AccountingNotesListRoad, MakeFullyPaidMarksTheNotesAndWritesTheFile) {
  TAccountingNotesListWnd list;
  Fill(list);
  list.SelectResultFrame->SelectRowById(Company.AccountingNote);
  // The command asks first; the scripted Yes lets it go on.
  Prompter.Expect(TPromptKind::Question, tvx::accounting::kListSection, "MakeFullyPaidPrompt", true);
  const int saves = Program.Saves;
  list.AMakeFullyPaidExecute();
  EXPECT_GT(Program.Saves, saves) << "the storage file is written";
  // Loaded afresh from the store, so the 1180,00 that remained must be gone there too and not only
  // in the list.
  TAccountingNote note;
  note.SetId(Company.AccountingNote);
  LoadObject(note);
  EXPECT_EQ(note.Payments()->RemainingAmount(), Currency());
}

} // namespace
