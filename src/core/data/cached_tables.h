// The cached master tables that every part of the program reads (all currencies, all statutory
// interest rates), and the currency lookups over them.
#pragma once

#include "core/data/currency.h"
#include "core/data/interest_rates.h"
#include "core/data/items_list.h"
#include "core/objects/object_types.h"
#include "core/objects/select_ids.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Qmdataspace {

// The select of every currency.
inline constexpr uint32_t kCurrenciesSelect = ToNumber(siCurrenciesWithTables);

using TCurrenciesList = TItemsListBase<Qmdataspace::TCurrency, otCurrency, kCurrenciesSelect>;

// The currency table: made and filled on first use, and filled anew in place whenever the store's
// currency table has changed since (a currency stored, changed or deleted, the store loaded or
// another company's opened). A failed fill raises and changes nothing, so the next call tries
// again.
TCurrenciesList* CurrenciesList();
// Fills the cached table anew in place (the same object, so callers' pointers stay valid): the
// new rows are read first and replace the table's content only when they were all read; a
// failure raises and leaves the table as it was. Null, making nothing, when no table is cached.
TCurrenciesList* ReloadCurrenciesList();
// The interest-rate table, sorted by first day, earliest first: made and filled on first use and
// filled anew in place whenever the store's rate table has changed since, as the currencies are.
TInterestRatesList* InterestRatesList();
// Fills the cached rate table anew in place and sorts it, as ReloadCurrenciesList does for the
// currencies; null, making nothing, when no table is cached.
TInterestRatesList* ReloadInterestRatesList();
// Drops the cached tables (tests, company switches).
void ResetCachedTables();

// The id of the first currency whose ISO code, without regard to case, is the text (not
// trimmed); 0 for none.
uint32_t CurrencyIdByIsoCode(std::string_view code);
// The ISO code of the currency with that id; empty for none.
std::string CurrencyIsoCode(uint32_t currencyId);
// The currency with that id in the table; null for none.
const TCurrency* FindCurrency(uint32_t currencyId);

} // namespace Qmdataspace
