// The summary line under the item grid: the running totals of the document's lines by mode.
#pragma once

#include "features/invoices/rules/grid_columns.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The section of the grid's texts in the language files.
inline constexpr const char* kProductsGridSection = "PRODUCTSGRIDFRAME";

class TBasicObjectList;

namespace Qmdataspace {
class TBasicDocument;
} // namespace Qmdataspace

namespace tvx::grid {

struct TCurrencySigns {
  std::string Sign;
  std::string Iso;
};
// The sign and ISO code of a currency id; nothing for a currency not in the list.
using TCurrencyLookup = std::function<std::optional<TCurrencySigns>(uint32_t currencyId)>;
// The cached currencies list.
std::optional<TCurrencySigns> CurrencySignsFromList(uint32_t currencyId);
// What follows an amount of the document: a blank and its base currency's sign, or its ISO code
// when the sign is blank; empty without a document or for a currency not in the list.
std::string CurrencySuffix(const Qmdataspace::TBasicDocument* document,
                           const TCurrencyLookup& currencies = CurrencySignsFromList);

// The text of LSummary; with zeroRateShown a margin invoice gets a second line with the total at
// the 0 % rate.
std::string SummaryText(TGridMode mode, const Qmdataspace::TBasicDocument* document, const TBasicObjectList* lines,
                        bool zeroRateShown, const TCurrencyLookup& currencies = CurrencySignsFromList);

} // namespace tvx::grid
