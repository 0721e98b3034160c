// The program's one registry of ports.
#include "core/basics/port_registry.h"

namespace tvx {

TPortRegistry& Ports() {
  static TPortRegistry registry;
  return registry;
}

} // namespace tvx
