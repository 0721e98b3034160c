// The register's rules without a window: the dialog's periods and enabling, the select's
// parameters, the caption by month or quarter, the exact sums per rate in their order, the rate
// table put in front of the report's end, and the list of left-out numbers.
#include "features/salesregister/rules/sales_register_rules.h"

#include "core/translation/testing/language_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tvx::salesregister;

namespace {

TEST(SalesRegisterPeriod, DefaultsAreTheMonthAndQuarterOfToday) {
  const TRegisterPeriod today = DefaultRegisterPeriod(EncodeDate(2024, 3, 15));
  EXPECT_EQ(today.Kind, TPeriodKind::Month);
  EXPECT_EQ(today.Month, 3);
  EXPECT_EQ(today.Quarter, 1);
  EXPECT_EQ(today.MonthYear, 2024);
  EXPECT_EQ(today.QuarterYear, 2024);
  EXPECT_EQ(DefaultRegisterPeriod(EncodeDate(2024, 12, 31)).Quarter, 4);
  EXPECT_EQ(DefaultRegisterPeriod(EncodeDate(1999, 5, 1)).MonthYear, 2000) << "the years the dialog offers";
}

TEST(SalesRegisterPeriod, FirstAndLastDayOfMonthsAndQuarters) {
  struct Case {
    TPeriodKind Kind;
    int Number, Year;
    TDateTime First, Last;
  };
  const Case cases[] = {
      {TPeriodKind::Month, 2, 2024, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29)},
      {TPeriodKind::Month, 2, 2023, EncodeDate(2023, 2, 1), EncodeDate(2023, 2, 28)},
      {TPeriodKind::Month, 12, 2024, EncodeDate(2024, 12, 1), EncodeDate(2024, 12, 31)},
      {TPeriodKind::Quarter, 1, 2024, EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31)},
      {TPeriodKind::Quarter, 2, 2024, EncodeDate(2024, 4, 1), EncodeDate(2024, 6, 30)},
      {TPeriodKind::Quarter, 4, 2024, EncodeDate(2024, 10, 1), EncodeDate(2024, 12, 31)},
  };
  for (const Case& c : cases) {
    TRegisterPeriod period;
    period.Kind = c.Kind;
    period.Month = period.Quarter = c.Number;
    // The other kind's boxes hold another year, which must not count.
    period.MonthYear = c.Kind == TPeriodKind::Month ? c.Year : 2001;
    period.QuarterYear = c.Kind == TPeriodKind::Quarter ? c.Year : 2001;
    EXPECT_EQ(PeriodStart(period), c.First) << c.Number << "/" << c.Year;
    EXPECT_EQ(PeriodEnd(period), c.Last) << c.Number << "/" << c.Year;
  }
}

TEST(SalesRegisterPeriod, CreateNeedsADocumentKindAndATransactionKind) {
  TRegisterSwitches all;
  EXPECT_EQ(NewRegisterEnabling(TPeriodKind::Month, all), (TNewRegisterEnabling{true, true, false}));
  EXPECT_EQ(NewRegisterEnabling(TPeriodKind::Quarter, all), (TNewRegisterEnabling{true, false, true}));
  TRegisterSwitches noTransaction = all;
  noTransaction.Local = noTransaction.EU = noTransaction.Export = false;
  EXPECT_FALSE(NewRegisterEnabling(TPeriodKind::Month, noTransaction).Create);
  TRegisterSwitches noDocument = all;
  noDocument.Vat = noDocument.VatMp = noDocument.Daily = noDocument.Corrections = noDocument.Internal = false;
  EXPECT_FALSE(NewRegisterEnabling(TPeriodKind::Month, noDocument).Create);
  noDocument.Daily = true;
  noDocument.SkipFiscalReceiptAssociated = false;
  EXPECT_TRUE(NewRegisterEnabling(TPeriodKind::Month, noDocument).Create) << "one kind of each is enough";
}

