// The storage stream read the plain way, one record at a time, as the store once read it: the
// reference the tests hold the store's own load to (every object, every property, every index).
#pragma once

#include "core/objects/data_object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Dbstorage {
class TDBStorageCore;
} // namespace Dbstorage

namespace tvx::storage::testing {

// One saved table as the stream holds it.
struct TReferenceTable {
  TObjectType ObjectType = otNone;
  bool InStream = false; // the stream holds the table's section
  uint32_t LastId = 0;
  std::vector<std::unique_ptr<TBasicDataObject>> Objects; // in stream order
};

// The saved tables of `storage` (those with a file name, in its order) as the stream holds them:
// each record made through the factory without parts and read whole. Raises ECorruptedStorage
// where the store's load refuses the stream.
std::vector<TReferenceTable> ReadReferenceTables(const Dbstorage::TDBStorageCore& storage, std::string_view stream);

// What differs between the store's saved tables and the reference: the tables' objects in order
// (class, id, every property's id, type and stored bytes), their last ids, and each multi-index
// (for every key, the objects under it in table order). Empty when nothing differs.
std::vector<std::string> DifferencesFromReference(const Dbstorage::TDBStorageCore& storage,
                                                  const std::vector<TReferenceTable>& reference);

} // namespace tvx::storage::testing
