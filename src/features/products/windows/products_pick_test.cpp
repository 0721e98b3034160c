// The products picker over the in-process server as the item grid runs it through its port: the
// select and columns by document kind and range, the range locked for inventory documents, the
// empty-result warnings once per showing, the range combo re-running the query, and the picked
// rows handed back.
#include "core/data/stock.h"
#include "core/network/testing/stored_stock.h"
#include "core/objects/object_requests.h"
#include "core/objects/select_query.h"
#include "core/queries/product_columns.h"
#include "features/products/rules/products_list_logic.h"
#include "features/products/rules/products_picker.h"
#include "features/products/rules/stock_logic.h"
#include "features/products/windows/products_list_wnd.h"
#include "features/products/windows/products_pick_wnd.h"
#include "features/products/windows/stock_warning_wnds.h"
#include "features/products/windows/testing/products_fixture.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <numeric>
#include <type_traits>

using namespace tvx::products::testing;
using namespace tvx::products;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using tvx::products::TPickedProduct;
using tvx::products::TPickRequest;

namespace {

// Runs the products picker as a document window does: a test sends a request through the port, and
// a script plays the user in the modal window that opens. Pick registers the script, and a second
// expectation when a warning is due, before it makes the call. The picker comes from the window
// catalog and is the same window in each showing, so a range or a lock left by one showing could
// reach the next, which several tests rule out. The fixture also counts the runs of the picker's
// query.
class ProductsPicker : public ProductsTest {
protected:
  void SetUp() override {
    ProductsTest::SetUp();
    tvx::Ports().Provide(tvx::products::kProductsPickerPort, CatalogProductsPicker());
    Picker = CatalogWindowAs<TProductsPickWnd>("TProductsPickWnd");
    // Fatal, because the lines below use the pointer.
    ASSERT_NE(Picker, nullptr);
    auto before = Picker->Query->OnBeforeRun;
    // The window's own handler still runs after the count, so counting leaves the query as it was.
    Picker->Query->OnBeforeRun = [this, before](TSelectQuery& q) {
      ++Runs;
      before(q);
    };
  }
  void TearDown() override {
    // The ports are shared beyond this fixture, so what SetUp provided is taken back before the
    // base is torn down.
    tvx::Ports().Withdraw(tvx::products::kProductsPickerPort);
    ProductsTest::TearDown();
  }
  // The warning's class, when given, is the window expected above the picker.
  template <class Warning = void>
  std::optional<std::vector<TPickedProduct>> Pick(const TPickRequest& request,
                                                  const std::function<void(TProductsPickWnd&)>& script) {
    // Registered before the call at the end, which returns only once the modal window is closed.
    // The script must therefore finish by closing it, with BPick or BCancel.
    Driver.ExpectModal<TProductsPickWnd>([&](TProductsPickWnd& w) { script(w); });
    // With void no warning is expected, and the branch is not compiled, since a reference to void
    // could not be. Otherwise the warning must carry a message and is closed with its OK button.
    if constexpr (!std::is_void_v<Warning>)
      Driver.ExpectModal<Warning>([](Warning& warning) {
        EXPECT_FALSE(warning.Message().empty());
        TGuiDriver::Click(warning.BOK);
      });
    return tvx::products::ProductsPicker()(request);
  }
  static std::string Shown(TProductsPickWnd& w, uint32_t row, uint32_t column) {
    // The row counts the records of the query's result, not the rows of the frame, so sorting or
    // filtering in the frame does not move it.
    const TSelectField* field = w.Query->FResult.RecordAt(row)->FieldBySymbol(column);
    return field ? std::string(field->Shown()) : "<none>";
  }

