// Makes the store's selects answer through the lists' reference reading while it lives: every row
// read from a working copy of its document, as the lists read before they read the stored objects
// in place. The reading in place is compared with it.
#pragma once

#include "core/basics/port_registry.h"
#include "core/queries/testing/copying_readings.h"
#include "core/storage/db_storage.h"

namespace tvx::queries::testing {

class TCopyingListsScope {
public:
  TCopyingListsScope() : FExecutor(Dbstorage::kSelectExecutorPort, ExecuteCopyingSelect) {}

private:
  tvx::TScopedPort<Dbstorage::TSelectExecutor> FExecutor;
};

} // namespace tvx::queries::testing
