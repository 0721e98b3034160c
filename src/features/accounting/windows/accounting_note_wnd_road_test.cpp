// Road tests of the accounting note window over the test company's store and server with the
// program's services, a scripted prompter and fake printing: a new note typed in its grid, saved
// and reloaded; the grid's amounts, sorting and last-item refusal; the checks on save and on
// output; the close after a print; the automatic payment; the number clash; the payments and
// advanced windows.
#include "app/fixture/road_services.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/basics/date_time.h"
#include "core/basics/testing/temp_folder.h"
#include "core/data/accounting_note.h"
#include "core/data/cached_tables.h"
#include "core/data/currency.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_terms.h"
#include "core/data/payments.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/objects/object_requests.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/accounting/rules/accounting_note_rules.h"
#include "features/accounting/windows/accounting_module.h"
#include "features/accounting/windows/accounting_note_dialogs.h"
#include "features/accounting/windows/accounting_note_records_frame.h"
#include "features/accounting/windows/accounting_note_wnd.h"
#include "features/accounting/windows/accounting_notes_list_wnd.h"
#include "features/accounting/windows/testing/records_typing.h"
#include "features/currencies/windows/currency_frames.h"
#include "features/customers/rules/customers_list_logic.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_factory.h"
#include "features/documents/windows/payments_frame.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/documents/windows/stored_document_service.h"
#include "ui/kit/language_frames.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/smartlist/smart_list_view.h"
#include "ui/smartlist/testing/typing_checks.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

using namespace Qmdataspace;
using tvx::TPromptKind;
using tvx::accounting::kNoteSection;
using tvx::accounting::kPaymentsSection;
using tvx::accounting::kRecordsSection;
using tvx::accounting::testing::TypeCell;
using tvx::kit::testing::TGuiDriver;
using tvx::testing::TScriptedPrompter;

namespace {

// Tests drive the note window through its modal loop: NewNote queues a script with Driver and
// calls the document factory, the script types, clicks and closes the window, and only then does
// the factory return the stored id, 0 when nothing was stored. Expected questions go into Prompter
// and expected boxes into Fakes.Boxes before the click that raises them. The fixture shares one
// note window, one prompter and one test company between the helpers and the test bodies. What
// reached the store is read back through Loaded, into a new object instead of the window's own
// note, so a value held only in the window cannot pass for a saved one.
constexpr const char* kValidNip = "123-456-32-18";

// Reads the item's value, not the text being edited: after "0,005" is refused over 12,50 this
// still gives "12,50". The row must exist, as nothing here checks the index.
std::string CellOf(TAccountingNoteRecordsFrame& frame, int row, int column) {
  return ValueToText(frame.ListView()->Items()[row]->Values(column));
}

// SetUp builds the world in the order its parts need each other: application, fakes, store,
// company, settings, service port, module, window. The tests rely on those settings, above all on
// the proposed number and on the transfer payment mode.
class AccountingNoteWndRoad : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    // Qt needs its application object before any widget is constructed, so this comes ahead of the
    // fakes and the windows.
    tvx::kit::testing::EnsureApplication();
    Printing = std::make_unique<tvx::kit::testing::TFakePrinting>();
    SelectTest::SetUp();
    // The company is written into the store that the base fixture has just set up; the ids kept in
    // Company lead the tests to its euro and its stored note.
    Company = tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    tvx::print::testing::SetUpPrinting();
    // The first test counts on this mode to propose a number; without a proposal its check for a
    // non-empty number fails.
    Settings().SetSeqNoMode(2);
    // The seller of a new note comes from these settings, which the first test confirms by reading
    // this name back from the stored note.
    Settings().SetSellerName("Biuro Rachunkowe Lis");
    Settings().SetSellerAddress("ul. Polna 4\r\n00-001 Warszawa");
    Settings().SetSellerNIP("526-000-12-46");
    // The automatic payment test replaces this with pmCash; with a transfer the other notes are
    // outside that rule.
    Settings().SetPaymentMode(pmTransfer);
    Settings().SetStorePaymentInformation(true);
    // The port is given a plain pointer and is filled before the module is installed; TearDown
    // withdraws it again.
    tvx::Ports().Provide<tvx::docshared::IDocumentService*>(tvx::docshared::kDocumentServicePort,
                                                            &tvx::docshared::StoredDocumentService());
    tvx::accounting::Install(Program);
    // The cast gives null both when no window is found and when it is of another class. The
    // assertion then ends SetUp, and gtest skips the test body instead of letting it use a null
    // window.
    Window = dynamic_cast<TAccountingNoteWnd*>(Program.DocumentWindow(dkAccountingNote));
    ASSERT_NE(Window, nullptr);
    // The window is handed the address of a fixture member. A test that sets a prompter of its own
    // must put this one back before its own goes out of scope.
    Window->SetPrompter(&Prompter);
  }
  void TearDown() override {
    // The modules and windows go first, while the service port, the printing fake and the store
    // they may use still exist; the base fixture goes last.
    Program.WithdrawModules();
    tvx::kit::DestroyCatalogWindows();
    tvx::Ports().Withdraw(tvx::docshared::kDocumentServicePort);
    tvx::print::testing::TearDownPrinting();
    Printing.reset();
    SelectTest::TearDown();
  }

  // Only the id is set before LoadObject, so every value a test then reads came from the store.
  // Callers assert that the id is not 0 first; the caller owns the result.
  static std::unique_ptr<TAccountingNote> Loaded(uint32_t id) {
    auto note = std::make_unique<TAccountingNote>();
    note->SetId(id);
    LoadObject(*note);
    return note;
  }
  // Fills in a recipient that passes the checks on save, so a test can spoil a single part and
  // know which check answers.
  static void FillRecipient(TCustomer& customer) {
    customer.Name.SetValue("Hurtownia Zbożowa Mak");
    customer.Address.SetValue("ul. Żytnia 7\r\n15-001 Białystok");
    customer.Nip.SetValue(kValidNip);
  }
  // A new note of a complete recipient in the window, the script run in it; the stored id.
  uint32_t NewNote(std::function<void(TAccountingNoteWnd&)> script, const char* nip = kValidNip) {
    // The script is queued first because the factory call returns only after the window has
    // closed. The script has to close it by Save, Cancel or Esc; the recipient is a local that
    // lives until the call is over.
    Driver.ExpectModal<TAccountingNoteWnd>(std::move(script));
    TCustomer recipient;
    FillRecipient(recipient);
    // Set after FillRecipient, which would otherwise overwrite it with the valid number. Passing
    // "123" here is how the tests bring up the tax number question.
    recipient.Nip.SetValue(nip);
    return tvx::factory::NewAccountingNote(&recipient, nullptr);
  }
  // The first record titled and debited.
  static void FirstRecord(TAccountingNoteWnd& w, const char* title, const char* debit) {
    // Row 0 is there from the start, because a new note opens with one item. An empty title is
    // allowed here and makes the record incomplete for the checks.
    TypeCell(*w.AccountingNoteRecordsFrame, 0, TAccountingNoteRecordsFrame::kTitleColumn, QString::fromUtf8(title));
    TypeCell(*w.AccountingNoteRecordsFrame, 0, TAccountingNoteRecordsFrame::kDebitColumn, QString::fromUtf8(debit));
  }

  tvx::queries::testing::TTestCompany Company;
  tvx::app::testing::TRoadServices Program;
  tvx::kit::testing::TFakeServices Fakes;
  std::unique_ptr<tvx::kit::testing::TFakePrinting> Printing;
  TScriptedPrompter Prompter;
  TGuiDriver Driver;
  // Borrowed from Program, so nothing here deletes it; null until SetUp has found it.
  TAccountingNoteWnd* Window = nullptr;
};

