// The cached currency table and its lookups.
#include "data/cached_tables.h"

#include "basics/ascii_text.h"

#include <memory>

namespace Qmdataspace {

namespace {

std::unique_ptr<TCurrenciesList>& CachedCurrencies() {
  static std::unique_ptr<TCurrenciesList> list;
  return list;
}

// A new table without owner, filled by its select; raises when the fill fails.
std::unique_ptr<TCurrenciesList> LoadCurrencies() {
  auto list = std::make_unique<TCurrenciesList>(nullptr, 0, 0);
  list->LoadItems(0);
  return list;
}

// Moves every item of `from` into `to`, whose own items are deleted first.
void ReplaceItems(TCurrenciesList& to, TCurrenciesList& from) {
  while (to.Count() != 0) to.Delete(to.Count() - 1);
  while (from.Count() != 0) {
    TBasicDataObject* item = from.ItemAt(0);
    from.ExtractItem(item);
    to.Add(item);
  }
}

} // namespace

TCurrenciesList* CurrenciesList() {
  std::unique_ptr<TCurrenciesList>& cached = CachedCurrencies();
  if (!cached) cached = LoadCurrencies();
  return cached.get();
}

TCurrenciesList* ReloadCurrenciesList() {
  std::unique_ptr<TCurrenciesList>& cached = CachedCurrencies();
  if (!cached) return nullptr;
  std::unique_ptr<TCurrenciesList> fresh = LoadCurrencies();
  ReplaceItems(*cached, *fresh);
  return cached.get();
}

void ResetCachedTables() { CachedCurrencies().reset(); }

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
