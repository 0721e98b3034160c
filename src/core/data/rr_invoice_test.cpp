// Tests of the VAT RR invoice: the fund contribution, the amount due, the parties and the sign of
// its payments by who printed it.
#include "core/data/rr_invoice.h"

#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/payments.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_amounts.h"

#include <gtest/gtest.h>

namespace Qmdataspace {
namespace {

using tvx::data::testing::Zl;

// Drives one in-memory RR invoice per test through its printer flag, fund settings and lines, then
// reads back the amounts and parties they lead to. Lines added by the fixture feed the gross
// value, the fund contribution is taken off it to give the amount due, and payments and payment
// documents receive that amount with a sign. The sign depends on who printed the invoice, and the
// purchaser is the default, so tests that don't set the printer see money going out as negative.
enum TPrinter : uint32_t { kByPurchaser = 0, kBySupplier = 1 };

class RRInvoiceTest : public ::testing::Test {
protected:
  // GoogleTest constructs the invoice member before this runs and destroys it after TearDown, so
  // both store resets happen while the invoice exists. Resetting at both ends keeps stored objects
  // from passing between tests.
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    tvx::data::testing::ResetStore();
  }
  void TearDown() override { tvx::data::testing::ResetStore(); }

  TRRInvoiceRecord* Add(int64_t netPriceCents, double quantity, double rate = 23.0) {
    auto* record = dynamic_cast<TRRInvoiceRecord*>(invoice.Records()->AddNew());
    EXPECT_NE(record, nullptr);
    TProduct& product = *record->Product();
    product.Name.SetValue("Grain");
    product.UnitType.SetValue("kg");
    product.TaxRate.SetValue(rate);
    // The rate, the calculation basis and the net price must be set before RecalcPrices, which
    // derives the gross price from them: 1 000.00 net at 23 % gives 1 230.00 gross.
    product.CalcBy.SetValue(pcbNet);
    product.NetPrice.SetValue(Zl(netPriceCents));
    product.RecalcPrices();
    record->QuantityPart()->Value.SetValue(quantity);
    return record;
  }
  TRRInvoiceData& Fund() { return *invoice.RRData(); }

