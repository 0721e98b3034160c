// Reading and writing the port configuration string.
#include "core/fiscalprinter/port_config.h"

#include <charconv>
#include <climits>
#include <vector>

namespace tvx::fiscalprinter {

namespace {

// Turns the port configuration string into a TPortConfig and back. Reading splits the text into
// items, picks the serial, TCP/IP or hub form by the port name and sets that form's values over a
// default config, so the other forms' fields keep their defaults. Serial values are taken only
// when in range, while hub and TCP/IP numbers go in as StrToIntEx gives them. Writing picks the
// form by Kind and uses keys that reading finds again, letter case aside. Letters are compared in
// ASCII only, whatever the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// The items between ";": an empty item between two ";" stays, one at either end adds nothing.
class TItems {
public:
  // The items are views, so the text must outlive the object. One ";" is cut from each end:
  // ";A=1;;B=2;" gives "A=1", "" and "B=2". The second emptiness check matters for a lone ";",
  // which the first cut leaves empty.
  explicit TItems(std::string_view text) {
    if (!text.empty() && text.front() == ';') text.remove_prefix(1);
    if (!text.empty() && text.back() == ';') text.remove_suffix(1);
    if (text.empty()) return;
    std::size_t start = 0;
    while (true) {
      const std::size_t end = text.find(';', start);
      FItems.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  // The value of the first item of the key (letter case ignored); false when there is none.
  bool Find(std::string_view key, std::string& value) const {
    // Items without "=" are passed over, and of a repeated key the first counts. The split is at
    // the first "=", so a value may hold more of them; blanks around a key are not trimmed and
    // make it a different key.
    for (const std::string_view item : FItems) {
      const std::size_t equals = item.find('=');
      if (equals != std::string_view::npos && SameText(item.substr(0, equals), key)) {
        value = std::string(item.substr(equals + 1));
        return true;
      }
    }
    return false;
  }
  // An absent key and an empty value both give ""; Find tells them apart.
  std::string Value(std::string_view key) const {
    std::string value;
    Find(key, value);
    return value;
  }

private:
  std::vector<std::string_view> FItems;
};

void ReadSerial(const TItems& items, TPortConfig& config) {
  config.Kind = TPortKind::Serial;
  std::string value;
  if (items.Find("PortName", value)) config.PortName = Trimmed(value);
  if (items.Find("DataBits", value)) {
    // Other characters are dropped before the range test: "7 bits" gives 7, while "9" is out of
    // range and keeps the default 8.
    const int bits = StrToIntEx(value, false);
    if (bits >= 4 && bits <= 8) config.DataBits = bits;
  }
  if (items.Find("Speed", value)) {
    const int speed = StrToIntEx(value, false);
    if (speed > 0) config.Speed = speed;
  }
  // Exactly one character is needed: "e" becomes "E", but "Even" or "E " keeps the default "N".
  if (items.Find("Parity", value) && value.size() == 1) {
    const char c = Lower(value[0]);
    if (std::string_view("noesm").find(c) != std::string_view::npos)
      config.Parity = std::string(1, static_cast<char>(c - 'a' + 'A'));
  }
  if (items.Find("StopBits", value)) {
    const int bits = StrToIntEx(value, false);
    if (bits == 1 || bits == 2) config.StopBits = bits;
  }
  if (items.Find("FlowControl", value) && value.size() == 1) {
    const char c = Lower(value[0]);
    if (std::string_view("nxh").find(c) != std::string_view::npos)
      config.FlowControl = std::string(1, static_cast<char>(c - 'a' + 'A'));
  }
  // This also matches the "ReadTimeout" that WritePortConfigString writes, since Find ignores
  // letter case. A 0, which is also what text without digits gives, keeps the default.
  if (items.Find("ReadTimeOut", value)) {
    const int timeout = StrToIntEx(value, false);
    if (timeout > 0) config.ReadTimeout = timeout;
  }
  if (items.Find("WriteTimeOut", value)) {
    const int timeout = StrToIntEx(value, false);
    if (timeout > 0) config.WriteTimeout = timeout;
  }
  if (items.Find("UseReadBuffer", value)) {
    if (value == "1") config.UseReadBuffer = true;
    if (value == "0") config.UseReadBuffer = false;
  }
}

} // namespace

int StrToIntEx(std::string_view text, bool allowMinus) {
  std::string kept;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The minus counts only as the very first character: with it allowed "-5" gives -5 but " -5"
    // gives 5, and "9 600" gives 9600 either way.
    if ((c >= '0' && c <= '9') || (c == '-' && i == 0 && allowMinus)) kept += c;
  }
  if (kept.empty()) return 0;
  int value = 0;
  // from_chars reports failure instead of throwing, so a lone "-" and a number too big for int
  // both end as 0.
  const auto [end, ec] = std::from_chars(kept.data(), kept.data() + kept.size(), value);
  if (ec != std::errc() || end != kept.data() + kept.size()) return 0;
  return value;
}

TPortConfig ReadPortConfigString(std::string_view text) {
  TPortConfig config;
  // The key must stand at the very start; even a leading blank or ";" gives the plain defaults.
  if (!StartsWithText(text, "PortName=")) return config;
  const TItems items(text);
  const std::string port = Trimmed(items.Value("PortName"));
  if (SameText(port, "OICCommHub")) {
    config.Kind = TPortKind::Hub;
    config.HubChannelID = items.Value("HubChannelID");
    config.HubChannelName = items.Value("HubChannelName");
    config.HubLinkName = items.Value("HubLinkName");
    // A missing item gives 0 here, the same as the field's default.
    config.HubTimeout = StrToIntEx(items.Value("Timeout"), true);
    const std::string master = items.Value("ConnectToHubAsMaster");
    if (master == "1") config.ConnectToHubAsMaster = true;
    if (master == "0") config.ConnectToHubAsMaster = false;
  } else if (SameText(port, "TCP/IP")) {
    config.Kind = TPortKind::Tcp;
    config.Host = items.Value("Host");
    config.Port = StrToIntEx(items.Value("Port"), true);
    config.ConnectionTimeout = StrToIntEx(items.Value("ConnectionTimeout"), true);
    config.Timeout = StrToIntEx(items.Value("Timeout"), true);
  } else {
    ReadSerial(items, config);
  }
  return config;
}

std::string WritePortConfigString(const TPortConfig& c) {
  switch (c.Kind) {
  case TPortKind::Tcp:
    return "PortName=TCP/IP;Host=" + c.Host + ";Port=" + std::to_string(c.Port) +
           ";ConnectionTimeout=" + std::to_string(c.ConnectionTimeout) + ";Timeout=" + std::to_string(c.Timeout);
  case TPortKind::Hub:
    return "PortName=OICCommHub;HubChannelID=" + c.HubChannelID + ";HubChannelName=" + c.HubChannelName +
           ";HubLinkName=" + c.HubLinkName + ";Timeout=" + std::to_string(c.HubTimeout) + ";" +
           (c.ConnectToHubAsMaster ? "ConnectToHubAsMaster=1" : "ConnectToHubAsMaster=0");
  // Leaves the switch for the serial form below, which also ends the function for a Kind outside
  // the enum.
  case TPortKind::Serial: break;
  }
  return "PortName=" + c.PortName + ";DataBits=" + std::to_string(c.DataBits) + ";Speed=" + std::to_string(c.Speed) +
         ";Parity=" + c.Parity + ";StopBits=" + std::to_string(c.StopBits) + ";FlowControl=" + c.FlowControl +
         ";ReadTimeout=" + std::to_string(c.ReadTimeout) + ";WriteTimeout=" + std::to_string(c.WriteTimeout) + ";" +
         (c.UseReadBuffer ? "UseReadBuffer=1" : "UseReadBuffer=0");
}

std::string SerialDevicePath(std::string_view portName) {
  if (StartsWithText(portName, "COM") && portName.size() > 3) {
    const std::string_view digits = portName.substr(3);
    int number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole rest must be a number from 1 to 256: "COM3" gives /dev/ttyS2, while "COM0",
    // "COM257" and "COM3a" are returned unchanged.
    if (ec == std::errc() && end == digits.data() + digits.size() && number >= 1 && number <= 256)
      return "/dev/ttyS" + std::to_string(number - 1);
  }
  return std::string(portName);
}

} // namespace tvx::fiscalprinter
