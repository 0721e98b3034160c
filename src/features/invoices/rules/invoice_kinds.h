// The document kinds of the invoices list: the rows of the kind choice, each kind's colour, and
// the kind whose document window opens a listed document.
#pragma once

#include "core/base/colors.h"
#include "core/objects/document_kind.h"
#include "core/objects/object_types.h"

#include <cstdint>

namespace tvx::invoiceslist {

// The rows of the kind choice.
inline constexpr int kKindRowCount = 11;
// The kind of a row; dkNone (all kinds) for any other row and for no row (-1).
Qmdataspace::TDocumentKind KindOfRow(int row);
// The row of a kind (dkNone or 1..10); -1 for any other kind.
int RowOfKind(Qmdataspace::TDocumentKind kind);
// The colour of the kind's rows and documents (0x00BBGGRR); dark blue for any other kind.
TColor KindColor(Qmdataspace::TDocumentKind kind);

// The kind whose document window opens the rows of a list of the kind: the kind itself (1..10),
// or in the all-kinds list (dkNone) the first kind stored as the first selected row's object type; 0
// when there is none (no row selected, another type, a kind outside 1..10).
Qmdataspace::TDocumentKind EditWindowKindForList(Qmdataspace::TDocumentKind listKind,
                                                 TObjectType firstSelectedObjectType);

} // namespace tvx::invoiceslist
