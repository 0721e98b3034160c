// The print-language lines that describe a party of a document on its printed form: name and
// address with the tax ids, and the full details block with contacts, identity and account.
#pragma once

#include <string>

namespace Qmdataspace {
class TBasicDocument;
class TCustomer;
} // namespace Qmdataspace

// The party's NIP, empty when it has none.
std::string PartyTaxIdText(const Qmdataspace::TCustomer& party, const Qmdataspace::TBasicDocument& document);
// Lines of the active language joined by line breaks and trimmed; empty for a party that is not
// one of the document's.
std::string AddPartyNameBlock(const Qmdataspace::TCustomer& party, const Qmdataspace::TBasicDocument& document);
std::string AddPartyDetailsBlock(const Qmdataspace::TCustomer& party, const Qmdataspace::TBasicDocument& document);
