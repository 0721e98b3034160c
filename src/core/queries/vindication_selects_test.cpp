// Selects 67, 70 and 71: the kinds and periods each lists, the requested payment date, the
// totals of the overdue items and the rows of the CSV lists.
#include "core/data/document_kinds.h"
#include "core/data/reminder.h"
#include "core/data/testing/test_amounts.h"
#include "core/objects/server_errors.h"
#include "core/queries/document_columns.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/result_rows.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Queries;
using tvx::queries::testing::ResultColumn;
using tvx::queries::testing::ResultRows;
using tvx::queries::testing::TResultRow;

namespace {

using Strings = std::vector<std::string>;
using Qmdataspace::dkPaymentDemand;
using Qmdataspace::dkPaymentReminder;
using Qmdataspace::TReminder;
using Qmdataspace::TReminderRecord;

using tvx::data::testing::Day;

// Checks the three reminder selects from stored documents to result texts. Each test adds
// reminders or demands through the builder, which writes to the same store the selects read, and
// then compares columns by their ids. Amounts go in as cents and come out as decimal texts without
// trailing zeros, so 2550 is read back as "25.5". Results follow the order of adding, and the
// expected rows rely on that.
struct TItem {
  std::string Number;
  TDateTime Maturity;
  int64_t TotalCents;
  int64_t PaidCents = 0;
  double Rate = 0;
};

class VindicationSelectsTest : public tvx::queries::testing::SelectTest {
protected:
  // The base set-up must run first, because it empties the store that the builder then works on.
  // One customer is enough, as the plans made here leave the customer at its default.
  void SetUp() override {
    SelectTest::SetUp();
    Builder = std::make_unique<tvx::queries::testing::TCompanyBuilder>(Dbstorage::DBStorage());
    Builder->AddCustomer({"Zakład Ślusarski Żuraw", "ul. Źródlana 4\r\n65-001 Zielona Góra", "929-000-11-22"});
  }

  // A reminder or demand of the items; its deadline counted `count` units of `timing` from its
  // issue date, its interest at the items' own rates.
  uint32_t Add(Qmdataspace::TDocumentKind kind, const std::string& number, TDateTime issued,
               const std::vector<TItem>& items, uint32_t timing = Qmdataspace::tmDays, int32_t count = 14) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = kind;
    plan.Number = number;
    plan.Issued = issued;
    // Captures by copy, so the function held by the plan has its own items and settings and does
    // not depend on the arguments of Add.
    plan.Adjust = [=](Qmdataspace::TBasicDocument& d) {
      auto& reminder = dynamic_cast<TReminder&>(d);
      reminder.Data()->Remarks.SetValue("Prosimy o wpłatę");
      // Makes each item's own rate count, so a test controls the interest through TItem::Rate.
      reminder.VindicationData()->InterestMode.SetValue(Qmdataspace::imRecordRate);
      reminder.AppointedDate()->TimingMode.SetValue(timing);
      reminder.AppointedDate()->Count.SetValue(count);
      // Leaves the document with exactly the items given; an empty list makes a document without
      // items.
      reminder.Records()->Clear();
      for (const TItem& item : items) {
        auto* record = dynamic_cast<TReminderRecord*>(reminder.Records()->AddNew());
        record->DocumentSeqNo.SetValue(item.Number);
        // The document date is set 14 days before the maturity: an item due on 2024-01-11 is dated
        // 2023-12-28.
        record->DocumentDate.SetValue(item.Maturity - 14);
        record->PaymentMaturity.SetValue(item.Maturity);
        record->TotalAmount.SetValue(Currency::FromCents(item.TotalCents));
        record->PaidAmount.SetValue(Currency::FromCents(item.PaidCents));
        record->InterestRate.SetValue(item.Rate);
      }
    };
    return Builder->AddDocument(plan);
  }

  // Fits only the list select, since the CSV lists have no id column.
  static std::vector<std::string> Ids(uint32_t selectId, const Strings& params) {
    return ResultColumn(Select(selectId, params), REMINDER_ID);
  }

