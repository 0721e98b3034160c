// Selects 93 and 94: the list of fiscal receipts and their CSV list.
#include "queries/select_executor.h"

namespace Queries {
std::span<const TSelectBlock> FiscalReceiptSelectBlocks() { return {}; }
} // namespace Queries