  TRRInvoice invoice;
};

TEST_F(RRInvoiceTest, StartsAsKindThreeWithoutFundCompensation) {
  EXPECT_EQ(DocumentKindOf(invoice.Data()->DocumentType.Value()), dkRRInvoice);
  // Writing another kind has no effect on an RR invoice, as the next check shows, so code that
  // changes DocumentType can't turn it into a VAT invoice.
  invoice.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
  EXPECT_EQ(DocumentKindOf(invoice.Data()->DocumentType.Value()), dkRRInvoice);
  EXPECT_FALSE(Fund().CompensateFund.Value());
  EXPECT_EQ(invoice.CompensateFund(), &Fund().CompensateFund);
  EXPECT_EQ(invoice.FundPerUnitRate()->Value(), Currency::FromRaw(10));
  Add(10000, 1000.0);
  EXPECT_EQ(invoice.FundAmount(), Currency());
  EXPECT_EQ(invoice.AmountDue(), invoice.GrossValue());
  EXPECT_EQ(TRRInvoice(nullptr, 0, /*shell=*/true).Records(), nullptr);
}

TEST_F(RRInvoiceTest, FundContributionByMethodAndRounding) {
  struct Case {
    uint32_t method;
    bool approximate;
    int64_t fundCents;
  };
  // Lines priced at zero add units but no net value, while the last line adds almost the whole net
  // and one unit. One set of lines therefore serves both methods: 1 000 + 500 + 250 + 1 = 1 751
  // units, and 12 345.67 net.
  Add(0, 1000.0);
  Add(0, 500.0);
  Add(0, 250.0);
  // The deleted line must stay out of the unit sum. Counted in, it would raise the exact
  // contribution from 1.75 to 5.75.
  Add(0, 4000.0)->SetDeleted(true);
  Add(1234567, 1.0, 8.0);
  Fund().CompensateFund.SetValue(true);
  // The approximate setting rounds to whole units of currency, so 1.751 becomes 2.00 and 12.34567
  // becomes 12.00, while the exact one rounds to cents, giving 1.75 and 12.35. A method that is
  // neither of the two enum values deducts nothing.
  const Case cases[] = {
      {fcmPerUnit, true, 200},
      {fcmPerUnit, false, 175}, // 1 751 units × 0.0010
      {fcmNetPercent, false, 1235},
      {fcmNetPercent, true, 1200}, // 12 345.67 × 0.1 %
      {7, false, 0},
  };
  for (const Case& c : cases) {
    Fund().FundCompensationMethod.SetValue(c.method);
    Fund().ApproximateFundAmount.SetValue(c.approximate);
    EXPECT_EQ(invoice.FundAmount(), Zl(c.fundCents)) << c.method << " " << c.approximate;
    EXPECT_EQ(invoice.AmountDue(), invoice.GrossValue() - Zl(c.fundCents));
    // The amount payable stays positive even though the invoice counts as printed by the purchaser
    // here. The negation belongs to the values used for payments, not to this one.
    EXPECT_EQ(invoice.PayableAmount(), invoice.AmountDue());
  }
}

TEST_F(RRInvoiceTest, PartiesAndPaymentSignFollowWhoPrintedIt) {
  Add(100000, 1.0);
  ASSERT_EQ(invoice.GrossValue(), Zl(123000));
  invoice.Data()->PrintedBy.SetValue(kByPurchaser);
  EXPECT_EQ(invoice.SellingParty(), invoice.Purchaser());
  EXPECT_EQ(invoice.BuyingParty(), invoice.Seller());
  EXPECT_EQ(invoice.SupplierParty(), invoice.Purchaser());
  // The role follows the turned parties: the Seller is now the buying party, and the buying party
  // is the own party on kind 3.
  EXPECT_EQ(invoice.Seller()->PartyRole(&invoice), prOwnParty);
  EXPECT_EQ(invoice.Purchaser()->PartyRole(&invoice), prCounterparty);
  EXPECT_EQ(invoice.AbsGrossValue(), Zl(-123000));

  invoice.Data()->PrintedBy.SetValue(kBySupplier);
  EXPECT_EQ(invoice.SellingParty(), invoice.Seller());
  EXPECT_EQ(invoice.BuyingParty(), invoice.Purchaser());
  EXPECT_EQ(invoice.AbsGrossValue(), Zl(123000));
}

TEST_F(RRInvoiceTest, RemainingAmountIsTheAmountDueWithThePaymentSign) {
  Add(100000, 1.0); // gross 1 230.00
  Fund().CompensateFund.SetValue(true);
  Fund().FundCompensationMethod.SetValue(fcmPerUnit);
  // The rate is raised from its tiny default so that a single unit yields a visible deduction: 1 ×
  // 2.00 = 2.00, leaving 1 230.00 − 2.00 = 1 228.00 due.
  Fund().FundPerUnitRate.SetValue(Zl(200)); // 2.00 a unit
  ASSERT_EQ(invoice.FundAmount(), Zl(200));
  TInvoicePaymentsList& payments = *invoice.Payments();
  EXPECT_EQ(payments.RemainingAmount(), Zl(-122800)) << "printed by the purchaser: paid out";
  auto* payment = dynamic_cast<TPayment*>(payments.AddNew());
  ASSERT_NE(payment, nullptr);
  // A payment has to carry the same sign as the remaining amount. A positive one would add to the
  // debt of −1 228.00 rather than settle it.
  payment->Amount.SetValue(Zl(-122800));
  EXPECT_EQ(payments.RemainingAmount(), Currency()) << "the fund deduction is not owed";
  // Changing the printer turns the sign of the amount due, so the payment is turned as well to
  // bring the balance back to zero.
  invoice.Data()->PrintedBy.SetValue(kBySupplier);
  payment->Amount.SetValue(Zl(122800));
  EXPECT_EQ(payments.RemainingAmount(), Currency());
}

TEST_F(RRInvoiceTest, TransferFormFromAPurchaserPrintedInvoiceIsOutgoing) {
  Add(10000, 1.0);
  TRemittanceForm* form = invoice.NewTransferForm();
  ASSERT_NE(form, nullptr);
  form->PaymentData()->AmountFromParent.SetValue(true);
  // The requested post office purpose doesn't stick on an outgoing form: it reads back as the
  // counterparty purpose. The amount comes from the invoice, 100.00 net plus 23 % = 123.00, with
  // the outgoing sign.
  form->SetPurpose(rfpPostOffice);
  EXPECT_EQ(form->TransactionType(), uint32_t{rttOutgoing});
  EXPECT_EQ(form->Purpose(), uint32_t{rfpCounterparty});
  EXPECT_EQ(form->SignedAmount(), Zl(-12300));
  TPaymentReceipt* kw = invoice.NewCashOutSlip();
  kw->PaymentData()->RemitterFromParent.SetValue(true);
  // The names are set after the slip was told to take its remitter from the parent, so the slip
  // has to show the invoice's current party data and not what was there when it was created.
  invoice.Seller()->Name.SetValue("Our company");
  invoice.Purchaser()->Name.SetValue("Farmer");
  EXPECT_EQ(kw->Remitter(), invoice.Seller()->NameAndAddress()) << "the company pays out to the farmer";
}

} // namespace
} // namespace Qmdataspace
