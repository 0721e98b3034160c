// The accounting notes' rules: typed amounts, the sums line, the payments window's enabling and
// commands, the checks of a save or an output, the number clash and the list's rows.
#include "features/accounting/rules/accounting_note_rules.h"

#include "core/base/locale_conv.h"
#include "core/base/number_input.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/accounting_note.h"
#include "core/data/cached_tables.h"
#include "core/data/currency.h"
#include "core/data/customer.h"
#include "core/data/payments.h"
#include "core/data/testing/built_in_tables.h"
#include "core/translation/testing/language_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>

using namespace Qmdataspace;
using namespace tvx::accounting;
using tvx::TPromptKind;
using tvx::testing::TScriptedPrompter;

namespace {

// Counts matches that do not overlap, as the search goes on behind the last one. `part` must not
// be empty, because its size is what moves the search forward.
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Takes cents, so `Zl(1250)` is 12.50.
Currency Zl(int64_t cents) { return Currency::FromCents(cents); }

// Gives each test a new note in the home currency, with the built-in tables, default regional
// settings and Polish texts, on which the expected sentences rest.
class AccountingNoteRules : public tvx::data::testing::TBuiltInTablesTest {
protected:
  void SetUp() override {
    // The base class goes first, so that its tables are in place before the note is given a
    // currency.
    TBuiltInTablesTest::SetUp();
    SetRegionalSettings({});
    Note.Data()->BaseCurrency.SetValue(kHomeCurrencyId);
  }

  // The record belongs to the note's list and the reference points into it, so a test can change
  // the line afterwards and see the sums follow.
  TAccountingNoteRecord& AddRecord(const char* title, int64_t debit, int64_t credit) {
    auto& record = *dynamic_cast<TAccountingNoteRecord*>(Note.Records()->AddNew());
    record.Title.SetValue(title);
    record.Debit.SetValue(Zl(debit));
    record.Credit.SetValue(Zl(credit));
    return record;
  }

  // Writes straight into the note and goes round `TNotePayments`, so a payment added this way does
  // not count as a change made in the window.
  void AddPayment(int64_t cents) { Note.Payments()->NewItem()->Amount.SetValue(Zl(cents)); }

