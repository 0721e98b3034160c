// The reminder window's rules over the real store and server: the checks of a save in their
// order, the number question, the advanced dialog's values, the currency of picked invoices, the
// recipient sent to the dictionary once after the store, the records' cells, picking and sorting,
// the frames' mappings and the list's caption.
#include "core/base/number_input.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/due_dates.h"
#include "core/data/interest_note.h"
#include "core/data/regular_invoice.h"
#include "core/data/reminder.h"
#include "core/data/testing/due_invoice.h"
#include "core/data/testing/test_amounts.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/testing/fake_program_services.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "core/translation/testing/language_fixture.h"
#include "features/vindication/rules/interest_note_rules.h"
#include "features/vindication/rules/reminder_rules.h"
#include "features/vindication/rules/vindication_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::vindication;
using tvx::TPromptKind;
using tvx::data::testing::TDueInvoice;
using tvx::testing::TScriptedPrompter;

namespace {

// Written out apart from kVindicationBaseSection, so a changed section name in the header shows up
// as a failed expectation here.
constexpr const char* kBase = "VINDICATIONDOCUMENTBASEWND";

using tvx::data::testing::Zl;

// A complete reminder "PZ/1/2024" of 2012-04-15 with one record: 1 000,00 paid 250,00 due
// 2012-02-10.
void FillReminder(TReminder& reminder, TDocumentKind kind = dkPaymentReminder) {
  TBasicDocumentData& data = *reminder.Data();
  data.DocumentType.SetValue(ToNumber(kind));
  data.SerialNo.SetValue("PZ/1/2024");
  data.DateOfIssue.SetValue(EncodeDate(2012, 4, 15));
  data.BaseCurrency.SetValue(kHomeCurrencyId);
  reminder.Seller()->Name.SetValue("Biuro Rachunkowe Nowak");
  reminder.Seller()->Address.SetValue("ul. Długa 5, 00-950 Warszawa");
  reminder.Seller()->Nip.SetValue("5250000001");
  reminder.Purchaser()->Name.SetValue("Hurtownia Zielińscy");
  reminder.Purchaser()->Address.SetValue("ul. Piotrkowska 100, 90-004 Łódź");
  TReminderRecord& record = *reminder.Records()->NewItem();
  // Marks the record as new before the reminder goes to InsertObject, as the sample invoice's
  // records are marked further down.
  record.SetInserted(true);
  record.DocumentSeqNo.SetValue("FV/7/2012");
  record.DocumentDate.SetValue(EncodeDate(2012, 1, 20));
  record.TotalAmount.SetValue(Zl(100000));
  record.PaidAmount.SetValue(Zl(25000));
  // From this date to the issue date are 19 days of February (2012 is a leap year), 31 of March
  // and 15 of April: the 65 days that the delay cell is expected to show.
  record.PaymentMaturity.SetValue(EncodeDate(2012, 2, 10));
  record.InterestRate.SetValue(0.13);
}

// Gives each test a filled store, a complete reminder not yet stored, and an editor whose prompts
// are scripted. StoreChanges and Dictionary record what Store does beyond the database, so a test
// can tell a refused save from a finished one.
class VindicationRules : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    SelectTest::SetUp();
    Dbstorage::FillDefaultTables();
    tvx::print::testing::SetUpPrinting();
    Services.OnStoreChanged = [this] { ++StoreChanges; };
    // One entry is added per call, so the list's length tells how often a recipient was sent. The
    // cast throws for an object that is no customer, and SendRecipientToDictionary swallows that
    // exception: a wrong object would show as a missing entry, not as an error.
    Services.OnAutoSaveToDictionary = [this](const TBasicDataObject& object, bool) {
      const auto& customer = dynamic_cast<const TCustomer&>(object);
      Dictionary.push_back(customer.Name.Value());
    };
    FillReminder(Reminder);
  }
  // Undone in the reverse order of SetUp: the printing first, then the store of the base class.
  void TearDown() override {
    tvx::print::testing::TearDownPrinting();
    SelectTest::TearDown();
  }

  tvx::objects::testing::TFakeProgramServices Services;
  TScriptedPrompter Prompter;
  // Keeps a reference to Prompter, which is therefore declared before it and destroyed after it.
  TVindicationEditor Editor{Prompter};
  TReminder Reminder;
  int StoreChanges = 0;
  std::vector<std::string> Dictionary;
};

