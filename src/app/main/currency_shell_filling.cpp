// The currencies' windows' port filled with the shell's operations.
#include "app/main/currency_shell_filling.h"

#include "app/main/list_helpers.h"
#include "app/main/update_currency_rates_wnd.h"
#include "gui/kit/core/base_form.h"
#include "masterdata/currencies/currency_shell.h"

#include <optional>

// Builds a port locally, gives it a modal question for the rates date and the dictionary reload,
// then moves it into place complete.
void InstallCurrencyShell() {
  tvx::currencies::TCurrencyShell shell;
  shell.AskRatesDate = [](QWidget*) -> std::optional<TDateTime> {
    TUpdateCurrencyRatesWnd& dialog = UpdateCurrencyRatesWnd();
    // Any result but mrOk answers nullopt, so the caller can tell a cancelled question from a
    // date.
    if (dialog.ShowModal() != mrOk) return std::nullopt;
    return dialog.GetDate();
  };
  shell.ReloadCurrencyIsoDictionary = ReloadCurrencyIsoDictionary;
  tvx::currencies::SetCurrencyShell(std::move(shell));
}
