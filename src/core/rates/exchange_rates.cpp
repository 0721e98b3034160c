// The program's exchange-rate service over the bank's lists and tables.
#include "core/rates/exchange_rates.h"

#include "core/basics/ascii_text.h"
#include "core/rates/table_list.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using tvx::rates::TRateTable;

// Finds, downloads and holds the bank's rate tables, and answers questions about them by index. An
// update works out an address from the yearly lists (FindTableUrl), downloads and parses the table
// behind it, compares its publication date with its name and with today, and only then stores it
// in gTables, so a failed download leaves the held tables alone. The CER_ getters read that vector
// through the bounds-checked TableAt and CurrencyAt. Settings, tables and last error text are
// process-wide state, and the indexes callers hold are positions in gTables.
std::unique_ptr<TRatesSettings> gSettings;
std::vector<TRateTable> gTables;
std::string gLastError;

// The pointer goes straight into gTables, so it must not be kept across a call that adds, deletes
// or replaces tables.
const TRateTable* TableAt(std::uint32_t index) { return index < gTables.size() ? &gTables[index] : nullptr; }

const tvx::rates::TCurrencyRate* CurrencyAt(std::uint32_t table, std::uint32_t currency) {
  const TRateTable* t = TableAt(table);
  return t && currency < t->currencies.size() ? &t->currencies[currency] : nullptr;
}

// Linear search behind the three CER_FindCurrencyBy... functions; `field` picks the text to
// compare. Both sides are lowered, and the first match wins.
template <typename Field>
std::int32_t FindBy(std::uint32_t table, const std::string& wanted, Field field) {
  const TRateTable* t = TableAt(table);
  // An empty search text is turned away here, otherwise it would match a currency whose field is
  // empty.
  if (!t || wanted.empty()) return -1;
  const std::string key = LowerAscii(wanted);
  for (size_t i = 0; i < t->currencies.size(); ++i)
    if (LowerAscii(field(t->currencies[i])) == key) return static_cast<std::int32_t>(i);
  return -1;
}

