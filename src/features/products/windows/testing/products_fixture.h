// Tests: the products' windows over the in-process server with a fresh store, the windows of the
// catalog, scripted prompts and modal windows, and recording program services with a recording
// document factory.
#pragma once

#include "core/base/testing/scripted_prompter.h"
#include "core/objects/document_kind.h"
#include "core/queries/testing/select_test_store.h"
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

class ProductsTest : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A product of the directory as the card stores it.
  static uint32_t StoreProduct(const std::string& name, bool fiscal = false, const std::string& fiscalName = "",
                               double taxRate = 23);
  // The ids in column 461 of the select.
  static std::vector<uint32_t> SelectIds(uint32_t selectId, std::vector<std::string> params);
  // The stored stock item of the product (extended action 20), 0 for none.
  static uint32_t StockItemOf(uint32_t productId);
  // How many stock items and events the store holds.
  static uint32_t StoredCount(TObjectType objectType);

  tvx::kit::testing::TGuiDriver Driver;
  tvx::kit::testing::TFakeServices Services;
  tvx::kit::testing::TFakeAppServices Program;
  tvx::testing::TScriptedPrompter Prompter;
  int StoreChanges = 0;
  std::vector<TFactoryCall> FactoryCalls;
  uint32_t FactoryAnswer = 0;
  // The document kinds the program has no window for.
  std::set<Qmdataspace::TDocumentKind> KindsWithoutWindow;
  int InvoicesListReloads = 0;
  int Hints = 0; // the context-menus hint shown

private:
  TBaseForm::TModalRunner FPreviousRunner;
};

} // namespace tvx::products::testing
