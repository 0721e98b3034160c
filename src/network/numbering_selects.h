// The numbering selects over the document headers: every numbered header (36), the latest number
// of a kind (38) and the next number of a series (39), answered from the store's numbering index.
#pragma once

#include "storage/db_storage.h"

#include <cstdint>

namespace Network {

enum TNumberingSelect : uint32_t {
  sqDocumentNumbers = 36,
  sqLastDocumentNumber = 38,
  sqNextDocumentNumber = 39,
};

// The widest counter select 39 pads to; a wider request is padded to this.
inline constexpr uint32_t kMaxSeqNoPadding = 255;

// Runs select 36, 38 or 39 on the store and answers true; false for any other select. Raises
// EServerError ERROR_INVALID_REQUEST for too few parameters and ERROR_DBQUERY_FAILED without the
// header table.
bool RunNumberingSelect(Dbstorage::TDBStorage& storage, Dbstorage::TSelectRequest& request);

// Makes RunNumberingSelect the store's select executor (any other select: ERROR_QUERY_DOESNT_EXIST).
// The server installs it when no executor is installed yet.
void InstallNumberingSelects();

} // namespace Network
