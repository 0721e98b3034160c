// The port of the currencies' windows to the application shell.
#include "masterdata/currencies/currency_shell.h"

#include <utility>

namespace tvx::currencies {

TCurrencyShell& CurrencyShell() {
  static TCurrencyShell shell;
  return shell;
}

void SetCurrencyShell(TCurrencyShell shell) { CurrencyShell() = std::move(shell); }

} // namespace tvx::currencies
