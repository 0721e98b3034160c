// The VAT RR invoice: its lines and their list, the fund contribution and the payment direction.
#include "core/data/rr_invoice.h"

#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/reg_invoice_record.h"

#include <cstdlib>

namespace Qmdataspace {

namespace {

// BASICDOCUMENTDATA_PRINTED_BY: the purchaser prints the invoice.
constexpr uint32_t kPrintedByPurchaser = 0;

// The amount rounded half away from zero to `decimals` (0..4) places.
Currency RoundedTo(Currency amount, int decimals) {
  // Amounts are stored in ten-thousandths, so the step is 100 for two decimals and 10000 for none.
  // Half a step is added to the magnitude and the sign is put back afterwards: 12.3450 is 123450,
  // becomes 123500 and gives 12.35, and -12.3450 gives -12.35.
  int64_t step = 1;
  for (int i = decimals; i < 4; ++i) step *= 10;
  const int64_t units = amount.Raw();
  const int64_t magnitude = (std::llabs(units) + step / 2) / step * step;
  return Currency::FromRaw(units < 0 ? -magnitude : magnitude);
}

} // namespace

// --- the line

TRRInvoiceRecord::TRRInvoiceRecord(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TRegInvoiceRecordBase(otRRInvoiceRecord, owner, linkId) {
  // A shell line gets no product or quantity part, which is why FundAmount checks QuantityPart()
  // before reading it.
  if (shell) return;
  FProduct = new TProduct(this, RRINVOICERECORD_PRODUCT);
  FQuantity = new TProductQuantity(this, RRINVOICERECORD_QUANTITY);
}

TRRInvoiceRecord::~TRRInvoiceRecord() = default;

double TRRInvoiceRecord::DiscountRate() const {
  // The document above may be absent or not an invoice; the cast then gives null, and the
  // purchaser is passed as null instead of being read through it.
  const TBasicInvoice* invoice = dynamic_cast<const TBasicInvoice*>(Document());
  return LineDiscountRate(InvoicePartOf(invoice), invoice ? invoice->Purchaser() : nullptr, FProduct);
}

TCalcMode TRRInvoiceRecord::CalcMode() const { return InvoiceCalcMode(dynamic_cast<const TBasicInvoice*>(Document())); }

// Goes through the parent list, so a line outside such a list has no invoice.
TRRInvoice* TRRInvoiceRecord::Invoice() const {
  const auto* list = dynamic_cast<const TRRInvoiceRecordsList*>(Parent());
  return list ? list->Invoice() : nullptr;
}

// --- the list

TRRInvoiceRecordsList::TRRInvoiceRecordsList(TBasicDataObject* owner, uint16_t linkId)
    : TRegularInvoiceRecordsListBase(otRRInvoiceRecord, owner, linkId) {
  Query().SetObjectType(kSelectId);
}

TRRInvoiceRecordsList::~TRRInvoiceRecordsList() = default;

TCalcMode TRRInvoiceRecordsList::CalcMode() const {
  return InvoiceCalcMode(dynamic_cast<const TBasicInvoice*>(Document()));
}

TRRInvoice* TRRInvoiceRecordsList::Invoice() const { return dynamic_cast<TRRInvoice*>(Document()); }

// --- the data part

TRRInvoiceData::TRRInvoiceData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otRRInvoiceData, owner, linkId) {
  if (!shell) FRecords = new TRRInvoiceRecordsList(this, RRINVOICERECORD_DATA);
}

TRRInvoiceData::~TRRInvoiceData() = default;

// --- the invoice

TRRInvoice::TRRInvoice(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TRegularInvoiceBase(owner, linkId, shell) {
  // The base constructor takes no object type, so the type is set here, for a shell as well.
  FObjectType = otRRInvoice;
  if (!shell) {
    FRRData = new TRRInvoiceData(this, RRINVOICE_DATA);
    if (TBasicDocumentData* header = Data()) {
      header->DocumentType.SetValue(ToNumber(dkRRInvoice));
      KeepKinds(header, dkRRInvoice);
    }
  }
  // Records() reads through FRRData, so these two must be set after the data part is created;
  // earlier they would be null, as they are for a shell.
  FRecords = Records();
  FLines = Records();
}

TRRInvoice::~TRRInvoice() = default;

// Without a header the answer is false, so the parties keep their plain roles and amounts keep
// their sign.
bool RRPrintedByPurchaser(const TBasicDocumentData* header) {
  return header && header->PrintedBy.Value() == kPrintedByPurchaser;
}

bool TRRInvoice::PrintedByPurchaser() const { return RRPrintedByPurchaser(Data()); }

// When the purchaser prints the invoice, the two party slots swap meaning: Seller() then holds the
// buying side and Purchaser() the selling one. Code that needs the real roles must use
// SellingParty() and BuyingParty().
TCustomer* TRRInvoice::SellingParty() const { return PrintedByPurchaser() ? Purchaser() : Seller(); }
TCustomer* TRRInvoice::BuyingParty() const { return PrintedByPurchaser() ? Seller() : Purchaser(); }

// The sign carries the payment direction: a base value of 100.00 becomes -100.00 when the
// purchaser prints. AbsGrossValue2 must follow the same rule, or the two currencies would disagree
// on direction.
Currency TRRInvoice::AbsGrossValue() const {
  const Currency value = TRegularInvoiceBase::AbsGrossValue();
  return PrintedByPurchaser() ? -value : value;
}

Currency TRRInvoice::AbsGrossValue2() const {
  const Currency value = TRegularInvoiceBase::AbsGrossValue2();
  return PrintedByPurchaser() ? -value : value;
}

// The percent is used as a fraction: a net of 1234.56 at 0.001 gives 1.23. Per unit, 2500.5 units
// at 0.01 give 25.005, rounded to 25.01. An unknown method gives zero.
Currency RRFundAmountOf(const TRRInvoiceData& part, Currency net, double units) {
  if (!part.CompensateFund.Value()) return Currency();
  Currency amount;
  switch (part.FundCompensationMethod.Value()) {
  case fcmNetPercent:
    amount = RoundedTo(net * Currency(static_cast<long double>(part.FundNetPercent.Value())), 2);
    break;
  case fcmPerUnit:
    amount = RoundedTo(Currency(static_cast<long double>(units)) * part.FundPerUnitRate.Value(), 2);
    break;
  default: return Currency();
  }
  // Whole-unit rounding works on the amount already rounded to two places, so 0.4950 becomes 0.50
  // and then 1.
  return part.ApproximateFundAmount.Value() ? RoundedTo(amount, 0) : amount;
}

Currency TRRInvoice::FundAmount() const {
  if (!FRRData || !FRRData->CompensateFund.Value()) return Currency();
  double units = 0.0;
  // Quantities are summed only for the per-unit method, the one that reads them; deleted lines and
  // lines without a quantity part add nothing.
  if (const TRRInvoiceRecordsList* records = Records();
      records && FRRData->FundCompensationMethod.Value() == fcmPerUnit) {
    for (uint32_t i = 0; i < records->Count(); ++i) {
      const TRegInvoiceRecordBase* record = records->RecordAt(i);
      if (record && !record->Deleted() && record->QuantityPart()) units += record->QuantityPart()->Value.Value();
    }
  }
  const bool byNet = FRRData->FundCompensationMethod.Value() == fcmNetPercent;
  // The net value is worked out only for the percent method; the per-unit branch ignores it, so
  // zero is passed.
  return RRFundAmountOf(*FRRData, byNet ? NetValue() : Currency(), units);
}

Currency TRRInvoice::AmountDue() const {
  const bool compensate = FRRData && FRRData->CompensateFund.Value();
  return compensate ? GrossValue() - FundAmount() : GrossValue();
}

Currency TRRInvoice::PayableAmount() const { return AmountDue(); }

// Null for a shell, so callers must check before use, as FundAmount does.
TRRInvoiceRecordsList* TRRInvoice::Records() const { return FRRData ? FRRData->Records() : nullptr; }

// This and the accessors below return pointers to the data part's own properties, so writing
// through them changes the invoice. They are null without a data part and must not outlive it.
TBooleanProperty* TRRInvoice::CompensateFund() const { return FRRData ? &FRRData->CompensateFund : nullptr; }
TUnsignedIntegerProperty* TRRInvoice::Fund() const { return FRRData ? &FRRData->Fund : nullptr; }
TUnsignedIntegerProperty* TRRInvoice::FundCompensationMethod() const {
  return FRRData ? &FRRData->FundCompensationMethod : nullptr;
}
TDoubleProperty* TRRInvoice::FundNetPercent() const { return FRRData ? &FRRData->FundNetPercent : nullptr; }
TCurrencyProperty* TRRInvoice::FundPerUnitRate() const { return FRRData ? &FRRData->FundPerUnitRate : nullptr; }
TBooleanProperty* TRRInvoice::ApproximateFundAmount() const {
  return FRRData ? &FRRData->ApproximateFundAmount : nullptr;
}

} // namespace Qmdataspace
