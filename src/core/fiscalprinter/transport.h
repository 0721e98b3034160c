// The byte channels to a fiscal printer: a serial port (termios, opened exclusively) and a TCP
// connection (its host looked up and connected within its time-out). Both read by a deadline and
// never block past it.
#pragma once

#include "core/basics/host_lookup.h"
#include "core/basics/port_registry.h"
#include "core/fiscalprinter/port_config.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct addrinfo;

namespace tvx::fiscalprinter {

using TDeadline = std::chrono::steady_clock::time_point;

// What the channels do while they wait for the device (to connect, to take bytes, to answer): the
// wait is cut into slices of kWaitSlice and the function runs between them, so that the windows
// keep painting; false ends the wait at once, and the operation fails as TChannelFault::Aborted.
// Without one provided the waits simply block until their deadline.
using TExchangeWait = std::function<bool()>;
inline constexpr tvx::TPortKey<TExchangeWait> kExchangeWaitPort{"FiscalExchangeWait"};
inline constexpr std::chrono::milliseconds kWaitSlice{20};
// Why a channel could not be opened or used.
enum class TChannelFault {
  None,
  Aborted,              // the exchange wait ended the wait
  Closed,               // the other side closed (or reset) the connection
  ConnectTimedOut,      // the device took no connection by the deadline
  LookupTimedOut,       // the host name was not looked up by the deadline
  WriteTimedOut,        // the device took no bytes by the deadline
  HostNotFound,         // no host of that name is known
  LookupFailed,         // the lookup failed otherwise (Code: its EAI_ code)
  NoAddress,            // the host has no address to connect to
  NoHostOrPort,         // the configuration names no host or no usable port
  NotSerial,            // the device is no serial port
  SpeedNotSupported,    // Code: the speed
  DataBitsNotSupported, // Code: the data bits
  System,               // Code: errno
};
struct TChannelError {
  TChannelFault Fault = TChannelFault::None;
  int Code = 0;
  std::string Where; // the port: the device's path, or host:port
};
// The failure as the user reads it, in the GUI language, the port first ("host:port: reason").
std::string ChannelErrorText(const TChannelError& error);

// A TCP device's host name is looked up by the program's host lookup (core/basics/host_lookup.h)
// on a thread of its own that the exchange does not wait for past its deadline or abort. Tests
// provide one that hangs.
using tvx::kHostLookupPort;
using tvx::THostLookup;

class IFiscalTransport {
public:
  virtual ~IFiscalTransport() = default;
  // Writes all the bytes by the deadline; false with the reason otherwise.
  virtual bool Write(std::string_view bytes, TDeadline deadline, TChannelError& error) = 0;
  // Reads what arrives by the deadline, at most `size` bytes: their count, 0 when nothing came in
  // time, -1 with the reason when the channel failed or was closed by the other side.
  virtual long Read(char* buffer, std::size_t size, TDeadline deadline, TChannelError& error) = 0;
  // Drops the bytes that arrived unasked (what is left of a late or garbled answer).
  virtual void Discard() = 0;
  virtual void Close() = 0;
};

// The channel of the config (serial or TCP); null with the reason when it cannot be opened. The
// hub form has no channel here. A TCP device's host name is looked up and connected to within
// the connection time-out, in slices of the exchange wait like every other wait.
std::unique_ptr<IFiscalTransport> OpenTransport(const TPortConfig& config, TChannelError& error);

// Opens the serial device exclusively and closes it at once: true when it could be opened.
bool ProbeSerialDevice(const std::string& path);
// The serial ports of the system: the nodes of /sys/class/tty with a device behind them
// (ttyS*, ttyUSB*, ttyACM*) whose /dev node opens, as "/dev/..." paths in name order.
std::vector<std::string> DetectSerialPorts();

} // namespace tvx::fiscalprinter
