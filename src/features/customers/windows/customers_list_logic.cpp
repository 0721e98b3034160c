// The customers list's and picker's rules and the table of new-document actions.
#include "features/customers/windows/customers_list_logic.h"

#include "core/data/customer.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "core/queries/customer_columns.h"
#include "core/translation/translation.h"
#include "ui/kit/app_services.h"

namespace tvx::customers {

namespace {

using enum TNewDocumentOperation;
using enum TDocumentFamily;
using enum Qmdataspace::TDocumentKind;

// Holds the decisions behind the customers list and picker: which view, columns and caption to
// show, and what to reload after a new document. Each table row ties an action's name and design
// text to a document kind, the operation that issues it and the family whose list shows it.
// IssueNewDocument takes such a row, opens the document for a stored customer and turns the result
// into a reload through ReloadAfterNewDocument.
constexpr TNewDocumentAction kNewDocumentActions[] = {
    {"ANewVAT", "Faktura VAT...", dkVatInvoice, ndoInvoice, dfInvoices},
    {"ANewVATMP", "Faktura VAT MP...", dkVatInvoiceMP, ndoInvoice, dfInvoices},
    {"ANewVATRR", "Faktura VAT RR...", dkRRInvoice, ndoInvoice, dfInvoices},
    {"ANewCrt", "Faktura korygująca...", dkCrtInvoice, ndoInvoice, dfInvoices},
    {"ANewProForma", "Faktura pro forma...", dkProFormaInvoice, ndoInvoice, dfInvoices},
    {"ANewReceipt", "Rachunek...", dkReceipt, ndoInvoice, dfInvoices},
    {"ANewInternal", "Faktura wewnętrzna...", dkInternalInvoice, ndoInvoice, dfInvoices},
    {"ANewMargin", "Faktura VAT marża...", dkMarginInvoice, ndoInvoice, dfInvoices},
    {"ANewKP", "KP - dowód wpłaty...", dkCashInSlip, ndoPaymentDocument, dfPaymentDocuments},
    {"ANewKW", "KW - dowód wypłaty...", dkCashOutSlip, ndoPaymentDocument, dfPaymentDocuments},
    {"ANewRemittance", "Polecenie przelewu...", dkRemittanceForm, ndoPaymentDocument, dfPaymentDocuments},
    {"ANewReminder", "Przypomnienie o zapłacie...", dkPaymentReminder, ndoReminder, dfReminders},
    {"ANewDemand", "Wezwanie do zapłaty...", dkPaymentDemand, ndoReminder, dfReminders},
    {"ANewInterestNote", "Nota odsetkowa...", dkInterestNote, ndoInterestNote, dfInterestNotes},
    {"ANewAccountingNote", "Nota księgowa...", dkAccountingNote, ndoAccountingNote, dfAccountingNotes},
    {"ANewGDN", "WZ...", dkGoodsDispatchedNote, ndoGoodsDispatchedNote, dfInventoryDocuments},
    {"ANewGDNCrt", "Korekta WZ...", dkGoodsDispatchedNoteCorrection, ndoGoodsDispatchedNote, dfInventoryDocuments},
    {"ANewGRN", "PZ...", dkGoodsReceivedNote, ndoGoodsReceivedNote, dfInventoryDocuments},
    {"ANewGRNCrt", "Korekta PZ...", dkGoodsReceivedNoteCorrection, ndoGoodsReceivedNote, dfInventoryDocuments},
};

} // namespace

TCustomersViewQuery CustomersViewQuery(int32_t listView) {
  // The numbers are shares of the width and add up to 1 in both views: 0.35 + 0.45 + 0.2 here, and
  // six shares below. Any value other than clvBasic gets the extended view.
  if (listView == clvBasic) return {"0", {0.35, 0.45, 0.2}};
  return {"1", {0.175, 0.225, 0.125, 0.125, 0.175, 0.175}};
}

bool AcceptChosenView(int32_t chosen, int32_t& listView) {
  // Choosing the present view again or an unknown value returns false and leaves listView as it
  // was, so true means that the view really changed.
  if (chosen == listView || (chosen != clvBasic && chosen != clvExtended)) return false;
  listView = chosen;
  return true;
}

std::vector<uint32_t> CustomersListFilterColumns(int8_t xdiMode) {
  // In mode 1 the filter searches the address alone; in any other mode it searches the name,
  // address and NIP.
  if (xdiMode == 1) return {CUSTOMER_ADDRESS};
  return {CUSTOMER_NAME, CUSTOMER_ADDRESS, CUSTOMER_NIP};
}

std::vector<uint32_t> CustomersListShownColumns() {
  return {CUSTOMER_NAME, CUSTOMER_ADDRESS, CUSTOMER_NIP, CUSTOMER_PESEL, CUSTOMER_RECEIVER_NAME, CUSTOMER_PAYER_NAME};
}

std::string CustomersListCaption(int total, int visible) {
  // The order matters, since the translated caption receives its arguments by position: the total
  // first, then the visible count.
  const std::vector<std::string> args{std::to_string(total), std::to_string(visible)};
  return GTL_GetString("CUSTOMERSLISTWND", "Caption", args, static_cast<int>(args.size()));
}

// The span points into a constant table that lives as long as the program, so callers may keep it.
std::span<const TNewDocumentAction> NewDocumentActions() { return kNewDocumentActions; }

TListReload ReloadAfterNewDocument(uint32_t storedId, int8_t xdiMode) {
  // An id of 0 means that no document was stored, so no list is out of date, whatever the mode.
  if (storedId == 0) return TListReload::lrNothing;
  return xdiMode == 1 ? TListReload::lrFamilyList : TListReload::lrThisList;
}

TListReload IssueNewDocument(const TNewDocumentAction& action, uint32_t customerId, int8_t xdiMode, QWidget* parent) {
  // Without a chosen customer it stops here, before anything is loaded or opened.
  if (customerId == 0) return TListReload::lrNothing;
  Qmdataspace::TCustomer customer;
  customer.SetId(customerId);
  LoadObject(customer, /*mode=*/0);
  Qmdataspace::TDocumentKind kind = action.Kind;
  tvx::kit::TNewDocumentParts parts;
  // The parts point to the local customer, which is gone when this function returns, so the
  // pointer must not be kept beyond the call.
  parts.Customer = &customer;
  const TListReload reload = ReloadAfterNewDocument(tvx::kit::AppServices().NewDocument(kind, parts, parent), xdiMode);
  // Only the family's list is reloaded here; for lrThisList the caller gets the value back and has
  // to reload its own list.
  if (reload == TListReload::lrFamilyList) ReloadDocumentList(action.Family);
  return reload;
}

} // namespace tvx::customers