  TProductsPickWnd* Picker = nullptr;
  int Runs = 0;
};

TEST_F(ProductsPicker, KindAndRangeChooseTheSelectAndItsColumns) {
  struct Case {
    Qmdataspace::TDocumentKind Kind;
    int32_t Range;
    uint32_t Select;
    std::size_t Columns;
    bool Stock;
  };
  // The receipt and the margin invoice use the short select, the other three the full one. Range 3
  // leaves out the stock column, so the short select goes from 4 columns to 3 and the full one
  // from 8 to 7.
  const Case cases[] = {
      {Qmdataspace::dkReceipt, 1, sqProductPickerShort, 4, true},
      {Qmdataspace::dkMarginInvoice, 3, sqProductPickerShort, 3, false},
      {Qmdataspace::dkVatInvoice, 1, sqProductPicker, 8, true},
      {Qmdataspace::dkFiscalReceipt, 2, sqProductPicker, 8, true},
      {Qmdataspace::dkGoodsDispatchedNote, 3, sqProductPicker, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind);
    const TProductsQuery query = ProductsPickQuery(c.Kind, c.Range, false);
    EXPECT_EQ(query.SelectId, c.Select);
    EXPECT_EQ(query.ShownColumns.size(), c.Columns);
    EXPECT_EQ(query.Widths.size(), c.Columns);
    EXPECT_NEAR(std::accumulate(query.Widths.begin(), query.Widths.end(), 0.0), 1.0, 1e-12);
    EXPECT_EQ(std::count(query.ShownColumns.begin(), query.ShownColumns.end(), PRODUCT_STOCK_QUANTITY),
              c.Stock ? 1 : 0);
    // The first parameter is the range and the second the fiscal-only flag, both as text: range 3
    // without the flag gives "3" and "0".
    EXPECT_EQ(query.Parameters, (std::vector<std::string>{std::to_string(c.Range), "0"}));
  }
  EXPECT_EQ(ProductsPickQuery(Qmdataspace::dkFiscalReceipt, 1, true).Parameters[1], "1");
}

TEST_F(ProductsPicker, RowsShowPricesAtTheirDecimalsAndTheStockAsAQuantity) {
  const uint32_t pen = StoreProduct("Długopis");
  const uint32_t paper = StoreProduct("Papier A4");
  tvx::network::testing::StoreStockItem(paper, 3);
  {
    Qmdataspace::TProduct product;
    product.SetId(pen);
    LoadObject(product, 0);
    // 1250 cents, which the picker has to show as 12,50.
    product.GrossPrice.SetValue(Currency::FromCents(1250));
    product.SetChangedColumns([] {
      TSmartColsRange all;
      all.Include(0);
      return all;
    }());
    UpdateObject(product);
  }
  const auto picked = Pick({Qmdataspace::dkReceipt, false, false, true}, [&](TProductsPickWnd& w) {
    EXPECT_EQ(w.Query->ObjectType(), sqProductPickerShort);
    EXPECT_EQ(Shown(w, 0, PRODUCT_GROSS_PRICE), "12,50");
    // Row 0 is the pen, which has no stock item and so shows a dash; row 1 is the paper with its
    // 3, shown without decimals.
    EXPECT_EQ(Shown(w, 0, PRODUCT_STOCK_QUANTITY), "-");
    EXPECT_EQ(Shown(w, 1, PRODUCT_STOCK_QUANTITY), "3");
    EXPECT_FALSE(w.SelectResultFrame->IsColumnShown(PRODUCT_SYMBOL));
    TGuiDriver::Click(w.BCancel);
  });
  // Cancelling gives no value at all, so the caller can tell it from a list of picked rows.
  EXPECT_FALSE(picked.has_value());
}

// The picker of a goods note, the products list and the stock window show a stock at the
// quantity's own digits, never rounded to two decimals.
TEST_F(ProductsPicker, StockShowsAtTheQuantitysDigitsInThePickerTheListAndTheStockWindow) {
  struct Case {
    double Quantity;
    int32_t Digits;
    const char* Shown;
  };
  // With digits of -1 the value decides, so 0.0625 keeps its four decimals and 3 shows none. With
  // digits of 3 the value is padded, so 2 becomes 2,000.
  const Case cases[] = {{1250.375, -1, "1\u00a0250,375"}, {3, -1, "3"}, {0.0625, -1, "0,0625"}, {2, 3, "2,000"}};
  std::vector<uint32_t> items;
  for (const Case& c : cases) {
    Qmdataspace::TStockItem item;
    // The number makes each name different and lets the names rise with the cases, from 0 to 3,
    // because the lists below are compared by position.
    item.ProductLink.SetValue(StoreProduct("Mąka " + std::to_string(items.size())));
    item.Quantity()->Value.SetValue(c.Quantity);
    item.Quantity()->Digits.SetValue(c.Digits);
    items.push_back(InsertObject(item));
  }
  std::vector<std::string> picked, listed, stock;
  Pick({Qmdataspace::dkGoodsDispatchedNote, false, true, false}, [&](TProductsPickWnd& w) {
    for (uint32_t row = 0; row < w.Query->FResult.RecordCount(); ++row)
      picked.push_back(Shown(w, row, PRODUCT_STOCK_QUANTITY));
    TGuiDriver::Click(w.BCancel);
  });
  TProductsListWnd list;
  // This list is not opened through the window manager, so its query and its rows are run by hand.
  list.RunQuery();
  list.RefillList();
  for (uint32_t row = 0; row < list.Query->FResult.RecordCount(); ++row)
    listed.push_back(std::string(list.Query->FResult.RecordAt(row)->FieldBySymbol(PRODUCT_STOCK_QUANTITY)->Shown()));
  for (uint32_t item : items) stock.push_back(StockQuantityText(item));
  std::vector<std::string> expected;
  for (const Case& c : cases) expected.push_back(c.Shown);
  EXPECT_EQ(picked, expected);
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(stock, expected);
}

TEST_F(ProductsPicker, PickedRowsComeBackAsProductAndStockItemInTheFramesOrder) {
  const uint32_t pen = StoreProduct("Długopis");
  const uint32_t paper = StoreProduct("Papier A4");
  const uint32_t item = tvx::network::testing::StoreStockItem(paper, 3);
  const auto picked = Pick({Qmdataspace::dkVatInvoice, false, false, true}, [&](TProductsPickWnd& w) {
    // The paper is selected first, yet the pen comes back first below: the picked rows follow the
    // frame's order and not the order of selecting.
    w.SelectResultFrame->AddToSelectionById(paper);
    w.SelectResultFrame->AddToSelectionById(pen);
    w.UpdateActions();
    EXPECT_TRUE(TGuiDriver::Click(w.BPick));
    EXPECT_FALSE(TGuiDriver::SaveScreenshot(&w, "products_pick_wnd.png").empty());
  });
  ASSERT_TRUE(picked.has_value());
  ASSERT_EQ(picked->size(), 2u);
  EXPECT_EQ((*picked)[0].ProductId, pen);
  // Zero stands for a product without a stock item; the paper brings the id of its own.
  EXPECT_EQ((*picked)[0].StockItemId, 0u);
  EXPECT_EQ((*picked)[1].ProductId, paper);
  EXPECT_EQ((*picked)[1].StockItemId, item);
}

TEST_F(ProductsPicker, InventoryDocumentsLockTheRangeToStockManaged) {
  StoreProduct("Długopis");
  // Leaves the shared window on a range the goods note may not use, to show that the request
  // replaces it.
  Picker->SetRange(prWithoutStock);
  Pick<TStockManagedProductsOnlyWarningWnd>({Qmdataspace::dkGoodsDispatchedNote, false, true, false},
                                            [&](TProductsPickWnd& w) {
                                              EXPECT_EQ(w.GetRange(), prWithStock);
                                              EXPECT_TRUE(w.IsRangeLocked());
                                              EXPECT_FALSE(w.ProductsRangeFrame->CBRange->isEnabled());
                                              EXPECT_EQ(w.Query->Parameters()[0], "2");
                                              // The one stored product has no stock item, so range
                                              // 2 finds nothing, and that empty result is what
                                              // brings the warning.
                                              EXPECT_EQ(w.SelectResultFrame->GetVisibleRowCount(), 0);
                                              // Closing the warning activated the picker again: no second warning.
                                              w.activateWindow();
                                              // Lets the activation be handled while the script is
                                              // still running, so that a second warning would show
                                              // up here.
                                              TGuiDriver::ProcessEvents();
                                              TGuiDriver::Click(w.BCancel);
                                            });
  // Another document unlocks it and opens on its own range, not on the one the note fixed.
  Pick({Qmdataspace::dkVatInvoice, false, false, true}, [&](TProductsPickWnd& w) {
    EXPECT_FALSE(w.IsRangeLocked());
    EXPECT_EQ(w.GetRange(), prAll);
    TGuiDriver::Click(w.BCancel);
  });
}

// Each document window's picker opens on the range its user left there: a choice made in the
// invoice's picker comes back in the invoice's, the receipt's opens on all products, and after the
// goods note's picker neither takes its fixed range.
TEST_F(ProductsPicker, EachDocumentsPickerOpensOnTheRangeItsUserLeft) {
  // The product has no stock item, so it is the single row under all products and under those
  // without stock, while the goods note's range is empty and warns.
  StoreProduct("Długopis");
  Pick({Qmdataspace::dkVatInvoice, false, false, true}, [&](TProductsPickWnd& w) {
    // Choose acts as the user does, so this range is one to remember for the invoice. Item 2 is
    // the third entry, products without stock.
    TGuiDriver::Choose(w.ProductsRangeFrame->CBRange, w.ProductsRangeFrame->CBRange->itemText(2));
    ASSERT_EQ(w.GetRange(), prWithoutStock);
    TGuiDriver::Click(w.BCancel);
  });
  Pick<TStockManagedProductsOnlyWarningWnd>({Qmdataspace::dkGoodsDispatchedNote, false, true, false},
                                            [&](TProductsPickWnd& w) {
                                              EXPECT_EQ(w.GetRange(), prWithStock);
                                              TGuiDriver::Click(w.BCancel);
                                            });
  struct TCase {
    Qmdataspace::TDocumentKind Kind;
    int32_t Range;
  };
  // Both open after the goods note. The receipt has had no choice made in it and shows all
  // products; the invoice gets back the range chosen at the start.
  for (const TCase& c : {TCase{Qmdataspace::dkReceipt, prAll}, TCase{Qmdataspace::dkVatInvoice, prWithoutStock}}) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    Pick({c.Kind, false, false, true}, [&](TProductsPickWnd& w) {
      EXPECT_EQ(w.GetRange(), c.Range);
      // The range must have reached the query too, and not only the combo.
      EXPECT_EQ(w.Query->Parameters()[0], std::to_string(c.Range));
      EXPECT_EQ(w.SelectResultFrame->GetVisibleRowCount(), 1);
      TGuiDriver::Click(w.BCancel);
    });
  }
}

