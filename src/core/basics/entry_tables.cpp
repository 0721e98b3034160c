// The program's one set of entry tables.
#include "core/basics/entry_tables.h"

#include <algorithm>

namespace tvx {

void TEntryTables::RemoveEntry(const void* key, uint64_t id) {
  const auto found = FTables.find(key);
  if (found == FTables.end()) return;
  std::erase_if(found->second, [id](const TEntry& entry) { return entry.Id == id; });
  if (found->second.empty()) FTables.erase(found);
}

TEntryTables& Entries() {
  static TEntryTables tables;
  return tables;
}

} // namespace tvx
