// The rules of the issuer frame: the lines it shows of the issuer party and the title of the
// seller dialog by document kind.
#pragma once

#include "core/objects/document_kind.h"

#include <cstdint>
#include <string>

namespace Qmdataspace {
class TBasicDocument;
class TCustomer;
} // namespace Qmdataspace

namespace tvx::docshared {

// The key of [ISSUERFRAME] that titles the seller dialog; empty for the kinds without an issuer
// frame (11, 12, 13, 22, 23 and any unknown kind). printedBy 1: the supplier prints the invoice.
std::string IssuerTitleKey(Qmdataspace::TDocumentKind kind, uint32_t printedBy);
// The caption the dialog gets back after every edit.
inline constexpr const char* kDefaultIssuerKey = "DefaultIssuer";

// The party's lines in the GUI language, each only when not blank, joined by CR LF and trimmed:
// name, address, NIP, for a VAT RR invoice the PESEL, the bank account except on goods notes,
// and for a VAT RR invoice the identity document (its date only with its number).
std::string IssuerLines(const Qmdataspace::TCustomer& party, const Qmdataspace::TBasicDocument& document);

} // namespace tvx::docshared