// Each case spoils one complete reminder and lists the prompts that must follow, in their order.
// The same defect is tried with and without OutputMode, since the completeness questions do not
// depend on it; the number question in Store does.
TEST_F(VindicationRules, SaveChecksAskInTheirOrderAndRefuseDuringAnOutput) {
  struct TStep {
    const char* Key;
    bool Answer;
  };
  struct TCase {
    const char* Name;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*Spoil)(TReminder&);
    bool Output;
    std::vector<TStep> Steps; // the same questions on OK and during an output
    bool Passes;
  };
  const auto noNumber = [](TReminder& r) { r.Data()->SerialNo.SetValue(""); };
  const auto noRecipient = [](TReminder& r) { r.Purchaser()->Address.SetValue(""); };
  // Both addresses are emptied at once so that the order of the two questions can be seen: the
  // recipient's comes first, and its Yes is needed to reach the issuer's.
  const auto noIssuerNorRecipient = [](TReminder& r) {
    r.Purchaser()->Address.SetValue("");
    r.Seller()->Address.SetValue("");
  };
  // A single blank, not an empty text: a number made of blanks has to count as missing too.
  const auto recordWithoutNumber = [](TReminder& r) { r.Records()->NotDeletedItem(0)->DocumentSeqNo.SetValue(" "); };
  // The record is marked deleted, not removed, so the check must count the records that are not
  // deleted to find the list empty.
  const auto noRecords = [](TReminder& r) { r.Records()->NotDeletedItem(0)->SetDeleted(true); };
  // Ten digits in the right form, but with a wrong check digit: the weighted sum of the first nine
  // is 230, which leaves 10 modulo 11, and no single digit can match that.
  const auto badNip = [](TReminder& r) { r.Purchaser()->Nip.SetValue("123-456-78-90"); };
  // The missing number is an error, so the check fails whatever answer its step carries. For the
  // questions the last answer decides: Yes lets the save pass, No refuses it.
  const std::vector<TCase> cases{
      {"complete", [](TReminder&) {}, false, {}, true},
      {"no number on OK", noNumber, false, {{"ErrorNoSerialNo", true}}, false},
      {"no number in output", noNumber, true, {{"ErrorNoSerialNo", true}}, false},
      {"recipient asked, yes", noRecipient, false, {{"RecipientBlanksPrompt", true}}, true},
      {"recipient asked, no", noRecipient, false, {{"RecipientBlanksPrompt", false}}, false},
      {"recipient asked in output too", noRecipient, true, {{"RecipientBlanksPrompt", true}}, true},
      {"recipient asked in output, no", noRecipient, true, {{"RecipientBlanksPrompt", false}}, false},
      {"recipient before issuer",
       noIssuerNorRecipient,
       false,
       {{"RecipientBlanksPrompt", true}, {"IssuerBlanksPrompt", true}},
       true},
      {"issuer after recipient in output",
       noIssuerNorRecipient,
       true,
       {{"RecipientBlanksPrompt", true}, {"IssuerBlanksPrompt", false}},
       false},
      {"record without number", recordWithoutNumber, false, {{"RecordsBlanksPrompt", true}}, true},
      {"record without number in output", recordWithoutNumber, true, {{"RecordsBlanksPrompt", true}}, true},
      {"empty list asked", noRecords, false, {{"RecordsEmptyPrompt", true}}, true},
      {"empty list in output", noRecords, true, {{"RecordsEmptyPrompt", false}}, false},
      {"bad NIP asked on OK", badNip, false, {{"InvalidNIPPrompt", false}}, false},
      {"bad NIP asked in output too", badNip, true, {{"InvalidNIPPrompt", true}}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Built anew for each case, because Spoil changes the reminder and its defects must not add
    // up.
    TReminder reminder;
    FillReminder(reminder);
    c.Spoil(reminder);
    TScriptedPrompter prompter;
    for (const TStep& step : c.Steps) {
      // The missing number is the one step here that is told as an error; the others are Yes/No
      // questions.
      const bool error = std::string(step.Key) == "ErrorNoSerialNo";
      prompter.Expect(error ? TPromptKind::Error : TPromptKind::Question, kReminderSection, step.Key, step.Answer);
    }
    TVindicationEditor editor{prompter};
    editor.OutputMode = c.Output;
    EXPECT_EQ(CheckReminder(editor, reminder, /*strict=*/true), c.Passes);
    // Done also catches a question that was scripted but not asked, which the result alone would
    // not show.
    EXPECT_TRUE(prompter.Done());
    // Without strict nothing is asked.
    EXPECT_TRUE(CheckReminder(editor, reminder, /*strict=*/false));
  }
}

