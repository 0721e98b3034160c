// One exchange-rate table of the national bank, read from its XML form.
#pragma once

#include "core/rates/rates_http.h"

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

// The bank writes a rate as whole złoty, a decimal comma and four decimals ("0,1083", "11,8239"),
// in its tables of every kind; fewer decimals are taken, more are refused.
inline constexpr int kRateDecimals = 4;
// The values a currency's unit can have in złoty, and the most its rate (the value of its
// denominator's units) can be: far beyond what any currency of the bank's tables has had, and
// small enough that an amount of a document converted by it stays within the amounts' range.
inline constexpr double kLowestUnitRate = 0.00001;
inline constexpr double kHighestRate = 100000;
// The most units a rate can be for (the bank uses 1, 100 and 10 000).
inline constexpr std::uint32_t kMaxDenominator = 1000000;

// Why a table was refused.
enum class TTableFault {
  TooLarge,        // more bytes than the reader takes
  NotXml,          // not well-formed XML (a table cut short among them)
  DocumentType,    // a document type declaration, which the bank's tables never have
  NoTable,         // the root element is not a table of rates
  PublicationDate, // no publication date, or one that names no day
  NoCurrencies,    // not one position
  CurrencyCode,    // a position whose code is not three capital letters (Code: the code as written)
  RateForm,        // a rate not written as the bank writes it: digits, one decimal comma, at most
                   // kRateDecimals decimals (no sign, exponent, blank or dot inside)
  RateValue,       // a rate that is 0, or that no currency has (outside the bounds above)
  Denominator,     // a denominator that is not a whole number from 1 to kMaxDenominator
  DuplicateCode,   // a currency listed twice
};

// The typed reason of a refused table: the fault, and the currency's code for the faults of a
// position (empty for the others; a damaged code cut short after 16 bytes, with "...").
struct TTableRefusal {
  TTableFault Fault = TTableFault::NotXml;
  std::string Code;
};

// A table's refusal as the user is told it, in the GUI language, naming the position's code where
// it has one; English when no language is loaded.
std::string TableRefusalText(const TTableRefusal& refusal);

// Reads a table from the bank's XML (any declared encoding, decimal commas), as a stream: the
// memory it takes beside `xml` is about the table it gives. Throws ERatesTableError when the text
// is not such a table or an entry is damaged (no code, a rate not written as the bank writes it
// or that no currency has, a denominator out of bounds, a code listed twice).
TRateTable ParseRateTable(std::string_view xml);

} // namespace tvx::rates

// An exchange-rate table that was refused; the message (English, for logs and tests) names the
// fault and the currency, Refusal() gives them typed for the user's message.
class ERatesTableError : public ERatesError {
public:
  ERatesTableError(std::string message, tvx::rates::TTableRefusal refusal)
      : ERatesError(std::move(message)), FRefusal(std::move(refusal)) {}
  const tvx::rates::TTableRefusal& Refusal() const noexcept { return FRefusal; }

private:
  tvx::rates::TTableRefusal FRefusal;
};
