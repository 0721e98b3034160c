// The currency picker's rules.
#include "features/currencies/rules/currency_select_logic.h"

#include "core/base/locale_conv.h"
#include "core/basics/ascii_text.h"
#include "core/data/cached_tables.h"

#include <algorithm>

namespace tvx::currencies {

namespace {

// Decides which currencies the picker offers, in what order, and which range it opens with. All of
// this rests on the table letter of a currency, where a blank one fits every range. CurrencyRows
// walks the cached table, keeps the currencies that InRange accepts and sorts them with RowBefore.
std::string TableOf(const Qmdataspace::TCurrency& currency) {
  return std::string(TrimControl(currency.NbpTable.Value()));
}

bool InRange(const Qmdataspace::TCurrency& currency, TCurrencyRange range) {
  const std::string table = TableOf(currency);
  switch (range) {
  case crAllCurrencies: return true;
  case crTableA: return table.empty() || currency.NbpTable.Value() == "A";
  case crTableB: return table.empty() || currency.NbpTable.Value() == "B";
  }
  // Reached only by a number outside the enumeration, for which no currency matches and the list
  // stays empty.
  return false;
}

} // namespace

TCurrencyRange RangeOfCurrency(uint32_t currencyId) {
  const Qmdataspace::TCurrency* currency = Qmdataspace::FindCurrency(currencyId);
  // An id of 0 or of a removed currency ends here, so the picker can still open.
  if (!currency) return crTableA;
  const std::string table = TableOf(*currency);
  return table.empty() || currency->NbpTable.Value() == "A" ? crTableA : crTableB;
}

bool RowBefore(const TCurrencyRow& a, const TCurrencyRow& b, TCurrencySortColumn sortColumn) {
  const std::string& left = sortColumn == csIsoCode ? a.IsoCode : a.Name;
  const std::string& right = sortColumn == csIsoCode ? b.IsoCode : b.Name;
  // Strictly less: equal texts give false both ways, which the sort requires of its comparison.
  return CompareTextsLocale(left, right) < 0;
}

std::vector<TCurrencyRow> CurrencyRows(TCurrencyRange range, TCurrencySortColumn sortColumn) {
  std::vector<TCurrencyRow> rows;
  const Qmdataspace::TCurrenciesList& table = *Qmdataspace::CurrenciesList();
  for (uint32_t i = 0; i < table.Count(); ++i) {
    const Qmdataspace::TCurrency& currency = *table.Item(i);
    if (!InRange(currency, range)) continue;
    rows.push_back({currency.Id(), currency.NamePl.Value(), currency.Iso.Value()});
  }
  // The stable sort leaves rows with equal texts in the order of the cached table.
  std::stable_sort(rows.begin(), rows.end(),
                   [sortColumn](const TCurrencyRow& a, const TCurrencyRow& b) { return RowBefore(a, b, sortColumn); });
  return rows;
}

} // namespace tvx::currencies
