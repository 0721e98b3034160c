// Tests of the vindication rules (accepted invoices, amounts in the document's currency, the
// interest of a record) and of reminders and demands with their records and deadline.
#include "core/data/reminder.h"

#include "core/base/languages.h"
#include "core/data/document_kinds.h"
#include "core/data/testing/built_in_tables.h"
#include "core/data/testing/due_invoice.h"
#include "core/data/testing/test_amounts.h"
#include "core/storage/db_storage.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

namespace Qmdataspace {
namespace {

using tvx::data::testing::TDueInvoice;

using tvx::data::testing::Day;
using tvx::data::testing::Zl;

constexpr uint32_t kPlnCurrency = 1;
constexpr uint32_t kEurCurrency = 2;
constexpr uint32_t kUsd = 3;

// The fixture holds one reminder in PLN, and every test gets a fresh one, so settings made in one
// test do not reach the next. Tests change its header, its interest settings and its records, then
// read amounts back through the records, which take the kind, issue date and settings from the
// reminder above them.
class ReminderTest : public tvx::data::testing::TBuiltInTablesTest {
protected:
  void SetUp() override {
    TBuiltInTablesTest::SetUp();
    Header().BaseCurrency.SetValue(kPlnCurrency);
    // A fixed issue date keeps the expected delays and interest independent of the day the tests
    // run; a test that needs another period sets its own date.
    Header().DateOfIssue.SetValue(Day(2021, 3, 11));
  }
  TBasicDocumentData& Header() { return *reminder_.Data(); }
  TReminderRecordsList& Records() { return *reminder_.Records(); }
  // The rate is a fraction per year, so 0.13 means 13 %. Whether it is used depends on the mode:
  // the single-rate mode reads it, while the record-rate and statutory modes do not.
  void SetInterest(uint32_t mode, double rate) {
    reminder_.VindicationData()->InterestMode.SetValue(mode);
    reminder_.VindicationData()->InterestRate.SetValue(rate);
  }
  // Amounts are in cents. The record gets a number but neither a document id nor a document type,
  // so it counts as complete yet not linked, and its own interest rate stays 0. The list keeps the
  // record, so the returned reference must not be used after Records().Clear().
  TReminderRecord& AddRecord(int64_t totalCents, TDateTime maturity, int64_t paidCents = 0) {
    TReminderRecord& record = *Records().NewItem();
    record.DocumentSeqNo.SetValue("FV/1");
    record.TotalAmount.SetValue(Zl(totalCents));
    record.PaidAmount.SetValue(Zl(paidCents));
    record.PaymentMaturity.SetValue(maturity);
    return record;
  }

