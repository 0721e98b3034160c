// The rules of the currency picker without its controls: the range of the national bank's
// tables it opens with, the rows of a range and their order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tvx::currencies {

// CBRange's items.
enum TCurrencyRange : int {
  crAllCurrencies = 0,
  crTableA = 1,
  crTableB = 2,
};
// The columns the rows are sorted by.
enum TCurrencySortColumn : int {
  csName = 0,
  csIsoCode = 1,
};

// The range of the currency's table: table B for a currency of a table other than A, table A
// for any other (and for none).
TCurrencyRange RangeOfCurrency(uint32_t currencyId);

struct TCurrencyRow {
  uint32_t Id;
  std::string Name;    // 322
  std::string IsoCode; // 326
};
// The cached table's currencies in the range (those without a table, as the home currency, in
// every range), sorted ascending by the column in the Polish alphabet's order.
std::vector<TCurrencyRow> CurrencyRows(TCurrencyRange range, TCurrencySortColumn sortColumn);
// The order of two rows by the column.
bool RowBefore(const TCurrencyRow& a, const TCurrencyRow& b, TCurrencySortColumn sortColumn);

} // namespace tvx::currencies