// The fiscal receipt's picker after the goods note's lists its fiscal products, without the
// warning that there are none.
TEST_F(ProductsPicker, TheFiscalReceiptsPickerAfterAGoodsNotesListsItsFiscalProducts) {
  // This product has no stock item, so if the goods note's range had stayed, the receipt's list
  // would be empty and would warn.
  StoreProduct("Ołówek HB", /*fiscal=*/true, "OLOWEK HB");
  Pick<TStockManagedProductsOnlyWarningWnd>({Qmdataspace::dkGoodsDispatchedNote, false, true, false},
                                            [&](TProductsPickWnd& w) { TGuiDriver::Click(w.BCancel); });
  Pick({Qmdataspace::dkFiscalReceipt, true, false, true}, [&](TProductsPickWnd& w) {
    EXPECT_EQ(w.GetRange(), prAll);
    ASSERT_EQ(w.SelectResultFrame->GetVisibleRowCount(), 1);
    // The fiscal-only list shows the fiscal name, without Polish letters, in place of the
    // product's own name.
    EXPECT_EQ(Shown(w, 0, PRODUCT_NAME), "OLOWEK HB");
    // Activating the window again gives a late warning its chance to appear; this Pick expects
    // none.
    w.activateWindow();
    TGuiDriver::ProcessEvents();
    TGuiDriver::Click(w.BCancel);
  });
}

