// Tests of the regular invoice with its lines: line amounts and totals per VAT rate in the three
// calculation modes and both currencies, discounts, the kinds, the missing parts, the exemption
// and simplified switches, the payments' remainder and the sale document's due date and sides.
#include "core/data/regular_invoice.h"

#include "core/data/document_kinds.h"
#include "core/data/held_totals.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_amounts.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Qmdataspace {
namespace {

using tvx::data::testing::Zl;

// Fills one regular invoice with lines from tables of TLine and compares the amounts it works out
// with figures written in whole cents, which Zl turns into Currency. Add turns a TLine into a
// product with a quantity, and the invoice and its record list are then asked for the line's, the
// rate's and the document's values. Amounts are computed on request, so a test may change the
// mode, discount or currency after adding lines and read again. Rounds that need their own lines
// clear the list first, since one invoice serves a whole test. The storage tests go through
// InsertTree, a reload of the store and a Fetch into a second invoice.
struct TLine {
  int64_t PriceCents; // the net price for calc-by 1, the gross price for calc-by 2
  double Rate;
  // The defaults let a row give just the price and the rate: {1000, 23} is one piece at net 10.00
  // with 23 % VAT.
  double Quantity = 1.0;
  uint32_t CalcBy = pcbNet;
  bool Deleted = false;
};

// Google Test builds a new fixture for each test, so lines and settings do not pass from one test
// to the next. As a member, invoice_ is constructed before SetUp installs the services and
// destroyed after TearDown has reset the store.
class RegularInvoiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    tvx::data::testing::ResetStore();
  }
  void TearDown() override { tvx::data::testing::ResetStore(); }

  // Sets one of the two prices and leaves the other to RecalcPrices: {1000, 23} gives net 10.00
  // and gross 12.30. The returned record is the one in the list, so a test can go on changing its
  // product or quantity and see the totals follow.
  TRegInvoiceRecord* Add(const TLine& line) {
    auto* record = dynamic_cast<TRegInvoiceRecord*>(invoice_.Records()->AddNew());
    EXPECT_NE(record, nullptr);
    TProduct& product = *record->Product();
    product.Name.SetValue("Item");
    product.UnitType.SetValue("pcs");
    product.TaxRate.SetValue(line.Rate);
    product.CalcBy.SetValue(line.CalcBy);
    (line.CalcBy == pcbNet ? product.NetPrice : product.GrossPrice).SetValue(Zl(line.PriceCents));
    // Has to follow the rate, the calc-by and the given price, since the other price is derived
    // from these.
    product.RecalcPrices();
    record->QuantityPart()->Value.SetValue(line.Quantity);
    // The mark leaves the record in the list: RecordAt still counts it, while the totals, rates
    // and names pass over it.
    if (line.Deleted) record->SetDeleted(true);
    return record;
  }
  void SetMode(TCalcMode mode) { invoice_.InvoiceData()->CalcMode.SetValue(ToNumber(mode)); }
  // The rate is the home currency's price of one unit of the foreign one, in whichever direction
  // the document converts: at 4.50 a home currency document divides and a foreign one multiplies.
  void UseSecondCurrency(uint32_t base, uint32_t second, double rate) {
    TBasicDocumentData& header = *invoice_.Data();
    header.BaseCurrency.SetValue(base);
    header.RecalcCurrency.SetValue(second);
    // Without this switch the second currency's values simply equal the document's, whatever the
    // rate says.
    header.RecalcBetweenCurrencies.SetValue(true);
    header.ExchangeRate.SetValue(rate);
    header.Denominator.SetValue(1);
  }
  TRegularInvoiceRecordsList& Records() { return *invoice_.Records(); }

  TRegularInvoice invoice_;
};