// A record whose pending amount (its total less a paid amount typed negative) the program cannot
// hold: the save and an output are refused before any question, and the summary shows no figure.
TEST_F(VindicationRules, SumsBeyondWhatAnAmountHoldsAreRefusedAndShowNoFigure) {
  // Each amount can be held by itself, but the pending one is their difference: 600 000 000 000
  // 000,00 less the same amount negative makes 1 200 000 000 000 000,00, which cannot.
  TReminderRecord& record = *Reminder.Records()->NotDeletedItem(0);
  record.TotalAmount.SetValue(Zl(60'000'000'000'000'000));
  record.PaidAmount.SetValue(Zl(-60'000'000'000'000'000));
  Reminder.Purchaser()->Address.SetValue(""); // a question that would come later
  // The sums are checked with and without strict, unlike the questions, which strict turns off.
  for (const bool strict : {true, false}) {
    SCOPED_TRACE(strict);
    TScriptedPrompter prompter;
    // The error is the single prompt scripted, so the recipient question that the emptied address
    // would raise must not come after it.
    prompter.Expect(TPromptKind::Error, kReminderSection, "ErrorSumsTooLarge");
    TVindicationEditor editor{prompter};
    EXPECT_FALSE(CheckReminder(editor, Reminder, strict));
    EXPECT_TRUE(prompter.Done());
  }
  const std::string summary = ReminderSummaryText(Reminder);
  EXPECT_NE(summary.find("wykraczają poza"), std::string::npos) << summary;
  // A sum that ran over its range could come out negative, so a minus anywhere in the text would
  // give away a wrong figure.
  EXPECT_EQ(summary.find('-'), std::string::npos) << summary;
  // With nothing paid the pending amount is the total itself, which is held, and the summary shows
  // a figure again. The thousands are set apart by no-break spaces.
  record.PaidAmount.SetValue(Zl(0));
  EXPECT_EQ(ReminderSummaryText(Reminder), "Kwota zaległa: 600\u00a0000\u00a0000\u00a0000\u00a0000,00 zł");
}

// A row's edit (its amount, its paid amount) with which the reminder's amounts or sums could not be
// held is told before it is stored; the record stays as it was.
TEST_F(VindicationRules, ARowsEditWithWhichTheSumsCannotBeHeldIsToldBeforeItIsStored) {
  // This record alone leaves 600 000 000 000 000,00 to pay, so the edits of the second one are
  // judged by what still fits beside it.
  TReminderRecord& first = *Reminder.Records()->NotDeletedItem(0);
  first.TotalAmount.SetValue(Zl(60'000'000'000'000'000));
  first.PaidAmount.SetValue(Zl(0));
  TReminderRecord& second = *Reminder.Records()->NewItem();
  second.DocumentSeqNo.SetValue("FV/8/2012");
  second.TotalAmount.SetValue(Zl(1000));
  // The starting state has to be held, or a refusal below would say nothing about the edit.
  ASSERT_TRUE(Reminder.Records()->SumsHeld());
  struct TCase {
    const char* Amount;
    const char* Paid;
    bool Held;
  };
  // The texts are whole złoty, so "600000000000000" is the same amount as the first record's
  // total. Pending amounts of 600 and 300 million million fit together, 600 and 600 do not. The
  // third row passes although the two totals are just as large, as what is paid no longer counts
  // as pending.
  const TCase cases[] = {
      {"600000000000000", "", false},               // the pending amounts' sum
      {"0", "-600000000000000", false},             // a pending amount of a paid amount typed negative
      {"600000000000000", "600000000000000", true}, // paid in full: nothing is pending
      {"300000000000000", "", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Amount) + " paid " + c.Paid);
    TRecordEdit edit;
    edit.Number = "FV/8/2012";
    edit.Amount = c.Amount;
    edit.Paid = c.Paid;
    // The document is a reminder, whose table has no rate column, so the edit carries no rate.
    edit.HasRate = false;
    EXPECT_EQ(RecordEditHeld(second, edit), c.Held);
    // RecordEditHeld must judge the edit without leaving its amounts in the record, whatever its
    // answer is.
    EXPECT_EQ(second.TotalAmount.Value(), Zl(1000)) << "the record is as it was";
    EXPECT_EQ(second.PaidAmount.Value(), Zl(0));
  }
}

TEST_F(VindicationRules, NumberClashAsksOnlyAboutTheSameKind) {
  TReminder other;
  FillReminder(other);
  // Stored first, so the number is already taken when the fixture's reminder, filled with the same
  // values, is saved. The id is kept to see later whether this document was deleted.
  const uint32_t otherId = InsertObject(other);

  // The same kind, No: nothing is stored.
  Prompter.Expect(TPromptKind::Question, kBase, "ReplacePrompt", false);
  // Store returns at the No before the insert, so the id stays 0 and neither the storage notice
  // nor the dictionary is reached.
  EXPECT_FALSE(Editor.Store(Reminder));
  EXPECT_EQ(Reminder.Id(), 0u);
  EXPECT_EQ(StoreChanges, 0);
  EXPECT_TRUE(Dictionary.empty()) << "nothing goes to the dictionary after No";

  // While printing: refused without a question.
  Editor.OutputMode = true;
  Prompter.Expect(TPromptKind::Error, kBase, "ReplaceRefusedWarn");
  EXPECT_FALSE(Editor.Store(Reminder));
  // Still 0, so the later Yes is tried on a document that has not been stored yet.
  EXPECT_EQ(Reminder.Id(), 0u);

  // Yes: stored, the other deleted, the recipient sent once.
  Editor.OutputMode = false;
  Prompter.Expect(TPromptKind::Question, kBase, "ReplacePrompt", true);
  EXPECT_TRUE(Editor.Store(Reminder));
  EXPECT_NE(Reminder.Id(), 0u);
  EXPECT_TRUE(DataObjectExists(otReminder, Reminder.Id()));
  // Both documents carry the number when the deletion runs, so it has to spare the one just stored
  // and remove the older one.
  EXPECT_FALSE(DataObjectExists(otReminder, otherId));
  EXPECT_EQ(StoreChanges, 1);
  EXPECT_EQ(Dictionary, std::vector<std::string>{"Hurtownia Zielińscy"});

  // Stored again under its id: an update, no question.
  Reminder.Data()->PlaceOfIssue.SetValue("Łódź");
  EXPECT_TRUE(Editor.Store(Reminder));
  EXPECT_EQ(StoreChanges, 2);
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(VindicationRules, AnInvoicesNumberOnlyWarnsAndTheDictionaryFollowsItsSetting) {
  // An invoice with the reminder's number: the clash is with another kind, so the save goes on
  // after a warning and nothing is replaced.
  TRegularInvoice invoice;
  tvx::print::testing::FillSampleInvoice(invoice);
  // The sample's records are marked as new before InsertObject takes the invoice.
  for (uint32_t i = 0; i < invoice.RecordsList()->Count(); ++i) invoice.RecordsList()->ItemAt(i)->SetInserted(true);
  invoice.Data()->SerialNo.SetValue("PZ/1/2024");
  const uint32_t invoiceId = InsertObject(invoice);

  // The recipient has a name and an address, so the setting is what must keep it out of the
  // dictionary here.
  Settings().SetCustomersAutoSave(false);
  Prompter.Expect(TPromptKind::Warning, kBase, "NumberOfOtherKindWarn");
  EXPECT_TRUE(Editor.Store(Reminder));
  // The replacement is not asked for with another kind, so the invoice has to survive the save.
  EXPECT_TRUE(DataObjectExists(otRegularInvoice, invoiceId));
  EXPECT_TRUE(Dictionary.empty());
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(VindicationRules, AdvancedDialogChangesOnlyWhatItShould) {
  TVindicationDocumentData& data = *Reminder.VindicationData();
  // The typed rate is stored in each row; Change tells what the records have to do about it. With
  // mode 1 kept, 13 to 7 is RateApplied and 13 to 13 is None. In mode 2 the 8 is stored but the
  // records have their own rates, so None. In the first row the mode changes while the rate does
  // not.
  struct TCase {
    uint32_t ModeBefore;
    double RateBefore;
    uint32_t Mode;
    const char* Rate;
    TAdvancedChange Change;
    double RateAfter;
  } cases[] = {
      {imRecordRate, 0.13, imSingleRate, "13", TAdvancedChange::ModeChanged, 0.13},
      {imSingleRate, 0.13, imSingleRate, "7", TAdvancedChange::RateApplied, 0.07},
      {imSingleRate, 0.13, imSingleRate, "13", TAdvancedChange::None, 0.13},
      {imRecordRate, 0.13, imRecordRate, "8", TAdvancedChange::None, 0.08},
      {imStatutory, 0.0, imStatutory, "", TAdvancedChange::None, 0.0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Rate);
    data.InterestMode.SetValue(c.ModeBefore);
    data.InterestRate.SetValue(c.RateBefore);
    // Starts from the document's own values, so the currency and the hide flag go back as they
    // were and the mode and the rate are what differs.
    TAdvancedValues values = AdvancedValuesOf(Reminder);
    values.InterestMode = c.Mode;
    values.RateText = c.Rate;
    // The fallback of -1 would show in RateAfter if a text were not read. The empty text of the
    // last row is read as 0, not as the fallback.
    values.Rate = TypedPercentOr(c.Rate, -1);
    TAdvancedChange change = TAdvancedChange::None;
    EXPECT_TRUE(StoreAdvancedValues(Reminder, values, Prompter, change));
    EXPECT_EQ(change, c.Change);
    EXPECT_DOUBLE_EQ(data.InterestRate.Value(), c.RateAfter);
  }
  // An unreadable rate refuses OK and stores nothing.
  data.InterestMode.SetValue(imSingleRate);
  TAdvancedValues values = AdvancedValuesOf(Reminder);
  // Mode and hide flag both differ from the document's, so a value stored before the refusal would
  // be noticed below.
  values.InterestMode = imRecordRate;
  values.RateText = "abc";
  values.Rate = std::nullopt;
  values.HideSerialNo = !Reminder.Data()->HideSerialNo.Value();
  Prompter.Expect(TPromptKind::Error, "VINDICATIONADVANCEDWND", "InvalidInterestRateError");
  // Starts with another value than None, so the None expected afterwards must have been set by the
  // refused call itself.
  TAdvancedChange change = TAdvancedChange::RateApplied;
  EXPECT_FALSE(StoreAdvancedValues(Reminder, values, Prompter, change));
  EXPECT_EQ(change, TAdvancedChange::None);
  EXPECT_EQ(data.InterestMode.Value(), uint32_t{imSingleRate});
  EXPECT_NE(Reminder.Data()->HideSerialNo.Value(), values.HideSerialNo);
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(VindicationRules, PickedInvoicesSetTheCurrencyAndAreTakenOnce) {
  TReminder reminder;
  FillReminder(reminder);
  // Leaves the list without a valid record, so the first invoice picked may set the currency.
  reminder.Records()->NotDeletedItem(0)->SetDeleted(true);
  reminder.Data()->BaseCurrency.SetValue(kHomeCurrencyId);
  // The last argument of Set is the currency: 1 for pln, 2 for the two euro invoices, 3 for the
  // dollar one.
  TDueInvoice euro, euro2, dollarsInEuro, pln;
  euro.SetId(11);
  euro.Set("FV/1/2012", EncodeDate(2012, 1, 5), Zl(50000), 2);
  euro.Due = EncodeDate(2012, 1, 19);
  euro2.SetId(12);
  euro2.Set("FV/2/2012", EncodeDate(2012, 1, 6), Zl(20000), 2);
  dollarsInEuro.SetId(13);
  dollarsInEuro.Set("FV/3/2012", EncodeDate(2012, 1, 7), Zl(10000), 3);
  // The dollar invoice also carries its amount in currency 2: 100,00 at 0.9 makes 90,00. That is
  // what lets a document in EUR accept it.
  dollarsInEuro.SetSecond(2, /*recalculated=*/true, 0.9, Zl(9000));
  pln.SetId(14);
  pln.Set("FV/4/2012", EncodeDate(2012, 1, 8), Zl(30000), 1);
  euro.Purchaser()->Name.SetValue("Kupiec A");

  std::vector<std::string> buyers;
  const auto buyer = [&](const TCustomer& c) { buyers.push_back(c.Name.Value()); };
  // The first invoice sets the currency (EUR), though the reminder showed PLN; PLN is refused
  // then, a dollar invoice recalculated into EUR taken; a second pick of the first is skipped.
  Prompter.Expect(TPromptKind::Warning, kBase, "IncompatibleCurrenciesWarn");
  Prompter.Expect(TPromptKind::Warning, "REMINDERRECORDSFRAME", "InvoiceAlreadyListedWarn");
  // Of the five picks, euro, euro2 and dollarsInEuro are taken. The refused currency is told
  // before the repeated invoice, although pln and the second euro are both met in the same pass.
  EXPECT_EQ(AddPickedInvoices(Editor, reminder, {&euro, &euro2, &pln, &dollarsInEuro, &euro}, buyer), 3);
  EXPECT_EQ(reminder.Data()->BaseCurrency.Value(), 2u);
  ASSERT_EQ(reminder.Records()->CountNotDeleted(), 3u);
  EXPECT_EQ(reminder.Records()->NotDeletedItem(0)->DocumentSeqNo.Value(), "FV/1/2012");
  // The record takes the recalculated 90,00, not the 100,00 in dollars, as its amounts must be in
  // the document's currency.
  EXPECT_EQ(reminder.Records()->NotDeletedItem(2)->TotalAmount.Value(), Zl(9000));
  EXPECT_EQ(Prompter.Shown().back().Args, std::vector<std::string>{"FV/1/2012"});
  EXPECT_EQ(Prompter.Shown().front().Args, std::vector<std::string>{"FV/4/2012"});
  // The callback runs once for a taken invoice and not for the refused or the repeated one.
  EXPECT_EQ(buyers.size(), 3u);
  EXPECT_EQ(buyers.front(), "Kupiec A");
  // Picked again in one go: one warning naming both.
  Prompter.Expect(TPromptKind::Warning, "REMINDERRECORDSFRAME", "InvoiceAlreadyListedWarn");
  // Repeated invoices are collected and told in one warning, their numbers joined by a comma in
  // one argument, so a large pick does not open a window for each.
  EXPECT_EQ(AddPickedInvoices(Editor, reminder, {&euro, &euro2}, buyer), 0);
  EXPECT_EQ(Prompter.Shown().back().Args, std::vector<std::string>{"FV/1/2012, FV/2/2012"});
  // A deleted record no longer holds its invoice.
  reminder.Records()->NotDeletedItem(1)->SetDeleted(true);
  // The other two records remain, so the document is still in EUR and this invoice has to match
  // it, which it does.
  EXPECT_EQ(AddPickedInvoices(Editor, reminder, {&euro2}, buyer), 1);
  EXPECT_TRUE(Prompter.Done());
}

// Picked invoices of 600 bln zł each: the second would make the pending sum beyond what an amount
// holds, so it is not taken and one warning names it; the third, small, is taken.
TEST_F(VindicationRules, APickedInvoiceWithWhichTheSumsCannotBeHeldIsNotTaken) {
  TReminder reminder;
  // The sample record with 750,00 pending stays in the list, so the sums start from it and the
  // final count is three: that record and the two invoices taken.
  FillReminder(reminder);
  TDueInvoice first, second, small;
  first.SetId(21);
  first.Set("FV/21/2012", EncodeDate(2012, 1, 5), Zl(60'000'000'000'000'000), kHomeCurrencyId);
  second.SetId(22);
  second.Set("FV/22/2012", EncodeDate(2012, 1, 6), Zl(60'000'000'000'000'000), kHomeCurrencyId);
  small.SetId(23);
  small.Set("FV/23/2012", EncodeDate(2012, 1, 7), Zl(10000), kHomeCurrencyId);
  Prompter.Expect(TPromptKind::Warning, "REMINDERRECORDSFRAME", "InvoiceSumsTooLargeWarn");
  std::vector<std::string> added;
  // Refusing the second invoice must not end the loop, or the small one after it would be lost. No
  // callback is given for the buyer, which is allowed; the last argument receives the records that
  // were added.
  EXPECT_EQ(AddPickedInvoices(Editor, reminder, {&first, &second, &small}, {},
                              [&](TReminderRecord& r) { added.push_back(r.DocumentSeqNo.Value()); }),
            2);
  EXPECT_TRUE(Prompter.Done());
  // The records are reported in the order of the pick, and the refused invoice is not among them.
  EXPECT_EQ(added, (std::vector<std::string>{"FV/21/2012", "FV/23/2012"}));
  EXPECT_EQ(reminder.Records()->CountNotDeleted(), 3u);
  EXPECT_TRUE(reminder.Records()->SumsHeld());
  ASSERT_FALSE(Prompter.Shown().empty());
  EXPECT_EQ(Prompter.Shown().back().Args.front(), "FV/22/2012");
}

TEST_F(VindicationRules, RecordCellsFollowTheKindAndTheInterestMode) {
  TReminderRecord& record = *Reminder.Records()->NotDeletedItem(0);
  std::vector<std::string> cells = RecordCells(record);
  ASSERT_EQ(cells.size(), 8u);
  EXPECT_EQ(cells[rcNumber], "FV/7/2012");
  // The total of 1 000,00 less the 250,00 paid.
  EXPECT_EQ(cells[rcPending], "750,00");
  EXPECT_EQ(cells[rcDelay], "65");
  EXPECT_EQ(ReminderSummaryText(Reminder), "Kwota zaległa: 750,00 zł");

  // As a demand the same record gains the rate and the interest columns, which makes ten cells
  // instead of eight.
  Reminder.Data()->DocumentType.SetValue(ToNumber(dkPaymentDemand));
  TVindicationDocumentData& data = *Reminder.VindicationData();
  // Interest on 750,00 for 65 days of the 366 in 2012: at 13 % it is 750 × 0.13 × 65 / 366 =
  // 17,32, at 7 % it is 9,32. Mode 3 gives 17,32 as well, so the statutory rate amounts to 13 %
  // over this time, but its cell says "auto". In mode 1 the document's 7 is used although the
  // record still holds 0.13.
  struct TCase {
    uint32_t Mode;
    double Rate;
    const char* RateCell;
    const char* Interest;
    bool RateEditable;
  } cases[] = {{imRecordRate, 0.0, "13", "17,32", true},
               {imStatutory, 0.0, "auto", "17,32", false},
               {imSingleRate, 0.07, "7", "9,32", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Mode);
    data.InterestMode.SetValue(c.Mode);
    data.InterestRate.SetValue(c.Rate);
    cells = RecordCells(record);
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(cells[rcInterestRate], c.RateCell);
    EXPECT_EQ(cells[rcInterestAmount], c.Interest);
    EXPECT_EQ(RecordCellEditable(record, rcInterestRate), c.RateEditable);
  }
  // The last case left mode 1 on, so the sum is 750,00 and 9,32.
  EXPECT_EQ(ReminderSummaryText(Reminder), "Kwota zaległa: 750,00 zł\r\nKwota odsetek: 9,32 zł\r\nRazem: 759,32 zł");

  // Due on the issue date: no delay and no interest; the summary still sums what the row leaves to
  // pay, as the printout does.
  record.PaymentMaturity.SetValue(EncodeDate(2012, 4, 15));
  cells = RecordCells(record);
  EXPECT_EQ(cells[rcDelay], "0");
  EXPECT_EQ(cells[rcInterestAmount], "0,00");
  EXPECT_EQ(ReminderSummaryText(Reminder), "Kwota zaległa: 750,00 zł\r\nKwota odsetek: 0,00 zł\r\nRazem: 750,00 zł");
}

TEST_F(VindicationRules, TypedCellsAreStoredAndLinkedNumbersKept) {
  TReminderRecord& record = *Reminder.Records()->NotDeletedItem(0);
  record.PaidAmount.SetValue(Zl(25000));
  // The fields are number, document date, amount, paid amount, payment date and rate. A date of 0
  // means that none was typed. The number has blanks around it, which have to be trimmed off.
  TRecordEdit edit{" FV/8/2012 ", 0, "1 200,50", "abc", EncodeDate(2012, 3, 1), "9"};
  StoreRecordEdit(record, edit);
  EXPECT_EQ(record.DocumentSeqNo.Value(), "FV/8/2012");
  EXPECT_EQ(record.TotalAmount.Value(), Zl(120050));
  EXPECT_EQ(record.PaidAmount.Value(), Zl(25000)) << "a text that is no number leaves the amount";
  // Texts that start like a number but are not one: a reader that stopped at the first odd
  // character would store 15 or 1,2 instead of keeping 1 200,50.
  for (const char* typed : {"15.01.2026", "1,2,3"}) {
    edit.Amount = typed;
    StoreRecordEdit(record, edit);
    EXPECT_EQ(record.TotalAmount.Value(), Zl(120050)) << typed << " is no amount";
  }
  edit.Amount = "1 200,50";
  // An emptied cell is a typed 0, unlike the "abc" before, which left the 250,00 as it was.
  edit.Paid = "";
  StoreRecordEdit(record, edit);
  EXPECT_EQ(record.PaidAmount.Value(), Zl(0)) << "an empty cell is 0";
  EXPECT_EQ(RecordCells(record)[rcPaid], "0,00");
  EXPECT_EQ(record.DocumentDate.Value(), EncodeDate(2012, 1, 20)) << "no date typed keeps the date";
  EXPECT_EQ(record.PaymentMaturity.Value(), EncodeDate(2012, 3, 1));
  EXPECT_DOUBLE_EQ(record.InterestRate.Value(), 0.13) << "the rate is not stored outside mode 2";
  EXPECT_TRUE(RecordCellEditable(record, rcNumber));

  // With a document id the record is linked to an invoice and its number is that invoice's. The
  // edit must then leave the number alone, and the cell that could be edited just before is
  // closed.
  record.DocumentId.SetValue(5);
  record.DocumentType.SetValue(ToNumber(dkVatInvoice));
  edit.Number = "changed";
  StoreRecordEdit(record, edit);
  EXPECT_EQ(record.DocumentSeqNo.Value(), "FV/8/2012");
  EXPECT_FALSE(RecordCellEditable(record, rcNumber));
  // The pending amount is worked out from the total and the paid amount, so there is nothing to
  // type into it.
  EXPECT_FALSE(RecordCellEditable(record, rcPending));
}

// A demand's and an interest note's rows store their rate cell by one rule: the cell's rate in
// modes 1 and 2, nothing in mode 3 and nothing for the "auto" a row still holds after the mode
// changed from 3 (the record keeps its own rate). A reminder shows no rate and stores none.
TEST_F(VindicationRules, TheRateCellOfDemandsAndInterestNotesIsStoredByOneRule) {
  // In the rows that expect 0.13 the cell gives no rate and the record keeps its own. The " auto "
  // with blanks must be recognised too, while an empty cell is a typed 0, not a missing rate.
  struct TCase {
    uint32_t Mode;
    const char* Cell;
    double Stored; // the record's own rate afterwards; it was 13 %, the single rate 7 %
  } cases[] = {{imRecordRate, "9", 0.09},    {imSingleRate, "7", 0.07},      {imStatutory, "9", 0.13},
               {imRecordRate, "auto", 0.13}, {imSingleRate, " auto ", 0.13}, {imRecordRate, "", 0.0}};
  TInterestNote note;
  TInterestNoteRecord& noteRecord = *note.Records()->NewItem();
  Reminder.Data()->DocumentType.SetValue(ToNumber(dkPaymentDemand));
  TReminderRecord& demandRecord = *Reminder.Records()->NotDeletedItem(0);
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Mode << " '" << c.Cell << "'");
    // Both documents get the same mode and single rate, so a difference between the two stores can
    // come just from their own code.
    for (TVindicationDocumentData* data : {Reminder.VindicationData(), note.VindicationData()}) {
      data->InterestMode.SetValue(c.Mode);
      data->InterestRate.SetValue(0.07);
    }
    // Put back for each case, or a rate stored by the case before would pass for the one that was
    // kept.
    demandRecord.InterestRate.SetValue(0.13);
    TRecordEdit demandEdit{"", 0, "1 000,00", "250,00", 0, c.Cell};
    StoreRecordEdit(demandRecord, demandEdit);
    EXPECT_DOUBLE_EQ(demandRecord.InterestRate.Value(), c.Stored) << "demand";
    noteRecord.InterestRate.SetValue(0.13);
    StoreInterestRecordEdit(noteRecord, {"", 0, "250,00", 0, 0, c.Cell});
    EXPECT_DOUBLE_EQ(noteRecord.InterestRate.Value(), c.Stored) << "interest note";
    EXPECT_EQ(RecordCellEditable(demandRecord, rcInterestRate), c.Mode == imRecordRate);
    EXPECT_EQ(InterestRecordCellEditable(noteRecord, irInterestRate), c.Mode == imRecordRate);
  }
  // A reminder's table has no rate column.
  Reminder.Data()->DocumentType.SetValue(ToNumber(dkPaymentReminder));
  demandRecord.InterestRate.SetValue(0.13);
  TRecordEdit reminderEdit{"", 0, "1 000,00", "250,00", 0, "9"};
  // The last case left mode 2 on, in which the "9" would be stored as 0.09. HasRate set to false
  // is what keeps the record's rate here.
  reminderEdit.HasRate = false;
  StoreRecordEdit(demandRecord, reminderEdit);
  EXPECT_DOUBLE_EQ(demandRecord.InterestRate.Value(), 0.13);
}

TEST_F(VindicationRules, SortingMovesValuesStablyByTheKey) {
  Reminder.Data()->DocumentType.SetValue(ToNumber(dkPaymentDemand));
  TReminderRecordsList& records = *Reminder.Records();
  // Numbers are compared as text, character by character: "FV/10" comes before "FV/9" because "1"
  // is less than "9".
  records.NotDeletedItem(0)->DocumentSeqNo.SetValue("FV/9");
  for (const char* number : {"FV/10", "FV/11"}) {
    // Nothing is paid on the new records, so 1 000,00 is pending on each against 750,00 on FV/9,
    // while all three totals are equal.
    TReminderRecord& record = *records.NewItem();
    record.DocumentSeqNo.SetValue(number);
    record.TotalAmount.SetValue(Zl(100000));
    record.PaymentMaturity.SetValue(EncodeDate(2012, 2, 10));
  }
  const auto numbers = [&records] {
    std::vector<std::string> list;
    for (uint32_t i = 0; i < records.CountNotDeleted(); ++i)
      list.push_back(records.NotDeletedItem(i)->DocumentSeqNo.Value());
    return list;
  };
  // The sort exchanges the values between the records and leaves the objects where they are. The
  // pointer stays valid, but after a sort it shows another invoice's values.
  const TReminderRecord* first = records.NotDeletedItem(0);
  SortRecords(records, REMINDERRECORD_DOCUMENT_SEQ_NO);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"FV/10", "FV/11", "FV/9"}));
  EXPECT_EQ(records.NotDeletedItem(0), first) << "the records keep their places";
  // Equal amounts keep their order: FV/9's is the smallest pending (paid 250,00).
  SortRecords(records, kSortPending);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"FV/9", "FV/10", "FV/11"}));
  // All totals are equal here, so any movement would mean that the sort is not stable.
  SortRecords(records, REMINDERRECORD_TOTAL_AMOUNT);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"FV/9", "FV/10", "FV/11"}));
  // The rate in mode 3 and an unknown key move nothing.
  records.NotDeletedItem(0)->InterestRate.SetValue(0.5);
  Reminder.VindicationData()->InterestMode.SetValue(imStatutory);
  SortRecords(records, REMINDERRECORD_INTEREST_RATE);
  SortRecords(records, 9999);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"FV/9", "FV/10", "FV/11"}));
  Reminder.VindicationData()->InterestMode.SetValue(imRecordRate);
  SortRecords(records, REMINDERRECORD_INTEREST_RATE);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"FV/10", "FV/11", "FV/9"}));
}

