// The table of calculator commands and start-up hints, and the hooks that reach their windows.
#include "app/main/shell_commands.h"

#include "app/main/main_wnd.h"
#include "app/main/startup.h"
#include "app/main/vh_teaser_wnd.h"
#include "features/currencies/windows/currencies_list_wnd.h"
#include "features/customers/windows/customers_list_wnd.h"
#include "ui/kit/calc_launcher.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/lang_wnd.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/translator_wnd.h"

#include <array>
#include <utility>

namespace {

// Ties the main window's command, list and hint names to the code that answers them.
// InstallShellCommands walks two tables of name pairs and registers a handler for each row; the
// windows themselves open later, when a handler is called. The language and teaser windows run
// modally under a parent set for the call. Creating and freeing the shared windows is a separate
// pair of steps.
constexpr std::array<std::pair<const char*, TCalcType>, 8> kCalcCommands{{
    {"ALCSalary", TCalcType::ctLabourSalary},
    {"ACCSalary", TCalcType::ctCivilSalary},
    {"ATInterest", TCalcType::ctTaxInterest},
    {"ACInterest", TCalcType::ctCivilInterest},
    {"ADepreciation", TCalcType::ctDepreciation},
    {"AVerifier", TCalcType::ctVerifier},
    {"ACurrenciesCalc", TCalcType::ctCurrencies},
    {"AMileage", TCalcType::ctMileage},
}};

constexpr std::array<std::pair<const char*, int (*)()>, 12> kStartupHintWindows{{
    {"ShowWelcomeScreen", &ShowWelcomeScreen},
    {"ShowKPHint", &ShowKPHint},
    {"ShowDLHint", &ShowDLHint},
    {"ShowLayoutHint", &ShowLayoutHint},
    {"ShowPdfHint", &ShowPdfHint},
    {"ShowPaymentsHint", &ShowPaymentsHint},
    {"ShowBackupHint", &ShowBackupHint},
    {"ShowOnlineBackupHint", &ShowOnlineBackupHint},
    {"ShowAutoSaveHint", &ShowAutoSaveHint},
    {"ShowInternationalHint", &ShowInternationalHint},
    {"ShowCyclicInvoicesHint", &ShowCyclicInvoicesHint},
    {"ShowGUIHint", &ShowGUIHint},
}};

void ChooseLanguage(QWidget* parent) {
  TLangWnd window;
  // Declared after the window, so it is destroyed first, while the window it points to still
  // exists.
  TPopupParent popup(&window, parent);
  window.ShowModal();
}

void ShowTeaser() {
  // A reference to the shared window, so leaving this function does not destroy it;
  // FreeSharedWindows does.
  TVhTeaserWnd& window = VhTeaserWnd();
  TPopupParent popup(&window, MainWnd);
  window.ShowModal();
}

} // namespace

void InstallShellCommands() {
  StartupHooks().ChooseLanguage = &ChooseLanguage;
  // The handler keeps its own copy of kind and needs nothing of this loop when it runs later.
  for (const auto& [action, kind] : kCalcCommands)
    TQM280XAR17::SetCommandHandler(action, [kind = kind] { RunCalc(kind); });
  TQM280XAR17::SetCommandHandler("AVhTeaser", &ShowTeaser);
  TQM280XAR17::SetListWindowClass("ARecipientList", &CustomersListWnd);
  TQM280XAR17::SetListWindowClass("ACurrencies", &CurrenciesListWnd);
  // The hint functions return int; anything but 0 is reported as true.
  for (const auto& [name, show] : kStartupHintWindows)
    TQM280XAR17::SetStartupHint(name, [show = show] { return show() != 0; });
}

void CreateSharedWindows() {
  HTMLTipWnd().SetClientWidthForScreen();
  VhTeaserWnd();
  OrderWnd();
  TranslatorWnd();
}

void FreeSharedWindows() {
  // Frees in the reverse of the order in which CreateSharedWindows made them.
  FreeTranslatorWnd();
  FreeOrderWnd();
  FreeVhTeaserWnd();
  FreeHTMLTipWnd();
}
