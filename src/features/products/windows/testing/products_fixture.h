// Tests: the products' windows over the rules' fixture (the in-process server with a fresh store,
// scripted prompts), with the windows of the catalog, scripted modal windows, and recording
// program services of the window kit with a recording document factory.
#pragma once

#include "core/objects/document_kind.h"
#include "features/products/rules/testing/products_rules_fixture.h"
#include "ui/kit/base_form.h"
#include "ui/kit/testing/fake_app_services.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace tvx::products::testing {

// One new document asked of the program.
struct TFactoryCall {
  Qmdataspace::TDocumentKind Kind;
  std::vector<std::string> ProductNames;
};

class ProductsTest : public ProductRulesTest {
protected:
  void SetUp() override;
  void TearDown() override;

  tvx::kit::testing::TGuiDriver Driver;
  tvx::kit::testing::TFakeServices Services;
  tvx::kit::testing::TFakeAppServices Program;
  std::vector<TFactoryCall> FactoryCalls;
  uint32_t FactoryAnswer = 0;
  // The document kinds the program has no window for.
  std::set<Qmdataspace::TDocumentKind> KindsWithoutWindow;
  int Hints = 0; // the context-menus hint shown

private:
  TBaseForm::TModalRunner FPreviousRunner;
};

} // namespace tvx::products::testing
