// The serial and TCP channels over file descriptors and poll().
#include "core/fiscalprinter/transport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tvx::fiscalprinter {

namespace {

// The most bytes one Discard drops.
constexpr std::size_t kMaxDiscardedBytes = 64 * 1024;

std::string SystemError(int error) { return std::strerror(error); }

int MillisecondsTo(TDeadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) return 0;
  return left.count() > 3600000 ? 3600000 : static_cast<int>(left.count());
}

// poll() on one descriptor until it is ready or the deadline passes; with an exchange wait
// provided, in slices with the wait between them. >0 ready, 0 the deadline passed, -1 failed
// (errno), kPollAborted when the exchange wait ended it.
constexpr int kPollAborted = -2;
int PollUntil(int fd, short events, TDeadline deadline) {
  const TExchangeWait wait = tvx::Ports().Get(kExchangeWaitPort, TExchangeWait());
  const int slice = static_cast<int>(kWaitSlice.count());
  while (true) {
    int timeout = MillisecondsTo(deadline);
    if (wait && timeout > slice) timeout = slice;
    pollfd p{fd, events, 0};
    const int ready = ::poll(&p, 1, timeout);
    if (ready < 0 && errno == EINTR) continue;
    if (ready != 0) return ready;
    if (MillisecondsTo(deadline) <= 0) return 0;
    if (wait && !wait()) return kPollAborted;
  }
}

class TFdTransport : public IFiscalTransport {
public:
  TFdTransport(int fd, bool serial) : FFd(fd), FSerial(serial) {}
  ~TFdTransport() override { Close(); }

  bool Write(std::string_view bytes, TDeadline deadline, std::string& error) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      if (FFd < 0) {
        error = "closed";
        return false;
      }
      const int ready = PollUntil(FFd, POLLOUT, deadline);
      if (ready <= 0) {
        error = ready == 0 ? "time-out" : ready == kPollAborted ? kExchangeAborted : SystemError(errno);
        return false;
      }
      const ssize_t n = FSerial ? ::write(FFd, bytes.data() + done, bytes.size() - done)
                                : ::send(FFd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n < 0) {
        if (errno == EAGAIN || errno == EINTR) continue;
        error = SystemError(errno);
        return false;
      }
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  long Read(char* buffer, std::size_t size, TDeadline deadline, std::string& error) override {
    while (true) {
      if (FFd < 0) {
        error = "closed";
        return -1;
      }
      const int ready = PollUntil(FFd, POLLIN, deadline);
      if (ready < 0) {
        error = ready == kPollAborted ? kExchangeAborted : SystemError(errno);
        return -1;
      }
      if (ready == 0) return 0;
      const ssize_t n = ::read(FFd, buffer, size);
      if (n > 0) return n;
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      error = n == 0 ? "the connection was closed" : SystemError(errno);
      return -1;
    }
  }

  void Discard() override {
    if (FFd < 0) return;
    if (FSerial) ::tcflush(FFd, TCIFLUSH);
    char buffer[512];
    // A printer that never stops sending would hold the drop for ever: what is left of an answer
    // is far less than this, and the next answer's reading judges whatever follows.
    for (std::size_t dropped = 0; dropped < kMaxDiscardedBytes;) {
      pollfd p{FFd, POLLIN, 0};
      if (::poll(&p, 1, 0) <= 0 || (p.revents & POLLIN) == 0) break;
      const ssize_t n = ::read(FFd, buffer, sizeof buffer);
      if (n <= 0) break;
      dropped += static_cast<std::size_t>(n);
    }
  }

  void Close() override {
    if (FFd < 0) return;
    if (FSerial) ::ioctl(FFd, TIOCNXCL);
    ::close(FFd);
    FFd = -1;
  }

private:
  int FFd;
  bool FSerial;
};

speed_t SpeedCode(int speed) {
  switch (speed) {
  case 110: return B110;
  case 300: return B300;
  case 600: return B600;
  case 1200: return B1200;
  case 2400: return B2400;
  case 4800: return B4800;
  case 9600: return B9600;
  case 19200: return B19200;
  case 38400: return B38400;
  case 57600: return B57600;
  case 115200: return B115200;
  case 230400: return B230400;
  default: return B0;
  }
}

tcflag_t SizeFlag(int bits) {
  switch (bits) {
  case 5: return CS5;
  case 6: return CS6;
  case 7: return CS7;
  default: return CS8;
  }
}