// --- a new note

TEST_F(AccountingNoteWndRoad, ANewNoteTypedInTheGridIsSavedAndReloadsEqual) {
  // Filled inside the script, while the window still shows the note, and compared after the
  // reload.
  std::string number;
  // Taken before the note is made; the check below asks only for an increase, not for an exact
  // number of writes.
  const int saves = Program.Saves;
  const uint32_t id = NewNote([&](TAccountingNoteWnd& w) {
    EXPECT_EQ(w.windowTitle().toStdString(), "Nota księgowa");
    EXPECT_FALSE(w.SerialNoFrame->SearchEnabled()) << "a note is not looked up by number";
    TAccountingNoteRecordsFrame& grid = *w.AccountingNoteRecordsFrame;
    ASSERT_EQ(grid.GetItemCount(), 1) << "a new note starts with one item";
    FirstRecord(w, "Refaktura kosztów paliwa", "12,5");
    EXPECT_EQ(CellOf(grid, 0, TAccountingNoteRecordsFrame::kDebitColumn), "12,50") << "reformatted at the edit's end";
    TGuiDriver::Click(grid.BAdd);
    ASSERT_EQ(grid.GetItemCount(), 2);
    TypeCell(grid, 1, TAccountingNoteRecordsFrame::kTitleColumn, QStringLiteral("Zwrot kaucji"));
    // A dot this time, where the first record used a comma: "2.5" has to end as 2,50, that is 250
    // cents, just as "12,5" ends as 1250.
    TypeCell(grid, 1, TAccountingNoteRecordsFrame::kCreditColumn, QStringLiteral("2.5"));
    EXPECT_EQ(CellOf(grid, 1, TAccountingNoteRecordsFrame::kCreditColumn), "2,50");
    // The label is compared with the rule's own line and then searched for both sums. The first
    // comparison alone would still pass if the rule left an amount out.
    EXPECT_EQ(grid.LAmounts->text().toStdString(), tvx::accounting::AmountsLine(*w.Note()));
    EXPECT_NE(grid.LAmounts->text().indexOf(QStringLiteral("12,50")), -1);
    EXPECT_NE(grid.LAmounts->text().indexOf(QStringLiteral("2,50")), -1);
    number = w.SerialNoFrame->GetSerialNo();
    TGuiDriver::Click(w.BSave);
  });
  ASSERT_NE(id, 0u);
  // The note is complete, so the save must raise no question at all.
  EXPECT_TRUE(Prompter.Shown().empty());
  EXPECT_GT(Program.Saves, saves) << "the storage file follows the save";
  auto note = Loaded(id);
  EXPECT_FALSE(number.empty()) << "numbering mode 2 proposes the number";
  EXPECT_EQ(note->Data()->SerialNo.Value(), number);
  EXPECT_EQ(note->Purchaser()->Name.Value(), "Hurtownia Zbożowa Mak");
  EXPECT_EQ(note->Seller()->Name.Value(), "Biuro Rachunkowe Lis");
  // Debits and credits are summed apart: 12,50 and 2,50 stay two figures and are not netted to
  // 10,00.
  const TAccountingNoteRecordsList& records = *note->Records();
  ASSERT_EQ(records.CountNotDeleted(), 2u);
  EXPECT_EQ(records.Debited(), Currency::FromCents(1250));
  EXPECT_EQ(records.Credited(), Currency::FromCents(250));
  std::vector<std::string> titles;
  records.Titles(titles, false);
  EXPECT_EQ(titles, (std::vector<std::string>{"Refaktura kosztów paliwa", "Zwrot kaucji"}));
}