  std::unique_ptr<tvx::queries::testing::TCompanyBuilder> Builder;
};

TEST_F(VindicationSelectsTest, DeclaresTheColumnsOfTheListAndTheCsvLists) {
  const std::vector<uint32_t> list = {1271, 1792, 1793, 1795, 422, 1279, 1275, 1276, 326, 1278};
  const std::vector<uint32_t> csv = {1793, 1795, 1403, 1833, 1834, 1835, 1836, 1837, 1838, 1224, 1225, 1226,
                                     1228, 1231, 1227, 1232, 1229, 1233, 1274, 1275, 1276, 1278, 1801};
  // The kind has to be sent even to see the columns: "0" asks for every kind, and a request with
  // no parameters is refused.
  EXPECT_EQ(tvx::queries::testing::ResultColumnIds(Select(67, {"0"})), list);
  for (uint32_t id : {70u, 71u}) {
    const TSelectRequest request = Select(id, {"", "", "1"});
    EXPECT_EQ(tvx::queries::testing::ResultColumnIds(request), csv) << id;
    for (const std::string& caption : request.Captions) EXPECT_FALSE(caption.empty()) << id << ": no hidden column";
    // The store holds no reminders here, so the columns are declared even when there are no rows.
    EXPECT_TRUE(request.Values.empty());
  }
  EXPECT_EQ(FailureOf(67, {}), uint32_t{ERROR_INVALID_REQUEST}) << "the kind is always read";
}

