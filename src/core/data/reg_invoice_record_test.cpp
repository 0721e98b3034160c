// Tests of an invoice line on its own: unit prices after the discount in each mode, completeness,
// the conversion of a triple into the second currency and the line's second-currency prices.
#include "core/data/reg_invoice_record.h"

#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_amounts.h"

#include <gtest/gtest.h>

namespace Qmdataspace {
namespace {

using tvx::data::testing::Zl;

// Fixture with a real invoice holding one line, "Pen" in pcs at 23 %. The line is reached through
// the invoice's own list, so mode, currency and simplified switch set on the invoice act on it as
// in use. line_ points into invoice_, and no test deletes it.
class InvoiceLineTest : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    line_ = dynamic_cast<TRegInvoiceRecord*>(invoice_.Records()->AddNew());
    // A fatal failure in SetUp keeps the test body from running, so line_ is never followed when
    // null.
    ASSERT_NE(line_, nullptr);
    Product().Name.SetValue("Pen");
    Product().UnitType.SetValue("pcs");
    Product().TaxRate.SetValue(23);
  }
  TProduct& Product() { return *line_->Product(); }
  // Enters one price, in hundredths (1000 is 10.00), on the side calcBy names and lets
  // RecalcPrices work out the other.
  void Prices(uint32_t calcBy, int64_t cents) {
    Product().CalcBy.SetValue(calcBy);
    (calcBy == pcbGross ? Product().GrossPrice : Product().NetPrice).SetValue(Zl(cents));
    Product().RecalcPrices();
  }
  void SetMode(TCalcMode mode) { invoice_.InvoiceData()->CalcMode.SetValue(ToNumber(mode)); }

  TRegularInvoice invoice_;
  TRegInvoiceRecord* line_ = nullptr;
};

TEST_F(InvoiceLineTest, UnitPricesByModeAndCalcBy) {
  struct Case {
    const char* What;
    TCalcMode Mode;
    uint32_t CalcBy;
    int64_t Price, NetPrice, GrossPrice;
  } const cases[] = {
      {"by net", icmFromNet, pcbNet, 1000, 1000, 0},
      {"by gross", icmFromGross, pcbGross, 1000, 0, 1000},
      {"mixed from net", icmMixed, pcbNet, 1000, 1000, 1230},
      // 10 / 1.23 = 8.1300813: 8.14 away from zero leaves VAT 1.86, but 8.14 x 23 % is 1.87.
      {"mixed from gross", icmMixed, pcbGross, 1000, 813, 1000},
  };
  // The same line serves every case, so values from the previous case are still in the product
  // when Prices runs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetMode(c.Mode);
    Prices(c.CalcBy, c.Price);
    EXPECT_EQ(line_->NetPrice(), Zl(c.NetPrice));
    EXPECT_EQ(line_->GrossPrice(), Zl(c.GrossPrice));
  }
}

// The steps build on each other: a blank unit fails a full invoice, the simplified switch lifts
// that need, and an empty name then fails even the simplified one.
TEST_F(InvoiceLineTest, CompleteWithUnitAndNameOrOnASimplifiedInvoiceWithTheName) {
  EXPECT_TRUE(line_->IsComplete());
  Product().UnitType.SetValue(" ");
  EXPECT_FALSE(line_->IsComplete());
  invoice_.InvoiceData()->Simplified.SetValue(true);
  EXPECT_TRUE(line_->IsComplete());
  Product().Name.SetValue("");
  EXPECT_FALSE(line_->IsComplete());
}

// A line outside any invoice must still answer: mixed mode and no discount.
TEST_F(InvoiceLineTest, BelongsToItsInvoice) {
  EXPECT_EQ(line_->Invoice(), &invoice_);
  EXPECT_EQ(line_->Document(), &invoice_);
  TRegInvoiceRecord alone;
  EXPECT_EQ(alone.Invoice(), nullptr);
  EXPECT_EQ(alone.CalcMode(), icmMixed);
  EXPECT_EQ(alone.DiscountRate(), 0.0);
}

// At 4.5, net 10.01 gives 45.045, rounded to 45.05, VAT 2.30 gives 10.35 and gross 12.31 gives
// 55.395, rounded to 55.40. From net, VAT is 23 % of 45.05, 10.36, and gross their sum, 55.41.
// Mode 0 leaves the triple as it was.
TEST(SecondCurrencyTriple, ConvertsByTheRecalculationMode) {
  struct Case {
    uint32_t Mode;
    int64_t Net, Vat, Gross;
  } const cases[] = {
      {rmEachAmount, 4505, 1035, 5540},
      {rmFromNet, 4505, 1036, 5541},
      // 55.40 / 1.23 = 45.0406: 45.05 leaves 10.35 while 45.05 x 23 % is 10.36, so 45.04.
      {rmFromGross, 4504, 1036, 5540},
      {0, 1001, 230, 1231},
  };
  for (const Case& c : cases) {
    Currency net = Zl(1001), vat = Zl(230), gross = Zl(1231);
    RecalcAmountsForeignToHome(net, vat, gross, 23, 4.5, 1, c.Mode);
    EXPECT_EQ(net, Zl(c.Net)) << c.Mode;
    EXPECT_EQ(vat, Zl(c.Vat)) << c.Mode;
    EXPECT_EQ(gross, Zl(c.Gross)) << c.Mode;
  }
  // The other direction divides: 45.00 / 4.5 = 10.00. Rate -1 is the exempt one, so no VAT arises.
  Currency net = Zl(4500), vat = Zl(0), gross = Zl(4500);
  RecalcAmountsHomeToForeign(net, vat, gross, -1, 4.5, 1, rmEachAmount);
  EXPECT_EQ(net, Zl(1000));
  EXPECT_EQ(gross, Zl(1000));
}

// Net 10.00 / 4 = 2.50, its VAT 0.575 rounds to 0.58, and the gross is their sum, 3.08.
TEST_F(InvoiceLineTest, SecondCurrencyAmountsAndPrices) {
  TBasicDocumentData& header = *invoice_.Data();
  header.BaseCurrency.SetValue(1);
  header.RecalcCurrency.SetValue(2);
  header.RecalcBetweenCurrencies.SetValue(true);
  header.ExchangeRate.SetValue(4.0);
  header.RecalcMode.SetValue(rmFromNet);
  SetMode(icmMixed);
  Prices(pcbNet, 1000);
  EXPECT_EQ(line_->NetAmount2(), Zl(250));
  EXPECT_EQ(line_->TaxAmount2(), Zl(58));
  EXPECT_EQ(line_->GrossAmount2(), Zl(308));
  EXPECT_EQ(line_->NetPrice2(), Zl(250));
  // Net 40.00 converts to 10.00, and 10.00 over 4 pieces gives back 2.50.
  line_->QuantityPart()->Value.SetValue(4);
  EXPECT_EQ(line_->NetAmount2(), Zl(1000));
  EXPECT_EQ(line_->NetPriceFromAmount2(), Zl(250));
  // With quantity 0 there is nothing to divide by, so the price must come out as zero.
  line_->QuantityPart()->Value.SetValue(0);
  EXPECT_EQ(line_->NetPriceFromAmount2(), Currency());
  EXPECT_EQ(line_->GrossPrice2(), Currency()) << "a gross price in the second currency only by gross";
}

} // namespace
} // namespace Qmdataspace