// The worked examples: the first line's own amounts, one rate's values and the document totals.
TEST_F(RegularInvoiceTest, AmountsPerLineRateAndDocumentInEachMode) {
  // LineNet to LineGross belong to the first line, RateNet to RateGross to the queried Rate, the
  // last three to the document. Two lines of 0.10 at 23 % show the modes apart: by net the VAT is
  // 0.20 * 0.23 = 0.046, so 0.05; mixed rounds 0.023 to 0.02 on each line and adds up to 0.04. By
  // gross, 100.00 / 1.23 gives net 81.30 and the VAT is the remaining 18.70.
  struct Case {
    const char* What;
    TCalcMode Mode;
    std::vector<TLine> Lines;
    int64_t LineNet, LineTax, LineGross;
    double Rate;
    int64_t RateNet, RateTax, RateGross;
    int64_t Net, Tax, Gross;
  } const cases[] = {
      {"by net: a line has only its net",
       icmFromNet,
       {{1000, 23, 3}},
       3000,
       0,
       0,
       23,
       3000,
       690,
       3690,
       3000,
       690,
       3690},
      {"mixed, calc-by net", icmMixed, {{1000, 23, 3}}, 3000, 690, 3690, 23, 3000, 690, 3690, 3000, 690, 3690},
      {"mixed, calc-by gross: net rounded toward zero",
       icmMixed,
       {{1000, 23, 1, pcbGross}},
       813,
       187,
       1000,
       23,
       813,
       187,
       1000,
       813,
       187,
       1000},
      {"by net: VAT once per rate", icmFromNet, {{10, 23}, {10, 23}}, 10, 0, 0, 23, 20, 5, 25, 20, 5, 25},
      {"by gross: VAT extracted once per rate",
       icmFromGross,
       {{10000, 23, 1, pcbGross}},
       0,
       0,
       10000,
       23,
       8130,
       1870,
       10000,
       8130,
       1870,
       10000},
      {"mixed sums the lines' VAT", icmMixed, {{10, 23}, {10, 23}}, 10, 2, 12, 23, 20, 4, 24, 20, 4, 24},
      {"a deleted line adds nothing",
       icmFromNet,
       {{1000, 23}, {500, 8, 1, pcbNet, true}},
       1000,
       0,
       0,
       8,
       0,
       0,
       0,
       1000,
       230,
       1230},
      {"exempt and not applicable carry no VAT",
       icmFromNet,
       {{1000, -1}, {1000, -2}},
       1000,
       0,
       0,
       -2,
       1000,
       0,
       1000,
       2000,
       0,
       2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Records().Clear();
    SetMode(c.Mode);
    for (const TLine& line : c.Lines) Add(line);
    const TRegInvoiceRecordBase& first = *Records().RecordAt(0);
    // A line answers just with what its mode takes from it: by net the VAT and gross are 0, by
    // gross the net and VAT are 0, and mixed fills all three.
    EXPECT_EQ(first.NetAmount(), Zl(c.LineNet));
    EXPECT_EQ(first.TaxAmount(), Zl(c.LineTax));
    EXPECT_EQ(first.GrossAmount(), Zl(c.LineGross));
    // The deleted-line case asks for 8 %, a rate found on the deleted line alone, so it gets zeros
    // like a rate the list does not have.
    EXPECT_EQ(invoice_.NetValueForRate(c.Rate), Zl(c.RateNet));
    EXPECT_EQ(invoice_.TaxAmountForRate(c.Rate), Zl(c.RateTax));
    EXPECT_EQ(invoice_.GrossValueForRate(c.Rate), Zl(c.RateGross));
    EXPECT_EQ(invoice_.NetValue(), Zl(c.Net));
    EXPECT_EQ(invoice_.TaxAmount(), Zl(c.Tax));
    EXPECT_EQ(invoice_.GrossValue(), Zl(c.Gross));
    // Without a second currency its values are the document's.
    EXPECT_EQ(invoice_.NetValue2(), invoice_.NetValue());
    EXPECT_EQ(invoice_.TaxAmount2(), invoice_.TaxAmount());
    EXPECT_EQ(invoice_.GrossValue2(), invoice_.GrossValue());
    EXPECT_EQ(invoice_.GrossValue2ForRate(c.Rate), Zl(c.RateGross));
    EXPECT_EQ(first.NetAmount2(), first.NetAmount());
    EXPECT_EQ(first.GrossAmount2(), first.GrossAmount());
  }
}

// Lines are added out of order, with 8 % twice and 5 % on a deleted line, so the expected list
// shows sorting, merging and skipping at once. The special rates follow 0 in falling order.
TEST_F(RegularInvoiceTest, RatesHighestFirstThenZeroAndTheSpecialOnes) {
  SetMode(icmFromNet);
  for (const double rate : {0.0, -2.0, 8.0, -1.0, 23.0, 8.0}) Add({100, rate});
  Add({100, 5.0, 1, pcbNet, /*deleted=*/true});
  std::vector<double> rates;
  Records().CollectTaxRates(rates);
  EXPECT_EQ(rates, (std::vector<double>{23, 8, 0, -1, -2}));
  EXPECT_EQ(invoice_.TaxRateCount(), 5);
  EXPECT_EQ(invoice_.TaxRateAt(1), 8.0);
  // Five rates end at index 4. The 0.0 given past the end looks the same as a real 0 % rate, so a
  // caller has to go by TaxRateCount.
  EXPECT_EQ(invoice_.TaxRateAt(5), 0.0);
  const TInvoiceTotals totals = Records().Totals();
  // Stops the test on a wrong size, because the loop below indexes Rates by position.
  ASSERT_EQ(totals.Rates.size(), 5u);
  for (std::size_t i = 0; i < rates.size(); ++i) EXPECT_EQ(totals.Rates[i].Rate, rates[i]);
  // 1.00 at 23 % gives 0.23 and the two lines at 8 % together 2.00 * 0.08 = 0.16; the rates 0, -1
  // and -2 add nothing.
  EXPECT_EQ(totals.Tax, Zl(23 + 16));
}

// No lines is a valid state, not a failure: AllComplete passes too, which is why an invoice
// without lines can have no missing parts in the MissingParts test.
TEST_F(RegularInvoiceTest, AnEmptyListHasNoRatesAndZeroTotals) {
  const TInvoiceTotals totals = Records().Totals();
  EXPECT_TRUE(totals.Rates.empty());
  EXPECT_EQ(totals.Gross, Currency());
  EXPECT_TRUE(Records().AllComplete());
  EXPECT_EQ(Records().LargestTotal(), Currency());
}

TEST_F(RegularInvoiceTest, SecondCurrencyByTheDocumentsOwnCurrency) {
  // Both rows use 4.50 and mirror each other: 45.00 in the home currency is 45.00 / 4.50 = 10.00
  // EUR, and 10.00 EUR is 10.00 * 4.50 = 45.00 back. Code 1 stands for the home currency and 2 for
  // EUR.
  struct Case {
    const char* What;
    uint32_t Base, Second;
    int64_t NetCents, Net2Cents;
  } const cases[] = {
      {"home currency document, EUR second", 1, 2, 4500, 1000},
      {"EUR document, home currency second", 2, 1, 1000, 4500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Records().Clear();
    SetMode(icmFromNet);
    UseSecondCurrency(c.Base, c.Second, 4.50);
    TRegInvoiceRecord* line = Add({c.NetCents, 23});
    EXPECT_EQ(line->NetAmount2(), Zl(c.Net2Cents));
    EXPECT_EQ(invoice_.NetValue2ForRate(23), Zl(c.Net2Cents));
    EXPECT_EQ(invoice_.NetValue2(), Zl(c.Net2Cents));
  }
}

TEST_F(RegularInvoiceTest, SecondCurrencyTotalsFollowTheRecalculationMode) {
  // By net with recalculation from gross: the net converts by itself, VAT and gross from the
  // converted gross.
  SetMode(icmFromNet);
  UseSecondCurrency(2, 1, 4.0);
  invoice_.Data()->RecalcMode.SetValue(rmFromGross);
  Add({1000, 23}); // net 10.00, VAT 2.30, gross 12.30 -> gross 49.20
  const TRateValues v = Records().Totals().ForRate(23);
  EXPECT_EQ(v.Net2, Zl(4000));
  EXPECT_EQ(v.Gross2, Zl(4920));
  // The second VAT is what the converted net leaves of the converted gross: 49.20 - 40.00 = 9.20.
  EXPECT_EQ(v.Tax2, Zl(920));
  // The second currency's gross takes part in the comparison and wins here, 49.20 against 12.30 in
  // the document's own currency.
  EXPECT_EQ(Records().LargestTotal(), Zl(4920));
  EXPECT_EQ(invoice_.LargestAmount(), Zl(4920));
}

// In the second currency a rate's amounts are its own amounts converted once, in every mode and
// recalculation mode, so that its VAT in złoty is its VAT times the rate printed beside it (20,00
// and 100,00 EUR at 23 % give 27,60 EUR and 116,33 zł at 4,2150, not the lines' 19,39 + 96,95);
// the document's totals there add the rates' rows; a line's own converted amounts stay its own.
TEST_F(RegularInvoiceTest, ARatesSecondCurrencyAmountsAreItsOwnConvertedOnce) {
  // Tax2Cents23 is the VAT of the 23 % rate, the other three are document totals. Five lines of
  // 10.00 have VAT 11.50, and 11.50 * 4.2150 = 48.4725 gives 48.47, where five lines converted
  // singly at 9.69 would make 48.45. With two rates the document adds 116.33 and 4.00 * 4.2150 =
  // 16.86.
  struct Case {
    const char* What;
    std::vector<TLine> Lines;
    int64_t Tax2Cents23, Tax2Cents, Net2Cents, Gross2Cents;
  } const cases[] = {
      {"two lines at one rate", {{2000, 23}, {10000, 23}}, 11633, 11633, 50580, 62213},
      {"five lines of 10,00", {{1000, 23}, {1000, 23}, {1000, 23}, {1000, 23}, {1000, 23}}, 4847, 4847, 21075, 25922},
      {"two rates", {{2000, 23}, {10000, 23}, {5000, 8}}, 11633, 11633 + 1686, 50580 + 21075, 62213 + 22761},
  };
  // One expected figure serves all these combinations: each line's VAT comes out in whole cents,
  // so by net and mixed agree before the conversion, and the converted net and VAT add up to the
  // converted gross.
  for (const TCalcMode mode : {icmFromNet, icmMixed})
    for (const uint32_t recalc : {rmEachAmount, rmFromNet, rmFromGross})
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.What) + ", mode " + std::to_string(ToNumber(mode)) + ", recalculation " +
                     std::to_string(recalc));
        Records().Clear();
        SetMode(mode);
        UseSecondCurrency(2, 1, 4.2150);
        invoice_.Data()->RecalcMode.SetValue(recalc);
        TRegInvoiceRecord* first = nullptr;
        for (const TLine& line : c.Lines) {
          TRegInvoiceRecord* added = Add(line);
          // Kept for the check at the end of the round, which needs a line's own figure beside the
          // rate's.
          if (!first) first = added;
        }
        EXPECT_EQ(invoice_.TaxAmount2ForRate(23), Zl(c.Tax2Cents23));
        EXPECT_EQ(invoice_.TaxAmount2(), Zl(c.Tax2Cents)) << "the rates' rows added";
        EXPECT_EQ(invoice_.NetValue2(), Zl(c.Net2Cents));
        EXPECT_EQ(invoice_.GrossValue2(), Zl(c.Gross2Cents));
        // By net a line has no VAT of its own, so there is nothing to compare outside the mixed
        // mode.
        if (mode == icmMixed) {
          // 20.00 has VAT 4.60, and 4.60 * 4.2150 = 19.389 gives 19.39; 10.00 has 2.30, and 9.6945
          // gives 9.69.
          EXPECT_EQ(first->TaxAmount2(), Zl(c.Lines[0].PriceCents == 2000 ? 1939 : 969))
              << "a line's converted VAT stays its own";
        }
      }
}

