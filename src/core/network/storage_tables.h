// The store the server's requests work on, and its tables.
#pragma once

#include "core/objects/server_errors.h"
#include "core/storage/db_storage.h"

namespace Network {

inline Dbstorage::TDBStorage& Store() { return Dbstorage::DBStorage(); }

// The store's table of the object type; EServerError ERROR_DBQUERY_FAILED for a type without one.
inline Dbstorage::TGlobalContainer& Table(TObjectType objectType) {
  Dbstorage::TGlobalContainer* table = Store().ContainerByType(objectType);
  if (!table) throw EServerError(ERROR_DBQUERY_FAILED);
  return *table;
}

} // namespace Network
