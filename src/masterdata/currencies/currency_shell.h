// What the currencies' windows ask of the application shell above them (the rates date dialog,
// the list controls' dictionary of currency codes), as a port the shell fills at start-up; tests
// fill it with fakes. The storage file is written through the kit's store-changed hook.
#pragma once

#include "basics/date_time.h"

#include <functional>
#include <optional>

class QWidget;

namespace tvx::currencies {

struct TCurrencyShell {
  // Shows the dialog that asks for the day of the rates to download; the day after its OK,
  // nothing when it was cancelled.
  std::function<std::optional<TDateTime>(QWidget* parent)> AskRatesDate;
  // Rebuilds the dictionary of currency ids to ISO codes of the editable lists.
  std::function<void()> ReloadCurrencyIsoDictionary;
};

// The port; empty functions until the shell fills them (an empty date dialog counts as
// cancelled).
TCurrencyShell& CurrencyShell();
void SetCurrencyShell(TCurrencyShell shell);

} // namespace tvx::currencies
