// Operations on whole lines of the item grid, its button states and its summary line.
#include "core/data/crt_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/goods_notes.h"
#include "core/data/margin_invoice.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice.h"
#include "core/data/rr_invoice.h"
#include "features/invoices/rules/grid_summary.h"
#include "features/invoices/rules/testing/grid_fixture.h"

#include <map>

using tvx::grid::ckName;
using tvx::grid::ckNetPrice;
using tvx::grid::ckRate;
using tvx::grid::ckSymbol;
using tvx::grid::gmCorrection;
using tvx::grid::gmFiscalReceipt;
using tvx::grid::gmInvoice;
using tvx::grid::gmMargin;
using tvx::grid::TCurrencySigns;
using tvx::grid::TDeleteResult;
using tvx::grid::TGridButtons;
using tvx::grid::TInterfaceInput;
using tvx::grid::TProductsGrid;
using tvx::products::TPickedProduct;
using tvx::products::TPickRequest;
using namespace Qmdataspace;

namespace {

// The fixture prepares a VAT invoice calculated from net prices and stands in for the product
// loader and the picker with its own data. A test shows a record list in the grid, changes lines
// through the grid or straight on the records, and then compares three views that must agree: the
// records, the grid's rows and the selection. Changes made straight on the records reach the rows
// through Reload. The summary tests pass the same records to SummaryText.
class GridLines : public tvx::grid::testing::TGridTest {
protected:
  void SetUp() override {
    TGridTest::SetUp();
    Invoice.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
    Invoice.InvoiceData()->CalcMode.SetValue(ToNumber(icmFromNet));
    // The loader reads Catalogue and Prices through the captured fixture, so TearDown has to
    // withdraw it before the fixture goes.
    tvx::Ports().Provide<tvx::products::TProductLoader>(
        tvx::products::kProductLoaderPort, [this](uint32_t id) -> std::unique_ptr<TProduct> {
          auto found = Catalogue.find(id);
          // An id outside the catalogue answers with no product, which is how the pick of id 99
          // below tests that an unknown product is skipped.
          if (found == Catalogue.end()) return nullptr;
          auto product = std::make_unique<TProduct>();
          product->Name.SetValue(found->second);
          product->CalcBy.SetValue(pcbNet);
          const auto price = Prices.find(id);
          // A product without an entry in Prices costs 10,00, so "pen" and "ink" do and "press"
          // does not.
          product->NetPrice.SetValue(price == Prices.end() ? Currency(10.0L) : price->second);
          return product;
        });
  }
  void TearDown() override {
    tvx::Ports().Withdraw(tvx::products::kProductLoaderPort);
    TGridTest::TearDown();
  }
  // The picker answers these product ids (nothing: cancelled).
  void Picks(std::optional<std::vector<TPickedProduct>> rows) {
    // The rows are captured by copy, so the caller's vector may be a temporary. A later call in
    // the same test gives the picker a new answer.
    tvx::Ports().Provide<tvx::products::TProductsPicker>(tvx::products::kProductsPickerPort,
                                                         [this, rows](const TPickRequest& request) {
                                                           // The request is kept before the rows are returned,
                                                           // so a test can check what the grid asked for even
                                                           // when the pick is empty or cancelled.
                                                           LastRequest = request;
                                                           return rows;
                                                         });
  }
  // The cast is unchecked: the list must hold stock-managing records and the index must be below
  // its Count.
  std::string Name(const TBasicObjectList* list, uint32_t index) const {
    return static_cast<TStockManagingRecordBase*>(list->ItemAt(index))->Product()->Name.Value();
  }
  // The names come from the invoice's records and not from the grid's rows, so a line marked as
  // deleted is still listed. The sort test relies on this to see "Zeta" in its place.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < Invoice.Records()->Count(); ++i) names.push_back(Name(Invoice.Records(), i));
    return names;
  }
  void AddNamed(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      Grid.NewObject();
      Type(Grid.RowCount() - 1, ckSymbol, name); // no look-up: the name is set beneath
      static_cast<TStockManagingRecordBase*>(Grid.Row(Grid.RowCount() - 1).Line)->Product()->Name.SetValue(name);
    }
    // The names were set on the products behind the grid's back, and the reload brings them into
    // the cells.
    Grid.Reload();
  }

  std::map<uint32_t, std::string> Catalogue{{1, "pen"}, {2, "ink"}, {3, "press"}};
  // Net prices other than 10,00.
  std::map<uint32_t, Currency> Prices{{3, Currency::FromCents(50'000'000'000'000'000)}};
  TPickRequest LastRequest;
  TRegularInvoice Invoice;
};

// An untouched first line is replaced by the pick, while a line that already has a product stays
// and the next pick goes after it.
TEST_F(GridLines, PickReplacesTheUntouchedFirstLineAndAppendsAfterATouchedOne) {
  Show(Invoice.Records());
  Grid.NewObject();
  // A picked row is a product id followed by a stock item id: {1, 7} gives "pen" linked to stock
  // item 7.
  Picks(std::vector<TPickedProduct>{{1, 7}});
  EXPECT_TRUE(Grid.PickFromDictionary().Picked);
  ASSERT_EQ(Grid.RowCount(), 1) << "the empty line gave way";
  EXPECT_EQ(Names(), std::vector<std::string>{"pen"});
  EXPECT_EQ(static_cast<TStockManagingRecordBase*>(Grid.Row(0).Line)->StockItemId(), 7u);
  EXPECT_EQ(LastRequest.DocumentKind, dkVatInvoice);
  EXPECT_TRUE(LastRequest.RangeEnabled);

  // Only id 2 is in the catalogue. One line is added after "pen" and selected, and the pick still
  // counts as made.
  Picks(std::vector<TPickedProduct>{{2, 0}, {99, 0}});
  EXPECT_TRUE(Grid.PickFromDictionary().Picked);
  EXPECT_EQ(Names(), (std::vector<std::string>{"pen", "ink"})) << "an unknown product is skipped";
  EXPECT_EQ(Grid.SelectedRow(), 1);

  Picks(std::nullopt);
  EXPECT_FALSE(Grid.PickFromDictionary().Picked);
  EXPECT_EQ(Grid.RowCount(), 2);
}

// The empty line the user stands in (added, then moved between two lines) is the place of the
// picked lines, in their order; no empty line stays behind.
TEST_F(GridLines, PickFillsTheSelectedEmptyLineInItsPlace) {
  Show(Invoice.Records());
  Grid.NewObject();
  Picks(std::vector<TPickedProduct>{{1, 0}, {2, 0}});
  Grid.PickFromDictionary();
  ASSERT_EQ(Names(), (std::vector<std::string>{"pen", "ink"}));
  // The new line starts at row 2, after "ink". Moving it up once puts it at row 1, between the two
  // named lines.
  Grid.NewObject();
  ASSERT_TRUE(Grid.MoveSelectedUp());
  ASSERT_EQ(Grid.SelectedRow(), 1);
  // The two lines replace the empty row 1 in the order picked: "pen", then "ink" and "pen", then
  // the old "ink". The last one picked is at row 2.
  Picks(std::vector<TPickedProduct>{{2, 0}, {1, 0}});
  EXPECT_TRUE(Grid.PickFromDictionary().Picked);
  EXPECT_EQ(Names(), (std::vector<std::string>{"pen", "ink", "pen", "ink"}));
  EXPECT_EQ(Grid.SelectedRow(), 2) << "the last picked line stays selected";
}

// Before a save the lines left empty at the end go, a touched line stays wherever it stands and
// the first line always stays.
TEST_F(GridLines, UntouchedLastLinesGoAndTheFirstLineStays) {
  Show(Invoice.Records());
  Grid.NewObject();
  EXPECT_EQ(Grid.DropUntouchedLastLines(), 0) << "the only line stays";
  Picks(std::vector<TPickedProduct>{{1, 0}});
  Grid.PickFromDictionary();
  // The rows are now "pen" and two empty lines, with the selection beyond "pen". Dropping the two
  // must also bring the selection back to row 0.
  Grid.NewObject();
  Grid.NewObject();
  ASSERT_EQ(Grid.RowCount(), 3);
  EXPECT_EQ(Grid.DropUntouchedLastLines(), 2);
  EXPECT_EQ(Names(), std::vector<std::string>{"pen"});
  EXPECT_EQ(Grid.SelectedRow(), 0);
}

// A change to any one of name, price or quantity is enough to keep the first line. The values are
// set on the objects and not typed into cells, so the grid has to notice them in the line's own
// data.
TEST_F(GridLines, TouchedFirstLineStays) {
  struct Case {
    const char* what;
    std::function<void(TProduct&, TProductQuantity&)> touch;
  };
  const Case cases[] = {
      {"name", [](TProduct& p, TProductQuantity&) { p.Name.SetValue("x"); }},
      {"price", [](TProduct& p, TProductQuantity&) { p.NetPrice.SetValue(Currency(1.0L)); }},
      {"quantity", [](TProduct&, TProductQuantity& q) { q.Value.SetValue(2); }},
  };
  for (const Case& c : cases) {
    // Each case gets a new invoice and grid, so one touch cannot hide another. The grid is
    // declared after the invoice and is therefore destroyed before the records it shows.
    TRegularInvoice invoice;
    invoice.InvoiceData()->CalcMode.SetValue(ToNumber(icmFromNet));
    TProductsGrid grid;
    grid.SetObjectList(invoice.Records());
    grid.Reload();
    auto* line = static_cast<TStockManagingRecordBase*>(grid.NewObject());
    c.touch(*line->Product(), *line->QuantityPart());
    EXPECT_FALSE(grid.RemoveEmptyFirstLine()) << c.what;
    EXPECT_EQ(grid.RowCount(), 1) << c.what;
  }
}

// A goods dispatched note asks the picker for stock-managed products and switches the range off,
// whereas the VAT invoice above has it on. The empty answer is enough, since the test looks at the
// request.
TEST_F(GridLines, InventoryAndFiscalPicksAskTheirRange) {
  TGoodsDispatchedNote note;
  Show(note.Records());
  Picks(std::vector<TPickedProduct>{});
  Grid.PickFromDictionary();
  EXPECT_TRUE(LastRequest.StockManagedOnly);
  EXPECT_FALSE(LastRequest.RangeEnabled);
  EXPECT_FALSE(Grid.AddEmptyLine()) << "an inventory document adds lines from the stock only";
}

// The refusal leaves the line in place and returns a text key that depends on the document: one
// for products on an invoice, another for goods on a note.
TEST_F(GridLines, LastLineCannotBeDeletedExceptOnAFiscalReceipt) {
  Show(Invoice.Records());
  Grid.NewObject();
  Grid.SetSelection(0, 1);
  TDeleteResult refused = Grid.DeleteSelected();
  EXPECT_FALSE(refused.Deleted);
  EXPECT_EQ(refused.RefusalKey, "ErrorOneProduct");
  EXPECT_EQ(Grid.RowCount(), 1);

  TGoodsDispatchedNote note;
  Show(note.Records());
  Grid.NewObject();
  Grid.SetSelection(0, 1);
  EXPECT_EQ(Grid.DeleteSelected().RefusalKey, "ErrorOneGood");

  // The invoice still holds the line whose deletion was refused, so the new line is row 1 and may
  // be deleted. The selection then moves to row 0 and keeps its column.
  Show(Invoice.Records());
  Grid.NewObject();
  Grid.SetSelection(1, 2);
  EXPECT_TRUE(Grid.DeleteSelected().Deleted);
  EXPECT_EQ(Grid.SelectedRow(), 0);
  EXPECT_EQ(Grid.SelectedColumn(), 2);
  EXPECT_EQ(Invoice.Records()->Count(), 1u) << "a new line goes at once";
}

// Once the last line is gone there is no row to select, and the selected row becomes -1.
TEST_F(GridLines, FiscalReceiptMayLoseItsLastLine) {
  TFiscalReceipt receipt;
  Show(receipt.Records());
  Grid.NewObject();
  Grid.SetSelection(0, 1);
  EXPECT_TRUE(Grid.DeleteSelected().Deleted);
  EXPECT_EQ(Grid.RowCount(), 0);
  EXPECT_EQ(Grid.SelectedRow(), -1);
}

TEST_F(GridLines, StoredLineIsMarkedDeletedAndKeptForSaving) {
  Show(Invoice.Records());
  AddNamed({"a", "b"});
  // Clearing the inserted mark makes the line count as already stored. Deleting it must then leave
  // the record in the list with its deleted mark, where a new line would be removed from the list.
  Invoice.Records()->ItemAt(0)->SetInserted(false);
  Grid.SetSelection(0, 1);
  ASSERT_TRUE(Grid.DeleteSelected().Deleted);
  EXPECT_EQ(Invoice.Records()->Count(), 2u);
  EXPECT_TRUE(Invoice.Records()->ItemAt(0)->Deleted());
  Grid.Reload();
  EXPECT_EQ(Grid.RowCount(), 1) << "a deleted line is not shown";
}

TEST_F(GridLines, MovesExchangeContentsAndStopAtTheEnds) {
  Show(Invoice.Records());
  AddNamed({"a", "b", "c"});
  // Stock item 4 is put on "a" so that the move can be seen to carry the link along with the
  // product.
  static_cast<TStockManagingRecordBase*>(Invoice.Records()->ItemAt(0))->SetStockItemId(4);
  Grid.SetSelection(0, 2);
  EXPECT_FALSE(Grid.MoveSelectedUp());
  // Rows 0 and 1 exchange their contents, "a" ends up at row 1 and the selection goes with it, so
  // a repeated move would continue with the same line.
  EXPECT_TRUE(Grid.MoveSelectedDown());
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(static_cast<TStockManagingRecordBase*>(Invoice.Records()->ItemAt(1))->StockItemId(), 4u)
      << "the stock link moves with the contents";
  EXPECT_EQ(Grid.SelectedRow(), 1);
  EXPECT_EQ(Cell(1, ckName), "a");
  // On the last row the move down does nothing and its button is disabled, while the move up stays
  // possible.
  Grid.SetSelection(2, 2);
  EXPECT_FALSE(Grid.MoveSelectedDown());
  EXPECT_FALSE(Grid.Buttons().BDown.Enabled);
  EXPECT_TRUE(Grid.Buttons().BUp.Enabled);
}

// The deleted "Zeta" keeps record 1 and the other four are sorted into records 0, 2, 3 and 4. "ą"
// comes between "a" and "b" as in the Polish alphabet, and "b" comes before "B".
TEST_F(GridLines, SortIsCaseSensitiveAndLeavesDeletedLinesInPlace) {
  Show(Invoice.Records());
  AddNamed({"b", "Zeta", "a", "B", "ą"});
  Invoice.Records()->ItemAt(1)->SetInserted(false);
  Invoice.Records()->ItemAt(1)->SetDeleted(true); // "Zeta" waits for saving
  Grid.Reload();
  Grid.SetSelection(0, 1); // "b"
  Grid.Sort();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "Zeta", "ą", "b", "B"}));
  // With the deleted line hidden, row numbers and record indexes differ. The check therefore reads
  // the name at the selected row instead of comparing indexes.
  EXPECT_EQ(Cell(Grid.SelectedRow(), ckName), "b") << "the selected line is followed";
}

