// The rules of the currencies list and the currency editor without their controls: the caption,
// the rates update and the restore of the built-in table on the server, and the editor's fields.
#pragma once

#include "core/basics/date_time.h"

#include <cstdint>
#include <optional>
#include <string>

class TSmartColsRange;

namespace Qmdataspace {
class TCurrency;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::currencies {

inline constexpr const char* kCurrenciesListSection = "CURRENCIESLISTWND";
inline constexpr const char* kCurrencySection = "CURRENCYWND";

// "Currencies (total count: %s / visible: %s)" in the GUI language.
std::string CurrenciesListCaption(int total, int visible);

// Asks the server to store the bank's rates of the day (or the latest ones before it) in the
// currencies; true when it did. A failed download is shown through the prompter with what the
// rates layer reported, else as tables not found.
bool UpdateExchangeRates(TDateTime date, tvx::IPrompter& prompter);
// After the question "RestorePrompt" (No gives false), asks the server to restore the built-in
// currency table; true when asked.
bool RestoreDefaultCurrencies(tvx::IPrompter& prompter);
// Rebuilds both cached forms of the currency table: the dictionary of the editable lists (through
// the program's services) and the currency table itself.
void ReloadCurrencyCaches();

// The editor's fields as its controls hold them.
struct TCurrencyEntries {
  std::string NamePl;
  std::string NamePlPlural24;
  std::string NamePlPlural59;
  std::string NameEn;
  std::string Iso;
  std::string Sign;
  std::optional<double> Rate; // as its field reads it; none for a text that is no rate
  uint32_t Denominator = 1;   // shown only
  TDateTime RateDate = EmptyDate;
};
TCurrencyEntries LoadCurrencyEntries(const Qmdataspace::TCurrency& currency);
// The home currency's names and sign are not edited, and it has no rate.
bool IsHomeCurrency(const Qmdataspace::TCurrency& currency);
// The rate is checked (not for the home currency): unreadable or not above 0 gives an error and
// false, nothing stored. Then the sign, rate, rate date and names (trimmed) go into the
// currency; the ISO code and the denominator are never written.
bool StoreCurrencyEntries(const TCurrencyEntries& entries, Qmdataspace::TCurrency& currency, tvx::IPrompter& prompter);
// The columns the editor's update sends: 327, 330, 331, 322, 325, 323, 324.
TSmartColsRange EditedCurrencyColumns();

} // namespace tvx::currencies
