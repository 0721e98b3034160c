// Road tests of the reminder window and the reminders list over the test company's store in the
// program's services: the type switch (columns, texts, the settlement group, the summary), a cell
// stored and its computed cells at once, an invoice picked twice giving one record, the records'
// buttons and sorting with the ticks, Esc in a cell, and the list's caption and batch print.
#include "app/fixture/road_services.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/basics/date_time.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/interest_note.h"
#include "core/data/reminder.h"
#include "core/data/testing/test_amounts.h"
#include "core/docrules/document_defaults.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "core/translation/testing/language_fixture.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_factory.h"
#include "features/documents/windows/overdue_invoices_pick_wnd.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/documents/windows/stored_document_service.h"
#include "features/vindication/rules/interest_note_rules.h"
#include "features/vindication/rules/reminder_rules.h"
#include "features/vindication/windows/interest_note_wnd.h"
#include "features/vindication/windows/reminder_frames.h"
#include "features/vindication/windows/reminder_wnd.h"
#include "features/vindication/windows/reminders_list_wnd.h"
#include "features/vindication/windows/vindication_dialogs.h"
#include "features/vindication/windows/vindication_module.h"
#include "ui/kit/kit_hooks.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/smartlist/smart_list_editors.h"
#include "ui/smartlist/smart_list_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qmdataspace;
using tvx::TPromptKind;
using tvx::kit::testing::TGuiDriver;
using tvx::kit::testing::UserClicks;
using tvx::kit::testing::UserPresses;
using tvx::kit::testing::UserTypes;
using tvx::testing::TScriptedPrompter;
using namespace tvx::vindication;

namespace {

using tvx::data::testing::Zl;

// Runs the real reminder window against a test company's store, with scripted answers in place of
// prompts, message boxes and the printer. SetUp fetches the one window that serves both kinds.
// OpenNew gives it a fresh reminder held by the fixture, and AddRecord puts a record with known
// figures into it. Tests that change the reminder directly must then reload the window, since it
// does not watch the object. Modal windows are driven by handlers registered with Driver before
// the call that opens them.
class ReminderRoad : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    // The paper errors come as the program shows them: in the message boxes.
    tvx::kit::InstallBaseMessageBoxes();
    // The base opens the store, so it has to run before the company is built into it.
    SelectTest::SetUp();
    Company = tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    tvx::print::testing::SetUpPrinting();
    Settings().SetSellerName("Biuro Rachunkowe Nowak");
    Settings().SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
    Settings().SetSellerNIP("526-000-12-46");
    Settings().SetCustomersAutoSave(false);
    RegisterOverdueInvoicesPickWnd();
    tvx::vindication::Install(Program);
    // The modules must be installed first, because it is they that tell the program which window
    // serves a kind of document.
    Window = dynamic_cast<TReminderWnd*>(Program.DocumentWindow(dkPaymentReminder));
    ASSERT_NE(Window, nullptr);
    // Both kinds share one window, which is what allows a reminder to become a demand while it is
    // open.
    EXPECT_EQ(Program.DocumentWindow(dkPaymentDemand), Window);
    Window->SetPrompter(&Prompter);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the windows go while the store and the printing still
    // exist. Opened is a member and outlives TearDown, so the window is destroyed before the
    // reminder it shows.
    Program.WithdrawModules();
    tvx::kit::DestroyCatalogWindows();
    tvx::print::testing::TearDownPrinting();
    SelectTest::TearDown();
  }
  // A new document of the kind in the window, as the list's new command gives it.
  void OpenNew(TDocumentKind kind) {
    Opened = std::make_unique<TReminder>();
    // The kind is set before InitReminder, which receives nothing but the reminder and so has to
    // find the kind in it.
    Opened->Data()->DocumentType.SetValue(ToNumber(kind));
    ASSERT_TRUE(tvx::rules::InitReminder(*Opened, nullptr, nullptr));
    // Set after InitReminder, so that the defaults cannot replace the recipient the tests expect.
    Opened->Purchaser()->Name.SetValue("Hurtownia Zielińscy");
    Opened->Purchaser()->Address.SetValue("ul. Piotrkowska 100, 90-004 Łódź");
    // The object and the zero id come before SetEditMode, which opens the window on them. The id
    // stays 0 as long as nothing is stored, and later tests check exactly that.
    Window->ExternalObject = Opened.get();
    Window->ObjectId = 0;
    Window->SetEditMode(emExternalStored);
  }
  // A record 1 000,00 paid 250,00 due 2012-02-10 in a document of 2012-04-15.
  void AddRecord(const char* number = "FV/7/2012") {
    // From 2012-02-10 to 2012-04-15 there are 65 days: 19 left in a leap-year February, 31 in
    // March and 15 in April.
    Opened->Data()->DateOfIssue.SetValue(EncodeDate(2012, 4, 15));
    TReminderRecord& record = *Opened->Records()->NewItem();
    record.SetInserted(true);
    record.DocumentSeqNo.SetValue(number);
    record.DocumentDate.SetValue(EncodeDate(2012, 1, 20));
    record.TotalAmount.SetValue(Zl(100000));
    record.PaidAmount.SetValue(Zl(25000));
    record.PaymentMaturity.SetValue(EncodeDate(2012, 2, 10));
    // Rates are kept as fractions: 0.13 is the 13 % that the rate cell shows as "13".
    record.InterestRate.SetValue(0.13);
  }
  TSmartListView& List() const { return *Window->ReminderRecordsFrame->ListView(); }
  // Reads the row's value and not the text of its edit control, so it works without the window
  // being shown. Grouped thousands come with a no-break space.
  std::string Cell(int row, int column) const { return ValueToText(List().Items()[row]->Values(column)); }

  tvx::queries::testing::TTestCompany Company;
  // The driver makes the application, which the printer of the fake printing needs.
  TGuiDriver Driver;
  tvx::app::testing::TRoadServices Program;
  tvx::kit::testing::TFakeServices Fakes;
  tvx::kit::testing::TFakePrinting Printing;
  TScriptedPrompter Prompter;
  // Not owned here: the window belongs to the catalog and goes with DestroyCatalogWindows.
  TReminderWnd* Window = nullptr;
  std::unique_ptr<TReminder> Opened;
};

