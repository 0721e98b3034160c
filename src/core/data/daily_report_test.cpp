// Tests of the daily report: its kind and defaults, no purchaser and no due date, the discount
// types, the calculation mode read from the report, its totals and its missing parts.
#include "core/data/daily_report.h"

#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_amounts.h"

#include <gtest/gtest.h>

namespace Qmdataspace {
namespace {

using tvx::data::testing::Zl;

// The report is a member and is built before SetUp installs the services. Only the lines, added
// later from the test bodies, need the factory.
class DailyReportTest : public ::testing::Test {
protected:
  void SetUp() override { tvx::data::testing::InstallDataTestServices(); }

  // Adds a line with name, unit, price and quantity filled in, so that it counts as complete. The
  // net price is in hundredths: 1000 is 10.00.
  TDailyRecord* Add(int64_t netCents, double rate, double quantity = 1.0) {
    auto* record = dynamic_cast<TDailyRecord*>(report_.RecordsList()->AddNew());
    EXPECT_NE(record, nullptr);
    TProduct& product = *record->Product();
    product.Name.SetValue("Item");
    product.UnitType.SetValue("pcs");
    product.TaxRate.SetValue(rate);
    product.CalcBy.SetValue(pcbNet);
    product.NetPrice.SetValue(Zl(netCents));
    // Comes after the rate, the basis and the net price, since the other prices are worked out
    // from them.
    product.RecalcPrices();
    record->QuantityPart()->Value.SetValue(quantity);
    return record;
  }

  TDailyReport report_;
};

TEST_F(DailyReportTest, NewReportKindDefaultsAndNoPurchaserOrDueDate) {
  EXPECT_EQ(report_.ObjectType(), otDailyReport);
  EXPECT_EQ(DocumentKindOf(report_.Data()->DocumentType.Value()), dkDailyReport);
  // Tries to turn the report into a VAT invoice; the next check shows that the kind stays.
  report_.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
  EXPECT_EQ(DocumentKindOf(report_.Data()->DocumentType.Value()), dkDailyReport);
  EXPECT_EQ(report_.DateOfSale()->Value(), Today());
  EXPECT_EQ(report_.ReportType()->Value(), drtDetailed);
  EXPECT_EQ(report_.Purchaser(), nullptr);
  EXPECT_EQ(report_.DueDate(), EmptyDateTime);
  EXPECT_EQ(report_.Issuer(), report_.Seller());
  EXPECT_EQ(report_.Seller()->PartyRole(&report_), prOwnParty);
}

// Type 1 asks for the purchaser's discount: a report has none, so no discount, and nothing fails.
TEST_F(DailyReportTest, DiscountTypes) {
  // The product's and the invoice's discounts differ, so each expected rate shows which of them
  // was used.
  TDailyRecord* line = Add(1000, 23);
  line->Product()->Discount.SetValue(0.5);
  report_.InvoiceData()->Discount.SetValue(0.25);
  struct Case {
    uint32_t Type;
    double Rate;
  } const cases[] = {{0, 0.0}, {1, 0.0}, {2, 0.25}, {3, 0.5}};
  for (const Case& c : cases) {
    report_.InvoiceData()->DiscountType.SetValue(c.Type);
    EXPECT_DOUBLE_EQ(line->DiscountRate(), c.Rate) << c.Type;
  }
}

// The first line is 3 x 10.00 = 30.00 net with 6.90 tax at 23%, the second 50.00 with 4.00 at 8%.
// Together that makes 80.00 net, 10.90 tax and 90.90 gross.
TEST_F(DailyReportTest, TotalsPerRateByTheReportsCalculationMode) {
  Add(1000, 23, 3);
  Add(5000, 8);
  report_.InvoiceData()->CalcMode.SetValue(ToNumber(icmFromNet));
  EXPECT_EQ(report_.RecordsList()->CalcMode(), icmFromNet);
  EXPECT_EQ(report_.RecordsList()->RecordAt(0)->CalcMode(), icmFromNet);
  EXPECT_EQ(report_.NetValue(), Zl(8000));
  EXPECT_EQ(report_.TaxAmountForRate(23), Zl(690));
  EXPECT_EQ(report_.TaxAmount(), Zl(1090));
  EXPECT_EQ(report_.GrossValue(), Zl(9090));
  ASSERT_EQ(report_.TaxRateCount(), 2);
  EXPECT_EQ(report_.TaxRateAt(0), 23.0);
  // Changing the report's mode changes every line's at once.
  report_.InvoiceData()->CalcMode.SetValue(ToNumber(icmFromGross));
  EXPECT_EQ(report_.RecordsList()->RecordAt(1)->CalcMode(), icmFromGross);
}

// The seller's tax id stays empty throughout, yet the first mask is 0, and having no lines adds
// nothing either.
TEST_F(DailyReportTest, MissingPartsAskTheSellersNameAndAddressNotItsTaxId) {
  report_.Data()->SerialNo.SetValue("1/2026");
  TCustomer& seller = *report_.Seller();
  seller.Name.SetValue("Shop");
  seller.Address.SetValue("Street 1");
  EXPECT_EQ(report_.MissingParts(), 0u);
  seller.Address.SetValue("");
  EXPECT_EQ(report_.MissingParts(), uint32_t{mpSeller});
  // Restored so that the next mask can show the lines alone.
  seller.Address.SetValue("Street 1");
  Add(100, 23)->Product()->Name.SetValue("");
  EXPECT_EQ(report_.MissingParts(), uint32_t{mpLines});
}

// Each class must be creatable both in full and as a shell. A shell report has no data part, hence
// no lines list.
TEST(DailyReportFactoryTest, TheClassesAndTheirShells) {
  for (TObjectType type : {otDailyReport, otDailyReportData, otDailyRecord}) {
    auto full = DataObjectFactory().CreateObject(type, false);
    auto shell = DataObjectFactory().CreateObject(type, true);
    ASSERT_NE(full, nullptr) << type;
    ASSERT_NE(shell, nullptr) << type;
    EXPECT_EQ(full->ObjectType(), type);
  }
  auto shell = DataObjectFactory().CreateObject(otDailyReport, true);
  // Casting to a reference throws if the factory made another class, so a wrong type fails the
  // test instead of giving a null pointer.
  EXPECT_EQ(dynamic_cast<TDailyReport&>(*shell).RecordsList(), nullptr);
}

} // namespace
} // namespace Qmdataspace