  TReminder reminder_;
};

// Records whose amounts or sums an amount cannot hold: the list's sums are not held and each shows
// 0, never a wrapped figure; a pending amount (total less paid) beyond it makes none either.
TEST_F(ReminderTest, SumsBeyondWhatAnAmountHoldsAreNotHeld) {
  // In cents, so 5e18 in the ten-thousandths an amount stores, against a 64-bit limit of about
  // 9.22e18. One such amount fits and two together do not.
  constexpr int64_t kHalf = 50'000'000'000'000'000;
  const TDateTime due = Day(2021, 1, 10);
  struct Case {
    const char* What;
    TDocumentKind Kind;
    std::vector<std::pair<int64_t, int64_t>> Records; // total, paid
    double Rate;
    // The demand cases run from 10 January to 11 March, 60 days of interest. At a rate of 5.0, a
    // pending 9e18 bears about 7.4e18, so each fits alone but not their sum. At 0.5, 5e18 bears
    // only about 0.41e18 and the total still fits. At 50.0 the interest alone is about 4.1e19.
    bool Held;
  } const cases[] = {
      {"one record", dkPaymentReminder, {{kHalf, 0}}, 0, true},
      {"two records' pending sum", dkPaymentReminder, {{kHalf, 0}, {kHalf, 0}}, 0, false},
      {"a pending amount of a negative payment", dkPaymentReminder, {{kHalf * 12 / 10, -kHalf * 12 / 10}}, 0, false},
      {"a demand's delayed amount and its interest", dkPaymentDemand, {{kHalf * 18 / 10, 0}}, 5.0, false},
      {"a demand's interest held", dkPaymentDemand, {{kHalf, 0}}, 0.5, true},
      {"a demand's interest beyond", dkPaymentDemand, {{kHalf, 0}}, 50.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The cases share the fixture's reminder, so records left from the previous case would add to
    // the sums of this one.
    Records().Clear();
    Header().DocumentType.SetValue(ToNumber(c.Kind));
    SetInterest(imSingleRate, c.Rate);
    for (const auto& [total, paid] : c.Records) AddRecord(total, due, paid);
    EXPECT_EQ(Records().SumsHeld(), c.Held);
    // For sums that are held the flag is the whole check; the zero and sign checks below apply
    // only to sums that are not.
    if (c.Held) continue;
    for (const Currency sum : {Records().PendingAmount(), Records().TotalAmount()})
      EXPECT_GE(sum, Currency()) << "no wrapped figure";
    EXPECT_EQ(Records().TotalAmount(), Currency());
  }
}

// These are the defaults that a stored reminder is later compared against: the round-trip test
// picks a different kind, interest mode and text so that a lost value shows.
TEST_F(ReminderTest, NewReminderIsOfKind14WithStatutoryInterest) {
  EXPECT_EQ(reminder_.ObjectType(), otReminder);
  EXPECT_EQ(reminder_.DocumentKind(), dkPaymentReminder);
  const TVindicationDocumentData& settings = *reminder_.VindicationData();
  EXPECT_EQ(settings.InterestMode.Value(), uint32_t{imStatutory});
  EXPECT_EQ(settings.InterestRate.Value(), 0.0);
  EXPECT_EQ(settings.ForeText.Value(), "");
  EXPECT_EQ(settings.AfterText.Value(), "");
  EXPECT_EQ(reminder_.ReminderData()->RequestedPaymentDateMode.Value(), uint32_t{rpdFromIssue});
}

// The order of the steps matters. A refused kind must leave the current one, not reset it to kind
// 14, which shows only when the second refusal comes after the change to a demand.
TEST_F(ReminderTest, KindStaysAReminderOrADemand) {
  Header().DocumentType.SetValue(ToNumber(dkInterestNote));
  EXPECT_EQ(reminder_.DocumentKind(), dkPaymentReminder);
  Header().DocumentType.SetValue(ToNumber(dkPaymentDemand));
  EXPECT_EQ(reminder_.DocumentKind(), dkPaymentDemand);
  Header().DocumentType.SetValue(ToNumber(dkAccountingNote));
  EXPECT_EQ(reminder_.DocumentKind(), dkPaymentDemand);
  Header().DocumentType.SetValue(ToNumber(dkPaymentReminder));
  EXPECT_EQ(reminder_.DocumentKind(), dkPaymentReminder);
}

TEST_F(ReminderTest, TakesInvoicesInItsCurrencyOrRecalculatedIntoIt) {
  struct TCase {
    const char* Name;
    uint32_t Own;
    uint32_t InvoiceCurrency;
    uint32_t Second;
    bool Recalculated;
    int64_t PaidCents;
    bool Accepted;
    // When the invoice's second currency is the reminder's, the total is the second-currency total
    // stored on the invoice, not one worked out from the rate; both such cases therefore expect
    // 4500.00.
    int64_t TotalCents; // as taken in
    // Payments are converted with the rate of 4.5, in the direction the currencies call for:
    // 100.00 EUR becomes 450.00 PLN, and 450.00 PLN becomes 100.00 EUR.
    int64_t TakenPaidCents;
  } const cases[] = {
      {"same currency", kPlnCurrency, kPlnCurrency, 0, false, 10000, true, 100000, 10000},
      {"EUR invoice, PLN second", kPlnCurrency, kEurCurrency, kPlnCurrency, true, 10000, true, 450000, 45000},
      {"PLN invoice, EUR second", kEurCurrency, kPlnCurrency, kEurCurrency, true, 45000, true, 450000, 10000},
      {"third currency", kPlnCurrency, kUsd, kEurCurrency, true, 10000, false, 0, 0},
      {"second currency not recalculated", kPlnCurrency, kEurCurrency, kPlnCurrency, false, 10000, false, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Header().BaseCurrency.SetValue(c.Own);
    TDueInvoice invoice;
    invoice.SetId(7);
    invoice.Set("FV/7", Day(2021, 2, 1), Zl(100000), c.InvoiceCurrency);
    invoice.SetSecond(c.Second, c.Recalculated, 4.5, Zl(450000));
    invoice.Due = Day(2021, 2, 15);
    invoice.Pay(Day(2021, 2, 20), Zl(c.PaidCents));
    SetInterest(imSingleRate, 0.13);
    // This record has no owner and so cannot find a reminder by itself; the reminder whose
    // currency and rate apply is passed to FillFromDocument.
    TReminderRecord record;
    record.FillFromDocument(invoice, reminder_);
    EXPECT_EQ(reminder_.Accepts(invoice), c.Accepted);
    // A refused invoice must leave the record at its defaults, including the rate, which would
    // otherwise show the reminder's 0.13.
    if (!c.Accepted) {
      EXPECT_EQ(record.DocumentId.Value(), 0u) << "nothing changes";
      EXPECT_EQ(record.DocumentSeqNo.Value(), "");
      EXPECT_EQ(record.TotalAmount.Value(), Currency());
      EXPECT_EQ(record.InterestRate.Value(), 0.0);
      continue;
    }
    EXPECT_EQ(record.DocumentId.Value(), 7u);
    EXPECT_EQ(record.DocumentType.Value(), ToNumber(dkVatInvoice));
    EXPECT_EQ(record.DocumentSeqNo.Value(), "FV/7");
    EXPECT_EQ(record.DocumentDate.Value(), Day(2021, 2, 1));
    EXPECT_EQ(record.PaymentMaturity.Value(), Day(2021, 2, 15));
    EXPECT_EQ(record.TotalAmount.Value(), Zl(c.TotalCents));
    EXPECT_EQ(record.PaidAmount.Value(), Zl(c.TakenPaidCents));
    EXPECT_EQ(record.InterestRate.Value(), 0.13);
    EXPECT_TRUE(record.IsLinked());
  }
}

// The invoice gets neither a due date nor a payment, so the maturity falls back to 5 January and
// the paid amount is zero.
TEST_F(ReminderTest, InvoiceWithoutDueDateFallsDueOnItsIssueDate) {
  TDueInvoice invoice;
  invoice.Set("FV/8", Day(2021, 1, 5), Zl(5000));
  TReminderRecord record;
  record.FillFromDocument(invoice, reminder_);
  EXPECT_EQ(record.PaymentMaturity.Value(), Day(2021, 1, 5));
  EXPECT_EQ(record.PaidAmount.Value(), Currency());
}

TEST_F(ReminderTest, RecordInterestFollowsTheInterestMode) {
  Header().DocumentType.SetValue(ToNumber(dkPaymentDemand));
  // Ten days after the maturity below, in place of the fixture's 11 March.
  Header().DateOfIssue.SetValue(Day(2021, 1, 20));
  TReminderRecord& record = AddRecord(100000, Day(2021, 1, 10));
  // The record's own rate differs from the reminder's 0.13, so each mode gives a different figure
  // and a mix-up of the two rates shows.
  record.InterestRate.SetValue(0.2);
  SetInterest(imSingleRate, 0.13);
  EXPECT_EQ(record.Delay(), 10);
  // 1000.00 * 0.13 * 10 / 365 = 3.56. The ten days are 11 to 20 January: the day after the
  // maturity is the first to count and the issue date is the last.
  EXPECT_EQ(record.InterestAmount(), Zl(356)) << "10 days at 13 %";
  SetInterest(imRecordRate, 0.13);
  EXPECT_EQ(record.InterestAmount(), CalcInterest(Zl(100000), 0.2, Day(2021, 1, 11), Day(2021, 1, 20)));
  SetInterest(imStatutory, 0.13);
  EXPECT_EQ(record.InterestAmount(), CalcInterest(Zl(100000), 0.056, Day(2021, 1, 11), Day(2021, 1, 20)))
      << "the statutory 5.6 % of the period since 2020-05-29";
  // With the issue date on the maturity the delay is 0, so even a demand bears no interest.
  Header().DateOfIssue.SetValue(Day(2021, 1, 10));
  EXPECT_EQ(record.InterestAmount(), Currency()) << "no interest up to the maturity";
}

TEST_F(ReminderTest, ReminderRecordsCarryNoInterestDemandRecordsDo) {
  SetInterest(imSingleRate, 0.1);
  TReminderRecord& late = AddRecord(100000, Day(2021, 3, 1), 20000);
  // Due on the issue date itself, so it is pending but not delayed: the boundary between the two
  // sums.
  TReminderRecord& onTime = AddRecord(5000, Day(2021, 3, 11));
  TReminderRecord& deleted = AddRecord(7000, Day(2021, 1, 1));
  // A record marked deleted must drop out of every sum. Its 70.00 is long overdue, so counting it
  // would change the pending, delayed and interest figures alike.
  Records().MarkDeleted(&deleted);
  EXPECT_EQ(late.Delay(), 10);
  EXPECT_EQ(late.PendingAmount(), Zl(80000));
  EXPECT_EQ(late.DelayedAmount(), Zl(80000));
  EXPECT_EQ(late.InterestAmount(), Currency());
  // 800.00 left on the late record plus 50.00 on the one due today; the interest rate is set, but
  // a reminder adds none.
  EXPECT_EQ(Records().TotalAmount(), Zl(85000)) << "the record due today is listed, so it counts";

  // Only the kind changes here, so the interest that now appears, about 2.19 on 800.00 for ten
  // days at 10 %, comes from the kind alone.
  Header().DocumentType.SetValue(ToNumber(dkPaymentDemand));
  const Currency interest = CalcInterest(Zl(80000), 0.1, Day(2021, 3, 2), Day(2021, 3, 11));
  EXPECT_NE(interest, Currency());
  EXPECT_EQ(late.InterestAmount(), interest);
  EXPECT_EQ(onTime.Delay(), 0);
  EXPECT_EQ(onTime.DelayedAmount(), Currency());
  EXPECT_EQ(onTime.InterestAmount(), Currency());
  EXPECT_EQ(Records().PaidAmount(), Zl(20000));
  EXPECT_EQ(Records().PendingAmount(), Zl(85000)) << "the record due today counts as pending";
  EXPECT_EQ(Records().DelayedAmount(), Zl(80000));
  EXPECT_EQ(Records().InterestAmount(), interest);
  EXPECT_EQ(Records().TotalAmount(), Zl(85000) + interest) << "and in the total, bearing no interest";
}

TEST_F(ReminderTest, TypedInRecordIsCompleteWithANumberAndNotLinked) {
  EXPECT_TRUE(Records().AllComplete());
  TReminderRecord& typed = AddRecord(1000, Day(2021, 3, 1));
  EXPECT_TRUE(typed.IsComplete());
  EXPECT_FALSE(typed.IsLinked());
  EXPECT_FALSE(reminder_.HasLinkedRecords());
  typed.DocumentId.SetValue(5);
  EXPECT_FALSE(typed.IsLinked()) << "a kind is needed as well";
  typed.DocumentType.SetValue(ToNumber(dkVatInvoice));
  EXPECT_TRUE(reminder_.HasLinkedRecords());
  // Spaces alone do not count as a number, so one such record makes the whole list incomplete.
  typed.DocumentSeqNo.SetValue("  ");
  EXPECT_FALSE(Records().AllComplete());
}

// The seller is the issuer and the purchaser the recipient. The test starts with every part
// missing, fills them all, then blanks one address to show that its flag comes back alone.
TEST_F(ReminderTest, MissingPartsNameTheNumberPartiesAndRecords) {
  AddRecord(1000, Day(2021, 3, 1)).DocumentSeqNo.SetValue("");
  EXPECT_EQ(reminder_.MissingParts(), uint32_t{mpSerialNo | mpRecipient | mpIssuer | mpLines});
  Header().SerialNo.SetValue("W/1");
  for (TCustomer* party : {reminder_.Seller(), reminder_.Purchaser()}) {
    party->Name.SetValue("Firma");
    party->Address.SetValue("Kraków");
  }
  // The number goes to the record in the list, since a single record without one is enough to
  // raise mpLines.
  Records().Item(0)->DocumentSeqNo.SetValue("FV/1");
  EXPECT_EQ(reminder_.MissingParts(), 0u);
  reminder_.Purchaser()->Address.SetValue(" ");
  EXPECT_EQ(reminder_.MissingParts(), uint32_t{mpRecipient});
  EXPECT_EQ(reminder_.Seller()->PartyRole(&reminder_), prOwnParty);
  EXPECT_EQ(reminder_.Purchaser()->PartyRole(&reminder_), prCounterparty);
}

// Counting months keeps the day of the month, or takes the last day when the month is shorter: 31
// January plus 1 gives 28 February, while 31 March less 14 gives 31 January 2020. A fixed date
// ignores both count and base, and the unknown mode 4 gives the empty date.
TEST_F(ReminderTest, DeadlineIsAFixedDateOrCountedFromTheBaseDate) {
  struct TCase {
    uint32_t Mode;
    int32_t Count;
    TDateTime Base;
    TDateTime Deadline;
  } const cases[] = {
      {tmFixedDate, 5, Day(2021, 1, 31), Day(2021, 6, 1)}, {tmDays, 14, Day(2021, 1, 31), Day(2021, 2, 14)},
      {tmWeeks, 2, Day(2021, 1, 31), Day(2021, 2, 14)},    {tmMonths, 1, Day(2021, 1, 31), Day(2021, 2, 28)},
      {tmMonths, 13, Day(2020, 1, 31), Day(2021, 2, 28)},  {tmMonths, -1, Day(2021, 3, 31), Day(2021, 2, 28)},
      {tmMonths, -14, Day(2021, 3, 31), Day(2020, 1, 31)}, {4, 1, Day(2021, 1, 31), EmptyDate},
  };
  TAppointedDate& deadline = *reminder_.AppointedDate();
  deadline.Date.SetValue(Day(2021, 6, 1));
  for (const TCase& c : cases) {
    deadline.TimingMode.SetValue(c.Mode);
    deadline.Count.SetValue(c.Count);
    EXPECT_EQ(deadline.MaturityDate(c.Base), c.Deadline) << c.Mode << " " << c.Count;
  }
}

TEST_F(ReminderTest, DeadlineInWordsTakesTheLanguagesPlurals) {
  // Languages are global state. Resetting before and after keeps this shell from meeting, or
  // leaking into, other tests.
  ResetLanguages();
  ASSERT_TRUE(GTL_ActivateShell(GTL_CreateNewShell()));
  ASSERT_TRUE(
      GTL_LoadShellMem("[HEAD]\nName=T\n[NUMBERS]\nDateFormat=yyyy-mm-dd\n[PAYMENTS]\nPaymentDateToWords=pl\n"));
  TAppointedDate deadline;
  deadline.Date.SetValue(Day(2021, 6, 1));
  struct TCase {
    uint32_t Mode;
    int32_t Count;
    bool PreferDate;
    const char* Words;
  } const cases[] = {
      {tmWeeks, 22, false, "22 tygodnie"}, {tmMonths, -2, false, "-2 miesiące"},   {tmDays, 1, false, "1 dzień"},
      {tmDays, 10, true, "2021-01-11"},    {tmFixedDate, 10, false, "2021-06-01"},
  };
  for (const TCase& c : cases) {
    deadline.TimingMode.SetValue(c.Mode);
    deadline.Count.SetValue(c.Count);
    EXPECT_EQ(deadline.PaymentDateToWords(Day(2021, 1, 1), c.PreferDate), c.Words);
  }
  ResetLanguages();
}

TEST_F(ReminderTest, RoundTripsWithItsPartsThroughStoreAndFile) {
  Header().SerialNo.SetValue("W/3");
  Header().DocumentType.SetValue(ToNumber(dkPaymentDemand));
  SetInterest(imRecordRate, 0.11);
  reminder_.VindicationData()->ForeText.SetValue("Wzywamy");
  reminder_.AppointedDate()->TimingMode.SetValue(tmWeeks);
  reminder_.AppointedDate()->Count.SetValue(3);
  AddRecord(12300, Day(2021, 3, 1)).InterestRate.SetValue(0.2);
  AddRecord(4500, Day(2021, 2, 1));
  Dbstorage::DBStorage().InsertTree(reminder_);
  tvx::data::testing::ReloadStoreFromStream();

  // A new reminder starts as kind 14 with statutory interest and a count of 1, so the values
  // checked below can only come from the store.
  TReminder fetched;
  fetched.SetId(reminder_.Id());
  Dbstorage::DBStorage().Fetch(fetched);
  EXPECT_EQ(fetched.DocumentKind(), dkPaymentDemand);
  EXPECT_EQ(fetched.VindicationData()->InterestMode.Value(), uint32_t{imRecordRate});
  EXPECT_EQ(fetched.VindicationData()->ForeText.Value(), "Wzywamy");
  EXPECT_EQ(fetched.AppointedDate()->Count.Value(), 3);
  ASSERT_EQ(fetched.Records()->Count(), 2u);
  EXPECT_EQ(fetched.Records()->Item(0)->InterestRate.Value(), 0.2);
  // The total includes interest, so it also depends on the kind, issue date, interest mode and
  // record rates having been kept.
  EXPECT_EQ(fetched.Records()->TotalAmount(), Records().TotalAmount());
  // The first record alone bears about 0.67: 123.00 at 20 % for ten days.
  EXPECT_NE(fetched.Records()->InterestAmount(), Currency());
}

} // namespace
} // namespace Qmdataspace