TEST_F(AccountingNoteWndRoad, TheCustomersListsNoteCommandOpensTheWindowForTheCustomer) {
  TCustomer customer;
  FillRecipient(customer);
  const uint32_t customerId = InsertObject(customer);
  const tvx::customers::TNewDocumentAction* command = nullptr;
  // The command is looked up by its name; if the name is not in the list the pointer stays null
  // and the assertion below stops the test before it is used.
  for (const auto& action : tvx::customers::NewDocumentActions())
    if (std::string_view(action.Name) == "ANewAccountingNote") command = &action;
  ASSERT_NE(command, nullptr);
  EXPECT_STREQ(command->DesignCaption, "Nota księgowa...");
  // The call below hands no id to the test, so the new note is proved by the count rising by
  // exactly one.
  const size_t notes = Dbstorage::DBStorage().Count(otAccountingNote);
  Driver.ExpectModal<TAccountingNoteWnd>([&](TAccountingNoteWnd& w) {
    ASSERT_NE(w.Note(), nullptr);
    // The command is given only the customer's id, so the name shown here must have been read from
    // the stored customer.
    EXPECT_EQ(w.Note()->Purchaser()->Name.Value(), "Hurtownia Zbożowa Mak");
    FirstRecord(w, "Refaktura", "100");
    TGuiDriver::Click(w.BSave);
  });
  tvx::customers::IssueNewDocument(*command, customerId, nullptr);
  EXPECT_EQ(Dbstorage::DBStorage().Count(otAccountingNote), notes + 1);
}

// --- the grid

// The grid's cells take typing as a user types, "Dodaj" leaves the focus in the new item's title,
// and Enter in the grid never closes the window.
TEST_F(AccountingNoteWndRoad, CellsTakeTypingAndEnterInTheGridNeverClosesTheWindow) {
  using tvx::kit::testing::UserPresses;
  using tvx::kit::testing::UserTypes;
  const uint32_t stored = NewNote([&](TAccountingNoteWnd& w) {
    TAccountingNoteRecordsFrame& grid = *w.AccountingNoteRecordsFrame;
    struct Case {
      const char* kind;
      int column;
      const char* typed;
      const char* shown;
    };
    // Text is shown as typed, while amounts gain their two decimals once the edit ends: "120"
    // becomes "120,00".
    for (const Case& c : {Case{"text", TAccountingNoteRecordsFrame::kTitleColumn, "Usługa", "Usługa"},
                          Case{"amount", TAccountingNoteRecordsFrame::kDebitColumn, "120", "120,00"},
                          Case{"amount", TAccountingNoteRecordsFrame::kCreditColumn, "5", "5,00"}}) {
      SCOPED_TRACE(c.kind);
      tvx::kit::testing::ExpectCellTakesTyping(*grid.ListView()->Items()[0]->Cells(c.column),
                                               QString::fromUtf8(c.typed), QString::fromUtf8(c.shown));
      EXPECT_EQ(CellOf(grid, 0, c.column), c.shown);
    }
    // The typing that follows names no cell and goes wherever the focus is, so "Opłata" arriving
    // in row 1's title proves that the click on the button moved the focus there.
    QTest::mouseClick(grid.BAdd, Qt::LeftButton);
    TGuiDriver::ProcessEvents();
    ASSERT_EQ(grid.GetItemCount(), 2);
    UserTypes(QString::fromUtf8("Opłata"));
    UserPresses(Qt::Key_Return);
    EXPECT_EQ(CellOf(grid, 1, TAccountingNoteRecordsFrame::kTitleColumn), "Opłata") << "the new item took the typing";
    // Repeated presses carry on past the cell just edited, and the keypad's Enter is tried too,
    // since Qt reports it as a key of its own.
    for (int i = 0; i < 4; ++i) UserPresses(Qt::Key_Return);
    UserPresses(Qt::Key_Enter);
    EXPECT_TRUE(w.isVisible()) << "Enter in the grid closed the window";
    EXPECT_TRUE(Prompter.Done()) << "nothing was asked: no save began";
    TGuiDriver::Click(w.BCancel);
  });
  // Cancel on a note that was never saved gives the caller 0.
  EXPECT_EQ(stored, 0u);
}

