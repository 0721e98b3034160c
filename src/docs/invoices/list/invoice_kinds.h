// The document kinds of the invoices list: the rows of the kind choice, each kind's colour, and
// the kind whose document window opens a listed document.
#pragma once

#include "base/colors.h"
#include "objects/object_types.h"

#include <cstdint>

namespace tvx::invoiceslist {

// The rows of the kind choice.
inline constexpr int kKindRowCount = 11;
// The kind of a row; 0 (all kinds) for any other row and for no row (-1).
uint32_t KindOfRow(int row);
// The row of a kind 0..10; -1 for any other kind.
int RowOfKind(uint32_t kind);
// The colour of the kind's rows and documents (0x00BBGGRR); dark blue for a kind outside 0..10.
TColor KindColor(uint32_t kind);

// The kind whose document window opens the rows of a list of the kind: the kind itself (1..10),
// or in the all-kinds list (0) the first kind stored as the first selected row's object type; 0
// when there is none (no row selected, another type, a kind outside 1..10).
uint32_t EditWindowKindForList(uint32_t listKind, TObjectType firstSelectedObjectType);

} // namespace tvx::invoiceslist
