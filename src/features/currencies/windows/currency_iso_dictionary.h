// The editable lists' dictionary of currency ISO codes by id, built from the currencies select.
#pragma once

class TSmartListDictionary;

namespace tvx::currencies {

// Built from the currencies select on the first call and kept.
TSmartListDictionary& CurrencyIsoDictionary();
// Builds the kept dictionary anew; nothing when none was built yet.
void ReloadCurrencyIsoDictionary();
// Tests: drops the kept dictionary.
void ResetCurrencyIsoDictionary();

} // namespace tvx::currencies
