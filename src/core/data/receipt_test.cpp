// Tests of the gross-only documents: the receipt and the VAT margin invoice with their lines,
// discounts, the second currency, the missing parts and the nil-rate amount.
#include "core/data/receipt.h"

#include "core/data/customer.h"
#include "core/data/daily_report.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/held_totals.h"
#include "core/data/margin_invoice.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_amounts.h"

#include <gtest/gtest.h>

namespace Qmdataspace {
namespace {

using tvx::data::testing::Zl;

// Appends a complete line to a gross-only list: gross unit price, rate, quantity.
TGrossOnlyRecordBase* AddLine(TGrossOnlyRecordsListBase& list, Currency price, double rate, double quantity = 1.0) {
  // The list hands back a more general type, so the cast also checks that it makes gross-only
  // lines. Receipts and margin invoices share this helper through the list's base class.
  auto* record = dynamic_cast<TGrossOnlyRecordBase*>(list.AddNew());
  EXPECT_NE(record, nullptr);
  record->Product()->Name.SetValue("Item");
  record->Product()->UnitType.SetValue("pcs");
  record->Product()->TaxRate.SetValue(rate);
  record->SetGrossPrice(price);
  record->QuantityPart()->Value.SetValue(quantity);
  return record;
}

class ReceiptTest : public ::testing::Test {
protected:
  // GoogleTest builds the fixture, and receipt_ with it, before SetUp, so the services are in
  // place for the test body but not yet when the receipt is constructed.
  void SetUp() override { tvx::data::testing::InstallDataTestServices(); }
  // Base 1 is the home currency, so amounts are divided by the rate; any other base multiplies
  // them by it. The other currency is picked so that the two always differ.
  void UseSecondCurrency(uint32_t base, double rate) {
    TBasicDocumentData& header = *receipt_.Data();
    header.BaseCurrency.SetValue(base);
    header.RecalcCurrency.SetValue(base == 1 ? 2 : 1);
    header.RecalcBetweenCurrencies.SetValue(true);
    header.ExchangeRate.SetValue(rate);
    header.Denominator.SetValue(1);
  }

