// Tests of the sales register: a record per VAT rate with the document's data and totals, amounts
// in złoty only, and the rates of the register in ascending order.
#include "core/data/sales_register.h"

#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_amounts.h"

#include <gtest/gtest.h>

#include <vector>

namespace Qmdataspace {
namespace {

using tvx::data::testing::Zl;

// A fixture that prepares one VAT invoice, books it into a sales register and compares the records
// with amounts worked out by hand. SetUp leaves two lines, 100,00 at 23 % and 50,00 at 8 %, in the
// home currency and calculated from net. Add appends further lines and InEuros turns the same
// invoice into a foreign one, so a test starts from the common data and changes only what it is
// about. GoogleTest builds a new fixture for each test, so neither the invoice nor the register
// carries anything over.
class SalesRegisterTest : public ::testing::Test {
protected:
  // The invoice and the register are members, so both are already constructed when the services
  // are installed here.
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    TBasicDocumentData& header = *invoice_.Data();
    header.SerialNo.SetValue("FV 3/2026");
    header.BaseCurrency.SetValue(1);
    header.DateOfIssue.SetValue(EncodeDate(2026, 3, 10));
    invoice_.SaleData()->DateOfSale.SetValue(EncodeDate(2026, 3, 8));
    // 300 characters, so that a name cut to a shorter text would fail the comparison.
    invoice_.Purchaser()->Name.SetValue(std::string(300, 'N'));
    invoice_.Purchaser()->Address.SetValue("ul. Długa 5\r\n00-001 Warszawa");
    invoice_.Purchaser()->Nip.SetValue("525-000-00-00");
    invoice_.InvoiceData()->CalcMode.SetValue(ToNumber(icmFromNet));
    invoice_.SetId(31);
    Add(10000, 23);
    Add(5000, 8);
  }
  // ASSERT_NE returns from this helper only: after a failure here the calling test still runs on
  // with a line too few.
  void Add(int64_t netCents, double rate) {
    auto* line = dynamic_cast<TRegInvoiceRecord*>(invoice_.Records()->AddNew());
    ASSERT_NE(line, nullptr);
    TProduct& product = *line->Product();
    product.Name.SetValue("Towar");
    product.UnitType.SetValue("szt.");
    product.TaxRate.SetValue(rate);
    product.CalcBy.SetValue(pcbNet);
    product.NetPrice.SetValue(Zl(netCents));
    // Comes after the rate, the basis and the net price, because the other prices are worked out
    // from them.
    product.RecalcPrices();
    // With a quantity of 1 the line's net value is its net price, so the expected sums can be read
    // off the calls of Add.
    line->QuantityPart()->Value.SetValue(1);
  }
  // Currency 2 becomes the invoice's own and 1, the home currency, its second. The exchange rate
  // goes back to 4,0 on each call, so a test that needs another one sets it afterwards.
  void InEuros(bool recalculated) {
    TBasicDocumentData& header = *invoice_.Data();
    header.BaseCurrency.SetValue(2);
    header.RecalcCurrency.SetValue(1);
    header.RecalcBetweenCurrencies.SetValue(recalculated);
    header.ExchangeRate.SetValue(4.0);
    header.Denominator.SetValue(1);
  }

