// The language-file keys under which tables, CSV-list selects, properties and document kinds are named.
#pragma once

#include "core/objects/document_kind.h"
#include "core/objects/object_types.h"

#include <cstdint>
#include <optional>

namespace Dbstorage {

struct TCaptionKey {
  const char* section; // "DBALIASES" or "QUERYALIASES"
  const char* key;
};

// The key of a table's caption by object type (customers and products only).
std::optional<TCaptionKey> TableCaptionKey(TObjectType type);
// The key of a CSV-list select's caption by select id.
std::optional<TCaptionKey> QueryCaptionKey(uint32_t selectId);
// The key of a property's caption by property id.
std::optional<TCaptionKey> PropertyCaptionKey(uint32_t propertyId);
// The key of a document kind's name (kinds 1..21).
std::optional<TCaptionKey> DocumentKindCaptionKey(Qmdataspace::TDocumentKind kind);

} // namespace Dbstorage
