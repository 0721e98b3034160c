// Makes the document lists read every row through a working copy of its document while it
// lives, as they did before they read the stored objects in place: the reference the tests
// compare the reading in place with.
#pragma once

#include "queries/invoice_list_columns.h"

namespace tvx::queries::testing {

class TCopyingListsScope {
public:
  TCopyingListsScope() : FKept(Queries::SetListReading(Queries::TListReading::ThroughCopies)) {}
  ~TCopyingListsScope() { Queries::SetListReading(FKept); }
  TCopyingListsScope(const TCopyingListsScope&) = delete;
  TCopyingListsScope& operator=(const TCopyingListsScope&) = delete;

private:
  Queries::TListReading FKept;
};

} // namespace tvx::queries::testing