// The line's discount (0.5), the invoice's (0.25) and the buyer's are all present, and the type
// picks one without adding them up: 3 takes the line's, 10.00 to 5.00; 2 the invoice's, to 7.50; 1
// the buyer's, to 9.00 at 0.1; 0 none, even with a buyer's discount set.
TEST_F(RegularInvoiceTest, DiscountByTheInvoicesDiscountType) {
  SetMode(icmFromNet);
  TRegInvoiceRecord* line = Add({1000, 23});
  line->Product()->Discount.SetValue(0.5);
  invoice_.InvoiceData()->Discount.SetValue(0.25);
  struct Case {
    uint32_t Type;
    double BuyerDiscount;
    int64_t NetPrice;
  } const cases[] = {
      {3, 0.0, 500}, {1, 0.0, 1000}, {1, 0.1, 900}, {0, 0.1, 1000}, {2, 0.0, 750},
  };
  for (const Case& c : cases) {
    invoice_.InvoiceData()->DiscountType.SetValue(c.Type);
    invoice_.Purchaser()->Discount.SetValue(c.BuyerDiscount);
    EXPECT_EQ(line->NetPrice(), Zl(c.NetPrice)) << c.Type;
  }
  invoice_.InvoiceData()->DiscountType.SetValue(3);
  // A full discount is the upper edge: the price and the line's amount come to exactly 0.
  line->Product()->Discount.SetValue(1.0);
  EXPECT_EQ(line->NetPrice(), Currency());
  EXPECT_EQ(line->NetAmount(), Currency());
}

