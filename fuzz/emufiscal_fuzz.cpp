// Fuzz target: the fiscal printer emulator's state file read into a handler.
#include "core/base/settings_store.h"
#include "features/fiscal/rules/emu_fiscal_handler.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TEmuFiscalDeviceHandler handler(nullptr);
  try {
    TDBSafeMemIniFile ini;
    ini.SetBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    handler.ReadDeviceState(ini);
  } catch (const std::exception&) {
  }
  return 0;
}
