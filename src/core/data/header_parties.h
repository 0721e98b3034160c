// The side and completeness of the two parties of a document header, for the documents whose
// issuer is the header's seller and whose addressee is its purchaser (reminders, interest notes,
// accounting notes).
#pragma once

#include <cstdint>

namespace Qmdataspace {

class TBasicDocument;
class TCustomer;

// prOwnParty for the document's seller copy, prCounterparty for its purchaser copy (by
// identity), prNone for any other object.
int HeaderPartyRole(const TBasicDocument& document, const TCustomer& party);

// The document's base mask with mpRecipient for an incomplete purchaser, mpIssuer for an
// incomplete seller and mpLines when not every record is complete.
uint32_t AddresseeDocumentMissingParts(const TBasicDocument& document, bool recordsComplete);

} // namespace Qmdataspace
