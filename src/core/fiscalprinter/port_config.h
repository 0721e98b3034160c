// The printer's port configuration string: items "key=value" joined by ";", in one of three
// forms told apart by the port name: a serial port, "TCP/IP" or the communication hub
// "OICCommHub". Reading follows the port window's rules (defaults kept where a value is missing
// or out of range); writing gives each form's items in their fixed order.
#pragma once

#include <string>
#include <string_view>

namespace tvx::fiscalprinter {

enum class TPortKind { Serial = 0, Tcp = 1, Hub = 2 };

// The TCP/IP time-outs (connecting, and each answer) in milliseconds where the string gives none
// (or 0).
inline constexpr int kDefaultTcpTimeout = 5000;

struct TPortConfig {
  TPortKind Kind = TPortKind::Serial;
  // Serial: the port as written ("COM3", "/dev/ttyUSB0"), data bits 4..8 (0: none chosen), the
  // speed in baud, the parity "N", "O", "E", "S" or "M" and the flow control "N", "X" or "H"
  // (empty: none chosen), stop bits 1 or 2 (0: none chosen), the time-outs in milliseconds.
  std::string PortName;
  int DataBits = 8;
  int Speed = 9600;
  std::string Parity = "N";
  int StopBits = 1;
  std::string FlowControl = "N";
  int ReadTimeout = 20000;
  int WriteTimeout = 2500;
  bool UseReadBuffer = true;
  // TCP/IP: host, port, the connection's and the answers' time-outs in milliseconds.
  std::string Host;
  int Port = 0;
  int ConnectionTimeout = 0;
  int Timeout = 0;
  // Communication hub.
  std::string HubChannelID;
  std::string HubChannelName;
  std::string HubLinkName;
  int HubTimeout = 0;
  bool ConnectToHubAsMaster = false;
};

// The digits of the text in order (and a leading "-" when allowed) as an integer; 0 when none
// remain or the number does not fit.
int StrToIntEx(std::string_view text, bool allowMinus);

// The string's form and values over the defaults above. A string beginning "PortName=" whose
// port is neither "TCP/IP" nor "OICCommHub" is serial; any other beginning gives the defaults.
TPortConfig ReadPortConfigString(std::string_view text);
// The form of the config's kind, its items in the written order.
std::string WritePortConfigString(const TPortConfig& config);

// The device of a serial port name: "COMn" is /dev/ttyS(n-1), any other name stands as it is.
std::string SerialDevicePath(std::string_view portName);

} // namespace tvx::fiscalprinter
