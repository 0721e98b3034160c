// Fuzz target: a settings file read into the program's settings.
#include "core/base/settings.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
  TMySettings settings;
  try {
    settings.LoadFromStream(stream);
  } catch (const std::exception&) {
  }
  return 0;
}