double Now() {
  const TRatesSettings& s = RatesSettings();
  // A Clock set in the settings replaces the system time, which lets the tests fix "today".
  if (s.Clock) return s.Clock();
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // Whole days plus the elapsed fraction of the local day: 06:00:00 is 21600 / 86400 = 0.25.
  return tvx::rates::DateFromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

tvx::rates::TFetchOptions WholeLookupOptions() {
  const TRatesSettings& s = RatesSettings();
  tvx::rates::TFetchOptions o;
  o.connectTimeout = s.ConnectTimeout;
  o.transferTimeout = s.TransferTimeout;
  // A pointer, not a copy, so that a cancel set from another thread is seen while the download
  // runs. The settings must therefore outlive the download; ResetRatesSettings destroys them.
  o.cancel = &s.Cancel;
  return o;
}

// The name of the file at the end of `url`.
std::string FileOf(const std::string& url) { return url.substr(url.rfind('/') + 1); }

// What the file at `url` is, as the messages name it after "Pobieranie ...": this year's list of
// tables, an earlier year's list, or a table by its name.
std::string SubjectOf(const std::string& url) {
  const std::string file = FileOf(url);
  if (file == "dir.txt") return tvx::rates::RatesText("SubjectCurrentList", {});
  // "dir2018.txt" has 3 + 4 + 4 = 11 characters, and the four from position 3 give the year,
  // "2018".
  if (file.size() == 11 && file.compare(0, 3, "dir") == 0 && file.compare(7, 4, ".txt") == 0)
    return tvx::rates::RatesText("SubjectYearList", {file.substr(3, 4)});
  // The size test comes first because size() - 4 is unsigned and would wrap for a shorter name.
  if (file.size() > 4 && file.compare(file.size() - 4, 4, ".xml") == 0)
    return tvx::rates::RatesText("SubjectTable", {file.substr(0, file.size() - 4)});
  return tvx::rates::RatesText("SubjectFile", {file});
}

// A download that must end by `deadline`.
std::string FetchWithin(const std::string& url, std::chrono::steady_clock::time_point deadline) {
  const tvx::rates::TFetchOptions whole = WholeLookupOptions();
  // The cast drops fractions of a millisecond, so less than 1 ms left counts as no time at all.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // The lookup's earlier lists took all its time.
  if (left.count() <= 0)
    throw ERatesTimeout(
        tvx::rates::WaitText(tvx::rates::TWaitPhase::Answer, whole.transferTimeout, tvx::rates::ServerOf(url), false));
  // The request gets only what remains of the shared time. With 4 s left of 30, a connect time-out
  // of 10 s is cut to 4 s as well; with 18 s left it stays at 10 s.
  tvx::rates::TFetchOptions limited = whole;
  limited.transferTimeout = left;
  if (limited.connectTimeout > left) limited.connectTimeout = left;
  limited.subject = SubjectOf(url);
  return tvx::rates::Fetch(url, limited);
}

// A day as the messages write it, "31.12.2099".
std::string DayText(double date) {
  const tvx::rates::TYmd ymd = tvx::rates::YmdFromDate(date);
  // "31.12.2099" takes 10 characters and the terminating zero; snprintf cuts off anything beyond
  // the buffer.
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", ymd.day, ymd.month, ymd.year);
  return text;
}

// Why a table's publication date cannot be the one asked for: a day after today, or not the day
// its name (as the list gave it) says; empty when it can.
std::string PublicationDateFault(const TRateTable& table, const std::string& name) {
  // Both dates are cut to whole days, so the time of day plays no part in the comparisons.
  const double today = std::floor(Now());
  const double published = std::floor(table.date);
  // This test comes before the one against today, so a table with a listed name and a future date
  // is reported as differing from its list. A name that is not a table name, such as "latest",
  // skips it and is held only to today's date.
  if (tvx::rates::IsTableName(name) && published != tvx::rates::TableNameDate(name))
    return tvx::rates::RatesText("TableDateNotListed", {DayText(published), DayText(tvx::rates::TableNameDate(name))});
  if (published > today) return tvx::rates::RatesText("TableDateAfterToday", {DayText(published), DayText(today)});
  return {};
}

// The table at `url`, downloaded and read by `deadline`; a table the reader refuses, or one of
// another day than asked for, is told in the GUI language, naming the table and its server.
TRateTable ReadTableWithin(const std::string& url, std::chrono::steady_clock::time_point deadline) {
  const std::string xml = FetchWithin(url, deadline);
  const std::string file = FileOf(url);
  // Without a dot rfind gives npos, and substr then keeps the whole name.
  const std::string name = file.substr(0, file.rfind('.'));
  // Builds the exception and leaves the throw to the caller, so the parser's refusal and a wrong
  // date get the same wording around `why`.
  const auto refuse = [&](const std::string& why) {
    return ERatesError(tvx::rates::RatesText("TableRefused", {name, tvx::rates::ServerOf(url), why}));
  };
  TRateTable table;
  try {
    table = tvx::rates::ParseRateTable(xml);
  } catch (const ERatesTableError& refused) {
    // The parser's refusal leaves here as an ERatesError whose text already holds the reason, the
    // table and the server.
    throw refuse(tvx::rates::TableRefusalText(refused.Refusal()));
  }
  if (const std::string fault = PublicationDateFault(table, name); !fault.empty()) throw refuse(fault);
  return table;
}

} // namespace

// Creates the settings on first use. The reference is valid until ResetRatesSettings; the next
// call after that builds a new object with the defaults.
TRatesSettings& RatesSettings() {
  if (!gSettings) gSettings = std::make_unique<TRatesSettings>();
  return *gSettings;
}

void ResetRatesSettings() { gSettings.reset(); }

void InitCurrExchngRates(const std::string& libraryPath) {
  if (!tvx::rates::HttpAvailable())
    throw EInitError("Cannot initialize " + std::filesystem::path(libraryPath).filename().string());
}

void FreeCurrExchngRates() { CER_DeleteAllTables(); }

std::uint32_t CER_CreateTable() {
  gTables.emplace_back();
  return static_cast<std::uint32_t>(gTables.size() - 1);
}

