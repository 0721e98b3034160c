// The store's access to object lists.
#include "network/object_list_access.h"

#include "network/database_client.h"
#include "objects/dictionary.h"
#include "objects/object_list.h"

namespace Network {

namespace {
// Answers the store's questions about object lists by casting each data object to TBasicObjectList
// and passing the call on. The cast is dynamic, so an object that is no list acts as an empty one:
// column and count are 0, items are null and clearing does nothing. InstallObjectServices
// registers this access along with the other services.
const TBasicObjectList* AsList(const TBasicDataObject& list) { return dynamic_cast<const TBasicObjectList*>(&list); }
TBasicObjectList* AsList(TBasicDataObject& list) { return dynamic_cast<TBasicObjectList*>(&list); }
} // namespace

uint32_t TBasicObjectListAccess::OwnerTypeColumn(const TBasicDataObject& list) const {
  const TBasicObjectList* l = AsList(list);
  return l ? l->OwnerTypeColumn() : 0;
}

uint32_t TBasicObjectListAccess::Count(const TBasicDataObject& list) const {
  const TBasicObjectList* l = AsList(list);
  return l ? l->Count() : 0;
}

TBasicDataObject* TBasicObjectListAccess::ItemAt(const TBasicDataObject& list, uint32_t index) const {
  const TBasicObjectList* l = AsList(list);
  return l && index < l->Count() ? l->ItemAt(index) : nullptr;
}

TBasicDataObject* TBasicObjectListAccess::AddNew(TBasicDataObject& list) const {
  TBasicObjectList* l = AsList(list);
  return l ? l->AddNew() : nullptr;
}

void TBasicObjectListAccess::Clear(TBasicDataObject& list) const {
  if (TBasicObjectList* l = AsList(list)) l->Clear();
}

void InstallObjectServices() {
  // Static, so that the address given to the store stays valid after this function returns.
  static TBasicObjectListAccess access;
  SetObjectServer(&DatabaseClient());
  Dbstorage::SetObjectListAccess(&access);
  SetMetaHandlers(InvalidatePublicDictionaries, InvalidatePublicLists);
  InstallDictionaryObjectMaker();
}

} // namespace Network
