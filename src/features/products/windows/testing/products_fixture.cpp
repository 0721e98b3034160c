// Tests: the products' windows' fixture.
#include "features/products/windows/testing/products_fixture.h"

#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "features/products/windows/product_windows.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/window_catalog.h"

namespace tvx::products::testing {

// The rules' fixture is set up first; the window catalog is then emptied before registering, so
// that no registration from an earlier test remains.
void ProductsTest::SetUp() {
  ProductRulesTest::SetUp();
  tvx::kit::ResetWindowCatalog();
  RegisterProductWindows();
  Program.OnStoreChanged = [this] { ++StoreChanges; };
  Program.OnNewDocument = [this](Qmdataspace::TDocumentKind& kind, const tvx::TNewDocumentParts& parts,
                                 QWidget*) -> uint32_t {
    // Product names are copied as text, so a recorded call can still be checked after the
    // document's products are gone.
    TFactoryCall call{kind, {}};
    if (parts.Products)
      for (const Qmdataspace::TProduct* p : *parts.Products) call.ProductNames.push_back(p->Name.AsText());
    FactoryCalls.push_back(call);
    return FactoryAnswer;
  };
  // A kind has a window unless the test lists it, so an empty set means that all kinds have one.
  Program.OnHasDocumentWindow = [this](Qmdataspace::TDocumentKind kind) { return KindsWithoutWindow.count(kind) == 0; };
  // The context-menus hint is counted, not shown; every other modal window goes on as before.
  FPreviousRunner = TBaseForm::SetModalRunner([this](TBaseForm& form) {
    // The hint is closed with mrCancel without being run, so no test waits for it.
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

// Windows are destroyed before the catalog is emptied and before the base fixture goes. The
// earlier modal runner is put back because the one from SetUp captures this fixture.
void ProductsTest::TearDown() {
  tvx::kit::DestroyCatalogWindows();
  tvx::kit::ResetWindowCatalog();
  TBaseForm::SetModalRunner(std::move(FPreviousRunner));
  FreeHTMLTipWnd();
  ProductRulesTest::TearDown();
}

} // namespace tvx::products::testing
