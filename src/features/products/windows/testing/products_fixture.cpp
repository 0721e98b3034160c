// Tests: the products' fixture.
#include "features/products/windows/testing/products_fixture.h"

#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/data/data_object_factory.h"
#include "core/data/product.h"
#include "core/network/testing/extended_requests.h"
#include "core/objects/data_object.h"
#include "core/objects/object_requests.h"
#include "core/objects/request_actions.h"
#include "core/queries/product_columns.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"
#include "features/products/windows/product_card_logic.h"
#include "features/products/windows/product_windows.h"
#include "ui/kit/document_output.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/window_catalog.h"

namespace tvx::products::testing {

using namespace tvx::products;

namespace {

const bool kFactoryRegistered = (Qmdataspace::RegisterQmDataObjectFactory(), true);

std::string Dec(uint32_t value) { return std::to_string(value); }

} // namespace

void ProductsTest::SetUp() {
  SelectTest::SetUp();
  RecreateSettings();
  tvx::kit::ResetWindowCatalog();
  RegisterProductWindows();
  Program.OnStoreChanged = [this] { ++StoreChanges; };
  Program.OnNewDocument = [this](Qmdataspace::TDocumentKind& kind, const tvx::TNewDocumentParts& parts,
                                 QWidget*) -> uint32_t {
    TFactoryCall call{kind, {}};
    if (parts.Products)
      for (const Qmdataspace::TProduct* p : *parts.Products) call.ProductNames.push_back(p->Name.AsText());
    FactoryCalls.push_back(call);
    return FactoryAnswer;
  };
  Program.OnHasDocumentWindow = [this](Qmdataspace::TDocumentKind kind) { return KindsWithoutWindow.count(kind) == 0; };
  Program.OnRefreshLists = [this](const std::vector<std::string>& names) {
    for (const std::string& name : names)
      if (name == "InvoicesListWnd") ++InvoicesListReloads;
  };
  // The context-menus hint is counted, not shown; every other modal window goes on as before.
  FPreviousRunner = TBaseForm::SetModalRunner([this](TBaseForm& form) {
    if (dynamic_cast<THTMLTipWnd*>(&form)) {
      ++Hints;
      form.SetModalResult(mrCancel);
      return;
    }
    if (FPreviousRunner)
      FPreviousRunner(form);
    else
      form.exec();
  });
}

void ProductsTest::TearDown() {
  EXPECT_TRUE(Prompter.Done()) << "a scripted prompt was not shown";
  tvx::kit::DestroyCatalogWindows();
  tvx::kit::ResetWindowCatalog();
  TBaseForm::SetModalRunner(std::move(FPreviousRunner));
  FreeHTMLTipWnd();
  SelectTest::TearDown();
}

uint32_t ProductsTest::StoreProduct(const std::string& name, bool fiscal, const std::string& fiscalName,
                                    double taxRate) {
  Qmdataspace::TProduct product;
  product.Name.SetAsText(name);
  product.UnitType.SetAsText("szt.");
  product.TaxRate.SetValue(taxRate);
  product.Fiscal.SetValue(fiscal);
  product.FiscalName.SetAsText(fiscalName);
  const uint32_t directory = kProductsDirectoryParam;
  return InsertObject(product, nullptr, &directory);
}

std::vector<uint32_t> ProductsTest::SelectIds(uint32_t selectId, std::vector<std::string> params) {
  const TSelectRequest request = Select(selectId, std::move(params));
  std::vector<uint32_t> ids;
  std::size_t column = 0;
  while (column < request.ColumnIds.size() && request.ColumnIds[column] != Dec(PRODUCT_ID)) ++column;
  const std::size_t width = request.ColumnIds.size();
  for (std::size_t i = column; width && i < request.Values.size(); i += width)
    ids.push_back(std::stoul(std::string(request.Values[i])));
  return ids;
}

uint32_t ProductsTest::StockItemOf(uint32_t productId) {
  return static_cast<uint32_t>(
      std::stoul("0" + tvx::network::testing::AskExtended(eaStockItemOfProduct, {{"id", Dec(productId)}})));
}

uint32_t ProductsTest::StoredCount(TObjectType objectType) {
  const Dbstorage::TGlobalContainer* table = Dbstorage::DBStorage().ContainerByType(objectType);
  return table ? table->Count() : 0;
}

} // namespace tvx::products::testing
