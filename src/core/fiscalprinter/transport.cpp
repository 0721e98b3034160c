// The serial and TCP channels over file descriptors and poll(); the host lookup on a thread of
// its own.
#include "core/fiscalprinter/transport.h"

#include "core/base/text_lookup.h"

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
#include <system_error>

namespace tvx::fiscalprinter {

namespace {

// The texts of the channels are the printer's.
constexpr const char* kChannelSection = "NOVITUS";

// The most bytes one Discard drops.
constexpr std::size_t kMaxDiscardedBytes = 64 * 1024;

TChannelError Failure(TChannelFault fault, int code = 0, std::string where = {}) {
  return {fault, code, std::move(where)};
}
// A failed call's errno: a connection the other side ended is told as closed.
TChannelError SystemFailure(int error, std::string where = {}) {
  if (error == EPIPE || error == ECONNRESET) return Failure(TChannelFault::Closed, 0, std::move(where));
  return Failure(TChannelFault::System, error, std::move(where));
}

// Rounds down and clamps to 0 to 3600000, so that the result fits the int poll takes. With 0.9 ms
// left it already gives 0, which PollUntil counts as passed; a deadline further off than an hour
// is simply waited for in several rounds.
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
    // Worked out anew in each round from the fixed deadline, so that slices and interrupted polls
    // do not lengthen the wait. With 50 ms left and a wait provided, the polls take about 20, 20
    // and 10 ms. A deadline already past still polls once with 0 and so finds a descriptor that is
    // ready.
    int timeout = MillisecondsTo(deadline);
    if (wait && timeout > slice) timeout = slice;
    pollfd p{fd, events, 0};
    const int ready = ::poll(&p, 1, timeout);
    if (ready < 0 && errno == EINTR) continue;
    // Above zero may also mean an error or a hang-up on the descriptor; the caller's next read,
    // write or SO_ERROR tells which.
    if (ready != 0) return ready;
    // The deadline is tested before the wait function runs, so a wait that has used up its time is
    // told as timed out and not as aborted.
    if (MillisecondsTo(deadline) <= 0) return 0;
    if (wait && !wait()) return kPollAborted;
  }
}

// Owns its descriptor, which must be non-blocking: all waiting is done in PollUntil, and a read or
// write that blocked would outlast the deadline. FFd is -1 once closed, and Write and Read then
// fail as Closed.
class TFdTransport : public IFiscalTransport {
public:
  TFdTransport(int fd, bool serial) : FFd(fd), FSerial(serial) {}
  ~TFdTransport() override { Close(); }

  // One deadline covers all the bytes, however many partial writes they take. After a failure some
  // of them may already have gone out, and the error does not say how many. Empty input succeeds
  // without touching the descriptor.
  bool Write(std::string_view bytes, TDeadline deadline, TChannelError& error) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      if (FFd < 0) {
        error = Failure(TChannelFault::Closed);
        return false;
      }
      const int ready = PollUntil(FFd, POLLOUT, deadline);
      if (ready <= 0) {
        error = ready == 0              ? Failure(TChannelFault::WriteTimedOut)
                : ready == kPollAborted ? Failure(TChannelFault::Aborted)
                                        : SystemFailure(errno);
        return false;
      }
      // A write to a socket the other side has closed would raise SIGPIPE, which by default ends
      // the process; MSG_NOSIGNAL turns it into EPIPE, told as Closed. send works on sockets only,
      // hence plain write for the terminal.
      const ssize_t n = FSerial ? ::write(FFd, bytes.data() + done, bytes.size() - done)
                                : ::send(FFd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n < 0) {
        // Readiness can be gone by the time of the call; polling again keeps to the same deadline.
        if (errno == EAGAIN || errno == EINTR) continue;
        error = SystemFailure(errno);
        return false;
      }
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  // Returns the first bytes that come, without waiting to fill the buffer, so a caller that needs
  // a whole answer must call again. The size must be above zero, because a read of no bytes
  // returns 0 and would be taken for a closed channel.
  long Read(char* buffer, std::size_t size, TDeadline deadline, TChannelError& error) override {
    while (true) {
      if (FFd < 0) {
        error = Failure(TChannelFault::Closed);
        return -1;
      }
      const int ready = PollUntil(FFd, POLLIN, deadline);
      if (ready < 0) {
        error = ready == kPollAborted ? Failure(TChannelFault::Aborted) : SystemFailure(errno);
        return -1;
      }
      if (ready == 0) return 0;
      const ssize_t n = ::read(FFd, buffer, size);
      if (n > 0) return n;
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      // The end of the stream, where read gives 0, becomes -1 with Closed, since 0 from this
      // method means that nothing came in time.
      error = n == 0 ? Failure(TChannelFault::Closed) : SystemFailure(errno);
      return -1;
    }
  }

