// The shared set-up of the executor's tests.
#include "core/queries/testing/select_test_store.h"

#include "core/data/cached_tables.h"
#include "core/data/data_object_factory.h"
#include "core/data/directory_items.h"
#include "core/data/product.h"
#include "core/network/object_services.h"
#include "core/objects/cols_range.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_property.h"
#include "core/objects/version_signatures.h"
#include "core/queries/select_executor.h"
#include "core/storage/db_storage.h"
#include "core/translation/translation.h"

#include <memory>

namespace tvx::queries::testing {

using Dbstorage::DBStorage;

// Gives every test a store of its own: the factories, the object server and the select executor go
// in first, then the Polish texts, then the store and the cached tables are emptied, and the
// tear-down empties them again. Selects and direct writes both go through the one global store, so
// what a test stores is what its selects read. Flat objects are written by property id from texts,
// while dictionary products are stored with their tree and found again through the directory
// entries.
void SelectTest::SetUp() {
  // Every time: a test before may have put another object server in or reset the factories
  // (installing twice changes nothing).
  Network::InstallObjectServices();
  Qmdataspace::RegisterQmDataObjectFactory();
  Queries::InstallSelectExecutor();
  ASSERT_TRUE(GTL_LoadMultiPartShellRes({10102, 10002, 10202}));
  Dbstorage::ResetDBStorage();
  DBStorage().SetStorageSignature(std::string(CurrentStorageSignature));
  DBStorage().SetBackupSignature(std::string(CurrentBackupSignature));
  Qmdataspace::ResetCachedTables();
}

void SelectTest::TearDown() {
  Qmdataspace::ResetCachedTables();
  Dbstorage::ResetDBStorage();
}

TSelectRequest SelectTest::Select(uint32_t selectId, std::vector<std::string> params) {
  TSelectRequest request;
  request.SelectId = selectId;
  request.Params = std::move(params);
  DBStorage().ExecuteSelect(request);
  return request;
}

// The request lives outside the try block, so its state after the call reaches `out` on failure as
// well as on success. Only EServerError is turned into a code; another exception goes on to the
// test.
uint32_t SelectTest::FailureOf(uint32_t selectId, std::vector<std::string> params, TSelectRequest* out) {
  TSelectRequest request;
  request.SelectId = selectId;
  request.Params = std::move(params);
  uint32_t code = 0;
  try {
    DBStorage().ExecuteSelect(request);
  } catch (const EServerError& e) {
    code = e.Code();
  }
  if (out) *out = request;
  return code;
}

namespace {
// The assertion returns from this helper alone. The caller goes on with the values set before the
// unknown property.
void SetValues(TBasicDataObject& object, const std::vector<std::pair<uint16_t, std::string>>& values) {
  for (const auto& [property, text] : values) {
    TObjectProperty* target = object.PropertyById(property);
    ASSERT_NE(target, nullptr) << "no property " << property;
    target->SetAsText(text);
  }
}
} // namespace

// EXPECT and a plain return stand in for ASSERT, which cannot be used in a function that returns a
// value. The id is read after the insert.
uint32_t SelectTest::StoreFlat(TObjectType objectType, const std::vector<std::pair<uint16_t, std::string>>& values) {
  std::unique_ptr<TBasicDataObject> object = CreateDataObject(objectType, /*withoutParts=*/true);
  EXPECT_NE(object, nullptr);
  if (!object) return 0;
  SetValues(*object, values);
  DBStorage().Insert(*object);
  return object->Id();
}

void SelectTest::UpdateFlat(TObjectType objectType, uint32_t id,
                            const std::vector<std::pair<uint16_t, std::string>>& values) {
  std::unique_ptr<TBasicDataObject> object = CreateDataObject(objectType, /*withoutParts=*/true);
  ASSERT_NE(object, nullptr);
  object->SetId(id);
  DBStorage().Retrieve(*object);
  SetValues(*object, values);
  // Only the columns named in `values` are marked as changed, although the whole object was
  // retrieved first.
  TColumnSet changed;
  for (const auto& value : values) changed.Include(value.first);
  object->SetChangedColumns(TSmartColsRange(changed));
  DBStorage().Update(*object);
}

uint32_t StoreDictionaryProduct(Qmdataspace::TProduct& product) {
  auto& store = Dbstorage::DBStorage();
  const int32_t listed = 1;
  store.InsertTree(product);
  store.SaveToDirectory(product, &listed);
  return product.Id();
}

std::vector<const Qmdataspace::TProduct*> DictionaryProductsNamed(const std::string& name) {
  std::vector<const Qmdataspace::TProduct*> found;
  const auto* entries = Dbstorage::DBStorage().ContainerByType(otProductsDirItem);
  const auto* products = Dbstorage::DBStorage().ContainerByType(otProduct);
  // The search starts from the directory entries and follows each to its product, which keeps out
  // products that have no entry. A missing container ends the loop at once and gives an empty
  // list.
  for (uint32_t i = 0; entries && products && i < entries->Count(); ++i) {
    const auto* entry = dynamic_cast<const Qmdataspace::TProductsDirItem*>(entries->GetObject(i));
    const auto* product =
        entry ? dynamic_cast<const Qmdataspace::TProduct*>(products->FindById(entry->Product.Value())) : nullptr;
    if (product && product->Name.Value() == name) found.push_back(product);
  }
  return found;
}

} // namespace tvx::queries::testing
