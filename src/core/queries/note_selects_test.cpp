// Selects 69 and 72 (interest notes), 76 and 77 (accounting notes): the columns by switch, the
// totals, the payment state, the due dates and the record rows of the CSV lists.
#include "core/data/accounting_note.h"
#include "core/data/document_kinds.h"
#include "core/data/interest_note.h"
#include "core/data/payment_terms.h"
#include "core/data/testing/test_amounts.h"
#include "core/objects/store_changes.h"
#include "core/queries/document_columns.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/result_rows.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Queries;
using tvx::queries::testing::ResultColumn;
using tvx::queries::testing::ResultColumnIds;
using tvx::queries::testing::ResultRows;
using tvx::queries::testing::TResultRow;

namespace {

using Strings = std::vector<std::string>;
using namespace Qmdataspace;

TDateTime DayOf2023(int month, int day) { return EncodeDate(2023, month, day); }
using tvx::data::testing::Zl;

// Two empty bounds let notes of every date through, and the third parameter turns the switch on.
// It adds columns to selects 69 and 76, and rows to 72 and 77.
const Strings kSwitchOn = {"", "", "1"};

// How a note's payments are due: a payment mode and a deadline of `count` days after issue.
struct TTerms {
  // With these defaults a note issued on 1 April 2023 is due on 15 April. Cases about cash or a
  // fixed date pass their own values.
  uint32_t Mode = pmTransfer;
  uint32_t Timing = tmDays;
  int32_t Count = 14;
};

void SetTerms(TPaymentTerms* terms, const TTerms& plan) {
  terms->Mode.SetValue(plan.Mode);
  terms->TimingMode.SetValue(plan.Timing);
  terms->Count.SetValue(plan.Count);
  // Set for every note, but it only matters with tmFixedDate, where the due date is 5 May. With
  // tmDays the expected dates come from the count, so a 5 May in such a row would show that the
  // timing mode was ignored.
  terms->Date.SetValue(DayOf2023(5, 5));
}

// One late payment: the amount paid `days` days after its due date of 1 March, at a yearly rate.
struct TLatePayment {
  // Amounts are in hundredths, so 365000 is 3650.00. The rate is a fraction of one, 0.2 for 20 %,
  // and Days of 0 means paid on the due date, which bears no interest.
  int64_t Cents;
  double Rate;
  int Days = 10;
};

// Debit and Credit are in hundredths too: 10000 appears in the results as 100.
struct TRecord {
  std::string Title;
  int64_t Debit;
  int64_t Credit;
};

class NoteSelectsTest : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    SelectTest::SetUp();
    Builder = std::make_unique<tvx::queries::testing::TCompanyBuilder>(Dbstorage::DBStorage());
    // The customer whose name the tests expect as the recipient, in column 422 of the lists and
    // column 1836 of the CSV list.
    Builder->AddCustomer({"Gmina Wólka", "Wólka 1\r\n21-001", "713-000-00-01"});
  }

  static tvx::queries::testing::TDocumentPlan Plan(TDocumentKind kind, const std::string& number, bool tracked,
                                                   std::vector<tvx::queries::testing::TPaymentPlan> payments) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = kind;
    plan.Number = number;
    // Every note of these tests is issued on this day. The period tests rely on it: 1 April to 1
    // April finds the notes, while a period from 2 April finds none.
    plan.Issued = DayOf2023(4, 1);
    plan.TrackPayments = tracked;
    plan.Payments = std::move(payments);
    return plan;
  }

  uint32_t AddInterestNote(const std::string& number, const std::vector<TLatePayment>& records, bool tracked = false,
                           std::vector<tvx::queries::testing::TPaymentPlan> payments = {}, TTerms terms = {}) {
    tvx::queries::testing::TDocumentPlan plan = Plan(dkInterestNote, number, tracked, std::move(payments));
    plan.Adjust = [=](TBasicDocument& d) {
      auto& note = dynamic_cast<TInterestNote&>(d);
      note.Data()->Remarks.SetValue("Odsetki");
      // Makes each record's own rate count, so that the expected interest follows from the numbers
      // in the test alone.
      note.VindicationData()->InterestMode.SetValue(imRecordRate);
      SetTerms(note.PaymentTerms(), terms);
      // Leaves only the records planned by the test. An empty list thus gives a note without
      // records, which the CSV tests need.
      note.Records()->Clear();
      for (std::size_t i = 0; i < records.size(); ++i) {
        auto* record = dynamic_cast<TInterestNoteRecord*>(note.Records()->AddNew());
        record->DocumentSeqNo.SetValue("FV/" + std::to_string(i + 1));
        record->DocumentDate.SetValue(DayOf2023(2, 1));
        record->PaymentMaturity.SetValue(DayOf2023(3, 1));
        // Counted from the due date, so Days is the delay the select should report: 10 days after
        // 1 March is 11 March.
        record->PaymentDate.SetValue(DayOf2023(3, 1) + records[i].Days);
        record->Amount.SetValue(Zl(records[i].Cents));
        record->InterestRate.SetValue(records[i].Rate);
      }
    };
    return Builder->AddDocument(plan);
  }

  uint32_t AddAccountingNote(const std::string& number, const std::vector<TRecord>& records, bool tracked = false,
                             std::vector<tvx::queries::testing::TPaymentPlan> payments = {}, TTerms terms = {}) {
    tvx::queries::testing::TDocumentPlan plan = Plan(dkAccountingNote, number, tracked, std::move(payments));
    plan.Adjust = [=](TBasicDocument& d) {
      auto& note = dynamic_cast<TAccountingNote&>(d);
      SetTerms(note.PaymentTerms(), terms);
      note.Records()->Clear();
      for (const TRecord& plan : records) {
        auto* record = dynamic_cast<TAccountingNoteRecord*>(note.Records()->AddNew());
        record->Title.SetValue(plan.Title);
        record->Debit.SetValue(Zl(plan.Debit));
        record->Credit.SetValue(Zl(plan.Credit));
      }
    };
    return Builder->AddDocument(plan);
  }

  static TResultRow Only(uint32_t selectId, const Strings& params) {
    const std::vector<TResultRow> rows = ResultRows(Select(selectId, params));
    EXPECT_EQ(rows.size(), 1u) << selectId;
    return rows.empty() ? TResultRow{} : rows[0];
  }

  // Compares only the columns named in `values`, so a case can state just what it is about. The
  // missing column is an assertion because row.at would throw on it; the assertion ends this
  // helper, not the test that called it.
  static void ExpectValues(const TResultRow& row, const TResultRow& values, const std::string& what) {
    for (const auto& [column, value] : values) {
      ASSERT_TRUE(row.count(column)) << what << ": no column " << column;
      EXPECT_EQ(row.at(column), value) << what << ", column " << column;
    }
  }

  std::unique_ptr<tvx::queries::testing::TCompanyBuilder> Builder;
};