std::uint32_t CER_GetTableCount() { return static_cast<std::uint32_t>(gTables.size()); }

// Later tables move down by one: after deleting 1 of 0, 1, 2 the former table 2 answers to index
// 1.
bool CER_DeleteTable(std::uint32_t tableIndex) {
  if (tableIndex >= gTables.size()) return false;
  gTables.erase(gTables.begin() + tableIndex);
  return true;
}

void CER_DeleteAllTables() { gTables.clear(); }

bool CER_UpdateTableFromURL(std::uint32_t tableIndex, const std::string& url) {
  if (tableIndex >= gTables.size()) {
    gLastError = "No table " + std::to_string(tableIndex) + ".";
    return false;
  }
  try {
    const auto deadline = std::chrono::steady_clock::now() + RatesSettings().TransferTimeout;
    // Read into a local first: a throw from the download, the parser or the date check skips the
    // assignment, and the old table stays.
    TRateTable table = ReadTableWithin(url, deadline);
    gTables[tableIndex] = std::move(table);
    gLastError.clear();
    return true;
  } catch (const ERatesTableError& e) {
    gLastError = tvx::rates::TableRefusalText(e.Refusal());
    return false;
  } catch (const Exception& e) {
    gLastError = e.Message();
    return false;
  }
}

std::string CER_GetLastError() { return gLastError; }

void CER_ClearTable(std::uint32_t tableIndex) {
  // The slot stays, so the indexes of the other tables do not change, unlike in CER_DeleteTable.
  if (tableIndex < gTables.size()) gTables[tableIndex] = TRateTable{};
}

std::string CER_GetTableNo(std::uint32_t tableIndex) {
  const TRateTable* t = TableAt(tableIndex);
  return t ? t->number : "";
}

double CER_GetTableDate(std::uint32_t tableIndex) {
  const TRateTable* t = TableAt(tableIndex);
  return t ? t->date : 0;
}

std::uint32_t CER_GetCurrencyCount(std::uint32_t tableIndex) {
  const TRateTable* t = TableAt(tableIndex);
  return t ? static_cast<std::uint32_t>(t->currencies.size()) : 0;
}

std::int32_t CER_FindCurrencyByCode(std::uint32_t tableIndex, const std::string& code) {
  return FindBy(tableIndex, code, [](const tvx::rates::TCurrencyRate& c) { return c.code; });
}

std::int32_t CER_FindCurrencyByName(std::uint32_t tableIndex, const std::string& name) {
  return FindBy(tableIndex, name, [](const tvx::rates::TCurrencyRate& c) { return c.name; });
}

std::int32_t CER_FindCurrencyByCountry(std::uint32_t tableIndex, const std::string& country) {
  return FindBy(tableIndex, country, [](const tvx::rates::TCurrencyRate& c) { return c.country; });
}

double CER_GetCurrencyRate(std::uint32_t tableIndex, std::uint32_t currencyIndex) {
  const tvx::rates::TCurrencyRate* c = CurrencyAt(tableIndex, currencyIndex);
  return c ? c->rate : 0;
}

std::uint32_t CER_GetCurrencyDenominator(std::uint32_t tableIndex, std::uint32_t currencyIndex) {
  const tvx::rates::TCurrencyRate* c = CurrencyAt(tableIndex, currencyIndex);
  return c ? c->denominator : 0;
}

