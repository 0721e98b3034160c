// A device that takes the connection and never answers: a loopback TCP port that listens (the
// system completes the connections; nobody reads them) or a pseudo-terminal whose other side is
// held open and never read. No thread of its own.
#pragma once

#include <string>

namespace tvx::fiscalprinter::testing {

class TSilentDevice {
public:
  TSilentDevice() = default;
  ~TSilentDevice();
  TSilentDevice(const TSilentDevice&) = delete;
  TSilentDevice& operator=(const TSilentDevice&) = delete;

  // Listens on a loopback TCP port; its number.
  int StartTcp();
  // Opens a new pseudo-terminal; its slave device's path.
  std::string StartPty();

  // The connections made to the TCP port since the last call (taken from its queue and closed).
  int TakeConnections();

private:
  int FListen = -1;
  int FMaster = -1;
  int FSlave = -1;
};

} // namespace tvx::fiscalprinter::testing