TEST_F(VindicationRules, TypeSwitchChangesNothingForTheTypeShown) {
  // Compare names the loaded kind when the choice departs from it, and is dkNone once the choice
  // returns to it. In the last row no kind is chosen, so the current one stays and nothing
  // changes, although it differs from the loaded one.
  struct TCase {
    TDocumentKind Chosen, Current, Loaded;
    bool Changed;
    TDocumentKind Kind;
    TDocumentKind Compare;
  } cases[] = {
      {dkPaymentReminder, dkPaymentReminder, dkPaymentReminder, false, dkPaymentReminder, dkNone},
      {dkPaymentDemand, dkPaymentReminder, dkPaymentReminder, true, dkPaymentDemand, dkPaymentReminder},
      {dkPaymentReminder, dkPaymentDemand, dkPaymentReminder, true, dkPaymentReminder, dkNone},
      {dkNone, dkPaymentDemand, dkPaymentReminder, false, dkPaymentDemand, dkNone},
  };
  for (const TCase& c : cases) {
    const TReminderKindSwitch s = SwitchReminderKind(c.Chosen, c.Current, c.Loaded);
    EXPECT_EQ(s.Changed, c.Changed);
    EXPECT_EQ(s.Kind, c.Kind);
    EXPECT_EQ(s.CompareKind, c.Compare);
  }
  // A switch takes the new kind's texts.
  Reminder.Data()->DocumentType.SetValue(ToNumber(dkPaymentDemand));
  // A text of the user's own, to show that the switch replaces it with the new layout's text
  // instead of keeping it.
  Reminder.VindicationData()->ForeText.SetValue("mine");
  ApplyDefaultTexts(Reminder);
  EXPECT_EQ(Reminder.VindicationData()->ForeText.Value(), Settings().DemandTemplate().FindItem(diForeText)->Text);
}

