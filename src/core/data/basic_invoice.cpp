// The invoice part and the base behaviour of every invoice-family document.
#include "core/data/basic_invoice.h"

#include "core/data/crt_document.h"
#include "core/data/document_kinds.h"

#include <algorithm>
#include <initializer_list>

namespace Qmdataspace {

namespace {

// Holds the invoice part and the behaviour that documents of the invoice family start from. The
// plain amounts are zero here, and the payable, absolute and largest amounts are worked out by
// calling them. Cash slips, transfer forms and payments live in lists of the invoice part. New
// slips and forms come from their list marked as inserted, searches skip deleted entries, and
// removal marks an entry deleted while it stays in the list. A shell invoice has no part, so its
// list getters give null, which the methods built on them check.
template <class List>
auto FirstNotDeletedOfKind(const List* list, TDocumentKind kind, bool anyKind) -> decltype(list->Item(0)) {
  if (!list) return nullptr;
  for (uint32_t i = 0; i < list->Count(); ++i) {
    auto* entry = list->Item(i);
    // With anyKind the kind is not asked at all. Otherwise an entry without a header has kind
    // dkNone and cannot match a cash slip kind.
    if (entry && !entry->Deleted() && (anyKind || KindOf(*entry) == kind)) return entry;
  }
  return nullptr;
}

// Marks the entry deleted when it is one of the list's entries not marked deleted.
template <class List>
void MarkEntryDeleted(List* list, TBasicDocument* entry) {
  // Membership is tested first, so a document from another invoice's list is left alone, and an
  // entry already marked is not marked twice.
  if (list && list->IndexOf(entry) >= 0 && !entry->Deleted()) list->MarkDeleted(entry);
}

} // namespace

// --- the invoice part

TBasicInvoiceData::TBasicInvoiceData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otBasicInvoiceData, owner, linkId) {
  // Set before the shell return, so a shell part keeps its discount between 0 and 1 too: 2.0
  // becomes 1.0.
  Discount.OnChange = [this](double* value) { ClampDiscount(*value); };
  if (shell) return;
  FCashSlips = new TPaymentReceiptsList(this, PAYMENTRECEIPT_INVOICE_DATA, 0);
  FTransferForms = new TRemittanceFormsList(this, REMITTANCEFORM_INVOICE_DATA, 0);
  // Payments are tied to their document by its id together with its type; the two lists above use
  // the id of this part alone.
  FPayments = new TInvoicePaymentsList(this, PAYMENT_DOCUMENT_ID, PAYMENT_DOCUMENT_TYPE);
}

TBasicInvoiceData::~TBasicInvoiceData() = default;

void TBasicInvoiceData::ClampDiscount(double& value) { ClampFraction(value); }

// --- the invoice

const TBasicInvoiceData* InvoicePartOf(const TBasicInvoice* invoice) {
  return invoice ? invoice->InvoiceData() : nullptr;
}

TCalcMode InvoiceCalcMode(const TBasicInvoice* invoice) {
  const TBasicInvoiceData* data = InvoicePartOf(invoice);
  // No invoice or a shell gives icmMixed, the mode a new invoice part also starts with.
  return data ? CalcModeOf(data->CalcMode.Value()) : icmMixed;
}

