// The exchange-rate dialog's rules.
#include "features/currencies/rules/exchange_rate_logic.h"

#include "core/base/prompter.h"
#include "core/base/wait_cursor.h"
#include "core/basics/ascii_text.h"
#include "core/data/cached_tables.h"
#include "core/rates/exchange_rates.h"
#include "features/currencies/rules/exchange_rate_text.h"

#include <cmath>
#include <exception>
#include <vector>

namespace tvx::currencies {

using Qmdataspace::TCurrency;

namespace {

// The first letter of the currency's table, upper case; 0 for none.
char TableLetter(const TCurrency& currency) {
  // An empty result here stands for a currency with no table, which CanDownload reads as nothing
  // to download.
  const std::string table(TrimControl(currency.NbpTable.Value()));
  if (table.empty()) return 0;
  const char letter = table.front();
  // Just the ASCII range is shifted, so the result does not depend on the locale: 'b' becomes 'B',
  // while 'A' or a digit passes through as it is.
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

} // namespace

void ShowRatesFailure(const TRatesUpdateFailure& failure, tvx::IPrompter& prompter) {
  // A failure without an argument gives an empty list, not a list holding one empty string.
  const std::vector<std::string> args =
      failure.Argument.empty() ? std::vector<std::string>{} : std::vector<std::string>{failure.Argument};
  prompter.Show(failure.Cancelled ? TPromptKind::Information : TPromptKind::Error, kRatesUpdateSection, failure.Key,
                args, /*defaultNo=*/false);
}

TDateTime EarliestRatesDate() { return EncodeDate(2009, 1, 1); }
TDateTime EarliestRateDate() { return EncodeDate(2000, 1, 1); }

std::string RateLabel(uint32_t denominator, const std::string& isoCode) {
  return "PLN : " + std::to_string(denominator) + " " + isoCode;
}

void TExchangeRateLogic::SetRateDate(TDateTime date) {
  if (date < EarliestRateDate()) return;
  FRateDate = date;
}

void TExchangeRateLogic::SetCurrencyId(uint32_t id) {
  if (!IsValidCurrencyId(id)) return;
  FCurrencyId = id;
}

void TExchangeRateLogic::SetRate(double rate) {
  // The negated test also refuses NaN, for which every comparison is false; rate <= 0 would let it
  // through.
  if (!(rate > 0)) return;
  FRate = rate;
}

// SetCurrencyId does not clear the denominator, so without this call CurrentRateLabel would go on
// showing that of an earlier download.
void TExchangeRateLogic::Prepare() { FDownloadedDenominator.reset(); }

const TCurrency* TExchangeRateLogic::Currency() const { return Qmdataspace::FindCurrency(FCurrencyId); }

bool TExchangeRateLogic::CanDownload() const {
  const TCurrency* currency = Currency();
  return currency && TableLetter(*currency) != 0;
}

std::string TExchangeRateLogic::CurrentRateLabel() const {
  const TCurrency* currency = Currency();
  if (!currency) return RateLabel(1, "");
  // A downloaded denominator wins over the stored one, so the label matches the rate just fetched.
  return RateLabel(FDownloadedDenominator.value_or(currency->Denominator.Value()), currency->Iso.Value());
}

std::optional<TDownloadedRate> TExchangeRateLogic::Download(TDateTime date, tvx::IPrompter& prompter) {
  // The time of day is dropped, so the bound works by whole days: any hour of 2008-12-31 is
  // refused and any hour of 2009-01-01 passes.
  if (std::floor(date) < EarliestRatesDate()) {
    prompter.Error(kExchangeRateSection, "ErrorDateTooEarly");
    return std::nullopt;
  }
  // Ends without a message. Past this point Currency() has been found non-null, which the
  // dereferences below rely on.
  if (!CanDownload()) return std::nullopt;
  // Code, table letter and denominator are copied before the update, so the later steps do not
  // need the cached currency again.
  const std::string code = Currency()->Iso.Value();
  const char table = TableLetter(*Currency());
  const uint32_t ownDenominator = Currency()->Denominator.Value();
  // Set by the callback, so that a failure already shown is not followed by the general message
  // below.
  bool reported = false;
  const TRatesFailureReporter report = [&](const TRatesUpdateFailure& failure) {
    reported = true;
    ShowRatesFailure(failure, prompter);
  };
  bool updated = false;
  {
    TWaitCursor wait;
    try {
      updated = CER_Update(table, date, report, /*withWindow=*/false);
    } catch (const std::exception& e) {
      prompter.Error(kRatesUpdateSection, "ErrorExceptionNoWnd", {e.what()});
      return std::nullopt;
    }
  }
  // A failed update may leave an earlier download's tables, which are not this day's.
  if (!updated) {
    if (!reported) prompter.Error(kRatesUpdateSection, "ErrorTablesNotFoundNoWnd");
    return std::nullopt;
  }
  // The index is signed because a negative one means not found; it is checked before the cast to
  // unsigned.
  const int32_t at = CER_FindCurrencyByCode(0, code);
  if (at < 0) {
    prompter.Error(kExchangeRateSection, "ErrorCurrencyNotFound");
    return std::nullopt;
  }
  const auto index = static_cast<uint32_t>(at);
  const uint32_t denominator = CER_GetCurrencyDenominator(0, index);
  // A table denominator of 0 falls back to the currency's own. Keeping the result in the field
  // makes CurrentRateLabel agree with the returned rate.
  FDownloadedDenominator = denominator ? denominator : ownDenominator;
  return TDownloadedRate{ExchangeRateToStr(CER_GetCurrencyRate(0, index)), CER_GetTableDate(0),
                         *FDownloadedDenominator};
}

bool TExchangeRateLogic::Accept(std::optional<double> rate, TDateTime date, tvx::IPrompter& prompter) {
  // Both fields are written after this check, so a refused OK leaves the caller's rate and date as
  // they were.
  if (!IsUsableRate(rate)) {
    prompter.Error(kExchangeRateSection, "ErrorInvalidRate");
    return false;
  }
  FRate = *rate;
  FRateDate = date;
  return true;
}

} // namespace tvx::currencies
