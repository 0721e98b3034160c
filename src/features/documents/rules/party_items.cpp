// The missing items of a document's party in the GUI language's words.
#include "features/documents/rules/party_items.h"

#include "core/base/prompter.h"
#include "core/data/customer.h"

#include <vector>

namespace tvx::docshared {

namespace {

// Names what a party lacks as one phrase: the missing items are gathered in a fixed order, name
// before address, and then joined.
constexpr const char* kPartyItemsSection = "PARTYITEMS";

} // namespace

std::string MissingPartyItemsText(const Qmdataspace::TCustomer* party) {
  std::vector<std::string> missing;
  if (!party || party->Name.IsBlank()) missing.push_back(tvx::PromptText(kPartyItemsSection, "Name", {}));
  if (!party || party->Address.IsBlank()) missing.push_back(tvx::PromptText(kPartyItemsSection, "Address", {}));
  std::string text;
  for (std::size_t i = 0; i < missing.size(); ++i) {
    // With both items missing, i = 1 is the last index and the conjunction joins them; a single
    // item stands alone.
    if (i > 0) text += i + 1 == missing.size() ? " " + tvx::PromptText(kPartyItemsSection, "And", {}) + " " : ", ";
    text += missing[i];
  }
  return text;
}

} // namespace tvx::docshared