  TRegularInvoice invoice_;
  TSalesRegister register_;
};

TEST_F(SalesRegisterTest, OneRecordPerRateWithTheDocumentsDataAndTotals) {
  ASSERT_EQ(register_.AddDocument(invoice_), 2u);
  TSalesRegisterRecordsList& records = *register_.Records();
  ASSERT_EQ(records.Count(), 2u);
  struct Case {
    double Rate;
    int64_t Net, Tax, Gross;
  } cases[] = {{23, 10000, 2300, 12300}, {8, 5000, 400, 5400}};
  for (uint32_t i = 0; i < 2; ++i) {
    const TSalesRegisterRecord& record = *records.RecordAt(i);
    const Case& c = cases[i];
    EXPECT_EQ(record.TaxRate.Value(), c.Rate);
    EXPECT_EQ(DocumentKindOf(record.DocumentType.Value()), dkVatInvoice);
    EXPECT_EQ(record.DocumentId.Value(), 31u);
    EXPECT_EQ(record.SerialNo.Value(), "FV 3/2026");
    EXPECT_EQ(record.DateOfIssue.Value(), EncodeDate(2026, 3, 10));
    EXPECT_EQ(record.DateOfSale.Value(), EncodeDate(2026, 3, 8));
    EXPECT_EQ(record.CustomerName.Value(), std::string(300, 'N')) << "the whole name";
    EXPECT_EQ(record.CustomerAddress.Value(), "ul. Długa 5\r\n00-001 Warszawa");
    EXPECT_EQ(record.CustomerNip.Value(), "525-000-00-00");
    EXPECT_EQ(record.NetValue.Value(), Zl(c.Net)) << c.Rate;
    EXPECT_EQ(record.TaxAmount.Value(), Zl(c.Tax)) << c.Rate;
    EXPECT_EQ(record.GrossValue.Value(), Zl(c.Gross)) << c.Rate;
    // The totals cover the whole document and are repeated in both records: 10000 + 5000 net, 2300
    // + 400 tax.
    EXPECT_EQ(record.TotalNet.Value(), Zl(15000));
    EXPECT_EQ(record.TotalTax.Value(), Zl(2700));
    EXPECT_EQ(record.TotalGross.Value(), Zl(17700));
  }
}

TEST_F(SalesRegisterTest, ForeignDocumentsOnlyByTheirAmountsInZloty) {
  InEuros(/*recalculated=*/true);
  EXPECT_TRUE(SalesRegisterTakesDocument(invoice_));
  ASSERT_EQ(register_.AddDocument(invoice_), 2u);
  const TSalesRegisterRecord& record = *register_.Records()->RecordAt(0);
  // The amounts in euros times 4: 10000 gives 40000 net, 2300 gives 9200 tax and 17700 gives 70800
  // gross.
  EXPECT_EQ(record.NetValue.Value(), Zl(40000));
  EXPECT_EQ(record.TaxAmount.Value(), Zl(9200));
  EXPECT_EQ(record.TotalGross.Value(), Zl(70800));

  // Not recalculated, or recalculated into another foreign currency: no amount is in złoty.
  for (uint32_t second : {1u, 3u}) {
    InEuros(/*recalculated=*/second != 1);
    // Must follow InEuros, which sets the second currency back to 1.
    invoice_.Data()->RecalcCurrency.SetValue(second);
    EXPECT_FALSE(SalesRegisterTakesDocument(invoice_)) << second;
    TSalesRegisterRecord untouched;
    EXPECT_FALSE(FillSalesRegisterRecord(untouched, invoice_, 23)) << second;
    EXPECT_TRUE(untouched.SerialNo.Value().empty());
    EXPECT_EQ(register_.AddDocument(invoice_), 0u) << second;
  }
  // Still the two records of the first booking: a refused document adds none.
  EXPECT_EQ(register_.Records()->Count(), 2u);
}

// A rate's VAT in złoty is booked as the invoice's own: its VAT converted once (20,00 + 100,00
// EUR at 23 %, rate 4,2150: 116,33 zł), whether the lines are calculated by net or each by itself.
TEST_F(SalesRegisterTest, AForeignRatesVatInZlotyIsTheInvoicesOwn) {
  for (const TCalcMode mode : {icmFromNet, icmMixed}) {
    SCOPED_TRACE(ToNumber(mode));
    // Drops the lines of SetUp, and in the second round those of the first mode.
    invoice_.Records()->Clear();
    invoice_.InvoiceData()->CalcMode.SetValue(ToNumber(mode));
    InEuros(/*recalculated=*/true);
    invoice_.Data()->ExchangeRate.SetValue(4.2150);
    Add(2000, 23);
    Add(10000, 23);
    // A register for each mode, so that the count and index 0 concern this booking alone.
    TSalesRegister booked;
    ASSERT_EQ(booked.AddDocument(invoice_), 1u);
    const TSalesRegisterRecord& record = *booked.Records()->RecordAt(0);
    // 27,60 EUR times 4,2150 is 116,334, hence 116,33. Converting the lines apart would give 19,39
    // + 96,95 = 116,34 with halves rounded up.
    EXPECT_EQ(record.TaxAmount.Value(), Zl(11633));
    EXPECT_EQ(record.TaxAmount.Value(), invoice_.TaxAmount2ForRate(23));
    EXPECT_EQ(record.TotalTax.Value(), invoice_.TaxAmount2());
    EXPECT_EQ(record.GrossValue.Value(), invoice_.GrossValue2ForRate(23));
  }
}

TEST_F(SalesRegisterTest, RatesAscendingAndThePositiveOnes) {
  TSalesRegisterRecordsList& records = *register_.Records();
  EXPECT_EQ(records.TaxRateCount(), 0);
  // An empty register answers 0.0, which is also a real rate; only the count tells the two apart.
  EXPECT_EQ(records.TaxRateAt(0), 0.0);
  for (double rate : {23.0, 8.0, 0.0, -1.0, 8.0, 5.0}) records.NewItem()->TaxRate.SetValue(rate);
  // Index 5 is the only record at 5 %, so that rate must vanish from everything collected below.
  records.RecordAt(5)->SetDeleted(true);
  // The 99 put in beforehand shows that the collected rates replace what the vector held.
  std::vector<double> rates{99};
  records.CollectTaxRates(rates);
  EXPECT_EQ(rates, (std::vector<double>{-1, 0, 8, 23}));
  EXPECT_EQ(records.TaxRateCount(), 4);
  EXPECT_EQ(records.TaxRateAt(0), -1.0);
  EXPECT_EQ(records.TaxRateAt(3), 23.0);
  EXPECT_EQ(records.TaxRateAt(4), 0.0);
  EXPECT_EQ(records.TaxRateAt(-1), 0.0);
  EXPECT_EQ(records.PositiveTaxRateCount(), 2);
  // Five records are left unmarked, at indexes 0 to 4.
  EXPECT_EQ(records.NotDeletedRecordAt(5), nullptr);
}

TEST_F(SalesRegisterTest, FactoryMakesTheRecordAndTheRegisterWithItsList) {
  auto record = DataObjectFactory().CreateObject(otSalesRegisterRecord, false);
  EXPECT_NE(dynamic_cast<TSalesRegisterRecord*>(record.get()), nullptr);
  auto made = DataObjectFactory().CreateObject(otSalesRegister, true);
  auto* madeRegister = dynamic_cast<TSalesRegister*>(made.get());
  ASSERT_NE(madeRegister, nullptr);
  EXPECT_NE(madeRegister->Records(), nullptr) << "a register always has its records";
  EXPECT_EQ(madeRegister->ObjectType(), otSalesRegister);
}

} // namespace
} // namespace Qmdataspace