  void Discard() override {
    if (FFd < 0) return;
    // Empties the terminal's input queue in one call; the loop below takes what is still readable,
    // and for TCP does all the work.
    if (FSerial) ::tcflush(FFd, TCIFLUSH);
    char buffer[512];
    // A printer that never stops sending would hold the drop for ever: what is left of an answer
    // is far less than this, and the next answer's reading judges whatever follows.
    for (std::size_t dropped = 0; dropped < kMaxDiscardedBytes;) {
      pollfd p{FFd, POLLIN, 0};
      // The zero time-out makes this a look, not a wait. Errors just end the drop and are left for
      // the next Read or Write to report.
      if (::poll(&p, 1, 0) <= 0 || (p.revents & POLLIN) == 0) break;
      const ssize_t n = ::read(FFd, buffer, sizeof buffer);
      if (n <= 0) break;
      dropped += static_cast<std::size_t>(n);
    }
  }

  // May be called again after the channel is closed; the destructor relies on that.
  void Close() override {
    if (FFd < 0) return;
    // Exclusive mode belongs to the terminal, not to this descriptor: if another descriptor kept
    // the terminal open, it would stay on after the close and later opens would fail as busy.
    if (FSerial) ::ioctl(FFd, TIOCNXCL);
    ::close(FFd);
    FFd = -1;
  }

private:
  int FFd;
  bool FSerial;
};

// termios takes its own codes, not plain numbers. B0, which would mean hanging up the line, serves
// here as the mark of an unknown speed, and OpenSerial refuses it.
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

// OpenSerial lets only 5 to 8 through, so the default stands for 8.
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
int OpenExclusive(const std::string& path, TChannelError& error) {
  // O_NONBLOCK keeps the open from waiting for a modem's carrier and stays on for the reads and
  // writes that follow.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = SystemFailure(errno, path);
    return -1;
  }
  if (!::isatty(fd)) {
    error = Failure(TChannelFault::NotSerial, 0, path);
    ::close(fd);
    return -1;
  }
  // The two locks cover different rivals: flock stops programs that also take the lock, even if
  // they opened the device earlier, while TIOCEXCL makes later ordinary opens fail.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0) {
    // A lock held elsewhere gives EWOULDBLOCK, turned into EBUSY so that the user reads the text
    // for a busy port. The errno is stored before the close, which could change it.
    error = SystemFailure(errno == EWOULDBLOCK ? EBUSY : errno, path);
    ::close(fd);
    return -1;
  }
  return fd;
}