// A kind outside the permitted set is refused and the current value stays. The second refusal
// shows that it is the last accepted kind that stays, pro forma here, and not the default VAT
// invoice.
TEST_F(RegularInvoiceTest, KindStaysAmongTheFour) {
  EXPECT_EQ(invoice_.ObjectType(), otRegularInvoice);
  TUnsignedIntegerProperty& kind = invoice_.Data()->DocumentType;
  EXPECT_EQ(DocumentKindOf(kind.Value()), dkVatInvoice);
  kind.SetValue(ToNumber(dkRRInvoice));
  EXPECT_EQ(DocumentKindOf(kind.Value()), dkVatInvoice);
  kind.SetValue(ToNumber(dkProFormaInvoice));
  EXPECT_EQ(DocumentKindOf(kind.Value()), dkProFormaInvoice);
  kind.SetValue(ToNumber(dkCrtInvoice));
  EXPECT_EQ(DocumentKindOf(kind.Value()), dkProFormaInvoice);
  EXPECT_EQ(invoice_.Lines(), invoice_.Records());
}

// The steps build on each other: each changes one thing on the same invoice and reads the whole
// mask, so an unexpected extra bit fails too. Moving a step changes what the later ones expect.
TEST_F(RegularInvoiceTest, MissingParts) {
  TCustomer& seller = *invoice_.Seller();
  TCustomer& buyer = *invoice_.Purchaser();
  invoice_.Data()->SerialNo.SetValue("FV 1/2024");
  seller.Name.SetValue("Seller");
  seller.Address.SetValue("Street 1");
  buyer.Name.SetValue("Buyer");
  buyer.Address.SetValue("Street 2");
  EXPECT_EQ(invoice_.MissingParts(), 0u) << "a seller without a tax id passes on a VAT invoice";

  TRegInvoiceRecord* line = Add({100, 23});
  // Spaces alone count as no name, so a check for an empty text would not be enough.
  line->Product()->Name.SetValue("  ");
  EXPECT_EQ(invoice_.MissingParts(), uint32_t{mpLines});
  line->Product()->Name.SetValue("Pen");
  line->Product()->UnitType.SetValue("");
  EXPECT_EQ(invoice_.MissingParts(), uint32_t{mpLines});
  invoice_.InvoiceData()->Simplified.SetValue(true);
  EXPECT_EQ(invoice_.MissingParts(), uint32_t{mpPurchaser}) << "simplified: the line needs only its name";
  buyer.Nip.SetValue("5260250274");
  buyer.Name.SetValue("");
  EXPECT_EQ(invoice_.MissingParts(), 0u) << "simplified: the buyer needs only the tax id";
  invoice_.InvoiceData()->Simplified.SetValue(false);
  // Back under the full rules both gaps show together: the buyer has a tax id but no name, and the
  // line still has no unit.
  EXPECT_EQ(invoice_.MissingParts(), uint32_t{mpPurchaser | mpLines});
  invoice_.Data()->UndefinedRecipient.SetValue(true);
  EXPECT_EQ(invoice_.MissingParts(), uint32_t{mpLines}) << "an undetermined buyer passes";
}