// 3650.00 paid 10 days late at 20 % a year is 20.00 of interest in 2023.
const TLatePayment kTwenty{365000, 0.2};

// Runs without any note, so the columns have to come from the select itself and not from its rows.
// The lists of ids are compared in order, which makes a moved column fail as much as a missing
// one.
TEST_F(NoteSelectsTest, DeclaresTheColumnsByTheSwitch) {
  struct Case {
    uint32_t SelectId;
    Strings Params;
    std::vector<uint32_t> Columns;
  };
  const std::vector<uint32_t> interestOff = {1361, 1793, 1795, 422, 1364, 326};
  const std::vector<uint32_t> interestOn = {1361, 1793, 1795, 422, 1905, 1904, 1364, 1194, 1365, 1366, 1343, 326};
  const std::vector<uint32_t> interestCsv = {1793, 1795, 1403, 1833, 1834, 1835, 1836, 1837, 1838, 1905, 1904,
                                             1314, 1315, 1316, 1317, 1318, 1321, 1319, 1322, 1364, 1801};
  const std::vector<uint32_t> accountingOff = {1471, 1793, 1795, 422, 1473, 1474, 326, 1492};
  const std::vector<uint32_t> accountingOn = {1471, 1793, 1795, 422,  1905, 1904, 1473,
                                              1474, 1194, 1476, 1475, 1453, 326,  1492};
  const std::vector<uint32_t> accountingCsv = {1793, 1795, 1478, 1833, 1834, 1835, 1836, 1837, 1838,
                                               1905, 1904, 1492, 1493, 1494, 1479, 1480, 1801};
  // A switch of "0" and one that is not a number both count as off. For 72 and 77 the columns are
  // the same with and without the switch.
  const Case cases[] = {
      {69, {"2023-01-01", "2023-12-31"}, interestOff},
      {69, kSwitchOn, interestOn},
      {72, {}, interestCsv},
      {72, kSwitchOn, interestCsv},
      {76, {"", ""}, accountingOff},
      {76, {"", "", "0"}, accountingOff},
      {76, {"", "", "abc"}, accountingOff},
      {76, kSwitchOn, accountingOn},
      {77, {}, accountingCsv},
      {77, kSwitchOn, accountingCsv},
  };
  for (const Case& c : cases) {
    const TSelectRequest request = Select(c.SelectId, c.Params);
    EXPECT_EQ(ResultColumnIds(request), c.Columns) << c.SelectId << " with " << c.Params.size() << " parameters";
    EXPECT_TRUE(request.Values.empty()) << "no notes, no rows";
  }
}

