// Tests: the products' rules over the in-process server with a fresh store and fresh settings,
// scripted prompts and recording program services.
#pragma once

#include "core/base/testing/scripted_prompter.h"
#include "core/objects/object_types.h"
#include "core/objects/testing/fake_program_services.h"
#include "core/queries/testing/select_test_store.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tvx::products::testing {

class ProductRulesTest : public tvx::queries::testing::SelectTest {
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

  tvx::objects::testing::TFakeProgramServices RulesProgram;
  tvx::testing::TScriptedPrompter Prompter;
  int StoreChanges = 0;
};

} // namespace tvx::products::testing