// The sale date, reverse charge and territoriality are first set to values the switch has to undo,
// so the checks cannot pass on defaults.
TEST_F(RegularInvoiceTest, SetExemptedMakesEveryLineExemptByGross) {
  SetMode(icmFromNet);
  Add({1000, 23});
  Add({1000, 8});
  invoice_.SaleData()->DateOfSale.SetValue(invoice_.Data()->DateOfIssue.Value() - 3);
  invoice_.InvoiceData()->ReverseCharge.SetValue(true);
  invoice_.InvoiceData()->Territoriality.SetValue(2);
  // The switch can refuse, as it does for an internal invoice, and the checks that follow mean
  // nothing then, so a refusal ends the test here.
  ASSERT_TRUE(invoice_.SetExempted());
  EXPECT_TRUE(invoice_.InvoiceData()->Exempted.Value());
  EXPECT_EQ(invoice_.InvoiceData()->CalcMode.Value(), ToNumber(icmFromGross));
  EXPECT_FALSE(invoice_.InvoiceData()->ReverseCharge.Value());
  EXPECT_EQ(invoice_.InvoiceData()->Territoriality.Value(), 0u);
  EXPECT_EQ(invoice_.SaleData()->DateOfSale.Value(), invoice_.Data()->DateOfIssue.Value());
  for (uint32_t i = 0; i < Records().Count(); ++i) {
    EXPECT_EQ(Records().RecordAt(i)->Product()->TaxRate.Value(), TaxRateExempt);
    EXPECT_EQ(Records().RecordAt(i)->Product()->CalcBy.Value(), pcbGross);
  }
  EXPECT_TRUE(invoice_.ClearExempted());
  EXPECT_FALSE(invoice_.InvoiceData()->Exempted.Value());
  // Clearing lowers the flag but does not bring back the former rates: the line that began at 23 %
  // stays exempt.
  EXPECT_EQ(Records().RecordAt(0)->Product()->TaxRate.Value(), TaxRateExempt);
}