TEST_F(ProductsPicker, FiscalReceiptWithoutFiscalProductsWarnsOnce) {
  // Stored without the fiscal mark, so the fiscal-only query comes back empty although a product
  // exists.
  StoreProduct("Długopis");
  Pick<TFiscalProductsOnlyWarningWnd>({Qmdataspace::dkFiscalReceipt, true, false, true}, [&](TProductsPickWnd& w) {
    EXPECT_EQ(w.Query->Parameters()[1], "1");
    // A second activation in the same showing must not bring the warning back, for just one is
    // expected.
    w.activateWindow();
    TGuiDriver::ProcessEvents();
    TGuiDriver::Click(w.BCancel);
  });
}

TEST_F(ProductsPicker, FiscalOnlyListsFiscalNames) {
  StoreProduct("Długopis");
  StoreProduct("Ołówek HB", /*fiscal=*/true, "OLOWEK HB");
  Pick({Qmdataspace::dkFiscalReceipt, true, false, true}, [&](TProductsPickWnd& w) {
    // Two products are stored and the one that is not fiscal is left out.
    ASSERT_EQ(w.SelectResultFrame->GetVisibleRowCount(), 1);
    EXPECT_EQ(Shown(w, 0, PRODUCT_NAME), "OLOWEK HB");
    TGuiDriver::Click(w.BCancel);
  });
}

TEST_F(ProductsPicker, TheRangeComboReRunsTheQueryAndSetRangeDoesNot) {
  StoreProduct("Długopis");
  Pick({Qmdataspace::dkVatInvoice, false, false, true}, [&](TProductsPickWnd& w) {
    // Opening the picker has already run the query, so the count starts again here.
    Runs = 0;
    w.SetRange(prWithoutStock);
    EXPECT_EQ(Runs, 0);
    // SetRange has left the combo on item 2, so choosing item 1 is a real change and must run the
    // query once, with range 2.
    TGuiDriver::Choose(w.ProductsRangeFrame->CBRange, w.ProductsRangeFrame->CBRange->itemText(1));
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(w.Query->Parameters()[0], "2");
    EXPECT_FALSE(w.SelectResultFrame->IsColumnShown(PRODUCT_ID));
    TGuiDriver::Click(w.BCancel);
  });
}

TEST_F(ProductsPicker, TheRangeFrameMapsItsItems) {
  TProductsRangeFrame frame;
  EXPECT_EQ(frame.GetRange(), prAll);
  // The frame starts on all products, so that range comes last and each step changes the value.
  for (int32_t range : {prWithStock, prWithoutStock, prAll}) {
    frame.SetRange(range);
    EXPECT_EQ(frame.GetRange(), range);
  }
  // A number that is no range, such as 7, leaves the frame on all products.
  frame.SetRange(7);
  EXPECT_EQ(frame.GetRange(), prAll);
  // An index of -1 clears a QComboBox's choice, and with no item chosen the frame answers 0.
  frame.CBRange->setCurrentIndex(-1);
  EXPECT_EQ(frame.GetRange(), 0);
}

} // namespace