TEST(SalesRegisterPeriod, ParametersInTheSelectsOrder) {
  TRegisterSwitches s;
  s.VatMp = false;    // 3
  s.Internal = false; // 6
  s.EU = false;       // 8
  EXPECT_EQ(RegisterParameters(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), s),
            (std::vector<std::string>{"2024-03-01", "2024-03-31", "1", "0", "1", "1", "0", "1", "0", "1", "1"}));
  s.SkipFiscalReceiptAssociated = false;
  s.Daily = false; // 4
  EXPECT_EQ(RegisterParameters(EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31), s)[4], "0");
  EXPECT_EQ(RegisterParameters(EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31), s)[10], "0");
}

TEST(SalesRegisterCaption, ByMonthOrQuarterInTheActiveLanguage) {
  tvx::translation::testing::TActiveLanguage polish(tvx::translation::testing::kGuiPolishPart1);
  EXPECT_EQ(RegisterCaption(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)), "Rejestr sprzedaży VAT marzec 2024");
  EXPECT_EQ(RegisterCaption(EncodeDate(2024, 4, 1), EncodeDate(2024, 6, 30)), "Rejestr sprzedaży VAT II kwartał 2024");
  EXPECT_EQ(RegisterCaption(EncodeDate(2023, 10, 1), EncodeDate(2023, 12, 31)),
            "Rejestr sprzedaży VAT IV kwartał 2023");
  tvx::translation::testing::TActiveLanguage english(tvx::translation::testing::kGuiEnglishPart1);
  EXPECT_EQ(RegisterCaption(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)), "VAT sales report March 2024");
  EXPECT_EQ(RegisterCaption(EncodeDate(2024, 4, 1), EncodeDate(2024, 6, 30)), "VAT sales report 2nd quarter 2024");
}

TEST(SalesRegisterRates, ExactSumsPerRateHighestFirstSpecialRatesAfterZero) {
  // Ten times 0.10 and 0.20 are exact sums only when the texts are read as amounts, not doubles.
  std::vector<TRateRow> rows;
  for (int i = 0; i < 10; ++i) rows.push_back({"8.000000", "0.100000", "0.010000", "0.110000"});
  rows.push_back({"-1.000000", "30.000000", "0.000000", "30.000000"});
  rows.push_back({"23.000000", "1545.000000", "355.350000", "1900.350000"});
  rows.push_back({"0.000000", "5.000000", "0.000000", "5.000000"});
  rows.push_back({"-3.000000", "1.000000", "0.000000", "1.000000"});
  rows.push_back({"-2.000000", "2.000000", "0.000000", "2.000000"});
  rows.push_back({"23.000000", "-22.500000", "-5.180000", "-27.680000"});
  const std::vector<TRateItem> items = SumByRate(rows);
  std::vector<double> rates;
  for (const TRateItem& item : items) rates.push_back(item.Rate);
  EXPECT_EQ(rates, (std::vector<double>{23, 8, 0, -1, -2, -3}));
  EXPECT_EQ(items[0].Net, Currency::FromCents(152250));
  EXPECT_EQ(items[0].Tax, Currency::FromCents(35017));
  EXPECT_EQ(items[0].Gross, Currency::FromCents(187267));
  EXPECT_EQ(items[1].Net, Currency::FromCents(100));
  EXPECT_EQ(items[1].Tax, Currency::FromCents(10));
  EXPECT_EQ(items[1].Gross, Currency::FromCents(110));
  const TRateItem total = RateTotals(items);
  EXPECT_EQ(total.Net, Currency::FromCents(152250 + 100 + 500 + 3000 + 200 + 100));
  EXPECT_EQ(total.Gross, Currency::FromCents(187267 + 110 + 500 + 3000 + 200 + 100));
  EXPECT_TRUE(SumByRate({}).empty());
  EXPECT_EQ(RateTotals({}).Gross, Currency());
}

