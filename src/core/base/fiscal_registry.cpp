// The registry of fiscal device handlers: each keeps its own section of the settings file.
#include "core/base/fiscal_registry.h"

#include "core/base/settings_store.h"

#include <memory>

namespace {

// Holds the one registry of the process behind a pointer that starts null, is filled on first use
// and can be swapped for an empty registry. Handlers are registered first; after that the registry
// can load or save their settings, find them by name and make one of them active. A handler
// activates itself by asking its parent registry, which accepts only handlers it holds.
std::unique_ptr<TFiscalDevice>& DeviceInstance() {
  static std::unique_ptr<TFiscalDevice> device;
  return device;
}

} // namespace

// Only stores the parent; the handler joins the registry through RegisterHandler.
TFiscalDeviceHandler::TFiscalDeviceHandler(TFiscalDevice* parent, std::string name, std::string iniSectionName)
    : FParent(parent), FName(std::move(name)), FIniSectionName(std::move(iniSectionName)) {}

void TFiscalDeviceHandler::WriteToIni(TDBSafeMemIniFile& ini) {
  ini.WriteString(FIniSectionName, "Header", TAppSettingsBase::EncodeSpecialChars(FHeader));
  ini.WriteBool(FIniSectionName, "PrintFooter", FPrintFooter);
  ini.WriteString(FIniSectionName, "Footer", TAppSettingsBase::EncodeSpecialChars(FFooter));
  ini.WriteBool(FIniSectionName, "PrintSystemNumber", FPrintSystemNumber);
}

void TFiscalDeviceHandler::ReadFromIni(const TDBSafeMemIniFile& ini) {
  // The default is encoded because the result is decoded whichever way it came; a plain default
  // would be decoded without having been encoded.
  FHeader = TAppSettingsBase::DecodeSpecialChars(
      ini.ReadString(FIniSectionName, "Header", TAppSettingsBase::EncodeSpecialChars(FHeader)));
  FPrintFooter = ini.ReadBool(FIniSectionName, "PrintFooter", FPrintFooter);
  FFooter = TAppSettingsBase::DecodeSpecialChars(
      ini.ReadString(FIniSectionName, "Footer", TAppSettingsBase::EncodeSpecialChars(FFooter)));
  FPrintSystemNumber = ini.ReadBool(FIniSectionName, "PrintSystemNumber", FPrintSystemNumber);
}

void TFiscalDeviceHandler::Activate() {
  if (FParent) FParent->SetActiveHandler(this);
}

TFiscalDeviceHandler* TFiscalDevice::GetHandlers(int32_t index) const {
  if (index < 0 || index >= FHandlers.getCount()) return nullptr;
  return FHandlers.getPointer(index);
}

void TFiscalDevice::ReadAllFromIni(const TDBSafeMemIniFile& ini) {
  for (int32_t i = 0; i < FHandlers.getCount(); ++i) {
    // The try sits inside the loop, so a throw ends one handler's turn and not the whole pass.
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

// With equal names the one registered first is found.
TFiscalDeviceHandler* TFiscalDevice::FindHandlerByName(std::string_view name) const {
  for (int32_t i = 0; i < FHandlers.getCount(); ++i)
    if (FHandlers.getPointer(i)->Name() == name) return FHandlers.getPointer(i);
  return nullptr;
}

void TFiscalDevice::SetActiveHandler(TFiscalDeviceHandler* handler) {
  // Compares by pointer, so an unregistered handler with a registered name is refused and the
  // active one stays.
  if (handler && FHandlers.getIndex(handler) < 0) return;
  FActiveHandler = handler;
}

TFiscalDevice& FiscalDevice() {
  if (!DeviceInstance()) DeviceInstance() = std::make_unique<TFiscalDevice>();
  return *DeviceInstance();
}

// Pointers to the old handlers and references from FiscalDevice() are invalid afterwards, and no
// handler is active until some are registered again.
void RecreateFiscalDevice() { DeviceInstance() = std::make_unique<TFiscalDevice>(); }
