// Payment documents: their values taken from the parent invoice or stored, signs and masks.
#include "data/payment_documents.h"

#include "basics/ascii_text.h"
#include "data/basic_invoice.h"
#include "data/currency.h"
#include "data/customer.h"
#include "data/document_kinds.h"

namespace Qmdataspace {

namespace {

// Resolves each value of a payment document either live from the invoice it belongs to or from its
// own stored data. Remitter, recipient and amount each have a flag; the getters pass it to
// ParentIf and fall back to the stored value when that returns null. The cash slip and the
// transfer form override the party getters, and the missing-parts masks go through the same
// getters, so they judge what is shown rather than what is stored. StoreDerivedValues writes the
// live values into the stored properties and leaves the flags alone.
std::string PartyText(const TCustomer* party) { return party ? party->NameAndAddress() : std::string(); }

std::string AccountOf(const TCustomer* party) { return party ? party->Account.Value() : std::string(); }

bool IsBlankText(const std::string& text) { return TrimControl(text).empty(); }

} // namespace

// --- the data part

TPaymentDocumentData::TPaymentDocumentData(TBasicDataObject* owner, uint16_t linkId, bool)
    : TBasicDataObject(otPaymentDocumentData, owner, linkId) {}

TPaymentDocumentData::~TPaymentDocumentData() = default;

// --- the base

TPaymentDocument::TPaymentDocument(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDocument(owner, linkId, shell) {
  FObjectType = otPaymentDocument;
  // A shell gets no data part, so the accessors test FPaymentData before using it.
  if (!shell) FPaymentData = new TPaymentDocumentData(this, PAYMENTDOCUMENT_DATA);
}

TPaymentDocument::~TPaymentDocument() = default;

// Climbs three owners: the list holding this document, the invoice's data part, then the invoice.
// A document standing alone, or one under another kind of object, gives null.
TBasicInvoice* TPaymentDocument::ParentInvoice() const {
  TBasicDataObject* list = Parent();
  TBasicDataObject* invoicePart = list ? list->Parent() : nullptr;
  return invoicePart ? dynamic_cast<TBasicInvoice*>(invoicePart->Parent()) : nullptr;
}

// Null means "use the stored value": the flag is off, there is no data part, or no parent invoice
// was found. A set flag on a document without a parent therefore does no harm.
TBasicInvoice* TPaymentDocument::ParentIf(const TBooleanProperty TPaymentDocumentData::*flag) const {
  return FPaymentData && (FPaymentData->*flag).Value() ? ParentInvoice() : nullptr;
}

// Gives 0 both for a zero total and for no parent, so callers must treat 0 as "no direction".
int TPaymentDocument::ParentSign() const {
  const TBasicInvoice* invoice = ParentInvoice();
  if (!invoice) return 0;
  const ::Currency value = invoice->AbsGrossValue();
  return value > ::Currency() ? 1 : value < ::Currency() ? -1 : 0;
}

void TPaymentDocument::SetRemitter(const std::string& text) {
  if (FPaymentData) FPaymentData->Remitter.SetValue(text);
}

std::string TPaymentDocument::Remitter() const { return FPaymentData ? FPaymentData->Remitter.Value() : std::string(); }

void TPaymentDocument::SetRecipient(const std::string& text) {
  if (FPaymentData) FPaymentData->Recipient.SetValue(text);
}

std::string TPaymentDocument::Recipient() const {
  return FPaymentData ? FPaymentData->Recipient.Value() : std::string();
}

::Currency TPaymentDocument::SignedAmount() const { return ::Currency(); }

void TPaymentDocument::SetAmount(::Currency amount) {
  if (FPaymentData) FPaymentData->Amount.SetValue(amount);
}

::Currency TPaymentDocument::Amount() const {
  // The amount is kept without a sign; direction is added by SignedAmount. A payable amount of
  // -120.00 reads as 120.00 here.
  if (const TBasicInvoice* invoice = ParentIf(&TPaymentDocumentData::AmountFromParent))
    return AbsCurrency(invoice->PayableAmount());
  return FPaymentData ? FPaymentData->Amount.Value() : ::Currency();
}

::Currency TPaymentDocument::Amount2() const {
  const TBasicDocumentData* header = Data();
  if (!header) return Amount();
  // The rate and denominator come from this document's own header even when the amount and
  // currency come from the parent. Inside this class Currency names the method, hence the global
  // qualifier on the money type.
  const double rate = header->ExchangeRate.Value();
  const int denominator = header->Denominator.Value();
  return Currency() == kHomeCurrencyId ? GetReverseExchangedValue(Amount(), 2, rate, denominator)
                                       : GetExchangedValue(Amount(), 2, rate, denominator);
}

void TPaymentDocument::SetCurrency(uint32_t currencyId) {
  if (Data()) Data()->BaseCurrency.SetValue(currencyId);
}

uint32_t TPaymentDocument::Currency() const {
  // Shares the amount's flag, so an amount is not paired with a currency from the other source.
  if (const TBasicInvoice* invoice = ParentIf(&TPaymentDocumentData::AmountFromParent))
    return invoice->Data() ? invoice->Data()->BaseCurrency.Value() : 0;
  return Data() ? Data()->BaseCurrency.Value() : 0;
}

std::string TPaymentDocument::Counterparty() const { return std::string(); }

// Calls the virtual getters, so a slip or form stores its own derived parties. The flags stay set,
// and the stored copies show only once a flag is cleared or the parent is gone. Without a parent
// nothing is written.
bool TPaymentDocument::StoreDerivedValues() {
  if (!FPaymentData || !ParentInvoice()) return false;
  // All four are read before the first write, so no stored value can feed into a later read.
  const std::string remitter = Remitter();
  const std::string recipient = Recipient();
  const ::Currency amount = Amount();
  const uint32_t currency = Currency();
  FPaymentData->Remitter.SetValue(remitter);
  FPaymentData->Recipient.SetValue(recipient);
  FPaymentData->Amount.SetValue(amount);
  if (Data()) Data()->BaseCurrency.SetValue(currency);
  return true;
}

uint32_t TPaymentDocument::MissingParts() const {
  uint32_t mask = TBasicDocument::MissingParts();
  // Zero and negative amounts both count as missing, since a stored amount is not checked when it
  // is set.
  if (Amount() <= ::Currency()) mask |= mpPayableAmount;
  if (IsBlankText(Remitter())) mask |= mpRemitter;
  if (IsBlankText(Recipient())) mask |= mpRecipient;
  return mask;
}

// --- the cash slip

TPaymentReceipt::TPaymentReceipt(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TPaymentDocument(owner, linkId, shell) {
  FObjectType = otPaymentReceipt;
  if (shell || !Data()) return;
  Data()->DocumentType.SetValue(dkCashInSlip);
  KeepKinds(Data(), dkCashInSlip, dkCashOutSlip);
}

TPaymentReceipt::~TPaymentReceipt() = default;

// Names the payer or the payee according to the slip's kind and the invoice's sign. A zero total
// has no direction, so both come back empty.
std::string TPaymentReceipt::PartyFromInvoice(bool payer) const {
  const TBasicInvoice* invoice = ParentInvoice();
  const int sign = ParentSign();
  if (!invoice || sign == 0) return std::string();
  const uint32_t kind = Data() ? Data()->DocumentType.Value() : 0;
  // A KP on a positive invoice is paid by the purchaser; a KW or a negative invoice turns it round.
  const bool purchaserPays = (kind == dkCashInSlip) == (sign > 0);
  // For a cash-out slip on an invoice of -50.00 both comparisons above are false, hence equal, and
  // the purchaser pays. On +50.00 they differ, so the supplier is the payer and the purchaser the
  // payee.
  return PartyText(purchaserPays == payer ? invoice->PurchaserParty() : invoice->SupplierParty());
}

std::string TPaymentReceipt::Remitter() const {
  // With the flag set and a parent present, a zero invoice gives an empty remitter, not the stored
  // one.
  return ParentIf(&TPaymentDocumentData::RemitterFromParent) ? PartyFromInvoice(true) : TPaymentDocument::Remitter();
}

std::string TPaymentReceipt::Recipient() const {
  return ParentIf(&TPaymentDocumentData::RecipientFromParent) ? PartyFromInvoice(false) : TPaymentDocument::Recipient();
}

::Currency TPaymentReceipt::SignedAmount() const {
  const uint32_t kind = Data() ? Data()->DocumentType.Value() : 0;
  // Any kind but cash-in counts as money going out: a cash-out slip of 80.00 gives -80.00.
  return kind == dkCashInSlip ? Amount() : -Amount();
}

std::string TPaymentReceipt::Counterparty() const {
  const uint32_t kind = Data() ? Data()->DocumentType.Value() : 0;
  if (kind == dkCashInSlip) return Remitter();
  if (kind == dkCashOutSlip) return Recipient();
  return std::string();
}

// --- the transfer form

TRemittanceFormData::TRemittanceFormData(TBasicDataObject* owner, uint16_t linkId, bool)
    : TBasicDataObject(otRemittanceFormData, owner, linkId) {}

TRemittanceFormData::~TRemittanceFormData() = default;

TRemittanceForm::TRemittanceForm(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TPaymentDocument(owner, linkId, shell) {
  FObjectType = otRemittanceForm;
  if (shell) return;
  FFormData = new TRemittanceFormData(this, REMITTANCEFORM_DATA);
  if (!Data()) return;
  Data()->DocumentType.SetValue(dkRemittanceForm);
  KeepKinds(Data(), dkRemittanceForm);
}

TRemittanceForm::~TRemittanceForm() = default;

std::string TRemittanceForm::Remitter() const {
  // Unlike the cash slip, the form ignores the invoice's sign: the purchaser is the remitter even
  // on a negative invoice.
  const TBasicInvoice* invoice = ParentIf(&TPaymentDocumentData::RemitterFromParent);
  return invoice ? PartyText(invoice->PurchaserParty()) : TPaymentDocument::Remitter();
}

std::string TRemittanceForm::Recipient() const {
  const TBasicInvoice* invoice = ParentIf(&TPaymentDocumentData::RecipientFromParent);
  return invoice ? PartyText(invoice->SupplierParty()) : TPaymentDocument::Recipient();
}

uint32_t TRemittanceForm::PaymentMode() const { return FFormData ? FFormData->PaymentMode.Value() : 0; }

void TRemittanceForm::SetPaymentMode(uint32_t mode) {
  if (FFormData) FFormData->PaymentMode.SetValue(mode);
}

std::string TRemittanceForm::RemittersAccount() const {
  // The account follows the remitter's flag, so name and account come from the same source.
  if (const TBasicInvoice* invoice = ParentIf(&TPaymentDocumentData::RemitterFromParent))
    return AccountOf(invoice->PurchaserParty());
  return FFormData ? FFormData->RemittersAccount.Value() : std::string();
}

void TRemittanceForm::SetRemittersAccount(const std::string& account) {
  if (FFormData) FFormData->RemittersAccount.SetValue(account);
}

std::string TRemittanceForm::RecipientsAccount() const {
  if (const TBasicInvoice* invoice = ParentIf(&TPaymentDocumentData::RecipientFromParent))
    return AccountOf(invoice->SupplierParty());
  return FFormData ? FFormData->RecipientsAccount.Value() : std::string();
}

void TRemittanceForm::SetRecipientsAccount(const std::string& account) {
  if (FFormData) FFormData->RecipientsAccount.SetValue(account);
}

uint32_t TRemittanceForm::TransactionType() const {
  // Depends on the amount's flag, because direction comes from the parent's total. A zero total
  // counts as incoming.
  if (ParentIf(&TPaymentDocumentData::AmountFromParent)) return ParentSign() < 0 ? rttOutgoing : rttIncoming;
  return FFormData ? FFormData->TransactionType.Value() : rttIncoming;
}

void TRemittanceForm::SetTransactionType(uint32_t type) {
  if (FFormData) FFormData->TransactionType.SetValue(type);
}

uint32_t TRemittanceForm::Purpose() const {
  // An outgoing transfer overrides the stored purpose, so a stored post office purpose has effect
  // only on incoming ones.
  if (TransactionType() == rttOutgoing) return rfpCounterparty;
  return FFormData ? FFormData->Purpose.Value() : rfpCounterparty;
}

void TRemittanceForm::SetPurpose(uint32_t purpose) {
  if (FFormData) FFormData->Purpose.SetValue(purpose);
}

::Currency TRemittanceForm::SignedAmount() const { return TransactionType() == rttOutgoing ? -Amount() : Amount(); }

std::string TRemittanceForm::Counterparty() const {
  return TransactionType() == rttOutgoing ? Recipient() : Remitter();
}

bool TRemittanceForm::StoreDerivedValues() {
  if (!FFormData) return false;
  // Read before the base call, which already writes to the stored properties.
  const uint32_t mode = PaymentMode();
  const std::string remittersAccount = RemittersAccount();
  const std::string recipientsAccount = RecipientsAccount();
  const uint32_t type = TransactionType();
  const uint32_t purpose = Purpose();
  // The base refuses without a parent invoice, and returning here leaves the form's own values
  // unchanged too.
  if (!TPaymentDocument::StoreDerivedValues()) return false;
  FFormData->PaymentMode.SetValue(mode);
  FFormData->RemittersAccount.SetValue(remittersAccount);
  FFormData->RecipientsAccount.SetValue(recipientsAccount);
  FFormData->TransactionType.SetValue(type);
  FFormData->Purpose.SetValue(purpose);
  return true;
}

uint32_t TRemittanceForm::MissingParts() const {
  uint32_t mask = TPaymentDocument::MissingParts();
  const uint32_t purpose = Purpose();
  // The remitter's account is needed only for a bank transfer whose purpose is not the post
  // office.
  if (RemittersAccount().empty() && purpose != rfpPostOffice && PaymentMode() == rpmBankTransfer)
    mask |= mpRemitterAccount;
  // Takes back the bit the base set: a post office form may leave the remitter blank.
  if (IsBlankText(Remitter()) && purpose == rfpPostOffice) mask &= ~uint32_t{mpRemitter};
  if (RecipientsAccount().empty()) mask |= mpRecipientAccount;
  // Drops the serial number bit whatever the base reported, so a form without a number can still
  // be complete.
  return mask & ~uint32_t{mpSerialNo};
}

} // namespace Qmdataspace