TEST_F(ReminderRoad, TheTypeSwitchBringsTheDemandsColumnsTextsGroupAndSummary) {
  OpenNew(dkPaymentReminder);
  AddRecord();
  // The record was added behind the window's back, so it is loaded again; false leaves the
  // remembered kind alone.
  Window->LoadControls(false);
  // In Qt the child of a hidden window is not visible either, so the checks of isVisible below
  // mean something only once the window is shown.
  Window->show();
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(List().Columns().Count(), 8);
  EXPECT_FALSE(Window->GBDebt->isVisible());
  // 1 000,00 less the 250,00 paid. A reminder states no interest.
  EXPECT_EQ(Window->LSummary->text().toStdString(), "Kwota zaległa: 750,00 zł");
  // A text of the user's own, so that its replacement by the switch can be seen.
  Opened->VindicationData()->ForeText.SetValue("Mój tekst");

  // Choosing in the box fires the frame's OnChange and so runs ReminderTypeChanged as a user's
  // choice would.
  TGuiDriver::Choose(Window->ReminderTypeFrame->CBReminderType, QStringLiteral("wezwanie do zapłaty"));
  EXPECT_EQ(Opened->DocumentKind(), dkPaymentDemand);
  EXPECT_EQ(List().Columns().Count(), 10);
  EXPECT_TRUE(Window->GBDebt->isVisible());
  EXPECT_NE(Opened->VindicationData()->ForeText.Value(), "Mój tekst") << "the demand layout's text replaces it";
  const std::string summary = Window->LSummary->text().toStdString();
  EXPECT_NE(summary.find("Kwota odsetek"), std::string::npos) << summary;
  // The settlement mode shows for a counted period only.
  Opened->AppointedDate()->TimingMode.SetValue(tmFixedDate);
  // The mode was set in the object and not in the frame, so AppointedDateChanged did not run and
  // the update has to be called by hand.
  Window->UpdateInterface();
  EXPECT_FALSE(Window->RequestedPaymentDateModeFrame->isVisible());
  Opened->AppointedDate()->TimingMode.SetValue(tmDays);
  Window->UpdateInterface();
  EXPECT_TRUE(Window->RequestedPaymentDateModeFrame->isVisible());
  Window->hide();
}

TEST_F(ReminderRoad, AStoredCellRefreshesPendingDelayAndInterestAtOnce) {
  OpenNew(dkPaymentDemand);
  // With this mode the record's own 13 % is the rate that counts, which fixes the interest
  // expected below.
  Opened->VindicationData()->InterestMode.SetValue(imRecordRate);
  AddRecord();
  Window->LoadControls(false);
  EXPECT_EQ(Cell(0, rcPending), "750,00");
  EXPECT_EQ(Cell(0, rcDelay), "65");
  // 750,00 × 0.13 × 65 / 366 = 17,32: the days are taken over the 366 of the leap year 2012, as
  // 365 would give 17,36.
  EXPECT_EQ(Cell(0, rcInterestAmount), "17,32");
  EXPECT_FALSE(List().Items()[0]->Cells(rcNumber)->Editable() && Opened->Records()->Item(0)->IsLinked());

  // Hands the row a new value the way an edited cell does. The amount still pending becomes 1
  // 000,00 − 100,00 = 900,00 at once, with no reload in between.
  List().Items()[0]->DoValueChanged(std::string("100"), rcPaid);
  EXPECT_EQ(Opened->Records()->Item(0)->PaidAmount.Value(), Zl(10000));
  EXPECT_EQ(Cell(0, rcPending), "900,00");
  EXPECT_EQ(Cell(0, rcPaid), "100") << "the edited cell is left as typed while it is edited";
  // A text that is no number never reaches the record: its amount stays.
  List().Items()[0]->DoValueChanged(std::string("abc"), rcPaid);
  EXPECT_EQ(Opened->Records()->Item(0)->PaidAmount.Value(), Zl(10000));
  EXPECT_EQ(Cell(0, rcPending), "900,00");
  EXPECT_EQ(Window->LSummary->text().toStdString(), ReminderSummaryText(*Opened)) << "the summary follows the cell";
}

