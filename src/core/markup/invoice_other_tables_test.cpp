// The items tables without VAT columns (margin invoices, receipts, exempt invoices) and the
// correcting invoice's table against their golden markup, with the cells that carry the rules.
#include "core/data/crt_invoice.h"
#include "core/data/margin_invoice.h"
#include "core/data/receipt.h"
#include "core/markup/invoice_script.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/markup/testing/other_documents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Qmdataspace;
using namespace tvx::print::testing;

namespace {

class OtherTables : public tvx::print::testing::TPrintingTest {};

// The widths of the items tables' columns, in order (the template rows' tables have columns of
// 50 % and 100 % only).
std::vector<std::string> ColumnWidths(const TMarkupLines& lines) {
  std::vector<std::string> widths;
  const std::string markup = tvx::print::testing::JoinedMarkup(lines);
  const std::string tag = "<col width=\"";
  // Searching on from one past the last match finds each tag once and ends at npos.
  for (auto at = markup.find(tag); at != std::string::npos; at = markup.find(tag, at + 1)) {
    // The width is the text between the tag's opening quote and the next quote, for example 61%.
    std::string width = markup.substr(at + tag.size(), markup.find('"', at + tag.size()) - at - tag.size());
    if (width != "50%" && width != "100%") widths.push_back(std::move(width));
  }
  return widths;
}

// Searches the joined markup, so an expected text may run across a line break, as the correction
// checks do with \r\n.
bool Holds(const TMarkupLines& lines, const std::string& text) {
  return tvx::print::testing::JoinedMarkup(lines).find(text) != std::string::npos;
}

TEST_F(OtherTables, MarginInvoicesMatchTheirGoldenMarkup) {
  struct TCase {
    const char* Golden;
    std::function<void(TMarginInvoice&)> Change;
  };
  // Returns a change that adds one more line of the given amount, which raises the document's
  // largest amount.
  const auto largest = [](int64_t cents) {
    return [cents](TMarginInvoice& m) { AddGrossLine(*m.RecordsList(), "Obraz", cents, 1); };
  };
  const TCase cases[] = {
      {"margin_normal.markup", [](TMarginInvoice&) {}},
      {"margin_discount.markup", [](TMarginInvoice& m) { m.InvoiceData()->DiscountType.SetValue(3); }},
      {"margin_recalculated.markup",
       [&](TMarginInvoice& m) {
         // The extra line of 9 999.91 is just above the margin threshold of 9 999.90, so this
         // golden covers the wide columns together with two currencies.
         RecalculateFromEuro(m);
         largest(999991)(m);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Golden);
    // Each case starts from a new invoice, so a change made for one golden cannot reach the next.
    TMarginInvoice margin;
    FillHeader(margin, "FM/3/2026");
    AddGrossLine(*margin.RecordsList(), "Laptop", 120000, 1, 0.1, "47.11.Z");
    // The name holds characters that are special in markup, so the golden also fixes how goods
    // texts are escaped.
    AddGrossLine(*margin.RecordsList(), "Rower <&> \"Miejski\"", 45050, 2, 0);
    // The change runs after the two common lines, so a line it adds is printed third.
    c.Change(margin);
    tvx::print::testing::ExpectGolden(c.Golden, tvx::print::testing::PrintMarkup(margin));
  }
}

// The wide column set needs a largest total strictly above the threshold and the recalculation
// flag itself (not a second currency in use).
TEST_F(OtherTables, WideColumnSetsByThresholdAndFlag) {
  struct TCase {
    // In hundredths, while the thresholds in the forms are in ten-thousandths: 999990 here equals
    // 99999000 there.
    int64_t Cents;
    bool Flag;
    const char* MarginGoods;
    const char* ReceiptGoods;
  };
  // The pairs sit on either side of each limit. 9 999.90 leaves the margin table normal and 9
  // 999.91 widens it; the receipt does the same at 999.90 and 999.91. The case of 50 000.00
  // without the flag shows that size alone is not enough.
  const TCase cases[] = {
      {999990, true, "61%", "42%"}, {999991, true, "59%", "42%"}, {5000000, false, "61%", "46%"},
      {99990, true, "61%", "46%"},  {99991, true, "61%", "42%"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Cents);
    TMarginInvoice margin;
    TReceipt receipt;
    FillHeader(margin, "FM/1");
    FillHeader(receipt, "R/1");
    // A single line with a quantity of 1 puts the amount under test into both documents.
    AddGrossLine(*margin.RecordsList(), "Obraz", c.Cents, 1);
    AddGrossLine(*receipt.RecordsList(), "Obraz", c.Cents, 1);
    // Both currencies the home one: the flag is set but no second currency is in use.
    margin.Data()->RecalcBetweenCurrencies.SetValue(c.Flag);
    receipt.Data()->RecalcBetweenCurrencies.SetValue(c.Flag);
    const TMarkupLines marginLines = tvx::print::testing::PrintMarkup(margin);
    const TMarkupLines receiptLines = tvx::print::testing::PrintMarkup(receipt);
    // Index 0 is the number column, so index 1 is the goods column, whose width differs between
    // the sets in both forms.
    EXPECT_EQ(ColumnWidths(marginLines)[1], c.MarginGoods);
    EXPECT_EQ(ColumnWidths(receiptLines)[1], c.ReceiptGoods);
    EXPECT_FALSE(Holds(marginLines, " PLN")) << "no codes without a second currency";
  }
}

TEST_F(OtherTables, ReceiptsAndExemptInvoicesMatchTheirGoldenMarkup) {
  TReceipt receipt, discounted, empty;
  // The empty receipt gets a header but no lines, which tests a table made of its heading and
  // total alone.
  for (TReceipt* r : {&receipt, &discounted, &empty}) FillHeader(*r, "R/7/2026");
  for (TReceipt* r : {&receipt, &discounted}) {
    AddGrossLine(*r->RecordsList(), "Strzyżenie", 6000, 1, 0.1);
    AddGrossLine(*r->RecordsList(), "Szampon & odżywka", 2550, 2);
  }
  // The two filled receipts have the same lines, so this setting is what separates their goldens.
  discounted.InvoiceData()->DiscountType.SetValue(3);
  tvx::print::testing::ExpectGolden("receipt.markup", tvx::print::testing::PrintMarkup(receipt));
  tvx::print::testing::ExpectGolden("receipt_discount.markup", tvx::print::testing::PrintMarkup(discounted));
  tvx::print::testing::ExpectGolden("receipt_empty.markup", tvx::print::testing::PrintMarkup(empty));

  TRegularInvoice exempt;
  tvx::print::testing::FillSampleInvoice(exempt);
  // If the invoice refuses the exemption, the test stops here and does not compare the wrong kind
  // of table.
  ASSERT_TRUE(exempt.SetExempted());
  tvx::print::testing::ExpectGolden("vat_exempt.markup", tvx::print::testing::PrintMarkup(exempt));
  // The same invoice is used again, so the recalculation has to come after the first golden has
  // been compared.
  RecalculateFromEuro(exempt);
  tvx::print::testing::ExpectGolden("vat_exempt_recalculated.markup", tvx::print::testing::PrintMarkup(exempt));
}

TEST_F(OtherTables, CorrectingInvoicesMatchTheirGoldenMarkup) {
  struct TCase {
    const char* Golden;
    TCalcMode Mode;
    std::function<void(TCrtInvoice&)> Change;
  };
  const auto nothing = [](TCrtInvoice&) {};
  // The three calculation modes come first without changes. The others each start from one of
  // these modes and alter a single aspect, except the last, which switches off the discount and
  // marks the sale as continuous.
  const TCase cases[] = {
      {"crt_invoice_mode_1.markup", icmFromNet, nothing},
      {"crt_invoice_mode_2.markup", icmFromGross, nothing},
      {"crt_invoice_mode_3.markup", icmMixed, nothing},
      {"crt_invoice_simplified.markup", icmFromGross, [](TCrtInvoice& i) { ASSERT_TRUE(i.SetSimplified()); }},
      {"crt_invoice_exempt.markup", icmFromGross, [](TCrtInvoice& i) { ASSERT_TRUE(i.SetExempted()); }},
      {"crt_invoice_recalculated_mode_1.markup", icmFromNet, [](TCrtInvoice& i) { RecalculateFromEuro(i); }},
      {"crt_invoice_recalculated_mode_3.markup", icmMixed, [](TCrtInvoice& i) { RecalculateFromEuro(i); }},
      {"crt_invoice_continuous_no_discount.markup", icmFromNet,
       [](TCrtInvoice& i) {
         i.InvoiceData()->DiscountType.SetValue(0);
         i.CorrectionData()->ContinuousSale.SetValue(true);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Golden);
    TCrtInvoice invoice;
    FillCorrectingInvoice(invoice, c.Mode);
    // The change must follow the filling, since it works on a complete correcting invoice.
    c.Change(invoice);
    tvx::print::testing::ExpectGolden(c.Golden, tvx::print::testing::PrintMarkup(invoice));
  }
}

TEST_F(OtherTables, CorrectionRowsCarryTheSidesAndTheDifference) {
  TCrtInvoice invoice;
  // By net, so the prices and amounts checked below are net ones.
  FillCorrectingInvoice(invoice, icmFromNet);
  const TMarkupLines lines = tvx::print::testing::PrintMarkup(invoice);
  // The before row's price as stored, the after row's less the discount, both discounts shown.
  EXPECT_TRUE(
      Holds(lines, "<tcell borderstyle-bottom=\"dot\">0%</tcell>\r\n<tcell borderstyle-bottom=\"dot\">100,00</tcell>"))
      << tvx::print::testing::JoinedMarkup(lines);
  // The after side shows the price less its discount: 100.00 less 10 % is 90.00.
  EXPECT_TRUE(
      Holds(lines, "<tcell borderstyle-bottom=\"dot\">10%</tcell>\r\n<tcell borderstyle-bottom=\"dot\">90,00</tcell>"));
  // The reduction of the first line is negative; the returned quantity is -2.
  EXPECT_TRUE(Holds(lines, "<tcell borderstyle-bottom=\"solid\">-20,00</tcell>"));
  EXPECT_TRUE(Holds(lines, "<tcell borderstyle-bottom=\"solid\">-2</tcell>"));
  // The changed rate counts its before side negated under 8 % and its after side under 23 %;
  // the rates run from the largest down.
  const std::string markup = tvx::print::testing::JoinedMarkup(lines);
  const auto at23 = markup.find("<tcell>23%</tcell>"), at8 = markup.find("<tcell>8%</tcell>");
  // Both rates must be found before their order is compared. A missing 8 % would give npos, the
  // largest position, and the order check would pass by mistake.
  ASSERT_NE(at23, std::string::npos);
  ASSERT_NE(at8, std::string::npos);
  EXPECT_LT(at23, at8);
  // The net amount stands before the rate in a summary row by net, so this text ties the sum to
  // its rate. A rate whose changes cancel out still keeps its row.
  EXPECT_TRUE(Holds(lines, "<tcell>0,00</tcell><tcell>23%</tcell>")) << "-20.00 of the discount, +20.00 moved in";
  EXPECT_TRUE(Holds(lines, "<tcell>-120,00</tcell><tcell>8%</tcell>")) << "-100.00 returned, -20.00 moved away";
}

TEST_F(OtherTables, CorrectionLayoutsHaveTheirColumns) {
  struct TCase {
    TCalcMode Mode;
    std::function<void(TCrtInvoice&)> Change;
    // Counts the items table alone; the columns of a separate summary are added further down.
    std::size_t ItemColumns;
    bool Summary;
  };
  const TCase cases[] = {
      {icmFromNet, [](TCrtInvoice&) {}, 9, true},
      {icmMixed, [](TCrtInvoice&) {}, 11, false},
      {icmFromGross, [](TCrtInvoice& i) { i.SetSimplified(); }, 5, true},
      {icmFromGross, [](TCrtInvoice& i) { i.SetExempted(); }, 7, false},
      // Both flags: the exempt layout, its columns, rows and close.
      {icmFromGross,
       [](TCrtInvoice& i) {
         i.SetSimplified();
         // Writes the field directly, where the case above calls SetExempted, so that both flags
         // are set at once. The expected 7 columns show that the exempt layout wins over the
         // simplified one with 5.
         i.InvoiceData()->Exempted.SetValue(true);
       },
       7, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ItemColumns);
    TCrtInvoice invoice;
    FillCorrectingInvoice(invoice, c.Mode);
    c.Change(invoice);
    const TMarkupLines lines = tvx::print::testing::PrintMarkup(invoice);
    // A summary has three columns in the simplified layout, recognised by its 5 item columns, and
    // four otherwise. The expected totals are therefore 13, 11, 8, 7 and 7.
    const std::size_t summary = c.Summary ? (c.ItemColumns == 5 ? 3 : 4) : 0;
    EXPECT_EQ(ColumnWidths(lines).size(), c.ItemColumns + summary);
    // The title of the rates summary must be present exactly where a summary is expected, which
    // guards against a column count that matches by chance.
    EXPECT_EQ(Holds(lines, "Korekta według stawek VAT"), c.Summary);
    // The expectation is read from the document after the change, so it also covers the case with
    // both flags: exempt documents print no such sale date.
    EXPECT_EQ(Holds(lines, "Data sprzedaży: 30-11-2026"), !invoice.InvoiceData()->Exempted.Value());
  }
}

} // namespace