TEST_F(AccountingNoteWndRoad, GridTakesAmountsToTheGroszSortsAndKeepsItsLastItem) {
  NewNote([&](TAccountingNoteWnd& w) {
    TAccountingNoteRecordsFrame& grid = *w.AccountingNoteRecordsFrame;
    // Amounts as typed: both separators, to the grosz; a third decimal (never rounded out of sight)
    // and a text that is no amount are refused in a note naming the column, no box taking the keys,
    // the cell keeping the text and the amount staying.
    struct TCase {
      const char* Typed;
      // The debit sum expected after the entry, in cents; for a refused entry it is the sum left
      // by the one before.
      int64_t Cents;
      const char* Shown;
      bool Refused = false;
    };
    // The entries run in order on one cell, so their order matters: "0,005" must leave the 1250
    // cents of "12.5", while "x" and "1,2,3" must leave the -1 of "-0,01".
    for (const TCase& c :
         {TCase{"12,5", 1250, "12,50"}, TCase{"12.5", 1250, "12,50"}, TCase{"0,005", 1250, "12,50", true},
          TCase{"-0,01", -1, "-0,01"}, TCase{"x", -1, "-0,01", true}, TCase{"1,2,3", -1, "-0,01", true}}) {
      SCOPED_TRACE(c.Typed);
      TypeCell(grid, 0, TAccountingNoteRecordsFrame::kDebitColumn, QString::fromUtf8(c.Typed));
      TGuiDriver::ProcessEvents();
      EXPECT_EQ(w.Note()->Records()->Debited(), Currency::FromCents(c.Cents));
      EXPECT_EQ(CellOf(grid, 0, TAccountingNoteRecordsFrame::kDebitColumn), c.Shown);
      const TSmartListCell* debit = grid.ListView()->Items()[0]->Cells(TAccountingNoteRecordsFrame::kDebitColumn);
      // Text that was accepted must also clear the refusal before it: "-0,01" follows the refused
      // "0,005" and has to leave this empty.
      EXPECT_EQ(debit->RefusedText().toStdString(), c.Refused ? c.Typed : "");
      if (c.Refused) {
        EXPECT_NE(tvx::kit::RefusalNoteOf(debit->Control()).indexOf(QStringLiteral("„Obciążenie”")), -1)
            << tvx::kit::RefusalNoteOf(debit->Control()).toStdString();
      }
    }
    EXPECT_TRUE(Fakes.Boxes->Shown().empty()) << "no box took the keys";
    // The grid's commands ask the window's gate as every command does: the refused text is mended first.
    TypeCell(grid, 0, TAccountingNoteRecordsFrame::kDebitColumn, QStringLiteral("0"));
    // The only item stays.
    EXPECT_FALSE(grid.BSort->isEnabled());
    // The expectation is set before the click, because the error comes up while the click is being
    // handled.
    Prompter.Expect(TPromptKind::Error, kRecordsSection, "ErrorOneItem");
    TGuiDriver::Click(grid.BDelete);
    EXPECT_EQ(grid.GetItemCount(), 1);
    EXPECT_TRUE(Prompter.Done());
    // Sorted by the locale's comparison: "a" before "A" before "b".
    TypeCell(grid, 0, TAccountingNoteRecordsFrame::kTitleColumn, QStringLiteral("b"));
    // The rows stand as b, A, a before the sort, so the expected order cannot come about by
    // leaving them alone. A plain byte comparison would put "A" first.
    for (const char* title : {"A", "a"}) {
      TGuiDriver::Click(grid.BAdd);
      TypeCell(grid, grid.GetItemCount() - 1, TAccountingNoteRecordsFrame::kTitleColumn, QString::fromUtf8(title));
    }
    TGuiDriver::Click(grid.BSort);
    std::vector<std::string> shown;
    for (int i = 0; i < grid.GetItemCount(); ++i) shown.push_back(CellOf(grid, i, 0));
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "A", "b"}));
    // Up and down follow the selected row.
    grid.ListView()->Items().Select(grid.ListView()->Items()[0], 0);
    // The row was selected from code, so the test asks for the buttons' state to be refreshed
    // before reading it.
    grid.UpdateButtons();
    EXPECT_FALSE(grid.BUp->isEnabled());
    EXPECT_TRUE(grid.BDown->isEnabled());
    // The first row trades places with the second, giving A, a, b; "b" stays last, which the
    // deletion below relies on.
    TGuiDriver::Click(grid.BDown);
    EXPECT_EQ(CellOf(grid, 1, 0), "a");
    // A deleted item leaves the sums.
    TypeCell(grid, 2, TAccountingNoteRecordsFrame::kDebitColumn, QStringLiteral("40"));
    // Read after the 40 was typed, so the deletion has a sum to take away from the line.
    const QString before = grid.LAmounts->text();
    grid.ListView()->Items().Select(grid.ListView()->Items()[2], 0);
    TGuiDriver::Click(grid.BDelete);
    EXPECT_EQ(grid.GetItemCount(), 2);
    EXPECT_NE(grid.LAmounts->text(), before);
    // The two items left were never given a debit, so the sum falls from 40,00 to zero.
    EXPECT_EQ(w.Note()->Records()->Debited(), Currency()) << "the deleted item's debit is out";
    TGuiDriver::Click(w.BCancel);
  });
}