// Leaving the statutory rates for the records' own ones shows each record's rate again: the
// "auto" its row showed is not taken for a typed rate.
TEST_F(ReminderRoad, TheOwnRatesComeBackWhenTheStatutoryModeIsLeft) {
  OpenNew(dkPaymentDemand);
  Opened->VindicationData()->InterestMode.SetValue(imStatutory);
  AddRecord();
  Window->LoadControls(false);
  Driver.ExpectModal<TReminderWnd>([&](TReminderWnd& w) {
    // Under statutory rates the cell shows a word in place of the record's 0.13, which stays in
    // the record unseen.
    ASSERT_EQ(Cell(0, rcInterestRate), "auto");
    Driver.ExpectModal<TVindicationAdvancedWnd>([](TVindicationAdvancedWnd& a) {
      TGuiDriver::Click(a.RBIndividualInterestRates);
      // OK sends the new mode back to the demand, whose rows must then be filled again from the
      // records.
      TGuiDriver::Click(a.BOK);
    });
    TGuiDriver::Click(w.BAdvanced);
    EXPECT_EQ(Opened->VindicationData()->InterestMode.Value(), uint32_t{imRecordRate});
    EXPECT_EQ(Cell(0, rcInterestRate), "13");
    // Had the shown "auto" been stored as if typed, the record's rate would no longer be 0.13
    // here.
    EXPECT_DOUBLE_EQ(Opened->Records()->Item(0)->InterestRate.Value(), 0.13);
    TGuiDriver::Click(w.BCancel);
  });
  // The handler registered above runs inside this call, and it must close the window for the call
  // to return.
  Window->ShowModal();
}

// In the English GUI the demand's "Advanced..." window, made when it is first needed, speaks
// English, and the demand's totals show the regional format of its grid's amounts.
TEST_F(ReminderRoad, TheDemandsAdvancedWindowAndTotalsSpeakTheEnglishGui) {
  // Holds for the rest of the test and is made before the advanced window, which takes its texts
  // when it is built.
  tvx::translation::testing::TActiveLanguage english(tvx::translation::testing::kGuiEnglishPart1);
  OpenNew(dkPaymentDemand);
  AddRecord();
  Window->LoadControls(false);
  Driver.ExpectModal<TReminderWnd>([&](TReminderWnd& w) {
    // The literal is split because a hex escape takes in all hex digits after it: joined, the
    // zeros would become part of \xA0.
    EXPECT_EQ(Cell(0, rcAmount), "1\xC2\xA0"
                                 "000,00");
    const std::string summary = w.LSummary->text().toStdString();
    EXPECT_NE(summary.find("Pending amount: 750,00"), std::string::npos) << summary;
    // The language changes the words but not the number format: the decimal comma stays, as in the
    // grid.
    EXPECT_EQ(summary.find("750.00"), std::string::npos) << summary;
    Driver.ExpectModal<TVindicationAdvancedWnd>([](TVindicationAdvancedWnd& a) {
      EXPECT_EQ(a.windowTitle().toStdString(), "Advanced settings");
      EXPECT_EQ(a.GBCurrency->title().toStdString(), "Currency");
      EXPECT_EQ(a.GBInterestRate->title().toStdString(), "Interest rate");
      EXPECT_EQ(a.RBSingleInterestRate->text().toStdString(), "One rate for all documents:");
      EXPECT_EQ(a.GBSerialNo->title().toStdString(), "Sequential number");
      EXPECT_EQ(a.BCancel->text().toStdString(), "Cancel");
      TGuiDriver::Click(a.BCancel);
    });
    TGuiDriver::Click(w.BAdvanced);
    TGuiDriver::Click(w.BCancel);
  });
  Window->ShowModal();
}

