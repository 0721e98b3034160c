// The store's indexes.
#include "storage/indexes.h"

namespace Dbstorage {

void CheckIndexKey(std::uint64_t key) {
  if (key > kMaxIndexKey)
    throw EMaxIndexSizeExceeded("Max index size (" + std::to_string(kMaxIndexKey) + ") exceeded.");
}

} // namespace Dbstorage
