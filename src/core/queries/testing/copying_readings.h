// The lists' reference reading: every row read from a working copy of its document, filled by the
// store's Fetch, with the copy's own members and rules; the lists read so before they read the
// stored objects in place, which must give the same answer byte for byte.
#pragma once

struct TSelectRequest;

namespace Dbstorage {
class TDBStorage;
}

#include "core/storage/storage_core.h"

#include <functional>

namespace Queries {
class TCsvRowWriter;
struct TCsvRow;
struct TDataPartFilter;
struct TListReadings;
struct TSelectContext;
} // namespace Queries

namespace tvx::queries::testing {

// The readings of every list family through working copies.
const Queries::TListReadings& CopyingListReadings();

// The CSV lists' reading: the rows of each document's working copy, fetched without its payments,
// payment documents and actual parties.
void WriteCopiedCsvRows(Queries::TSelectContext& context, TObjectType documentType,
                        const Queries::TDataPartFilter& filter, Queries::TCsvRowWriter& writer,
                        const std::function<void(Queries::TCsvRow& row)>& prepare);

// Runs the select as the executor does, with the lists read through working copies.
void ExecuteCopyingSelect(Dbstorage::TDBStorage& storage, TSelectRequest& request);

} // namespace tvx::queries::testing