TEST_F(ReminderRoad, AnInvoicePickedTwiceGivesOneRecordAndOneWarning) {
  OpenNew(dkPaymentReminder);
  // BeforePickInvoices filters the picker by the recipient's name, and the name given by OpenNew
  // would narrow the list to that customer. It is emptied so that the company's invoices are
  // offered.
  Opened->Purchaser()->Name.SetValue("");
  // The field must be emptied as well: before the pick the controls are stored into the reminder,
  // and a field still showing the old name would write it back.
  Window->RecipientFrame->LoadControls();
  TReminderRecordsFrame& frame = *Window->ReminderRecordsFrame;
  Window->show();
  const auto pickFirst = [this] {
    Driver.ExpectModal<TOverdueInvoicesPickWnd>([](TOverdueInvoicesPickWnd& p) {
      // The period and the payment state would hide the company's invoices, so both filters are
      // lifted and the query is run again.
      p.PeriodFilter->SetActive(false);
      p.CBFilterByStatus->setChecked(false);
      p.RunQuery();
      p.RefillList();
      ASSERT_GT(p.SelectResultFrame->GetVisibleRowCount(), 0);
      p.SelectResultFrame->SelectRow(0);
      TGuiDriver::Click(p.BPick);
    });
  };
  // The handler has to be registered before the click, as the picker opens and closes within it.
  pickFirst();
  TGuiDriver::Click(frame.SBPick);
  ASSERT_EQ(Opened->Records()->CountNotDeleted(), 1u);
  // The reference is used again after the second pick, which must add no record.
  const TReminderRecord& record = *Opened->Records()->NotDeletedItem(0);
  EXPECT_TRUE(record.IsLinked());
  EXPECT_FALSE(List().Items()[0]->Cells(rcNumber)->Editable()) << "a picked invoice keeps its number";
  // The name was empty before the pick, so it can have come just from the invoice, by way of
  // RecipientFromInvoice.
  EXPECT_FALSE(Opened->Purchaser()->Name.Value().empty()) << "the invoice's buyer is the recipient";

  Prompter.Expect(TPromptKind::Warning, kReminderRecordsSection, "InvoiceAlreadyListedWarn");
  // The first pick filled in the buyer. Emptying the name again gives the picker the same list, so
  // its first row is the same invoice once more.
  Opened->Purchaser()->Name.SetValue("");
  Window->RecipientFrame->LoadControls();
  pickFirst();
  TGuiDriver::Click(frame.SBPick);
  EXPECT_EQ(Opened->Records()->CountNotDeleted(), 1u);
  EXPECT_TRUE(Prompter.Done());
  // The warning has to name the invoice, so the user can tell which of several picked ones was
  // left out.
  EXPECT_NE(Prompter.Shown().back().Text.find(record.DocumentSeqNo.Value()), std::string::npos);
  Window->hide();
}

TEST_F(ReminderRoad, ButtonsFollowTheTicksAndSortingByNumberKeepsThem) {
  OpenNew(dkPaymentReminder);
  AddRecord("FV/9");
  AddRecord("FV/10");
  TReminderRecordsFrame& frame = *Window->ReminderRecordsFrame;
  frame.Reload();
  // With no row ticked there is nothing to move or delete, while sorting needs no tick.
  EXPECT_FALSE(frame.BUp->isEnabled());
  EXPECT_FALSE(frame.BDelete->isEnabled());
  EXPECT_TRUE(frame.BSort->isEnabled());
  List().Items()[0]->SetChecked(true);
  frame.UpdateButtons();
  EXPECT_FALSE(frame.BUp->isEnabled()) << "the first row cannot go up";
  EXPECT_TRUE(frame.BDown->isEnabled());
  EXPECT_TRUE(frame.BDelete->isEnabled());
  // The numbers sort as text: "FV/10" comes before "FV/9" because '1' is less than '9'.
  frame.SortRecords(REMINDERRECORD_DOCUMENT_SEQ_NO);
  EXPECT_EQ(Cell(0, rcNumber), "FV/10");
  EXPECT_EQ(Cell(1, rcNumber), "FV/9");
  EXPECT_FALSE(List().Items()[0]->Checked());
  // The tick belongs to the record and not to the position: FV/9 was ticked in row 0 and is now in
  // row 1.
  EXPECT_TRUE(List().Items()[1]->Checked()) << "the tick follows FV/9";
  List().Items()[0]->SetChecked(true);
  frame.UpdateButtons();
  EXPECT_FALSE(frame.BUp->isEnabled());
  // With two rows in the list, both ticked, the first cannot go up and the last cannot go down.
  EXPECT_FALSE(frame.BDown->isEnabled()) << "two ticked rows move neither way";
  EXPECT_EQ(frame.BRemarks->text().toStdString(), "Uwagi");
}

