// One exchange-rate table of the national bank, read from its XML form.
#pragma once

#include "core/rates/rates_http.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx::rates {

struct TCurrencyRate {
  std::string name;              // "dolar amerykański" (UTF-8)
  std::string country;           // the name's part in parentheses, "Tajlandia"; empty when none
  std::string code;              // ISO 4217, "USD"
  std::uint32_t denominator = 1; // the number of units the rate is for
  double rate = 0;               // the value of `denominator` units in złoty
};

struct TRateTable {
  char kind = 0;      // 'A' or 'B'
  std::string number; // "246/A/NBP/2017"
  double date = 0;    // publication date as a day count since 1899-12-30
  std::vector<TCurrencyRate> currencies;
};

// Why the reader refused a table, for the user's message: not XML at all, an entry's code that is no
// currency code, an entry's rate or denominator; Damaged for any other fault of its form.
enum class TTableRefusal { Damaged, NotXml, BadCode, BadRate, BadDenominator };

// A table the reader refused; the message is the reader's own (English) description.
class ERateTableRefused : public ERatesError {
public:
  ERateTableRefused(TTableRefusal reason, std::string code, const std::string& message)
      : ERatesError(message), Reason(reason), Code(std::move(code)) {}
  TTableRefusal Reason;
  std::string Code; // the entry's currency code (as the table gave it); empty for the table as a whole
};

// Reads a table from the bank's XML (any declared encoding, decimal commas). Throws
// ERatesError when the text is not such a table or an entry is damaged (no code, a rate that
// is not a positive number, a denominator that is not a positive whole number).
TRateTable ParseRateTable(std::string_view xml);

} // namespace tvx::rates
