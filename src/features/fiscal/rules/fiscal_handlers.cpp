// The registration of the fiscal device handlers.
#include "features/fiscal/rules/fiscal_handlers.h"

#include "core/base/fiscal_registry.h"
#include "features/fiscal/rules/emu_fiscal_handler.h"
#include "features/fiscal/rules/novitus_fiscal_handler.h"

namespace tvx::fiscal {

void RegisterFiscalHandlers(TFiscalDevice& device) {
  device.RegisterHandler(new TNovitusFiscalDeviceHandler(&device));
  device.RegisterHandler(new TEmuFiscalDeviceHandler(&device));
}

} // namespace tvx::fiscal
