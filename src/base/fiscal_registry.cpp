// The registry of fiscal device handlers: each keeps its own section of the settings file.
#include "base/fiscal_registry.h"

#include <memory>

namespace {

std::unique_ptr<TFiscalDevice>& Instance() {
  static std::unique_ptr<TFiscalDevice> device;
  return device;
}

} // namespace

void TFiscalDevice::ReadAllFromIni(const TDBSafeMemIniFile& ini) {
  for (int32_t i = 0; i < FHandlers.getCount(); ++i) {
    try {
      FHandlers.getPointer(i)->ReadFromIni(ini);
    } catch (...) {
      // One handler's damaged section must not keep the others from their settings.
    }
  }
}

void TFiscalDevice::WriteAllToIni(TDBSafeMemIniFile& ini) {
  for (int32_t i = 0; i < FHandlers.getCount(); ++i) {
    try {
      FHandlers.getPointer(i)->WriteToIni(ini);
    } catch (...) {
      // As when reading: the next handler still writes its section.
    }
  }
}

TFiscalDeviceHandler* TFiscalDevice::FindHandlerByName(std::string_view name) const {
  for (int32_t i = 0; i < FHandlers.getCount(); ++i)
    if (FHandlers.getPointer(i)->Name() == name) return FHandlers.getPointer(i);
  return nullptr;
}

void TFiscalDevice::SetActiveHandler(TFiscalDeviceHandler* handler) {
  if (handler && FHandlers.getIndex(handler) < 0) return;
  FActiveHandler = handler;
}

TFiscalDevice& FiscalDevice() {
  if (!Instance()) Instance() = std::make_unique<TFiscalDevice>();
  return *Instance();
}

void ResetFiscalDevice() { Instance().reset(); }