// Opens the device without becoming its controlling terminal, exclusively: -1 with the reason
// when it is missing, busy or no terminal.
int OpenExclusive(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = SystemError(errno);
    return -1;
  }
  if (!::isatty(fd)) {
    error = "not a serial device";
    ::close(fd);
    return -1;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0) {
    error = SystemError(errno == EWOULDBLOCK ? EBUSY : errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

std::unique_ptr<IFiscalTransport> OpenSerial(const TPortConfig& config, std::string& error) {
  const speed_t speed = SpeedCode(config.Speed);
  if (speed == B0) {
    error = "speed " + std::to_string(config.Speed) + " is not supported";
    return nullptr;
  }
  if (config.DataBits < 5 || config.DataBits > 8) {
    error = "data bits " + std::to_string(config.DataBits) + " are not supported";
    return nullptr;
  }
  const std::string path = SerialDevicePath(config.PortName);
  const int fd = OpenExclusive(path, error);
  if (fd < 0) {
    error = path + ": " + error;
    return nullptr;
  }
  auto transport = std::make_unique<TFdTransport>(fd, true);
  termios tio{};
  if (::tcgetattr(fd, &tio) != 0) {
    error = path + ": " + SystemError(errno);
    return nullptr;
  }
  ::cfmakeraw(&tio);
  ::cfsetispeed(&tio, speed);
  ::cfsetospeed(&tio, speed);
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  tio.c_cflag |= SizeFlag(config.DataBits) | CLOCAL | CREAD;
  if (config.Parity == "O") tio.c_cflag |= PARENB | PARODD;
  if (config.Parity == "E") tio.c_cflag |= PARENB;
  if (config.Parity == "M") tio.c_cflag |= PARENB | CMSPAR | PARODD;
  if (config.Parity == "S") tio.c_cflag |= PARENB | CMSPAR;
  if (config.StopBits == 2) tio.c_cflag |= CSTOPB;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (config.FlowControl == "X") tio.c_iflag |= IXON | IXOFF;
  if (config.FlowControl == "H") tio.c_cflag |= CRTSCTS;
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
    error = path + ": " + SystemError(errno);
    return nullptr;
  }
  ::tcflush(fd, TCIOFLUSH);
  return transport;
}

std::unique_ptr<IFiscalTransport> OpenTcp(const TPortConfig& config, std::string& error) {
  const std::string where = config.Host + ":" + std::to_string(config.Port);
  if (config.Host.empty() || config.Port <= 0 || config.Port > 65535) {
    error = where + ": no host or port";
    return nullptr;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(config.Port);
  if (const int rc = ::getaddrinfo(config.Host.c_str(), service.c_str(), &hints, &found); rc != 0) {
    error = where + ": " + ::gai_strerror(rc);
    return nullptr;
  }
  const int timeout = config.ConnectionTimeout > 0 ? config.ConnectionTimeout : kDefaultTcpTimeout;
  const TDeadline deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
  error = where + ": no address";
  for (addrinfo* a = found; a; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      error = where + ": " + SystemError(errno);
      continue;
    }
    int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
      const int ready = PollUntil(fd, POLLOUT, deadline);
      if (ready == 0 || ready == kPollAborted) {
        error = ready == 0 ? where + ": the connection timed out" : std::string(kExchangeAborted);
        ::close(fd);
        break;
      }
      int soError = 0;
      socklen_t length = sizeof soError;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length);
      rc = soError == 0 && ready > 0 ? 0 : -1;
      errno = soError;
    }
    if (rc == 0) {
      ::freeaddrinfo(found);
      const int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      error.clear();
      return std::make_unique<TFdTransport>(fd, false);
    }
    error = where + ": " + SystemError(errno);
    ::close(fd);
  }
  ::freeaddrinfo(found);
  return nullptr;
}

} // namespace

std::unique_ptr<IFiscalTransport> OpenTransport(const TPortConfig& config, std::string& error) {
  switch (config.Kind) {
  case TPortKind::Serial: return OpenSerial(config, error);
  case TPortKind::Tcp: return OpenTcp(config, error);
  case TPortKind::Hub: break;
  }
  error = "OICCommHub";
  return nullptr;
}

bool ProbeSerialDevice(const std::string& path) {
  std::string error;
  const int fd = OpenExclusive(path, error);
  if (fd < 0) return false;
  ::ioctl(fd, TIOCNXCL);
  ::close(fd);
  return true;
}

std::vector<std::string> DetectSerialPorts() {
  std::vector<std::string> ports;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/tty", error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("ttyS", 0) != 0 && name.rfind("ttyUSB", 0) != 0 && name.rfind("ttyACM", 0) != 0) continue;
    std::error_code missing;
    if (!std::filesystem::exists(entry.path() / "device", missing)) continue;
    const std::string path = "/dev/" + name;
    if (ProbeSerialDevice(path)) ports.push_back(path);
  }
  std::sort(ports.begin(), ports.end());
  return ports;
}

} // namespace tvx::fiscalprinter
