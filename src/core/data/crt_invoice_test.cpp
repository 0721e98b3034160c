// Tests of the correcting invoice: line differences and totals per VAT rate in the three modes, a
// changed rate counted on both sides, the second currency, the paying party, the kind, the missing
// lines, and a correction filled from a regular invoice.
#include "core/data/crt_invoice.h"

#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/payments.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_amounts.h"

#include <gtest/gtest.h>

namespace Qmdataspace {
namespace {

using tvx::data::testing::Zl;

// One side of a line: the price is the net one for calc-by 1, the gross one for calc-by 2.
struct TSide {
  // Zero is allowed: a line corrected to nothing keeps its product and has an after quantity of 0.
  double Quantity;
  // Whole cents, so 1000 stands for 10.00 and the expected amounts can be compared exactly.
  int64_t PriceCents;
  // In percent, 23 for 23%.
  double Rate;
};

// Gives each test its own correcting invoice with an empty line list. A test sets the calculation
// mode, adds lines as pairs of sides and then reads the invoice's totals, which are computed anew
// on each call.
class CrtInvoiceTest : public ::testing::Test {
protected:
  // invoice_ is a member, so it is already built when this runs; the services are installed for
  // what the test body does with it.
  void SetUp() override { tvx::data::testing::InstallDataTestServices(); }

  // Call it before Add: the sides store their values by the mode in force when they are
  // recalculated.
  void SetMode(TCalcMode mode) { invoice_.InvoiceData()->CalcMode.SetValue(ToNumber(mode)); }

  // The order matters: rate, calc-by and one price first, then the other price from them, then the
  // quantity, and last the stored values, which need all of these.
  static void FillSide(TCrtSubrecord& side, const TSide& values, uint32_t calcBy) {
    TProduct& product = *side.Product();
    product.UnitType.SetValue("pcs");
    product.TaxRate.SetValue(values.Rate);
    // Must agree with the price set next, since the other price is derived from the one that
    // calc-by names.
    product.CalcBy.SetValue(calcBy);
    (calcBy == pcbNet ? product.NetPrice : product.GrossPrice).SetValue(Zl(values.PriceCents));
    // With calc-by net, 10.00 at 23% gives a gross price of 12.30.
    product.RecalcPrices();
    side.QuantityPart()->Value.SetValue(values.Quantity);
    // Line amounts are differences of stored values, so without this call the side would not count
    // with its new price and quantity.
    side.Recalculate();
  }

  // Name, title and both sides' units are filled, so the line is complete and a test has to blank
  // something to see it reported as missing.
  TCrtInvoiceRecord* Add(const TSide& before, const TSide& after, uint32_t calcBy = pcbNet) {
    auto* record = dynamic_cast<TCrtInvoiceRecord*>(invoice_.Records()->AddNew());
    EXPECT_NE(record, nullptr);
    record->Name.SetValue("Item");
    record->Title.SetValue("Price");
    FillSide(*record->Before(), before, calcBy);
    FillSide(*record->After(), after, calcBy);
    return record;
  }

  // Amounts are in cents; the rate is added to each message because tests call this for several
  // rates.
  void ExpectTriple(double rate, int64_t net, int64_t tax, int64_t gross) {
    EXPECT_EQ(invoice_.NetValueForRate(rate), Zl(net)) << rate;
    EXPECT_EQ(invoice_.TaxAmountForRate(rate), Zl(tax)) << rate;
    EXPECT_EQ(invoice_.GrossValueForRate(rate), Zl(gross)) << rate;
  }