  TReceipt receipt_;
};

TEST_F(ReceiptTest, KindIsLockedAndNetEqualsGrossWithoutVat) {
  EXPECT_EQ(receipt_.ObjectType(), otReceipt);
  EXPECT_EQ(DocumentKindOf(receipt_.Data()->DocumentType.Value()), dkReceipt);
  // The header accepts the call, but the kind stays the one locked by the constructor.
  receipt_.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
  EXPECT_EQ(DocumentKindOf(receipt_.Data()->DocumentType.Value()), dkReceipt);

  AddLine(*receipt_.RecordsList(), Zl(1230), 23, 2);
  // The deleted line's 10.00 must not count, so the total is 2 × 12.30 = 24.60. The lines carry
  // rates of 23 and 8, yet net equals gross, the tax is zero and no tax rate is counted.
  AddLine(*receipt_.RecordsList(), Zl(1000), 8)->SetDeleted(true);
  EXPECT_EQ(receipt_.GrossValue(), Zl(2460));
  EXPECT_EQ(receipt_.NetValue(), Zl(2460));
  EXPECT_EQ(receipt_.TaxAmount(), Currency());
  EXPECT_EQ(receipt_.TaxRateCount(), 0);
}

TEST_F(ReceiptTest, DiscountByTheReceiptsDiscountType) {
  TGrossOnlyRecordBase* line = AddLine(*receipt_.RecordsList(), Zl(1000), 23, 3);
  line->Product()->Discount.SetValue(0.5);
  receipt_.InvoiceData()->Discount.SetValue(0.25);
  receipt_.Purchaser()->Discount.SetValue(0.1);
  // The product, the document and the purchaser each have a different discount, so a wrong choice
  // shows in the price. On 10.00, type 0 takes nothing off, type 1 the purchaser's 10% (9.00),
  // type 2 the document's 25% (7.50) and type 3 the product's 50% (5.00). The amounts are three
  // times these prices.
  struct Case {
    uint32_t Type;
    int64_t Price, Amount;
  } const cases[] = {{0, 1000, 3000}, {1, 900, 2700}, {2, 750, 2250}, {3, 500, 1500}};
  for (const Case& c : cases) {
    receipt_.InvoiceData()->DiscountType.SetValue(c.Type);
    EXPECT_EQ(line->GrossPrice(), Zl(c.Price)) << c.Type;
    EXPECT_EQ(line->GrossAmount(), Zl(c.Amount)) << c.Type;
    // Without a second currency the unit price from the amount is the undiscounted list price.
    EXPECT_EQ(line->GrossPriceFromAmount2(), Zl(1000)) << c.Type;
    EXPECT_EQ(line->GrossAmount2(), Zl(c.Amount)) << c.Type;
  }
}

TEST_F(ReceiptTest, BlankUnitOrNameMarksTheLines) {
  TGrossOnlyRecordBase* line = AddLine(*receipt_.RecordsList(), Zl(100), 0);
  EXPECT_EQ(receipt_.MissingParts() & mpLines, 0u);
  // A single space counts as blank, just like an empty unit.
  line->Product()->UnitType.SetValue(" ");
  EXPECT_NE(receipt_.MissingParts() & mpLines, 0u);
  // A deleted line is not checked for completeness, so the same blank unit no longer marks the
  // lines.
  line->SetDeleted(true);
  EXPECT_EQ(receipt_.MissingParts() & mpLines, 0u);
}

// Unit prices keep their 4 decimals in the second currency; amounts are cents.
TEST_F(ReceiptTest, SecondCurrencyAmountsAreCentsAndPricesKeepTheirDecimals) {
  // From the home currency at rate 3, the price of 10.00 is divided by 3.
  UseSecondCurrency(1, 3.0);
  TGrossOnlyRecordBase* line = AddLine(*receipt_.RecordsList(), Zl(1000), 0, 1);
  line->Product()->PricePrecision.SetValue(4);
  EXPECT_EQ(line->GrossListPrice2(), Currency::FromRaw(33333)); // 3.3333
  EXPECT_EQ(line->GrossAmount2(), Zl(333));                     // 3.33, not 3.3333
  EXPECT_EQ(receipt_.RecordsList()->GrossValue2(), Zl(333));

  UseSecondCurrency(2, 4.5); // from a foreign currency into the home one
  // Now the amount is multiplied: 10.00 × 4.5 = 45.00.
  EXPECT_EQ(line->GrossAmount2(), Zl(4500));
  line->QuantityPart()->Value.SetValue(3);
  // The amount for three pieces is 135.00, and dividing it by the quantity gives the unit price of
  // 45.00 back.
  EXPECT_EQ(line->GrossPriceFromAmount2(), Zl(4500));
}

// Gross sums beyond what an amount holds are not held: the receipt totals 0 and names the line
// that tips them, and a line whose own amount cannot be held tips them alone.
TEST_F(ReceiptTest, GrossSumsBeyondAnAmountAreNotHeld) {
  // Zl counts in cents, so this is 500,000,000,000,000.00, or 5 × 10^18 in the ten-thousandths
  // that FromRaw takes. One such line is held, while two make 10^19, past the signed 64-bit limit
  // of about 9.22 × 10^18.
  const Currency half = Zl(50'000'000'000'000'000);
  TGrossOnlyRecordsListBase& lines = *receipt_.RecordsList();
  AddLine(lines, half, 23)->Product()->Name.SetValue("First");
  EXPECT_EQ(lines.HeldGrossValue(), half);
  AddLine(lines, half, 23)->Product()->Name.SetValue("Second");
  EXPECT_FALSE(lines.HeldGrossValue());
  EXPECT_EQ(receipt_.GrossValue(), Currency());
  // The first line fits on its own, so the line named is the one at which the running sum stops
  // fitting.
  std::optional<TLineNotHeld> named = FirstLineNotHeld(lines);
  ASSERT_TRUE(named);
  EXPECT_EQ(named->Name, "Second");

  // The two earlier lines already exceed the limit together, so they must go before a single line
  // can be tested for doing so.
  lines.Clear();
  AddLine(lines, Zl(100), 23);
  // Three times the half is too much for this line alone, whatever the small line before it adds.
  AddLine(lines, half, 23, 3)->Product()->Name.SetValue("Tripled");
  EXPECT_FALSE(LineTotalsHeld(lines));
  named = FirstLineNotHeld(lines);
  ASSERT_TRUE(named);
  // The index counts from zero, so 1 is the second line.
  EXPECT_EQ(named->Index, 1u);
  EXPECT_EQ(named->Name, "Tripled");
}

TEST_F(ReceiptTest, ProductNamesOfTheLinesNotDeleted) {
  AddLine(*receipt_.RecordsList(), Zl(1), 0)->Product()->Name.SetValue("b");
  AddLine(*receipt_.RecordsList(), Zl(1), 0)->Product()->Name.SetValue("a");
  AddLine(*receipt_.RecordsList(), Zl(1), 0)->Product()->Name.SetValue("b");
  // This line keeps the name "Item" from AddLine, which must be absent from both results.
  AddLine(*receipt_.RecordsList(), Zl(1), 0)->SetDeleted(true);
  // The old entry shows that ProductNames replaces what the vector held instead of appending to
  // it.
  std::vector<std::string> names{"old"};
  receipt_.ProductNames(names, false);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "b"}));
  // With true, repeated names are dropped and the first occurrence keeps its place: "b" stays
  // before "a", so the result is not sorted.
  receipt_.ProductNames(names, true);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a"}));
}

