// How a CSV import's row hook refuses a value: the exception it raises and the codes of the
// refusals the program server's hooks make.
#pragma once

#include "core/basics/exceptions.h"
#include "core/objects/server_errors.h"

#include <string>
#include <utility>

namespace Network {

// The refusal of a CSV VAT rate that no rate can be (above 100 %, or below 0 without being one of
// the special rates); its text is that of "ERROR_CSV_INVALID_TAX_RATE" with the line, the column
// and the value.
inline constexpr TServerErrorCode ERROR_CSV_INVALID_TAX_RATE = static_cast<TServerErrorCode>(48);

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
