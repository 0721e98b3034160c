// The party blocks of printed documents, from the section "Commons" (and "VATRR" for the identity
// lines of a VAT RR invoice's buyer) of the active language.
#include "core/markup/party_blocks.h"

#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/base/tax_ids.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/translation/translation.h"

#include <string_view>
#include <vector>

using namespace Qmdataspace;

namespace {

std::string Line(std::string_view section, std::string_view key, std::vector<std::string> args) {
  const int count = static_cast<int>(args.size());
  return GTL_GetString(section, key, args, count);
}

std::string Commons(std::string_view key, const std::string& value) { return Line("Commons", key, {value}); }

std::string JoinedAndTrimmed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return std::string(TrimAsciiBlanks(text));
}

// The name, address and tax id lines, and a VAT RR invoice's PESEL line when the language has
// one in "Commons"; true when that PESEL line was added.
bool AddNameLines(std::vector<std::string>& lines, const TCustomer& party, const TBasicDocument& document, int role) {
  const bool drawer = role == prOwnParty;
  lines.push_back(Commons(drawer ? "DrawerName" : "RecipientName", party.Name.Value()));
  lines.push_back(Commons(drawer ? "DrawerAddress" : "RecipientAddress", party.Address.Value()));
  if (std::string taxId = PartyTaxIdText(party, document); !taxId.empty())
    lines.push_back(Commons(drawer ? "DrawerVatID" : "RecipientVatID", taxId));
  if (KindOf(document) != dkRRInvoice || party.Pesel.Value().empty()) return false;
  std::string pesel = Commons("RecipientPESEL", party.Pesel.Value());
  if (TrimAsciiBlanks(pesel).empty()) return false;
  lines.push_back(std::move(pesel));
  return true;
}

} // namespace

std::string PartyTaxIdText(const TCustomer& party, const TBasicDocument& document) {
  const std::string& nip = party.Nip.Value();
  if (IsAsciiBlankText(nip) || document.PartyRoleOf(party) != prOwnParty) return nip;
  const auto* invoice = dynamic_cast<const TBasicInvoice*>(&document);
  const TBasicInvoiceData* part = invoice ? invoice->InvoiceData() : nullptr;
  if (!part || !SellerTaxIdWithCountryCode(part->Territoriality.Value(), Settings().SellerAddStateStr())) return nip;
  // The number as the EU writes it: the country's code before the digits, once.
  const std::string number = GetAlphanumeric(nip);
  if (number.size() > 2 && IsEuVatPrefix(number.substr(0, 2)))
    return UpperAscii(number.substr(0, 2)) + number.substr(2);
  return kSellerCountryCode + number;
}

bool SellerTaxIdWithCountryCode(uint32_t territoriality, int32_t ticked) {
  return territoriality <= kLastTerritoriality && (ticked & (1 << territoriality)) != 0;
}

std::string AddPartyNameBlock(const TCustomer& party, const TBasicDocument& document) {
  const int role = document.PartyRoleOf(party);
  if (role == prNone) return {};
  std::vector<std::string> lines;
  AddNameLines(lines, party, document, role);
  return JoinedAndTrimmed(lines);
}

std::string AddPartyDetailsBlock(const TCustomer& party, const TBasicDocument& document) {
  const int role = document.PartyRoleOf(party);
  if (role == prNone) return {};
  const TDocumentKind kind = KindOf(document);
  const bool rr = kind == dkRRInvoice;
  std::vector<std::string> lines;
  const bool peselPrinted = AddNameLines(lines, party, document, role);
  const std::string& phone = party.Phone.Value();
  const std::string& fax = party.Fax.Value();
  if (!rr) {
    if (!phone.empty() && !fax.empty())
      lines.push_back(Line("Commons", "DrawerPhoneFax", {phone, fax}));
    else if (!phone.empty())
      lines.push_back(Commons("DrawerPhone", phone));
    else if (!fax.empty())
      lines.push_back(Commons("DrawerFax", fax));
    if (!party.Email.Value().empty()) lines.push_back(Commons("DrawerEmail", party.Email.Value()));
    if (!party.Website.Value().empty()) lines.push_back(Commons("DrawerWebsite", party.Website.Value()));
  }
  if (rr && role == prCounterparty && party.Category.Value() == 1) {
    // The farmer's PESEL prints once: here only when the name lines have not carried it.
    if (!peselPrinted && !party.Pesel.Value().empty())
      lines.push_back(Line("VATRR", "RecipientPESEL", {party.Pesel.Value()}));
    lines.push_back(Line("VATRR", "RecipientID", {party.IdNo.Value()}));
    lines.push_back(Line("VATRR", "RecipientIDIssuedBy", {party.IdIssuer.Value()}) + " " +
                    Line("VATRR", "RecipientIDDate", {DateToStrLng(party.IdDate.Value(), false)}));
  }
  if (!party.Account.Value().empty() && kind != dkCrtNote)
    lines.push_back(Commons("DrawerAccount", party.Account.Value()));
  return JoinedAndTrimmed(lines);
}
