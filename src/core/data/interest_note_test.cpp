// Tests of interest notes: records made from an invoice's late payments, their interest and
// delay, the note's kind, completeness, payments and storing.
#include "core/data/interest_note.h"

#include "core/data/document_kinds.h"
#include "core/data/testing/built_in_tables.h"
#include "core/data/testing/due_invoice.h"
#include "core/data/testing/test_amounts.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

namespace Qmdataspace {
namespace {

using tvx::data::testing::TDueInvoice;

using tvx::data::testing::Day;
using tvx::data::testing::Zl;

// The fixture pairs a note in currency 1, charging a single rate of 0.1, with an invoice of
// 1000.00 issued on 26 April 2021 and due on 10 May. The tests add payments to the invoice, turn
// it into records through AddRecordsFromDocument and compare the interest with CalcInterest called
// directly.
class InterestNoteTest : public tvx::data::testing::TBuiltInTablesTest {
protected:
  void SetUp() override {
    TBuiltInTablesTest::SetUp();
    // The note's currency decides which invoices it accepts: the refusal test below relies on the
    // note staying in currency 1 while the invoice moves to 2.
    note_.Data()->BaseCurrency.SetValue(1);
    // With a single rate the expected interest is one CalcInterest call per record, whatever the
    // table of statutory periods holds.
    note_.VindicationData()->InterestMode.SetValue(imSingleRate);
    note_.VindicationData()->InterestRate.SetValue(0.1);
    invoice_.SetId(12);
    invoice_.Set("FV/12", Day(2021, 4, 26), Zl(100000));
    invoice_.Due = Day(2021, 5, 10);
  }
  // The dereference needs a note with a data part; note_ has one because it is not built as a
  // shell.
  TInterestNoteRecordsList& Records() { return *note_.Records(); }