// Documents each held whose sums per rate or in total an amount cannot hold: the entry and the
// totals are not held and the table shows the limit in place of their figures, never a wrapped one.
TEST(SalesRegisterRates, SumsBeyondWhatAnAmountHoldsShowNoFigure) {
  tvx::translation::testing::TActiveLanguage language(
      "[HEAD]\r\nName=Test\r\n[SALESREGISTERWND]\r\nSumNotHeld=beyond %s\r\n"
      "[NUMBERS]\r\nDecimalSeparator=,\r\nThousandSeparator= \r\n");
  const TRateRow half{"23.000000", "500000000000000.000000", "0.000000", "500000000000000.000000"};
  const TRateRow other{"8.000000", "500000000000000.000000", "0.000000", "500000000000000.000000"};
  std::vector<TRateItem> items = SumByRate({half, half, other});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FALSE(items[0].Held) << "two of 23 %";
  EXPECT_EQ(items[0].Net, Currency());
  EXPECT_TRUE(items[1].Held);
  EXPECT_FALSE(RateTotals(items).Held);
  items = SumByRate({half, other});
  EXPECT_TRUE(items[0].Held && items[1].Held);
  const TRateItem total = RateTotals(items);
  EXPECT_FALSE(total.Held) << "the total of both rates";
  EXPECT_EQ(total.Gross, Currency());
  std::string text;
  for (const std::string& line : RateTableLines(items, tsHTML)) text += line + "\n";
  EXPECT_NE(text.find("beyond 922"), std::string::npos) << text;
  EXPECT_EQ(text.find(">-"), std::string::npos) << "no cell shows a negative figure: " << text;
}

TEST(SalesRegisterRates, TheTableGoesDirectlyBeforeTheFirstBodyEnd) {
  std::vector<std::string> html = {"<body>", "<table>", "</table>", "</span></body></html>"};
  EXPECT_TRUE(InsertBeforeBody(html, {"A", "B"}));
  EXPECT_EQ(html, (std::vector<std::string>{"<body>", "<table>", "</table>", "</span>", "A", "B", "</body></html>"}));
  std::vector<std::string> markup = {"<body>", "</body></document>", "</body>"};
  EXPECT_TRUE(InsertBeforeBody(markup, {"T"}));
  EXPECT_EQ(markup, (std::vector<std::string>{"<body>", "T", "</body></document>", "</body>"}));
  std::vector<std::string> none = {"<document>", "</document>"};
  EXPECT_FALSE(InsertBeforeBody(none, {"T"}));
  EXPECT_EQ(none, (std::vector<std::string>{"<document>", "</document>"}));
}

TEST(SalesRegisterRates, TableTextsAreMadeSafeForTheOutput) {
  tvx::translation::testing::TActiveLanguage language(
      "[HEAD]\r\nName=Test\r\n[SALESREGISTERWND]\r\nSummaryHeader=Sums <by> "
      "rate & more:\r\nRate=R\r\nNet=N\r\nTax=T\r\nGross=G\r\n"
      "Total=\"All\"\r\n[NUMBERS]\r\nTaxExempt=z<w>\r\nDecimalSeparator=,\r\n");
  const std::vector<TRateItem> items = {{-1, Currency::FromCents(100), {}, Currency::FromCents(100)}};
  for (TTableScriptType form : {tsHTML, tsDocRender}) {
    std::string text;
    for (const std::string& line : RateTableLines(items, form)) text += line + "\n";
    EXPECT_NE(text.find("Sums &lt;by&gt; rate &amp; more:"), std::string::npos) << text;
    EXPECT_NE(text.find("&quot;All&quot;"), std::string::npos) << text;
    EXPECT_NE(text.find("z&lt;w&gt;"), std::string::npos) << text;
    EXPECT_EQ(text.find("<by>"), std::string::npos);
  }
}

TEST(SalesRegisterLeftOut, AtMostTenNumbersThenAnEllipsis) {
  EXPECT_EQ(LeftOutNumbers({"FV/1"}), "FV/1");
  std::vector<std::string> numbers;
  for (int i = 1; i <= 10; ++i) numbers.push_back("FV/" + std::to_string(i));
  EXPECT_EQ(LeftOutNumbers(numbers), "FV/1, FV/2, FV/3, FV/4, FV/5, FV/6, FV/7, FV/8, FV/9, FV/10");
  numbers.push_back("FV/11");
  EXPECT_EQ(LeftOutNumbers(numbers), "FV/1, FV/2, FV/3, FV/4, FV/5, FV/6, FV/7, FV/8, FV/9, FV/10, …");
}

} // namespace