std::unique_ptr<IFiscalTransport> OpenSerial(const TPortConfig& config, TChannelError& error) {
  const std::string path = SerialDevicePath(config.PortName);
  const speed_t speed = SpeedCode(config.Speed);
  // Speed and data bits are checked before the open, so a bad configuration leaves the device
  // untouched.
  if (speed == B0) {
    error = Failure(TChannelFault::SpeedNotSupported, config.Speed, path);
    return nullptr;
  }
  if (config.DataBits < 5 || config.DataBits > 8) {
    error = Failure(TChannelFault::DataBitsNotSupported, config.DataBits, path);
    return nullptr;
  }
  const int fd = OpenExclusive(path, error);
  if (fd < 0) return nullptr;
  // From here the transport owns the descriptor, so each early return below closes it and lifts
  // the exclusive mode.
  auto transport = std::make_unique<TFdTransport>(fd, true);
  termios tio{};
  if (::tcgetattr(fd, &tio) != 0) {
    error = SystemFailure(errno, path);
    return nullptr;
  }
  ::cfmakeraw(&tio);
  ::cfsetispeed(&tio, speed);
  ::cfsetospeed(&tio, speed);
  // The settings start from what the device had before, so every field chosen below is cleared
  // first; otherwise an earlier user's parity or second stop bit would remain.
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  // CLOCAL ignores the modem control lines, and CREAD turns the receiver on.
  tio.c_cflag |= SizeFlag(config.DataBits) | CLOCAL | CREAD;
  // PARODD picks odd parity, or with CMSPAR the constant mark bit; without it they are even and
  // space. Any other letter leaves parity off, and any StopBits but 2 means one stop bit.
  if (config.Parity == "O") tio.c_cflag |= PARENB | PARODD;
  if (config.Parity == "E") tio.c_cflag |= PARENB;
  if (config.Parity == "M") tio.c_cflag |= PARENB | CMSPAR | PARODD;
  if (config.Parity == "S") tio.c_cflag |= PARENB | CMSPAR;
  if (config.StopBits == 2) tio.c_cflag |= CSTOPB;
  // cfmakeraw clears IXON but not the other two, which could linger from earlier settings.
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (config.FlowControl == "X") tio.c_iflag |= IXON | IXOFF;
  if (config.FlowControl == "H") tio.c_cflag |= CRTSCTS;
  // With both at zero a read returns at once with what is there, leaving the waiting to poll.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
    error = SystemFailure(errno, path);
    return nullptr;
  }
  ::tcflush(fd, TCIOFLUSH);
  return transport;
}

// The addresses of the host by the deadline; an address in numbers is read at once, a name is
// looked up on a thread of its own while the exchange waits in its slices. False with the reason
// otherwise.
bool LookUp(const TPortConfig& config, TDeadline deadline, const std::string& where,
            std::vector<tvx::THostAddress>& addresses, TChannelError& error) {
  std::unique_ptr<tvx::THostLookupRun> lookup;
  // A system_error from starting the lookup becomes a channel error instead of leaving
  // OpenTransport as an exception.
  try {
    lookup = std::make_unique<tvx::THostLookupRun>(config.Host, std::to_string(config.Port));
  } catch (const std::system_error& e) {
    error = SystemFailure(e.code().value(), where);
    return false;
  }
  const TExchangeWait wait = tvx::Ports().Get(kExchangeWaitPort, TExchangeWait());
  while (true) {
    // Without a wait function one round lasts to the deadline. With one, a 300 ms time-out gives
    // up to about fifteen rounds of 20 ms, and a finished lookup ends its round early.
    const TDeadline until = wait ? std::min(deadline, std::chrono::steady_clock::now() + kWaitSlice) : deadline;
    if (lookup->WaitUntil(until)) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      error = Failure(TChannelFault::LookupTimedOut, 0, where);
      return false;
    }
    if (wait && !wait()) {
      // An abort carries no port, so its text is the bare reason.
      error = Failure(TChannelFault::Aborted);
      return false;
    }
  }
  // EAI_SYSTEM means that the real reason is an errno, so it is told like any other failed call;
  // the codes without a case of their own keep their number in Code.
  switch (lookup->Result()) {
  case 0: break;
  case EAI_NONAME:
  case EAI_NODATA: error = Failure(TChannelFault::HostNotFound, 0, where); return false;
  case EAI_SYSTEM: error = SystemFailure(lookup->Errno(), where); return false;
  default: error = Failure(TChannelFault::LookupFailed, lookup->Result(), where); return false;
  }
  addresses = lookup->TakeAddresses();
  if (addresses.empty()) {
    error = Failure(TChannelFault::NoAddress, 0, where);
    return false;
  }
  return true;
}