// The default texts are those of the language the documents print in (Polish), whatever the GUI
// language: a reminder switched to a demand and an interest note take their layout's texts as they
// stand, so that a printout never mixes two languages; a text of the user's own layout too.
TEST_F(VindicationRules, DefaultTextsComeInThePrintLanguageWhateverTheGuiLanguage) {
  using tvx::translation::testing::TActiveLanguage;
  TActiveLanguage english{tvx::translation::testing::kGuiEnglishPart1};
  // The layouts take their default texts again after the GUI language became English, so a text
  // that followed that language would turn up in the checks below.
  Settings().SetDefaultReminderTemplateAttributes(Settings().ReminderTemplate());
  Settings().SetDefaultDemandTemplateAttributes(Settings().DemandTemplate());
  Settings().SetDefaultInterestNoteTemplateAttributes(Settings().InterestNoteTemplate());
  Reminder.Data()->DocumentType.SetValue(ToNumber(dkPaymentReminder));
  ApplyDefaultTexts(Reminder);
  // Searching backwards from position 0 can match at the start alone, so this tests how the text
  // begins; the whole of it is printed on failure.
  EXPECT_EQ(Reminder.VindicationData()->ForeText.Value().rfind("Szanowni Państwo,\r\n\r\nPrzypominamy", 0), 0u)
      << Reminder.VindicationData()->ForeText.Value();
  EXPECT_EQ(Reminder.VindicationData()->AfterText.Value(), "Prosimy o niezwłoczne uregulowanie zaległości.");
  Reminder.Data()->DocumentType.SetValue(ToNumber(dkPaymentDemand));
  ApplyDefaultTexts(Reminder);
  EXPECT_EQ(Reminder.VindicationData()->AfterText.Value().rfind("Wzywamy do uregulowania zaległych kwot", 0), 0u)
      << Reminder.VindicationData()->AfterText.Value();
  TInterestNote note;
  ApplyInterestNoteDefaultTexts(note);
  EXPECT_EQ(note.VindicationData()->ForeText.Value().rfind("Szanowni Państwo,\r\n\r\nW związku z nieterminową", 0), 0u)
      << note.VindicationData()->ForeText.Value();

  // Changed in the layout itself and unlike any default, so it must reach the document untouched.
  Settings().ReminderTemplate().FindItem(diForeText)->Text = "Dzień dobry,";
  // The document was a demand until here; without this line the demand's layout would supply the
  // text.
  Reminder.Data()->DocumentType.SetValue(ToNumber(dkPaymentReminder));
  ApplyDefaultTexts(Reminder);
  EXPECT_EQ(Reminder.VindicationData()->ForeText.Value(), "Dzień dobry,");
  // The layouts belong to the program's settings, not to this test, so the reminder's defaults are
  // set again after the change above.
  Settings().SetDefaultReminderTemplateAttributes(Settings().ReminderTemplate());
}

