// The program's exchange-rate service: which table of the national bank serves a date, the
// download of the tables, and the tables held in memory for the callers to read.
//
// Tables and currencies are referred to by 0-based indexes, as the callers expect: after an
// update of both kinds the A table is the one before last and the B table the last.
#pragma once

#include "core/rates/rate_table.h"
#include "core/rates/rates_http.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Where and how the tables are fetched; one instance, RatesSettings().
struct TRatesSettings {
  // The folder of the bank's tables and lists, with its scheme and a trailing "/".
  std::string BaseUrl = "https://static.nbp.pl/dane/kursy/xml/";
  std::chrono::milliseconds ConnectTimeout{10000};
  // The lists of one lookup must arrive within this time (the time-out text names it).
  std::chrono::milliseconds TransferTimeout{30000};
  // The current date and time as a TDateTime; the local clock when empty.
  std::function<double()> Clock;
  // Setting it to true from any thread abandons the download under way; CER_Update clears it
  // when it starts.
  std::atomic<bool> Cancel{false};
};
TRatesSettings& RatesSettings();
// Puts the settings back to their defaults (tests).
void ResetRatesSettings();

// Start-up check of the service; throws EInitError "Cannot initialize " followed by the file
// name of `libraryPath` when the HTTP client cannot start.
void InitCurrExchngRates(const std::string& libraryPath);
// Deletes every table and marks the service as not initialised.
void FreeCurrExchngRates();

// The tables held in memory.
std::uint32_t CER_CreateTable();
std::uint32_t CER_GetTableCount();
bool CER_DeleteTable(std::uint32_t tableIndex);
void CER_DeleteAllTables();
// Downloads and reads the table at `url` into the table; false on failure, with the reason
// in CER_GetLastError. The table is left as it was on failure.
bool CER_UpdateTableFromURL(std::uint32_t tableIndex, const std::string& url);
std::string CER_GetLastError();
void CER_ClearTable(std::uint32_t tableIndex);
std::string CER_GetTableNo(std::uint32_t tableIndex);
double CER_GetTableDate(std::uint32_t tableIndex);
std::uint32_t CER_GetCurrencyCount(std::uint32_t tableIndex);
// The index of a currency by its ISO code, name or country (without regard to case); -1 when
// the table or the currency is absent.
std::int32_t CER_FindCurrencyByCode(std::uint32_t tableIndex, const std::string& code);
std::int32_t CER_FindCurrencyByName(std::uint32_t tableIndex, const std::string& name);
std::int32_t CER_FindCurrencyByCountry(std::uint32_t tableIndex, const std::string& country);
// The value of the denominator's number of units in złoty; 0 for an absent table or currency.
double CER_GetCurrencyRate(std::uint32_t tableIndex, std::uint32_t currencyIndex);
// The number of units the rate is for; 0 for an absent table or currency.
std::uint32_t CER_GetCurrencyDenominator(std::uint32_t tableIndex, std::uint32_t currencyIndex);

// The address of the table of kind `kind` ('a' or 'b') that serves `date` (a TDateTime; 0 is
// now): the newest published table not dated after it, looked for in the list of the date's
// year and the list of the year before. Empty when there is none (also for every date before
// 2 January 2002). Throws ERatesError when a list cannot be fetched (the time-out text among
// them).
std::string FindTableUrl(char kind, double date);

// The message keys of the section "CURREXCHNGRATESUPDATEWND" that CER_Update reports.
struct TRatesUpdateFailure {
  // "ErrorTablesNotFound", "ErrorException", "ErrorTimeout", "ErrorServerUnreachable",
  // "DownloadCancelled" or their "...NoWnd" forms
  std::string Key;
  std::string Argument; // the failure's text for all but "ErrorTablesNotFound..."; empty there
  // The download was abandoned (the user cancelled it): told as information, not as an error.
  bool Cancelled = false;
};
using TRatesFailureReporter = std::function<void(const TRatesUpdateFailure&)>;

// Fetches the tables of `kind` (0 both, 'A'/'a', 'B'/'b') for `date` (0 now) into memory,
// deleting the tables held before. True when every wanted table was found and read. Any other
// kind gives false silently. When a table cannot be found the old tables stay and `report`
// gets "ErrorTablesNotFound"; a failed download or a table the reader refused gives
// "ErrorException" with its text, a sentence in the GUI language naming the server and the list or
// table (a server that cannot be reached gives "ErrorServerUnreachable", a time-out "ErrorTimeout"
// naming what was waited for and how long, an abandoned download "DownloadCancelled" with the same
// kind of text). Every download waits in slices of the wait under kRatesWaitPort.
// `withWindow` chooses the keys for the update window or their "NoWnd" forms.
bool CER_Update(char kind, double date, const TRatesFailureReporter& report = {}, bool withWindow = false);

// A rate found after an update of both kinds: in the A table when it lists the currency,
// otherwise in the B table.
struct TFoundRate {
  double Rate;
  std::uint32_t Denominator;
  char Kind;
};
std::optional<TFoundRate> FindUpdatedRate(const std::string& code);