std::string FindTableUrl(char kind, double date) {
  // Zero means "now" and has to pass this test, although as a number it is before the limit.
  if (date != 0 && date < tvx::rates::DateFromYmd(2002, 1, 2)) return "";
  const double now = Now();
  if (date == 0) date = now;
  const int year = tvx::rates::YmdFromDate(date).year;
  std::string base = RatesSettings().BaseUrl;
  if (!base.empty() && base.back() != '/') base += '/';
  // One deadline for both lists: whatever the first download uses is missing from the second.
  const auto deadline = std::chrono::steady_clock::now() + RatesSettings().TransferTimeout;
  // The previous year's list first, so that a date before the year's first table finds the
  // last table of the year before; then the year's own list, the newest tables last.
  std::string lists;
  // The line break keeps the last line of the older list apart from the first line of the newer
  // one when the older file does not end in one. For 2002 no earlier list is asked for.
  if (year > 2002) lists = FetchWithin(base + "dir" + std::to_string(year - 1) + ".txt", deadline) + "\r\n";
  // The running year's list is "dir.txt", without a year. In April 2019 a date in 2018 reads
  // dir2017.txt and dir2018.txt, a date in 2019 reads dir2018.txt and dir.txt.
  const bool currentYear = year == tvx::rates::YmdFromDate(now).year;
  lists += FetchWithin(base + (currentYear ? std::string("dir.txt") : "dir" + std::to_string(year) + ".txt"), deadline);
  const char letter = kind >= 'A' && kind <= 'Z' ? static_cast<char>(kind - 'A' + 'a') : kind;
  const std::optional<std::string> name = tvx::rates::ChooseTable(tvx::rates::ParseTableList(lists), letter, date);
  return name ? base + *name + ".xml" : "";
}

bool CER_Update(char kind, double date, const TRatesFailureReporter& report, bool withWindow) {
  // The 0 here is the character with value zero, not the digit '0', which is refused as an unknown
  // kind.
  const bool wantA = kind == 0 || kind == 'A' || kind == 'a';
  const bool wantB = kind == 0 || kind == 'B' || kind == 'b';
  if (!wantA && !wantB) return false;
  // Cleared once for the whole update, so an old cancel does not stop this one, while a new one
  // stops whichever download is under way.
  RatesSettings().Cancel = false;
  const auto fail = [&](const std::string& key, const std::string& argument) {
    if (report) report({withWindow ? key : key + "NoWnd", argument});
    return false;
  };
  try {
    std::string urlA, urlB;
    if (wantA) urlA = FindTableUrl('a', date);
    if (wantB) urlB = FindTableUrl('b', date);
    // Both addresses must be known before a table is downloaded; one missing kind fails the whole
    // update.
    if ((wantA && urlA.empty()) || (wantB && urlB.empty())) return fail("ErrorTablesNotFound", "");
    // Read the new tables aside, so a failure keeps the tables held before.
    std::vector<TRateTable> fresh;
    // A before B: FindUpdatedRate relies on this order to prefer the A table.
    for (const std::string* url : {&urlA, &urlB}) {
      if (url->empty()) continue;
      // Each table gets the full transfer time anew, apart from the time its lists took.
      const auto deadline = std::chrono::steady_clock::now() + RatesSettings().TransferTimeout;
      fresh.push_back(ReadTableWithin(*url, deadline));
    }
    gTables = std::move(fresh);
    return true;
  } catch (const ERatesCancelled& e) {
    if (report) report({withWindow ? "DownloadCancelled" : "DownloadCancelledNoWnd", e.Message(), true});
    return false;
  } catch (const ERatesTimeout& e) {
    return fail("ErrorTimeout", e.Message());
  } catch (const ERatesUnreachable& e) {
    return fail("ErrorServerUnreachable", e.Message());
  } catch (const ERatesTableError& e) {
    // A refused table, in the GUI language: what was wrong and with which currency.
    return fail("ErrorException", tvx::rates::TableRefusalText(e.Refusal()));
  } catch (const Exception& e) {
    return fail("ErrorException", e.Message());
  } catch (const std::exception& e) {
    return fail("ErrorException", e.what());
  }
}

std::optional<TFoundRate> FindUpdatedRate(const std::string& code) {
  const std::uint32_t count = CER_GetTableCount();
  // Starts at the last two tables: 3 tables give index 1, 2 give 0. The condition keeps the
  // unsigned subtraction from wrapping with fewer than two, and with none the loop does not run.
  for (std::uint32_t table = count >= 2 ? count - 2 : 0; table < count; ++table) {
    const std::int32_t i = CER_FindCurrencyByCode(table, code);
    if (i >= 0)
      return TFoundRate{CER_GetCurrencyRate(table, static_cast<std::uint32_t>(i)),
                        CER_GetCurrencyDenominator(table, static_cast<std::uint32_t>(i)), gTables[table].kind};
  }
  return std::nullopt;
}
