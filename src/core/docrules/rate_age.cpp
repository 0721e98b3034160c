// The age of a document's exchange rate.
#include "core/docrules/rate_age.h"

#include "core/base/locale_conv.h"
#include "core/base/prompter.h"
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/currency.h"
#include "core/data/document_kinds.h"
#include "core/data/sale_document.h"
#include "core/rates/working_days.h"

#include <cmath>
#include <vector>

namespace tvx::rules {

using namespace Qmdataspace;

namespace {

// What the texts of a check say, in their order.
struct TRateTexts {
  // Prompt and Note are keys in the language section, not texts: the first is for the question
  // before a save, the second for the note beside the rate. Both take the same Args.
  const char* Prompt;
  const char* Note;
  // The order depends on the age: TooOld gives rate, expected, document, but NotBefore gives rate,
  // document, expected. A translated text has to match the order of its own key.
  std::vector<std::string> Args;
};

// No value means there is nothing to say, and both callers use that as their test for a rate that
// fits.
std::optional<TRateTexts> TextsOf(const TRateCheck& c) {
  const std::string rate = DateToStrRegional(c.RateDate);
  const std::string expected = DateToStrRegional(c.Expected);
  const std::string document = DateToStrRegional(c.DocumentDate);
  switch (c.Age) {
  case TRateAge::Fits: return std::nullopt;
  case TRateAge::NoDate: return TRateTexts{"RateWithoutDatePrompt", "RateWithoutDateNote", {expected, document}};
  case TRateAge::NotBefore: return TRateTexts{"RateNotBeforePrompt", "RateNotBeforeNote", {rate, document, expected}};
  case TRateAge::TooOld: return TRateTexts{"RateTooOldPrompt", "RateTooOldNote", {rate, expected, document}};
  }
  // Reached just for a value outside the enumeration, as each of its members returns above.
  return std::nullopt;
}

} // namespace

TDateTime RateDocumentDate(const TBasicDocument& document) {
  const TBasicDocumentData* data = document.Data();
  if (!data || KindOf(document) == dkCrtInvoice) return EmptyDate;
  if (const auto* invoice = dynamic_cast<const TBasicInvoice*>(&document); invoice && invoice->IsCycleTemplate())
    return EmptyDate;
  // Days are compared without the time, so a sale in the morning of the issue day does not count
  // as earlier.
  TDateTime day = std::floor(data->DateOfIssue.Value());
  if (day == EmptyDate) return EmptyDate;
  if (const auto* sale = dynamic_cast<const TSaleDocument*>(&document); sale && sale->SaleData()) {
    const TSaleDocumentData& part = *sale->SaleData();
    const TDateTime sold = std::floor(part.DateOfSale.Value());
    // Issued on 24 December and sold on the 18th gives the 18th; sold on 8 January leaves the
    // 24th.
    if (!part.ContinuousSale.Value() && sold != EmptyDate && sold < day) day = sold;
  }
  return day;
}

TDateTime ProposedRateDate(const TBasicDocument& document) {
  const TDateTime day = RateDocumentDate(document);
  return day == EmptyDate ? EmptyDate : tvx::rates::WorkingDayBefore(day);
}

TRateCheck CheckRateAge(TDateTime rateDate, TDateTime documentDate) {
  TRateCheck check;
  check.DocumentDate = std::floor(documentDate);
  // Without a document day there is nothing to count from, so the check stays Fits with its dates
  // empty.
  if (check.DocumentDate == EmptyDate) return check;
  check.RateDate = std::floor(rateDate);
  check.Expected = tvx::rates::WorkingDayBefore(check.DocumentDate);
  // A missing date is sorted out before the comparisons, which need a real day. For a document of
  // 24 December 2026 the expected day is the 23rd, so a rate of the 16th still fits and one of the
  // 15th is too old.
  if (check.RateDate == EmptyDate)
    check.Age = TRateAge::NoDate;
  else if (check.RateDate >= check.DocumentDate)
    check.Age = TRateAge::NotBefore;
  else if (check.RateDate < check.Expected - kRateAgeDays)
    check.Age = TRateAge::TooOld;
  return check;
}

bool RateInUse(uint32_t baseCurrency, uint32_t recalcCurrency, bool recalcTicked, TDocumentKind kind) {
  // A base currency of 0 counts as no foreign currency.
  return recalcTicked && baseCurrency != 0 && baseCurrency != kHomeCurrencyId && recalcCurrency == kHomeCurrencyId &&
         kind != dkCrtNote && kind != dkDailyReport;
}

TRateCheck CheckDocumentRate(const TBasicDocument& document) {
  const TBasicDocumentData* data = document.Data();
  if (!data || !RateInUse(data->BaseCurrency.Value(), data->RecalcCurrency.Value(),
                          data->RecalcBetweenCurrencies.Value(), KindOf(document)))
    return {};
  return CheckRateAge(data->ExchangeRateDate.Value(), RateDocumentDate(document));
}

std::string RateAgeNote(const TRateCheck& check) {
  const std::optional<TRateTexts> texts = TextsOf(check);
  return texts ? PromptText(kRateAgeSection, texts->Note, texts->Args) : std::string();
}

bool TRateAgeQuestion::Confirm(const TBasicDocument& document, tvx::IPrompter& prompter) {
  const TRateCheck check = CheckDocumentRate(document);
  const std::optional<TRateTexts> texts = TextsOf(check);
  // All fields are compared, so a change of either date asks again.
  if (!texts || FAccepted == check) return true;
  if (!prompter.Ask(kRateAgeSection, texts->Prompt, texts->Args, /*defaultNo=*/true)) return false;
  // Stored after a yes only, and just the latest: a refused save asks again, and so does going
  // back to dates accepted before others.
  FAccepted = check;
  return true;
}

} // namespace tvx::rules
