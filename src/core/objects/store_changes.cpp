// The newest change of each table of the store, kept by its type's number.
#include "core/objects/store_changes.h"

#include <cstddef>
#include <mutex>

namespace tvx {

namespace {

// Noted and read under a lock: nothing ties a store to one thread.
struct TStoreChanges {
  std::mutex Lock;
  uint64_t Last = 0;
  std::vector<uint64_t> ByType; // by the type's number; grown to the highest type noted
};

TStoreChanges& Changes() {
  static TStoreChanges changes;
  return changes;
}

} // namespace

uint64_t NoteStoreChange(TObjectType type) {
  TStoreChanges& changes = Changes();
  const std::lock_guard<std::mutex> lock(changes.Lock);
  const std::size_t number = ToNumber(type);
  if (number >= changes.ByType.size()) changes.ByType.resize(number + 1, 0);
  changes.ByType[number] = ++changes.Last;
  return changes.Last;
}

uint64_t StoreStamp() {
  TStoreChanges& changes = Changes();
  const std::lock_guard<std::mutex> lock(changes.Lock);
  return changes.Last;
}

uint64_t StoreStamp(TObjectType type) {
  TStoreChanges& changes = Changes();
  const std::lock_guard<std::mutex> lock(changes.Lock);
  const std::size_t number = ToNumber(type);
  return number < changes.ByType.size() ? changes.ByType[number] : 0;
}

std::vector<TObjectType> StoreChangesSince(uint64_t stamp) {
  TStoreChanges& changes = Changes();
  const std::lock_guard<std::mutex> lock(changes.Lock);
  std::vector<TObjectType> types;
  for (std::size_t number = 0; number < changes.ByType.size(); ++number)
    if (changes.ByType[number] > stamp) types.push_back(ObjectTypeOf(static_cast<uint32_t>(number)));
  return types;
}

} // namespace tvx
