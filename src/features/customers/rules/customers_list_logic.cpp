// The customers list's and picker's rules and the table of new-document actions.
#include "features/customers/rules/customers_list_logic.h"

#include "core/base/text_lookup.h"
#include "core/data/customer.h"
#include "core/objects/object_requests.h"
#include "core/objects/program_services.h"
#include "core/objects/property_ids.h"
#include "core/queries/customer_columns.h"
#include "core/translation/translation.h"

namespace tvx::customers {

namespace {

using enum TNewDocumentOperation;
using enum TDocumentFamily;
using enum Qmdataspace::TDocumentKind;

// Holds the rules of the customers list: which columns and widths a view uses, what the filters
// cover, and which new documents can be issued. The document actions come from one constant table,
// which NewDocumentActions joins with captions on first use. IssueNewDocument takes one of those
// actions, loads the customer by id and hands both to the program services.
constexpr const char* kCustomersListSection = "CUSTOMERSLISTWND";

// The new-document actions' rows in the menu's order: name, kind, factory operation, family.
struct TNewDocumentRow {
  // Also the key under which the caption is looked up in the list's text section.
  const char* Name;
  Qmdataspace::TDocumentKind Kind;
  TNewDocumentOperation Operation;
  TDocumentFamily Family;
};

// A correction shares its operation with the note it corrects, as ANewGDN and ANewGDNCrt do, so
// only Kind tells them apart.
constexpr TNewDocumentRow kNewDocumentRows[] = {
    {"ANewVAT", dkVatInvoice, ndoInvoice, dfInvoices},
    {"ANewVATMP", dkVatInvoiceMP, ndoInvoice, dfInvoices},
    {"ANewVATRR", dkRRInvoice, ndoInvoice, dfInvoices},
    {"ANewCrt", dkCrtInvoice, ndoInvoice, dfInvoices},
    {"ANewProForma", dkProFormaInvoice, ndoInvoice, dfInvoices},
    {"ANewReceipt", dkReceipt, ndoInvoice, dfInvoices},
    {"ANewInternal", dkInternalInvoice, ndoInvoice, dfInvoices},
    {"ANewMargin", dkMarginInvoice, ndoInvoice, dfInvoices},
    {"ANewKP", dkCashInSlip, ndoPaymentDocument, dfPaymentDocuments},
    {"ANewKW", dkCashOutSlip, ndoPaymentDocument, dfPaymentDocuments},
    {"ANewRemittance", dkRemittanceForm, ndoPaymentDocument, dfPaymentDocuments},
    {"ANewReminder", dkPaymentReminder, ndoReminder, dfReminders},
    {"ANewDemand", dkPaymentDemand, ndoReminder, dfReminders},
    {"ANewInterestNote", dkInterestNote, ndoInterestNote, dfInterestNotes},
    {"ANewAccountingNote", dkAccountingNote, ndoAccountingNote, dfAccountingNotes},
    {"ANewGDN", dkGoodsDispatchedNote, ndoGoodsDispatchedNote, dfInventoryDocuments},
    {"ANewGDNCrt", dkGoodsDispatchedNoteCorrection, ndoGoodsDispatchedNote, dfInventoryDocuments},
    {"ANewGRN", dkGoodsReceivedNote, ndoGoodsReceivedNote, dfInventoryDocuments},
    {"ANewGRNCrt", dkGoodsReceivedNoteCorrection, ndoGoodsReceivedNote, dfInventoryDocuments},
};

} // namespace

TCustomersViewQuery CustomersViewQuery(int32_t listView) {
  // Three widths that add up to the whole list: 0.35 + 0.45 + 0.2 = 1.
  if (listView == clvBasic) return {"0", {0.35, 0.45, 0.2}};
  // Six widths, again adding up to 1; any value other than clvBasic lands here, even one that is
  // no known view.
  return {"1", {0.175, 0.225, 0.125, 0.125, 0.175, 0.175}};
}

// With listView 1, choosing 2 returns true and sets it to 2; choosing 1, or a value such as 0,
// returns false and leaves it alone.
bool AcceptChosenView(int32_t chosen, int32_t& listView) {
  if (chosen == listView || (chosen != clvBasic && chosen != clvExtended)) return false;
  listView = chosen;
  return true;
}

std::vector<uint32_t> CustomersListFilterColumns(int8_t xdiMode) {
  if (xdiMode == 1) return {CUSTOMER_ADDRESS};
  return {CUSTOMER_NAME, CUSTOMER_ADDRESS, CUSTOMER_NIP};
}

std::vector<uint32_t> CustomersListShownColumns() {
  return {CUSTOMER_NAME, CUSTOMER_ADDRESS, CUSTOMER_NIP, CUSTOMER_PESEL, CUSTOMER_RECEIVER_NAME, CUSTOMER_PAYER_NAME};
}

std::string CustomersListCaption(int total, int visible) {
  // The order matters: the total fills the first %s of the caption, the visible count the second.
  const std::vector<std::string> args{std::to_string(total), std::to_string(visible)};
  return GTL_GetString(kCustomersListSection, "Caption", args, static_cast<int>(args.size()));
}

// The span refers to static storage, so callers may keep it and the pointers inside it.
std::span<const TNewDocumentAction> NewDocumentActions() {
  // Made once: the captions are the table's own, as long as the program runs.
  static const std::vector<std::string> captions = [] {
    std::vector<std::string> texts;
    for (const TNewDocumentRow& row : kNewDocumentRows)
      texts.push_back(tvx::DesignText(kCustomersListSection, row.Name));
    return texts;
  }();
  static const std::vector<TNewDocumentAction> actions = [] {
    std::vector<TNewDocumentAction> made;
    for (std::size_t i = 0; i < std::size(kNewDocumentRows); ++i) {
      const TNewDocumentRow& row = kNewDocumentRows[i];
      // c_str() points into the captions vector, which must therefore be complete before this runs
      // and never change afterwards. Row and caption are matched by index.
      made.push_back({row.Name, captions[i].c_str(), row.Kind, row.Operation, row.Family});
    }
    return made;
  }();
  return actions;
}

uint32_t IssueNewDocument(const TNewDocumentAction& action, uint32_t customerId, QWidget* parent) {
  // Id 0 means no customer is selected; the result 0 is the same as for a document that was not
  // stored.
  if (customerId == 0) return 0;
  Qmdataspace::TCustomer customer;
  customer.SetId(customerId);
  LoadObject(customer, /*mode=*/0);
  Qmdataspace::TDocumentKind kind = action.Kind;
  tvx::TNewDocumentParts parts;
  // Only a pointer to the local customer is passed, so it is valid no longer than this call.
  parts.Customer = &customer;
  return tvx::ProgramServices().NewDocument(kind, parts, parent);
}

} // namespace tvx::customers
