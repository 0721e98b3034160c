// Showing, parsing and recalculating the cells of the item grid.
#include "core/data/basic_invoice.h"
#include "core/data/crt_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice.h"
#include "features/invoices/rules/price_before_discount.h"
#include "features/invoices/rules/testing/grid_fixture.h"

using tvx::grid::ckDiscount;
using tvx::grid::ckGrossPrice;
using tvx::grid::ckGrossValue;
using tvx::grid::ckMarker;
using tvx::grid::ckName;
using tvx::grid::ckNetPrice;
using tvx::grid::ckNetValue;
using tvx::grid::ckQuantity;
using tvx::grid::ckRate;
using tvx::grid::ckSide;
using tvx::grid::ckUnit;
using tvx::grid::PriceBeforeDiscount;
using tvx::grid::TCellColor;
using tvx::grid::TColumnKind;
using namespace Qmdataspace;

namespace {

class GridCells : public tvx::grid::testing::TGridTest {
protected:
  // A VAT invoice in the calculation mode with one new line.
  void Open(Qmdataspace::TCalcMode calcMode, uint32_t discountType = 0) {
    Invoice.Data()->DocumentType.SetValue(ToNumber(Qmdataspace::dkVatInvoice));
    Invoice.InvoiceData()->CalcMode.SetValue(ToNumber(calcMode));
    Invoice.InvoiceData()->DiscountType.SetValue(discountType);
    Show(Invoice.Records());
    ASSERT_NE(Grid.NewObject(), nullptr);
  }
  TRegInvoiceRecord* Line(int index = 0) const {
    return static_cast<TRegInvoiceRecord*>(Invoice.Records()->ItemAt(index));
  }
  TProduct& Product(int index = 0) const { return *Line(index)->Product(); }

