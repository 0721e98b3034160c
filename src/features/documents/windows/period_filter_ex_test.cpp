// Tests of the always active period filter of the document lists: no switch, the set-up of a
// list over a date column, the periods of the list's date range, and the change events.
#include "features/documents/windows/period_filter_ex.h"

#include "core/base/locale_conv.h"
#include "core/objects/property_index.h"
#include "core/objects/select_query.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/lists/base/result_rows.h"
#include "ui/lists/filters/testing/result_builder.h"

#include <QComboBox>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tvx::kit::testing;
using namespace tvx::translation::testing;
using namespace tvx::lists::testing;

namespace {

constexpr uint32_t kId = 1, kDate = 1795;

// A query over rows kept by the test.
class TDatedQuery : public TSelectQuery {
public:
  void Run(int) override {
    SetColumns(FResult, {{kId, ctInteger, "Id"}, {kDate, ctDate, "Data"}});
    for (const auto& r : Rows) AddRow(FResult, r);
  }
  std::vector<std::vector<std::string>> Rows;
};

class PeriodFilterEx : public ::testing::Test {
protected:
  void SetUp() override {
    SetRegionalSettings(TRegionalSettings{});
    Query.Rows = {{"1", "2024-01-15"}, {"2", "2024-03-02"}, {"3", "2024-03-31"}, {"4", ""}};
    Rows.FQuery = &Query;
    Rows.FIdColumn = kId;
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const TSelectRecord* r : Rows.FRows) ids.emplace_back(r->FieldAt(0)->Value());
    return ids;
  }
  std::vector<std::string> Items(const TListPeriodFilterExWnd& filter) const {
    std::vector<std::string> items;
    for (int i = 0; i < filter.CBMonths->count(); ++i) items.push_back(filter.CBMonths->itemText(i).toStdString());
    return items;
  }

  TGuiDriver Driver;
  TActiveLanguage Language{kGuiPolishPart1};
  TFakeServices Services; // today is 15 March 2024
  TDatedQuery Query;
  TSelectResultRows Rows;
};

TEST_F(PeriodFilterEx, HasNoSwitchAndAppliesEvenBeforeAPeriodIsChosen) {
  TListPeriodFilterExFrame frame;
  TListPeriodFilterExWnd& filter = *frame.GetFilterWnd();
  EXPECT_EQ(filter.parentWidget(), &frame);
  frame.show();
  TGuiDriver::ProcessEvents();
  EXPECT_FALSE(filter.SBCheck->isVisible());
  EXPECT_TRUE(filter.SBPeriodType->isVisible());
  EXPECT_TRUE(filter.IsActive());
  filter.SetActive(false);
  EXPECT_TRUE(filter.IsActive());
  EXPECT_EQ(filter.CBMonths->currentIndex(), -1);
  EXPECT_EQ(filter.GetValue(0), "");
  EXPECT_EQ(filter.GetValue(1), "");
  // Bound without its switch put on, it narrows the rows: to the first period the refill offers.
  Rows.AttachFilter(kDate, fkDateRange, &filter, 0);
  Rows.Reload(false);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1"}));
}

TEST_F(PeriodFilterEx, ListSetUpOffersTheRangesPeriodsAndStartsOnToday) {
  TListPeriodFilterExWnd filter;
  int changes = 0;
  SetUpDocumentPeriodFilter(Rows, kDate, filter);
  filter.FOnChange = [&changes](TListFilterPanel&) { ++changes; };
  EXPECT_FALSE(filter.FFromColumn);
  EXPECT_EQ(Items(filter), (std::vector<std::string>{"Wszystkie", "Marzec 2024"}));
  EXPECT_EQ(filter.GetValue(0), "2024-03-01");
  EXPECT_EQ(filter.GetValue(1), "2024-03-31");

  // The range of the list's documents, as a query run sets it: every month in between.
  filter.FRangeFrom = EncodeDate(2023, 12, 5);
  filter.FRangeTo = EncodeDate(2024, 3, 31);
  Rows.Reload(false);
  EXPECT_EQ(Items(filter),
            (std::vector<std::string>{"Wszystkie", "Grudzień 2023", "Styczeń 2024", "Luty 2024", "Marzec 2024"}));
  EXPECT_EQ(filter.CBMonths->currentText(), "Marzec 2024");
  EXPECT_EQ(Ids(), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(changes, 0) << "rebuilding keeps the choice quietly";

  // The user's choice always refilters, there being no switch to turn on first.
  TGuiDriver::Choose(filter.CBMonths, QStringLiteral("Styczeń 2024"));
  EXPECT_EQ(changes, 1);
  Rows.Refilter();
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1"}));
  // The "all" entry passes every row, the one without a date too.
  TGuiDriver::Choose(filter.CBMonths, QStringLiteral("Wszystkie"));
  Rows.Refilter();
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST_F(PeriodFilterEx, QuartersAndAListWithoutDocuments) {
  TListPeriodFilterExWnd filter;
  int typeChanges = 0;
  filter.FOnPeriodTypeChange = [&typeChanges](TListFilterPanel&) { ++typeChanges; };
  SetUpDocumentPeriodFilter(Rows, kDate, filter, TPeriodType::Quarters);
  EXPECT_EQ(typeChanges, 1);
  EXPECT_EQ(filter.FPeriodType, TPeriodType::Quarters);
  EXPECT_TRUE(filter.SBPeriodType->isChecked());
  // No documents: the range request answers two empty dates; today's quarter is offered alone.
  filter.FRangeFrom = filter.FRangeTo = EmptyDate;
  Rows.Reload(false);
  EXPECT_EQ(Items(filter), (std::vector<std::string>{"Wszystkie", "I kwartał 2024"}));
  EXPECT_EQ(filter.GetValue(0), "2024-01-01");
  EXPECT_EQ(filter.GetValue(1), "2024-03-31");
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1", "2", "3"}));
  filter.SBPeriodType->click();
  EXPECT_EQ(typeChanges, 2);
  EXPECT_EQ(filter.FPeriodType, TPeriodType::Months);
}

} // namespace
