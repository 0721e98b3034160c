// The store's access to the items of object lists, for the lists of the object model.
#pragma once

#include "storage/object_list_access.h"

namespace Network {

class TBasicObjectListAccess : public Dbstorage::TObjectListAccess {
public:
  uint32_t OwnerTypeColumn(const TBasicDataObject& list) const override;
  uint32_t Count(const TBasicDataObject& list) const override;
  TBasicDataObject* ItemAt(const TBasicDataObject& list, uint32_t index) const override;
  TBasicDataObject* AddNew(TBasicDataObject& list) const override;
  void Clear(TBasicDataObject& list) const override;
};

// Registers the database client as the object model's server, the list access with the store,
// the meta-block invalidations of the public dictionaries and lists, and the memo entry maker.
void InstallObjectServices();

} // namespace Network