TEST_F(VindicationRules, FramesMapTheirItems) {
  // A fixed date is picked in the calendar; days, weeks and months are counted, so the two
  // controls exclude each other in each row.
  struct TLayoutCase {
    uint32_t Mode;
    bool Counter, Calendar;
  } layouts[] = {{tmFixedDate, false, true}, {tmDays, true, false}, {tmWeeks, true, false}, {tmMonths, true, false}};
  for (const TLayoutCase& c : layouts) {
    EXPECT_EQ(AppointedDateLayout(c.Mode).Counter, c.Counter) << c.Mode;
    EXPECT_EQ(AppointedDateLayout(c.Mode).Calendar, c.Calendar) << c.Mode;
  }
  EXPECT_EQ(MinimumCounter(true), 0);
  EXPECT_EQ(MinimumCounter(false), 1);
  // Item -1, when nothing is selected, falls back to the first mode instead of giving an invalid
  // one.
  EXPECT_EQ(RequestedModeOfItem(-1), uint32_t{rpdFromIssue});
  EXPECT_EQ(RequestedModeOfItem(0), uint32_t{rpdFromIssue});
  EXPECT_EQ(RequestedModeOfItem(1), uint32_t{rpdFromReception});
  // The second argument is the item to use when the mode is unknown: 0 and 3 give it back. A known
  // mode ignores it, so rpdFromReception gives 1 and not the 0 passed.
  EXPECT_EQ(ItemOfRequestedMode(0, 1), 1);
  EXPECT_EQ(ItemOfRequestedMode(3, 0), 0);
  EXPECT_EQ(ItemOfRequestedMode(rpdFromReception, 0), 1);

  EXPECT_EQ(ReminderKindOfItem(0, false), dkPaymentReminder);
  EXPECT_EQ(ReminderKindOfItem(1, false), dkPaymentDemand);
  // With true the list has a leading item for both kinds, which maps to dkNone and moves the
  // others down by one: the demand is item 2 instead of 1.
  EXPECT_EQ(ReminderKindOfItem(0, true), dkNone);
  EXPECT_EQ(ReminderKindOfItem(2, true), dkPaymentDemand);
  // An interest note is in neither list, so the item passed as the last argument is kept. In the
  // two lines after it the kind is found and that argument has no effect.
  EXPECT_EQ(ItemOfReminderKind(dkInterestNote, false, 1), 1);
  EXPECT_EQ(ItemOfReminderKind(dkNone, true, 2), 0);
  EXPECT_EQ(ItemOfReminderKind(dkPaymentReminder, true, 0), 1);
  EXPECT_EQ(RecordColumnCount(dkPaymentReminder), 8);
  EXPECT_EQ(RecordColumnCount(dkPaymentDemand), 10);
}

