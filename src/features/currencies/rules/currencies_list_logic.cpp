// The currencies list's and the currency editor's rules.
#include "features/currencies/rules/currencies_list_logic.h"

#include "core/base/locale_conv.h"
#include "core/base/prompter.h"
#include "core/base/wait_cursor.h"
#include "core/basics/ascii_text.h"
#include "core/data/cached_tables.h"
#include "core/data/currency.h"
#include "core/network/database_client.h"
#include "core/network/db_server.h"
#include "core/objects/cols_range.h"
#include "core/objects/program_services.h"
#include "core/objects/property_ids.h"
#include "core/objects/request_actions.h"
#include "features/currencies/rules/exchange_rate_logic.h"
#include "features/currencies/rules/exchange_rate_text.h"

#include <optional>
#include <vector>

namespace tvx::currencies {

namespace {

// Carries out the currencies list's server work and moves the editor's values between a plain
// struct and a currency object. Both server requests pass through one helper, which empties the
// client's shared request before filling it, so nothing from an earlier request is sent along. The
// rates update judges success by the answer text alone and uses the failure caught during the call
// to choose the error shown. Neither request refreshes the cached tables, so a caller that needs
// the new values there runs ReloadCurrencyCaches afterwards.
std::string SendCurrencyRequest(TExtendedAction exaction,
                                const std::vector<std::pair<std::string_view, std::string>>& items) {
  Network::TDatabaseClient& client = Network::DatabaseClient();
  client.FRequest.Clear();
  client.FRequest.AddItem("action", std::to_string(raExtendedAction));
  client.FRequest.AddItem("exaction", std::to_string(exaction));
  for (const auto& [name, value] : items) client.FRequest.AddItem(name, value);
  return client.SendForText(nullptr);
}

// Gathers what the rates layer reports while the server downloads, and puts back the reporter
// provided before.
class TReportedFailures {
public:
  TReportedFailures() = default;
  // The reporter's callback holds this object's address, so a copy would carry a callback that
  // writes into the original.
  TReportedFailures(const TReportedFailures&) = delete;
  TReportedFailures& operator=(const TReportedFailures&) = delete;
  const std::optional<TRatesUpdateFailure>& First() const { return FFirst; }

private:
  std::optional<TRatesUpdateFailure> FFirst;
  // Declared after FFirst on purpose: members are destroyed in reverse order, so the port is given
  // back before the optional its callback writes to goes away.
  const tvx::TScopedPort<TRatesFailureReporter> FReporter{Network::kRatesFailureReporterPort,
                                                          [this](const TRatesUpdateFailure& f) { FFirst.emplace(f); }};
};

} // namespace

std::string CurrenciesListCaption(int total, int visible) {
  // Both counts are written as unsigned numbers, so a negative one would show as a very large
  // figure.
  return tvx::PromptText(
      kCurrenciesListSection, "Caption",
      {std::to_string(static_cast<unsigned>(total)), std::to_string(static_cast<unsigned>(visible))});
}

bool UpdateExchangeRates(TDateTime date, tvx::IPrompter& prompter) {
  std::string answer;
  // Lives outside the block below because the reported failure is copied out before its collector
  // is destroyed.
  std::optional<TRatesUpdateFailure> failure;
  {
    // The block ends the wait cursor and the temporary reporter before any error is shown to the
    // user.
    TWaitCursor wait;
    TReportedFailures reported;
    answer = SendCurrencyRequest(eaUpdateExchangeRates, {{Network::kParamRatesDate, DateToIsoStr(date)}});
    failure = reported.First();
  }
  // Only this exact text counts as success; an empty answer goes on to the error branch like any
  // other.
  if (answer == "OK") return true;
  // A report without a key names no message, so it is treated like no report and gives the general
  // error.
  if (failure && !failure->Key.empty()) {
    ShowRatesFailure(*failure, prompter);
  } else {
    prompter.Error(kRatesUpdateSection, "ErrorTablesNotFoundNoWnd");
  }
  return false;
}

bool RestoreDefaultCurrencies(tvx::IPrompter& prompter) {
  if (!prompter.Ask(kCurrenciesListSection, "RestorePrompt")) return false;
  // Created after the question is answered, so the wait cursor covers the request and not the
  // prompt.
  TWaitCursor wait;
  (void)SendCurrencyRequest(eaRestoreCurrencies, {});
  return true;
}

void ReloadCurrencyCaches() {
  tvx::ProgramServices().CurrenciesChanged();
  Qmdataspace::ReloadCurrenciesList();
}

TCurrencyEntries LoadCurrencyEntries(const Qmdataspace::TCurrency& c) {
  // The values are matched by position with the fields of TCurrencyEntries; six of them are
  // strings, so a swapped pair would still compile.
  return {c.NamePl.Value(), c.NamePlPlural24.Value(), c.NamePlPlural59.Value(), c.NameEn.Value(),  c.Iso.Value(),
          c.Sign.Value(),   c.CurrentRate.Value(),    c.Denominator.Value(),    c.RateDate.Value()};
}

bool IsHomeCurrency(const Qmdataspace::TCurrency& currency) { return currency.Id() == Qmdataspace::kHomeCurrencyId; }

bool StoreCurrencyEntries(const TCurrencyEntries& e, Qmdataspace::TCurrency& currency, tvx::IPrompter& prompter) {
  const std::optional<double>& rate = e.Rate;
  const bool home = IsHomeCurrency(currency);
  // Runs before the first SetValue, so a refused rate leaves the currency wholly untouched.
  if (!home && !IsUsableRate(rate)) {
    prompter.Error(kCurrencySection, "ErrorInvalidRate");
    return false;
  }
  const auto trimmed = [](const std::string& text) { return std::string(TrimControl(text)); };
  currency.Sign.SetValue(trimmed(e.Sign));
  // Matters for the home currency, which gets here with any rate: an empty one is never
  // dereferenced and the stored rate stays.
  if (IsUsableRate(rate)) currency.CurrentRate.SetValue(*rate);
  currency.RateDate.SetValue(e.RateDate);
  currency.NamePl.SetValue(trimmed(e.NamePl));
  currency.NamePlPlural24.SetValue(trimmed(e.NamePlPlural24));
  currency.NamePlPlural59.SetValue(trimmed(e.NamePlPlural59));
  currency.NameEn.SetValue(trimmed(e.NameEn));
  return true;
}

TSmartColsRange EditedCurrencyColumns() {
  // These columns match the values StoreCurrencyEntries sets; a newly editable field has to be
  // added in both places, or its change is stored in the object but not sent.
  TSmartColsRange columns;
  for (uint32_t column : {CURRENCY_SIGN, CURRENCY_CURRENT_RATE, CURRENCY_RATE_DATE, CURRENCY_NAME_PL, CURRENCY_NAME_EN,
                          CURRENCY_NAME_PL_PLURAL_24, CURRENCY_NAME_PL_PLURAL_59})
    columns.Include(column);
  return columns;
}

} // namespace tvx::currencies
