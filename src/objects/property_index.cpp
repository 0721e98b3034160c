// Per-id metadata of persistent properties.
#include "objects/property_index.h"

#include "objects/version_signatures.h"

// FSinceStorageVersion must stay declared before FSinceTemporary and FSinceStorageRank: members
// are initialized in declaration order, and both of these read it.
TObjectMetaProperty::TObjectMetaProperty(int typeCode, std::string sinceStorage, std::string sinceProtocol)
    : FTypeCode(typeCode), FSinceStorageVersion(std::move(sinceStorage)),
      FSinceProtocolVersion(std::move(sinceProtocol)), FSinceTemporary(FSinceStorageVersion == "TMP"),
      FSinceStorageRank(StorageSignatureRank(FSinceStorageVersion)) {}

bool TObjectMetaProperty::PresentInStream(std::string_view streamTag) const {
  // A property with no storage version is in every stream: no rank is below 0.
  if (!FSinceTemporary && FSinceStorageRank <= 0)
    return true;
  return IsRankNotOlder(FSinceTemporary, FSinceStorageRank, streamTag);
}

TObjectPropertiesIndex& TObjectPropertiesIndex::Instance() {
  // Built on the first call, so properties constructed during static initialization find it ready.
  static TObjectPropertiesIndex index;
  return index;
}

// Keeps the first record made for an id and returns it to later callers, whose other arguments are
// then ignored.
const TObjectMetaProperty& TObjectPropertiesIndex::RegisterNew(uint16_t id, int typeCode,
                                                               const std::string& sinceStorage,
                                                               const std::string& sinceProtocol) {
  if (id == 0 || id > kMaxPropertyId) {
    // One shared record with type code 0 answers for the refused ids and is not entered in the
    // table.
    static const TObjectMetaProperty outOfRange(0, std::string(), std::string());
    return outOfRange;
  }
  auto& entry = FEntries[id];
  if (!entry)
    entry = std::make_unique<TObjectMetaProperty>(typeCode, sinceStorage, sinceProtocol);
  return *entry;
}

const TObjectMetaProperty* TObjectPropertiesIndex::Find(unsigned id) const {
  if (id > kMaxPropertyId)
    return nullptr;
  // Id 0 gets this far but is never registered, so its entry is null.
  return FEntries[id].get();
}
