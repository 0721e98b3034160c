// The document kinds of the invoices list: the rows of the kind choice, each kind's colour, and
// the edit window that opens a document of a kind or of an object type.
#pragma once

#include "base/colors.h"

#include <cstdint>
#include <string>

namespace tvx::invoiceslist {

// The rows of the kind choice.
inline constexpr int kKindRowCount = 11;
// The kind of a row; 0 (all kinds) for any other row and for no row (-1).
uint32_t KindOfRow(int row);
// The row of a kind 0..10; -1 for any other kind.
int RowOfKind(uint32_t kind);
// The colour of the kind's rows and documents (0x00BBGGRR); dark blue for a kind outside 0..10.
TColor KindColor(uint32_t kind);

// The class name of the edit window of a kind 1..10; empty for 0 and any other kind.
std::string EditWindowOfKind(uint32_t kind);
// The class name of the edit window of a document of an object type; empty for another type.
std::string EditWindowOfObjectType(uint32_t objectType);
// The window a list of the kind opens its rows in: the kind's own, or in the all-kinds list that
// of the first selected row's object type (0 when none is selected).
std::string EditWindowForList(uint32_t listKind, uint32_t firstSelectedObjectType);

} // namespace tvx::invoiceslist