// Tries the addresses in turn until one connects. When all fail, the error is that of the last one
// tried.
std::unique_ptr<IFiscalTransport> OpenTcp(const TPortConfig& config, TChannelError& error) {
  const std::string where = config.Host + ":" + std::to_string(config.Port);
  if (config.Host.empty() || config.Port <= 0 || config.Port > 65535) {
    error = Failure(TChannelFault::NoHostOrPort, 0, where);
    return nullptr;
  }
  const int timeout = config.ConnectionTimeout > 0 ? config.ConnectionTimeout : kDefaultTcpTimeout;
  // Set before the lookup, so that lookup and connects share one time-out: of 300 ms, a lookup
  // that takes 200 leaves 100 for all the addresses together.
  const TDeadline deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
  std::vector<tvx::THostAddress> addresses;
  if (!LookUp(config, deadline, where, addresses, error)) return nullptr;
  for (const tvx::THostAddress& a : addresses) {
    // Non-blocking from the start, so that connect returns EINPROGRESS and the waiting goes
    // through PollUntil with its slices.
    const int fd = ::socket(a.Family, a.SockType | SOCK_NONBLOCK | SOCK_CLOEXEC, a.Protocol);
    if (fd < 0) {
      error = SystemFailure(errno, where);
      continue;
    }
    int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&a.Address), a.Length);
    if (rc != 0 && errno == EINPROGRESS) {
      const int ready = PollUntil(fd, POLLOUT, deadline);
      // Ends the whole open rather than trying the next address: the shared deadline is used up,
      // or the wait was told to stop.
      if (ready == 0 || ready == kPollAborted) {
        error = ready == 0 ? Failure(TChannelFault::ConnectTimedOut, 0, where) : Failure(TChannelFault::Aborted);
        ::close(fd);
        return nullptr;
      }
      // A socket becomes writable when its connect fails as well as when it succeeds; SO_ERROR
      // holds the outcome.
      int soError = 0;
      socklen_t length = sizeof soError;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length);
      rc = soError == 0 && ready > 0 ? 0 : -1;
      // Puts the delayed failure where an immediate one would be, so that the code below reads
      // errno for both.
      errno = soError;
    }
    if (rc == 0) {
      // Sends small writes at once instead of holding them back until earlier data is
      // acknowledged.
      const int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      // Clears what a failed earlier address left behind.
      error = {};
      return std::make_unique<TFdTransport>(fd, false);
    }
    // The system's own connect time-out can come before the deadline and is told in the same
    // words.
    error = errno == ETIMEDOUT ? Failure(TChannelFault::ConnectTimedOut, 0, where) : SystemFailure(errno, where);
    ::close(fd);
  }
  return nullptr;
}

// The text of an errno in the GUI language: the failures a port meets have their own words.
std::string SystemErrorText(int error) {
  switch (error) {
  case ECONNREFUSED: return GTL_LngStr(kChannelSection, "ChannelRefused");
  case EHOSTUNREACH:
  case EHOSTDOWN: return GTL_LngStr(kChannelSection, "ChannelHostUnreachable");
  case ENETUNREACH:
  case ENETDOWN: return GTL_LngStr(kChannelSection, "ChannelNetworkUnreachable");
  case ENOENT:
  case ENODEV:
  case ENXIO: return GTL_LngStr(kChannelSection, "ChannelNoDevice");
  case EBUSY: return GTL_LngStr(kChannelSection, "ChannelBusy");
  case EACCES:
  case EPERM: return GTL_LngStr(kChannelSection, "ChannelNoPermission");
  default: return GTL_LngStr(kChannelSection, "ChannelSystemError", std::to_string(error));
  }
}

} // namespace

