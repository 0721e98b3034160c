// The receipt: its kind, data part, lines and list.
#include "core/data/receipt.h"

#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"

namespace Qmdataspace {

TReceiptRecord::TReceiptRecord(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TGrossOnlyRecordBase(otReceiptRecord, owner, linkId) {
  // A shell line stops here and leaves FProduct and FQuantity unset by this class.
  if (shell) return;
  FProduct = new TProduct(this, RECEIPTRECORD_PRODUCT);
  FQuantity = new TProductQuantity(this, RECEIPTRECORD_QUANTITY);
}

TReceiptRecord::~TReceiptRecord() = default;

TReceipt* TReceiptRecord::Receipt() const { return dynamic_cast<TReceipt*>(OwningDocument()); }

TReceiptRecordsList::TReceiptRecordsList(TBasicDataObject* owner, uint16_t linkId)
    : TGrossOnlyRecordsListBase(otReceiptRecord, owner, linkId) {
  Query().SetObjectType(kSelectId);
}

TReceiptRecordsList::~TReceiptRecordsList() = default;

TReceipt* TReceiptRecordsList::Receipt() const {
  // The lines hang two levels below the receipt, so the data part is stepped over first; a list
  // without a parent answers null.
  TBasicDataObject* part = Parent();
  return part ? dynamic_cast<TReceipt*>(part->Parent()) : nullptr;
}

TReceiptData::TReceiptData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otReceiptData, owner, linkId) {
  if (!shell) FRecords = new TReceiptRecordsList(this, RECEIPTRECORD_DATA);
}

TReceiptData::~TReceiptData() = default;

TReceipt::TReceipt(TBasicDataObject* owner, uint16_t linkId, bool shell) : TGrossOnlyDocument(owner, linkId, shell) {
  // The base constructor is given no object type, so it is set here, for a shell too.
  FObjectType = otReceipt;
  if (!shell) {
    FReceiptData = new TReceiptData(this, RECEIPT_DATA);
    // After this lock, writing dkVatInvoice into the header still reads back as dkReceipt.
    LockDocumentKind(Data(), dkReceipt);
  }
  // Both pointers must be taken after the data part is made, because RecordsList() reads
  // FReceiptData. In a shell it is still null, and so are they.
  FGrossRecords = RecordsList();
  FLines = RecordsList();
}

TReceipt::~TReceipt() = default;

TReceiptRecordsList* TReceipt::RecordsList() const { return FReceiptData ? FReceiptData->Records() : nullptr; }

} // namespace Qmdataspace
