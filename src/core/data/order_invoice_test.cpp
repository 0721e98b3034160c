// Tests of the documents made from an order: the advance shares, plain, advance and final
// invoices with their lines and remarks, which issued documents count as advances, the language
// during and after a fill, and the goods notes filled from an order.
#include "core/data/order_invoice.h"

#include "core/base/languages.h"
#include "core/base/settings.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/goods_notes.h"
#include "core/data/order.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_amounts.h"
#include "core/data/testing/test_invoice.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Qmdataspace {
namespace {

using tvx::data::testing::Zl;

// A priced line of a product at a VAT rate, quantity 1.
template <class Line>
void PriceLine(Line& line, int64_t cents, double rate, uint32_t calcBy, const std::string& name = "Item") {
  // The caller passes a line that already has a product and a quantity part, since both are
  // dereferenced without a check.
  TProduct& product = *line.Product();
  product.Name.SetValue(name);
  product.UnitType.SetValue("pcs");
  product.TaxRate.SetValue(rate);
  // The calc-by picks which price field receives the cents, and RecalcPrices derives the other
  // from it and the rate. The rate is therefore set first: 70000 cents at 23 by net gives 700.00
  // net and 861.00 gross.
  product.CalcBy.SetValue(calcBy);
  (calcBy == pcbNet ? product.NetPrice : product.GrossPrice).SetValue(Zl(cents));
  product.RecalcPrices();
  line.QuantityPart()->Value.SetValue(1.0);
}

// An invoice issued for the order, with one line per (net cents, rate), by net.
struct TIssued {
  // Kind and order mode are separate arguments because the fill looks at both to decide whether an
  // issued document counts as an advance. The date decides whether it appears in the remarks, the
  // number how it is named there.
  explicit TIssued(TDocumentKind kind, uint32_t orderMode, TDateTime issued, const std::string& number,
                   const std::vector<std::pair<int64_t, double>>& lines) {
    invoice.Data()->DocumentType.SetValue(ToNumber(kind));
    invoice.Data()->SerialNo.SetValue(number);
    invoice.Data()->DateOfIssue.SetValue(issued);
    invoice.InvoiceData()->OrderMode.SetValue(orderMode);
    // Deductions and remaining amounts read the issued document's values per rate, and a deduction
    // line follows this mode rather than the order's.
    invoice.InvoiceData()->CalcMode.SetValue(ToNumber(icmFromNet));
    for (const auto& [cents, rate] : lines)
      PriceLine(*dynamic_cast<TRegInvoiceRecord*>(invoice.Records()->AddNew()), cents, rate, pcbNet);
  }
  // Held by value, while TOrderDocuments stores only pointers, so a TIssued has to stay in scope
  // until the last fill that reads it.
  TRegularInvoice invoice;
};

// Every test starts from an order by net with 700.00 at 23 % and 300.00 at 8 %: net 1 000.00, tax
// 161.00 + 24.00 = 185.00, gross 1 185.00. Expected amounts below follow from these figures unless
// a test changes the order. Helpers build the request and read back the lines of invoice_, the
// invoice most tests fill.
class OrderInvoiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    tvx::data::testing::ResetStore();
    ResetLanguages();
    // A failed ASSERT here ends SetUp and GoogleTest skips the test body, so no test runs with its
    // texts missing.
    ASSERT_TRUE(LoadEmbeddedGUILang(0, 10102));
    for (int32_t code : {0, 1, 2}) ASSERT_TRUE(LoadEmbeddedDocLang(code, 10111 + code));
    // The fill returns to the GUI language named in the settings, not to the one active before it,
    // so the setting is needed as well as the activation.
    Settings().SetGUILanguage(0);
    ASSERT_TRUE(ActivateGUILang(0));