// Each note stands for one rule of the list: payments kept but not tracked, payments entered out
// of order, none at all, cash terms without records, and a rate with more than four decimals.
TEST_F(NoteSelectsTest, InterestNoteListsTotalAndPaymentState) {
  const uint32_t untracked = AddInterestNote("NO/1", {kTwenty}, false, {{DayOf2023(4, 3), Zl(1000)}});
  // The later payment is entered first, so taking the last one entered would give 10 April instead
  // of 20 April. The amounts are 10 + 5.50 = 15.5 paid and 20 - 15.5 = 4.5 remaining.
  const uint32_t tracked =
      AddInterestNote("NO/2", {kTwenty}, true, {{DayOf2023(4, 20), Zl(1000)}, {DayOf2023(4, 10), Zl(550)}});
  // 3650 × 0.125 × 10 / 365 = 12.5, all of it remaining as nothing has been paid.
  const uint32_t unpaid = AddInterestNote("NO/3", {{365000, 0.125}}, true);
  const uint32_t cash = AddInterestNote("NO/4", {}, false, {}, {pmPaidInCash, tmDays, 14});
  AddInterestNote("NO/5", {{100, 11.23456}});
  struct Case {
    const char* What;
    uint32_t Note;
    TResultRow Values;
  };
  const Case cases[] = {
      {"payments kept but not tracked",
       untracked,
       {{1364, "20"}, {1194, "1899-12-30"}, {1365, "0"}, {1366, "0"}, {1343, "0"}, {1793, "NO/1"}, {326, "PLN"}}},
      {"the latest payment whatever the entry order",
       tracked,
       {{1364, "20"}, {1194, "2023-04-20"}, {1365, "15.5"}, {1366, "4.5"}, {1343, "1"}}},
      {"tracked without payments", unpaid, {{1364, "12.5"}, {1194, "1899-12-30"}, {1365, "0"}, {1366, "12.5"}}},
      {"a transfer is due 14 days after issue",
       tracked,
       {{1905, PaymentModeName(pmTransfer, -1)}, {1904, "2023-04-15"}, {1795, "2023-04-01"}, {422, "Gmina Wólka"}}},
      {"cash paid has no due date",
       cash,
       {{1905, PaymentModeName(pmPaidInCash, -1)}, {1904, "1899-12-30"}, {1364, "0"}}},
  };
  // The rows are matched to the cases by the note's id, and two cases may look at the same note.
  // The CSV list has no id column, so its rows are taken by position, in the order the notes were
  // added.
  const std::vector<TResultRow> rows = ResultRows(Select(69, kSwitchOn));
  ASSERT_EQ(rows.size(), 5u);
  for (const Case& c : cases)
    for (const TResultRow& row : rows)
      if (row.at(INTERESTNOTE_ID) == std::to_string(c.Note)) ExpectValues(row, c.Values, c.What);

  const std::vector<TResultRow> csv = ResultRows(Select(72, {}));
  ASSERT_EQ(csv.size(), 5u) << "one row per note without the switch";
  // The same cash note has no due date in the list above. It has no records either, so its record
  // column is empty while its total is 0.
  ExpectValues(csv[3], {{1905, PaymentModeName(pmPaidInCash, -1)}, {1904, "2023-04-15"}, {1314, ""}, {1364, "0"}},
               "the CSV list counts the due date for every mode");
  ExpectValues(csv[4], {{1319, "11.2346"}}, "the rate to four decimals");
  ExpectValues(csv[1],
               {{1314, "FV/1"},
                {1315, "2023-02-01"},
                {1316, "3650"},
                {1317, "2023-03-01"},
                {1318, "2023-03-11"},
                {1321, "10"},
                {1322, "20"},
                {1364, "20"},
                {1801, "Odsetki"},
                {1836, "Gmina Wólka"},
                {1403, "PLN"}},
               "a record's row");
}