// A refusal has to leave the invoice as it was: flag, mode and the line's rate are checked, so a
// half-done switch would show.
TEST_F(RegularInvoiceTest, InternalInvoiceIsNeitherExemptedNorSimplified) {
  invoice_.Data()->DocumentType.SetValue(ToNumber(dkInternalInvoice));
  SetMode(icmFromNet);
  Add({1000, 23});
  EXPECT_FALSE(invoice_.SetExempted());
  EXPECT_FALSE(invoice_.SetSimplified());
  EXPECT_FALSE(invoice_.InvoiceData()->Exempted.Value());
  EXPECT_EQ(invoice_.InvoiceData()->CalcMode.Value(), ToNumber(icmFromNet));
  EXPECT_EQ(Records().RecordAt(0)->Product()->TaxRate.Value(), 23.0);
}

// The line changes sides without changing its price: net 10.00 stays, and the gross it is now
// calculated by is 10.00 * 1.23 = 12.30.
TEST_F(RegularInvoiceTest, SimplifiedProFormaIsCalculatedByGross) {
  invoice_.Data()->DocumentType.SetValue(ToNumber(dkProFormaInvoice));
  SetMode(icmMixed);
  Add({1000, 23});
  ASSERT_TRUE(invoice_.SetSimplified());
  EXPECT_TRUE(invoice_.InvoiceData()->Simplified.Value());
  EXPECT_EQ(invoice_.InvoiceData()->CalcMode.Value(), ToNumber(icmFromGross));
  EXPECT_EQ(Records().RecordAt(0)->Product()->CalcBy.Value(), pcbGross);
  EXPECT_EQ(Records().RecordAt(0)->Product()->GrossPrice.Value(), Zl(1230));
  EXPECT_EQ(Records().RecordAt(0)->Product()->NetPrice.Value(), Zl(1000));
}

// 1,000.00 and 230.00 settle the gross of 1,230.00 exactly. A further 70.00 gives -70.00, so an
// overpayment shows as a negative remainder and is not cut off at 0.
TEST_F(RegularInvoiceTest, PaymentsRemainderAgainstTheGross) {
  SetMode(icmFromGross);
  Add({123000, 23, 1, pcbGross});
  TInvoicePaymentsList& payments = *invoice_.Payments();
  payments.NewItem()->Amount.SetValue(Zl(100000));
  payments.NewItem()->Amount.SetValue(Zl(23000));
  EXPECT_EQ(payments.RemainingAmount(), Currency());
  payments.NewItem()->Amount.SetValue(Zl(7000));
  EXPECT_EQ(payments.RemainingAmount(), -Zl(7000));
}

// EmptyDateTime is the mark for no due date, so a caller has to test for it before using the date.
// Choosing a real payment mode is enough to get one.
TEST_F(RegularInvoiceTest, NewSaleDocumentHasNoDueDate) {
  EXPECT_EQ(invoice_.PaymentTerms()->Mode.Value(), pmSkip);
  EXPECT_EQ(invoice_.DueDate(), EmptyDateTime);
  invoice_.PaymentTerms()->Mode.SetValue(pmTransfer);
  EXPECT_NE(invoice_.DueDate(), EmptyDateTime);
}

// The role depends on which object is asked, not on its contents: a customer that is not one of
// the invoice's two parties gets prNone.
TEST_F(RegularInvoiceTest, PartiesAnswerTheirSide) {
  EXPECT_EQ(invoice_.Seller()->PartyRole(&invoice_), prOwnParty);
  EXPECT_EQ(invoice_.Purchaser()->PartyRole(&invoice_), prCounterparty);
  TCustomer stranger;
  EXPECT_EQ(stranger.PartyRole(&invoice_), prNone);
  EXPECT_EQ(invoice_.PurchaserParty(), invoice_.Purchaser());
}

TEST_F(RegularInvoiceTest, ProductNamesAndCalcByForAll) {
  for (const char* name : {"Pen", "Ink", "Pen"}) Add({100, 23})->Product()->Name.SetValue(name);
  Add({100, 23, 1, pcbNet, /*deleted=*/true})->Product()->Name.SetValue("Gone");
  std::vector<std::string> names;
  invoice_.ProductNames(names, /*noRepeats=*/false);
  EXPECT_EQ(names, (std::vector<std::string>{"Pen", "Ink", "Pen"}));
  // The vector still holds three names from the call before, so this also shows that ProductNames
  // replaces the contents and does not append.
  invoice_.ProductNames(names, /*noRepeats=*/true);
  EXPECT_EQ(names, (std::vector<std::string>{"Pen", "Ink"}));
  Records().SetCalcByForAll(pcbGross);
  EXPECT_EQ(Records().RecordAt(0)->Product()->CalcBy.Value(), pcbGross);
  // Index 3 is the deleted line. RecordAt reaches it, but SetCalcByForAll passed it over.
  EXPECT_EQ(Records().RecordAt(3)->Product()->CalcBy.Value(), pcbNet);
}

