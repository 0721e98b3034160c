// The registration of the fiscal device handlers.
#include "fiscal/core/fiscal_handlers.h"

#include "base/fiscal_registry.h"
#include "fiscal/core/emu_fiscal_handler.h"
#include "fiscal/core/novitus_fiscal_handler.h"

namespace tvx::fiscal {

void RegisterFiscalHandlers(TFiscalDevice& device) {
  device.RegisterHandler(new TNovitusFiscalDeviceHandler(&device));
  device.RegisterHandler(new TEmuFiscalDeviceHandler(&device));
}

} // namespace tvx::fiscal
