// The currency ISO dictionary of the lists.
#include "features/currencies/windows/currency_iso_dictionary.h"

#include "core/data/cached_tables.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "ui/smartlist/smart_list_values.h"

#include <memory>

namespace tvx::currencies {

namespace {

// A null pointer means "not built yet", which is the state Reload and Reset rely on.
std::unique_ptr<TSmartListDictionary>& KeptDictionary() {
  static std::unique_ptr<TSmartListDictionary> dictionary;
  return dictionary;
}

std::unique_ptr<TSmartListDictionary> BuiltDictionary() {
  TSelectQuery query;
  query.SetObjectType(Qmdataspace::kCurrenciesSelect);
  query.Execute();
  auto dictionary = std::make_unique<TSmartListDictionary>();
  for (uint32_t r = 0; r < query.FResult.RecordCount(); ++r) {
    const TSelectRecord& record = *query.FResult.RecordAt(r);
    const TSelectField* id = record.FieldBySymbol(CURRENCY_ID);
    const TSelectField* iso = record.FieldBySymbol(CURRENCY_ISO);
    // A row without an id cannot be looked up and is skipped; one without a code is kept with an
    // empty caption.
    if (!id) continue;
    dictionary->Add(id->AsInteger(), iso ? iso->AsUtf8() : std::string());
  }
  return dictionary;
}

} // namespace

// The reference holds only until the next reload or reset, which destroys the dictionary behind
// it, so callers should ask again instead of keeping it.
TSmartListDictionary& CurrencyIsoDictionary() {
  std::unique_ptr<TSmartListDictionary>& kept = KeptDictionary();
  if (!kept) kept = BuiltDictionary();
  return *kept;
}

void ReloadCurrencyIsoDictionary() {
  std::unique_ptr<TSmartListDictionary>& kept = KeptDictionary();
  // The new dictionary is complete before it replaces the old one.
  if (kept) kept = BuiltDictionary();
}

void ResetCurrencyIsoDictionary() { KeptDictionary().reset(); }

} // namespace tvx::currencies
