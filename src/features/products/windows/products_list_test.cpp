// The products list over the in-process server: the tabs' parameters, columns and widths, the
// display texts of the rows, enabling by the selection and the document windows, the delete guard
// asked of the server, and new documents from the selected products.
#include "core/data/product.h"
#include "core/network/testing/stored_stock.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/queries/product_columns.h"
#include "core/translation/testing/language_fixture.h"
#include "features/products/rules/products_list_logic.h"
#include "features/products/rules/stock_logic.h"
#include "features/products/windows/products_list_wnd.h"
#include "features/products/windows/testing/products_fixture.h"
#include "ui/kit/form_texts.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

using namespace tvx::products::testing;
using namespace tvx::products;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

// Drives a real products list window against stored products. Each test starts with a fiscal
// product without stock and a second one with 12.5 in stock, has the window opened by Open or by
// the window manager, and reads its rows, actions and texts. Open puts a counter in front of the
// window's own before-run handler, so Runs tells how often the query ran. The window mode and the
// count of menu presses are shared between windows, so SetUp resets both, and TearDown destroys
// the window before the fixture under it.
class ProductsList : public ProductsTest {
protected:
  void SetUp() override {
    ProductsTest::SetUp();
    ResetXDI();
    TProductsListWnd::FMenuClicks = 0;
    Pen = StoreProduct("Długopis", /*fiscal=*/true, "DLUGOPIS");
    Paper = StoreProduct("Papier A4");
    PaperItem = tvx::network::testing::StoreStockItem(Paper, 12.5);
  }
  void TearDown() override {
    List.reset();
    ResetXDI();
    ProductsTest::TearDown();
  }
  TProductsListWnd& Open(int8_t xdiMode = xmModal) {
    XDI().Mode = xdiMode;
    List = std::make_unique<TProductsListWnd>();
    List->SetPrompter(Prompter);
    // Counts the runs of the query.
    auto before = List->Query->OnBeforeRun;
    // The handler copied above is the one the constructor installed. It must still be called,
    // since it gives the query the parameter and the columns of the current tab.
    List->Query->OnBeforeRun = [this, before](TSelectQuery& q) {
      ++Runs;
      before(q);
    };
    // Nothing shows the window here, so the query and the filling of the rows are run by hand.
    // This counts as one run, which is why tests that count set Runs back to zero after Open.
    List->RunQuery();
    List->RefillList();
    return *List;
  }
  void Select(std::initializer_list<uint32_t> ids) {
    // The former selection is dropped first, so the ids given are the whole selection. The actions
    // are then updated by hand, so that a trigger meets the enabling that belongs to it.
    List->SelectResultFrame->ClearSelection();
    for (uint32_t id : ids) List->SelectResultFrame->AddToSelectionById(id);
    List->UpdateActions();
  }
  std::string Shown(uint32_t id, uint32_t column) const {
    const TSelectRecord* record = List->Query->FResult.FindRecord(PRODUCT_ID, std::to_string(id));
    const TSelectField* field = record ? record->FieldBySymbol(column) : nullptr;
    return field ? std::string(field->Shown()) : "<none>";
  }
  QAction* Action(const char* name) const { return List->findChild<QAction*>(QString::fromLatin1(name)); }

  std::unique_ptr<TProductsListWnd> List;
  uint32_t Pen = 0;
  uint32_t Paper = 0;
  uint32_t PaperItem = 0;
  int Runs = 0;
};