// Values that differ from a new invoice's are stored on purpose, such as the kind and the
// continuous sale, so a field lost on the way would show as its default.
TEST_F(RegularInvoiceTest, RoundTripsWithItsLinesThroughStoreAndFile) {
  invoice_.Data()->DocumentType.SetValue(ToNumber(dkVatInvoiceMP));
  invoice_.SaleData()->ContinuousSale.SetValue(true);
  SetMode(icmMixed);
  Add({1000, 23, 3});
  TRegInvoiceRecord* hours = Add({5000, 8, 1, pcbGross});
  // The text is hours and minutes, so 1:30 counts as 1.5 and the gross is 50.00 * 1.5 = 75.00. It
  // also turns off the quantity's Decimal flag, which has to survive storage for the text to read
  // 1:30 again.
  hours->QuantityPart()->FromText("1:30", /*setDigits=*/false);
  Dbstorage::DBStorage().InsertTree(invoice_);
  ASSERT_NE(invoice_.Id(), 0u);
  // Rebuilds the store from its stream, so the Fetch below reads what was really written out and
  // not objects left in memory.
  tvx::data::testing::ReloadStoreFromStream();

  TRegularInvoice fetched;
  fetched.SetId(invoice_.Id());
  Dbstorage::DBStorage().Fetch(fetched);
  EXPECT_EQ(DocumentKindOf(fetched.Data()->DocumentType.Value()), dkVatInvoiceMP);
  EXPECT_TRUE(fetched.SaleData()->ContinuousSale.Value());
  ASSERT_EQ(fetched.Records()->Count(), 2u);
  EXPECT_FALSE(fetched.Records()->RecordAt(1)->QuantityPart()->Decimal.Value());
  EXPECT_EQ(fetched.Records()->RecordAt(1)->QuantityPart()->ToText(), "1:30");
  EXPECT_EQ(fetched.GrossValue(), invoice_.GrossValue());
  EXPECT_EQ(fetched.TaxAmountForRate(8), invoice_.TaxAmountForRate(8));
  // 3 * 10.00 with 23 % VAT is 36.90, plus 75.00 for the hours.
  EXPECT_EQ(fetched.GrossValue(), Zl(3690 + 7500));
}

// Lines of 10^13 and 10^14 make totals to the grosz in every mode, and the store gives them back
// so: a double between would keep 15 or 16 of their digits.
TEST_F(RegularInvoiceTest, LargeAmountsAreExactInTheTotalsAndTheStore) {
  constexpr int64_t kTenTo13 = 1'000'000'000'000'001;  // 10 000 000 000 000,01
  constexpr int64_t kTenTo14 = 12'345'678'901'234'560; // 123 456 789 012 345,60
  // By net, 23 % of the second amount is 2,839,506,147,283,948.8 cents and rounds up to ...949.
  // The gross of 15,185,185,048,518,509 cents is odd and above 2^53, so no double can hold it. By
  // gross the VAT is the gross less the net, so the two add up without a cent lost.
  struct Case {
    const char* What;
    TCalcMode Mode;
    std::vector<TLine> Lines;
    int64_t Net, Tax, Gross; // cents
  } const cases[] = {
      {"by net, 10^13", icmFromNet, {{kTenTo13, 23}}, kTenTo13, 230'000'000'000'000, 1'230'000'000'000'001},
      {"by net, 10^14", icmFromNet, {{kTenTo14, 23}}, kTenTo14, 2'839'506'147'283'949, 15'185'185'048'518'509},
      {"by gross, 10^14",
       icmFromGross,
       {{kTenTo14, 23, 1, pcbGross}},
       10'037'137'318'076'878,
       2'308'541'583'157'682,
       kTenTo14},
      {"mixed, 10^13 and 12 345,66",
       icmMixed,
       {{kTenTo13, 0}, {1'234'566, 0}},
       1'000'000'001'234'567,
       0,
       1'000'000'001'234'567},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Records().Clear();
    SetMode(c.Mode);
    for (const TLine& line : c.Lines) Add(line);
    EXPECT_EQ(invoice_.NetValue(), Zl(c.Net));
    EXPECT_EQ(invoice_.TaxAmount(), Zl(c.Tax));
    EXPECT_EQ(invoice_.GrossValue(), Zl(c.Gross));
    // InsertTree leaves an id on the invoice; going back to 0 lets each round insert it as a new
    // one and fetch that one.
    invoice_.SetId(0);
    Dbstorage::DBStorage().InsertTree(invoice_);
    tvx::data::testing::ReloadStoreFromStream();
    TRegularInvoice fetched;
    fetched.SetId(invoice_.Id());
    Dbstorage::DBStorage().Fetch(fetched);
    EXPECT_EQ(fetched.NetValue(), Zl(c.Net));
    EXPECT_EQ(fetched.GrossValue(), Zl(c.Gross));
  }
}

} // namespace
} // namespace Qmdataspace

