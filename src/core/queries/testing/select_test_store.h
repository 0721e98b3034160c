// What the executor's tests share: the business classes on a fresh store with the executor
// installed and the Polish GUI language active, a select run, and a failure's code.
#pragma once

#include "core/objects/object_types.h"
#include "core/objects/select_request.h"
#include "core/objects/server_errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TBasicDataObject;
namespace Qmdataspace {
class TProduct;
}

namespace tvx::queries::testing {

// Registers the business classes, the object server on the store and the executor (once), loads
// the Polish GUI language and gives every test an empty store.
class SelectTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the select through the store; the request with its result lists.
  static TSelectRequest Select(uint32_t selectId, std::vector<std::string> params = {});
  // The code of the EServerError the select fails with; 0 when it succeeds. `request` gets what
  // the lists held.
  static uint32_t FailureOf(uint32_t selectId, std::vector<std::string> params, TSelectRequest* request = nullptr);
  // A flat stored object of the type, its properties set by id from texts; answers its id.
  static uint32_t StoreFlat(TObjectType objectType, const std::vector<std::pair<uint16_t, std::string>>& values);
  // Changes stored properties of a flat object.
  static void UpdateFlat(TObjectType objectType, uint32_t id,
                         const std::vector<std::pair<uint16_t, std::string>>& values);
};

// Stores the product as an entry of the products dictionary; answers its id.
uint32_t StoreDictionaryProduct(Qmdataspace::TProduct& product);
// The products of the dictionary (not the copies of documents' lines) named so, as stored.
std::vector<const Qmdataspace::TProduct*> DictionaryProductsNamed(const std::string& name);

} // namespace tvx::queries::testing
