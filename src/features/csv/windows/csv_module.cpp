// The CSV exchange's feature module.
#include "features/csv/windows/csv_module.h"

#include "features/csv/windows/csv_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/list_commands.h"

namespace tvx::csvwindows {

// Connects the exchange to the program: two window factories go into the catalog under their class
// names, and the "AExchange" command runs ShowCsvExchange, which fetches its window by the name
// "TCsvWndEx".
void Install(tvx::kit::TAppServices& services) {
  tvx::kit::RegisterWindowClass("TCsvWnd", [] { return new TCsvWnd; });
  tvx::kit::RegisterWindowClass("TCsvWndEx", [] { return new TCsvWndEx; });
  services.Add(tvx::lists::kListCommands, tvx::lists::OpeningCommand("AExchange", &ShowCsvExchange));
}

} // namespace tvx::csvwindows