namespace Qmdataspace {
namespace {

// A line or a sum beyond what an amount holds (922 337 203 685 477,58) makes no total: the totals
// are not held and show 0, never a wrapped or saturated figure, and the line that tips them is
// the one named.
TEST_F(RegularInvoiceTest, TotalsBeyondAnAmountAreNotHeldAndNamedByTheirLine) {
  constexpr int64_t kHalf = 50'000'000'000'000'000; // 500 bln zł in grosze
  constexpr int64_t kFourTenths = 40'000'000'000'000'000;
  // In cents the limit is about 9.22 * 10^16. Two halves make 10 * 10^16 and pass it; two of
  // kFourTenths make 8 * 10^16 and fit, but with 23 % VAT the gross is 9.84 * 10^16. Converted at
  // 4.5, a single kFourTenths becomes 18 * 10^16. Named counts from 0 and is the line at which the
  // running totals first fail, not the largest one.
  struct Case {
    const char* What;
    TCalcMode Mode;
    std::vector<TLine> Lines;
    bool Held;
    uint32_t Named;       // the line named when not held
    int64_t NetCents = 0; // the net total when held
    bool SecondCurrency = false;
  } const cases[] = {
      {"by net, two nets summing beyond", icmFromNet, {{kHalf, 0}, {kHalf, 0}}, false, 1},
      {"by net, the nets held but not the gross of their rate",
       icmFromNet,
       {{kFourTenths, 23}, {kFourTenths, 23}},
       false,
       1},
      {"by net, one line whose gross is beyond", icmFromNet, {{1, 0}, {kFourTenths, 23, 2.0}}, false, 1},
      {"by gross, two grosses summing beyond",
       icmFromGross,
       {{kHalf, 23, 1, pcbGross}, {kHalf, 23, 1, pcbGross}},
       false,
       1},
      {"mixed, two lines summing beyond", icmMixed, {{kHalf, 0}, {kHalf, 0, 1, pcbGross}}, false, 1},
      {"a deleted line counts for nothing",
       icmFromNet,
       {{kHalf, 0}, {kHalf, 0, 1, pcbNet, /*deleted=*/true}},
       true,
       0,
       kHalf},
      {"by net, the second currency's conversion beyond", icmFromNet, {{kFourTenths, 0}}, false, 0, 0, true},
      {"by net, held to the last grosz", icmFromNet, {{kFourTenths, 0}, {kFourTenths, 0}}, true, 0, 2 * kFourTenths},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Records().Clear();
    SetMode(c.Mode);
    UseSecondCurrency(2, 1, 4.5);
    // Has to come after UseSecondCurrency, which turns the switch on. Left on, the conversion at
    // 4.5 would push the cases expected to be held over the limit as well.
    invoice_.Data()->RecalcBetweenCurrencies.SetValue(c.SecondCurrency);
    for (const TLine& line : c.Lines) Add(line);
    const TInvoiceTotals totals = Records().Totals();
    EXPECT_EQ(totals.Held, c.Held);
    // Three ways of asking must agree: the flag in the totals, LineTotalsHeld, and
    // FirstLineNotHeld, which names a line exactly when the totals are not held.
    EXPECT_EQ(LineTotalsHeld(Records()), c.Held);
    const std::optional<TLineNotHeld> named = FirstLineNotHeld(Records());
    EXPECT_EQ(named.has_value(), !c.Held);
    if (named) {
      EXPECT_EQ(named->Index, c.Named);
    }
    if (c.Held) {
      EXPECT_EQ(totals.Net, Zl(c.NetCents));
      continue;
    }
    for (const Currency amount : {totals.Net, totals.Tax, totals.Gross, totals.Net2, totals.Tax2, totals.Gross2})
      EXPECT_EQ(amount, Currency());
    EXPECT_TRUE(totals.Rates.empty());
    // The plain getter gives 0 here as for an empty invoice, so a caller that must tell the two
    // apart needs Held.
    EXPECT_EQ(invoice_.GrossValue(), Currency());
  }
}

} // namespace
} // namespace Qmdataspace