TEST_F(GridLines, DefaultRatesByTerritoryAndReverseCharge) {
  // A rate of 8 differs from each of the other expected rates, so the last case proves that the
  // value came from the settings.
  Settings().SetTaxRate(8);
  Show(Invoice.Records());
  AddNamed({"a"});
  struct Case {
    bool reverse;
    uint32_t territoriality;
    double rate;
    const char* shown;
  };
  // Reverse charge gives -3, shown as a dash, a territoriality of 1 or 2 gives 0, and a plain
  // domestic sale takes the rate from the settings.
  const Case cases[] = {{true, 0, -3, "-"}, {false, 2, 0, "0"}, {false, 1, 0, "0"}, {false, 0, 8, "8"}};
  for (const Case& c : cases) {
    Invoice.InvoiceData()->ReverseCharge.SetValue(c.reverse);
    Invoice.InvoiceData()->Territoriality.SetValue(c.territoriality);
    Grid.ApplyDefaultTaxRates();
    EXPECT_EQ(static_cast<TStockManagingRecordBase*>(Invoice.Records()->ItemAt(0))->Product()->TaxRate.Value(), c.rate);
    EXPECT_EQ(Cell(0, ckRate), c.shown);
  }
  // The settings outlive this test, so the rate is put back to 23. The loop uses EXPECT, which
  // lets a failed case still reach this line.
  Settings().SetTaxRate(23);
}

