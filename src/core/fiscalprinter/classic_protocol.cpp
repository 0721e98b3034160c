// Sequences, answers and status bytes of the classic protocol.
#include "core/fiscalprinter/classic_protocol.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tvx::fiscalprinter {

namespace {

// Turns commands, amounts and status flags into the classic protocol's bytes and reads the
// printer's bytes back into values. The functions keep no state between calls and do no I/O, so
// the caller collects the bytes and passes them in. BuildSequence and ReadAnswer both rely on
// Checksum, one to append it and the other to compare it. A body accepted by ReadAnswer can go on
// to ParseCashRegisterData, whose counterpart FormatCashRegisterData writes the same layout.
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Empty parts are kept, so a field's index stays its position: "a//b" gives three parts and an
// empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

bool ReadLong(std::string_view text, long& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text; "12x" stops early and is refused.
  return ec == std::errc() && end == text.data() + text.size();
}

bool ReadRate(std::string_view text, double& rate) {
  if (text.empty() || text.size() > 12) return false;
  // Only digits and points pass, which shuts out the signs, exponents, "inf" and "nan" that
  // from_chars would take for a double.
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || c == '.')) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), rate);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  // The two marker values are matched before the range check, otherwise 101.00 would be refused as
  // a rate above 100.
  if (std::fabs(rate - 100.0) < 0.001)
    rate = kRateExempt;
  else if (std::fabs(rate - 101.0) < 0.001)
    rate = kRateUnused;
  else if (rate > 100.0)
    return false;
  return true;
}

std::string RateText(double rate) {
  if (rate == kRateExempt) return "100.00";
  // Exempt is negative too, so it must be tested first; any other negative rate is written as
  // unused.
  if (rate < 0) return "101.00";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", rate);
  return text;
}

} // namespace

// For "22#s" the two "2" bytes cancel out, 0xFF ^ 0x23 gives 0xDC, and 0xDC ^ 0x73 gives 0xAF,
// hence "AF".
std::string Checksum(std::string_view body) {
  unsigned char sum = 0xFF;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  static const char kDigits[] = "0123456789ABCDEF";
  return {kDigits[sum >> 4], kDigits[sum & 0x0F]};
}

std::string BuildSequence(const std::vector<std::string>& parameters, std::string_view command,
                          std::string_view texts) {
  std::string body;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) body += ';';
    body += parameters[i];
  }
  body += command;
  body += texts;
  std::string sequence{kEsc, 'P'};
  sequence += body;
  sequence += Checksum(body);
  sequence += kEsc;
  sequence += '\\';
  return sequence;
}

std::string AmountField(Currency amount) {
  int64_t raw = amount.Raw();
  const bool negative = raw < 0;
  // Adding 1 before negating keeps the smallest int64_t from overflowing.
  uint64_t units = negative ? static_cast<uint64_t>(-(raw + 1)) + 1 : static_cast<uint64_t>(raw);
  // Raw counts ten-thousandths: 12350 becomes (12350 + 50) / 100 = 124 cents, written "1.24/".
  units = (units + 50) / 100; // cents
  std::string text = std::to_string(units / 100) + ".";
  const uint64_t cents = units % 100;
  text += static_cast<char>('0' + cents / 10);
  text += static_cast<char>('0' + cents % 10);
  // An amount that rounds to zero loses its minus: raw -40 gives "0.00/".
  return (negative && units != 0 ? "-" : "") + text + "/";
}

std::string QuantityText(double quantity) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", quantity);
  std::string result = text;
  while (!result.empty() && result.back() == '0') result.pop_back();
  // The point stops the stripping of zeros, so 100 goes from "100.000" to "100." to "100" and
  // keeps its own zeros.
  if (!result.empty() && result.back() == '.') result.pop_back();
  return result;
}

