// The interest note's rules over the real store: the checks of a save in their order with the
// automatic paid mark, the summary, late payments of stored invoices picked into records (each
// late payment once), the records' cells, editing and sorting, the payments window's state and
// its mended store box and full payment, and the list's columns, overdue rows and requests.
#include "features/vindication/rules/interest_note_rules.h"

#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/due_dates.h"
#include "core/data/interest_note.h"
#include "core/data/payment_terms.h"
#include "core/data/regular_invoice.h"
#include "core/data/sale_document.h"
#include "core/data/testing/due_invoice.h"
#include "core/data/testing/test_amounts.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "core/objects/testing/fake_program_services.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/vindication/rules/vindication_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::vindication;
using tvx::TPromptKind;
using tvx::testing::TScriptedPrompter;

namespace {

// The section is spelled out instead of taken from kInterestNoteRecordsSection, so the expected
// warnings below do not follow along when that constant changes.
constexpr const char* kRecords = "INTERESTNOTERECORDSFRAME";

using tvx::data::testing::Zl;

// A complete note "NO/1/2012" of 2012-04-15 in PLN, 13 % per record, with one record: 250,00 due
// 2012-02-10 paid 2012-04-10.
void FillNote(TInterestNote& note) {
  // Amounts go through Zl in hundredths, so Zl(25000) is 250,00. The tests build on these exact
  // values (the 5,33 of interest, the 60 days, the number FV/7/2012), so a change here shifts
  // expectations all through the suite.
  TBasicDocumentData& data = *note.Data();
  data.SerialNo.SetValue("NO/1/2012");
  data.DateOfIssue.SetValue(EncodeDate(2012, 4, 15));
  data.BaseCurrency.SetValue(kHomeCurrencyId);
  note.Seller()->Name.SetValue("Biuro Rachunkowe Nowak");
  note.Seller()->Address.SetValue("ul. Długa 5, 00-950 Warszawa");
  note.Purchaser()->Name.SetValue("Hurtownia Zielińscy");
  note.Purchaser()->Address.SetValue("ul. Piotrkowska 100, 90-004 Łódź");
  // In this mode the rate comes from each record, so the note's own InterestRate is left unset.
  // Tests that switch to imSingleRate have to set it themselves.
  note.VindicationData()->InterestMode.SetValue(imRecordRate);
  TInterestNoteRecord& record = *note.Records()->NewItem();
  record.SetInserted(true);
  record.DocumentSeqNo.SetValue("FV/7/2012");
  record.DocumentDate.SetValue(EncodeDate(2012, 1, 20));
  record.Amount.SetValue(Zl(25000));
  record.PaymentMaturity.SetValue(EncodeDate(2012, 2, 10));
  record.PaymentDate.SetValue(EncodeDate(2012, 4, 10));
  // The interest is 250,00 * 0.13 * 60 / 366 = 5,33. The 60 days run from 10 February to 10 April,
  // counting 29 February, and the leap year's 366 days matter: dividing by 365 would give 5,34.
  record.InterestRate.SetValue(0.13);
}

// Each test gets its own store, default tables, printing setup and a freshly filled Note, so a
// test may spoil or delete records without restoring them. Tests that need several independent
// notes in a loop build local ones with FillNote.
class InterestNoteRules : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    // The base class comes first because the default tables are written into the store it sets up.
    // TearDown goes the other way round, ending printing before the base class takes the store
    // down.
    SelectTest::SetUp();
    Dbstorage::FillDefaultTables();
    tvx::print::testing::SetUpPrinting();
    FillNote(Note);
  }
  void TearDown() override {
    tvx::print::testing::TearDownPrinting();
    SelectTest::TearDown();
  }

  // A stored VAT invoice of the customer, due on `due` by transfer, tracking the payments when
  // there are any (or when `track`); loaded back from the store.
  std::unique_ptr<TRegularInvoice> StoredInvoice(const std::string& number, TDateTime due,
                                                 std::vector<tvx::queries::testing::TPaymentPlan> payments,
                                                 const std::string& customer = "Hurtownia Zielińscy",
                                                 uint32_t currency = 1, uint32_t recalcCurrency = 0) {
    tvx::queries::testing::TCompanyBuilder builder(Dbstorage::DBStorage());
    const std::size_t product = builder.AddProduct({"Usługa", "szt.", Zl(100000), 23});
    const std::size_t buyer = builder.AddCustomer({customer, "ul. Kupiecka 1\r\n00-001 Warszawa", ""});
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = dkVatInvoice;
    plan.Number = number;
    // The issue date lies 14 days before the due date, so a payment dated on or after `due` is
    // never earlier than the invoice itself.
    plan.Issued = due - 14;
    plan.Customer = buyer;
    plan.Lines = {{product, 1}};
    plan.CurrencyId = currency;
    plan.RecalcCurrencyId = recalcCurrency;
    plan.ExchangeRate = 4;
    // This has to be read before the next line moves `payments` away. After the move the vector
    // can no longer be relied on, and an invoice with payments could be planned as untracked.
    plan.TrackPayments = !payments.empty();
    plan.Payments = std::move(payments);
    // `due` is captured by value, so the lambda does not depend on this function's parameter. The
    // cast to a reference throws std::bad_cast if the plan's kind ever stops being a sale
    // document. A fixed date makes the maturity exactly `due`, whatever the issue date is.
    plan.Adjust = [due](TBasicDocument& document) {
      TPaymentTerms& terms = *dynamic_cast<TSaleDocument&>(document).PaymentTerms();
      terms.Mode.SetValue(pmTransfer);
      terms.TimingMode.SetValue(tmFixedDate);
      terms.Date.SetValue(due);
    };
    // The invoice is read into a new object by its stored id, so the tests work with what the
    // store gives back and not with the plan. The id also matters later: it is part of what links
    // a record to its invoice and of how a repeated late payment is recognised.
    auto invoice = std::make_unique<TRegularInvoice>();
    invoice->SetId(builder.AddDocument(plan));
    LoadObject(*invoice);
    return invoice;
  }

  // The order of these members counts. Editor is built from Prompter and must come after it, and
  // Services, declared first, exists before the others are constructed and is destroyed after
  // them.
  tvx::objects::testing::TFakeProgramServices Services;
  TScriptedPrompter Prompter;
  TVindicationEditor Editor{Prompter};
  TInterestNote Note;
};