// The fixture for corrections, where one record takes two grid rows: record n has its before row
// at 2n and its after row at 2n + 1. The tests select one side of a pair and check that the
// operation treats both rows as one line.
class CorrectionLines : public tvx::grid::testing::TGridTest {
protected:
  void Add(std::initializer_list<const char*> names) {
    for (const char* name : names) static_cast<TCrtInvoiceRecord*>(Grid.NewObject())->Name.SetValue(name);
    Grid.Reload();
  }
  // Counts records and not rows, so three pairs in the grid give three names.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < Crt.Records()->Count(); ++i)
      names.push_back(static_cast<TCrtInvoiceRecord*>(Crt.Records()->ItemAt(i))->Name.Value());
    return names;
  }
  TCrtInvoice Crt;
};

TEST_F(CorrectionLines, EitherRowOfAPairDeletesBoth) {
  Show(Crt.Records());
  Add({"a", "b", "c"});
  ASSERT_EQ(Grid.RowCount(), 6);
  // Row 3 belongs to record 3 / 2 = 1, so the whole of "b" goes and the rows fall from 6 to 4.
  Grid.SetSelection(3, 0); // the after row of "b"
  ASSERT_TRUE(Grid.DeleteSelected().Deleted);
  EXPECT_EQ(Grid.RowCount(), 4);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
  // After the first deletion "c" is record 1 with rows 2 and 3. Deleting it leaves rows 0 and 1,
  // so the selection at row 2 has to go back to row 0.
  Grid.SetSelection(2, 0); // the before row of "c"
  ASSERT_TRUE(Grid.DeleteSelected().Deleted);
  EXPECT_EQ(Grid.SelectedRow(), 0) << "beyond the end the selection moves back a pair";
  EXPECT_EQ(Grid.DeleteSelected().RefusalKey, "ErrorOneProduct") << "the last pair stays";
  EXPECT_EQ(Grid.RowCount(), 2);
}