  // Declared before the note, so the language is active before the note is built and until after
  // it is destroyed.
  tvx::translation::testing::TActiveLanguage Polish{tvx::translation::testing::kGuiPolishPart1};
  TAccountingNote Note;
};

// Runs each text through the reader and then the rounding, the way a cell's text takes, and checks
// the stored amount as well as the text shown for it.
TEST_F(AccountingNoteRules, TypedAmountsAreRoundedOnTheirDecimalValue) {
  struct TCase {
    const char* Typed;
    int64_t Cents;
    const char* Shown;
  };
  // "1 234,567" is 12 345 670 units, whose last 70 round up to 123 457 cents; "1,004" is 10 040
  // units, whose last 40 are dropped. "b" and the empty text give 0. The last case has about 10^17
  // units, beyond 2^53, up to which a double holds every whole number. Thousands are typed with a
  // plain blank and shown with a no-break space.
  for (const TCase& c : {TCase{"12,5", 1250, "12,50"},
                         {"12.5", 1250, "12,50"},
                         {"0,005", 1, "0,01"},
                         {"-0,005", -1, "-0,01"},
                         {"1 234,567", 123457, "1\u00A0234,57"},
                         {"b", 0, "0,00"},
                         {"", 0, "0,00"},
                         {"1,004", 100, "1,00"},
                         {"10 000 000 000 000,01", 1000000000000001, "10\u00A0000\u00A0000\u00A0000\u00A0000,01"}}) {
    const Currency stored = RecordAmount(TypedStrToCurr(c.Typed));
    EXPECT_EQ(stored, Zl(c.Cents)) << c.Typed;
    EXPECT_EQ(RecordAmountText(stored), c.Shown) << c.Typed;
  }
}

TEST_F(AccountingNoteRules, SumsLineFollowsTheLinesAndTheCurrency) {
  AddRecord("Refaktura", 10000, 0);
  TAccountingNoteRecord& second = AddRecord("Kaucja", 0, 2550);
  EXPECT_EQ(AmountsLine(Note), "Kwota obciążeń: 100,00 zł / Kwota uznań: 25,50 zł");
  // Changes the line through the reference, without telling the note; the next sums line has the
  // new credit all the same.
  second.Credit.SetValue(Zl(5000));
  EXPECT_EQ(AmountsLine(Note), "Kwota obciążeń: 100,00 zł / Kwota uznań: 50,00 zł");
  // The deleted line leaves the credits, which fall from 50.00 to 0.00, while the debits stay.
  second.SetDeleted(true);
  EXPECT_EQ(AmountsLine(Note), "Kwota obciążeń: 100,00 zł / Kwota uznań: 0,00 zł");
  // Another currency changes just the mark behind the amounts: 100,00 stays 100,00, as nothing is
  // converted.
  Note.Data()->BaseCurrency.SetValue(CurrencyIdByIsoCode("EUR"));
  EXPECT_EQ(AmountsLine(Note), "Kwota obciążeń: 100,00 € / Kwota uznań: 0,00 €");
}

TEST_F(AccountingNoteRules, SumsLineOfSumsBeyondAnAmountSaysSoInsteadOfAWrappedFigure) {
  // Two debits of 60 % of the largest amount each: their sum cannot be held (a stored note of an
  // older version, or lines read from a file, may hold them).
  const int64_t cents = std::numeric_limits<int64_t>::max() / 100 / 10 * 6;
  AddRecord("Refaktura", cents, 0);
  AddRecord("Kaucja", cents, 0);
  EXPECT_EQ(AmountsLine(Note), "Kwoty noty wykraczają poza to, co program może przechować (największa kwota to " +
                                   LargestAmountText() + "): popraw kwoty pozycji.");
  // The held sum is empty where the plain sum falls back to 0, so only the held one tells a sum
  // that is too large from a real 0.
  EXPECT_FALSE(Note.Records()->HeldDebited());
  EXPECT_EQ(Note.Records()->Debited(), Currency()) << "no wrapped sum";
  EXPECT_EQ(Note.Records()->Balance(), Currency());
  EXPECT_FALSE(NoteSumsFit(Note));
}

TEST_F(AccountingNoteRules, TheOnlyItemIsNotDeleted) {
  TScriptedPrompter prompter;
  // One error is scripted for two calls: the first uses it up, and the call with 2 items shows
  // nothing.
  prompter.Expect(TPromptKind::Error, kRecordsSection, "ErrorOneItem");
  EXPECT_FALSE(MayDeleteRecord(1, prompter));
  EXPECT_TRUE(MayDeleteRecord(2, prompter));
  EXPECT_TRUE(prompter.Done());
  EXPECT_EQ(prompter.Shown().at(0).Text, "Nota musi zawierać co najmniej jedną pozycję obciążenia lub uznania.");
}

// The three blocks work on the same note and depend on their order: the first clears the flag,
// which is set again before the second, and the No of the second leaves the payment that the third
// deletes.
TEST_F(AccountingNoteRules, UntickingTheStoreBox) {
  // Without payments the flag goes at once, without a question.
  Note.NoteData()->StorePaymentInformation.SetValue(true);
  {
    TScriptedPrompter prompter;
    TNotePayments payments(Note, prompter);
    EXPECT_TRUE(payments.StoreBoxChanged(false));
    EXPECT_FALSE(Note.NoteData()->StorePaymentInformation.Value());
    EXPECT_FALSE(payments.View(0).PaymentsEnabled);
    // The flag was cleared, yet the window does not count as modified, because there was no
    // payment to change.
    EXPECT_FALSE(payments.Modified());
  }
  // With payments it asks; No changes nothing.
  Note.NoteData()->StorePaymentInformation.SetValue(true);
  AddRecord("Refaktura", 10000, 0);
  // One payment is enough to bring up the question in the two blocks below.
  AddPayment(3000);
  {
    TScriptedPrompter prompter;
    prompter.Expect(TPromptKind::Question, kPaymentsSection, "DeletePaymentInformationPrompt", false);
    // A new object for each block, so that its modified state starts out false and shows what this
    // answer alone did.
    TNotePayments payments(Note, prompter);
    EXPECT_FALSE(payments.StoreBoxChanged(false));
    EXPECT_TRUE(payments.StoreTicked());
    EXPECT_TRUE(Note.NoteData()->StorePaymentInformation.Value());
    EXPECT_EQ(Note.Payments()->CountNotDeleted(), 1u);
    EXPECT_FALSE(payments.Modified());
  }
  // Yes clears the flag and the payments.
  {
    TScriptedPrompter prompter;
    prompter.Expect(TPromptKind::Question, kPaymentsSection, "DeletePaymentInformationPrompt", true);
    TNotePayments payments(Note, prompter);
    EXPECT_TRUE(payments.StoreBoxChanged(false));
    EXPECT_FALSE(Note.NoteData()->StorePaymentInformation.Value());
    // Counts the payments not deleted, since they are marked deleted and not necessarily gone from
    // the list.
    EXPECT_EQ(Note.Payments()->CountNotDeleted(), 0u);
    EXPECT_TRUE(payments.Modified());
    EXPECT_TRUE(prompter.Done());
  }
}

// Checks the button's state and the command against the same table, so that the two cannot drift
// apart; the last column is the signed amount expected to be booked.
TEST_F(AccountingNoteRules, FullPaymentBooksOnlyWhatRemainsOnTheBalancesSide) {
  struct TCase {
    int64_t Debit, Credit;
    std::vector<int64_t> Paid;
    bool Enabled;
    int64_t Added;
  };
  // What remains is the balance less the payments: 100.00 - 30.00 leaves 70.00 to book. 100.00 -
  // 120.00 leaves -20.00, which is not on the side of the balance, so nothing is booked. For a
  // credit note the signs turn round, and -100.00 is booked.
  const TCase cases[] = {
      {10000, 0, {3000}, true, 7000}, // debit 100.00, 30.00 paid
      {10000, 10000, {}, false, 0},   // balance 0
      {10000, 0, {12000}, false, 0},  // overpaid
      {0, 10000, {}, true, -10000},   // a credit note of -100.00
      {0, 10000, {-12000}, false, 0}, // a credit note overpaid
  };
  for (const TCase& c : cases) {
    // Each case has a note of its own, so payments of one do not count in the next.
    TAccountingNote note;
    note.NoteData()->StorePaymentInformation.SetValue(true);
    auto& record = *dynamic_cast<TAccountingNoteRecord*>(note.Records()->AddNew());
    record.Debit.SetValue(Zl(c.Debit));
    record.Credit.SetValue(Zl(c.Credit));
    for (int64_t paid : c.Paid) note.Payments()->NewItem()->Amount.SetValue(Zl(paid));
    TScriptedPrompter prompter;
    TNotePayments payments(note, prompter);
    EXPECT_EQ(payments.View(0).FullPaymentEnabled, c.Enabled) << c.Debit << " " << c.Credit;
    // Called for the disabled cases too: the command itself has to return null there and not rely
    // on the button being off.
    TPayment* added = payments.AddFullPayment(EncodeDate(2024, 5, 2));
    EXPECT_EQ(added != nullptr, c.Enabled);
    // The checks below read the added payment, which the disabled cases do not have.
    if (!added) continue;
    EXPECT_EQ(added->Amount.Value(), Zl(c.Added));
    EXPECT_EQ(added->Date.Value(), EncodeDate(2024, 5, 2));
    // The booked payment brings the remainder to exactly 0, which in turn switches the button off,
    // so a second click could not book it twice.
    EXPECT_EQ(payments.Remaining(), Currency());
    EXPECT_TRUE(payments.Modified());
    EXPECT_FALSE(payments.View(0).FullPaymentEnabled);
  }
}

// Goes through the window in one run: box not ticked, ticked, paid in full, payment deleted. Each
// step builds on the one before.
TEST_F(AccountingNoteRules, PaymentsViewEnablingAndAmounts) {
  AddRecord("Refaktura", 10000, 0);
  AddPayment(3000);
  TScriptedPrompter prompter;
  // The note already has a payment of 30.00 while its flag is still off, so the disabled buttons
  // come from the flag and not from an empty list.
  TNotePayments payments(Note, prompter);
  TPaymentsView view = payments.View(1);
  EXPECT_FALSE(view.PaymentsEnabled || view.EditEnabled || view.DeleteEnabled || view.FullPaymentEnabled)
      << "nothing while payment information is not stored";
  // Ticking the box needs no answer, although it drops the 30.00; the question belongs to
  // unticking.
  EXPECT_TRUE(payments.StoreBoxChanged(true));
  view = payments.View(1);
  EXPECT_TRUE(view.PaymentsEnabled && view.EditEnabled && view.DeleteEnabled && view.FullPaymentEnabled);
  // With 2 passed, editing is off and deleting stays on; with 0, deleting is off as well.
  EXPECT_FALSE(payments.View(2).EditEnabled);
  EXPECT_TRUE(payments.View(2).DeleteEnabled);
  EXPECT_FALSE(payments.View(0).DeleteEnabled);
  // Ticking marks the payments there were deleted.
  EXPECT_EQ(Note.Payments()->CountNotDeleted(), 0u);
  // Books 100.00 and not 70.00, because the 30.00 went when the box was ticked; the paid text
  // below shows this.
  payments.AddFullPayment(EncodeDate(2024, 5, 2));
  EXPECT_EQ(payments.View(0).PaidText, "Zapłacono: 100,00 zł");
  EXPECT_EQ(payments.View(0).RemainingText, "Pozostało do zapłaty: 0,00 zł");

  prompter.Expect(TPromptKind::Question, kPaymentsSection, "PaymentDeletePrompt", true);
  // Item 0 among those not deleted is the full payment, as the earlier payment is skipped by that
  // count.
  EXPECT_TRUE(payments.DeletePayments({Note.Payments()->NotDeletedItem(0)}));
  EXPECT_EQ(Note.Payments()->CountNotDeleted(), 0u);
}

TEST_F(AccountingNoteRules, AnAcceptedPaymentTicksTheBox) {
  TScriptedPrompter prompter;
  TNotePayments payments(Note, prompter);
  EXPECT_FALSE(payments.StoreTicked());
  // Changes the ticked state and the modified state of the object, while the note's own flag stays
  // as it was.
  payments.PaymentAccepted();
  EXPECT_TRUE(payments.StoreTicked());
  EXPECT_TRUE(payments.Modified());
  EXPECT_FALSE(Note.NoteData()->StorePaymentInformation.Value()) << "the box is stored when the window closes";
  // This call carries the tick over to the note, so a window that leaves it out would lose the
  // tick.
  payments.StoreBox();
  EXPECT_TRUE(Note.NoteData()->StorePaymentInformation.Value());
}

// A complete note: number, issuer, recipient and a titled line.
void Complete(TAccountingNote& note) {
  note.Data()->SerialNo.SetValue("NK/1/2024");
  // Both parties get a name and an address; the test of the checks shows that a missing name alone
  // makes a part incomplete.
  for (TCustomer* party : {note.Seller(), note.Purchaser()}) {
    party->Name.SetValue("Firma");
    party->Address.SetValue("ul. Długa 5\r\n00-950 Warszawa");
  }
  // The recipient gets no tax id, which keeps the tax id question out of the tests that do not set
  // one.
  note.Seller()->Nip.SetValue("525-000-00-01");
  // The line has a title but no amounts, and still counts as complete.
  dynamic_cast<TAccountingNoteRecord*>(note.Records()->AddNew())->Title.SetValue("Refaktura");
}

// Breaks one part at a time and runs the same note through a save answered Yes, a save answered
// No, an output and a preview.
TEST_F(AccountingNoteRules, ChecksAskOnSaveAndRefuseDuringOutput) {
  struct TCase {
    const char* Name;
    void (*Break)(TAccountingNote&);
    // Null for the number, which has no question: its error comes on a save as well as during
    // output.
    const char* Prompt; // asked on a save
    const char* Warn;   // the error during output
  };
  const TCase cases[] = {
      {"number", [](TAccountingNote& n) { n.Data()->SerialNo.SetValue(""); }, nullptr, "ErrorNoSerialNo"},
      {"recipient", [](TAccountingNote& n) { n.Purchaser()->Name.SetValue(""); }, "RecipientBlanksPrompt",
       "RecipientBlanksWarn"},
      {"issuer", [](TAccountingNote& n) { n.Seller()->Name.SetValue(""); }, "IssuerBlanksPrompt", "IssuerBlanksWarn"},
      {"records", [](TAccountingNote& n) { n.Records()->NotDeletedItem(0)->Title.SetValue(""); }, "RecordsBlanksPrompt",
       "RecordsBlanksWarn"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TAccountingNote note;
    Complete(note);
    {
      TScriptedPrompter none;
      EXPECT_TRUE(CheckNote(note, {}, none)) << "a complete note passes";
    }
    c.Break(note);
    // Ends the test if the broken part goes unnoticed, since the expectations below would then
    // check a complete note.
    ASSERT_NE(note.MissingParts(), 0u);
    for (const bool yes : {true, false}) {
      TScriptedPrompter prompter;
      if (c.Prompt)
        prompter.Expect(TPromptKind::Question, kNoteSection, c.Prompt, yes);
      else
        prompter.Expect(TPromptKind::Error, kNoteSection, c.Warn);
      // For the number both rounds expect the error and false, as there is no answer to give; for
      // the other parts the result is the answer.
      EXPECT_EQ(CheckNote(note, {/*Saving=*/true, /*Output=*/false}, prompter), c.Prompt && yes);
      EXPECT_TRUE(prompter.Done());
    }
    TScriptedPrompter output;
    output.Expect(TPromptKind::Error, kNoteSection, c.Warn);
    EXPECT_FALSE(CheckNote(note, {/*Saving=*/true, /*Output=*/true}, output));
    // `Output` is set here on purpose: not saving has to win over it, even for the missing number.
    TScriptedPrompter preview;
    EXPECT_TRUE(CheckNote(note, {/*Saving=*/false, /*Output=*/true}, preview)) << "the preview asks nothing";
  }
}

TEST_F(AccountingNoteRules, AnInvalidTaxIdAsksOnSaveAndOnOutput) {
  TAccountingNote note;
  Complete(note);
  // Ten digits that fail the check digit of a Polish tax id: weighted by 6, 5, 7, 2, 3, 4, 5, 6,
  // 7, the first nine add up to 230, which leaves 10 when divided by 11, and no digit can match
  // 10.
  note.Purchaser()->Nip.SetValue("123-456-78-90");
  for (const bool output : {false, true})
    for (const bool yes : {true, false}) {
      TScriptedPrompter prompter;
      // A question also during output, where a missing part would be an error; a Yes lets the note
      // out.
      prompter.Expect(TPromptKind::Question, kNoteSection, "InvalidNIPPrompt", yes);
      EXPECT_EQ(CheckNote(note, {true, output}, prompter), yes);
    }
}

// Totals beyond what an amount holds are refused before any question, also for the preview;
// none wraps into another figure.
TEST_F(AccountingNoteRules, TotalsBeyondWhatAnAmountHoldsAreRefused) {
  // The largest number of units an amount can have, so that a single cent more no longer fits.
  const Currency most = Currency::FromRaw(INT64_MAX);
  struct TCase {
    const char* Name;
    Currency FirstDebit, FirstCredit, SecondDebit, SecondCredit;
    bool Fits;
  };
  // The second pair makes 2 x 900 000 000 000 000.00, while an amount ends at about 922 337 203
  // 685 477.58. In "the whole balance" each sum fits, but the largest amount minus its negative
  // does not, so the difference needs a check of its own. In "the balance" the two largest sums
  // cancel out to 0.
  const TCase cases[] = {
      {"two debits", most, {}, Zl(1), {}, false},
      {"two credits", {}, Zl(900000000000000 * 100), {}, Zl(900000000000000 * 100), false},
      {"the balance", most, {}, {}, most, true}, // debit minus credit is 0
      {"a debit and a credit far apart", most, {}, {}, Zl(1), true},
      {"the whole balance", {}, {}, most, -most, false},
      {"small", Zl(1250), {}, {}, Zl(250), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TAccountingNote note;
    Complete(note);
    TAccountingNoteRecord& first = *note.Records()->NotDeletedItem(0);
    first.Debit.SetValue(c.FirstDebit);
    first.Credit.SetValue(c.FirstCredit);
    auto& second = *dynamic_cast<TAccountingNoteRecord*>(note.Records()->AddNew());
    second.Title.SetValue("Kaucja");
    second.Debit.SetValue(c.SecondDebit);
    second.Credit.SetValue(c.SecondCredit);
    EXPECT_EQ(NoteSumsFit(note), c.Fits);
    // The error has to come in the preview as well, so both values of `saving` expect the same
    // outcome.
    for (const bool saving : {true, false}) {
      TScriptedPrompter prompter;
      if (!c.Fits) prompter.Expect(TPromptKind::Error, kNoteSection, "ErrorSumsTooLarge");
      EXPECT_EQ(CheckNote(note, {saving, /*Output=*/false}, prompter), c.Fits);
      EXPECT_TRUE(prompter.Done());
    }
  }
}

// A line typed with which the note's totals or balance could not be held is told before it is
// stored; the line stays as it was.
TEST_F(AccountingNoteRules, ALineTypedWithWhichTheTotalsCannotBeHeldIsToldBeforeItIsStored) {
  TAccountingNote note;
  Complete(note);
  // Leaves room for about 22 337 203 685 477.58 more on the debit side, so the line by itself fits
  // and a second one as large does not.
  note.Records()->NotDeletedItem(0)->Debit.SetValue(Zl(900000000000000 * 100));
  auto& second = *dynamic_cast<TAccountingNoteRecord*>(note.Records()->AddNew());
  second.Title.SetValue("Kaucja");
  struct TCase {
    const char* Name;
    Currency Debit, Credit;
    bool Fits;
  };
  // A credit as large brings the balance to 0 and fits. A negative credit adds to the balance
  // instead: 900 000 000 000 000.00 less its negative is twice that amount, although both sums
  // fit.
  const TCase cases[] = {
      {"the debits", Zl(900000000000000 * 100), {}, false},
      {"a credit as large", {}, Zl(900000000000000 * 100), true},
      {"the balance", {}, Zl(-900000000000000 * 100), false},
      {"small", Zl(1250), {}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A copy outside the list, filled from the line as an edit form would hold it. The list is
    // reached through `second`, and only the copy gets the new amounts.
    TAccountingNoteRecord typed;
    typed.CopyProperties(second, /*onlyChanged=*/false, /*withLinks=*/true);
    typed.Debit.SetValue(c.Debit);
    typed.Credit.SetValue(c.Credit);
    EXPECT_EQ(NoteSumsFitWith(second, typed), c.Fits);
    EXPECT_EQ(second.Debit.Value(), Currency()) << "the line is as it was";
    // The note as stored still fits in the refused cases too, because the typed amounts never
    // reached it.
    EXPECT_TRUE(NoteSumsFit(note));
  }
}

TEST_F(AccountingNoteRules, NumberClash) {
  {
    // Nothing is scripted, as a number without a clash needs neither a question nor a warning.
    TScriptedPrompter prompter;
    EXPECT_EQ(ResolveNumberClash(tvx::rules::TNumberClash::None, "NK/1", false, prompter), TClashAnswer::Store);
  }
  for (const bool yes : {true, false}) {
    TScriptedPrompter prompter;
    prompter.Expect(TPromptKind::Question, kNoteSection, "ReplacePrompt", yes);
    EXPECT_EQ(ResolveNumberClash(tvx::rules::TNumberClash::SameKind, "NK/1", false, prompter),
              yes ? TClashAnswer::Replace : TClashAnswer::Refuse);
    EXPECT_TRUE(prompter.Shown().at(0).DefaultNo) << "the question starts on No";
    EXPECT_NE(prompter.Shown().at(0).Text.find("NK/1"), std::string::npos);
  }
  // The same clash with `output` set: an error takes the place of the question, so there is no
  // answer that could replace the other note.
  TScriptedPrompter output;
  output.Expect(TPromptKind::Error, kNoteSection, "ReplaceRefusedWarn");
  EXPECT_EQ(ResolveNumberClash(tvx::rules::TNumberClash::SameKind, "NK/1", true, output), TClashAnswer::Refuse);
  TScriptedPrompter other;
  // A warning and not a question: the note is stored under the shared number, here even during
  // output.
  other.Expect(TPromptKind::Warning, kNoteSection, "NumberOfOtherKindWarn");
  EXPECT_EQ(ResolveNumberClash(tvx::rules::TNumberClash::OtherKind, "NK/1", true, other), TClashAnswer::Store);
}

TEST_F(AccountingNoteRules, ListColumnsOverdueRowsAndFileNames) {
  EXPECT_EQ(ListColumnCount(false), 6u);
  EXPECT_EQ(ListColumnCount(true), 11u);
  for (const bool payments : {false, true}) {
    const std::vector<double> widths = ListColumnWidths(payments);
    ASSERT_EQ(widths.size(), ListColumnCount(payments));
    // Compared with a tolerance, since each width was divided by the sum and the rounding of the
    // doubles need not add up to exactly 1.
    EXPECT_NEAR(std::accumulate(widths.begin(), widths.end(), 0.0), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(widths[2] / widths[0], 3.0) << "the recipient three times the number";
  }
  const TDateTime today = EncodeDate(2024, 6, 20);
  // Maturity is 10 June and today 20 June: 7 days end on 17 June and 10 days on 20 June, both
  // overdue, while 14 days end on 24 June and are not.
  const TDateTime maturity = today - 10;
  EXPECT_TRUE(IsOverdue(true, Zl(100), maturity, 7, today));
  EXPECT_TRUE(IsOverdue(true, Zl(100), maturity, 10, today)) << "the last day counts";
  EXPECT_FALSE(IsOverdue(true, Zl(100), maturity, 14, today));
  EXPECT_FALSE(IsOverdue(false, Zl(100), maturity, 7, today)) << "no payment information";
  EXPECT_FALSE(IsOverdue(true, Currency(), maturity, 7, today)) << "nothing remains";
  EXPECT_FALSE(IsOverdue(true, Zl(100), EmptyDate, 7, today)) << "no maturity";
  EXPECT_EQ(NoteFileName("NK/1/2024"), "NK_1_2024");
}

} // namespace

namespace {

TEST_F(AccountingNoteRules, BatchOutputSkipsIncompleteNotesWithOneWarning) {
  TAccountingNote first, incomplete, last;
  Complete(first);
  Complete(incomplete);
  Complete(last);
  // `Complete` gives every note the same number, so the two that go out get their own and the
  // names show which ones came through and in what order.
  first.Data()->SerialNo.SetValue("NK/1/2024");
  // The skipped note stands in the middle, which shows that the run goes on after it.
  incomplete.Purchaser()->Name.SetValue("");
  last.Data()->SerialNo.SetValue("NK/3/2024");
  std::vector<std::string> names;
  std::vector<std::size_t> sizes;
  TScriptedPrompter prompter;
  prompter.Expect(TPromptKind::Warning, kListSection, "CantPrintIncomplete");
  const TNotesOutputResult result = OutputNotes(
      {&first, &incomplete, &last}, 1, 1,
      [&](const std::vector<std::string>& markup, const tvx::print::TDocumentPrintJob& job) {
        names.push_back(job.FileName);
        sizes.push_back(markup.size());
        EXPECT_EQ(job.Kind, dkAccountingNote);
        EXPECT_EQ(job.Sets, 1u);
      },
      prompter);
  EXPECT_EQ(result.Output, 2u);
  EXPECT_EQ(result.Incomplete, 1u);
  EXPECT_EQ(names, (std::vector<std::string>{"NK_1_2024", "NK_3_2024"}));
  for (std::size_t size : sizes) EXPECT_GT(size, 10u);
  EXPECT_TRUE(prompter.Done());

  // Without a skipped note there is no warning, so nothing is scripted here.
  TScriptedPrompter quiet;
  EXPECT_EQ(OutputNotes(
                {&first}, 1, 1, [](const std::vector<std::string>&, const tvx::print::TDocumentPrintJob&) {}, quiet)
                .Output,
            1u);
}

// Checks how the mode and the printer dialog's copies turn into pages and sets; the sheets printed
// are the pages times the sets.
TEST_F(AccountingNoteRules, ABatchPrintMakesThePrinterDialogsCopiesAsCopiesOfOneOriginal) {
  TAccountingNote note;
  Complete(note);
  note.Data()->SerialNo.SetValue("NK/7/2024");
  struct TCase {
    int32_t Headers;
    unsigned Dialog;
    std::size_t Originals, Copies; // in the pages sent, repeated `Sets` times
    unsigned Sets;
  };
  // Mode 3 with 2 copies asks for two originals and two copies, and the second original becomes a
  // copy: 1 + 3 pages in one set. Mode 2 has no original to keep single, so its one page is sent
  // as two sets.
  const TCase cases[] = {
      {3, 1, 1, 1, 1}, // the original and its copy
      {3, 2, 1, 3, 1}, // the dialog's two sets: one original, three copies
      {1, 2, 1, 1, 1}, // the original twice: the original and a copy
      {2, 2, 0, 1, 2}, // no original: the copy goes out twice
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "headers " << c.Headers << " dialog " << c.Dialog);
    TScriptedPrompter quiet;
    std::string text;
    // Starts at 0, which no case expects, so a run that never calls the output fails.
    unsigned sets = 0;
    std::string number;
    OutputNotes(
        {&note}, c.Headers, c.Dialog,
        [&](const std::vector<std::string>& markup, const tvx::print::TDocumentPrintJob& job) {
          // Joined into one text for counting the page breaks; they stand between pages, so there
          // is one page more than breaks.
          for (const std::string& line : markup) text += line + "\n";
          sets = job.Sets;
          number = job.Number;
        },
        quiet);
    // A page each (the markings are the printout's own tests'): the original's and the copies'.
    EXPECT_EQ(Occurrences(text, "<pagebreak />") + 1, c.Originals + c.Copies);
    EXPECT_EQ(sets, c.Sets);
    EXPECT_EQ(number, "NK/7/2024");
  }
}

TEST_F(AccountingNoteRules, FullyPaidRequestNamesEveryNoteAndItsKind) {
  const auto items = FullyPaidItems({4, 9, 12});
  // The kind is repeated for each id, so that the two lists pair up by position, and the ids keep
  // the order in which they were passed.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"action", "51"}, {"exaction", "13"}, {"id", "4;9;12"}, {"documenttype", "17;17;17"}};
  EXPECT_EQ(items, expected);
  TScriptedPrompter prompter;
  prompter.Expect(TPromptKind::Question, kListSection, "MakeFullyPaidPrompt", false);
  EXPECT_FALSE(MakeNotesFullyPaid({4}, prompter)) << "No sends nothing";
  // No question is scripted: an empty selection ends before the user is asked.
  TScriptedPrompter none;
  EXPECT_FALSE(MakeNotesFullyPaid({}, none)) << "nothing selected, nothing asked";
}

} // namespace
