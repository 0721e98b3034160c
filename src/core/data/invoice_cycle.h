// Invoice cycles: a recurring document's template of one kind (TInvoiceCycle, with a template
// per document class) and the stored customers it is issued for.
#pragma once

#include "core/data/customer.h"
#include "core/data/items_list.h"
#include "core/objects/data_object.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"

#include <cstdint>

namespace Qmdataspace {

class TBasicInvoice;
class TMarginInvoice;
class TReceipt;
class TRegularInvoice;

// One stored customer assigned to a cycle.
class TCustomerToCycleAssignment : public TBasicDataObject {
public:
  // Without `shell` the assignment owns a referential copy of the customer: it stands for the
  // stored customer, which the store never updates or deletes through it.
  explicit TCustomerToCycleAssignment(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false,
                                      bool referential = false);
  ~TCustomerToCycleAssignment() override;

  // Null for a shell assignment.
  TCustomer* Customer() const { return FCustomer; }

  TUnsignedIntegerProperty CustomerLink{this, 0, CUSTOMERTOCYCLEASSIGNMENT_CUSTOMER};
  TUnsignedIntegerProperty InvoiceCycle{this, 0, CUSTOMERTOCYCLEASSIGNMENT_INVOICE_CYCLE};

private:
  TCustomer* FCustomer = nullptr;
};

// The customers of one cycle, filled by select 73.
class TCustomerToCycleAssignmentsList : public TItemsListBase<Qmdataspace::TCustomerToCycleAssignment,
                                                              otCustomerToCycleAssignment, ToNumber(siCycleCustomers)> {
public:
  explicit TCustomerToCycleAssignmentsList(TBasicDataObject* owner = nullptr,
                                           uint16_t linkId = CUSTOMERTOCYCLEASSIGNMENT_INVOICE_CYCLE,
                                           uint32_t ownerTypeColumn = 0);

  // Marks deleted every assignment not yet so whose customer has a blank name or address or
  // was never stored (id 0); true when it marked any.
  virtual bool RemoveIncomplete();
};

class TInvoiceCycle : public TBasicDataObject {
public:
  // Without `shell` the cycle owns its three templates and its assignments list.
  explicit TInvoiceCycle(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false,
                         bool referential = false);
  ~TInvoiceCycle() override;

  // The template of the cycle's document kind: the regular invoice for 1, 2 and 6, the receipt
  // for 7, the margin invoice for 9; null for any other kind (0: not chosen yet).
  virtual TBasicInvoice* TemplateDocument() const;

  // Null for a shell cycle.
  TRegularInvoice* RegularInvoice() const { return FRegularInvoice; }
  TMarginInvoice* MarginInvoice() const { return FMarginInvoice; }
  TReceipt* Receipt() const { return FReceipt; }
  TCustomerToCycleAssignmentsList* Assignments() const { return FAssignments; }

  TVarcharProperty Description{this, "", INVOICECYCLE_DESCRIPTION};
  TUnsignedIntegerProperty RegularInvoiceLink{this, 0, INVOICECYCLE_REGULAR_INVOICE};
  TUnsignedIntegerProperty MarginInvoiceLink{this, 0, INVOICECYCLE_MARGIN_INVOICE};
  TUnsignedIntegerProperty ReceiptLink{this, 0, INVOICECYCLE_RECEIPT};
  // Kept to 0, 1, 2, 6, 7 or 9: any other new value becomes 1.
  THookedUnsignedIntegerProperty DocumentType{this, 0, INVOICECYCLE_DOCUMENT_TYPE};

private:
  TRegularInvoice* FRegularInvoice = nullptr;
  TMarginInvoice* FMarginInvoice = nullptr;
  TReceipt* FReceipt = nullptr;
  TCustomerToCycleAssignmentsList* FAssignments = nullptr;
};

} // namespace Qmdataspace