    order_.SetId(77);
    order_.Data()->SerialNo.SetValue("ZAM/3/2024");
    order_.Seller()->Name.SetValue("Sprzedawca");
    order_.Purchaser()->Name.SetValue("Nabywca");
    order_.OrderData()->CalcMode.SetValue(ToNumber(icmFromNet));
    AddItem(70000, 23);
    AddItem(30000, 8);
    // The fill does not set the issue date. It is given here because the remarks list only
    // advances dated on or before it.
    invoice_.Data()->DateOfIssue.SetValue(EncodeDate(2024, 3, 20));
  }
  void TearDown() override {
    // Settings, languages and store are reached through global functions, so their state is put
    // back for the tests that follow.
    Settings().SetGUILanguage(-1);
    ResetLanguages();
    tvx::data::testing::ResetStore();
  }

  // The reference returned lets a test change the new item further, such as its quantity, stock
  // item or selection.
  TOrderItem& AddItem(int64_t cents, double rate, uint32_t calcBy = pcbNet) {
    auto* item = dynamic_cast<TOrderItem*>(order_.Items()->AddNew());
    EXPECT_NE(item, nullptr);
    PriceLine(*item, cents, rate, calcBy);
    return *item;
  }
  // What is not set keeps the record's defaults: lines per tax rate, the amount taken as given,
  // the remaining value per rate for a final invoice, and an empty name that the fill replaces by
  // the order's number.
  OrderInvoiceRequest Request(uint32_t mode) const {
    OrderInvoiceRequest request;
    // The request points at the fixture's source_, so assigning new documents to source_ later
    // also changes what an existing request sees.
    request.Source = &source_;
    request.Kind = dkVatInvoice;
    request.Mode = mode;
    request.Unit = "szt.";
    request.Symbol = "ZAL";
    return request;
  }
  // The lines as (rate, net or gross price by its calc-by, quantity).
  struct TLineSeen {
    double Rate;
    Currency Price;
    double Quantity;
    // Rates and quantities are compared exactly, which works because the tests expect values that
    // are passed through and not computed.
    bool operator==(const TLineSeen&) const = default;
  };
  std::vector<TLineSeen> Lines() const {
    std::vector<TLineSeen> lines;
    const TRegularInvoiceRecordsList& records = *invoice_.Records();
    for (uint32_t i = 0; i < records.Count(); ++i) {
      const TRegInvoiceRecordBase& line = *records.RecordAt(i);
      const TProduct& product = *line.Product();
      EXPECT_TRUE(line.Inserted()) << i;
      // The price shown is the one the line was priced by, so a wrong calc-by shows up as a wrong
      // amount. The derived price is left out.
      lines.push_back({product.TaxRate.Value(),
                       product.CalcBy.Value() == pcbNet ? product.NetPrice.Value() : product.GrossPrice.Value(),
                       line.Quantity()});
    }
    return lines;
  }

  TOrder order_;
  // The source keeps a pointer to order_, so changes a test makes to the order before the fill
  // take effect without rebuilding it.
  TOrderDocuments source_{&order_};
  TRegularInvoice invoice_;
};

// The shares have to add up to the amount, so the last is a difference and is not rounded by
// itself. For 100.00 over 333.33, 333.33 and 333.34 the first two round to 33.33, and the last is
// 100.00 - 66.66 = 33.34.
TEST(AdvanceShares, DivideByTheTotalWithTheRemainderOnTheLast) {
  struct Case {
    const char* What;
    int64_t Amount;
    std::vector<int64_t> Totals;
    int64_t Sum;
    std::vector<int64_t> Shares;
  } const cases[] = {
      {"thirty per cent of 700 and 300", 30000, {70000, 30000}, 100000, {21000, 9000}},
      {"rounding remainder on the last", 10000, {33333, 33333, 33334}, 100000, {3333, 3333, 3334}},
      {"a total of 0: the last takes it all", 10000, {0, 0}, 0, {0, 10000}},
      {"one rate", 5000, {12345}, 12345, {5000}},
      {"no rates", 5000, {}, 0, {}},
  };
  for (const Case& c : cases) {
    std::vector<Currency> totals;
    for (int64_t t : c.Totals) totals.push_back(Zl(t));
    std::vector<Currency> expected;
    for (int64_t s : c.Shares) expected.push_back(Zl(s));
    EXPECT_EQ(AdvanceShares(Zl(c.Amount), totals, Zl(c.Sum)), expected) << c.What;
  }
}