TEST_F(InterestNoteRules, SaveChecksAskInTheirOrderAndRefuseDuringAnOutput) {
  struct TStep {
    const char* Key;
    bool Answer;
  };
  // One row is a way to spoil a complete note, the prompts expected in order with the answer given
  // to each, and the result. Spoil is a plain function pointer, so the lambdas assigned to it must
  // not capture anything.
  struct TCase {
    const char* Name;
    void (*Spoil)(TInterestNote&);
    bool Output;
    std::vector<TStep> Steps;
    bool Passes;
  };
  const auto noNumber = [](TInterestNote& n) { n.Data()->SerialNo.SetValue(""); };
  const auto noIssuerNorRecipient = [](TInterestNote& n) {
    n.Purchaser()->Address.SetValue("");
    n.Seller()->Address.SetValue("");
  };
  // The serial number stays in place here, because its error would end the checks before the first
  // question. With all four questions answered Yes the save still passes, which shows that blanks
  // are a matter for the user and not a refusal.
  const auto everything = [](TInterestNote& n) {
    n.Purchaser()->Address.SetValue("");
    n.Seller()->Address.SetValue("");
    n.Records()->NotDeletedItem(0)->DocumentSeqNo.SetValue("");
    // This number fails the tax id's checksum: the weighted sum of its first nine digits is 230,
    // and 230 mod 11 is 10, which no single check digit can match.
    n.Purchaser()->Nip.SetValue("123-456-78-90");
  };
  // Marking the record deleted leaves it in the list, so the note counts as empty because no
  // undeleted record remains, not because the list has no items.
  const auto noRecords = [](TInterestNote& n) { n.Records()->NotDeletedItem(0)->SetDeleted(true); };
  const auto badNip = [](TInterestNote& n) { n.Purchaser()->Nip.SetValue("123-456-78-90"); };
  // The refused rows end with the first No: in "issuer refused" the recipient's question is
  // answered Yes, the issuer's No, and nothing further is expected. The rows with Output set
  // expect the same prompts as an ordinary save.
  const std::vector<TCase> cases{
      {"complete", [](TInterestNote&) {}, false, {}, true},
      {"no number", noNumber, false, {{"ErrorNoSerialNo", true}}, false},
      {"no number in output", noNumber, true, {{"ErrorNoSerialNo", true}}, false},
      {"recipient, issuer, records, NIP in order",
       everything,
       false,
       {{"RecipientBlanksPrompt", true},
        {"IssuerBlanksPrompt", true},
        {"RecordsBlanksPrompt", true},
        {"InvalidNIPPrompt", true}},
       true},
      {"issuer refused",
       noIssuerNorRecipient,
       false,
       {{"RecipientBlanksPrompt", true}, {"IssuerBlanksPrompt", false}},
       false},
      {"recipient asked in output too, no", noIssuerNorRecipient, true, {{"RecipientBlanksPrompt", false}}, false},
      {"empty list asked", noRecords, false, {{"RecordsEmptyPrompt", true}}, true},
      {"empty list asked in output too", noRecords, true, {{"RecordsEmptyPrompt", true}}, true},
      {"bad NIP refused", badNip, false, {{"InvalidNIPPrompt", false}}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Spoiling cannot be undone, so each case starts from a new note. The prompter and the editor
    // are new too, which keeps the steps of one case from being used up by another.
    TInterestNote note;
    FillNote(note);
    c.Spoil(note);
    TScriptedPrompter prompter;
    for (const TStep& step : c.Steps) {
      const bool error = std::string(step.Key) == "ErrorNoSerialNo";
      prompter.Expect(error ? TPromptKind::Error : TPromptKind::Question, kInterestNoteSection, step.Key, step.Answer);
    }
    TVindicationEditor editor{prompter};
    editor.OutputMode = c.Output;
    EXPECT_EQ(CheckInterestNote(editor, note, /*strict=*/true, /*paymentsEdited=*/false), c.Passes);
    EXPECT_TRUE(prompter.Done());
    // The same spoiled note is checked once more after its script is used up. Even without a
    // number it passes, since these checks belong to a strict save.
    EXPECT_TRUE(CheckInterestNote(editor, note, /*strict=*/false, false)) << "nothing asked without strict";
  }
}

// Records whose interest sum the program cannot hold: refused before any question, even during an
// output, and the summary shows no figure.
TEST_F(InterestNoteRules, InterestBeyondWhatAnAmountHoldsIsRefusedAndShowsNoFigure) {
  // A year at 60 % of 800 000 000 000 000,00 is about 480 bln zł (Polish bln, 10^12). One such
  // interest can be held, but the two records added here come to about 960 bln, which cannot. The
  // record from FillNote stays in the note and adds a negligible amount.
  Note.VindicationData()->InterestMode.SetValue(imSingleRate);
  Note.VindicationData()->InterestRate.SetValue(0.6);
  for (int i = 0; i < 2; ++i) {
    TInterestNoteRecord& record = *Note.Records()->NewItem();
    record.DocumentSeqNo.SetValue("FV/" + std::to_string(i + 1));
    record.Amount.SetValue(Zl(80'000'000'000'000'000));
    record.PaymentMaturity.SetValue(EncodeDate(2011, 1, 31));
    record.PaymentDate.SetValue(EncodeDate(2012, 1, 31));
  }
  // The non-strict pass matters as much as the strict one: unlike the missing number or the
  // blanks, sums that cannot be held are refused in both, each time with one error and no
  // question.
  for (const bool strict : {true, false}) {
    SCOPED_TRACE(strict);
    TScriptedPrompter prompter;
    prompter.Expect(TPromptKind::Error, kInterestNoteSection, "ErrorSumsTooLarge");
    TVindicationEditor editor{prompter};
    EXPECT_FALSE(CheckInterestNote(editor, Note, strict, /*paymentsEdited=*/false));
    EXPECT_TRUE(prompter.Done());
  }
  const std::string summary = InterestNoteSummaryText(Note);
  EXPECT_NE(summary.find("wykraczają poza"), std::string::npos) << summary;
  // An overflowing sum that wrapped round could appear as a negative figure, so the text is also
  // searched for a minus sign.
  EXPECT_EQ(summary.find('-'), std::string::npos) << summary;
  EXPECT_EQ(Note.Payments()->CountNotDeleted(), 0u) << "no automatic payment of it";
}

// A row's edit (its amount or, in the record rate mode, its rate) with which the note's interest
// could not be held is told before it is stored; the record stays as it was.
TEST_F(InterestNoteRules, ARowsEditWithWhichTheInterestCannotBeHeldIsToldBeforeItIsStored) {
  struct TCase {
    uint32_t Mode;
    const char* Amount;
    const char* Rate;
    bool Held;
  };
  // Starting from about 480 bln of interest in the first row, case one adds another 480 and goes
  // too far. Cases two and three add 60 000,00 to it, which fits. In case four the row alone gives
  // 100 bln * 10 = 1000 bln. Rates are typed in percent, so "60" means 0.6.
  const TCase cases[] = {
      {imSingleRate, "800000000000000", "", false}, // 60 % of two amounts for a year
      {imSingleRate, "100000", "", true},
      {imRecordRate, "100000", "60", true},
      {imRecordRate, "100000000000000", "1000", false}, // the row's own interest, at the highest rate
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Amount) + " at " + c.Rate);
    TInterestNote note;
    note.VindicationData()->InterestMode.SetValue(c.Mode);
    note.VindicationData()->InterestRate.SetValue(0.6);
    for (int i = 0; i < 2; ++i) {
      TInterestNoteRecord& record = *note.Records()->NewItem();
      record.DocumentSeqNo.SetValue("FV/" + std::to_string(i + 1));
      record.Amount.SetValue(Zl(i == 0 ? 80'000'000'000'000'000 : 1000));
      record.InterestRate.SetValue(0.6);
      record.PaymentMaturity.SetValue(EncodeDate(2011, 1, 31));
      record.PaymentDate.SetValue(EncodeDate(2012, 1, 31));
    }
    // The note must be within range before the edit. Otherwise a false answer below could come
    // from the starting records and not from the typed values.
    ASSERT_TRUE(note.Records()->SumsHeld());
    const TInterestNoteRecord& second = *note.Records()->NotDeletedItem(1);
    // The dates stay 0, which keeps the record's own maturity and payment date. The trial
    // therefore still reckons with a full year of delay, and just the amount and the rate differ.
    TInterestRecordEdit edit;
    edit.Number = "FV/2";
    edit.Amount = c.Amount;
    edit.Rate = c.Rate;
    EXPECT_EQ(InterestRecordEditHeld(second, edit), c.Held);
    EXPECT_EQ(second.Amount.Value(), Zl(1000)) << "the record is as it was";
    EXPECT_DOUBLE_EQ(second.InterestRate.Value(), 0.6);
  }
}

TEST_F(InterestNoteRules, AutomaticPaidMarkOnlyWhenThePaymentsWereNotEdited) {
  // Both calls run on the same note, with the edited case first. The second call leaves a payment
  // behind, so in the reverse order the count of 0 could not be checked.
  Settings().SetAccountAutoPaid(true);
  Note.PaymentTerms()->Mode.SetValue(pmTransfer);
  Note.NoteData()->StorePaymentInformation.SetValue(true);
  // Edited in the payments window (even with no payment left): no mark.
  EXPECT_TRUE(CheckInterestNote(Editor, Note, true, /*paymentsEdited=*/true));
  EXPECT_EQ(Note.Payments()->CountNotDeleted(), 0u);
  // Not edited: one payment of the interest, dated the issue date.
  EXPECT_TRUE(CheckInterestNote(Editor, Note, true, /*paymentsEdited=*/false));
  ASSERT_EQ(Note.Payments()->CountNotDeleted(), 1u);
  EXPECT_EQ(Note.Payments()->NotDeletedItem(0)->Amount.Value(), Zl(533));
  EXPECT_EQ(Note.Payments()->NotDeletedItem(0)->Date.Value(), EncodeDate(2012, 4, 15));
  EXPECT_EQ(InterestNoteSummaryText(Note), "Łączna kwota odsetek: 5,33 zł");
  // The setting is reached through Settings() and is no member of the fixture, so the test puts it
  // back itself.
  Settings().SetAccountAutoPaid(false);
}

TEST_F(InterestNoteRules, LatePaymentsOfStoredInvoicesBecomeRecordsOnce) {
  // The fixture's record is marked deleted so that the undeleted records counted below are just
  // those added from invoices. It still occupies a place in the list, which is why Count() is 3
  // later on while CountNotDeleted() is 2.
  Note.Records()->NotDeletedItem(0)->SetDeleted(true);
  const TDateTime due = EncodeDate(2021, 5, 10);
  // The 300,00 paid on the due date is on time and gives no record; the 700,00 paid on 20 May is
  // 10 days late and gives one. In the next invoice the 500,00 is on time and the payment of 1
  // June is late but zero, so neither counts.
  const auto twice = StoredInvoice("FV/1/2021", due, {{due, Zl(30000)}, {EncodeDate(2021, 5, 20), Zl(70000)}});
  const auto onTimeOrZero = StoredInvoice("FV/2/2021", due, {{due, Zl(50000)}, {EncodeDate(2021, 6, 1), Zl(0)}});
  const auto untracked = StoredInvoice("FV/3/2021", due, {}, "Sklep Kowalski");
  std::vector<std::string> buyers;
  const auto buyer = [&](const TCustomer& c) { buyers.push_back(c.Name.Value()); };

  // Two records come from three invoices: the late 700,00 and one for the untracked invoice.
  // Having no payments to go by, that one gets amount 0 and equal maturity and payment dates, so
  // its delay is 0 until the user fills it in.
  EXPECT_EQ(AddPickedInvoicesToNote(Editor, Note, {twice.get(), onTimeOrZero.get(), untracked.get()}, buyer), 2);
  TInterestNoteRecordsList& records = *Note.Records();
  ASSERT_EQ(records.CountNotDeleted(), 2u);
  const TInterestNoteRecord& late = *records.NotDeletedItem(0);
  EXPECT_EQ(late.DocumentSeqNo.Value(), "FV/1/2021");
  EXPECT_EQ(late.Amount.Value(), Zl(70000));
  EXPECT_EQ(late.Delay(), 10);
  EXPECT_TRUE(late.IsLinked());
  const TInterestNoteRecord& zero = *records.NotDeletedItem(1);
  EXPECT_EQ(zero.DocumentSeqNo.Value(), "FV/3/2021");
  EXPECT_EQ(zero.Amount.Value(), Currency());
  EXPECT_EQ(zero.PaymentMaturity.Value(), zero.PaymentDate.Value());
  EXPECT_EQ(zero.Delay(), 0);
  // Every invoice taken names its buyer: the last one picked wins.
  EXPECT_EQ(buyers.size(), 3u);
  EXPECT_EQ(buyers.back(), "Sklep Kowalski");

  // The same invoices again: nothing is charged twice, one warning names them.
  Prompter.Expect(TPromptKind::Warning, kRecords, "LatePaymentAlreadyListedWarn");
  // Both records match ones already listed, the zero one included, so nothing is added. The
  // numbers of both invoices are joined into one argument of a single warning.
  EXPECT_EQ(AddPickedInvoicesToNote(Editor, Note, {twice.get(), untracked.get()}, buyer), 0);
  EXPECT_EQ(records.CountNotDeleted(), 2u);
  EXPECT_EQ(records.Count(), 3u) << "the skipped records are gone, the deleted one stays";
  EXPECT_EQ(Prompter.Shown().back().Args, std::vector<std::string>{"FV/1/2021, FV/3/2021"});

  // A late payment not yet listed is still taken from an invoice listed already.
  twice->Payments()->NotDeletedItem(0)->Date.SetValue(EncodeDate(2021, 5, 12));
  Prompter.Expect(TPromptKind::Warning, kRecords, "LatePaymentAlreadyListedWarn");
  EXPECT_EQ(AddPickedInvoicesToNote(Editor, Note, {twice.get()}, buyer), 1);
  EXPECT_EQ(records.NotDeletedItem(2)->Amount.Value(), Zl(30000));
  EXPECT_EQ(records.NotDeletedItem(2)->Delay(), 2);
  EXPECT_TRUE(Prompter.Done());
}

// Two invoices each paid 800 bln zł a year late at 60 %: the second one's interest would make the
// sum beyond what an amount holds, so it adds no record and one warning names it.
TEST_F(InterestNoteRules, AnInvoiceWithWhoseInterestTheSumCannotBeHeldAddsNoRecord) {
  Note.Records()->NotDeletedItem(0)->SetDeleted(true);
  Note.VindicationData()->InterestMode.SetValue(imSingleRate);
  Note.VindicationData()->InterestRate.SetValue(0.6);
  const TDateTime due = EncodeDate(2021, 5, 10);
  // From 10 May 2021 to 10 May 2022 is 365 days, so each invoice carries 480 bln zł of interest.
  // The first fits; with the second the sum would be 960 bln. The order of the picked invoices
  // thus decides which one is left out.
  const Currency large = Zl(80'000'000'000'000'000);
  const auto first = StoredInvoice("FV/1/2021", due, {{EncodeDate(2022, 5, 10), large}});
  const auto second = StoredInvoice("FV/2/2021", due, {{EncodeDate(2022, 5, 10), large}});
  Prompter.Expect(TPromptKind::Warning, kRecords, "InvoiceSumsTooLargeWarn");
  int shown = 0;
  EXPECT_EQ(
      AddPickedInvoicesToNote(Editor, Note, {first.get(), second.get()}, {}, [&](TInterestNoteRecord&) { ++shown; }),
      1);
  EXPECT_TRUE(Prompter.Done());
  // The `added` callback must not hear of records that were tried and taken back, or a window
  // would show rows the note does not have.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Note.Records()->CountNotDeleted(), 1u);
  EXPECT_TRUE(Note.Records()->SumsHeld());
  ASSERT_FALSE(Prompter.Shown().empty());
  EXPECT_EQ(Prompter.Shown().back().Args.front(), "FV/2/2021");
}

TEST_F(InterestNoteRules, AnInvoiceInAnotherCurrencyIsRefusedUnlessRecalculated) {
  const TDateTime due = EncodeDate(2021, 5, 10);
  const uint32_t euro = 2;
  // Without a currency of recalculation this invoice stays in euro and cannot join a note in the
  // home currency. The next one has the same amount and currency but is recalculated, so it is
  // taken with its converted amount.
  const auto inEuro = StoredInvoice("FV/E/1", due, {{EncodeDate(2021, 5, 20), Zl(10000)}}, "Kupiec", euro);
  const auto recalculated =
      StoredInvoice("FV/E/2", due, {{EncodeDate(2021, 5, 20), Zl(10000)}}, "Kupiec", euro, kHomeCurrencyId);
  Prompter.Expect(TPromptKind::Warning, "VINDICATIONDOCUMENTBASEWND", "IncompatibleCurrenciesWarn");
  // The null `buyer` has to be tested before it is called: an invoice is taken here, and calling
  // an empty std::function throws.
  EXPECT_EQ(AddPickedInvoicesToNote(Editor, Note, {inEuro.get(), recalculated.get()}, nullptr), 1);
  EXPECT_EQ(Prompter.Shown().front().Args, std::vector<std::string>{"FV/E/1"});
  EXPECT_EQ(Note.Data()->BaseCurrency.Value(), kHomeCurrencyId);
  // The record from FillNote still holds place 0, so the invoice's record is at place 1. Its
  // amount is 100,00 times the exchange rate 4 set in StoredInvoice.
  ASSERT_EQ(Note.Records()->CountNotDeleted(), 2u);
  EXPECT_EQ(Note.Records()->NotDeletedItem(1)->DocumentSeqNo.Value(), "FV/E/2");
  EXPECT_EQ(Note.Records()->NotDeletedItem(1)->Amount.Value(), Zl(40000)) << "100 EUR at 4";
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(InterestNoteRules, RecordCellsEditingAndSortingFollowTheInterestMode) {
  TInterestNoteRecord& record = *Note.Records()->NotDeletedItem(0);
  TVindicationDocumentData& data = *Note.VindicationData();
  struct TCase {
    uint32_t Mode;
    double Rate;
    const char* RateCell;
    const char* Interest;
    bool RateEditable;
  } cases[] = {{imRecordRate, 0.0, "13", "5,33", true},
               {imSingleRate, 0.08, "8", "3,28", false},
               {imStatutory, 0.0, "auto", nullptr, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Mode);
    data.InterestMode.SetValue(c.Mode);
    data.InterestRate.SetValue(c.Rate);
    const std::vector<std::string> cells = InterestRecordCells(record);
    ASSERT_EQ(cells.size(), size_t{irColumnCount});
    EXPECT_EQ(cells[irNumber], "FV/7/2012");
    EXPECT_EQ(cells[irAmount], "250,00");
    EXPECT_EQ(cells[irPaymentDate], "10-04-2012");
    EXPECT_EQ(cells[irDelay], "60");
    EXPECT_EQ(cells[irInterestRate], c.RateCell);
    if (c.Interest) {
      EXPECT_EQ(cells[irInterestAmount], c.Interest);
    }
    EXPECT_EQ(InterestRecordCellEditable(record, irInterestRate), c.RateEditable);
    EXPECT_FALSE(InterestRecordCellEditable(record, irDelay));
    EXPECT_FALSE(InterestRecordCellEditable(record, irInterestAmount));
  }

  // Mode 3: the typed rate is not stored and sorting by rate moves nothing.
  TInterestNoteRecord& second = *Note.Records()->NewItem();
  // The added 0.5 is noon. The new record must drop the time of day, or its dates would not equal
  // plain dates.
  InitNewInterestRecord(second, EncodeDate(2012, 4, 15) + 0.5);
  EXPECT_EQ(second.PaymentDate.Value(), EncodeDate(2012, 4, 15));
  EXPECT_EQ(second.Amount.Value(), Currency());
  EXPECT_EQ(second.Delay(), 0);
  EXPECT_EQ(second.InterestAmount(), Currency());
  EXPECT_FALSE(second.IsComplete()) << "without a number the note is incomplete";
  EXPECT_NE(Note.MissingParts() & mpLines, 0u);
  // The number is stored without its surrounding spaces, and the zero dates keep the record's own.
  // The rate is still the 0.0 taken from the note in InitNewInterestRecord; had the typed "1" been
  // stored, it would be 0.01.
  StoreInterestRecordEdit(second, {" FV/1/2012 ", 0, "100,00", 0, 0, "1"});
  EXPECT_EQ(second.DocumentSeqNo.Value(), "FV/1/2012");
  EXPECT_DOUBLE_EQ(second.InterestRate.Value(), 0.0);
  // The stored rates are 0.13 and 0.0, so an ascending sort by them would swap the two records.
  // That they stay put comes from the mode and not from their values.
  SortInterestRecords(*Note.Records(), INTERESTNOTERECORD_INTEREST_RATE);
  EXPECT_EQ(Note.Records()->NotDeletedItem(0)->DocumentSeqNo.Value(), "FV/7/2012");
  // By number: the values move, the records keep their places.
  TInterestNoteRecord* firstPlace = Note.Records()->NotDeletedItem(0);
  SortInterestRecords(*Note.Records(), INTERESTNOTERECORD_DOCUMENT_SEQ_NO);
  EXPECT_EQ(Note.Records()->NotDeletedItem(0), firstPlace);
  EXPECT_EQ(firstPlace->DocumentSeqNo.Value(), "FV/1/2012");
  SortInterestRecords(*Note.Records(), kSortInterestDelay);
  EXPECT_EQ(Note.Records()->NotDeletedItem(1)->Delay(), 60);
  // A linked record keeps its number.
  firstPlace->DocumentId.SetValue(5);
  firstPlace->DocumentType.SetValue(ToNumber(dkVatInvoice));
  StoreInterestRecordEdit(*firstPlace, {"X", 0, "1", 0, 0, ""});
  EXPECT_EQ(firstPlace->DocumentSeqNo.Value(), "FV/1/2012");
  EXPECT_FALSE(InterestRecordCellEditable(*firstPlace, irNumber));
}

TEST_F(InterestNoteRules, PaymentsWindowEnablingLabelsAndTheStoreBox) {
  // The box off: nothing but the box itself.
  TInterestNotePayments off(Note, Prompter);
  TInterestPaymentsView view = off.View(1);
  EXPECT_FALSE(view.PaymentsEnabled || view.EditEnabled || view.DeleteEnabled || view.FullPaymentEnabled);
  EXPECT_EQ(view.PaidText, "Zapłacono: 0,00 zł");
  EXPECT_EQ(view.RemainingText, "Pozostało do zapłaty: 5,33 zł");

  EXPECT_EQ(off.AddFullPayment(EncodeDate(2012, 5, 2)), nullptr) << "no full payment with the box off";
  // A payment added in this show ticks the box (1343 stays as it was); unticking it asks, and No
  // keeps it.
  TPayment& added = *Note.Payments()->NewItem();
  added.SetInserted(true);
  added.Amount.SetValue(Zl(533));
  off.PaymentAccepted();
  EXPECT_TRUE(off.StoreTicked());
  EXPECT_TRUE(off.Modified());
  EXPECT_FALSE(Note.NoteData()->StorePaymentInformation.Value());
  EXPECT_EQ(off.View(0).PaidText, "Zapłacono: 5,33 zł");
  EXPECT_FALSE(off.View(0).FullPaymentEnabled) << "nothing due any more";
  Prompter.Expect(TPromptKind::Question, kInterestNotePaymentsSection, "DeletePaymentInformationPrompt", false);
  EXPECT_FALSE(off.StoreBoxChanged(false));
  EXPECT_TRUE(off.StoreTicked());
  EXPECT_EQ(Note.Payments()->CountNotDeleted(), 1u);
  // Yes deletes them; ticking again deletes nothing and asks nothing.
  Prompter.Expect(TPromptKind::Question, kInterestNotePaymentsSection, "DeletePaymentInformationPrompt", true);
  EXPECT_TRUE(off.StoreBoxChanged(false));
  EXPECT_EQ(Note.Payments()->CountNotDeleted(), 0u);
  EXPECT_FALSE(Note.NoteData()->StorePaymentInformation.Value());
  EXPECT_TRUE(off.StoreBoxChanged(true));
  EXPECT_TRUE(off.StoreBoxChanged(false)) << "an empty list asks nothing";
  // The box is ticked again because the full payment below is refused while it is off.
  EXPECT_TRUE(off.StoreBoxChanged(true));

  // Payments above the interest: -20,00 remaining, no full payment.
  TPayment* full = off.AddFullPayment(EncodeDate(2012, 5, 2) + 0.5);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->Amount.Value(), Zl(533));
  EXPECT_EQ(full->Date.Value(), EncodeDate(2012, 5, 2));
  TPayment& paid = *Note.Payments()->NewItem();
  paid.Amount.SetValue(Zl(2000));
  // The note now has payments of 5,33 and 20,00 against 5,33 of interest, which leaves -20,00. A
  // second state object over the same note starts unmodified, because changes are tracked per show
  // and not in the note.
  TInterestNotePayments over(Note, Prompter);
  EXPECT_EQ(over.Remaining(), Zl(-2000));
  EXPECT_FALSE(over.View(0).FullPaymentEnabled);
  EXPECT_EQ(over.AddFullPayment(EncodeDate(2012, 5, 2)), nullptr);
  EXPECT_EQ(over.View(0).RemainingText, "Pozostało do zapłaty: -20,00 zł");
  EXPECT_FALSE(over.Modified()) << "nothing changed in this show";
  // Deleting asks first.
  Prompter.Expect(TPromptKind::Question, kInterestNotePaymentsSection, "PaymentDeletePrompt", false);
  EXPECT_FALSE(over.DeletePayments({&paid}));
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(InterestNoteRules, ListColumnsOverdueRowsAndTheFullyPaidRequest) {
  for (const bool payments : {false, true}) {
    const std::vector<double> widths = InterestNotesColumnWidths(payments);
    ASSERT_EQ(widths.size(), InterestNotesColumnCount(payments));
    double sum = 0;
    for (const double w : widths) sum += w;
    EXPECT_NEAR(sum, 1.0, 1e-12);
    // The payment columns bring the relative widths to 1.75 in total, so dividing by it makes them
    // add up to 1 again: the third column shrinks from 0.45 to about 0.257.
    EXPECT_DOUBLE_EQ(widths[2], 0.45 / (payments ? 1.75 : 1.0));
  }
  const TDateTime maturity = EncodeDate(2024, 3, 1);
  struct TCase {
    bool Stores;
    int64_t PendingCents;
    TDateTime Maturity;
    TDateTime Today;
    bool Red;
  } cases[] = {
      {true, 1, maturity, maturity + 6, false},      {true, 1, maturity, maturity + 7, true},
      {true, 0, maturity, maturity + 700, false},    {false, 100, maturity, maturity + 700, false},
      {true, 100, EmptyDate, maturity + 700, false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(IsInterestNoteOverdue(c.Stores, Zl(c.PendingCents), c.Maturity, 7, c.Today + 0.75), c.Red)
        << c.PendingCents << " at " << c.Today - maturity;

  // The kinds run parallel to the ids, one 16 for each, so two ids give "16;16".
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"action", "51"}, {"exaction", "13"}, {"id", "4;9"}, {"documenttype", "16;16"}};
  EXPECT_EQ(InterestNotesFullyPaidItems({4, 9}), expected);
  Prompter.Expect(TPromptKind::Question, "INTERESTNOTESLISTWND", "MakeFullyPaidPrompt", false);
  EXPECT_FALSE(MakeInterestNotesFullyPaid({4}, Prompter)) << "No sends nothing";
  // No prompt is scripted for the empty selection, so it has to return before asking.
  EXPECT_FALSE(MakeInterestNotesFullyPaid({}, Prompter)) << "nothing selected, nothing asked";
  EXPECT_EQ(InterestNotesListCaption(12, 3), "Zapisane noty odsetkowe (razem: 12 / widocznych: 3)");
  EXPECT_TRUE(Prompter.Done());
}

} // namespace
