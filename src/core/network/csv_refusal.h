// How a CSV import's row hook refuses a value: the exception it raises and the codes of the
// refusals the program server's hooks make.
#pragma once

#include "core/basics/exceptions.h"
#include "core/objects/server_errors.h"

#include <string>
#include <string_view>
#include <utility>

namespace Network {

// The refusal of a CSV VAT rate that no rate can be (above 100 %, or below 0 without being one of
// the special rates); its text is that of "ERROR_CSV_INVALID_TAX_RATE" with the line, the column
// and the value.
inline constexpr TServerErrorCode ERROR_CSV_INVALID_TAX_RATE = static_cast<TServerErrorCode>(48);

// The decimals an amount column keeps (what an amount holds), and those a fraction column of a
// percentage keeps (a discount, a VAT rate: four decimals of the percentage).
inline constexpr int kCsvAmountDecimals = 4;
inline constexpr int kCsvFractionDecimals = 6;

// The digits after the decimal separator of a number as the import has checked it (none without one).
inline int CsvDecimalsOf(std::string_view value, std::string_view decimal) {
  if (decimal.empty()) return 0;
  const std::size_t at = value.find(decimal);
  return at == std::string_view::npos ? 0 : static_cast<int>(value.size() - at - decimal.size());
}

// Raised by a CSV row hook that refuses the value of its column: the import answers the code with
// the text of the language key, given the line, the column's caption and the value.
class ECsvValueRefused : public Exception {
public:
  ECsvValueRefused(TServerErrorCode code, std::string key) : Exception(key), FCode(code), FKey(std::move(key)) {}
  TServerErrorCode Code() const noexcept { return FCode; }
  const std::string& Key() const noexcept { return FKey; }

private:
  TServerErrorCode FCode;
  std::string FKey;
};

} // namespace Network
