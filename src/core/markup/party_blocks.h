// The print-language lines that describe a party of a document on its printed form: name and
// address with the tax ids, and the full details block with contacts, identity and account.
#pragma once

#include <cstdint>
#include <string>

namespace Qmdataspace {
class TBasicDocument;
class TCustomer;
} // namespace Qmdataspace

// The country code the seller's tax id takes where the settings ask for it.
inline constexpr const char* kSellerCountryCode = "PL";
// The highest territoriality (0 domestic, 1 intra-community, 2 export).
inline constexpr uint32_t kLastTerritoriality = 2;

// The party's NIP, empty when it has none. The issuing party's of an invoice-family document
// whose territoriality is ticked in the settings' bits (`SellerAddStateStr`: 1 domestic, 2
// intra-community, 4 export) comes with its country code, "PL5260250995".
std::string PartyTaxIdText(const Qmdataspace::TCustomer& party, const Qmdataspace::TBasicDocument& document);
// Whether the ticked bits ask for the country code on documents of the territoriality.
bool SellerTaxIdWithCountryCode(uint32_t territoriality, int32_t ticked);
// Lines of the active language joined by line breaks and trimmed; empty for a party that is not
// one of the document's.
std::string AddPartyNameBlock(const Qmdataspace::TCustomer& party, const Qmdataspace::TBasicDocument& document);
std::string AddPartyDetailsBlock(const Qmdataspace::TCustomer& party, const Qmdataspace::TBasicDocument& document);
