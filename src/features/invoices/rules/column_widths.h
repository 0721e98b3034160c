// The item grid's column widths in pixels, from the columns' shares and what each needs.
#pragma once

#include <vector>

namespace tvx::grid {

// The widths of columns that share `available` pixels by their shares, each at least as wide as it
// needs (for its caption and contents): what a column needs beyond its share comes from the
// others' room above their needs, in proportion to that room. When the needs alone are wider than
// `available`, the widths are the plain shares, so that every column stays in sight.
std::vector<int> FitColumnWidths(const std::vector<double>& shares, const std::vector<int>& needed, int available);

} // namespace tvx::grid
