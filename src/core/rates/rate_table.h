// One exchange-rate table of the national bank, read from its XML form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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

// Reads a table from the bank's XML (any declared encoding, decimal commas). Throws
// ERatesError when the text is not such a table or an entry is damaged (no code, a rate that
// is not a positive number, a denominator that is not a positive whole number).
TRateTable ParseRateTable(std::string_view xml);

} // namespace tvx::rates
