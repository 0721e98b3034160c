// The store's indexes.
#include "core/storage/indexes.h"

namespace Dbstorage {

void CheckIndexKey(std::uint64_t key) {
  if (key > kMaxIndexKey)
    throw EMaxIndexSizeExceeded("Max index size (" + std::to_string(kMaxIndexKey) + ") exceeded.");
}

void TObjectIndex::AddAll(const std::vector<const TBasicDataObject*>& objects) {
  std::size_t added = 0;
  // If Add raises for the third object, added is 2, so the objects at 1 and then 0 are removed
  // before the exception goes on.
  try {
    for (; added < objects.size(); ++added) Add(*objects[added]);
  } catch (...) {
    while (added-- > 0) Remove(*objects[added]);
    throw;
  }
}

} // namespace Dbstorage