// Meant to be called again as bytes arrive: Incomplete asks for more, while body and used are
// written only on Complete.
TAnswerState ReadAnswer(std::string_view bytes, std::string& body, std::size_t& used) {
  if (bytes.empty()) return TAnswerState::Incomplete;
  if (bytes[0] != kEsc) return TAnswerState::Garbled;
  if (bytes.size() < 2) return TAnswerState::Incomplete;
  if (bytes[1] != 'P') return TAnswerState::Garbled;
  const std::size_t limit = bytes.size() < kMaxAnswer ? bytes.size() : kMaxAnswer;
  // An ESC that is the last byte so far is not judged, since its partner may still be on the way.
  for (std::size_t i = 2; i + 1 < limit; ++i) {
    if (bytes[i] != kEsc) continue;
    if (bytes[i + 1] != '\\') return TAnswerState::Garbled;
    // ESC "P", at least the checksum, ESC "\".
    if (i < 4) return TAnswerState::Garbled;
    const std::string_view content = bytes.substr(2, i - 2);
    const std::string_view sum = content.substr(content.size() - 2);
    // Lower-case digits count as garbled, not as a wrong checksum.
    if (!IsHexDigit(sum[0]) || !IsHexDigit(sum[1])) return TAnswerState::Garbled;
    const std::string_view inner = content.substr(0, content.size() - 2);
    if (Checksum(inner) != sum) return TAnswerState::BadChecksum;
    body.assign(inner);
    used = i + 2;
    return TAnswerState::Complete;
  }
  return bytes.size() >= kMaxAnswer ? TAnswerState::TooLong : TAnswerState::Incomplete;
}

// Only the low four bits are read; the caller has to check the high half of the byte.
TEnqStatus DecodeEnq(unsigned char byte) {
  TEnqStatus s;
  s.LastTransactionCorrect = (byte & 0x01) != 0;
  s.InTransaction = (byte & 0x02) != 0;
  s.LastCommandFailed = (byte & 0x04) != 0;
  s.Fiscal = (byte & 0x08) != 0;
  return s;
}

unsigned char EncodeEnq(const TEnqStatus& s) {
  return static_cast<unsigned char>(0x60 | (s.LastTransactionCorrect ? 1 : 0) | (s.InTransaction ? 2 : 0) |
                                    (s.LastCommandFailed ? 4 : 0) | (s.Fiscal ? 8 : 0));
}

TDleStatus DecodeDle(unsigned char byte) {
  TDleStatus s;
  s.PrinterError = (byte & 0x01) != 0;
  s.PaperOut = (byte & 0x02) != 0;
  s.Online = (byte & 0x04) != 0;
  return s;
}

unsigned char EncodeDle(const TDleStatus& s) {
  return static_cast<unsigned char>(0x70 | (s.PrinterError ? 1 : 0) | (s.PaperOut ? 2 : 0) | (s.Online ? 4 : 0));
}

bool ParseCashRegisterData(std::string_view body, TCashRegisterData& data) {
  // 2#X flags;…;year;month;day / A / … / G / counter / totals A…G / cash / serial number
  if (body.substr(0, 3) != "2#X") return false;
  const std::vector<std::string_view> fields = Split(body.substr(3), '/');
  // Flags, seven rates, counter, seven totals, cash and serial number make 18 fields, at indexes 0
  // to 17.
  if (fields.size() < 18) return false;
  const std::vector<std::string_view> flags = Split(fields[0], ';');
  if (flags.size() < 4) return false;
  for (const std::string_view flag : flags)
    if (flag.empty() || flag.size() > 6) return false;
  TCashRegisterData result;
  result.Fiscal = flags[1] == "1";
  result.InTransaction = flags[2] == "1";
  for (std::size_t i = 0; i < 7; ++i)
    if (!ReadRate(fields[1 + i], result.Rates[i])) return false;
  if (!ReadLong(fields[8], result.ReceiptCount) || result.ReceiptCount < 0) return false;
  result.SerialNumber = std::string(fields.back());
  // Filling a local result first leaves the caller's data unchanged when any field is refused.
  data = result;
  return true;
}

std::string FormatCashRegisterData(const TCashRegisterData& data) {
  std::string body = "2#X0;";
  body += data.Fiscal ? "1;" : "0;";
  body += data.InTransaction ? "1;" : "0;";
  body += "0;1;0;26;12;16";
  for (const double rate : data.Rates) body += "/" + RateText(rate);
  body += "/" + std::to_string(data.ReceiptCount);
  // The totals and the cash are placeholders that the parser skips, but without them the body
  // would fall short of its 18 fields.
  for (int i = 0; i < 7; ++i) body += "/0.00";
  body += "/0.00/" + data.SerialNumber;
  return body;
}

} // namespace tvx::fiscalprinter
