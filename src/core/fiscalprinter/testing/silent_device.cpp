// The device that never answers.
#include "core/fiscalprinter/testing/silent_device.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

namespace tvx::fiscalprinter::testing {

// Plays a mute device over a loopback TCP socket or a pseudo-terminal; the descriptors opened by
// the two starts stay open until the destructor closes those that are not -1.
TSilentDevice::~TSilentDevice() {
  for (const int fd : {FListen, FMaster, FSlave})
    if (fd >= 0) ::close(fd);
}

int TSilentDevice::StartTcp() {
  FListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Port 0 in the zeroed address lets the system choose a free port, and getsockname writes the
  // chosen one back into it.
  if (FListen < 0 || ::bind(FListen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(FListen, 16) != 0 || ::getsockname(FListen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("listen");
  return ntohs(address.sin_port);
}

std::string TSilentDevice::StartPty() {
  termios raw{};
  ::cfmakeraw(&raw);
  char name[128] = {};
  if (::openpty(&FMaster, &FSlave, name, &raw, nullptr) != 0) throw std::runtime_error("openpty");
  // The slave stays open here too, so that the terminal keeps its settings between the opens.
  return name;
}

int TSilentDevice::TakeConnections() {
  int count = 0;
  // The listening socket does not block, so accept4 fails once the queue is empty and that ends
  // the loop; without a listener the count is 0.
  while (FListen >= 0) {
    const int fd = ::accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) break;
    ::close(fd);
    ++count;
  }
  return count;
}

} // namespace tvx::fiscalprinter::testing
