// The maker's classic protocol, version 1.09: a sequence is ESC "P", the numeric parameters
// joined by ";", the two-character command, its texts (each ended by CR, amounts ended by "/"),
// the checksum as two upper-case hexadecimal digits (255 XOR every byte from the parameters to
// the texts) and ESC "\". Answers are sequences of the same form; the status bytes answer ENQ and
// DLE.
#pragma once

#include "core/base/money.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::fiscalprinter {

inline constexpr char kEsc = '\x1b';
inline constexpr char kEnq = '\x05';
inline constexpr char kDle = '\x10';
inline constexpr char kCr = '\r';
// No answer is longer than this.
inline constexpr std::size_t kMaxAnswer = 4096;

// The two hexadecimal digits of the bytes' checksum.
std::string Checksum(std::string_view body);
// A whole sequence: parameters (joined by ";"), command, the texts as given (already ended), the
// checksum; the texts are Mazovia bytes.
std::string BuildSequence(const std::vector<std::string>& parameters, std::string_view command, std::string_view texts);
// An amount with "." and two decimals, rounded half away from zero, ended by "/".
std::string AmountField(Currency amount);
// A quantity with "." and up to three decimals, no trailing zeros.
std::string QuantityText(double quantity);

enum class TAnswerState {
  Incomplete,  // the end has not arrived yet
  Complete,    // a whole answer with a right checksum
  Garbled,     // bytes that are not an answer
  BadChecksum, // a whole answer whose checksum is wrong
  TooLong,     // no end within kMaxAnswer bytes
};

// Reads one answer from the bytes received so far; on Complete, `body` is what stands between
// ESC "P" and the checksum and `used` the bytes the answer took.
TAnswerState ReadAnswer(std::string_view bytes, std::string& body, std::size_t& used);

// The status byte that answers ENQ.
struct TEnqStatus {
  bool Fiscal = false;
  bool LastCommandFailed = false;
  bool InTransaction = false;
  bool LastTransactionCorrect = false;
};
TEnqStatus DecodeEnq(unsigned char byte);
unsigned char EncodeEnq(const TEnqStatus& status);

// The status byte that answers DLE.
struct TDleStatus {
  bool Online = false;
  bool PaperOut = false;
  bool PrinterError = false;
};
TDleStatus DecodeDle(unsigned char byte);
unsigned char EncodeDle(const TDleStatus& status);

// A tax rate as the cash register data give it: 100.00 exempt, 101.00 unused.
inline constexpr double kRateExempt = -2.0;
inline constexpr double kRateUnused = -5.0;

// The cash register data ("#s" 22, answered "2#X"): the rates of the letters A to G and the
// receipt counter.
struct TCashRegisterData {
  bool Fiscal = false;
  bool InTransaction = false;
  std::array<double, 7> Rates{};
  long ReceiptCount = 0;
  std::string SerialNumber;
};
// False when the body is not such an answer.
bool ParseCashRegisterData(std::string_view body, TCashRegisterData& data);
// The body of that answer (what the printer's double sends).
std::string FormatCashRegisterData(const TCashRegisterData& data);

} // namespace tvx::fiscalprinter