TEST_F(VindicationSelectsTest, ListsTheKindsOfEachSelectInTableOrder) {
  const std::string reminder = std::to_string(Add(dkPaymentReminder, "WZP/1", Day(2024, 3, 5), {}));
  const std::string demand = std::to_string(Add(dkPaymentDemand, "WZA/1", Day(2024, 3, 10), {}));
  const std::string late = std::to_string(Add(dkPaymentReminder, "WZP/2", Day(2024, 4, 2), {}));
  struct Case {
    uint32_t SelectId;
    Strings Params;
    Strings Listed;
  };
  // An empty kind works as "0". In the last case the first reminder is before the period, the
  // second is after it, and the demand lies within it but is of the other kind, so nothing is
  // listed.
  const Case cases[] = {
      {67, {"0"}, {reminder, demand, late}},
      {67, {""}, {reminder, demand, late}},
      {67, {"14"}, {reminder, late}},
      {67, {"15"}, {demand}},
      {67, {"0", "2024-03-01"}, {reminder, demand, late}},
      {67, {"0", "2024-03-01", "2024-03-31"}, {reminder, demand}},
      {67, {"14", "2024-03-06", "2024-03-31"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Ids(c.SelectId, c.Params), c.Listed) << c.Params.size() << " parameters";
  // Without parameters the period is open at both ends, and the kind comes from the select itself.
  EXPECT_EQ(ResultColumn(Select(70, {}), 1793), (Strings{"WZP/1", "WZP/2"}));
  EXPECT_EQ(ResultColumn(Select(70, {"2024-03-01", "2024-03-31"}), 1793), Strings{"WZP/1"});
  EXPECT_EQ(ResultColumn(Select(71, {"2024-03-01", "2024-03-31", "1"}), 1793), Strings{"WZA/1"});
}

TEST_F(VindicationSelectsTest, RequestedPaymentDateOnlyForDemands) {
  const TItem overdue{"FV/1", Day(2024, 1, 10), 100000};
  Add(dkPaymentReminder, "WZP/1", Day(2024, 3, 10), {overdue});
  Add(dkPaymentDemand, "WZA/1", Day(2024, 3, 10), {overdue}, Qmdataspace::tmDays, 14);
  // February has no 31st day, so one month from 31 January ends on the 29th, the last day of that
  // month in 2024.
  Add(dkPaymentDemand, "WZA/2", Day(2024, 1, 31), {}, Qmdataspace::tmMonths, 1);
  // Two weeks from 10 March give 24 March, the same date as the 14 days above.
  Add(dkPaymentDemand, "WZA/3", Day(2024, 3, 10), {}, Qmdataspace::tmWeeks, 2);
  // The reminder has a deadline of 14 days too, yet shows the empty date, because only the kind
  // decides.
  EXPECT_EQ(ResultColumn(Select(67, {"0"}), REMINDER_REQUESTED_PAYMENT_DATE),
            (Strings{"1899-12-30", "2024-03-24", "2024-02-29", "2024-03-24"}));
  EXPECT_EQ(ResultColumn(Select(70, {}), REMINDER_REQUESTED_PAYMENT_DATE), Strings{"1899-12-30"});
  EXPECT_EQ(ResultColumn(Select(71, {}), REMINDER_REQUESTED_PAYMENT_DATE),
            (Strings{"2024-03-24", "2024-02-29", "2024-03-24"}));
}

TEST_F(VindicationSelectsTest, TotalsOfTheItems) {
  // Issued on 10 March: one item 59 days late, part paid; one due on the issue day; one not yet due.
  const std::vector<TItem> items = {{"FV/1", Day(2024, 1, 11), 100000, 25000, 10},
                                    {"FV/2", Day(2024, 3, 10), 5000},
                                    {"FV/3", Day(2024, 3, 31), 2550}};
  // Both kinds get the same items, so the difference between their rows comes from the kind alone.
  // The pending sum is 750 + 50 + 25.50 = 825.50, where 750 is 1000 less the 250 paid.
  Add(dkPaymentReminder, "WZP/1", Day(2024, 3, 10), items);
  Add(dkPaymentDemand, "WZA/1", Day(2024, 3, 10), items);
  const std::vector<TResultRow> list = ResultRows(Select(67, {"0"}));
  ASSERT_EQ(list.size(), 2u);
  // Every listed item counts, as the document's window and printout sum them: those not yet
  // overdue too, without interest.
  EXPECT_EQ(list[0].at(REMINDER_DELAYED_AMOUNT), "825.5") << "every listed item";
  EXPECT_EQ(list[0].at(REMINDER_INTEREST_AMOUNT), "0") << "a reminder charges no interest";
  EXPECT_EQ(list[0].at(REMINDER_TOTAL_AMOUNT), "825.5");
  EXPECT_EQ(list[0].at(422), "Zakład Ślusarski Żuraw");
  EXPECT_EQ(list[0].at(326), "PLN");
  EXPECT_EQ(list[1].at(REMINDER_DELAYED_AMOUNT), "825.5");
  // The exact interest is not stated; the test asks that it be above zero and that the total be
  // the pending sum plus this same amount.
  const double interest = std::stod(list[1].at(REMINDER_INTEREST_AMOUNT));
  EXPECT_GT(interest, 0) << "a demand charges interest on its late item";
  EXPECT_DOUBLE_EQ(std::stod(list[1].at(REMINDER_TOTAL_AMOUNT)), 825.5 + interest) << "pending plus interest";

  const std::vector<TResultRow> csv = ResultRows(Select(70, {"", "", "1"}));
  ASSERT_EQ(csv.size(), 3u) << "one row per item";
  // From 11 January to 10 March 2024 there are 20 + 29 + 10 = 59 days. The item due 21 days after
  // the issue date has a delay of 0, not a negative one.
  const Strings delays = {csv[0].at(REMINDERRECORD_DELAY), csv[1].at(REMINDERRECORD_DELAY),
                          csv[2].at(REMINDERRECORD_DELAY)};
  EXPECT_EQ(delays, (Strings{"59", "0", "0"}));
  EXPECT_EQ(csv[0].at(REMINDERRECORD_PENDING_AMOUNT), "750");
  EXPECT_EQ(csv[2].at(REMINDERRECORD_PENDING_AMOUNT), "25.5") << "an item not yet due is still pending";
  // Sums, parties and remarks belong to the document, so each item's row repeats them.
  for (const TResultRow& row : csv) {
    EXPECT_EQ(row.at(REMINDER_PENDING_AMOUNT), "825.5") << "every pending amount";
    EXPECT_EQ(row.at(REMINDER_TOTAL_AMOUNT), "825.5") << "every listed item";
    EXPECT_EQ(row.at(1793), "WZP/1");
    EXPECT_EQ(row.at(1836), "Zakład Ślusarski Żuraw");
    EXPECT_EQ(row.at(1837), "ul. Źródlana 4\r\n65-001 Zielona Góra");
    EXPECT_EQ(row.at(1838), "929-000-11-22");
    EXPECT_EQ(row.at(1833), Builder->Seller().Name);
    EXPECT_EQ(row.at(1801), "Prosimy o wpłatę");
  }
  EXPECT_EQ(csv[0].at(1224), "FV/1");
  EXPECT_EQ(csv[0].at(1226), "1000");
  EXPECT_EQ(csv[0].at(1228), "250");
  EXPECT_EQ(csv[0].at(1227), "2024-01-11");
  EXPECT_EQ(csv[0].at(1225), "2023-12-28");
  EXPECT_EQ(csv[0].at(REMINDERRECORD_INTEREST_AMOUNT), "0");
  const std::vector<TResultRow> demand = ResultRows(Select(71, {"", "", "1"}));
  ASSERT_EQ(demand.size(), 3u);
  // The other two items are not late, so the first one's interest equals the interest of the whole
  // demand.
  EXPECT_EQ(demand[0].at(REMINDERRECORD_INTEREST_AMOUNT), list[1].at(REMINDER_INTEREST_AMOUNT));
  EXPECT_EQ(demand[1].at(REMINDERRECORD_INTEREST_AMOUNT), "0") << "not late, no interest";
}

TEST_F(VindicationSelectsTest, CsvRowsOfADocument) {
  // The rates show how the rate text is made: at most four decimals, rounded, with no zeros added.
  // 13.56789 becomes "13.5679", and 8 stays "8".
  const std::vector<TItem> three = {{"FV/1", Day(2024, 1, 11), 1000, 0, 0.115},
                                    {"FV/2", Day(2024, 1, 12), 2000, 0, 13.56789},
                                    {"FV/3", Day(2024, 1, 13), 3000, 0, 8}};
  Add(dkPaymentReminder, "WZP/1", Day(2024, 3, 10), three);
  Add(dkPaymentDemand, "WZA/1", Day(2024, 3, 10), {});
  // An absent third parameter and "0" both give one row per document, showing its first item.
  EXPECT_EQ(ResultColumn(Select(70, {}), 1224), Strings{"FV/1"}) << "the first item without the switch";
  EXPECT_EQ(ResultColumn(Select(70, {"", "", "0"}), 1224), Strings{"FV/1"});
  const TSelectRequest each = Select(70, {"", "", "1"});
  EXPECT_EQ(ResultColumn(each, 1224), (Strings{"FV/1", "FV/2", "FV/3"}));
  EXPECT_EQ(ResultColumn(each, REMINDERRECORD_INTEREST_RATE), (Strings{"0.115", "13.5679", "8"}));
  EXPECT_EQ(ResultColumn(each, 1793), (Strings{"WZP/1", "WZP/1", "WZP/1"}));

  // The switch for listing each item makes no difference when there are none: the document still
  // gets its one row.
  for (const Strings& params : {Strings{}, Strings{"", "", "1"}}) {
    const std::vector<TResultRow> rows = ResultRows(Select(71, params));
    ASSERT_EQ(rows.size(), 1u) << "a demand without items gives one row";
    for (uint32_t column : {1224u, 1225u, 1226u, 1228u, 1231u, 1227u, 1232u, 1229u, 1233u})
      EXPECT_EQ(rows[0].at(column), "") << column;
    // The sums of a document without items are "0" and not empty, because they are read from the
    // document and not from an item.
    for (uint32_t column : {1274u, 1275u, 1276u}) EXPECT_EQ(rows[0].at(column), "0") << column;
  }
}

} // namespace
