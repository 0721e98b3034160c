// The products' port as the shell fills it: each document kind of the products list runs the
// window of its kind, the stock item request is extended action 20, and the item grid's picker is
// connected.
#include "app/main/product_shell_filling.h"

#include "app/main/document_factory.h"
#include "app/main/testing/fetching_server.h"
#include "base/settings.h"
#include "data/cached_tables.h"
#include "data/data_object_factory.h"
#include "data/product.h"
#include "docs/invoices/grid/grid_ports.h"
#include "gui/kit/core/object_base_wnd.h"
#include "gui/kit/core/testing/fake_services.h"
#include "gui/kit/core/testing/gui_driver.h"
#include "gui/kit/core/testing/language_fixture.h"
#include "masterdata/products/product_shell.h"
#include "network/testing/scripted_client.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tvx::products;
using namespace tvx::kit;
using namespace tvx::kit::testing;

namespace {

class TShownWnd : public TObjectBaseWnd {
public:
  bool SaveObject(bool) override { return true; }
};

class ProductShellFilling : public ::testing::Test {
protected:
  void SetUp() override {
    Qmdataspace::RegisterQmDataObjectFactory();
    Qmdataspace::ResetCachedTables();
    RecreateSettings();
    InstallProductShell();
  }
  void TearDown() override {
    // The port and the picker are shared by the whole process, so both are emptied here; otherwise
    // the next test would start with this one's callbacks.
    SetProductShell({});
    tvx::grid::SetProductsPicker({});
    Qmdataspace::ResetCachedTables();
    RecreateSettings();
  }
  TGuiDriver Driver;
  TFakeServices Fakes;
  TActiveLanguage Language{kGuiPolishPart1};
};

TEST_F(ProductShellFilling, EachKindRunsTheWindowOfItsKind) {
  tvx::app::testing::TFetchingServer server;
  Qmdataspace::TProduct product;
  product.Name.SetAsText("Papier A4");
  const TProductRefs products{&product};
  for (const uint32_t kind : {1u, 7u, 9u, 18u, 21u, 22u}) {
    SCOPED_TRACE(kind);
    TShownWnd window;
    // False on every pass, which holds only because the previous pass unregistered its window and
    // nothing else registers these kinds.
    EXPECT_FALSE(ProductShell().DocumentWindowExists(kind));
    RegisterDocumentWindow(kind, &window);
    EXPECT_TRUE(ProductShell().DocumentWindowExists(kind));
    bool shown = false;
    Driver.ExpectModal<TShownWnd>([&](TShownWnd& w) {
      // Compares addresses, so another window of the same type would not pass.
      shown = &w == &window;
      w.SetModalResult(mrCancel);
    });
    // The driver closes the window with mrCancel, and a cancelled document comes back as 0. The
    // result alone therefore can't tell a cancelled window from a refused kind, hence the separate
    // check of shown.
    EXPECT_EQ(ProductShell().NewDocument(kind, products, nullptr), 0u);
    EXPECT_TRUE(shown);
    // The window is a local of this pass; left registered, it would be a dangling pointer once the
    // pass ends.
    RegisterDocumentWindow(kind, nullptr);
  }
  EXPECT_EQ(ProductShell().NewDocument(17, products, nullptr), 0u); // no product document
}

TEST_F(ProductShellFilling, TheStockItemIsExtendedAction20AndThePickerIsConnected) {
  tvx::network::testing::TScriptedClient client;
  // The server's answer is text with a line end, which must come back as the number 12.
  client.Answer = "12\r\n";
  EXPECT_EQ(Network::Client().StockItemOfProduct(5), 12);
  ASSERT_EQ(client.Sent.size(), 1u);
  EXPECT_NE(std::find(client.Sent[0].begin(), client.Sent[0].end(), "exaction=20"), client.Sent[0].end());
  EXPECT_TRUE(static_cast<bool>(tvx::grid::ProductsPicker()));
  EXPECT_TRUE(static_cast<bool>(ProductShell().DrawCenteredCheckBox));
}

} // namespace
