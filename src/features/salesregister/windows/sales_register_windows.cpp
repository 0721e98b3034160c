// The sales register's windows in the window catalog.
#include "features/salesregister/windows/sales_register_windows.h"

#include "features/salesregister/windows/new_sales_register_wnd.h"
#include "features/salesregister/windows/sales_report_dialogs.h"
#include "ui/kit/window_catalog.h"

#include <stdexcept>
#include <string>

namespace {

// Hands out the register's dialogs from the window catalog, where each class is known by its name.
// The accessors at the end go through one lookup helper, which registers the classes on demand, so
// a caller may ask for a dialog without any set-up call.
template <class T>
void Register(const char* name) {
  tvx::kit::RegisterWindowClass(name, [] { return new T; });
}

template <class T>
T& Window(const char* name) {
  // One missing name registers all five classes, so the first accessor called prepares the names
  // for the others too.
  if (!tvx::kit::IsWindowClassRegistered(name)) RegisterSalesRegisterWindows();
  T* window = tvx::kit::CatalogWindowAs<T>(name);
  // The accessors return references, so a null from the catalog has to end here as an exception.
  if (!window) throw std::logic_error(std::string("the window catalog holds no ") + name);
  return *window;
}

} // namespace

void RegisterSalesRegisterWindows() {
  Register<TNewSalesRegisterWnd>("TNewSalesRegisterWnd");
  Register<TPrintSalesReportFormatWnd>("TPrintSalesReportFormatWnd");
  Register<TPrintSalesReportWnd>("TPrintSalesReportWnd");
  Register<TPdfSalesReportWnd>("TPdfSalesReportWnd");
  Register<THtmlSalesReportWnd>("THtmlSalesReportWnd");
}

TNewSalesRegisterWnd& NewSalesRegisterWnd() { return Window<TNewSalesRegisterWnd>("TNewSalesRegisterWnd"); }
TPrintSalesReportWnd& PrintSalesReportWnd() { return Window<TPrintSalesReportWnd>("TPrintSalesReportWnd"); }
TPdfSalesReportWnd& PdfSalesReportWnd() { return Window<TPdfSalesReportWnd>("TPdfSalesReportWnd"); }
THtmlSalesReportWnd& HtmlSalesReportWnd() { return Window<THtmlSalesReportWnd>("THtmlSalesReportWnd"); }
TPrintSalesReportFormatWnd& PrintSalesReportFormatWnd() {
  return Window<TPrintSalesReportFormatWnd>("TPrintSalesReportFormatWnd");
}
