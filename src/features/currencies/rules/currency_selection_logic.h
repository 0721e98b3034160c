// The rules of the currency selection frame without its controls: the pair of currencies, which
// controls a document kind allows, the foreign currency's stored rate, and loading, checking and
// storing the document's currency properties.
#pragma once

#include "core/basics/date_time.h"
#include "core/objects/document_kind.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Qmdataspace {
class TBasicDocumentData;
class TCurrency;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::currencies {

inline constexpr const char* kCurrencySelectionSection = "CURRENCYSELECTIONFRAME";

// The frame's state as its controls hold it.
struct TCurrencySelection {
  uint32_t BaseCurrency = 0;   // 1802
  uint32_t RecalcCurrency = 0; // 1804
  bool RecalcChecked = false;  // 1803
  // 1805 and 1806 as their fields read them: none for a text that is no rate or denominator.
  std::optional<double> Rate;
  std::optional<uint32_t> Denominator;
  TDateTime RateDate = EmptyDate; // 1807
};

// Exactly one of the two currencies is the home currency (an unset second one does not count).
bool IsPlnPair(uint32_t baseCurrency, uint32_t recalcCurrency);
bool IsRecalcToPln(const TCurrencySelection& selection);
bool IsForeignPair(const TCurrencySelection& selection);
// The foreign currency of the pair: the base currency unless it is unset or the home currency,
// else the second one; null when that is unset, the home currency or no stored currency.
const Qmdataspace::TCurrency* ForeignCurrency(const TCurrencySelection& selection);

// Which controls are enabled, or for the rate fields shown, for a document kind.
struct TSelectionControls {
  bool BaseCurrency;   // LCurrency, BaseCurrencyFrame
  bool Recalc;         // CBRecalc
  bool RecalcCurrency; // RecalcCurrencyFrame
  bool Revert;         // SBRevertCurrencies
  bool RateFields;     // the rate, the denominator and their buttons (shown)
};
TSelectionControls SelectionControls(const TCurrencySelection& selection, Qmdataspace::TDocumentKind documentKind);

// The foreign currency's stored rate, denominator and rate date copied into the selection;
// false (nothing changed) when the pair has no foreign currency or is not a home-currency pair.
bool CopyStoredRate(TCurrencySelection& selection);

TCurrencySelection LoadSelection(const Qmdataspace::TBasicDocumentData& data);
// While the rate fields are in use the rate must be above 0 and the denominator at least 1;
// otherwise an error, and the control to focus ("EExchangeRate", "EDenominator"). Empty: passed.
std::string ValidateSelection(const TCurrencySelection& selection, Qmdataspace::TDocumentKind documentKind,
                              tvx::IPrompter& prompter);
// Into the document: a recalculation from the home currency into itself is unticked first (also
// in the selection); a rate not above 0 or a denominator below 1 is not written, the document
// keeping its own.
void StoreSelection(TCurrencySelection& selection, Qmdataspace::TBasicDocumentData& data);

} // namespace tvx::currencies
