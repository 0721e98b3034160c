// The rules of the exchange-rate dialog without its controls: the caller's currency, rate and
// date, the download of the currency's table of the national bank, and the rate taken on OK.
#pragma once

#include "core/basics/date_time.h"

#include <cstdint>
#include <optional>
#include <string>

struct TRatesUpdateFailure;

namespace Qmdataspace {
class TCurrency;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::currencies {

// The language section of the dialog's texts and messages.
inline constexpr const char* kExchangeRateSection = "EXCHANGERATEWND";
// The section of the rates layer's failure messages.
inline constexpr const char* kRatesUpdateSection = "CURREXCHNGRATESUPDATEWND";

// Tells what the rates layer reported of a failed update: an abandoned download as information,
// any other failure as an error.
void ShowRatesFailure(const TRatesUpdateFailure& failure, tvx::IPrompter& prompter);

// The earliest publication date a download is asked for.
TDateTime EarliestRatesDate();
// Dates before it are not taken as a rate date.
TDateTime EarliestRateDate();

// "PLN : <denominator> <ISO code>", the label in front of the rate.
std::string RateLabel(uint32_t denominator, const std::string& isoCode);

// What the dialog shows of a download.
struct TDownloadedRate {
  std::string RateText; // the table's rate, 4 decimals in the user's format
  TDateTime TableDate;  // the table's publication date
  uint32_t Denominator; // the units the table's rate is for
};

class TExchangeRateLogic {
public:
  // Each changes nothing for a value it does not take: a date before 2000-01-01, an id of no
  // stored currency, a rate not above 0.
  void SetRateDate(TDateTime date);
  void SetCurrencyId(uint32_t id);
  void SetRate(double rate);

  // As the dialog is shown: forgets an earlier download's denominator.
  void Prepare();
  // The currency of FCurrencyId in the cached table (looked up at each use, as the table may be
  // filled anew); null for none.
  const Qmdataspace::TCurrency* Currency() const;
  // A currency of a table of the bank is there to download.
  bool CanDownload() const;
  // The label for the denominator shown (the currency's, or the downloaded table's).
  std::string CurrentRateLabel() const;

  // Downloads the currency's table for the day (or the latest one before it) and finds the
  // currency in it; every failure is shown through the prompter and gives nothing.
  std::optional<TDownloadedRate> Download(TDateTime date, tvx::IPrompter& prompter);

  // OK: the rate its field read (none for a text that is no rate) must be above 0 (else an error
  // and false); then FRate and FRateDate take the rate and the date.
  bool Accept(std::optional<double> rate, TDateTime date, tvx::IPrompter& prompter);

  uint32_t FCurrencyId = 0;
  TDateTime FRateDate = EmptyDate;
  double FRate = 1.0;
  // The denominator of the table downloaded since the dialog was shown; none without a download.
  std::optional<uint32_t> FDownloadedDenominator;
};

} // namespace tvx::currencies
