// The byte channels to a fiscal printer: a serial port (termios, opened exclusively) and a TCP
// connection (connected within its time-out). Both read by a deadline and never block past it.
#pragma once

#include "core/basics/port_registry.h"
#include "core/fiscalprinter/port_config.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::fiscalprinter {

using TDeadline = std::chrono::steady_clock::time_point;

// What the channels do while they wait for the device (to connect, to take bytes, to answer): the
// wait is cut into slices of kWaitSlice and the function runs between them, so that the windows
// keep painting; false ends the wait at once, and the operation fails with kExchangeAborted for
// its reason. Without one provided the waits simply block until their deadline.
using TExchangeWait = std::function<bool()>;
inline constexpr tvx::TPortKey<TExchangeWait> kExchangeWaitPort{"FiscalExchangeWait"};
inline constexpr std::chrono::milliseconds kWaitSlice{20};
// The reason of an operation whose wait was ended by the exchange wait.
inline constexpr const char* kExchangeAborted = "aborted";

class IFiscalTransport {
public:
  virtual ~IFiscalTransport() = default;
  // Writes all the bytes by the deadline; false with the reason otherwise.
  virtual bool Write(std::string_view bytes, TDeadline deadline, std::string& error) = 0;
  // Reads what arrives by the deadline, at most `size` bytes: their count, 0 when nothing came in
  // time, -1 with the reason when the channel failed or was closed by the other side.
  virtual long Read(char* buffer, std::size_t size, TDeadline deadline, std::string& error) = 0;
  // Drops the bytes that arrived unasked (what is left of a late or garbled answer).
  virtual void Discard() = 0;
  virtual void Close() = 0;
};

// The channel of the config (serial or TCP); null with the reason when it cannot be opened. The
// hub form has no channel here.
std::unique_ptr<IFiscalTransport> OpenTransport(const TPortConfig& config, std::string& error);

// Opens the serial device exclusively and closes it at once: true when it could be opened.
bool ProbeSerialDevice(const std::string& path);
// The serial ports of the system: the nodes of /sys/class/tty with a device behind them
// (ttyS*, ttyUSB*, ttyACM*) whose /dev node opens, as "/dev/..." paths in name order.
std::vector<std::string> DetectSerialPorts();

} // namespace tvx::fiscalprinter
