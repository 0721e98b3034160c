// The header parties' sides and completeness.
#include "core/data/header_parties.h"

#include "core/data/basic_document.h"

namespace Qmdataspace {

// Tells which side of a document header a party is on and which parts of the document are still
// missing.
int HeaderPartyRole(const TBasicDocument& document, const TCustomer& party) {
  if (&party == document.Seller()) return prOwnParty;
  if (&party == document.Purchaser()) return prCounterparty;
  return prNone;
}

uint32_t AddresseeDocumentMissingParts(const TBasicDocument& document, bool recordsComplete) {
  // The qualified call bypasses virtual dispatch. TInterestNote::MissingParts calls this function,
  // so a virtual call here would recurse without end.
  uint32_t mask = document.TBasicDocument::MissingParts();
  const TCustomer* addressee = document.Purchaser();
  if (!addressee || !addressee->IsComplete()) mask |= mpRecipient;
  const TCustomer* issuer = document.Seller();
  if (!issuer || !issuer->IsComplete()) mask |= mpIssuer;
  if (!recordsComplete) mask |= mpLines;
  return mask;
}

} // namespace Qmdataspace
