// The regular invoice: totals from its lines, the exemption and simplified switches, its kinds.
#include "data/regular_invoice.h"

#include "data/document_kinds.h"
#include "data/product.h"

namespace Qmdataspace {

// --- the base

TRegularInvoiceBase::~TRegularInvoiceBase() = default;

uint32_t TRegularInvoiceBase::MissingParts() const {
  uint32_t mask = TSaleDocument::MissingParts();
  // Incomplete lines set the bit; with no list at all this check adds nothing.
  if (FRecords && !FRecords->AllComplete()) mask |= mpLines;
  return mask;
}

// The totals are not cached here: each call asks the line list. FRecords is null for a shell
// invoice, and the totals are then zero.
Currency TRegularInvoiceBase::NetValue() const { return FRecords ? FRecords->NetValue() : Currency(); }
Currency TRegularInvoiceBase::TaxAmount() const { return FRecords ? FRecords->TaxAmount() : Currency(); }
Currency TRegularInvoiceBase::GrossValue() const { return FRecords ? FRecords->GrossValue() : Currency(); }
Currency TRegularInvoiceBase::NetValue2() const { return FRecords ? FRecords->NetValue2() : Currency(); }
Currency TRegularInvoiceBase::TaxAmount2() const { return FRecords ? FRecords->TaxAmount2() : Currency(); }
Currency TRegularInvoiceBase::GrossValue2() const { return FRecords ? FRecords->GrossValue2() : Currency(); }

Currency TRegularInvoiceBase::LargestAmount() const { return FRecords ? FRecords->LargestTotal() : Currency(); }

int TRegularInvoiceBase::TaxRateCount() const { return FRecords ? FRecords->TaxRateCount() : 0; }
double TRegularInvoiceBase::TaxRateAt(int index) const { return FRecords ? FRecords->TaxRateAt(index) : 0.0; }

void TRegularInvoiceBase::ProductNames(std::vector<std::string>& names, bool noRepeats) const {
  // Without lines the caller's vector is still emptied, so names from an earlier call do not
  // linger.
  if (FRecords)
    FRecords->ProductNames(names, noRepeats);
  else
    names.clear();
}

Currency TRegularInvoiceBase::NetValueForRate(double rate) const {
  return FRecords ? FRecords->NetValueForRate(rate) : Currency();
}
Currency TRegularInvoiceBase::TaxAmountForRate(double rate) const {
  return FRecords ? FRecords->TaxAmountForRate(rate) : Currency();
}
Currency TRegularInvoiceBase::GrossValueForRate(double rate) const {
  return FRecords ? FRecords->GrossValueForRate(rate) : Currency();
}
Currency TRegularInvoiceBase::NetValue2ForRate(double rate) const {
  return FRecords ? FRecords->NetValue2ForRate(rate) : Currency();
}
Currency TRegularInvoiceBase::TaxAmount2ForRate(double rate) const {
  return FRecords ? FRecords->TaxAmount2ForRate(rate) : Currency();
}
Currency TRegularInvoiceBase::GrossValue2ForRate(double rate) const {
  return FRecords ? FRecords->GrossValue2ForRate(rate) : Currency();
}

void TRegularInvoiceBase::CalculateByGross() {
  TBasicInvoiceData* invoiceData = InvoiceData();
  // Returns early when the invoice already counts from gross, so the lines' own calculation
  // settings are not overwritten a second time.
  if (!invoiceData || invoiceData->CalcMode.Value() == icmFromGross) return;
  invoiceData->CalcMode.SetValue(icmFromGross);
  if (FRecords) FRecords->SetCalcByForAll(pcbGross);
}

// Nothing below runs if the base refuses the switch. Otherwise the sale date is set to the issue
// date, the territoriality and reverse charge settings are reset, and the lines get the exempt
// rate before the invoice turns to counting from gross.
bool TRegularInvoiceBase::SetExempted() {
  if (!TSaleDocument::SetExempted()) return false;
  TBasicInvoiceData* invoiceData = InvoiceData();
  if (SaleData() && Data()) SaleData()->DateOfSale.SetValue(Data()->DateOfIssue.Value());
  invoiceData->Territoriality.SetValue(0);
  invoiceData->ReverseCharge.SetValue(false);
  if (FRecords) {
    for (uint32_t i = 0; i < FRecords->Count(); ++i) {
      TRegInvoiceRecordBase* record = FRecords->RecordAt(i);
      // Deleted lines keep their rate, and a line without a product has none to change.
      if (record && !record->Deleted() && record->Product()) record->Product()->TaxRate.SetValue(TaxRateExempt);
    }
  }
  CalculateByGross();
  return true;
}

// Only the sale date is realigned at this level; the exempt rates and the gross mode set by
// SetExempted are not put back here.
bool TRegularInvoiceBase::ClearExempted() {
  TSaleDocument::ClearExempted();
  if (SaleData() && Data()) SaleData()->DateOfSale.SetValue(Data()->DateOfIssue.Value());
  return true;
}

// --- the data part

TRegularInvoiceData::TRegularInvoiceData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otRegularInvoiceData, owner, linkId) {
  // A shell has no list, so Records() returns null for it.
  if (!shell) FRecords = new TRegularInvoiceRecordsList(this, REGINVOICERECORD_INVOICE_DATA);
}

TRegularInvoiceData::~TRegularInvoiceData() = default;

// --- the invoice

namespace {

bool IsRegularInvoiceKind(uint32_t kind) {
  return kind == dkVatInvoice || kind == dkVatInvoiceMP || kind == dkProFormaInvoice || kind == dkInternalInvoice;
}

} // namespace

TRegularInvoice::TRegularInvoice(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TRegularInvoiceBase(owner, linkId, shell) {
  FObjectType = otRegularInvoice;
  if (!shell) {
    FRegularData = new TRegularInvoiceData(this, REGULARINVOICE_DATA);
    if (TBasicDocumentData* header = Data()) {
      header->DocumentType.SetValue(dkVatInvoice);
      // The handler gets the proposed kind by pointer and puts the current one back when the new
      // one is not a regular invoice kind. The kind is set to dkVatInvoice first, so there is
      // already a valid value to fall back on.
      header->DocumentType.OnChange = [header](uint32_t* kind) {
        if (!IsRegularInvoiceKind(*kind)) *kind = header->DocumentType.Value();
      };
    }
  }
  // The base class works through these pointers, so both must refer to the list owned by the data
  // part. This has to follow the creation of FRegularData, or they would stay null.
  FRecords = Records();
  FLines = Records();
}

TRegularInvoice::~TRegularInvoice() = default;

bool TRegularInvoice::SetSimplified() {
  if (!TRegularInvoiceBase::SetSimplified()) return false;
  // Reached only when the base accepts the switch, so a refused one leaves the calculation mode as
  // it was.
  CalculateByGross();
  return true;
}

TRegularInvoiceRecordsList* TRegularInvoice::Records() const {
  return FRegularData ? FRegularData->Records() : nullptr;
}

} // namespace Qmdataspace
