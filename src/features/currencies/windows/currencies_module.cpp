// The currencies' feature module.
#include "features/currencies/windows/currencies_module.h"

#include "features/currencies/windows/currency_windows.h"

namespace tvx::currencies {

void Install(tvx::kit::TAppServices& /*services*/) { RegisterCurrencyWindows(); }

} // namespace tvx::currencies
