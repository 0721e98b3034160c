// The VAT margin invoice: its kind, data part, lines, list and the nil-rate amount.
#include "core/data/margin_invoice.h"

#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"

namespace Qmdataspace {

// Builds the object tree of a margin invoice and sums its zero-rated lines. A full invoice creates
// its data part, the data part creates the lines list, and the invoice then hands that list to its
// base class as the gross records and the lines. Lines and list find their invoice through their
// parents and give null outside one. A shell creates no data part, so it has no list.
TMarginInvoiceRecord::TMarginInvoiceRecord(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TGrossOnlyRecordBase(otMarginInvoiceRecord, owner, linkId) {
  if (shell) return;
  FProduct = new TProduct(this, MARGININVOICERECORD_PRODUCT);
  FQuantity = new TProductQuantity(this, MARGININVOICERECORD_QUANTITYE);
}

TMarginInvoiceRecord::~TMarginInvoiceRecord() = default;

TMarginInvoice* TMarginInvoiceRecord::Invoice() const { return dynamic_cast<TMarginInvoice*>(OwningDocument()); }

TMarginInvoiceRecordsList::TMarginInvoiceRecordsList(TBasicDataObject* owner, uint16_t linkId)
    : TGrossOnlyRecordsListBase(otMarginInvoiceRecord, owner, linkId) {
  Query().SetObjectType(kSelectId);
}

TMarginInvoiceRecordsList::~TMarginInvoiceRecordsList() = default;

TMarginInvoice* TMarginInvoiceRecordsList::Invoice() const {
  TBasicDataObject* part = Parent();
  return part ? dynamic_cast<TMarginInvoice*>(part->Parent()) : nullptr;
}

Currency TMarginInvoiceRecordsList::NilRateValue() const {
  if (!HeldGrossValue()) return Currency();
  std::optional<Currency> sum = Currency();
  // The loop ends as soon as the sum is empty, because *sum may only be read while it holds a
  // value.
  for (uint32_t i = 0; i < Count() && sum; ++i) {
    const TGrossOnlyRecordBase* record = RecordAt(i);
    // Lines of 100 at rate 0, 50 at -1 and 200 at 23 give 100.
    if (record && !record->Deleted() && record->Product() && record->Product()->TaxRate.Value() == 0.0)
      sum = CheckedSum(*sum, record->GrossAmount());
  }
  // An overflow gives 0, not the part summed so far.
  return sum.value_or(Currency());
}

TMarginInvoiceData::TMarginInvoiceData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otMarginInvoiceData, owner, linkId) {
  if (!shell) FRecords = new TMarginInvoiceRecordsList(this, MARGININVOICERECORD_DATA);
}

TMarginInvoiceData::~TMarginInvoiceData() = default;

TMarginInvoice::TMarginInvoice(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TGrossOnlyDocument(owner, linkId, shell) {
  FObjectType = otMarginInvoice;
  if (!shell) {
    FMarginData = new TMarginInvoiceData(this, MARGININVOICE_DATA);
    LockDocumentKind(Data(), dkMarginInvoice);
  }
  // This has to follow the creation of the data part, since RecordsList() reads FMarginData; for a
  // shell both pointers become null.
  FGrossRecords = RecordsList();
  FLines = RecordsList();
}

TMarginInvoice::~TMarginInvoice() = default;

TMarginInvoiceRecordsList* TMarginInvoice::RecordsList() const {
  return FMarginData ? FMarginData->Records() : nullptr;
}

} // namespace Qmdataspace