TEST_F(VindicationRules, ListCaptionByKindAndTheLayoutOfADemand) {
  // dkNone stands for the list of both kinds, so its caption names reminders and demands together;
  // the total comes before the number shown.
  EXPECT_EQ(RemindersListCaption(dkNone, 5, 2),
            "Zapisane przypomnienia i wezwania do zapłaty (łącznie: 5 / widoczne: 2)");
  EXPECT_EQ(RemindersListCaption(dkPaymentDemand, 5, 2), "Zapisane wezwania do zapłaty (łącznie: 5 / widoczne: 2)");
  // Addresses are compared, as the layout must be the settings' own object: a copy with equal
  // contents would miss later changes.
  EXPECT_EQ(&ReminderLayoutOf(dkPaymentDemand), &Settings().DemandTemplate());
  EXPECT_EQ(&ReminderLayoutOf(dkPaymentReminder), &Settings().ReminderTemplate());
  Reminder.Data()->DocumentType.SetValue(ToNumber(dkPaymentDemand));
  TMarkupLines lines;
  ASSERT_TRUE(MakeReminderMarkup(Reminder, lines));
  // The title is checked in the finished markup, so the kind set on the document, and not just the
  // layout lookup above, has to lead to the demand's heading.
  EXPECT_NE(tvx::print::testing::JoinedMarkup(lines).find("WEZWANIE DO ZAPŁATY nr PZ/1/2024"), std::string::npos);
}

} // namespace