TEST_F(OrderInvoiceTest, AdvanceFromTheFractionSplitsOverTheRatesWithTheEstimatedAmounts) {
  OrderInvoiceRequest request = Request(oimAdvance);
  request.AmountMode = kAmountFromFraction;
  // 0.3 of the net total 1 000.00 is 300.00. The 23 % rate gets 700 / 1 000 of it, 210.00, and the
  // 8 % rate the remaining 90.00.
  request.Fraction = 0.3;
  invoice_.FillFromOrder(request);

  EXPECT_EQ(Lines(), (std::vector<TLineSeen>{{23, Zl(21000), 1}, {8, Zl(9000), 1}}));
  const TProduct& first = *invoice_.Records()->RecordAt(0)->Product();
  EXPECT_EQ(first.Name.Value(), "ZAM/3/2024") << "an empty name becomes the order's number";
  EXPECT_EQ(first.UnitType.Value(), "szt.");
  EXPECT_EQ(first.Symbol.Value(), "ZAL");
  // 210.00 net at 23 % gives 258.30 gross.
  EXPECT_EQ(first.GrossPrice.Value(), Zl(25830)) << "the other price derived";
  // The estimate describes the whole order, not the advance. No list of earlier advances follows
  // because the source has no issued documents.
  EXPECT_EQ(invoice_.Data()->Remarks.Value(),
            "Szacunkowa wartość zamówienia:\r\nnetto 1 000,00, VAT 185,00, brutto 1 185,00\r\n");
  EXPECT_EQ(invoice_.InvoiceData()->OrderMode.Value(), oimAdvance);
}

TEST_F(OrderInvoiceTest, AdvanceByGrossUsesTheGrossTotalsAndTheGivenAmount) {
  // The items stay priced by net, but mixed mode makes the fill weigh the rates by gross value and
  // write gross prices.
  order_.OrderData()->CalcMode.SetValue(ToNumber(icmMixed));
  OrderInvoiceRequest request = Request(oimAdvance);
  request.Amount = Zl(50000);
  request.Fraction = 0.9; // not used: the amount is given
  invoice_.FillFromOrder(request);
  // Gross 861.00 and 324.00 of 1 185.00: 363.29 and the rest.
  EXPECT_EQ(Lines(), (std::vector<TLineSeen>{{23, Zl(36329), 1}, {8, Zl(13671), 1}}));
  EXPECT_EQ(invoice_.Records()->RecordAt(0)->Product()->CalcBy.Value(), pcbGross);
}

TEST_F(OrderInvoiceTest, AdvanceOnAnOrderTotalOfZeroPutsTheAmountOnTheLastRate) {
  for (uint32_t i = 0; i < order_.Items()->Count(); ++i) {
    TProduct& product = *order_.Items()->OrderItemAt(i)->Product();
    product.NetPrice.SetValue(Currency());
    product.RecalcPrices();
  }
  // The advance keeps a line even for a share of 0, so the 23 % rate still appears. A final
  // invoice drops such rates instead.
  OrderInvoiceRequest request = Request(oimAdvance);
  request.Amount = Zl(10000);
  invoice_.FillFromOrder(request);
  EXPECT_EQ(Lines(), (std::vector<TLineSeen>{{23, Zl(0), 1}, {8, Zl(10000), 1}}));
}

TEST_F(OrderInvoiceTest, AdvanceOnAnOrderWithoutRatesGivesNoLine) {
  // With every item deleted no rate is collected, so there are no shares and the amount is placed
  // on no line.
  order_.Items()->MarkAllDeleted();
  OrderInvoiceRequest request = Request(oimAdvance);
  request.Amount = Zl(10000);
  invoice_.FillFromOrder(request);
  EXPECT_EQ(invoice_.Records()->Count(), 0u);
}

