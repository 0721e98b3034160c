// The markup of a long invoice as the generators write it (header blocks, the items table of the
// given number of lines, totals, a footer), for the benchmarks.
#pragma once

#include <string>

std::string InvoiceMarkup(int lines);