std::unique_ptr<IFiscalTransport> OpenTransport(const TPortConfig& config, TChannelError& error) {
  switch (config.Kind) {
  case TPortKind::Serial: return OpenSerial(config, error);
  case TPortKind::Tcp: return OpenTcp(config, error);
  case TPortKind::Hub: break;
  }
  error = Failure(TChannelFault::NoHostOrPort, 0, "OICCommHub");
  return nullptr;
}

std::string ChannelErrorText(const TChannelError& error) {
  std::string reason;
  switch (error.Fault) {
  case TChannelFault::None: return {};
  case TChannelFault::Aborted: reason = GTL_LngStr(kChannelSection, "ChannelAborted"); break;
  case TChannelFault::Closed: reason = GTL_LngStr(kChannelSection, "ChannelClosed"); break;
  case TChannelFault::ConnectTimedOut: reason = GTL_LngStr(kChannelSection, "ChannelConnectTimedOut"); break;
  case TChannelFault::LookupTimedOut: reason = GTL_LngStr(kChannelSection, "ChannelLookupTimedOut"); break;
  case TChannelFault::WriteTimedOut: reason = GTL_LngStr(kChannelSection, "ChannelWriteTimedOut"); break;
  case TChannelFault::HostNotFound: reason = GTL_LngStr(kChannelSection, "ChannelHostNotFound"); break;
  case TChannelFault::LookupFailed:
    // EAI_AGAIN is a passing failure, such as a name server that does not answer, and has its own
    // text.
    reason = GTL_LngStr(kChannelSection, error.Code == EAI_AGAIN ? "ChannelLookupUnavailable" : "ChannelLookupFailed");
    break;
  case TChannelFault::NoAddress: reason = GTL_LngStr(kChannelSection, "ChannelNoAddress"); break;
  case TChannelFault::NoHostOrPort: reason = GTL_LngStr(kChannelSection, "ChannelNoHostOrPort"); break;
  case TChannelFault::NotSerial: reason = GTL_LngStr(kChannelSection, "ChannelNotSerial"); break;
  case TChannelFault::SpeedNotSupported:
    reason = GTL_LngStr(kChannelSection, "ChannelSpeedNotSupported", std::to_string(error.Code));
    break;
  case TChannelFault::DataBitsNotSupported:
    reason = GTL_LngStr(kChannelSection, "ChannelDataBitsNotSupported", std::to_string(error.Code));
    break;
  case TChannelFault::System: reason = SystemErrorText(error.Code); break;
  }
  return error.Where.empty() ? reason : error.Where + ": " + reason;
}

bool ProbeSerialDevice(const std::string& path) {
  TChannelError error;
  const int fd = OpenExclusive(path, error);
  if (fd < 0) return false;
  ::ioctl(fd, TIOCNXCL);
  ::close(fd);
  return true;
}

std::vector<std::string> DetectSerialPorts() {
  std::vector<std::string> ports;
  std::error_code error;
  // With the error code given, a directory that cannot be opened yields an empty list instead of
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/tty", error)) {
    const std::string name = entry.path().filename().string();
    // rfind from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind("ttyS", 0) != 0 && name.rfind("ttyUSB", 0) != 0 && name.rfind("ttyACM", 0) != 0) continue;
    std::error_code missing;
    if (!std::filesystem::exists(entry.path() / "device", missing)) continue;
    const std::string path = "/dev/" + name;
    // A port that another program holds exclusively fails the probe and is left out, as is one the
    // user may not open.
    if (ProbeSerialDevice(path)) ports.push_back(path);
  }
  // The directory gives no fixed order. The sort is by text, so ttyS10 comes before ttyS2.
  std::sort(ports.begin(), ports.end());
  return ports;
}

} // namespace tvx::fiscalprinter