  TInterestNote note_;
  TDueInvoice invoice_;
};

TEST_F(InterestNoteTest, NewNoteIsOfKind16WithItsParts) {
  EXPECT_EQ(note_.ObjectType(), otInterestNote);
  EXPECT_EQ(note_.DocumentKind(), dkInterestNote);
  EXPECT_NE(note_.PaymentTerms(), nullptr);
  EXPECT_NE(note_.Payments(), nullptr);
  EXPECT_FALSE(note_.NoteData()->StorePaymentInformation.Value());
  // The kind is written straight to the header, past the note itself, and must still read back as
  // an interest note.
  note_.Data()->DocumentType.SetValue(ToNumber(dkPaymentDemand));
  EXPECT_EQ(note_.DocumentKind(), dkInterestNote);
}

TEST_F(InterestNoteTest, EachLatePaymentBecomesARecord) {
  // Only the second payment may give a record: the first falls on the due date, which is not late,
  // and the third is late but of amount 0.
  invoice_.Pay(Day(2021, 5, 10), Zl(30000));
  invoice_.Pay(Day(2021, 5, 20), Zl(70000));
  invoice_.Pay(Day(2021, 5, 21), Zl(0));
  Records().AddRecordsFromDocument(invoice_);
  ASSERT_EQ(Records().Count(), 1u);
  const TInterestNoteRecord& record = *Records().Item(0);
  EXPECT_TRUE(record.Inserted());
  EXPECT_EQ(record.DocumentId.Value(), 12u);
  EXPECT_EQ(record.DocumentType.Value(), ToNumber(dkVatInvoice));
  EXPECT_EQ(record.DocumentSeqNo.Value(), "FV/12");
  EXPECT_EQ(record.DocumentDate.Value(), Day(2021, 4, 26));
  EXPECT_EQ(record.Amount.Value(), Zl(70000));
  EXPECT_EQ(record.PaymentMaturity.Value(), Day(2021, 5, 10));
  EXPECT_EQ(record.PaymentDate.Value(), Day(2021, 5, 20));
  EXPECT_EQ(record.InterestRate.Value(), 0.1);
  // From 10 to 20 May is 10 days, and the interest also runs over 10 days because it starts on 11
  // May and counts both ends.
  EXPECT_EQ(record.Delay(), 10);
  EXPECT_EQ(record.InterestAmount(), CalcInterest(Zl(70000), 0.1, Day(2021, 5, 11), Day(2021, 5, 20)));
  EXPECT_TRUE(note_.HasLinkedRecords());
}

TEST_F(InterestNoteTest, PaymentsOnTimeAddNothing) {
  invoice_.Pay(Day(2021, 5, 9), Zl(30000));
  // The due date itself is the last day on time. The record of amount 0 is not added either, since
  // the invoice does have tracked payments.
  invoice_.Pay(Day(2021, 5, 10), Zl(70000));
  Records().AddRecordsFromDocument(invoice_);
  EXPECT_EQ(Records().Count(), 0u);
}

TEST_F(InterestNoteTest, InvoiceWithoutTrackedPaymentsGivesOneRecordToFillIn) {
  // The first pass has no payment at all; the second has a late one on a list whose tracking is
  // switched off. Both must end in the same single record.
  for (const bool paymentOnUntrackedList : {false, true}) {
    SCOPED_TRACE(paymentOnUntrackedList);
    // Both passes share one note, so without this the second would find the first pass's record as
    // well.
    Records().Clear();
    if (paymentOnUntrackedList) {
      invoice_.Pay(Day(2021, 5, 20), Zl(70000));
      // With tracking still on, this payment would give a record of 700.00 paid on 20 May instead
      // of one of amount 0.
      invoice_.InvoiceData()->StorePaymentInformation.SetValue(false);
    }
    Records().AddRecordsFromDocument(invoice_);
    ASSERT_EQ(Records().Count(), 1u);
    const TInterestNoteRecord& record = *Records().Item(0);
    EXPECT_EQ(record.Amount.Value(), Currency());
    EXPECT_EQ(record.PaymentMaturity.Value(), Day(2021, 5, 10));
    EXPECT_EQ(record.PaymentDate.Value(), Day(2021, 5, 10));
    EXPECT_EQ(record.Delay(), 0);
    EXPECT_EQ(record.InterestAmount(), Currency());
  }
}

TEST_F(InterestNoteTest, RefusedInvoiceAddsNothingAndPaymentsGoIntoTheNotesCurrency) {
  invoice_.Data()->BaseCurrency.SetValue(2);
  invoice_.Pay(Day(2021, 5, 20), Zl(10000));
  // The payment is late and above 0, so only the currency can be the reason that nothing is added.
  Records().AddRecordsFromDocument(invoice_);
  EXPECT_EQ(Records().Count(), 0u) << "a EUR invoice without PLN as second currency";
  // The second currency is now the note's own, at a rate of 4.5: the late payment of 100.00
  // becomes a record of 450.00.
  invoice_.SetSecond(1, /*recalculated=*/true, 4.5, Zl(450000));
  Records().AddRecordsFromDocument(invoice_);
  ASSERT_EQ(Records().Count(), 1u);
  EXPECT_EQ(Records().Item(0)->Amount.Value(), Zl(45000));
}

TEST_F(InterestNoteTest, InterestAndWhatRemainsToBePaid) {
  // An empty list is the base case: no interest, complete because no record lacks a number, and so
  // no missing lines.
  EXPECT_EQ(Records().InterestAmount(), Currency());
  EXPECT_TRUE(Records().AllComplete());
  EXPECT_EQ(note_.MissingParts() & mpLines, 0u);
  invoice_.Pay(Day(2021, 5, 20), Zl(70000));
  invoice_.Pay(Day(2021, 6, 9), Zl(30000));
  Records().AddRecordsFromDocument(invoice_);
  // This record stands for one typed by hand: it has no document number and is given no rate, yet
  // the total below expects the note's 0.1 for it.
  TInterestNoteRecord& typed = *Records().NewItem();
  typed.Amount.SetValue(Zl(50000));
  typed.PaymentMaturity.SetValue(Day(2021, 1, 31));
  typed.PaymentDate.SetValue(Day(2021, 3, 1));
  EXPECT_EQ(note_.MissingParts() & mpLines, uint32_t{mpLines}) << "a record without a number";
  // Each record is computed over its own days and then added: 10 days for 700.00, 30 for 300.00
  // and 29 for 500.00, the last counted from 1 February to 1 March.
  const Currency total = CalcInterest(Zl(70000), 0.1, Day(2021, 5, 11), Day(2021, 5, 20)) +
                         CalcInterest(Zl(30000), 0.1, Day(2021, 5, 11), Day(2021, 6, 9)) +
                         CalcInterest(Zl(50000), 0.1, Day(2021, 2, 1), Day(2021, 3, 1));
  EXPECT_EQ(Records().InterestAmount(), total);
  // Marking the typed record deleted takes out both its interest and its missing number, although
  // the two other records stay as they were.
  Records().MarkDeleted(&typed);
  EXPECT_TRUE(Records().AllComplete());
  const Currency linked = total - CalcInterest(Zl(50000), 0.1, Day(2021, 2, 1), Day(2021, 3, 1));
  EXPECT_EQ(note_.AmountToBePaid(), linked);
  note_.Payments()->NewItem()->Amount.SetValue(Zl(100));
  EXPECT_EQ(note_.Payments()->RemainingAmount(), linked - Zl(100));
  // The payments list hangs under the note's data part, but the document it reports is the note
  // above that part.
  EXPECT_EQ(note_.Payments()->Document(), &note_);
}

// The interest of records whose sum (or one record's interest) an amount cannot hold.
TEST_F(InterestNoteTest, InterestBeyondWhatAnAmountHoldsIsNotHeld) {
  // Each record added here runs for a full year, so its interest is about its amount times the
  // note's rate.
  const auto add = [this](int64_t cents) {
    TInterestNoteRecord& record = *Records().NewItem();
    record.Amount.SetValue(Zl(cents));
    record.PaymentMaturity.SetValue(Day(2020, 1, 31));
    record.PaymentDate.SetValue(Day(2021, 1, 31));
  };
  note_.VindicationData()->InterestRate.SetValue(0.6);
  add(80'000'000'000'000'000); // 60 % of 800 bln zł over a year
  EXPECT_TRUE(Records().SumsHeld());
  // One record carries about 48'000'000'000'000'000 cents of interest, which fits; two carry about
  // 96'000'000'000'000'000, which does not.
  add(80'000'000'000'000'000);
  EXPECT_FALSE(Records().SumsHeld()) << "the sum of two";
  // The amount falls back to 0, the same as for an empty list, so only SumsHeld tells the two
  // apart.
  EXPECT_EQ(Records().InterestAmount(), Currency());
  Records().Clear();
  // At a rate of 2.0 a single record's interest is already about 160'000'000'000'000'000 cents, so
  // the check fails before there is a sum to make.
  note_.VindicationData()->InterestRate.SetValue(2.0);
  add(80'000'000'000'000'000);
  EXPECT_FALSE(Records().SumsHeld()) << "one record's interest";
  EXPECT_EQ(Records().InterestAmount(), Currency());
}

TEST_F(InterestNoteTest, RoundTripsWithItsPartsThroughStoreAndFile) {
  note_.Data()->SerialNo.SetValue("NO/1");
  note_.NoteData()->StorePaymentInformation.SetValue(true);
  invoice_.Pay(Day(2021, 5, 20), Zl(70000));
  Records().AddRecordsFromDocument(invoice_);
  note_.Payments()->NewItem()->Amount.SetValue(Zl(150));
  Dbstorage::DBStorage().InsertTree(note_);
  // The store is rebuilt from its stream before the fetch, so the values below have passed through
  // the file form too.
  tvx::data::testing::ReloadStoreFromStream();

  TInterestNote fetched;
  fetched.SetId(note_.Id());
  Dbstorage::DBStorage().Fetch(fetched);
  ASSERT_EQ(fetched.Records()->Count(), 1u);
  EXPECT_EQ(fetched.Records()->Item(0)->Amount.Value(), Zl(70000));
  EXPECT_TRUE(fetched.NoteData()->StorePaymentInformation.Value());
  ASSERT_EQ(fetched.Payments()->Count(), 1u);
  const TPayment& payment = *fetched.Payments()->Item(0);
  // Payments are stored against the note's data part, not the note: both the type and the id name
  // that part.
  EXPECT_EQ(payment.DocumentType.Value(), ToNumber(otInterestNoteData));
  EXPECT_EQ(payment.DocumentId.Value(), fetched.NoteData()->Id());
  // The remainder is computed again from what was fetched, so it matches only if the records, the
  // interest settings and the payment all came back.
  EXPECT_EQ(fetched.Payments()->RemainingAmount(), note_.Payments()->RemainingAmount());
}

} // namespace
} // namespace Qmdataspace