  TCrtInvoice invoice_;
};

TEST_F(CrtInvoiceTest, ByNetLowerQuantityMakesTheSellerPay) {
  SetMode(icmFromNet);
  // Before is 2 x 10.00 and after 1 x 10.00, so net falls by 10.00, VAT by 2.30 and gross by
  // 12.30.
  TCrtInvoiceRecord* line = Add({2, 1000, 23}, {1, 1000, 23});
  EXPECT_EQ(line->NetAmount(), Zl(-1000));
  ExpectTriple(23, -1000, -230, -1230);
  EXPECT_EQ(invoice_.GrossValue(), Zl(-1230));
  // Despite its name the amount keeps its sign.
  EXPECT_EQ(invoice_.AbsGrossValue(), Zl(-1230));
  // The gross difference is not positive, so the parties swap: the seller pays and the purchaser
  // receives.
  EXPECT_EQ(invoice_.PurchaserParty(), invoice_.Seller());
  EXPECT_EQ(invoice_.SupplierParty(), invoice_.Purchaser());
  EXPECT_EQ(line->QuantityDifference()->Value.Value(), -1.0);
}

// A correcting invoice owes its own signed amount: its payments count against it, and a payment
// document of it takes that amount as a positive sum with the sign of its direction.
TEST_F(CrtInvoiceTest, ItsOwnSignedAmountDueCarriesItsPaymentsAndItsPaymentDocuments) {
  SetMode(icmFromNet);
  Add({2, 1000, 23}, {1, 1000, 23});
  EXPECT_EQ(invoice_.AmountToBePaid(), Zl(-1230));
  EXPECT_EQ(invoice_.Payments()->RemainingAmount(), Zl(-1230));
  auto* payment = dynamic_cast<TPayment*>(invoice_.Payments()->AddNew());
  ASSERT_NE(payment, nullptr);
  // Negative like the amount due, so it reduces it: -12.30 less -5.00 leaves -7.30.
  payment->Amount.SetValue(Zl(-500));
  EXPECT_EQ(invoice_.Payments()->PaidAmount(), Zl(-500));
  EXPECT_EQ(invoice_.Payments()->RemainingAmount(), Zl(-730));
  const TPaidInvoiceValues paid = PaidInvoiceValuesOf(invoice_);
  EXPECT_EQ(paid.Payable, Zl(-1230));
  EXPECT_EQ(paid.Sign, -1);
}

TEST_F(CrtInvoiceTest, ByGrossVatOncePerRate) {
  SetMode(icmFromGross);
  TCrtInvoiceRecord* line = Add({1, 12300, 23}, {1, 6150, 23}, pcbGross);
  EXPECT_EQ(line->GrossAmount(), Zl(-6150));
  // By gross a line carries only its gross difference; net and VAT appear per rate, from the
  // summed gross: -61.50 x 23 / 123 = -11.50 VAT, leaving -50.00 net.
  EXPECT_EQ(line->NetAmount(), Zl(0));
  ExpectTriple(23, -5000, -1150, -6150);
  EXPECT_EQ(invoice_.NetValue(), Zl(-5000));
}

// The before side is taken back under its own rate, the after side counted under the new one, so
// the VAT difference of the rate change is not lost.
TEST_F(CrtInvoiceTest, ChangedRateCountsBothSides) {
  for (const TCalcMode mode : {icmFromNet, icmMixed}) {
    SCOPED_TRACE(ToNumber(mode));
    // Both passes share one invoice; a line left from the first would double the second's totals.
    invoice_.Records()->Clear();
    SetMode(mode);
    TCrtInvoiceRecord* line = Add({1, 10000, 23}, {1, 10000, 8});
    EXPECT_TRUE(line->TaxRateChanged());
    EXPECT_TRUE(invoice_.Records()->AnyTaxRateChanged());
    EXPECT_EQ(line->NetAmount(), Zl(0)) << "the line's own difference stays after minus before";
    EXPECT_EQ(invoice_.TaxRateCount(), 2);
    // Rates come highest first, whichever side they belong to.
    EXPECT_EQ(invoice_.TaxRateAt(0), 23.0);
    EXPECT_EQ(invoice_.TaxRateAt(1), 8.0);
    ExpectTriple(23, -10000, -2300, -12300);
    ExpectTriple(8, 10000, 800, 10800);
    EXPECT_EQ(invoice_.NetValue(), Zl(0));
    // The before side gives back 23.00 and the after side adds 8.00, so VAT falls by 15.00
    // although net is unchanged.
    EXPECT_EQ(invoice_.TaxAmount(), Zl(-1500));
    EXPECT_EQ(invoice_.GrossValue(), Zl(-1500));
  }
}

TEST_F(CrtInvoiceTest, SecondCurrency) {
  SetMode(icmMixed);
  TCrtInvoiceRecord* line = Add({1, 10000, 23}, {1, 5500, 23});
  EXPECT_EQ(line->NetAmount2(), Zl(-4500)) << "not in use: equal";
  EXPECT_EQ(invoice_.GrossValue2(), invoice_.GrossValue());
  invoice_.Records()->Clear();
  SetMode(icmFromNet);
  Add({1, 10000, 23}, {1, 5500, 23});
  // An exchange rate alone does not bring the second currency into use.
  invoice_.Data()->ExchangeRate.SetValue(4.5);
  EXPECT_EQ(invoice_.NetValue2(), invoice_.NetValue()) << "not in use, whatever the rate";
  EXPECT_EQ(invoice_.TaxAmount2ForRate(23), invoice_.TaxAmountForRate(23));

  invoice_.Records()->Clear();
  SetMode(icmMixed);
  TBasicDocumentData& header = *invoice_.Data();
  // Now the two currencies, the switch, the rate and its denominator are all set, so the second
  // amounts differ from the first.
  header.BaseCurrency.SetValue(1);
  header.RecalcCurrency.SetValue(2);
  header.RecalcBetweenCurrencies.SetValue(true);
  header.ExchangeRate.SetValue(4.5);
  header.Denominator.SetValue(1);
  line = Add({1, 10000, 23}, {1, 5500, 23});
  EXPECT_EQ(line->NetAmount(), Zl(-4500));
  // -45.00 / 4.5 = -10.00.
  EXPECT_EQ(line->NetAmount2(), Zl(-1000));
  EXPECT_EQ(invoice_.NetValue2(), Zl(-1000));
}

TEST_F(CrtInvoiceTest, DeletedLinesAndEmptyList) {
  EXPECT_EQ(invoice_.TaxRateCount(), 0);
  EXPECT_EQ(invoice_.GrossValue(), Zl(0));
  EXPECT_EQ(invoice_.PurchaserParty(), invoice_.Seller()) << "a zero correction names the seller";
  EXPECT_EQ(invoice_.MissingParts() & mpLines, 0u);
  SetMode(icmFromNet);
  Add({1, 1000, 23}, {2, 1000, 23});
  // The deleted line has a rate of its own, so counting it by mistake would show in the number of
  // rates as well as in the gross.
  Add({1, 1000, 5}, {2, 1000, 5})->SetDeleted(true);
  EXPECT_EQ(invoice_.TaxRateCount(), 1);
  EXPECT_EQ(invoice_.GrossValue(), Zl(1230));
  EXPECT_EQ(invoice_.PurchaserParty(), invoice_.Purchaser());
  // A single space counts as blank, which makes the line incomplete.
  invoice_.Records()->RecordAt(0)->Title.SetValue(" ");
  EXPECT_NE(invoice_.MissingParts() & mpLines, 0u);
}

TEST_F(CrtInvoiceTest, KindDueDateAndExemption) {
  EXPECT_EQ(invoice_.Data()->DocumentType.Value(), ToNumber(dkCrtInvoice));
  // The kind is fixed: setting another one leaves it at the correcting invoice.
  invoice_.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
  EXPECT_EQ(invoice_.Data()->DocumentType.Value(), ToNumber(dkCrtInvoice));
  EXPECT_EQ(invoice_.DueDate(), invoice_.Data()->DateOfIssue.Value());
  EXPECT_EQ(invoice_.CorrectedSeller(), invoice_.Seller());
  EXPECT_EQ(invoice_.Seller()->PartyRole(&invoice_), prOwnParty);
  EXPECT_EQ(invoice_.Purchaser()->PartyRole(&invoice_), prCounterparty);

  SetMode(icmMixed);
  Add({1, 1000, 23}, {1, 1000, 23});
  Add({1, 1000, 8}, {1, 900, 8});
  // Set before the exemption, which copies this issue date into the corrected date of sale.
  invoice_.CorrectionData()->DateOfIssue.SetValue(EncodeDate(2026, 1, 5));
  EXPECT_TRUE(invoice_.SetExempted());
  EXPECT_EQ(invoice_.InvoiceData()->CalcMode.Value(), ToNumber(icmFromGross));
  EXPECT_EQ(invoice_.CorrectionData()->DateOfSale.Value(), EncodeDate(2026, 1, 5));
  for (uint32_t i = 0; i < 2; ++i) {
    const TCrtInvoiceRecord& line = *invoice_.Records()->RecordAt(i);
    // Both sides become exempt, so the exemption itself does not count as a rate change on the
    // line.
    EXPECT_EQ(line.Before()->Product()->TaxRate.Value(), TaxRateExempt);
    EXPECT_EQ(line.After()->Product()->TaxRate.Value(), TaxRateExempt);
    EXPECT_EQ(line.After()->Product()->CalcBy.Value(), uint32_t{pcbGross});
  }
}

TEST_F(CrtInvoiceTest, SideDiscountByTheInvoicesType) {
  TCrtInvoiceRecord* line = Add({1, 1000, 23}, {1, 1000, 23});
  TCrtSubrecord& side = *line->After();
  side.SetDiscountRate(0.1);
  invoice_.Purchaser()->Discount.SetValue(0.2);
  invoice_.InvoiceData()->Discount.SetValue(0.3);
  // The three sources hold different rates, so each result shows where it came from; type 2 covers
  // the fallback to the invoice's own discount.
  const struct {
    uint32_t Type;
    double Rate;
  } cases[] = {{3, 0.1}, {1, 0.2}, {0, 0.0}, {2, 0.3}};
  for (const auto& c : cases) {
    invoice_.InvoiceData()->DiscountType.SetValue(c.Type);
    EXPECT_DOUBLE_EQ(side.DiscountRate(), c.Rate) << c.Type;
  }
}

// A mixed-mode side keeps its product's other price in step and stores its values only when
// recalculated.
TEST_F(CrtInvoiceTest, MixedSideRecalculates) {
  SetMode(icmMixed);
  TCrtInvoiceRecord* line = Add({1, 1000, 23}, {1, 1000, 23});
  TProduct& product = *line->After()->Product();
  product.NetPrice.SetValue(Zl(2000));
  // Only the price has changed; the stored values still match the before side.
  EXPECT_EQ(line->NetAmount(), Zl(0));
  line->After()->Recalculate();
  // 20.00 at 23% is 24.60; the stored net then exceeds the before side's by 10.00.
  EXPECT_EQ(product.GrossPrice.Value(), Zl(2460));
  EXPECT_EQ(line->NetAmount(), Zl(1000));
  EXPECT_EQ(line->TaxAmount(), Zl(230));
  EXPECT_EQ(line->GrossAmount(), Zl(1230));
}

// Holds no invoice: the tests build the source and the corrections themselves, after the services
// are installed.
class FillCorrectingInvoiceTest : public ::testing::Test {
protected:
  void SetUp() override { tvx::data::testing::InstallDataTestServices(); }
};

TEST_F(FillCorrectingInvoiceTest, ZeroAfterCorrectsEveryLineToZero) {
  TRegularInvoice invoice;
  invoice.Data()->SerialNo.SetValue("FV/1");
  invoice.InvoiceData()->CalcMode.SetValue(ToNumber(icmFromNet));
  invoice.Seller()->Name.SetValue("Seller");
  // With quantity 2 the net amounts are 20.00, 40.00 and 60.00, so the full correction comes to
  // -120.00 net and -147.60 gross.
  for (const int64_t price : {1000, 2000, 3000}) {
    auto* line = dynamic_cast<TRegInvoiceRecord*>(invoice.Records()->AddNew());
    line->Product()->Name.SetValue("Item");
    line->Product()->UnitType.SetValue("pcs");
    line->Product()->TaxRate.SetValue(23);
    line->Product()->CalcBy.SetValue(pcbNet);
    line->Product()->NetPrice.SetValue(Zl(price));
    line->QuantityPart()->Value.SetValue(2);
  }
  TCrtInvoice correction;
  // Added beforehand to show that filling leaves no earlier payment counted on the correction.
  correction.Payments()->AddNew();
  invoice.FillCorrectingInvoice(correction, /*zeroAfter=*/true);

  EXPECT_EQ(correction.CorrectionData()->SerialNo.Value(), "FV/1");
  EXPECT_EQ(correction.CorrectionData()->Type.Value(), ToNumber(dkVatInvoice));
  EXPECT_EQ(correction.Seller()->Name.Value(), "Seller");
  EXPECT_EQ(correction.InvoiceData()->CalcMode.Value(), ToNumber(icmFromNet));
  EXPECT_EQ(correction.Payments()->CountNotDeleted(), 0u);
  ASSERT_EQ(correction.Records()->CountNotDeleted(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    TCrtInvoiceRecord& line = *correction.Records()->RecordAt(i);
    EXPECT_TRUE(line.Inserted());
    EXPECT_EQ(line.After()->QuantityPart()->Value.Value(), 0.0);
    // Lines keep the order of the source, so the same index names the same item in both.
    EXPECT_EQ(line.Before()->NetValue.Value(), invoice.Records()->RecordAt(i)->NetAmount());
  }
  EXPECT_EQ(correction.NetValue(), -invoice.NetValue());
  EXPECT_EQ(correction.GrossValue(), -invoice.GrossValue());

  TCrtInvoice unchanged;
  invoice.FillCorrectingInvoice(unchanged, /*zeroAfter=*/false);
  EXPECT_EQ(unchanged.GrossValue(), Zl(0)) << "without the flag both sides start equal";
}

} // namespace
} // namespace Qmdataspace
