// The currencies' feature module.
#include "masterdata/currencies/currencies_module.h"

#include "masterdata/currencies/currency_windows.h"

namespace tvx::currencies {

void Install(tvx::kit::TAppServices& /*services*/) { RegisterCurrencyWindows(); }

} // namespace tvx::currencies
