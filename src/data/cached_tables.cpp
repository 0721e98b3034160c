// The cached currency and interest-rate tables and the currency lookups.
#include "data/cached_tables.h"

#include "basics/ascii_text.h"

#include <memory>

namespace Qmdataspace {

namespace {

template <class List>
std::unique_ptr<List>& Cached() {
  static std::unique_ptr<List> list;
  return list;
}

// A new table without owner, filled by its select; raises when the fill fails.
template <class List>
std::unique_ptr<List> Loaded() {
  auto list = std::make_unique<List>(nullptr, 0, 0);
  list->LoadItems(0);
  return list;
}

// Moves every item of `from` into `to`, whose own items are deleted first.
void ReplaceItems(TBasicObjectList& to, TBasicObjectList& from) {
  while (to.Count() != 0) to.Delete(to.Count() - 1);
  while (from.Count() != 0) {
    TBasicDataObject* item = from.ItemAt(0);
    from.ExtractItem(item);
    to.Add(item);
  }
}

void Sorted(TCurrenciesList&) {}
void Sorted(TInterestRatesList& rates) { rates.SortByDate(); }

// The cached table, made and filled (and put in order) on first use.
template <class List>
List* CachedTable() {
  std::unique_ptr<List>& cached = Cached<List>();
  if (!cached) {
    std::unique_ptr<List> fresh = Loaded<List>();
    Sorted(*fresh);
    cached = std::move(fresh);
  }
  return cached.get();
}

// The cached table filled anew in place; null when none is cached.
template <class List>
List* ReloadedTable() {
  std::unique_ptr<List>& cached = Cached<List>();
  if (!cached) return nullptr;
  std::unique_ptr<List> fresh = Loaded<List>();
  ReplaceItems(*cached, *fresh);
  Sorted(*cached);
  return cached.get();
}

} // namespace

TCurrenciesList* CurrenciesList() { return CachedTable<TCurrenciesList>(); }
TCurrenciesList* ReloadCurrenciesList() { return ReloadedTable<TCurrenciesList>(); }
TInterestRatesList* InterestRatesList() { return CachedTable<TInterestRatesList>(); }
TInterestRatesList* ReloadInterestRatesList() { return ReloadedTable<TInterestRatesList>(); }

void ResetCachedTables() {
  Cached<TCurrenciesList>().reset();
  Cached<TInterestRatesList>().reset();
}

const TCurrency* FindCurrency(uint32_t currencyId) { return CurrenciesList()->ItemById(currencyId); }

uint32_t CurrencyIdByIsoCode(std::string_view code) {
  const std::string wanted = LowerAscii(code);
  const TCurrenciesList* list = CurrenciesList();
  for (uint32_t i = 0; i < list->Count(); ++i) {
    const TCurrency* currency = list->Item(i);
    if (currency && currency->Iso.AsLowerCase() == wanted) return currency->Id();
  }
  return 0;
}

std::string CurrencyIsoCode(uint32_t currencyId) {
  const TCurrency* currency = FindCurrency(currencyId);
  return currency ? currency->Iso.Value() : std::string();
}

} // namespace Qmdataspace
