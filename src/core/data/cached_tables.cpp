// The cached currency and interest-rate tables, kept in step with the store, and the currency
// lookups.
#include "core/data/cached_tables.h"

#include "core/basics/ascii_text.h"
#include "core/storage/db_storage.h"

#include <memory>

namespace Qmdataspace {

namespace {

// Moves every item of `from` into `to`, whose own items are deleted first.
void ReplaceItems(TBasicObjectList& to, TBasicObjectList& from) {
  while (to.Count() != 0) to.Delete(to.Count() - 1);
  while (from.Count() != 0) {
    TBasicDataObject* item = from.ItemAt(0);
    from.ExtractItem(item);
    to.Add(item);
  }
}

// Puts a freshly filled table in its order: the rate periods by their first day.
void Sorted(TCurrenciesList&) {}
void Sorted(TInterestRatesList& rates) { rates.SortByDate(); }

// The change stamp of the store's table of the type; 0 when there is none.
uint64_t TableStamp(TObjectType objectType) {
  const Dbstorage::TGlobalContainer* table = Dbstorage::DBStorage().ContainerByType(objectType);
  return table ? table->ChangeStamp() : 0;
}

// A cached copy of one store table: made and filled by its select on first use, and filled anew
// in place (the same list object, so that callers' pointers stay valid) whenever the table's
// change stamp differs from the one of the last fill: a row stored, changed or deleted, the
// store cleared or loaded, another company opened. The new rows are read first and replace the
// content only when they were all read; a failed fill raises and changes nothing, so the next
// use tries again.
template <class List>
class TCachedTable {
public:
  explicit TCachedTable(TObjectType objectType) : FObjectType(objectType) {}

  List* Current() {
    const uint64_t stamp = TableStamp(FObjectType);
    if (!FList) {
      FList = Loaded();
      FStamp = stamp;
    } else if (stamp != FStamp) {
      Refill(stamp);
    }
    return FList.get();
  }
  List* Reloaded() {
    if (!FList) return nullptr;
    Refill(TableStamp(FObjectType));
    return FList.get();
  }
  void Reset() { FList.reset(); }

private:
  static std::unique_ptr<List> Loaded() {
    auto list = std::make_unique<List>(nullptr, 0, 0);
    list->LoadItems(0);
    Sorted(*list);
    return list;
  }
  void Refill(uint64_t stamp) {
    std::unique_ptr<List> fresh = Loaded();
    ReplaceItems(*FList, *fresh);
    Sorted(*FList);
    FStamp = stamp;
  }

  TObjectType FObjectType;
  std::unique_ptr<List> FList;
  uint64_t FStamp = 0;
};

TCachedTable<TCurrenciesList>& CachedCurrencies() {
  static TCachedTable<TCurrenciesList> table(otCurrency);
  return table;
}

TCachedTable<TInterestRatesList>& CachedInterestRates() {
  static TCachedTable<TInterestRatesList> table(otInterestRate);
  return table;
}

} // namespace

TCurrenciesList* CurrenciesList() { return CachedCurrencies().Current(); }
TCurrenciesList* ReloadCurrenciesList() { return CachedCurrencies().Reloaded(); }
TInterestRatesList* InterestRatesList() { return CachedInterestRates().Current(); }
TInterestRatesList* ReloadInterestRatesList() { return CachedInterestRates().Reloaded(); }

void ResetCachedTables() {
  CachedCurrencies().Reset();
  CachedInterestRates().Reset();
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
