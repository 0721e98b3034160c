// Renaming a line looks up its stock item and fiscal data on the server.
#include "core/base/locale_conv.h"
#include "core/data/data_object_factory.h"
#include "core/data/product.h"
#include "core/data/regular_invoice.h"
#include "core/network/object_services.h"
#include "core/network/testing/business_server_test.h"
#include "core/network/testing/stored_stock.h"
#include "core/translation/testing/language_fixture.h"
#include "features/invoices/rules/products_grid.h"

using tvx::grid::ckMarker;
using tvx::grid::ckName;
using tvx::grid::ckUnit;
using tvx::grid::TColumnKind;
using tvx::grid::TProductsGrid;
using namespace Qmdataspace;

namespace {

// The fixture runs the grid against a test server, so that renaming a line finds a stored product.
// Each test stores its products first, renames a line through the name cell and then reads what
// the look-up changed in the line and in its row.
class GridLookups : public tvx::network::testing::TBusinessServerTest {
protected:
  void SetUp() override {
    TBusinessServerTest::SetUp();
    Network::InstallObjectServices();
    SetRegionalSettings(TRegionalSettings{});
  }
  void TearDown() override {
    TBusinessServerTest::TearDown();
    // The server's fixture leaves the storage's test classes as the default factory; the tests
    // of the invoices' rules after these make the business classes.
    ResetDataObjectFactories();
    RegisterDataObjectFactory(&DataObjectFactory());
  }
  // A line of the invoice renamed in its name cell.
  TStockManagingRecordBase* Rename(TRegularInvoice& invoice, const std::string& name) {
    // The edit goes to row 0, so the invoice must come without lines of its own.
    EXPECT_TRUE(Grid.SetObjectList(invoice.Records()));
    Grid.Reload();
    auto* line = static_cast<TStockManagingRecordBase*>(Grid.NewObject());
    const int column = Grid.Columns().Indexes.Of(ckName);
    // Setting the text and reporting the edit are two steps in this order: the grid acts on the
    // text already in the cell.
    Grid.SetCellText(0, column, name);
    Grid.OnCellEdited(0, column);
    return line;
  }
  std::string Cell(TColumnKind kind) const { return Grid.Row(0).Cells[Grid.Columns().Indexes.Of(kind)]; }

  tvx::translation::testing::TActiveLanguage Polish{tvx::translation::testing::kGuiPolishPart1};
  TProductsGrid Grid;
};

TEST_F(GridLookups, StockProductLinksTheLineAndFixesItsUnit) {
  const uint32_t pen = tvx::network::testing::StoreProduct("pen", "op", /*fiscal=*/false);
  const uint32_t item = tvx::network::testing::StoreStockItem(pen, 5);
  TRegularInvoice invoice;
  TStockManagingRecordBase* line = Rename(invoice, "pen");
  EXPECT_EQ(line->StockItemId(), item);
  EXPECT_EQ(Cell(ckMarker), "M");
  EXPECT_EQ(Cell(ckUnit), "op");
  // The unit came from the stock item, so the user may no longer change it in this line.
  EXPECT_FALSE(Grid.IsCellEditable(0, Grid.Columns().Indexes.Of(ckUnit)));
}

TEST_F(GridLookups, FiscalProductTakesItsRateOnlyOnADomesticSale) {
  tvx::network::testing::StoreProduct("ink", "szt", /*fiscal=*/true, /*taxRate=*/8, "INK A");
  struct Case {
    const char* what;
    bool reverse;
    bool exempt;
    uint32_t territoriality;
    double rate;
  };
  // The stored rate is 8 and the line starts from 23, so the result shows whether the look-up's
  // rate was taken. Any one of reverse charge, exemption or a sale abroad keeps 23.
  const Case cases[] = {{"domestic", false, false, 0, 8},
                        {"reverse charge", true, false, 0, 23},
                        {"exempt", false, true, 0, 23},
                        {"abroad", false, false, 1, 23}};
  for (const Case& c : cases) {
    TRegularInvoice invoice;
    invoice.InvoiceData()->ReverseCharge.SetValue(c.reverse);
    invoice.InvoiceData()->Exempted.SetValue(c.exempt);
    invoice.InvoiceData()->Territoriality.SetValue(c.territoriality);
    TStockManagingRecordBase* line = Rename(invoice, "ink");
    // Rename has already run one look-up. The rate is put back to 23 and the name is cleared, so
    // that the second edit starts from a known state.
    line->Product()->TaxRate.SetValue(23);
    line->Product()->Name.SetValue("");
    // The row is refreshed from the object, or its cells would still show the first look-up.
    Grid.ObjectToItem(0);
    Grid.SetCellText(0, Grid.Columns().Indexes.Of(ckName), "ink");
    Grid.OnCellEdited(0, Grid.Columns().Indexes.Of(ckName));
    // The fiscal mark is taken in all four cases; only the rate depends on the kind of sale.
    EXPECT_TRUE(line->Product()->Fiscal.Value()) << c.what;
    EXPECT_EQ(line->Product()->TaxRate.Value(), c.rate) << c.what;
    EXPECT_EQ(Cell(ckMarker), "F") << c.what;
    // The grid outlives this pass's invoice, so it lets go of the records before they are
    // destroyed.
    Grid.SetObjectList(nullptr);
  }
}

} // namespace
