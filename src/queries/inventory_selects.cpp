// Selects 82-86: the lists of goods dispatched and received notes and their corrections.
#include "queries/select_executor.h"

namespace Queries {
std::span<const TSelectBlock> InventorySelectBlocks() { return {}; }
} // namespace Queries
