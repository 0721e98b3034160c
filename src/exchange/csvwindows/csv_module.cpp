// The CSV exchange's feature module.
#include "exchange/csvwindows/csv_module.h"

#include "exchange/csvwindows/csv_wnd.h"
#include "gui/kit/core/window_catalog.h"

namespace tvx::csvwindows {

void Install(tvx::kit::TAppServices& /*services*/) {
  tvx::kit::RegisterWindowClass("TCsvWnd", [] { return new TCsvWnd; });
  tvx::kit::RegisterWindowClass("TCsvWndEx", [] { return new TCsvWndEx; });
}

} // namespace tvx::csvwindows