// The notes' lists show their payments' state: a run of either list's select reads the payments'
// table, so that an open list follows a payment's save.
TEST_F(NoteSelectsTest, TheNotesListsReadThePaymentsTable) {
  AddInterestNote("NO/1", {kTwenty}, true, {{DayOf2023(4, 20), Zl(1000)}});
  AddAccountingNote("NK/1", {{"Rent", 10000, 0}}, true, {{DayOf2023(4, 5), Zl(1000)}});
  for (const uint32_t select : {69u, 76u}) {
    // Made before the select runs and asked for its types afterwards, within one turn of the loop,
    // so the reads of the first select cannot satisfy the check for the second.
    const tvx::TStoreReading reading;
    ASSERT_EQ(ResultRows(Select(select, kSwitchOn)).size(), 1u) << select;
    const std::vector<TObjectType> read = reading.Types();
    EXPECT_NE(std::find(read.begin(), read.end(), otPayment), read.end()) << select;
  }
}

TEST_F(NoteSelectsTest, InterestNoteCsvRowsOfTheRecords) {
  // The interest is 20, 12.5 and 0, the last because it was paid on the due date. The total of
  // 32.5 is repeated on all three rows of the note, and the second note adds one row of its own
  // with a total of 0.
  AddInterestNote("NO/1", {kTwenty, {365000, 0.125}, {100, 0.5, 0}});
  AddInterestNote("NO/2", {});
  // Without the switch the first record alone stands for the note.
  EXPECT_EQ(ResultColumn(Select(72, {}), 1314), (Strings{"FV/1", ""}));
  const TSelectRequest each = Select(72, kSwitchOn);
  EXPECT_EQ(ResultColumn(each, 1314), (Strings{"FV/1", "FV/2", "FV/3", ""}));
  EXPECT_EQ(ResultColumn(each, 1322), (Strings{"20", "12.5", "0", ""}));
  EXPECT_EQ(ResultColumn(each, 1364), (Strings{"32.5", "32.5", "32.5", "0"}));
  const TResultRow empty = ResultRows(each).back();
  for (uint32_t column : {1314u, 1315u, 1316u, 1317u, 1318u, 1321u, 1319u, 1322u})
    EXPECT_EQ(empty.at(column), "") << "a note without records, column " << column;
  EXPECT_EQ(ResultRows(Select(72, {"2023-04-02", "2023-12-31", "1"})).size(), 0u) << "outside the period";
}