TEST_F(ProductsList, EachTabSendsItsRangeAndShowsItsColumns) {
  struct Case {
    int Tab;
    const char* Parameter;
    bool Stock;
    std::vector<uint32_t> Rows;
  };
  Open();
  // The parameter is the tab's index plus one. Pen has no stock item and Paper has one, so both
  // stand on tab 0 and they part on tabs 1 and 2.
  const Case cases[] = {{0, "1", true, {Pen, Paper}}, {1, "2", true, {Paper}}, {2, "3", false, {Pen}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tab);
    Runs = 0;
    List->TabControl->setCurrentIndex(c.Tab);
    EXPECT_EQ(Runs, c.Tab == 0 ? 0 : 1); // the user's change re-runs the query (tab 0 was current)
    // Runs again once the count has been checked, so that all three tabs are judged on a fresh
    // result, tab 0 included.
    List->RefreshList();
    EXPECT_EQ(List->Query->Parameters(), std::vector<std::string>{c.Parameter});
    EXPECT_EQ(List->SelectResultFrame->IsColumnShown(PRODUCT_STOCK_QUANTITY), c.Stock);
    EXPECT_FALSE(List->SelectResultFrame->IsColumnShown(PRODUCT_ID));
    const TProductsQuery query = ProductsListQuery(c.Tab);
    // The stock column is the eighth. Without it the widths are shared among seven columns and
    // must still add up to 1.
    EXPECT_EQ(query.Widths.size(), c.Stock ? 8u : 7u);
    EXPECT_NEAR(std::accumulate(query.Widths.begin(), query.Widths.end(), 0.0), 1.0, 1e-12);
    std::vector<uint32_t> rows;
    for (int i = 0; i < List->SelectResultFrame->GetVisibleRowCount(); ++i)
      rows.push_back(List->SelectResultFrame->GetVisibleRecord(i)->FieldBySymbol(PRODUCT_ID)->AsUnsigned());
    // The rows come in the frame's order, so they are sorted before the comparison; the expected
    // ids are written in ascending order, Pen having been stored first.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, c.Rows);
  }
}

TEST_F(ProductsList, ATabCommandRunsTheQueryOnce) {
  Open();
  Runs = 0;
  // The tab moves while FTabChanging is set, so the change handler returns at once. The RunQuery
  // below is then the one run, and it reads the new tab in BeforeRunQuery.
  List->ShowStockManagedProducts();
  EXPECT_EQ(Runs, 0) << "the window's own tab change runs nothing";
  EXPECT_EQ(List->TabControl->currentIndex(), 1);
  List->RunQuery();
  EXPECT_EQ(Runs, 1);
  EXPECT_EQ(List->Query->Parameters(), std::vector<std::string>{"2"});
}

TEST_F(ProductsList, TheMainWindowsCommandsOpenTheListOnTheirTab) {
  XDI().Mode = xmModal;
  std::vector<std::string> sent;
  const auto closeAndRecord = [&](TProductsListWnd& w) {
    // Read while the window is still open, so each entry is the parameter of that showing's run.
    sent.push_back(w.Query->Parameters().at(0));
    w.close();
  };
  // The first call finds no window and leaves the tab for the constructor to pick up. The second
  // finds the window that the modal manager kept and moves its tab.
  Driver.ExpectModal<TProductsListWnd>(closeAndRecord);
  ShowProductsList(2);
  ASSERT_NE(ProductsListWnd, nullptr);
  EXPECT_EQ(ProductsListWnd->TabControl->currentIndex(), 1);
  Driver.ExpectModal<TProductsListWnd>(closeAndRecord);
  ShowProductsList(1);
  EXPECT_EQ(ProductsListWnd->TabControl->currentIndex(), 0);
  EXPECT_EQ(sent, (std::vector<std::string>{"2", "1"})); // one run each, with the command's tab
  // Closing did not destroy the window and the pointer is global, so both are cleared here or the
  // next test would meet this one's list.
  delete ProductsListWnd;
  ProductsListWnd = nullptr;
}

// Prices show two decimals after a comma and thousands parted by no-break spaces, so
// 123456789012345.6 ends in 345,60. A stock keeps its own digits, 12.5 giving 12,5, and a product
// without stock shows a dash where a price of zero shows 0,00.
TEST_F(ProductsList, RowsShowPricesRatesAndStock) {
  // Prices of 10^14 to the grosz.
  UpdateFlat(otProduct, Paper, {{PRODUCT_NET_PRICE, "123456789012345.6"}, {PRODUCT_GROSS_PRICE, "151851850485185.09"}});
  Open();
  EXPECT_EQ(Shown(Paper, PRODUCT_STOCK_QUANTITY), "12,5");
  EXPECT_EQ(Shown(Pen, PRODUCT_STOCK_QUANTITY), "-");
  EXPECT_EQ(Shown(Pen, PRODUCT_NET_PRICE), "0,00");
  EXPECT_EQ(Shown(Pen, PRODUCT_TAX_RATE), "23");
  EXPECT_EQ(Shown(Paper, PRODUCT_NET_PRICE), "123\u00A0456\u00A0789\u00A0012\u00A0345,60");
  EXPECT_EQ(Shown(Paper, PRODUCT_GROSS_PRICE), "151\u00A0851\u00A0850\u00A0485\u00A0185,09");
}

