// The header, party and name texts of the document lists.
#include "core/queries/document_columns.h"

#include "core/base/locale_conv.h"

#include <cmath>
#include <unordered_set>

namespace Queries {

using namespace Qmdataspace;

std::string PartyPropertyText(const TCustomer* party, uint16_t propertyId) {
  return party ? PropertyTextOf(*party, propertyId) : std::string();
}

std::string FourDecimalRateText(double rate) {
  // Currency counts in units of 1/Scale, so the rate is scaled and rounded to a whole unit, halves
  // away from zero.
  return AmountText(Currency::FromRaw(std::llround(rate * static_cast<double>(Currency::Scale))));
}

std::string UniqueNamesText(const std::vector<std::string>& names) {
  std::unordered_set<std::string> seen;
  std::string text;
  // Lower case serves only for the comparison, and the first spelling is kept: "Nut", "NUT",
  // "Bolt" give "Nut" and "Bolt".
  for (const std::string& name : names)
    if (seen.insert(LowerCaseLocale(name)).second) text += name + "\r\n";
  return text;
}

} // namespace Queries