TEST_F(OrderInvoiceTest, FinalInvoiceTakesWhatTheAdvancesLeft) {
  TIssued advance(dkVatInvoice, oimAdvance, EncodeDate(2024, 3, 1), "FZ/1/2024", {{21000, 23}, {9000, 8}});
  // Neither a pro forma nor a fiscal receipt nor a plain invoice reduces the final invoice.
  TIssued proForma(dkProFormaInvoice, oimAdvance, EncodeDate(2024, 3, 2), "PRO/1", {{50000, 23}});
  TIssued plain(dkVatInvoice, oimPlain, EncodeDate(2024, 3, 2), "FV/9", {{50000, 23}});
  TFiscalReceipt receipt;
  receipt.InvoiceData()->OrderMode.SetValue(oimAdvance);
  PriceLine(*dynamic_cast<TFiscalReceiptRecord*>(receipt.Records()->AddNew()), 10000, 23, pcbGross);
  // Only the first of the four documents counts as an advance; each of the others fails on its
  // kind or its order mode.
  source_ = TOrderDocuments(&order_, {&advance.invoice, &proForma.invoice, &plain.invoice, &receipt});

  OrderInvoiceRequest request = Request(oimFinal);
  invoice_.FillFromOrder(request);
  // 700.00 - 210.00 = 490.00 and 300.00 - 90.00 = 210.00.
  EXPECT_EQ(Lines(), (std::vector<TLineSeen>{{23, Zl(49000), 1}, {8, Zl(21000), 1}}));
  // The tax adds up both rates: 48.30 on 210.00 and 7.20 on 90.00 make 55.50.
  EXPECT_EQ(invoice_.Data()->Remarks.Value(), "Wcześniej wystawione faktury zaliczkowe:\r\n"
                                              "FZ/1/2024 z dn. 01-03-2024: netto 300,00, VAT 55,50, brutto 355,50\r\n");

  // A second advance covers the 8 % rate fully: no line for it.
  TIssued second(dkVatInvoice, oimAdvance, EncodeDate(2024, 3, 5), "FZ/2/2024", {{10000, 23}, {21000, 8}});
  source_ = TOrderDocuments(&order_, {&advance.invoice, &second.invoice});
  // A fresh invoice is needed because a fill adds lines to those already there.
  TRegularInvoice final;
  final.FillFromOrder(request);
  ASSERT_EQ(final.Records()->Count(), 1u);
  // 700.00 - 210.00 - 100.00 = 390.00. At 8 % the rest is 300.00 - 90.00 - 210.00 = 0, and only a
  // rest above 0 gets a line.
  EXPECT_EQ(final.Records()->RecordAt(0)->Product()->NetPrice.Value(), Zl(39000));
}

TEST_F(OrderInvoiceTest, FinalInvoiceWithDeductionsNamesEachAdvance) {
  TIssued advance(dkVatInvoice, oimAdvance, EncodeDate(2024, 3, 1), "FZ/1/2024", {{21000, 23}, {9000, 8}});
  source_ = TOrderDocuments(&order_, {&advance.invoice});
  OrderInvoiceRequest request = Request(oimFinal);
  request.FinalMode = ofmDeductions;
  // LinesMode applies here because the deductions variant starts with the order's own lines, as a
  // plain invoice does.
  request.LinesMode = olmItems;
  invoice_.FillFromOrder(request);

  // A deduction keeps a positive price and takes its sign from the quantity -1. Deductions come
  // after all order lines, one per rate of the advance.
  EXPECT_EQ(Lines(),
            (std::vector<TLineSeen>{{23, Zl(70000), 1}, {8, Zl(30000), 1}, {23, Zl(21000), -1}, {8, Zl(9000), -1}}));
  const TProduct& deduction = *invoice_.Records()->RecordAt(2)->Product();
  EXPECT_EQ(deduction.Name.Value(), "Rozl. częśc.: FZ/1/2024 z dn. 01-03-2024");
  EXPECT_EQ(deduction.UnitType.Value(), "-");
  EXPECT_EQ(invoice_.Records()->RecordAt(0)->Product()->Name.Value(), "Item") << "the items copied";
  EXPECT_EQ(invoice_.Data()->Remarks.Value(), "") << "no remarks with deductions";
}

