// The currency selection frame's rules.
#include "features/currencies/rules/currency_selection_logic.h"

#include "core/base/prompter.h"
#include "core/data/basic_document.h"
#include "core/data/cached_tables.h"
#include "core/data/document_kinds.h"
#include "features/currencies/rules/exchange_rate_text.h"

namespace tvx::currencies {

using Qmdataspace::kHomeCurrencyId;

namespace {

// Correcting notes keep the corrected document's currency; daily reports have no second one.
bool KindFixesCurrency(Qmdataspace::TDocumentKind kind) { return kind == Qmdataspace::dkCrtNote; }
// SelectionControls makes the recalculation box, the second currency, the revert button and the
// rate fields all depend on this answer.
bool KindAllowsRecalc(Qmdataspace::TDocumentKind kind) {
  return kind != Qmdataspace::dkCrtNote && kind != Qmdataspace::dkDailyReport;
}

} // namespace

bool IsPlnPair(uint32_t baseCurrency, uint32_t recalcCurrency) {
  // The two halves treat an unset currency differently: with the home id 1, the pair 0 and 1
  // passes through the first half, while 1 and 0 fails in the second.
  return (recalcCurrency == kHomeCurrencyId && baseCurrency != kHomeCurrencyId) ||
         (baseCurrency == kHomeCurrencyId && recalcCurrency != kHomeCurrencyId && recalcCurrency != 0);
}

bool IsRecalcToPln(const TCurrencySelection& s) {
  return IsPlnPair(s.BaseCurrency, s.RecalcCurrency) && s.RecalcChecked;
}

bool IsForeignPair(const TCurrencySelection& s) {
  return s.RecalcChecked && s.BaseCurrency != kHomeCurrencyId && s.RecalcCurrency != kHomeCurrencyId;
}

const Qmdataspace::TCurrency* ForeignCurrency(const TCurrencySelection& s) {
  // A foreign base currency wins even when the second one is foreign too: 2 and 6 give 2. If that
  // id is not stored, the second currency is not tried instead.
  const uint32_t id = s.BaseCurrency != 0 && s.BaseCurrency != kHomeCurrencyId ? s.BaseCurrency : s.RecalcCurrency;
  if (id == 0 || id == kHomeCurrencyId) return nullptr;
  return Qmdataspace::FindCurrency(id);
}

TSelectionControls SelectionControls(const TCurrencySelection& s, Qmdataspace::TDocumentKind kind) {
  const bool recalcAllowed = KindAllowsRecalc(kind);
  const bool pair = IsPlnPair(s.BaseCurrency, s.RecalcCurrency);
  // The initializers have to follow the order of the struct's fields. Revert needs only a
  // home-currency pair, while the rate fields also need the box ticked.
  return {
      .BaseCurrency = !KindFixesCurrency(kind),
      .Recalc = recalcAllowed,
      .RecalcCurrency = s.RecalcChecked && recalcAllowed,
      .Revert = pair && recalcAllowed,
      .RateFields = pair && s.RecalcChecked && recalcAllowed,
  };
}

bool CopyStoredRate(TCurrencySelection& s) {
  if (!IsPlnPair(s.BaseCurrency, s.RecalcCurrency)) return false;
  const Qmdataspace::TCurrency* currency = ForeignCurrency(s);
  // A pair can pass the check above and still have no stored foreign currency, as with an unset
  // base beside the home currency, or a removed id.
  if (!currency) return false;
  // Rate and denominator are replaced together, because a rate such as 1.33 for HUF is meaningful
  // only with its denominator of 100.
  s.Denominator = currency->Denominator.Value();
  s.Rate = currency->CurrentRate.Value();
  s.RateDate = currency->RateDate.Value();
  return true;
}

TCurrencySelection LoadSelection(const Qmdataspace::TBasicDocumentData& data) {
  TCurrencySelection s;
  // An id that no longer belongs to a stored currency is loaded as 0, meaning unset, and the same
  // goes for the second currency.
  s.BaseCurrency = IsValidCurrencyId(data.BaseCurrency.Value()) ? data.BaseCurrency.Value() : 0;
  s.RecalcCurrency = IsValidCurrencyId(data.RecalcCurrency.Value()) ? data.RecalcCurrency.Value() : 0;
  s.RecalcChecked = data.RecalcBetweenCurrencies.Value();
  // The document's value is signed and the selection's is not: -1 would turn into 4294967295, so a
  // negative one leaves the field empty.
  if (data.Denominator.Value() >= 0) s.Denominator = static_cast<uint32_t>(data.Denominator.Value());
  s.Rate = data.ExchangeRate.Value();
  s.RateDate = data.ExchangeRateDate.Value();
  return s;
}

std::string ValidateSelection(const TCurrencySelection& s, Qmdataspace::TDocumentKind kind, tvx::IPrompter& prompter) {
  // Uses the same answer that shows or hides the fields, so the user is never stopped by a field
  // that is not visible.
  if (!SelectionControls(s, kind).RateFields) return {};
  // The rate is checked first, so when both values are bad only the rate is reported and focused.
  if (!IsUsableRate(s.Rate)) {
    prompter.Error(kCurrencySelectionSection, "ErrorInvalidRate");
    return "EExchangeRate";
  }
  if (!IsUsableDenominator(s.Denominator)) {
    prompter.Error(kCurrencySelectionSection, "ErrorInvalidDenominator");
    return "EDenominator";
  }
  return {};
}

void StoreSelection(TCurrencySelection& s, Qmdataspace::TBasicDocumentData& data) {
  // Has to come before the values are written, since the tick stored below is read from the
  // selection changed here.
  if (s.RecalcChecked && s.BaseCurrency == kHomeCurrencyId && s.RecalcCurrency == kHomeCurrencyId)
    s.RecalcChecked = false;
  data.BaseCurrency.SetValue(s.BaseCurrency);
  data.RecalcCurrency.SetValue(s.RecalcCurrency);
  data.RecalcBetweenCurrencies.SetValue(s.RecalcChecked);
  // The check also guards the dereference, as the optional is empty when the field's text was
  // refused.
  if (IsUsableDenominator(s.Denominator)) data.Denominator.SetValue(static_cast<int32_t>(*s.Denominator));
  if (IsUsableRate(s.Rate)) data.ExchangeRate.SetValue(*s.Rate);
  data.ExchangeRateDate.SetValue(s.RateDate);
}

} // namespace tvx::currencies
