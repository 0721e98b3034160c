// The CSV exchange's feature module.
#include "exchange/csvwindows/csv_module.h"

#include "exchange/csvwindows/csv_wnd.h"
#include "gui/kit/core/app_services.h"
#include "gui/kit/core/window_catalog.h"
#include "gui/lists/core/list_commands.h"

namespace tvx::csvwindows {

// `ShowCsvExchange` goes in by address and is not called here, so installing opens no window; both
// window classes are registered before the list command that leads to the exchange.
void Install(tvx::kit::TAppServices& services) {
  tvx::kit::RegisterWindowClass("TCsvWnd", [] { return new TCsvWnd; });
  tvx::kit::RegisterWindowClass("TCsvWndEx", [] { return new TCsvWndEx; });
  services.Add(tvx::lists::kListCommands, tvx::lists::OpeningCommand("AExchange", &ShowCsvExchange));
}

} // namespace tvx::csvwindows