// The records take typing as a user types: a click selects a cell, what is typed replaces its
// text ("0,00" clicked and 1000 typed is 1000, shown as "1 000,00" once Enter ended the edit), F2
// and Enter edit it keeping the text with the caret at the end. Enter in the records, on any cell, never closes the
// window nor stores it.
TEST_F(ReminderRoad, RecordCellsTakeTypingOverAndEnterNeverClosesTheWindow) {
  OpenNew(dkPaymentDemand);
  Opened->VindicationData()->InterestMode.SetValue(imRecordRate);
  AddRecord();
  // An empty amount shows as "0,00", the case where digits typed beside the old text instead of
  // over it would give a wrong sum.
  Opened->Records()->Item(0)->PaidAmount.SetValue(Currency());
  Window->LoadControls(false);
  struct Case {
    const char* kind;
    int column;
    const char* typed;
    const char* shown; // once Enter ended the edit: an amount in the program's format
  };
  const Case cases[] = {{"text", rcNumber, "FV/8/2012", "FV/8/2012"},
                        {"amount", rcAmount, "1200", "1\u00a0200,00"},
                        {"amount shown as 0,00", rcPaid, "1000", "1\u00a0000,00"},
                        {"number", rcInterestRate, "13", "13"}};
  Driver.ExpectModal<TReminderWnd>([&](TReminderWnd& w) {
    ASSERT_EQ(List().Count(), 1);
    ASSERT_EQ(Cell(0, rcPaid), "0,00");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.kind);
      auto* edit = qobject_cast<QLineEdit*>(List().Items()[0]->Cells(c.column)->Control());
      ASSERT_NE(edit, nullptr);
      // The click lands 2 pixels from the left edge. If it merely set the caret there, the typed
      // text would stand in front of the old one.
      QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
      UserTypes(c.typed);
      EXPECT_EQ(edit->text().toStdString(), c.typed) << "what is typed replaces the text";
      // The first key ends the edit, which puts the amount into the program's format: 1200 becomes
      // 1 200,00. F2 then opens it again.
      UserPresses(Qt::Key_Return);
      UserPresses(Qt::Key_F2);
      EXPECT_EQ(edit->text().toStdString(), c.shown) << "F2 keeps the text";
      EXPECT_EQ(edit->cursorPosition(), edit->text().size()) << "the caret at the end";
      UserPresses(Qt::Key_Return);
      // The first Return ended the edit begun by F2; this one starts a new edit, now with the
      // whole text selected.
      UserPresses(Qt::Key_Return);
      EXPECT_EQ(edit->selectedText().toStdString(), c.shown) << "Enter edits the text selected";
      UserTypes(c.typed);
      EXPECT_EQ(edit->text().toStdString(), c.typed) << "what is typed after Enter replaces the text";
      // Key_Enter is the key of the numeric pad and has to behave like Key_Return.
      UserPresses(Qt::Key_Enter);
      QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
      EXPECT_EQ(edit->selectedText().toStdString(), c.shown) << "a double click edits the text selected";
      UserTypes(c.typed);
      EXPECT_EQ(edit->text().toStdString(), c.typed) << "what is typed after a double click replaces the text";
      // Home puts the caret in front, so the "1" typed next gives 11200 out of 1200.
      UserPresses(Qt::Key_Home);
      UserTypes("1");
      EXPECT_EQ(edit->text().toStdString(), std::string("1") + c.typed) << "the arrow keys move within the text";
      // Takes the extra digit away again before the edit ends, so that the value checked after the
      // loop is the one from the table.
      UserPresses(Qt::Key_Backspace);
      UserPresses(Qt::Key_Enter);
    }
    // The date cells: Enter on them stays in the records as well.
    for (int column : {rcDate, rcMaturity})
      if (QWidget* date = List().Items()[0]->Cells(column)->Control()) {
        date->setFocus();
        UserPresses(Qt::Key_Return, date);
      }
    EXPECT_TRUE(w.isVisible()) << "Enter in the records closed the window";
    // The id would be set by a save, so 0 shows that no Enter reached the window's save button.
    EXPECT_EQ(w.ObjectId, 0) << "nothing is stored";
    const TReminderRecord& record = *Opened->Records()->Item(0);
    EXPECT_EQ(record.DocumentSeqNo.Value(), "FV/8/2012");
    // The typed 1200 is 120000 in hundredths, the unit Zl takes.
    EXPECT_EQ(record.TotalAmount.Value(), Zl(120000));
    EXPECT_EQ(record.PaidAmount.Value(), Zl(100000));
    TGuiDriver::Click(w.BCancel);
  });
  Window->ShowModal();
  EXPECT_TRUE(Prompter.Done()) << "no question was asked";
}

// "Dodaj" leaves the focus in the new record's first editable cell, ready for its number.
TEST_F(ReminderRoad, TheAddedRecordTakesTheNextTyping) {
  OpenNew(dkPaymentDemand);
  Driver.ExpectModal<TReminderWnd>([&](TReminderWnd&) {
    // A real mouse click is sent because the test is about where the focus goes afterwards.
    QTest::mouseClick(Window->ReminderRecordsFrame->BAdd, Qt::LeftButton);
    TGuiDriver::ProcessEvents();
    ASSERT_EQ(List().Count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), List().Items()[0]->Cells(rcNumber)->Control());
    UserTypes("FV/1/2026");
    // No Enter is pressed: the number reaches the record while it is being typed.
    EXPECT_EQ(Opened->Records()->Item(0)->DocumentSeqNo.Value(), "FV/1/2026");
    TGuiDriver::Click(Window->BCancel);
  });
  Window->ShowModal();
}

// A print to a file proposes the document's own file name, its number and its addressee's NIP, so
// that two documents printed in a row are two files.
TEST_F(ReminderRoad, APrintToAFileProposesTheDocumentsOwnName) {
  // The documents' file names come from the program's document service.
  tvx::Ports().Provide<tvx::docshared::IDocumentService*>(tvx::docshared::kDocumentServicePort,
                                                          &tvx::docshared::StoredDocumentService());
  // Withdraws the service on leaving the test, also when an ASSERT returns early, so that later
  // tests do not find it still provided.
  struct TWithdraw {
    ~TWithdraw() { tvx::Ports().Withdraw(tvx::docshared::kDocumentServicePort); }
  } withdraw;
  std::vector<std::string> proposed;
  for (const char* number : {"UPO/1/12/2026", "UPO/2/12/2026"}) {
    OpenNew(dkPaymentReminder);
    AddRecord();
    Opened->Purchaser()->Nip.SetValue("725-000-33-12");
    Window->LoadControls(false);
    // The number as the user types it in its field, which the print takes into the document.
    Window->SerialNoFrame->ESerialNo->setText(QString::fromUtf8(number));
    // Printed without saving first, so the name has to be built from the number still standing in
    // the field.
    Window->PrintDocument(/*saveFirst=*/false, /*reload=*/false);
    ASSERT_FALSE(Printing.PrintedNames.empty()) << number;
    proposed.push_back(Printing.PrintedNames.back());
  }
  // The slashes of the number become underscores and the NIP loses its dashes: UPO/1/12/2026 and
  // 725-000-33-12 give UPO_1_12_2026_7250003312. With the same addressee the number alone keeps
  // the two names apart.
  EXPECT_EQ(proposed, (std::vector<std::string>{"UPO_1_12_2026_7250003312", "UPO_2_12_2026_7250003312"}));
}