TEST_F(AccountingNoteWndRoad, RemarksButtonTellsWhetherTheNoteHasRemarks) {
  NewNote([&](TAccountingNoteWnd& w) {
    TAccountingNoteRecordsFrame& grid = *w.AccountingNoteRecordsFrame;
    EXPECT_EQ(grid.BRemarks->text().toStdString(), "Uwagi");
    // Fetched from the catalog by its class name; null here would mean that the name or the type
    // does not match.
    auto* remarks = tvx::kit::CatalogWindowAs<TAccountingNoteRemarksWnd>("TAccountingNoteRemarksWnd");
    ASSERT_NE(remarks, nullptr);
    EXPECT_EQ(remarks->GetDictionaryKind(), kAccountingNoteRemarksDictionary);
    // Queued before the click on the remarks button, since that click does not return until the
    // dialog has closed. This modal runs nested inside the note window's own.
    Driver.ExpectModal<TAccountingNoteRemarksWnd>([](TAccountingNoteRemarksWnd& r) {
      r.SetRemarks("Płatne przelewem w terminie 7 dni");
      TGuiDriver::Click(r.BOK);
    });
    TGuiDriver::Click(grid.BRemarks);
    EXPECT_EQ(w.Note()->Data()->Remarks.Value(), "Płatne przelewem w terminie 7 dni");
    // The button's caption is the only sign in the grid that remarks exist: "(...)" is added once
    // they are no longer empty.
    EXPECT_EQ(grid.BRemarks->text().toStdString(), "Uwagi (...)");
    TGuiDriver::Click(w.BCancel);
  });
}

// --- the checks