  TRegularInvoice Invoice;
};

TEST_F(GridCells, RateTextsAreStoredAndShownInTheirSpecialForms) {
  Open(icmFromNet);
  struct Case {
    const char* typed;
    double stored;
    const char* shown;
  };
  // A negative rate, which the cell refuses, keeps the rate the line had.
  const Case cases[] = {{"zw", -1, "zw."}, {"z.w.", -1, "zw."}, {"np", -2, "n.p."}, {"-", -3, "-"},
                        {"-7", -3, "-"},   {"8", 8, "8"},       {"ZW.", -1, "zw."}};
  for (const Case& c : cases) {
    Type(0, ckRate, c.typed);
    EXPECT_EQ(Product().TaxRate.Value(), c.stored) << c.typed;
    EXPECT_EQ(Cell(0, ckRate), c.shown) << c.typed;
  }
}

// What the user types is refused before it reaches the line when it does not read as the
// cell's kind: letters never become a silent zero.
TEST_F(GridCells, TextsThatAreNoNumberAreRefusedByTheirCell) {
  Open(icmFromNet, /*discountType=*/3);
  struct Case {
    const char* typed;
    bool quantity, price, rate, discount; // taken by the cell
  };
  const Case cases[] = {
      {"abc", false, false, false, false}, {"1,2,3", false, false, false, false}, {"", false, true, false, true},
      {"23%", false, false, true, true},   {"zw", false, false, true, false},     {"np", false, false, true, false},
      {"-1", true, true, false, false},    {"12,50", true, true, true, true},     {"1 234,5", true, true, false, false},
      {"2.5", true, true, true, true},     {"1x", false, false, false, false},
  };
  const auto taken = [&](TColumnKind kind, const char* typed) {
    return Grid.RefusedCellText(0, Column(kind), typed).empty();
  };
  for (const Case& c : cases) {
    EXPECT_EQ(taken(ckQuantity, c.typed), c.quantity) << c.typed;
    EXPECT_EQ(taken(ckNetPrice, c.typed), c.price) << c.typed;
    if (Column(ckGrossPrice) >= 0) {
      EXPECT_EQ(taken(ckGrossPrice, c.typed), c.price) << c.typed;
    }
    EXPECT_EQ(taken(ckRate, c.typed), c.rate) << c.typed;
    EXPECT_EQ(taken(ckDiscount, c.typed), c.discount) << c.typed;
    EXPECT_TRUE(taken(ckName, c.typed)) << c.typed;
  }
  EXPECT_EQ(Grid.RefusedCellText(0, Column(ckQuantity), "abc"), "ErrorInvalidQuantity");
  EXPECT_EQ(Grid.RefusedCellText(0, Column(ckNetPrice), "abc"), "ErrorInvalidPrice");
  EXPECT_EQ(Grid.RefusedCellText(0, Column(ckRate), "abc"), "ErrorInvalidTaxRate");
  EXPECT_EQ(Grid.RefusedCellText(0, Column(ckDiscount), "abc"), "ErrorInvalidDiscount");
}

// A number beyond what the program holds, or one that makes the line's values such a number, is
// refused at its cell: the line keeps its values and no total wraps.
TEST_F(GridCells, ANumberTheLineCannotHoldIsRefusedByItsCell) {
  const std::string huge = "1" + std::string(400, '0');
  struct Case {
    TCalcMode Mode;
    const char* Rate;
    TColumnKind Kind;
    std::string Typed;
    const char* Key; // empty: taken
  };
  const Case cases[] = {
      {icmFromNet, "23", ckNetPrice, "99999999999999999999", "ErrorNumberTooLarge"},
      {icmFromNet, "23", ckNetPrice, "800000000000000", "ErrorLineTooLarge"}, // its gross value
      {icmFromNet, "0", ckNetPrice, "800000000000000", ""},
      {icmFromNet, "23", ckNetPrice, "700000000000000", ""},
      {icmFromNet, "23", ckQuantity, huge, "ErrorNumberTooLarge"},
      {icmFromNet, "23", ckQuantity, "1000000000000000", "ErrorLineTooLarge"}, // at 100,00 each
      {icmFromNet, "23", ckQuantity, "12,5", ""},
      {icmFromNet, "23", ckDiscount, huge, "ErrorDiscountRange"},
      {icmFromGross, "23", ckGrossPrice, "900000000000000", ""}, // the net is part of it
      {icmFromGross, "23", ckGrossPrice, "99999999999999999999", "ErrorNumberTooLarge"},
      {icmFromGross, "23", ckQuantity, "100000000000000", "ErrorLineTooLarge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed.substr(0, 24));
    Invoice.Records()->Clear();
    Open(c.Mode);
    Type(0, ckRate, c.Rate);
    Type(0, c.Mode == icmFromGross ? ckGrossPrice : ckNetPrice, "100");
    if (Column(c.Kind) < 0) continue;
    EXPECT_EQ(Grid.RefusedCellText(0, Column(c.Kind), c.Typed), c.Key);
  }
  // A VAT rate typed is read as its cell takes it: one that makes the line's gross value too large
  // is refused, a special rate (no VAT) is not.
  Invoice.Records()->Clear();
  Open(icmFromNet);
  Type(0, ckRate, "0");
  Type(0, ckNetPrice, "800000000000000");
  for (const char* rate : {"23", "23 %", "15,5"})
    EXPECT_EQ(Grid.RefusedCellText(0, Column(ckRate), rate), "ErrorLineTooLarge") << rate;
  for (const char* rate : {"zw.", "0", "5"}) EXPECT_EQ(Grid.RefusedCellText(0, Column(ckRate), rate), "") << rate;
  EXPECT_EQ(Grid.RefusedCellText(0, Column(ckDiscount), "50"), "");
  // Two lines each held, whose total is not: the second is refused at its line.
  Invoice.Records()->Clear();
  Open(icmFromNet);
  Type(0, ckRate, "23");
  Type(0, ckNetPrice, "700000000000000");
  ASSERT_EQ(Product(0).NetPrice.Value(), Currency(700000000000000.0L));
  ASSERT_NE(Grid.NewObject(), nullptr);
  const int second = Grid.SelectedRow();
  ASSERT_GE(second, 0);
  Type(second, ckRate, "23");
  EXPECT_EQ(Grid.RefusedCellText(second, Column(ckNetPrice), "100000000000000"), "ErrorLineTooLarge");
  EXPECT_EQ(Grid.RefusedCellText(second, Column(ckNetPrice), "-100000000000000"), "") << "the total falls";
  EXPECT_EQ(Grid.RefusedCellText(second, Column(ckNetPrice), "1000"), "");
  EXPECT_EQ(Grid.RefusedCellText(1 - second, Column(ckNetPrice), "740000000000000"), "")
      << "the line's own values replaced";
  EXPECT_TRUE(Grid.TotalsFit());
  // Lines that came in untyped (the products dictionary, a copy) are checked as a whole.
  Product(1 - second).NetPrice.SetValue(Currency(900000000000000.0L));
  EXPECT_FALSE(Grid.TotalsFit()) << "its gross value";
  Product(1 - second).NetPrice.SetValue(Currency(700000000000000.0L));
  Product(second).NetPrice.SetValue(Currency(100000000000000.0L));
  EXPECT_FALSE(Grid.TotalsFit()) << "the total";
  EXPECT_EQ(tvx::grid::TProductsGrid::RefusalExamples("ErrorLineTooLarge"),
            std::vector<std::string>{"922\u00A0337\u00A0203\u00A0685\u00A0477,58"});
}

// A number its cell cannot keep as typed is refused for what it is: a value's third decimal, a
// price's fifth, a discount or a VAT rate past 100, a quantity of more digits than it keeps; on a
// fiscal receipt a quantity or a price of zero or below, which an invoice's line may have.
TEST_F(GridCells, ANumberItsCellCannotKeepIsRefusedForWhatItIs) {
  const std::string nines(20, '9');
  struct Case {
    bool Receipt;
    TColumnKind Kind;
    std::string Typed;
    const char* Key; // empty: taken
  };
  const Case cases[] = {
      {false, ckNetValue, "12,345", "ErrorValueDecimals"},
      {false, ckNetValue, "12,35", ""},
      {false, ckNetPrice, "0,00005", "ErrorPriceDecimals"},
      {false, ckNetPrice, "0,0005", ""},
      {false, ckDiscount, "150", "ErrorDiscountRange"},
      {false, ckDiscount, "100", ""},
      {false, ckDiscount, "12,3456", ""},
      {false, ckDiscount, "12,34567", "ErrorDiscountDecimals"},
      {false, ckDiscount, "99,99999 %", "ErrorDiscountDecimals"},
      {false, ckRate, "150", "ErrorTaxRateRange"},
      {false, ckRate, "8,5", ""},
      {false, ckRate, "8,50001", "ErrorTaxRateDecimals"},
      {false, ckQuantity, nines, "ErrorNumberNotExact"},
      {false, ckQuantity, "-5", ""},
      {false, ckNetPrice, "-61,50", ""},
      {true, ckDiscount, "150", "ErrorDiscountRange"},
      {true, ckQuantity, "-5", "ErrorQuantityNotPositive"},
      {true, ckQuantity, "0", "ErrorQuantityNotPositive"},
      {true, ckQuantity, "0,5", ""},
      {true, ckGrossPrice, "-61,50", "ErrorPriceNotPositive"},
      {true, ckGrossPrice, "61,50", ""},
  };
  TFiscalReceipt receipt;
  receipt.InvoiceData()->DiscountType.SetValue(kDiscountPerLine);
  for (const bool onReceipt : {false, true}) {
    if (onReceipt)
      Show(receipt.Records());
    else
      Open(icmFromNet, kDiscountPerLine);
    ASSERT_TRUE(!onReceipt || Grid.NewObject() != nullptr);
    if (!onReceipt) Type(0, ckRate, "23");
    for (const Case& c : cases) {
      if (c.Receipt != onReceipt) continue;
      SCOPED_TRACE((onReceipt ? "receipt " : "invoice ") + c.Typed);
      ASSERT_GE(Column(c.Kind), 0);
      EXPECT_EQ(Grid.RefusedCellText(0, Column(c.Kind), c.Typed), c.Key);
    }
  }
}

TEST_F(GridCells, PricePrecisionFollowsTheTypedDecimals) {
  Open(icmMixed);
  Type(0, ckRate, "23");
  Type(0, ckNetPrice, "12,3456");
  EXPECT_EQ(Product().PricePrecision.Value(), 4);
  EXPECT_EQ(Product().NetPrice.Value(), Currency(12.3456L));
  EXPECT_EQ(Cell(0, ckNetPrice), "12,3456");
  EXPECT_EQ(Cell(0, ckGrossPrice), "15,1851") << "both price cells in four decimals";

  Type(0, ckNetPrice, "12,30");
  EXPECT_EQ(Product().PricePrecision.Value(), 2);
  EXPECT_EQ(Cell(0, ckGrossPrice), "15,13");

  Type(0, ckNetPrice, "12.50");
  EXPECT_EQ(Product().NetPrice.Value(), Currency(12.5L)) << "a lone dot reads as the decimal point";
  EXPECT_EQ(Cell(0, ckGrossValue), "15,38");
}

// The line takes a price as it was typed, once: in the mixed mode the other price is the one the
// product's own recalculation gives at the typed decimals, and storing the rows again (as a save
// does) reads no price back from the cells' rounded texts.
TEST_F(GridCells, ATypedPriceIsStoredOnceWithItsDecimals) {
  Open(icmMixed);
  Type(0, ckRate, "23");
  Type(0, ckNetPrice, "10,125");
  TProduct recalculated;
  recalculated.NetPrice.SetValue(Currency(10.125L));
  recalculated.TaxRate.SetValue(23);
  recalculated.PricePrecision.SetValue(4);
  recalculated.CalcBy.SetValue(pcbNet);
  recalculated.RecalcPrices();
  for (const char* after : {"the edit", "the rows stored again"}) {
    SCOPED_TRACE(after);
    EXPECT_EQ(Product().NetPrice.Value(), Currency(10.125L));
    EXPECT_EQ(Product().GrossPrice.Value(), recalculated.GrossPrice.Value());
    EXPECT_EQ(Product().PricePrecision.Value(), 4) << "three decimals typed: the line's prices in four";
    EXPECT_EQ(Cell(0, ckGrossPrice), "12,4538");
    ASSERT_TRUE(Grid.StoreAllItems(/*strict=*/true));
  }

  // A price with more decimals than its line shows (a product's dictionary price) stays whole when
  // another cell of the line is typed into.
  Product().NetPrice.SetValue(Currency(10.1257L));
  Product().PricePrecision.SetValue(2);
  Product().RecalcPrices();
  const Currency gross = Product().GrossPrice.Value();
  Grid.ObjectToItem(0);
  EXPECT_EQ(Cell(0, ckNetPrice), "10,13");
  Type(0, ckQuantity, "3");
  EXPECT_EQ(Product().NetPrice.Value(), Currency(10.1257L)) << "not the shown 10,13";
  EXPECT_EQ(Product().GrossPrice.Value(), gross);
  EXPECT_EQ(Product().PricePrecision.Value(), 2);
}

// A discount past 100 % (a slip for 15) is refused by its cell, never kept as a hundred percent;
// one of 100 % makes the line's value 0, never a negative one.
TEST_F(GridCells, DiscountCellTakesZeroToAHundredPercent) {
  Open(icmFromNet, /*discountType=*/3);
  Type(0, ckNetPrice, "10");
  EXPECT_EQ(Grid.RefusedCellText(0, Column(ckDiscount), "150"), "ErrorDiscountRange");
  Type(0, ckDiscount, "150"); // reaching the line all the same, it leaves the line's discount
  EXPECT_EQ(Product().Discount.Value(), 0.0);
  Type(0, ckDiscount, "100");
  EXPECT_EQ(Product().Discount.Value(), 1.0);
  EXPECT_EQ(Cell(0, ckDiscount), "100");
  EXPECT_EQ(Cell(0, ckNetValue), "0,00") << "never a negative value";
  // A negative discount, which the cell refuses, never becomes another discount.
  Type(0, ckDiscount, "-10");
  EXPECT_DOUBLE_EQ(Product().Discount.Value(), 1.0);
  Type(0, ckDiscount, "10");
  EXPECT_DOUBLE_EQ(Product().Discount.Value(), 0.1);
}

TEST_F(GridCells, DiscountColumnComesWithItsType) {
  Open(icmFromNet, 0);
  EXPECT_LT(Column(ckDiscount), 0);
  Invoice.InvoiceData()->DiscountType.SetValue(2);
  Invoice.InvoiceData()->Discount.SetValue(0.05);
  Grid.Reload();
  ASSERT_GE(Column(ckDiscount), 0);
  EXPECT_FALSE(Grid.IsCellEditable(0, Column(ckDiscount))) << "the document's discount is not typed per line";
  EXPECT_EQ(Cell(0, ckDiscount), "5");
}

TEST_F(GridCells, MixedModeBasisMovesWithTheEditedPriceAndEnter) {
  Open(icmMixed);
  Type(0, ckRate, "23");
  Type(0, ckNetPrice, "100");
  EXPECT_TRUE(Grid.IsCalculationBasisCell(0, Column(ckNetPrice)));
  Type(0, ckGrossPrice, "246");
  EXPECT_EQ(Product().CalcBy.Value(), pcbGross);
  EXPECT_TRUE(Grid.IsCalculationBasisCell(0, Column(ckGrossPrice)));
  EXPECT_FALSE(Grid.IsCalculationBasisCell(0, Column(ckNetPrice)));
  EXPECT_EQ(Cell(0, ckNetPrice), "200,00") << "the net price follows the gross price";
  EXPECT_EQ(Grid.CellLook(0, Column(ckGrossPrice), /*selected=*/false).Font, TCellColor::Maroon);
  EXPECT_EQ(Grid.CellLook(0, Column(ckGrossPrice), /*selected=*/true).Background, TCellColor::Maroon);
  EXPECT_EQ(Grid.CellLook(0, Column(ckNetPrice), /*selected=*/true).Background, TCellColor::MenuHighlight);

  Grid.EnterPressed(0, Column(ckNetPrice));
  EXPECT_EQ(Product().CalcBy.Value(), pcbNet) << "Enter on an unchanged price makes it the basis";
  EXPECT_TRUE(Grid.IsCalculationBasisCell(0, Column(ckNetPrice)));
}

TEST_F(GridCells, BandsAndReadOnlyCells) {
  Open(icmFromNet);
  Grid.NewObject();
  EXPECT_EQ(Grid.CellLook(0, Column(ckName), false).Darken, 0);
  EXPECT_EQ(Grid.CellLook(1, Column(ckName), false).Darken, 2);
  EXPECT_EQ(Grid.CellLook(1, Column(ckName), true).Darken, 0) << "a selected cell is not banded";
  EXPECT_EQ(Grid.CellLook(0, Column(ckNetValue), false).Background, TCellColor::BtnFace);
  EXPECT_TRUE(Grid.CellLook(0, Column(ckMarker), false).Bold);
  Line(0)->SetExceedsStock(true);
  EXPECT_EQ(Grid.CellLook(0, Column(ckMarker), false).Font, TCellColor::Red);
}

TEST_F(GridCells, FiscalProductShowsItsMarkerAndKeepsItsRate) {
  Open(icmFromNet);
  Product().Fiscal.SetValue(true);
  Grid.ObjectToItem(0);
  EXPECT_EQ(Cell(0, ckMarker), "F");
  EXPECT_FALSE(Grid.IsCellEditable(0, Column(ckRate)));
  Line(0)->SetStockItemId(5);
  Grid.ObjectToItem(0);
  EXPECT_EQ(Cell(0, ckMarker), "FM");
  EXPECT_FALSE(Grid.IsCellEditable(0, Column(ckUnit))) << "a stock line keeps the stock's unit";
}

TEST_F(GridCells, FiscalReceiptShowsTheFiscalNameReadOnlyAndGray) {
  TFiscalReceipt receipt;
  Show(receipt.Records());
  ASSERT_NE(Grid.NewObject(), nullptr);
  auto* line = static_cast<TStockManagingRecordBase*>(receipt.Records()->ItemAt(0));
  line->Product()->Name.SetValue("pen");
  line->Product()->FiscalName.SetValue("PEN A");
  Grid.ObjectToItem(0);
  EXPECT_EQ(Cell(0, ckName), "PEN A");
  EXPECT_FALSE(Grid.IsCellEditable(0, Column(ckName)));
  EXPECT_EQ(Grid.CellLook(0, Column(ckUnit), false).Font, TCellColor::Gray);
  receipt.ReceiptData()->Printed.SetValue(true);
  EXPECT_FALSE(Grid.IsCellEditable(0, Column(ckQuantity))) << "a printed receipt is not edited";
}

class CorrectionCells : public tvx::grid::testing::TGridTest {
protected:
  // A correcting invoice with one pair whose before side was sold at 100 net, 123 gross.
  void Open(Qmdataspace::TCalcMode calcMode) {
    Crt.InvoiceData()->CalcMode.SetValue(ToNumber(calcMode));
    Show(Crt.Records());
    ASSERT_NE(Grid.NewObject(), nullptr);
    TCrtInvoiceRecord* line = Pair();
    for (TCrtSubrecord* side : {line->Before(), line->After()}) {
      side->Product()->NetPrice.SetValue(Currency(100L));
      side->Product()->GrossPrice.SetValue(Currency(123L));
      side->Product()->TaxRate.SetValue(23);
      side->Product()->CalcBy.SetValue(pcbNet);
      side->Recalculate();
    }
    Grid.Reload();
  }
  TCrtInvoiceRecord* Pair() const { return static_cast<TCrtInvoiceRecord*>(Crt.Records()->ItemAt(0)); }

  TCrtInvoice Crt;
};

TEST_F(CorrectionCells, BeforeRowKeepsTypedValuesWhileTheAfterRowRecomputes) {
  Open(icmMixed);
  ASSERT_EQ(Grid.RowCount(), 2);
  EXPECT_EQ(Cell(0, ckSide), "przed");
  EXPECT_EQ(Cell(1, ckSide), "po");
  EXPECT_EQ(Cell(0, ckGrossPrice), "") << "the before row shows no gross price in the mixed mode";
  Type(0, ckNetValue, "90");
  Type(0, ckGrossValue, "111");
  EXPECT_EQ(Pair()->Before()->NetValue.Value(), Currency(90L));
  EXPECT_EQ(Pair()->Before()->GrossValue.Value(), Currency(111L));
  EXPECT_EQ(Cell(0, ckNetValue), "90,00");
  EXPECT_EQ(Pair()->Before()->Product()->GrossPrice.Value(), Currency(123L))
      << "a gross price that is not shown is not stored";

  Type(1, ckQuantity, "2");
  EXPECT_EQ(Cell(1, ckNetValue), "200,00");
  EXPECT_EQ(Cell(1, ckGrossValue), "246,00");
  EXPECT_FALSE(Grid.IsCellEditable(1, Column(ckNetValue))) << "after values are computed";
  EXPECT_TRUE(Grid.CellLook(0, Column(ckName), false).Bold);
  EXPECT_EQ(Grid.CellLook(2 % 2, Column(ckName), false).Darken, 0);
}

TEST_F(CorrectionCells, AfterRowPriceEditMovesItsBasis) {
  Open(icmMixed);
  Type(1, ckGrossPrice, "246");
  EXPECT_EQ(Pair()->After()->Product()->CalcBy.Value(), pcbGross);
  EXPECT_EQ(Cell(1, ckNetPrice), "200,00");
  EXPECT_TRUE(Grid.IsCalculationBasisCell(1, Column(ckGrossPrice)));
  EXPECT_FALSE(Grid.IsCalculationBasisCell(0, Column(ckNetPrice))) << "never on a before row";
}

// A price typed after its discount goes back to a price that the same discount turns into it,
// whatever the rounding of the discount; no discount, or a full one, leaves the price as it is.
TEST(PriceBeforeDiscount, ComesBackThroughTheDiscount) {
  const auto C = [](double value) { return Currency(static_cast<long double>(value)); };
  struct Case {
    double discounted;
    int decimals;
    double discount;
    double expected;
  };
  const Case cases[] = {
      {90.00, 2, 0.1, 100.00}, {95.00, 2, 0.1, 105.56}, {-90.00, 2, 0.1, -100.00}, {1.1110, 4, 0.1, 1.2344},
      {10.00, 2, 0.0, 10.00},  {10.00, 2, 1.0, 10.00},  {10.00, 2, -0.5, 10.00},   {0.01, 2, 0.4, 0.02},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PriceBeforeDiscount(C(c.discounted), c.decimals, c.discount), C(c.expected))
        << c.discounted << " after " << c.discount;
  for (const double discount : {0.01, 0.15, 0.333, 0.5, 0.9, 0.97})
    for (const int decimals : {2, 4})
      for (int64_t cents = -300; cents <= 3000; cents += 7) {
        const Currency typed = decimals == 2 ? Currency::FromCents(cents) : Currency::FromRaw(cents * 13);
        EXPECT_EQ(GetDiscounted(PriceBeforeDiscount(typed, decimals, discount), decimals, discount), typed)
            << typed.ToDouble() << " after " << discount << " at " << decimals;
      }
}

// A correction made from an invoice line of 2 × 100,00 net (123,00 gross) at 10 % off: the
// before side holds the invoice's price after the discount, the after side the list price with
// the same discount. Both rows show the price after the discount, as the printed correction does,
// and an edit of the after row keeps its list price unless its price is what was typed.
TEST_F(CorrectionCells, BothRowsShowThePriceAfterTheDiscount) {
  struct Case {
    Qmdataspace::TCalcMode calcMode;
    TColumnKind price;   // the price that the mode shows on both rows
    const char* shown;   // on both rows, after the discount
    const char* value;   // the line's value on both rows
    const char* typed;   // a new price typed into the after row
    double listPrice;    // the after side's list price it gives
    const char* oneUnit; // the after row's value for one unit at the typed price
  };
  const Case cases[] = {
      {icmFromNet, ckNetPrice, "90,00", "180,00", "81", 90, "81,00"},
      {icmFromGross, ckGrossPrice, "110,70", "221,40", "99,63", 110.7, "99,63"},
      {icmMixed, ckNetPrice, "90,00", "180,00", "81", 90, "81,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToNumber(c.calcMode));
    TRegularInvoice invoice;
    invoice.InvoiceData()->CalcMode.SetValue(ToNumber(c.calcMode));
    invoice.InvoiceData()->DiscountType.SetValue(3);
    auto* sold = static_cast<TRegInvoiceRecord*>(invoice.Records()->AddNew());
    sold->Product()->Name.SetValue("Usługa A");
    sold->Product()->NetPrice.SetValue(Currency(100L));
    sold->Product()->GrossPrice.SetValue(Currency(123L));
    sold->Product()->TaxRate.SetValue(23);
    sold->Product()->CalcBy.SetValue(c.calcMode == icmFromGross ? pcbGross : pcbNet);
    sold->QuantityPart()->Value.SetValue(2);
    sold->SetDiscountRate(0.1);
    TCrtInvoice crt;
    invoice.FillCorrectingInvoice(crt, /*zeroAfter=*/false, "Rabat");
    Show(crt.Records());
    ASSERT_EQ(Grid.RowCount(), 2);
    const TColumnKind valueKind = c.calcMode == icmFromGross ? ckGrossValue : ckNetValue;
    for (int row : {0, 1}) {
      EXPECT_EQ(Cell(row, c.price), c.shown) << row;
      EXPECT_EQ(Cell(row, ckDiscount), "10") << row;
      EXPECT_EQ(Cell(row, valueKind), c.value) << row;
    }
    if (c.calcMode == icmMixed) {
      EXPECT_EQ(Cell(0, ckGrossPrice), "") << "the before row shows no gross price in the mixed mode";
      EXPECT_EQ(Cell(1, ckGrossPrice), "110,70");
    }
    TCrtSubrecord& after = *static_cast<TCrtInvoiceRecord*>(crt.Records()->ItemAt(0))->After();
    const Currency list =
        c.price == ckNetPrice ? after.Product()->NetPrice.Value() : after.Product()->GrossPrice.Value();

    Type(1, ckQuantity, "1");
    EXPECT_EQ(Cell(1, c.price), c.shown) << "a shown price is not read back as a list price";
    EXPECT_EQ(c.price == ckNetPrice ? after.Product()->NetPrice.Value() : after.Product()->GrossPrice.Value(), list);
    Type(1, c.price, c.typed);
    EXPECT_EQ(c.price == ckNetPrice ? after.Product()->NetPrice.Value() : after.Product()->GrossPrice.Value(),
              Currency(static_cast<long double>(c.listPrice)));
    EXPECT_EQ(Cell(1, valueKind), c.oneUnit);
    ASSERT_TRUE(Grid.StoreAllItems(/*strict=*/true));
    Grid.Reload();
    EXPECT_EQ(Cell(1, c.price), c.calcMode == icmFromGross ? "99,63" : "81,00") << "stored whole and shown again";
    EXPECT_EQ(Cell(1, valueKind), c.oneUnit);
  }
}

// A correction's before row takes a discount typed whatever the discount type, and shows it and
// keeps it once left; with the document's discount the after row keeps showing the document's.
TEST_F(CorrectionCells, BeforeRowShowsTheDiscountTypedWhateverTheDiscountType) {
  for (const uint32_t type : {2u, 3u}) {
    SCOPED_TRACE(type);
    TCrtInvoice crt;
    crt.InvoiceData()->DiscountType.SetValue(type);
    crt.InvoiceData()->Discount.SetValue(0.05);
    Show(crt.Records());
    ASSERT_NE(Grid.NewObject(), nullptr);
    ASSERT_EQ(Grid.RowCount(), 2);
    Type(0, ckDiscount, "12");
    EXPECT_EQ(Cell(0, ckDiscount), "12");
    const auto* line = static_cast<TCrtInvoiceRecord*>(crt.Records()->ItemAt(0));
    EXPECT_DOUBLE_EQ(line->Before()->Product()->Discount.Value(), 0.12);
    Grid.Reload();
    EXPECT_EQ(Cell(0, ckDiscount), "12") << "shown again";
    if (type == 2) {
      EXPECT_EQ(Cell(1, ckDiscount), "5") << "the after row shows the document's discount";
    }
  }
}

} // namespace
