// Per-id metadata of persistent properties.
#include "core/objects/property_index.h"

#include "core/objects/version_signatures.h"

// Builds a property id's metadata record under a mutex when Register's lock-free look finds none,
// then publishes its address for readers that take no lock.
TObjectMetaProperty::TObjectMetaProperty(int typeCode, std::string sinceStorage, std::string sinceProtocol)
    : FTypeCode(typeCode), FSinceStorageVersion(std::move(sinceStorage)),
      FSinceProtocolVersion(std::move(sinceProtocol)), FSinceTemporary(FSinceStorageVersion == "TMP"),
      FSinceStorageRank(StorageSignatureRank(FSinceStorageVersion)),
      // A property with no storage version is in every stream: no rank is below 0.
      FInEveryStream(!FSinceTemporary && FSinceStorageRank <= 0) {}

bool TObjectMetaProperty::PresentInStreamByRank(std::string_view streamTag) const {
  return IsRankNotOlder(FSinceTemporary, FSinceStorageRank, streamTag);
}

constinit TObjectPropertiesIndex TObjectPropertiesIndex::FInstance;

const TObjectMetaProperty& TObjectPropertiesIndex::RegisterNew(uint16_t id, int typeCode, std::string_view sinceStorage,
                                                               std::string_view sinceProtocol) {
  if (id == 0 || id > kMaxPropertyId) return OutOfRange();
  const std::lock_guard lock(FRegistering);
  auto& entry = FEntries[id];
  // Another thread may have registered the id between Register's look and this lock; its record
  // then stays and these arguments are dropped.
  if (!entry) {
    entry = std::make_unique<TObjectMetaProperty>(typeCode, std::string(sinceStorage), std::string(sinceProtocol));
    // Pairs with the acquire loads in Find, Register and Registered: a thread that sees the
    // address also sees the finished record.
    FPublished[id].store(entry.get(), std::memory_order_release);
  }
  return *entry;
}

const TObjectMetaProperty& TObjectPropertiesIndex::OutOfRange() {
  static const TObjectMetaProperty outOfRange(0, std::string(), std::string());
  return outOfRange;
}

const TObjectMetaProperty* TObjectPropertiesIndex::Find(unsigned id) const {
  // Id 0 passes this check, but RegisterNew never fills its slot, so the load answers null.
  if (id > kMaxPropertyId) return nullptr;
  return FPublished[id].load(std::memory_order_acquire);
}
