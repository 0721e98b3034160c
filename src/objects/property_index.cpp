// Per-id metadata of persistent properties.
#include "objects/property_index.h"

TObjectPropertiesIndex& TObjectPropertiesIndex::Instance() {
  static TObjectPropertiesIndex index;
  return index;
}

const TObjectMetaProperty& TObjectPropertiesIndex::Register(uint16_t id, int typeCode,
                                                            const std::string& sinceStorage,
                                                            const std::string& sinceProtocol) {
  if (id == 0 || id > kMaxPropertyId) {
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
  return FEntries[id].get();
}