TEST_F(ProductsList, ActionsFollowTheSelection) {
  Open();
  const uint32_t third = StoreProduct("Zszywacz");
  List->RefreshList();
  struct Case {
    std::vector<uint32_t> Ids;
    bool Open;
    bool Issue;
  };
  // Opening needs exactly one selected row and issuing at least one, so three rows turn the first
  // off and leave the second on.
  const Case cases[] = {{{}, false, false}, {{Pen}, true, true}, {{Pen, Paper, third}, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Ids.size());
    List->SelectResultFrame->ClearSelection();
    for (uint32_t id : c.Ids) List->SelectResultFrame->AddToSelectionById(id);
    List->UpdateActions();
    EXPECT_EQ(List->AOpen->isEnabled(), c.Open);
    EXPECT_EQ(List->popIssue->isEnabled(), c.Issue);
    EXPECT_EQ(Action("ANewVAT")->isEnabled(), c.Issue);
  }
}

TEST_F(ProductsList, ADocumentCommandIsDisabledWhileItsKindHasNoWindow) {
  Open();
  KindsWithoutWindow = {Qmdataspace::dkGoodsDispatchedNote, Qmdataspace::dkGoodsDispatchedNoteCorrection,
                        Qmdataspace::dkGoodsReceivedNote, Qmdataspace::dkGoodsReceivedNoteCorrection,
                        Qmdataspace::dkFiscalReceipt};
  Select({Pen});
  for (const TProductDocumentAction& a : ProductDocumentActions()) {
    SCOPED_TRACE(a.Name);
    EXPECT_EQ(Action(a.Name)->isEnabled(), KindsWithoutWindow.count(a.Kind) == 0);
  }
  // Triggering a disabled QAction does nothing, so neither call may reach the factory.
  Action("ANewGDN")->trigger();
  Action("ANewFiscalReceipt")->trigger();
  EXPECT_TRUE(FactoryCalls.empty());
  EXPECT_TRUE(List->popIssue->isEnabled()) << "the invoices are still there";

  KindsWithoutWindow.clear();
  // The enabling is not live: UpdateActions asks about each kind when it is called, so it has to
  // be called after the set changes.
  List->UpdateActions();
  EXPECT_TRUE(Action("ANewGDN")->isEnabled());
  Program.OnHasDocumentWindow = nullptr;
  List->UpdateActions();
  EXPECT_FALSE(Action("ANewVAT")->isEnabled()) << "an empty port knows no window";
}

TEST_F(ProductsList, StockManagedProductsAreNotDeleted) {
  Open();
  const uint32_t turnedOn = StoreProduct("Zszywacz");
  List->RefreshList();
  AddProductToStock(turnedOn); // after the rows were read: the row still says no stock
  // The first selection is mixed, with only Paper in stock; the second holds a product whose row
  // is out of date. Either way the whole selection is refused, so Pen stays too.
  for (const std::vector<uint32_t>& ids : {std::vector<uint32_t>{Pen, Paper}, std::vector<uint32_t>{turnedOn}}) {
    List->SelectResultFrame->ClearSelection();
    for (uint32_t id : ids) List->SelectResultFrame->AddToSelectionById(id);
    Prompter.Expect(TPromptKind::Error, "PRODUCTSLISTWND", "ErrorCantDeleteStockManaged");
    List->DeleteSelectedObjects();
  }
  EXPECT_EQ(StoredCount(otProduct), 3u);
  EXPECT_EQ(StoreChanges, 0);

  Select({Pen});
  // Pen alone passes the guard and reaches the base class's deletion, whose question is answered
  // with yes.
  Services.Boxes->Expect(IDYES);
  List->DeleteSelectedObjects();
  EXPECT_EQ(StoredCount(otProduct), 2u);
  EXPECT_EQ(StoreChanges, 1);
}

