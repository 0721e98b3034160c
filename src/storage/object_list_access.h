// How the store reaches the items of a child list of a data object (the object-list class lives
// above the data-object base; it installs its access here).
#pragma once

#include <cstdint>

class TBasicDataObject;

namespace Dbstorage {

class TObjectListAccess {
public:
  virtual ~TObjectListAccess() = default;
  // The item property that receives the owner's object type, 0 for none.
  virtual uint32_t OwnerTypeColumn(const TBasicDataObject& list) const = 0;
  virtual uint32_t Count(const TBasicDataObject& list) const = 0;
  virtual TBasicDataObject* ItemAt(const TBasicDataObject& list, uint32_t index) const = 0;
  // A new item of the list's item type appended to the list; null when none can be made.
  virtual TBasicDataObject* AddNew(TBasicDataObject& list) const = 0;
  // Empties the list.
  virtual void Clear(TBasicDataObject& list) const = 0;
};

// The access the tree operations use for children whose IsObjectList answers true; without one,
// child lists are left out of the tree operations.
void SetObjectListAccess(const TObjectListAccess* access);
const TObjectListAccess* ObjectListAccess();

} // namespace Dbstorage
