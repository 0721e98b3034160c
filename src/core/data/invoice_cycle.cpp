// Invoice cycles and their customer assignments.
#include "core/data/invoice_cycle.h"

#include "core/data/document_kinds.h"
#include "core/data/margin_invoice.h"
#include "core/data/receipt.h"
#include "core/data/regular_invoice.h"

namespace Qmdataspace {

namespace {

// These are the kinds TemplateDocument has a template for, plus dkNone for a cycle whose kind is
// not chosen yet. A kind added here needs a case there too, or its template is null.
bool IsCycleKind(TDocumentKind kind) {
  switch (kind) {
  case dkNone:
  case dkVatInvoice:
  case dkVatInvoiceMP:
  case dkProFormaInvoice:
  case dkReceipt:
  case dkMarginInvoice: return true;
  default: return false;
  }
}

} // namespace

// --- an assignment

TCustomerToCycleAssignment::TCustomerToCycleAssignment(TBasicDataObject* owner, uint16_t linkId, bool shell,
                                                       bool referential)
    : TBasicDataObject(otCustomerToCycleAssignment, owner, linkId, referential) {
  if (!shell)
    FCustomer = new TCustomer(this, CUSTOMERTOCYCLEASSIGNMENT_CUSTOMER, /*shell=*/false, /*referential=*/true);
}

TCustomerToCycleAssignment::~TCustomerToCycleAssignment() = default;

// --- the assignments list

TCustomerToCycleAssignmentsList::TCustomerToCycleAssignmentsList(TBasicDataObject* owner, uint16_t linkId,
                                                                 uint32_t ownerTypeColumn)
    : TItemsListBase(owner, linkId, ownerTypeColumn) {}

// The index runs over the assignments not marked deleted, so it moves on only when the current one
// stays. With A, B and C and B incomplete, marking B at index 1 brings C to index 1.
bool TCustomerToCycleAssignmentsList::RemoveIncomplete() {
  bool removed = false;
  uint32_t i = 0;
  while (i < CountNotDeleted()) {
    TCustomerToCycleAssignment* assignment = NotDeletedItem(i);
    const TCustomer* customer = assignment ? assignment->Customer() : nullptr;
    // An assignment without a customer object, as a shell has, counts as incomplete; a null item
    // does not and is stepped over.
    const bool incomplete = assignment && (!customer || customer->Name.IsBlank() || customer->Address.IsBlank() ||
                                           assignment->CustomerLink.Value() == 0);
    // A failed MarkDeleted moves on as well, otherwise the loop would meet the same assignment
    // forever.
    if (!incomplete || !MarkDeleted(assignment)) {
      ++i;
      continue;
    }
    removed = true; // the same index now holds the next assignment
  }
  return removed;
}

// --- the cycle

TInvoiceCycle::TInvoiceCycle(TBasicDataObject* owner, uint16_t linkId, bool shell, bool referential)
    : TBasicDataObject(otInvoiceCycle, owner, linkId, referential) {
  // The hook gets the new value by pointer and replaces it in place. It is set before the shell
  // return, so shell cycles keep to the same kinds.
  DocumentType.OnChange = [](uint32_t* kind) {
    if (!IsCycleKind(DocumentKindOf(*kind))) *kind = ToNumber(dkVatInvoice);
  };
  if (shell) return;
  // All three templates exist whatever the kind is, so changing DocumentType only changes which
  // one TemplateDocument returns.
  FRegularInvoice = new TRegularInvoice(this, INVOICECYCLE_REGULAR_INVOICE);
  FMarginInvoice = new TMarginInvoice(this, INVOICECYCLE_MARGIN_INVOICE);
  FReceipt = new TReceipt(this, INVOICECYCLE_RECEIPT);
  FAssignments = new TCustomerToCycleAssignmentsList(this);
}

TInvoiceCycle::~TInvoiceCycle() = default;

TBasicInvoice* TInvoiceCycle::TemplateDocument() const {
  switch (DocumentKindOf(DocumentType.Value())) {
  case dkVatInvoice:
  case dkVatInvoiceMP:
  case dkProFormaInvoice: return FRegularInvoice;
  case dkReceipt: return FReceipt;
  case dkMarginInvoice: return FMarginInvoice;
  default: return nullptr;
  }
}

} // namespace Qmdataspace