TEST_F(CorrectionLines, PairsMoveAsOneAndTheTitleComesFromTheTexts) {
  Show(Crt.Records());
  Add({"a", "b"});
  EXPECT_EQ(Cell(1, ckName), "<tytuł korekty>");
  // Row 1 is the after row of the first pair. It has a row above it, but that row is its own
  // before row, so it cannot move up.
  Grid.SetSelection(1, 0);
  EXPECT_FALSE(Grid.Buttons().BUp.Enabled) << "the first pair";
  EXPECT_TRUE(Grid.MoveSelectedDown());
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a"}));
  // The selection moves by a whole pair, from row 1 to row 3, and stays on the after side.
  EXPECT_EQ(Grid.SelectedRow(), 3);
  EXPECT_EQ(Cell(2, ckName), "a");
  EXPECT_TRUE(Grid.MoveSelectedUp());
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(CorrectionLines, SortMovesPairsAndFollowsTheSelectedSide) {
  Show(Crt.Records());
  Add({"c", "a", "b"});
  Grid.SetSelection(1, 0); // the after row of "c"
  Grid.Sort();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
  // "c" goes from record 0 to record 2, so its after row is 2 * 2 + 1 = 5 and its before row,
  // which shows the name, is 4.
  EXPECT_EQ(Grid.SelectedRow(), 5);
  EXPECT_EQ(Cell(4, ckName), "c");
}

// --- summary

std::optional<TCurrencySigns> Currencies(uint32_t id) {
  // Id 1 is shown as "zł" and id 11 as "EUR" in the summaries below. Another id has no signs,
  // which stands for a currency that is not known.
  if (id == 1) return TCurrencySigns{"zł", "PLN"};
  if (id == 11) return TCurrencySigns{"", "EUR"};
  return std::nullopt;
}

TEST_F(GridLines, SummaryByModeAndCurrency) {
  Show(Invoice.Records());
  AddNamed({"a"});
  // A net price of 100 at 23% gives 23,00 of VAT and 123,00 gross, the figures expected in the
  // texts that follow.
  Type(0, ckRate, "23");
  Type(0, ckNetPrice, "100");
  const TBasicDocument* doc = &Invoice;
  Invoice.Data()->BaseCurrency.SetValue(1);
  EXPECT_EQ(SummaryText(gmInvoice, doc, Invoice.Records(), false, Currencies),
            "Razem netto: 100,00 zł\r\nRazem brutto: 123,00 zł\r\nRazem VAT: 23,00 zł");
  Invoice.Data()->BaseCurrency.SetValue(11);
  EXPECT_EQ(SummaryText(gmInvoice, doc, Invoice.Records(), false, Currencies),
            "Razem netto: 100,00 EUR\r\nRazem brutto: 123,00 EUR\r\nRazem VAT: 23,00 EUR");
  // Id 5 is unknown to Currencies, so the amounts appear without a sign. The exemption reduces the
  // invoice's summary to the one gross total.
  Invoice.Data()->BaseCurrency.SetValue(5);
  Invoice.InvoiceData()->Exempted.SetValue(true);
  EXPECT_EQ(SummaryText(gmInvoice, doc, Invoice.Records(), false, Currencies), "Razem: 123,00");
  // The fiscal receipt's mode keeps its gross and VAT parts although the document is still marked
  // as exempt.
  EXPECT_EQ(SummaryText(gmFiscalReceipt, doc, Invoice.Records(), false, Currencies),
            "Razem brutto: 123,00\r\nRazem VAT: 23,00");
}

TEST_F(GridLines, SummaryOfAnRRInvoiceHasThreePartsEvenWhenExempt) {
  TRRInvoice rr;
  // On a regular invoice this flag leaves a single total, but an RR invoice keeps net, gross and
  // VAT.
  rr.InvoiceData()->Exempted.SetValue(true);
  Show(rr.Records());
  EXPECT_EQ(SummaryText(gmInvoice, &rr, rr.Records(), false, Currencies), "Netto: 0,00\r\nBrutto: 0,00\r\nVAT: 0,00");
}

TEST_F(GridLines, MarginSummaryCountsRateZeroOnly) {
  TMarginInvoice margin;
  margin.Data()->BaseCurrency.SetValue(1);
  Show(margin.RecordsList());
  // Three lines of 10,00 make 30,00 in total. The rate -1 is not a zero rate, so the zero-rate
  // part is 10,00 and not 20,00.
  const double rates[] = {0, -1, 23};
  for (double rate : rates) {
    auto* line = static_cast<TGrossOnlyRecordBase*>(Grid.NewObject());
    line->Product()->TaxRate.SetValue(rate);
    line->SetGrossPrice(Currency(10.0L));
  }
  EXPECT_EQ(SummaryText(gmMargin, &margin, margin.RecordsList(), false, Currencies), "Razem: 30,00 zł");
  EXPECT_EQ(SummaryText(gmMargin, &margin, margin.RecordsList(), true, Currencies),
            "Razem: 30,00 zł\r\nw tym ze stawką 0%: 10,00 zł");
  // The grid writes the choice into the margin invoice itself, where it can be saved with the
  // document.
  Grid.SetZeroRateFlag(true);
  EXPECT_TRUE(margin.MarginData()->ShowNilRateAmount.Value());
}

// The same product of half the most an amount holds picked twice: the second line would make the
// net total beyond it, so it is refused by name, the rows after it in the pick are not added and
// the summary shows the first line's figures.
TEST_F(GridLines, APickedLineTheTotalsCannotHoldIsRefusedByName) {
  Show(Invoice.Records());
  Picks(std::vector<TPickedProduct>{{3, 0}});
  EXPECT_FALSE(Grid.PickFromDictionary().RefusedName);
  // Two lines of 500 000 000 000 000,00 would pass the limit of 922 337 203 685 477,58. The pick
  // stops at the second "press", so the "pen" after it is not added either.
  Picks(std::vector<TPickedProduct>{{3, 0}, {1, 0}});
  const tvx::grid::TPickResult picked = Grid.PickFromDictionary();
  // The pick still counts as made: a refusal is told by RefusedName and not by Picked.
  EXPECT_TRUE(picked.Picked);
  EXPECT_EQ(picked.RefusedName, std::optional<std::string>("press"));
  EXPECT_EQ(Names(), std::vector<std::string>{"press"});
  EXPECT_EQ(Grid.RowCount(), 1);
  EXPECT_TRUE(Grid.TotalsFit());
  // Thousands are separated by non-breaking spaces. Only the start of the summary is compared, so
  // the check covers the net total and nothing after it.
  const std::string net = "Razem netto: 500\u00a0000\u00a0000\u00a0000\u00a0000,00\r\n";
  EXPECT_EQ(SummaryText(gmInvoice, &Invoice, Invoice.Records(), false, Currencies).substr(0, net.size()), net);
}

// Lines that came into the document without the grid (a stored document read as it is): the
// summary names the limit instead of showing a wrapped figure, and the totals do not fit.
TEST_F(GridLines, TheSummaryOfTotalsThatCannotBeHeldShowsNoFigure) {
  const Currency half = Currency::FromCents(50'000'000'000'000'000);
  for (int i = 0; i < 2; ++i) {
    // AddNew on the list goes past the grid's own refusal, which is the way to get totals of this
    // size in front of the summary.
    auto* line = static_cast<TRegInvoiceRecordBase*>(Invoice.Records()->AddNew());
    line->Product()->Name.SetValue("press");
    line->Product()->NetPrice.SetValue(half);
    line->QuantityPart()->Value.SetValue(1);
  }
  Show(Invoice.Records());
  EXPECT_FALSE(Grid.TotalsFit());
  const std::string summary = SummaryText(gmInvoice, &Invoice, Invoice.Records(), false, Currencies);
  EXPECT_NE(summary.find("wykracza poza"), std::string::npos) << summary;
  EXPECT_NE(summary.find("922\u00a0337\u00a0203\u00a0685\u00a0477,58"), std::string::npos) << summary;
  // A sum that wrapped round would come out negative, so a minus sign would betray a wrong figure.
  EXPECT_EQ(summary.find('-'), std::string::npos) << summary;
}

// A margin invoice's lines, each held, whose total would not be: the line that would make it is
// refused at its price.
TEST_F(GridLines, AGrossOnlyLineThatWouldMakeTheTotalBeyondWhatAnAmountHoldsIsRefused) {
  TMarginInvoice margin;
  Show(margin.RecordsList());
  auto* first = static_cast<TGrossOnlyRecordBase*>(Grid.NewObject());
  first->SetGrossPrice(Currency(900000000000000.0L));
  ASSERT_NE(Grid.NewObject(), nullptr);
  const int second = Grid.SelectedRow();
  // The column's position depends on the document shown, and a missing column gives a negative
  // index. The assertion stops the test before such an index is used.
  const int price = Grid.Columns().Indexes.Of(tvx::grid::ckNetPrice);
  ASSERT_GE(price, 0) << "the margin invoice's one price column";
  // 900 billion thousand and 100 billion thousand make 1 000 000 000 000 000, over the limit. With
  // 20 000 000 000 000 the total is 920 000 000 000 000, which still fits and gives an empty key.
  EXPECT_EQ(Grid.RefusedCellText(second, price, "100000000000000"), "ErrorLineTooLarge");
  EXPECT_EQ(Grid.RefusedCellText(second, price, "20000000000000"), "");
}

TEST_F(GridLines, CorrectionSummary) {
  TCrtInvoice crt;
  Show(crt.Records());
  EXPECT_EQ(SummaryText(gmCorrection, &crt, crt.Records(), false, Currencies),
            "Korekta netto: 0,00\r\nKorekta brutto: 0,00\r\nKorekta VAT: 0,00");
  // As on a regular invoice, the exemption leaves one total in place of three.
  crt.InvoiceData()->Exempted.SetValue(true);
  EXPECT_EQ(SummaryText(gmCorrection, &crt, crt.Records(), false, Currencies), "Korekta: 0,00");
}

// --- buttons

TEST(GridInterface, ButtonsFollowModeDocumentAndSelection) {
  // One input serves several cases: a field keeps its value into the next case until the input is
  // cleared. UpdateInterface works from this input alone, so no grid is needed.
  TInterfaceInput in;
  in.HasDocument = true;
  in.DocumentKind = dkVatInvoice;
  in.RowCount = 3;
  in.SelectedRow = 0;
  TGridButtons b = UpdateInterface(in);
  EXPECT_TRUE(b.BGDN.Visible && b.BGDN.Enabled);
  EXPECT_TRUE(b.popDrawGDN.Enabled);
  EXPECT_FALSE(b.BFunds.Visible);
  EXPECT_FALSE(b.BUp.Enabled);
  EXPECT_TRUE(b.BDown.Enabled);
  EXPECT_TRUE(b.BDelete.Enabled);
  EXPECT_EQ(b.CommentCaptionKey, "BCommentEmpty");

  // Accepted stocks lock the lines against adding and deleting and disable the stock commands. The
  // remarks change only the caption of the comment button.
  in.StockAccepted = true;
  in.HasRemarks = true;
  b = UpdateInterface(in);
  EXPECT_FALSE(b.BAddEmpty.Enabled || b.BAddFromList.Enabled || b.BDelete.Enabled);
  EXPECT_FALSE(b.popDrawGDN.Enabled || b.popVerifyAvailability.Enabled || b.popAcceptStocks.Enabled);
  EXPECT_EQ(b.CommentCaptionKey, "BCommentEdit");

  in = {};
  in.HasDocument = true;
  in.DocumentKind = dkRRInvoice;
  b = UpdateInterface(in);
  EXPECT_TRUE(b.BFunds.Visible);
  EXPECT_FALSE(b.BGDN.Visible) << "no goods notes from a VAT RR invoice";

  // HasDocument is still set from the case before. A dispatched note takes its lines from the
  // inventory, so both other ways of adding are hidden.
  in.DocumentKind = dkGoodsDispatchedNote;
  b = UpdateInterface(in);
  EXPECT_TRUE(b.BInventory.Visible);
  EXPECT_FALSE(b.BAddEmpty.Visible || b.BAddFromList.Visible);

  in.DocumentKind = dkFiscalReceipt;
  in.Mode = gmFiscalReceipt;
  // A printed receipt keeps its add button in view but disabled.
  in.FiscalReceiptPrinted = true;
  b = UpdateInterface(in);
  EXPECT_TRUE(b.BAddFiscal.Visible);
  EXPECT_FALSE(b.BAddFiscal.Enabled || b.BDiscounts.Enabled || b.BComment.Visible);

  in = {};
  in.HasDocument = true;
  in.DocumentKind = dkDailyReport;
  in.Mode = gmInvoice;
  in.InventoryAvailable = true;
  // Without permission for notes the button stays visible and disabled, while accepting stocks is
  // still offered.
  in.GDNEnabled = false;
  b = UpdateInterface(in);
  EXPECT_TRUE(b.BGDN.Visible);
  EXPECT_FALSE(b.BGDN.Enabled);
  EXPECT_FALSE(b.popDrawGDN.Enabled) << "a daily report draws no note";
  EXPECT_TRUE(b.popAcceptStocks.Enabled);

  // In a correction rows 2 and 3 are the second of two pairs: it can move up but not down,
  // although the rule for single rows would be the same here.
  in.Mode = gmCorrection;
  in.RowCount = 4;
  in.SelectedRow = 3;
  b = UpdateInterface(in);
  EXPECT_TRUE(b.BUp.Enabled);
  EXPECT_FALSE(b.BDown.Enabled);
  EXPECT_TRUE(b.BSort.Enabled);
  // Two rows are a single pair, which leaves nothing to sort.
  in.RowCount = 2;
  EXPECT_FALSE(UpdateInterface(in).BSort.Enabled) << "one pair";
}

} // namespace
