// The rules of the issuer frame.
#include "features/documents/rules/issuer_rules.h"

#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_document.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/markup/party_blocks.h"

#include <utility>
#include <vector>

using namespace Qmdataspace;

namespace tvx::docshared {

namespace {

// Picks the title key of the seller dialog by document kind and builds the issuer's block of text
// from a party. The block is collected through two small filters, one for bare values and one for
// values set into a labelled text of this section, so a blank value leaves neither an empty line
// nor a lone label. The document's kind decides which of the optional lines are tried.
constexpr const char* kSection = "ISSUERFRAME";

} // namespace

std::string IssuerTitleKey(TDocumentKind kind, uint32_t printedBy) {
  static const std::pair<TDocumentKind, const char*> keys[] = {
      {dkVatInvoice, "VATIssuer"},
      {dkVatInvoiceMP, "MPIssuer"},
      {dkCrtNote, "NoteIssuer"},
      {dkCrtInvoice, "CrtIssuer"},
      {dkProFormaInvoice, "ProFormaIssuer"},
      {dkReceipt, "ReceiptIssuer"},
      {dkInternalInvoice, "InternalIssuer"},
      {dkMarginInvoice, "MarginIssuer"},
      {dkDailyReport, "DailyIssuer"},
      {dkPaymentReminder, "ReminderIssuer"},
      {dkPaymentDemand, "DemandIssuer"},
      {dkInterestNote, "InterestNoteIssuer"},
      {dkAccountingNote, "AccountingNoteIssuer"},
      {dkGoodsDispatchedNote, "GDNIssuer"},
      {dkGoodsDispatchedNoteCorrection, "GDNCrtIssuer"},
      {dkGoodsReceivedNote, "GRNIssuer"},
      {dkGoodsReceivedNoteCorrection, "GRNCrtIssuer"},
  };
  // The RR invoice is the one kind whose title depends on who prints it, so it is answered before
  // the table, which has no entry for it.
  if (kind == dkRRInvoice) return printedBy == 1 ? "RRIssuerSeller" : "RRIssuerPurchaser";
  for (const auto& [k, key] : keys)
    if (k == kind) return key;
  return {};
}

std::string IssuerLines(const TCustomer& party, const TBasicDocument& document) {
  const TBasicDocumentData* data = document.Data();
  // A document without data counts as dkNone and so gets none of the RR lines.
  const TDocumentKind kind = data ? DocumentKindOf(data->DocumentType.Value()) : dkNone;
  const bool rr = kind == dkRRInvoice;
  std::vector<std::string> lines;
  const auto add = [&lines](const std::string& line) {
    if (!IsControlOrBlankText(line)) lines.push_back(line);
  };
  const auto addKey = [&add](const char* key, const std::string& value) {
    if (!IsControlOrBlankText(value)) add(GTL_LngStr(kSection, key, value));
  };
  add(party.Name.Value());
  add(party.Address.Value());
  // The document goes along because the number's form depends on it: in the test 526-025-09-95 is
  // shown as PL5260250995 for territoriality 1 and unchanged for 0.
  addKey("NIP", PartyTaxIdText(party, document));
  if (rr) addKey("PESEL", party.Pesel.Value());
  if (!IsInventoryDocumentKind(kind)) addKey("Account", party.Account.Value());
  if (rr) {
    addKey("IDNo", party.IdNo.Value());
    addKey("IDIssuer", party.IdIssuer.Value());
    if (!IsControlOrBlankText(party.IdNo.Value())) addKey("IDDate", DateToStrRegional(party.IdDate.Value()));
  }
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return std::string(TrimControl(text));
}

} // namespace tvx::docshared