// A save runs the demand's checks with their questions: without an addressee it is asked first,
// and answered No nothing is stored and the window stays.
TEST_F(ReminderRoad, ADemandWithoutAnAddresseeIsNotStoredWhenTheQuestionIsAnsweredNo) {
  OpenNew(dkPaymentDemand);
  Opened->Purchaser()->Name.SetValue("");
  Opened->Purchaser()->Address.SetValue("");
  Window->LoadControls(false);
  Driver.ExpectModal<TReminderWnd>([&](TReminderWnd& w) {
    w.SerialNoFrame->ESerialNo->setText("WEZ/2/12/2026");
    // The answer is scripted before the click, since the question is asked and answered while the
    // save runs.
    Prompter.Expect(TPromptKind::Question, kReminderSection, "RecipientBlanksPrompt", /*answer=*/false);
    TGuiDriver::Click(w.BSave);
    EXPECT_TRUE(Prompter.Done()) << "the addressee is asked for";
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.ObjectId, 0);
    // The reminder's own id is checked besides the window's, as a store could set the one without
    // the other.
    EXPECT_EQ(Opened->Id(), 0u) << "nothing is stored";
    TGuiDriver::Click(w.BCancel);
  });
  // The refused save left the window open, so it is the Cancel that ends the call.
  EXPECT_NE(Window->ShowModal(), mrOk);
}

