// Road test: the products' documents with the program's services: each document kind of the
// products list runs the window of its kind, the stock item request is extended action 20, and the
// products module connects the item grid's picker.
#include "app/fixture/road_services.h"
#include "core/base/settings.h"
#include "core/data/cached_tables.h"
#include "core/data/data_object_factory.h"
#include "core/data/product.h"
#include "core/network/object_services.h"
#include "core/network/testing/scripted_client.h"
#include "core/objects/testing/fetching_server.h"
#include "core/translation/testing/language_fixture.h"
#include "features/products/rules/products_picker.h"
#include "features/products/windows/products_module.h"
#include "ui/kit/app_services.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tvx::products;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::objects::testing;
using namespace tvx::translation::testing;

namespace {

class TShownWnd : public TObjectBaseWnd {
public:
  bool SaveObject(bool) override { return true; }
};

class ProductsRoad : public ::testing::Test {
protected:
  void SetUp() override {
    // The factory, caches and settings are prepared before Install, which connects the picker that
    // the second test looks for.
    Qmdataspace::RegisterQmDataObjectFactory();
    Qmdataspace::ResetCachedTables();
    RecreateSettings();
    tvx::products::Install(Program);
  }
  void TearDown() override {
    // The fetching server stood for the in-process one, which the other tests find again.
    Network::InstallObjectServices();
    // Ports outlive the fixture, so the picker is withdrawn here and does not stay connected for
    // later tests.
    tvx::Ports().Withdraw(tvx::products::kProductsPickerPort);
    Qmdataspace::ResetCachedTables();
    RecreateSettings();
  }
  tvx::app::testing::TRoadServices Program;
  TGuiDriver Driver;
  TFakeServices Fakes;
  TActiveLanguage Language{kGuiPolishPart1};
};

TEST_F(ProductsRoad, EachKindRunsTheWindowOfItsKind) {
  TFetchingServer server;
  Qmdataspace::TProduct product;
  product.Name.SetAsText("Papier A4");
  // Holds pointers to the local product and is itself pointed to by parts, so both must live until
  // the last NewDocument call.
  const tvx::TProductRefs products{&product};
  tvx::TNewDocumentParts parts;
  parts.Products = &products;
  for (const Qmdataspace::TDocumentKind kind :
       {Qmdataspace::dkVatInvoice, Qmdataspace::dkReceipt, Qmdataspace::dkMarginInvoice,
        Qmdataspace::dkGoodsDispatchedNote, Qmdataspace::dkGoodsReceivedNoteCorrection, Qmdataspace::dkFiscalReceipt}) {
    SCOPED_TRACE(kind);
    TShownWnd window;
    // False for each kind in turn, which also shows that registering the earlier kinds did not
    // answer for this one.
    EXPECT_FALSE(Program.HasDocumentWindow(kind));
    Program.RegisterDocumentWindow(kind, &window);
    EXPECT_TRUE(Program.HasDocumentWindow(kind));
    bool shown = false;
    // The handler is set up before NewDocument, which does not return until the modal window is
    // closed from inside it.
    Driver.ExpectModal<TShownWnd>([&](TShownWnd& w) {
      // Comparing addresses proves that the registered instance ran, not just a window of the same
      // type.
      shown = &w == &window;
      w.SetModalResult(mrCancel);
    });
    Qmdataspace::TDocumentKind asked = kind;
    // The handler cancelled the window, so no document results and the id is 0.
    EXPECT_EQ(Program.NewDocument(asked, parts, nullptr), 0u);
    EXPECT_TRUE(shown);
    // The window is destroyed at the end of this pass, so its pointer must leave the registry
    // first.
    Program.RegisterDocumentWindow(kind, nullptr);
  }
  Qmdataspace::TDocumentKind noteKind = Qmdataspace::dkAccountingNote;
  EXPECT_EQ(Program.NewDocument(noteKind, parts, nullptr), 0u); // no product document
}

TEST_F(ProductsRoad, TheStockItemIsExtendedAction20AndThePickerIsConnected) {
  tvx::network::testing::TScriptedClient client;
  // The scripted reply ends with a line break, and the client must still read it as the number 12.
  client.Answer = "12\r\n";
  EXPECT_EQ(Network::Client().StockItemOfProduct(5), 12);
  ASSERT_EQ(client.Sent.size(), 1u);
  // Looks for the whole item in the one request sent, wherever it stands among the others.
  EXPECT_NE(std::find(client.Sent[0].begin(), client.Sent[0].end(), "exaction=20"), client.Sent[0].end());
  // Checks that a picker is connected, without opening it.
  EXPECT_TRUE(static_cast<bool>(tvx::products::ProductsPicker()));
}

} // namespace