TEST_F(OrderInvoiceTest, PreviouslyIssuedListsEarlierAdvancesByDate) {
  TIssued late(dkVatInvoice, oimAdvance, EncodeDate(2024, 3, 10), "FZ/2", {{1000, 23}});
  TIssued early(dkVatInvoice, oimAdvance, EncodeDate(2024, 3, 1), "FZ/1", {{2000, 23}});
  TIssued after(dkVatInvoice, oimAdvance, EncodeDate(2024, 3, 21), "FZ/3", {{3000, 23}});
  tvx::data::testing::TTestInvoice note;
  note.SetKind(dkCrtNote);
  note.InvoiceData()->OrderMode.SetValue(oimAdvance);
  note.Data()->DateOfIssue.SetValue(EncodeDate(2024, 3, 2));
  // The documents are given out of date order to exercise the sorting. The correcting note is
  // dated early enough, so only its kind can keep it out.
  source_ = TOrderDocuments(&order_, {&late.invoice, &after.invoice, &note, &early.invoice});
  std::vector<std::string> lines;
  // Called directly, AppendPreviouslyIssued uses whatever language is active; it is FillFromOrder
  // that activates the document's language.
  ASSERT_TRUE(ActivateDocLang(1));
  invoice_.AppendPreviouslyIssued(lines, Request(oimFinal));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Advance invoices issued before:");
  // Searching backwards from position 0 tests for a prefix, so the date and amounts that follow
  // are not compared.
  EXPECT_EQ(lines[1].rfind("FZ/1 of ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("FZ/2 of ", 0), 0u) << lines[2];

  source_ = TOrderDocuments(&order_, {&after.invoice});
  // The method appends to the vector, so the earlier lines have to go before emptiness can be
  // checked.
  lines.clear();
  invoice_.AppendPreviouslyIssued(lines, Request(oimFinal));
  // The heading is added only once an advance qualifies, and this one is dated the day after the
  // invoice.
  EXPECT_TRUE(lines.empty()) << "nothing when no advance is dated before";
}

TEST_F(OrderInvoiceTest, PlainInvoiceTakesTheOrdersHeaderAndLines) {
  order_.Data()->BaseCurrency.SetValue(2);
  order_.Data()->Language.SetValue(1);
  order_.OrderData()->DiscountType.SetValue(2);
  order_.OrderData()->Discount.SetValue(0.1);
  order_.PaymentTerms()->Mode.SetValue(pmTransfer);
  order_.Items()->OrderItemAt(1)->SetDeleted(true);

  OrderInvoiceRequest request = Request(oimPlain);
  request.Kind = dkProFormaInvoice;
  request.LinesMode = olmItems;
  invoice_.FillFromOrder(request);
  const TBasicDocumentData& header = *invoice_.Data();
  EXPECT_EQ(DocumentKindOf(header.DocumentType.Value()), dkProFormaInvoice);
  EXPECT_EQ(header.BaseCurrency.Value(), 2u);
  EXPECT_EQ(header.Language.Value(), 1u);
  EXPECT_EQ(invoice_.Seller()->Name.Value(), "Sprzedawca");
  EXPECT_EQ(invoice_.Purchaser()->Name.Value(), "Nabywca");
  // The parties are copied into the invoice's own objects, so a later edit of the order does not
  // reach the invoice.
  EXPECT_NE(invoice_.Purchaser(), order_.Purchaser());
  const TBasicInvoiceData& part = *invoice_.InvoiceData();
  EXPECT_EQ(part.OrderId.Value(), 77u);
  EXPECT_EQ(part.OrderMode.Value(), oimPlain);
  EXPECT_EQ(part.CalcMode.Value(), ToNumber(icmFromNet));
  EXPECT_EQ(part.DiscountType.Value(), 2u);
  EXPECT_EQ(part.Discount.Value(), 0.1);
  EXPECT_EQ(invoice_.PaymentTerms()->Mode.Value(), pmTransfer);
  // A copied item keeps its own price of 700.00; the discount travels separately in the invoice
  // data.
  EXPECT_EQ(Lines(), (std::vector<TLineSeen>{{23, Zl(70000), 1}})) << "the deleted item left out";

  TRegularInvoice perRate;
  request.LinesMode = olmPerTaxRate;
  request.Name = "Zaliczka";
  perRate.FillFromOrder(request);
  ASSERT_EQ(perRate.Records()->Count(), 1u);
  EXPECT_EQ(perRate.Records()->RecordAt(0)->Product()->Name.Value(), "Zaliczka");
  // Lines per rate take the order's value for the rate, which already includes the discount:
  // 700.00 less 10 % is 630.00.
  EXPECT_EQ(perRate.Records()->RecordAt(0)->Product()->NetPrice.Value(), Zl(63000))
      << "the rate's total after the order's discount";
}

// A source that fails when asked for the documents issued, noting the language active then.
class TFailingSource : public TOrderDocuments {
public:
  using TOrderDocuments::TOrderDocuments;
  uint32_t IssuedDocumentCount() const override {
    const TLanguageRecord* active = DocLanguages().GetActive();
    // The language is recorded before the throw, since the fill's scope object restores the GUI
    // language while the stack unwinds.
    ActiveDocLanguage = active ? active->Code() : -1;
    throw std::runtime_error("documents not loaded");
  }
  // Mutable because the overridden method is const; -1 means no document language was seen.
  mutable int32_t ActiveDocLanguage = -1;
};

TEST_F(OrderInvoiceTest, GuiLanguageIsActiveAgainAfterAFailingFill) {
  order_.Data()->Language.SetValue(2);
  TFailingSource failing(&order_);
  // Advance mode asks for the issued documents when it writes the remarks. A plain invoice never
  // does and would not fail.
  OrderInvoiceRequest request = Request(oimAdvance);
  request.Source = &failing;
  EXPECT_THROW(invoice_.FillFromOrder(request), std::runtime_error);
  EXPECT_EQ(failing.ActiveDocLanguage, 2) << "the document language while the fill runs";
  // Activating the GUI language leaves no document language active.
  EXPECT_EQ(DocLanguages().GetActive(), nullptr);
  ASSERT_NE(GUILanguages().GetActive(), nullptr);
  EXPECT_EQ(GUILanguages().GetActive()->Code(), 0);
}

TEST_F(OrderInvoiceTest, GoodsNotesTakeTheChosenItemsWithStockItems) {
  // Four items: the first two selected, the third not, the fourth without a stock item.
  order_.Items()->MarkAllDeleted();
  for (int i = 0; i < 4; ++i) {
    TOrderItem& item = AddItem(1000 * (i + 1), 23);
    item.Product()->Name.SetValue("P" + std::to_string(i));
    item.SetQuantity(1.5 + i);
    // A stock item id of 0 stands for no stock item, which leaves the fourth item out whatever its
    // selection.
    item.SetStockItemId(i < 3 ? 10 + i : 0);
    item.SetSelected(i < 2);
  }
  order_.Data()->BaseCurrency.SetValue(3);
  order_.OrderData()->CalcMode.SetValue(ToNumber(icmFromGross));
  order_.OrderData()->DiscountType.SetValue(2);
  order_.OrderData()->Discount.SetValue(0.05);
  // std::to_string writes six decimals, hence 1.500000 for a quantity of 1.5.
  auto names = [](const TStockManagingRecordsListBase& lines) {
    std::vector<std::string> seen;
    for (uint32_t i = 0; i < lines.Count(); ++i) {
      const TStockManagingRecordBase& line = *lines.StockRecordAt(i);
      EXPECT_TRUE(line.Inserted());
      seen.push_back(line.Product()->Name.Value() + "=" + std::to_string(line.QuantityPart()->Value.Value()));
    }
    return seen;
  };

  TGoodsDispatchedNote dispatched;
  order_.FillGoodsDispatchedNote(dispatched);
  EXPECT_EQ(names(*dispatched.Records()), (std::vector<std::string>{"P0=1.500000", "P1=2.500000"}));
  const TProductQuantity& quantity = *dispatched.Records()->StockRecordAt(0)->QuantityPart();
  // The quantity 1.5 needs one decimal place, and the note's line carries that along with the
  // value.
  EXPECT_TRUE(quantity.Decimal.Value());
  EXPECT_EQ(quantity.Digits.Value(), 1);
  EXPECT_EQ(dispatched.Purchaser()->Name.Value(), "Nabywca");
  EXPECT_EQ(dispatched.Data()->BaseCurrency.Value(), 3u);
  EXPECT_EQ(dispatched.NoteData()->CalcMode.Value(), ToNumber(icmFromGross));
  EXPECT_EQ(dispatched.NoteData()->DiscountType.Value(), 2u);
  EXPECT_EQ(dispatched.NoteData()->Discount.Value(), 0.05);
  EXPECT_EQ(dispatched.InventoryData()->OrderId.Value(), 77u);

  // With nothing selected the note takes all items that have a stock item, so P2 joins and P3
  // still stays out.
  for (uint32_t i = 0; i < order_.Items()->Count(); ++i) order_.Items()->ItemAt(i)->SetSelected(false);
  TGoodsReceivedNote received;
  order_.FillGoodsReceivedNote(received);
  EXPECT_EQ(names(*received.Records()), (std::vector<std::string>{"P0=1.500000", "P1=2.500000", "P2=3.500000"}));
  // On a received note the order's purchaser becomes the supplier, while the seller keeps its
  // role.
  EXPECT_EQ(received.Supplier()->Name.Value(), "Nabywca");
  EXPECT_EQ(received.Seller()->Name.Value(), "Sprzedawca");
  EXPECT_EQ(received.InventoryData()->OrderId.Value(), 77u);
}

} // namespace
} // namespace Qmdataspace