TEST(MarginInvoiceTest, NilRateValueCountsOnlyTheLinesAtZero) {
  tvx::data::testing::InstallDataTestServices();
  TMarginInvoice invoice;
  EXPECT_EQ(DocumentKindOf(invoice.Data()->DocumentType.Value()), dkMarginInvoice);
  EXPECT_EQ(invoice.MarginData()->Procedure.Value(), mprMargin);
  EXPECT_FALSE(invoice.MarginData()->ShowNilRateAmount.Value());
  TMarginInvoiceRecordsList& lines = *invoice.RecordsList();
  AddLine(lines, Zl(1000), 0, 2);
  AddLine(lines, Zl(5000), 23);
  // A negative rate is not the nil rate: this 7.00 counts in the gross value but not in the
  // nil-rate value.
  AddLine(lines, Zl(700), -1);
  AddLine(lines, Zl(900), 0)->SetDeleted(true);
  // Only 2 × 10.00 qualifies, since the other line at rate 0 is deleted. The gross value below is
  // 20.00 + 50.00 + 7.00 = 77.00.
  EXPECT_EQ(lines.NilRateValue(), Zl(2000));
  EXPECT_EQ(invoice.GrossValue(), Zl(7700));
  EXPECT_EQ(invoice.NetValue(), Zl(7700));
  EXPECT_EQ(invoice.TaxAmount(), Currency());
}

TEST(GrossOnlyFactoryTest, TheClassesAndTheirShells) {
  struct Case {
    TObjectType Type;
    bool HasLines;
  } const cases[] = {{otReceipt, true},       {otReceiptData, false},       {otReceiptRecord, false},
                     {otMarginInvoice, true}, {otMarginInvoiceData, false}, {otMarginInvoiceRecord, false}};
  for (const Case& c : cases) {
    auto full = DataObjectFactory().CreateObject(c.Type, false);
    auto shell = DataObjectFactory().CreateObject(c.Type, true);
    // These two are assertions because the objects are dereferenced right after; a null must end
    // the test here.
    ASSERT_NE(full, nullptr) << c.Type;
    ASSERT_NE(shell, nullptr) << c.Type;
    EXPECT_EQ(full->ObjectType(), c.Type);
    EXPECT_EQ(shell->ObjectType(), c.Type);
    if (c.HasLines) {
      // The cast to a reference throws when the object is no stock-managing document, so it checks
      // the class as well as the list.
      EXPECT_NE(dynamic_cast<TStockManagingDocument&>(*full).Lines(), nullptr);
      EXPECT_EQ(dynamic_cast<TStockManagingDocument&>(*shell).Lines(), nullptr);
    }
  }
}

// Which side of each of these documents a party copy stands on: the seller is the own party of
// the sale documents, the purchaser their counterparty; every party of a daily report is its own.
TEST(GrossOnlyPartyRoleTest, OwnPartyAndCounterparty) {
  tvx::data::testing::InstallDataTestServices();
  TReceipt receipt;
  TMarginInvoice margin;
  TFiscalReceipt fiscal;
  TDailyReport report;
  // This customer belongs to none of the documents and serves for the last check, where a party
  // from outside has no role.
  TCustomer stranger;
  struct Case {
    const TBasicDocument* Document;
    int Seller, Purchaser;
  } const cases[] = {{&receipt, prOwnParty, prCounterparty},
                     {&margin, prOwnParty, prCounterparty},
                     {&fiscal, prOwnParty, prCounterparty},
                     {&report, prOwnParty, prOwnParty}};
  // The seller and purchaser are passed as the document's own objects, not as copies with equal
  // values.
  for (const Case& c : cases) {
    EXPECT_EQ(c.Document->PartyRoleOf(*c.Document->Seller()), c.Seller) << c.Document->ObjectType();
    EXPECT_EQ(c.Document->PartyRoleOf(*c.Document->Data()->Purchaser()), c.Purchaser) << c.Document->ObjectType();
  }
  EXPECT_EQ(receipt.PartyRoleOf(stranger), prNone);
}

} // namespace
} // namespace Qmdataspace
