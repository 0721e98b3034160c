// The rules of the VAT sales register without a window: the period and switches the new-register
// dialog offers with its enabling, the select's eleven parameters, the window's caption, the sums
// per VAT rate of the reports with their table as markup or XHTML, and the warning of the documents
// the register leaves out for their currency.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"
#include "core/reports/table_script.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::salesregister {

// The language sections of the register's windows.
inline constexpr const char* kRegisterSection = "SALESREGISTERWND";
inline constexpr const char* kNewRegisterSection = "NEWSALESREGISTERWND";

inline constexpr int kFirstRegisterYear = 2000;
inline constexpr int kLastRegisterYear = 2100;

enum class TPeriodKind : uint8_t { Month, Quarter };

// A month or a quarter of a year, as the dialog's boxes hold it.
struct TRegisterPeriod {
  TPeriodKind Kind = TPeriodKind::Month;
  int Month = 1; // 1..12
  int MonthYear = kFirstRegisterYear;
  int Quarter = 1; // 1..4
  int QuarterYear = kFirstRegisterYear;
};

// The kinds of documents and transactions the register takes, and whether documents linked to a
// fiscal receipt are left out.
struct TRegisterSwitches {
  bool Vat = true;         // kind 1
  bool VatMp = true;       // kind 2
  bool Daily = true;       // kind 10
  bool Corrections = true; // kind 5
  bool Internal = true;    // kind 8
  bool Local = true;
  bool EU = true;
  bool Export = true;
  bool SkipFiscalReceiptAssociated = true;
};

// The month and the quarter of the day, both in its year.
TRegisterPeriod DefaultRegisterPeriod(TDateTime today);
// A year kept within 2000..2100.
int ClampRegisterYear(int year);
// The first and the last day of the period.
TDateTime PeriodStart(const TRegisterPeriod& period);
TDateTime PeriodEnd(const TRegisterPeriod& period);

// What the dialog enables: its create button, the month's boxes and the quarter's boxes.
struct TNewRegisterEnabling {
  bool Create = false;
  bool MonthBoxes = false;
  bool QuarterBoxes = false;
  bool operator==(const TNewRegisterEnabling&) const = default;
};
// Create needs at least one kind of document and at least one kind of transaction.
TNewRegisterEnabling NewRegisterEnabling(TPeriodKind kind, const TRegisterSwitches& switches);

// The eleven parameters of the register's selects: the period's days ("yyyy-mm-dd"), then the
// switches as "1" or "0" in the select's order.
std::vector<std::string> RegisterParameters(TDateTime start, TDateTime end, const TRegisterSwitches& switches);

// "Caption", a blank, then the month's name and the year when the period is one month, else the
// quarter's name (of the list "Quarters" of "NUMBERS") and the year.
std::string RegisterCaption(TDateTime start, TDateTime end);

// One entry of the sums per VAT rate.
struct TRateItem {
  double Rate = 0; // the stored rate; -1 exempt, -2 not applicable, -3 undefined
  Currency Net, Tax, Gross;
  // False when a sum is beyond what an amount holds: the amounts are then 0 and the table shows
  // no figure of the entry.
  bool Held = true;
};

// The stored value texts of one register row.
struct TRateRow {
  std::string_view Rate, Net, Tax, Gross;
};

// The sums per exact rate, the amounts read from their texts exactly; highest rate first, the
// special rates after 0. A rate whose sums cannot be held is not held.
std::vector<TRateItem> SumByRate(const std::vector<TRateRow>& rows);
// The sums of all entries (its rate 0); not held when an entry or a sum is not.
TRateItem RateTotals(const std::vector<TRateItem>& items);

// The table of sums per rate for the report of that form (HTML or document markup), its texts from
// the register's section, every text made safe for the output.
std::vector<std::string> RateTableLines(const std::vector<TRateItem>& items, TTableScriptType form);

// Puts the lines directly in front of the first "</body>" of the report; false, with the report
// unchanged, when it has none.
bool InsertBeforeBody(std::vector<std::string>& report, const std::vector<std::string>& lines);

// Whether the printed report needs its sheet turned: the widest text of each column (a number
// whole, any other text by its longest word) at the report's font is wider, summed over the
// columns, than the room between the side margins of the upright sheet.
bool ReportNeedsLandscape(const TTableScriptParams& params);
// Turns an upright sheet of a printed report (markup or PDF) whose columns need it; the other
// forms and a sheet already turned stay as they are.
void TurnSheetForColumns(TTableScriptParams& params);

// The numbers of the left-out documents as the warning lists them: at most ten, then "…".
std::string LeftOutNumbers(const std::vector<std::string>& numbers);

} // namespace tvx::salesregister