TEST_F(AccountingNoteWndRoad, ChecksAskOnSaveAndRefuseDuringPrintTheTaxIdAsksOnBoth) {
  struct TCase {
    const char* Name;
    bool Print;
    const char* Nip;
    // Leaves the title blank while the debit is still typed, so the title is the one thing the
    // item lacks.
    bool TitleEmpty;
    bool NoRecipientName;
    TPromptKind Kind;
    const char* Key;
  };
  // A row spoils one part only, so its expected prompt is also the only one that may come. The
  // recipient and item checks turn from a question on save into an error on print, while the tax
  // number stays a question both ways.
  const TCase cases[] = {
      {"recipient on save", false, kValidNip, false, true, TPromptKind::Question, "RecipientBlanksPrompt"},
      {"recipient on print", true, kValidNip, false, true, TPromptKind::Error, "RecipientBlanksWarn"},
      {"items on save", false, kValidNip, true, false, TPromptKind::Question, "RecordsBlanksPrompt"},
      {"items on print", true, kValidNip, true, false, TPromptKind::Error, "RecordsBlanksWarn"},
      {"tax id on save", false, "123", false, false, TPromptKind::Question, "InvalidNIPPrompt"},
      {"tax id on print", true, "123", false, false, TPromptKind::Question, "InvalidNIPPrompt"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new prompter for each case keeps an unmet expectation of one row from answering for the
    // next.
    TScriptedPrompter prompter;
    Window->SetPrompter(&prompter);
    // In the question rows this answer is the No that stops the save or the print; in the error
    // rows there is nothing to choose and the note is refused anyway.
    prompter.Expect(c.Kind, kNoteSection, c.Key, /*answer=*/false);
    const size_t notes = Dbstorage::DBStorage().Count(otAccountingNote);
    const uint32_t id = NewNote(
        [&](TAccountingNoteWnd& w) {
          FirstRecord(w, c.TitleEmpty ? "" : "Refaktura", "100");
          // Cleared in the window's own field, because NewNote has already filled in the
          // recipient's name.
          if (c.NoRecipientName) TGuiDriver::Find<QLineEdit>(&w, "RecipientFrame/EName")->clear();
          TGuiDriver::Click(c.Print ? w.BPrint : w.BSave);
          EXPECT_TRUE(w.isVisible()) << "the refused note stays open";
          TGuiDriver::Click(w.BCancel);
        },
        c.Nip);
    EXPECT_EQ(id, 0u);
    EXPECT_TRUE(prompter.Done());
    // The fake's counter runs on over all the cases, so 0 here means that no case so far has
    // printed.
    EXPECT_EQ(Printing->Prints, 0);
    EXPECT_EQ(Dbstorage::DBStorage().Count(otAccountingNote), notes);
  }
  // The last case's prompter ended with its pass through the loop, so the window must stop
  // pointing at it.
  Window->SetPrompter(&Prompter);
}

// A note in euro recalculated into the zloty at a rate years older than the note asks before it
// is saved: "Nie" keeps it open and unstored, "Tak" stores it.
TEST_F(AccountingNoteWndRoad, AEuroNoteWithAStaleRateAsksBeforeItIsSaved) {
  ASSERT_NE(Company.Euro, 0u);
  const size_t notes = Dbstorage::DBStorage().Count(otAccountingNote);
  const uint32_t id = NewNote([&](TAccountingNoteWnd& w) {
    FirstRecord(w, "Refaktura", "100");
    // The currency data is set on the note itself, not through the advanced window. The question
    // needs two different currencies, the recalculation switched on and a rate date far in the
    // past.
    TBasicDocumentData& data = *w.Note()->Data();
    data.BaseCurrency.SetValue(Company.Euro);
    data.RecalcCurrency.SetValue(kHomeCurrencyId);
    data.RecalcBetweenCurrencies.SetValue(true);
    data.ExchangeRate.SetValue(4.1975);
    data.ExchangeRateDate.SetValue(EncodeDate(2017, 12, 20));
    // The question is filed under the currency frame's section, not the note's, so kNoteSection
    // would not match here.
    Prompter.Expect(TPromptKind::Question, "CURRENCYSELECTIONFRAME", "RateTooOldPrompt", false);
    TGuiDriver::Click(w.BSave);
    EXPECT_TRUE(w.isVisible()) << "\"Nie\" keeps the note open";
    EXPECT_EQ(Dbstorage::DBStorage().Count(otAccountingNote), notes) << "and stores nothing";
    // The refused save left the window open with the same data, so a second click asks the same
    // question again; it is expected only now that the first has been answered.
    Prompter.Expect(TPromptKind::Question, "CURRENCYSELECTIONFRAME", "RateTooOldPrompt", true);
    TGuiDriver::Click(w.BSave);
  });
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(Prompter.Done());
  // Yes accepts the old rate as it stands: the stored date is still the one set above, not a newer
  // one.
  EXPECT_EQ(DateToIsoStr(Loaded(id)->Data()->ExchangeRateDate.Value()), "2017-12-20");
}

TEST_F(AccountingNoteWndRoad, APreviewOfAnIncompleteNoteAsksNothing) {
  // No title is typed and the tax number is "123", which alone is enough to raise a question on
  // save and on print. A preview has to pass over both and still reach the output.
  NewNote(
      [&](TAccountingNoteWnd& w) {
        TGuiDriver::Click(w.BPreview);
        EXPECT_EQ(Printing->Previews, 1);
        TGuiDriver::Click(w.BCancel);
      },
      "123");
  EXPECT_TRUE(Prompter.Shown().empty());
}

TEST_F(AccountingNoteWndRoad, PrintingANewNoteStoresItAndCancelThenAnswersOk) {
  const uint32_t id = NewNote([&](TAccountingNoteWnd& w) {
    FirstRecord(w, "Refaktura", "100");
    // The note is stored before it is printed, and the user is told so in a box that has to be
    // answered before printing goes on.
    Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
    TGuiDriver::Click(w.BPrint);
    EXPECT_TRUE(Fakes.Boxes->Done());
    EXPECT_EQ(Printing->Prints, 1);
    EXPECT_NE(w.Note()->Id(), 0u) << "printed means stored";
    // Cancel normally gives 0, but this note is already in the store. The window has to report its
    // id, or the caller would not learn that a note was added.
    TGuiDriver::Click(w.BCancel);
  });
  ASSERT_NE(id, 0u) << "the caller learns of the stored note";
  EXPECT_EQ(Loaded(id)->Records()->Debited(), Currency::FromCents(10000));
}

TEST_F(AccountingNoteWndRoad, SavingAsPdfStoresTheNoteAndWritesOneFile) {
  // Keeps the run from opening the finished PDF in a viewer; the setting is put back at the end of
  // the test.
  SetAutoOpenPDF(false);
  const tvx::testing::TTempFolder folder("tvx-accounting-note");
  const std::string out = folder.File("note.pdf");
  // The save dialog is answered from this list, so the path must be in it before the action is
  // triggered.
  Printing->SaveDialogAnswers.push_back(out);
  const uint32_t id = NewNote([&](TAccountingNoteWnd& w) {
    FirstRecord(w, "Refaktura", "100");
    Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed utworzeniem pliku PDF.");
    // The menu's action is triggered directly, without opening the menu, whose own event loop
    // would hold up the script.
    w.popSaveAsPdf->trigger();
    EXPECT_TRUE(Fakes.Boxes->Done());
    EXPECT_TRUE(w.OutputMode());
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_NE(id, 0u) << "the PDF's note is stored and reported";
  // Comparing the whole list proves both the path and that nothing else was saved.
  EXPECT_EQ(Printing->Saved, (std::vector<std::string>{out}));
  SetAutoOpenPDF(true);
}

// --- the automatic payment

TEST_F(AccountingNoteWndRoad, ACashNoteIsPaidOnItsFirstSaveUnlessItsPaymentsWereEdited) {
  // Replaces the transfer mode from SetUp. Both settings are made before the note is created, and
  // both notes of this test use them.
  Settings().SetPaymentMode(pmCash);
  Settings().SetCashAutoPaid(true);
  const uint32_t paid = NewNote([&](TAccountingNoteWnd& w) {
    FirstRecord(w, "Refaktura", "100");
    // Part of the message is enough for a match; the print test above gives it in full.
    Fakes.Boxes->Expect(IDOK, "zapisano przed");
    TGuiDriver::Click(w.BPrint); // the first save
    // Raised after the first save on purpose: the payment booked then is 100,00, and a second
    // automatic one would show up in the count or in the paid sum.
    TypeCell(*w.AccountingNoteRecordsFrame, 0, TAccountingNoteRecordsFrame::kDebitColumn, QStringLiteral("150"));
    TGuiDriver::Click(w.BSave); // a second save adds nothing
  });
  ASSERT_NE(paid, 0u);
  auto note = Loaded(paid);
  ASSERT_EQ(note->Payments()->CountNotDeleted(), 1u);
  // The payment keeps the amount of the first save, so 50,00 of the 150,00 is still unpaid.
  EXPECT_EQ(note->Payments()->PaidAmount(), Currency::FromCents(10000));

  const uint32_t edited = NewNote([&](TAccountingNoteWnd& w) {
    FirstRecord(w, "Refaktura", "100");
    Driver.ExpectModal<TAccountingNotePaymentsWnd>([](TAccountingNotePaymentsWnd& p) {
      TGuiDriver::Click(p.CBStorePaymentInformation); // off, nothing to ask
      TGuiDriver::Click(p.CBStorePaymentInformation); // on again
      // Books the whole 100,00 by hand, so the note is already paid when it is first saved.
      TGuiDriver::Click(p.BFullPayment);
      EXPECT_EQ(p.PaymentsFrame->GetItemCount(), 1);
      TGuiDriver::Click(p.BOK);
    });
    TGuiDriver::Click(w.BPayments);
    // Confirming the payments window with OK marks the payments as edited, and the first save of a
    // cash note then adds none of its own.
    EXPECT_TRUE(w.PaymentsEdited());
    TGuiDriver::Click(w.BSave);
  });
  ASSERT_NE(edited, 0u);
  EXPECT_EQ(Loaded(edited)->Payments()->CountNotDeleted(), 1u) << "the user's payment only";
  EXPECT_TRUE(Prompter.Done());
}

// --- the number clash

TEST_F(AccountingNoteWndRoad, TheClashStartsOnNoAndRefusesPrinting) {
  // The same clash is run both ways: saving asks whether to replace, starting on No, while
  // printing is refused outright with an error.
  for (const bool print : {false, true}) {
    SCOPED_TRACE(print ? "print" : "save");
    if (print)
      Prompter.Expect(TPromptKind::Error, kNoteSection, "ReplaceRefusedWarn");
    else
      Prompter.Expect(TPromptKind::Question, kNoteSection, "ReplacePrompt", false);
    const uint32_t id = NewNote([&](TAccountingNoteWnd& w) {
      FirstRecord(w, "Refaktura", "100");
      // Writes over the proposed number with the one the test company's note already has, which is
      // what causes the clash.
      w.SerialNoFrame->ESerialNo->setText(QStringLiteral("NK-K/1/2024"));
      TGuiDriver::Click(print ? w.BPrint : w.BSave);
      EXPECT_TRUE(w.isVisible());
      TGuiDriver::Click(w.BCancel);
    });
    EXPECT_EQ(id, 0u);
    // These two are assertions because the line after them takes the last prompt shown, which must
    // exist.
    ASSERT_TRUE(Prompter.Done());
    ASSERT_FALSE(Prompter.Shown().empty());
    EXPECT_EQ(Prompter.Shown().back().DefaultNo, !print) << "the question starts on No";
    EXPECT_EQ(Printing->Prints, 0);
  }
  EXPECT_EQ(Loaded(Company.AccountingNote)->Data()->SerialNo.Value(), "NK-K/1/2024") << "the stored note stays";
}

// --- the payments window

TEST_F(AccountingNoteWndRoad, PaymentsWindowBooksWhatRemainsAndAsksBeforeClearing) {
  // This note lives only in memory and is never stored; the payments window is shown directly,
  // without the note window or a modal loop around it.
  TAccountingNote note;
  note.Data()->BaseCurrency.SetValue(1);
  note.NoteData()->StorePaymentInformation.SetValue(true);
  auto* record = dynamic_cast<TAccountingNoteRecord*>(note.Records()->AddNew());
  record->SetInserted(true);
  record->Title.SetValue("Refaktura");
  record->Debit.SetValue(Currency::FromCents(10000));
  TPayment* first = note.Payments()->NewItem();
  first->SetInserted(true);
  // With 30,00 paid out of a debit of 100,00, the full payment button has 70,00 left to book.
  first->Amount.SetValue(Currency::FromCents(3000));

  TAccountingNotePaymentsWnd& payments = Window->Payments();
  payments.Prompter = &Prompter;
  // The document has to be in place before LoadDocument, which fills the window from it.
  payments.FDocument = &note;
  payments.LoadDocument();
  payments.show();
  EXPECT_TRUE(payments.BFullPayment->isEnabled());
  TGuiDriver::Click(payments.BFullPayment);
  EXPECT_EQ(note.Payments()->PaidAmount(), Currency::FromCents(10000));
  EXPECT_EQ(note.Payments()->CountNotDeleted(), 2u) << "one payment of 70,00 added";
  EXPECT_FALSE(payments.BFullPayment->isEnabled()) << "nothing remains";
  EXPECT_NE(payments.LRemainingAmount->text().indexOf(QStringLiteral("0,00")), -1);
  EXPECT_TRUE(payments.FModified);

  // Unticking with payments asks; No changes nothing.
  Prompter.Expect(TPromptKind::Question, kPaymentsSection, "DeletePaymentInformationPrompt", false);
  TGuiDriver::Click(payments.CBStorePaymentInformation);
  // A click has already unticked the box by the time the question comes up, so on No the window
  // must tick it again to match the payments it kept.
  EXPECT_TRUE(payments.CBStorePaymentInformation->isChecked());
  EXPECT_EQ(note.Payments()->CountNotDeleted(), 2u);
  EXPECT_TRUE(note.NoteData()->StorePaymentInformation.Value());
  // Yes clears them, and the buttons follow the box.
  Prompter.Expect(TPromptKind::Question, kPaymentsSection, "DeletePaymentInformationPrompt", true);
  TGuiDriver::Click(payments.CBStorePaymentInformation);
  // Both payments go, the 30,00 set up at the start as well as the 70,00 added by the button.
  EXPECT_EQ(note.Payments()->CountNotDeleted(), 0u);
  EXPECT_FALSE(note.NoteData()->StorePaymentInformation.Value());
  EXPECT_FALSE(payments.BAddPayment->isEnabled());
  EXPECT_FALSE(payments.BFullPayment->isEnabled());
  EXPECT_EQ(payments.PaymentsFrame->GetItemCount(), 0);
  EXPECT_TRUE(Prompter.Done());
  payments.hide();
  // The payments window outlives this test's local note, so its hold on the note has to be dropped
  // before the note is destroyed.
  payments.ReleaseDocument();
  payments.FDocument = nullptr;
}

TEST_F(AccountingNoteWndRoad, AdvancedOptionsChangeTheCurrencyOfTheSumsAndKeepAnUnchosenLanguage) {
  ASSERT_NE(Company.Euro, 0u);
  NewNote([&](TAccountingNoteWnd& w) {
    FirstRecord(w, "Refaktura", "100");
    // Gives the note a language first, so that confirming the dialog with none selected has
    // something it could wrongly overwrite.
    w.Note()->Data()->Language.SetValue(1);
    const QString before = w.AccountingNoteRecordsFrame->LAmounts->text();
    Driver.ExpectModal<TAccountingNoteAdvancedWnd>([&](TAccountingNoteAdvancedWnd& a) {
      EXPECT_EQ(a.FDocument, w.Note()) << "held while shown";
      // An index of -1 means that no language is selected.
      a.DocLanguageFrame->SetSelection(-1);
      a.CurrencySelectionFrame->BaseCurrencyFrame->SetCurrencyId(Company.Euro);
      TGuiDriver::Click(a.BOK);
    });
    TGuiDriver::Click(w.BAdvanced);
    EXPECT_EQ(w.Advanced().FDocument, nullptr) << "let go after the dialog";
    EXPECT_EQ(w.Note()->Data()->Language.Value(), 1u) << "no language chosen keeps the note's";
    EXPECT_EQ(w.AccountingNoteRecordsFrame->LAmounts->text().toStdString(), tvx::accounting::AmountsLine(*w.Note()));
    EXPECT_EQ(w.Note()->Data()->BaseCurrency.Value(), Company.Euro);
    // The debit is still 100,00, so a changed line can only come from the currency.
    EXPECT_NE(w.AccountingNoteRecordsFrame->LAmounts->text(), before) << "the sums show the new currency";
    TGuiDriver::Click(w.BCancel);
  });
}

// --- from the list

TEST_F(AccountingNoteWndRoad, AClonedNoteIsStoredUnderANewNumberAndItsRowSelected) {
  TAccountingNotesListWnd list;
  list.Prompter = &Prompter;
  list.RunQuery();
  list.DeactivateFilters();
  // The rows must be filled before one can be selected by id, and the filters are switched off
  // first so that they cannot hide the note.
  list.RefillList();
  list.SelectResultFrame->SelectRowById(Company.AccountingNote);
  // The selection was made from code, so the commands are brought up to date before the clone
  // command is read.
  list.UpdateActions();
  ASSERT_TRUE(list.AClone->isEnabled()) << "the note window is installed";
  std::string number;
  Driver.ExpectModal<TAccountingNoteWnd>([&](TAccountingNoteWnd& w) {
    ASSERT_NE(w.Note(), nullptr);
    EXPECT_EQ(w.Note()->Id(), 0u) << "a copy";
    number = w.SerialNoFrame->GetSerialNo();
    EXPECT_NE(number, "NK-K/1/2024");
    // Puts a valid tax number into the copied recipient, so that the check on it has nothing to
    // ask; Prompter is given no question to answer here.
    TGuiDriver::Find<QLineEdit>(&w, "RecipientFrame/ENIP")->setText(QString::fromLatin1(kValidNip));
    TGuiDriver::Click(w.BSave);
  });
  // Returns only after the script has saved and closed the window, so the selection read next is
  // the one left by the clone.
  list.ACloneExecute();
  const std::vector<uint32_t> selected = list.ListedIds(/*selectedOnly=*/true);
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_NE(selected.front(), Company.AccountingNote) << "the clone's row is selected";
  EXPECT_EQ(Loaded(selected.front())->Data()->SerialNo.Value(), number);
}

TEST_F(AccountingNoteWndRoad, EscapeInTheGridKeepsTheWindowOpen) {
  NewNote([&](TAccountingNoteWnd& w) {
    TSmartListView* list = w.AccountingNoteRecordsFrame->ListView();
    // A widget gets the keyboard focus only while its window is active, so the window is activated
    // before the list is focused.
    w.activateWindow();
    list->setFocus(Qt::OtherFocusReason);
    TGuiDriver::ProcessEvents();
    // Without the focus in the list the Esc below would test the other case, so the script stops
    // here if it is missing.
    ASSERT_TRUE(w.AccountingNoteRecordsFrame->IsListFocused());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the window itself and not to the focused list, so it is the window that has
    // to look at where the focus is.
    QCoreApplication::sendEvent(&w, &escape);
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(w.isVisible()) << "Esc in the grid leaves the window open";
    // Elsewhere Esc closes it as Cancel.
    w.BPrint->setFocus(Qt::OtherFocusReason);
    // A new event is made because the first has been delivered and carries its accepted state with
    // it.
    QKeyEvent outside(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &outside);
    TGuiDriver::ProcessEvents();
    EXPECT_FALSE(w.isVisible()) << "Esc elsewhere closes the window";
    // Should Esc fail to close the window, this does, so that the modal loop ends and the failure
    // is reported instead of the run hanging.
    if (w.isVisible()) TGuiDriver::Click(w.BCancel);
  });
}

} // namespace