TEST_F(ReminderRoad, EscInACellEndsTheEditAndKeepsTheWindow) {
  OpenNew(dkPaymentReminder);
  AddRecord();
  Window->ReminderRecordsFrame->Reload();
  Window->show();
  TGuiDriver::ProcessEvents();
  TSmartListCell* cell = List().Items()[0]->Cells(rcPaid);
  cell->SetFocus();
  TGuiDriver::ProcessEvents();
  // Makes sure an edit is really open; otherwise Esc would rightly close the window and the test
  // would prove nothing.
  ASSERT_TRUE(Window->ReminderRecordsFrame->IsCellEditing());
  // The key goes to the focused editor in the cell, as it would from a keyboard, and not straight
  // to the window.
  TGuiDriver::Key(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(Window->isVisible());
  // The window staying visible is not enough: a result of mrCancel would mean that Esc had reached
  // it after all.
  EXPECT_NE(Window->ModalResult(), mrCancel);
  Window->hide();
}

TEST_F(ReminderRoad, TheCustomersNewDemandOpensTheWindowOnTheCustomer) {
  TCustomer customer;
  customer.Name.SetValue("Gmina Wólka");
  customer.Address.SetValue("Wólka 1\r\n21-001");
  bool shown = false;
  Driver.ExpectModal<TReminderWnd>([&shown](TReminderWnd& w) {
    shown = true;
    EXPECT_EQ(w.ReminderTypeFrame->GetKind(), dkPaymentDemand);
    EXPECT_EQ(w.Reminder()->Purchaser()->Name.Value(), "Gmina Wólka");
    TGuiDriver::Click(w.BCancel);
  });
  // Zero stands for no stored document. The handler above has to be in place before the call,
  // which does not return until the window is closed.
  EXPECT_EQ(tvx::factory::NewReminder(dkPaymentDemand, &customer, nullptr, nullptr), 0u) << "cancelled";
  // Without this a window that failed to open would pass unnoticed, as the checks on it sit in the
  // handler.
  EXPECT_TRUE(shown);
}

// A records grid's payment date as a user changes it by the keyboard: typing on the cell opens
// its edit with the typed character, F2 and a double click keeping its date; Enter takes the date
// typed in the regional short format, Esc gives the edit up, and a text that is no date is
// refused with a message naming the column while the date stays.
void ExpectDateCellTakesTypedDates(TSmartListCell& cell, const std::function<TDateTime()>& stored,
                                   tvx::kit::testing::TScriptedMessageBoxes& boxes) {
  auto* frame = qobject_cast<TSmartListDateFrame*>(cell.Control());
  // The rest of the test works on the frame's parts, so another kind of control ends it here.
  ASSERT_NE(frame, nullptr) << "the cell shows its date in a date frame";
  UserClicks(frame->DatePanel);
  ASSERT_EQ(QApplication::focusWidget(), frame) << "a click gives the date cell the focus";
  UserTypes(QStringLiteral("25.03.2012"));
  EXPECT_EQ(frame->EDate->text(), "25.03.2012") << "what is typed replaces the date";
  UserPresses(Qt::Key_Return);
  // stored() reads the record anew at each check, so it shows what has reached the object and not
  // what the cell displays.
  EXPECT_EQ(stored(), EncodeDate(2012, 3, 25));
  EXPECT_EQ(frame->DatePanel->text(), "25.03.2012");
  EXPECT_FALSE(frame->EDate->isVisible());

  UserPresses(Qt::Key_F2);
  ASSERT_TRUE(frame->EDate->isVisible()) << "F2 edits the date";
  EXPECT_EQ(frame->EDate->text(), "25.03.2012");
  EXPECT_EQ(frame->EDate->cursorPosition(), frame->EDate->text().size()) << "the caret at the end";
  // With the caret at the end this removes the last digit: 25.03.2012 becomes 25.03.201, and the
  // "3" makes it 25.03.2013. A caret elsewhere would give another date.
  UserPresses(Qt::Key_Backspace);
  UserTypes(QStringLiteral("3"));
  UserPresses(Qt::Key_Return);
  EXPECT_EQ(stored(), EncodeDate(2013, 3, 25));

  QTest::mouseDClick(frame->DatePanel, Qt::LeftButton);
  ASSERT_TRUE(frame->EDate->isVisible()) << "a double click edits the date";
  EXPECT_EQ(frame->EDate->text(), "25.03.2013");
  UserTypes(QStringLiteral("4"));
  // The "4" has already changed the text, so Esc has something to discard.
  UserPresses(Qt::Key_Escape);
  EXPECT_FALSE(frame->EDate->isVisible());
  EXPECT_EQ(stored(), EncodeDate(2013, 3, 25)) << "Esc gives the edit up";

  // Expected before the typing; the text looked for is the title of the date column, which the
  // message must name.
  boxes.Expect(IDOK, "„Termin płatności”");
  // Neither a day 32 nor a month 13 exists, so no order of day and month makes this a date.
  UserTypes(QStringLiteral("32.13.2012"));
  UserPresses(Qt::Key_Return);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(stored(), EncodeDate(2013, 3, 25)) << "a text that is no date keeps the date";
  EXPECT_EQ(frame->DatePanel->text(), "25.03.2013");
  ASSERT_FALSE(boxes.Shown().empty());
  // The message also quotes what was typed, since the cell itself has gone back to the old date.
  EXPECT_NE(boxes.Shown().back().Text.find("32.13.2012"), std::string::npos) << boxes.Shown().back().Text;
}

TEST_F(ReminderRoad, TheDemandsPaymentDateTakesATypedDate) {
  OpenNew(dkPaymentDemand);
  AddRecord();
  Window->LoadControls(false);
  Driver.ExpectModal<TReminderWnd>([&](TReminderWnd& w) {
    ASSERT_EQ(List().Count(), 1);
    // The record is looked up afresh through Opened at each call, and the boxes are the fake ones
    // that catch the refusal message.
    ExpectDateCellTakesTypedDates(
        *List().Items()[0]->Cells(rcMaturity), [&] { return Opened->Records()->Item(0)->PaymentMaturity.Value(); },
        *Fakes.Boxes);
    TGuiDriver::Click(w.BCancel);
  });
  Window->ShowModal();
}

TEST_F(ReminderRoad, TheInterestNotesPaymentDateTakesATypedDate) {
  auto* window = dynamic_cast<TInterestNoteWnd*>(Program.DocumentWindow(dkInterestNote));
  ASSERT_NE(window, nullptr);
  // SetUp gives the prompter to the reminder window alone, so this window needs it as well.
  window->SetPrompter(&Prompter);
  auto note = std::make_unique<TInterestNote>();
  ASSERT_TRUE(tvx::rules::InitInterestNote(*note, nullptr));
  note->Data()->DateOfIssue.SetValue(EncodeDate(2012, 4, 15));
  TInterestNoteRecord& record = *note->Records()->NewItem();
  record.SetInserted(true);
  record.DocumentSeqNo.SetValue("FV/7/2012");
  // The record is complete before SetEditMode opens the window on the note, so no further load is
  // needed for the row to appear.
  record.PaymentMaturity.SetValue(EncodeDate(2012, 2, 10));
  window->ExternalObject = note.get();
  window->ObjectId = 0;
  window->SetEditMode(emExternalStored);
  Driver.ExpectModal<TInterestNoteWnd>([&](TInterestNoteWnd& w) {
    TSmartListView& list = *w.InterestNoteRecordsFrame->ListView();
    ASSERT_EQ(list.Count(), 1);
    ExpectDateCellTakesTypedDates(
        *list.Items()[0]->Cells(irMaturity), [&] { return note->Records()->Item(0)->PaymentMaturity.Value(); },
        *Fakes.Boxes);
    TGuiDriver::Click(w.BCancel);
  });
  window->ShowModal();
}

// Adds stored documents to the fixture, because the list reads from the store and not from objects
// in memory. StoreReminder writes one and gives its id; Fill then brings a list window to the
// state in which a kind's rows are all shown.
class RemindersListRoad : public ReminderRoad {
protected:
  // A stored reminder of the kind; complete or without its recipient's address.
  static uint32_t StoreReminder(TDocumentKind kind, const char* number, bool complete) {
    TReminder reminder;
    reminder.Data()->DocumentType.SetValue(ToNumber(kind));
    reminder.Data()->SerialNo.SetValue(number);
    reminder.Data()->DateOfIssue.SetValue(EncodeDate(2024, 3, 21));
    for (TCustomer* party : {reminder.Seller(), reminder.Purchaser()}) {
      party->Name.SetValue("Firma");
      // Both parties go through the loop, so an incomplete document lacks the seller's address
      // along with the recipient's.
      party->Address.SetValue(complete ? "ul. Długa 5\r\n00-950 Warszawa" : "");
    }
    TReminderRecord& record = *reminder.Records()->NewItem();
    record.SetInserted(true);
    record.DocumentSeqNo.SetValue("FV/1/2024");
    record.TotalAmount.SetValue(Zl(10000));
    return InsertObject(reminder);
  }
  void Fill(TRemindersListWnd& list, TDocumentKind kind) {
    list.Prompter = &Prompter;
    // The kind is chosen before the query that depends on it. The filters are lifted before the
    // rows are filled, and the caption comes last because it counts those rows.
    list.DocumentTypeFrame->SetKind(kind);
    list.RunQuery();
    list.DeactivateFilters();
    list.RefillList();
    list.UpdateCaption();
  }
};

// The caption counts the documents of the kind the list shows, as many as it lists when no period
// hides any.
TEST_F(RemindersListRoad, TheCaptionCountsItsKindAndShowsTheVisibleRows) {
  // One reminder is stored here and two are expected below: the other one comes from the test
  // company.
  StoreReminder(dkPaymentReminder, "PZ/2/2024", true);
  StoreReminder(dkPaymentDemand, "WZ/2/2024", true);
  StoreReminder(dkPaymentDemand, "WZ/3/2024", true);
  TRemindersListWnd list;
  EXPECT_EQ(list.objectName().toStdString(), "RemindersListWnd");
  Fill(list, dkPaymentReminder);
  EXPECT_EQ(list.SelectResultFrame->GetVisibleRowCount(), 2);
  const std::string caption = list.windowTitle().toStdString();
  EXPECT_NE(caption.find("(łącznie: 2 / widoczne: 2)"), std::string::npos) << caption;
  EXPECT_NE(caption.find("przypomnienia o zapłacie"), std::string::npos) << caption;
  Fill(list, dkPaymentDemand);
  const std::string demands = list.windowTitle().toStdString();
  // The count of demands is taken from the list itself, so the test does not hang on how many the
  // company brings.
  const std::string shown = std::to_string(list.SelectResultFrame->GetVisibleRowCount());
  EXPECT_NE(demands.find("(łącznie: " + shown + " / widoczne: " + shown + ")"), std::string::npos) << demands;
  Fill(list, dkPaymentReminder);
  list.SelectResultFrame->ClearSelection();
  list.UpdateActions();
  EXPECT_FALSE(list.AClone->isEnabled());
  // Two reminders are listed, so this selects two rows. Cloning needs exactly one and is off for
  // none as well as for two.
  list.SelectResultFrame->SelectAll();
  list.UpdateActions();
  EXPECT_FALSE(list.AClone->isEnabled()) << "two rows selected";
  list.SelectResultFrame->SelectRow(0);
  list.UpdateActions();
  EXPECT_TRUE(list.AClone->isEnabled());
  EXPECT_TRUE(list.APrintDocs->isEnabled());
}

TEST_F(RemindersListRoad, ThreePrintedWithOneIncompleteGiveTwoAndOneWarningAndA6Nothing) {
  // The middle one has no addresses, so the batch must go on past it to reach the third.
  const uint32_t ids[] = {StoreReminder(dkPaymentReminder, "PZ/2/2024", true),
                          StoreReminder(dkPaymentDemand, "WZ/2/2024", false),
                          StoreReminder(dkPaymentDemand, "WZ/3/2024", true)};
  TRemindersListWnd list;
  Fill(list, dkNone);
  Prompter.Expect(TPromptKind::Warning, kRemindersListSection, "CantPrintIncomplete");
  // The result counts the documents printed, 2 of 3; the one left out is counted apart in
  // IncompleteCount.
  EXPECT_EQ(list.PrintReminders({ids[0], ids[1], ids[2]}), 2);
  EXPECT_EQ(Printing.Prints, 2);
  EXPECT_EQ(list.IncompleteCount(), 1);
  EXPECT_TRUE(Prompter.Done());

  tvx::print::testing::UsePrinterSheet(tvx::print::testing::SheetOfMm(105, 148));
  // The paper error comes through the program's message boxes and not through the prompter, so it
  // is scripted there.
  Fakes.Boxes->Expect(IDOK, "A5");
  EXPECT_EQ(list.PrintReminders({ids[0]}), 0);
  // Still the 2 prints of the first batch: a sheet of 105 × 148 mm stops even a complete document
  // before it reaches the printer.
  EXPECT_EQ(Printing.Prints, 2);
}

} // namespace