TEST_F(ProductsList, DocumentsAreMadeOfTheSelectionInItsOrder) {
  Open();
  // The frame reports the selected rows in the order of the rows.
  List->SelectResultFrame->SetSortOrder(PRODUCT_NAME, /*ascending=*/false);
  List->SelectResultFrame->SortRows();
  // Selected against the order of the rows: with names descending Papier A4 stands above Długopis,
  // so the expected names can come only from the row order.
  Select({Pen, Paper});
  Action("ANewVAT")->trigger();
  ASSERT_EQ(FactoryCalls.size(), 1u);
  EXPECT_EQ(FactoryCalls[0].Kind, Qmdataspace::dkVatInvoice);
  EXPECT_EQ(FactoryCalls[0].ProductNames, (std::vector<std::string>{"Papier A4", "Długopis"}));
  Action("ANewGDN")->trigger();
  EXPECT_EQ(FactoryCalls.back().Kind, Qmdataspace::dkGoodsDispatchedNote);

  // A fiscal receipt takes only fiscal products.
  Prompter.Expect(TPromptKind::Error, "PRODUCTSLISTWND", "ErrorNonFiscalProductsSelected");
  // Both rows are still selected and Paper is not fiscal, so the command stops before the factory
  // and the count of calls stays at two.
  Action("ANewFiscalReceipt")->trigger();
  EXPECT_EQ(FactoryCalls.size(), 2u);
  Select({Pen});
  Action("ANewFiscalReceipt")->trigger();
  ASSERT_EQ(FactoryCalls.size(), 3u);
  EXPECT_EQ(FactoryCalls.back().Kind, Qmdataspace::dkFiscalReceipt);
  EXPECT_EQ(FactoryCalls.back().ProductNames, std::vector<std::string>{"Długopis"});
}

// The rows were read before another window deleted a product: the error shows, nothing is made
// and the list stays usable.
TEST_F(ProductsList, AProductDeletedMeanwhileShowsTheErrorAndMakesNoDocument) {
  Open();
  Qmdataspace::TProduct gone;
  gone.SetId(Pen);
  // The list is not refreshed afterwards, so Pen's row can still be selected though the store no
  // longer has the product.
  DeleteObject(gone);
  // One missing product is enough to stop a document that also has a good one. For the receipt the
  // fiscal check passes, because it reads the old row, and the failure comes later, when the
  // product is loaded.
  const struct {
    const char* Action;
    std::vector<uint32_t> Selected;
  } cases[] = {{"ANewVAT", {Paper, Pen}}, {"ANewFiscalReceipt", {Pen}}};
  std::size_t boxes = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Action);
    List->SelectResultFrame->ClearSelection();
    for (uint32_t id : c.Selected) List->SelectResultFrame->AddToSelectionById(id);
    List->UpdateActions();
    Services.Boxes->Expect(IDOK);
    Action(c.Action)->trigger();
    // Shown keeps the boxes of the earlier rounds, so the expected count grows by one with each
    // case.
    ASSERT_EQ(Services.Boxes->Shown().size(), ++boxes);
    EXPECT_EQ(Services.Boxes->Shown().back().Flags & MB_ICONMASK, MB_ICONERROR);
    EXPECT_TRUE(FactoryCalls.empty());
  }
  Select({Paper});
  Action("ANewVAT")->trigger();
  ASSERT_EQ(FactoryCalls.size(), 1u);
  EXPECT_EQ(FactoryCalls[0].ProductNames, std::vector<std::string>{"Papier A4"});
}

// The list names no list to reload after a new document, itself neither: the open lists follow
// what the save changed in the store (the window manager's follow), in either view.
TEST_F(ProductsList, AStoredInvoiceReloadsNoListByName) {
  for (const int8_t mode : {xmMDI, xmModal}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Open(mode);
    Select({Pen});
    // Open has already run the query once, so the count starts again just before the command.
    Runs = 0;
    FactoryAnswer = 3;
    Action("ANewReceipt")->trigger();
    ASSERT_FALSE(FactoryCalls.empty());
    EXPECT_EQ(Runs, 0);
  }
}

TEST_F(ProductsList, TheCaptionCountsVisibleRowsBesideTheTotal) {
  TActiveLanguage english(kGuiEnglishPart1);
  Open();
  UpdateFormTexts(*List);
  List->UpdateCaption();
  // The total is the number of records in the result and the second number the rows the frame
  // shows. No search narrows the two products, so both are 2.
  EXPECT_EQ(List->windowTitle().toStdString(), "Saved products (total count: 2 / visible: 2)");
  EXPECT_EQ(List->TabControl->tabText(2).toStdString(), "NON STOCK MANAGED ONLY");
  EXPECT_EQ(Action("ANewFiscalReceipt")->text().toStdString(), "Fiscal receipt...");
}

} // namespace