TEST_F(NoteSelectsTest, AccountingNoteListsTotalsTitlesAndPaymentState) {
  // The debit of 100 and the credit of 40 leave a balance of 60, the amount to be paid. The equal
  // titles show that the list joins them without dropping repeats.
  const std::vector<TRecord> rent = {{"Rent", 10000, 0}, {"Rent", 0, 4000}};
  AddAccountingNote("NK/1", rent, true);
  // 10 and 20 are paid of the 60, so 30 is paid and 30 remains, with the date of the second
  // payment.
  AddAccountingNote("NK/2", rent, true, {{DayOf2023(4, 5), Zl(1000)}, {DayOf2023(4, 9), Zl(2000)}});
  // Its payment is not tracked, so paid and remaining are both 0 although the balance is 60. Cash
  // with a fixed date sets the two due date rules apart: the list shows none, the CSV list 5 May.
  AddAccountingNote("NK/3", rent, false, {{DayOf2023(4, 5), Zl(1000)}}, {pmPaidInCash, tmFixedDate, 0});
  AddAccountingNote("NK/4", {});
  const std::vector<TResultRow> off = ResultRows(Select(76, {}));
  ASSERT_EQ(off.size(), 4u);
  ExpectValues(off[0], {{1473, "100"}, {1474, "40"}, {1492, "Rent\r\nRent\r\n"}, {326, "PLN"}, {422, "Gmina Wólka"}},
               "the Rent note");
  ExpectValues(off[3], {{1473, "0"}, {1474, "0"}, {1492, ""}}, "a note without records");
  const std::vector<TResultRow> on = ResultRows(Select(76, kSwitchOn));
  ASSERT_EQ(on.size(), 4u);
  ExpectValues(on[0], {{1194, "1899-12-30"}, {1476, "0"}, {1475, "60"}, {1453, "1"}, {1904, "2023-04-15"}},
               "tracked without payments owes the balance");
  ExpectValues(on[1], {{1194, "2023-04-09"}, {1476, "30"}, {1475, "30"}}, "two payments");
  ExpectValues(on[2], {{1194, "1899-12-30"}, {1476, "0"}, {1475, "0"}, {1453, "0"}, {1904, "1899-12-30"}},
               "not tracked, paid in cash");
  const std::vector<TResultRow> csv = ResultRows(Select(77, {}));
  ASSERT_EQ(csv.size(), 4u);
  ExpectValues(csv[2], {{1904, "2023-05-05"}, {1478, "PLN"}}, "the CSV list gives the stored due date");
}

TEST_F(NoteSelectsTest, AccountingNoteCsvRowsOfTheRecords) {
  AddAccountingNote("NK/1", {{"Rent", 10000, 0}, {"Rent", 0, 4000}});
  AddAccountingNote("NK/2", {});
  // The same day as both bounds is a period of one day, and both ends belong to it.
  const std::vector<TResultRow> off = ResultRows(Select(77, {"2023-04-01", "2023-04-01"}));
  ASSERT_EQ(off.size(), 2u);
  ExpectValues(off[0], {{1492, "Rent"}, {1493, "100"}, {1494, "0"}, {1479, "100"}, {1480, "40"}, {1793, "NK/1"}},
               "the first record");
  // Two rows for the records of the first note and one for the second note, which has none. The
  // note's totals, 100 and 40, are the same on both record rows.
  const std::vector<TResultRow> on = ResultRows(Select(77, {"2023-04-01", "2023-04-01", "1"}));
  ASSERT_EQ(on.size(), 3u);
  ExpectValues(on[1], {{1492, "Rent"}, {1493, "0"}, {1494, "40"}, {1479, "100"}, {1480, "40"}, {1793, "NK/1"}},
               "the second record");
  // The note without records looks the same with and without the switch, but its position moves
  // from 1 to 2 as the first note takes two rows.
  for (const TResultRow& row : {off[1], on[2]})
    ExpectValues(row, {{1492, ""}, {1493, ""}, {1494, ""}, {1479, "0"}, {1793, "NK/2"}}, "a note without records");
  // An empty upper bound is not read as an open end when the lower one is given, unlike two empty
  // bounds, which list everything. The CSV list and the list agree on this.
  EXPECT_TRUE(Select(77, {"2023-04-01", ""}).Values.empty()) << "a lower bound alone lists nothing";
  EXPECT_TRUE(Select(76, {"2023-04-01", ""}).Values.empty());
}

} // namespace