TBasicInvoice::TBasicInvoice(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TStockManagingDocument(owner, linkId, shell) {
  // The base constructor has already set otBasicDocument, so the type is replaced here; a concrete
  // class replaces it again in its own constructor.
  FObjectType = otBasicInvoice;
  if (!shell) FInvoiceData = new TBasicInvoiceData(this, BASICINVOICE_DATA);
}

TBasicInvoice::~TBasicInvoice() = default;

TDocumentKind TBasicInvoice::DocumentKind() const {
  return Data() ? DocumentKindOf(Data()->DocumentType.Value()) : dkNone;
}

uint32_t TBasicInvoice::MissingParts() const { return TBasicDocument::MissingParts(); }

Currency TBasicInvoice::AmountToBePaid() const {
  // The size comes from PayableAmount and the sign from AbsGrossValue. A payable amount of -120
  // gives 120 while AbsGrossValue is zero or more, and -120 if it is negative.
  const Currency payable = AbsCurrency(PayableAmount());
  return AbsGrossValue() < Currency() ? -payable : payable;
}

Currency TBasicInvoice::NetValue() const { return Currency(); }
Currency TBasicInvoice::TaxAmount() const { return Currency(); }
Currency TBasicInvoice::GrossValue() const { return Currency(); }
Currency TBasicInvoice::NetValue2() const { return Currency(); }
Currency TBasicInvoice::TaxAmount2() const { return Currency(); }
Currency TBasicInvoice::GrossValue2() const { return Currency(); }

TCustomer* TBasicInvoice::PurchaserParty() const { return Purchaser(); }
TCustomer* TBasicInvoice::SupplierParty() const { return Seller(); }

Currency TBasicInvoice::PayableAmount() const { return GrossValue(); }
Currency TBasicInvoice::AbsGrossValue2() const { return AbsCurrency(GrossValue2()); }
Currency TBasicInvoice::AbsGrossValue() const { return AbsCurrency(GrossValue()); }

int TBasicInvoice::TaxRateCount() const { return 0; }
double TBasicInvoice::TaxRateAt(int) const { return 0.0; }

Currency TBasicInvoice::LargestAmount() const {
  Currency largest = std::max({NetValue(), TaxAmount(), GrossValue()});
  // The second currency joins in just when it is in use: a gross of 123 beside a second gross of
  // 492 gives 492, but 123 with the recalculation off.
  if (SecondCurrencyInUse()) largest = std::max({largest, NetValue2(), TaxAmount2(), GrossValue2()});
  return largest;
}

TPaymentReceiptsList* TBasicInvoice::CashSlips() const { return FInvoiceData ? FInvoiceData->CashSlips() : nullptr; }

TRemittanceFormsList* TBasicInvoice::TransferForms() const {
  return FInvoiceData ? FInvoiceData->TransferForms() : nullptr;
}

TInvoicePaymentsList* TBasicInvoice::Payments() const { return FInvoiceData ? FInvoiceData->Payments() : nullptr; }

TRemittanceForm* TBasicInvoice::FirstTransferForm() const {
  // The kind passed here has no effect, because anyKind accepts each form that is not deleted.
  return FirstNotDeletedOfKind(TransferForms(), dkNone, /*anyKind=*/true);
}

TPaymentReceipt* TBasicInvoice::FirstCashSlipOfKind(TDocumentKind kind) const {
  return FirstNotDeletedOfKind(CashSlips(), kind, /*anyKind=*/false);
}

TPaymentReceipt* TBasicInvoice::FirstCashInSlip() const { return FirstCashSlipOfKind(dkCashInSlip); }
TPaymentReceipt* TBasicInvoice::FirstCashOutSlip() const { return FirstCashSlipOfKind(dkCashOutSlip); }

void TBasicInvoice::MakeDuplicateOf(const TBasicInvoice& source) {
  // A source of another object type, or the invoice itself, leaves this invoice untouched.
  if (source.ObjectType() != ObjectType() || &source == this) return;
  // Must come before the marks below, or the copied header would overwrite Duplicate and
  // DuplicateDate with the source's values.
  AssignAsNew(source, /*onlyChanged=*/false);
  if (TBasicDocumentData* header = Data()) {
    header->Duplicate.SetValue(true);
    header->DuplicateDate.SetValue(Today());
  }
  if (FInvoiceData) FInvoiceData->StorePaymentInformation.SetValue(false);
  // Done after the copy, so that payments taken over from the source are not counted a second time
  // on the duplicate.
  if (TInvoicePaymentsList* payments = Payments()) payments->MarkAllDeleted();
}

// Leaves the caller's vector as it was, without clearing it.
void TBasicInvoice::ProductNames(std::vector<std::string>&, bool) const {}

void TBasicInvoice::FillCorrectingInvoice(TBasicInvoice&, bool) const {}

// Fills a correction from this invoice in three independent steps, and a step whose part is absent
// on either side is passed over. The order of the steps does not matter, but within the last one
// the customer must be copied before its flags are cleared.
void TBasicInvoice::FillCorrectionHeader(TCrtDocument& target, bool fromPurchaser) const {
  if (TCrtDocumentData* corrected = target.CorrectionData(); corrected && Data()) {
    // Number and date go to the correction's record of the corrected document, not to the
    // correction's own header.
    corrected->SerialNo.SetValue(Data()->SerialNo.Value());
    corrected->DateOfIssue.SetValue(Data()->DateOfIssue.Value());
  }
  if (TBasicInvoiceData* part = target.InvoiceData(); part && FInvoiceData) {
    // Reverse charge and order mode start afresh, while the exemption and the order id are carried
    // over.
    part->ReverseCharge.SetValue(false);
    part->Exempted.SetValue(FInvoiceData->Exempted.Value());
    part->OrderMode.SetValue(0);
    part->OrderId.SetValue(FInvoiceData->OrderId.Value());
  }
  TCustomer* purchaser = target.Purchaser();
  // The flag picks the side of this invoice to read from; the copy lands in the target's purchaser
  // either way.
  const TCustomer* source = fromPurchaser ? Purchaser() : Seller();
  if (!purchaser) return;
  if (source) purchaser->AssignAsNew(*source, /*onlyChanged=*/false);
  // Also runs when there was no source customer, so the flags end up cleared in both cases.
  if (purchaser->ActualRecipients()) purchaser->ActualRecipients()->ClearUseFlags();
}

Currency TBasicInvoice::NetValueForRate(double) const { return Currency(); }
Currency TBasicInvoice::TaxAmountForRate(double) const { return Currency(); }
Currency TBasicInvoice::GrossValueForRate(double) const { return Currency(); }
Currency TBasicInvoice::NetValue2ForRate(double) const { return Currency(); }
Currency TBasicInvoice::TaxAmount2ForRate(double) const { return Currency(); }
Currency TBasicInvoice::GrossValue2ForRate(double) const { return Currency(); }

TRemittanceForm* TBasicInvoice::NewTransferForm() {
  // Null for a shell invoice, which has no list to add to.
  TRemittanceForm* form = TransferForms() ? TransferForms()->NewItem() : nullptr;
  if (form) form->SetInserted(true);
  return form;
}

TPaymentReceipt* TBasicInvoice::NewCashSlip(TDocumentKind kind) {
  TPaymentReceipt* slip = CashSlips() ? CashSlips()->NewItem() : nullptr;
  if (!slip) return nullptr;
  // The kind has to be set, because FirstCashSlipOfKind and RemovePaymentDocument tell cash-in and
  // cash-out slips apart by nothing else.
  if (slip->Data()) slip->Data()->DocumentType.SetValue(ToNumber(kind));
  slip->SetInserted(true);
  return slip;
}

TPaymentReceipt* TBasicInvoice::NewCashInSlip() { return NewCashSlip(dkCashInSlip); }
TPaymentReceipt* TBasicInvoice::NewCashOutSlip() { return NewCashSlip(dkCashOutSlip); }

void TBasicInvoice::RemovePaymentDocument(TBasicDocument* document) {
  if (!document) return;
  // The kind chooses the list to search. A shell document has kind dkNone, and like other kinds
  // not named below it changes nothing.
  const TDocumentKind kind = KindOf(*document);
  if (kind == dkCashInSlip || kind == dkCashOutSlip)
    MarkEntryDeleted(CashSlips(), document);
  else if (kind == dkRemittanceForm)
    MarkEntryDeleted(TransferForms(), document);
}

bool TBasicInvoice::IsCycleTemplate() const { return Parent() && Parent()->ObjectType() == otInvoiceCycle; }

bool TBasicInvoice::SetSimplified() {
  // False means the flag was not touched: either there is no invoice part or the kind does not
  // allow a simplified invoice.
  if (!FInvoiceData || !IsVatInvoiceKindForSimplified(DocumentKind())) return false;
  FInvoiceData->Simplified.SetValue(true);
  return true;
}

bool TBasicInvoice::SetExempted() {
  if (!FInvoiceData || !IsVatInvoiceKind(DocumentKind())) return false;
  FInvoiceData->Exempted.SetValue(true);
  return true;
}

bool TBasicInvoice::ClearExempted() {
  // Clearing needs no test of the kind, unlike setting, and a shell counts as already cleared.
  if (FInvoiceData) FInvoiceData->Exempted.SetValue(false);
  return true;
}

} // namespace Qmdataspace
