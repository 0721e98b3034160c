// Payment documents: their values taken from the parent invoice or stored, signs and masks.
#include "core/data/payment_documents.h"

#include "core/basics/ascii_text.h"
#include "core/data/basic_invoice.h"
#include "core/data/currency.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"

namespace Qmdataspace {

namespace {

// Works out the values of payment documents, which come either from the invoice the document hangs
// under or from its own stored fields. A getter such as Remitter collects the sources with
// OwnParts and passes them to the matching function ending in Of; there ParentIf decides, flag by
// flag, whether the invoice is used. The cash slip and the transfer form put in their own rules
// for parties, sign and counterparty. StoreDerivedValues copies the current results into the
// stored fields, and MissingParts tests those same results, not the raw fields.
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
  // The base constructor is not told the type, so each class sets it in its own body. The most
  // derived body runs last, so its type is the one that stays.
  FObjectType = otPaymentDocument;
  // The new part gets this document as its owner. A shell gets no part, which is why the accessors
  // test FPaymentData before using it.
  if (!shell) FPaymentData = new TPaymentDocumentData(this, PAYMENTDOCUMENT_DATA);
}

TPaymentDocument::~TPaymentDocument() = default;

// Climbs three levels: the list holding this document, the invoice part holding the list, then the
// invoice. The result is null for a document that stands alone or hangs in a tree whose top is not
// a TBasicInvoice.
TBasicInvoice* TPaymentDocument::ParentInvoice() const {
  TBasicDataObject* list = Parent();
  TBasicDataObject* invoicePart = list ? list->Parent() : nullptr;
  return invoicePart ? dynamic_cast<TBasicInvoice*>(invoicePart->Parent()) : nullptr;
}

int PaymentSignOf(::Currency absGrossValue) {
  return absGrossValue > ::Currency() ? 1 : absGrossValue < ::Currency() ? -1 : 0;
}

// The sign comes from the gross value and the amount from PayableAmount, so code that needs the
// direction has to use Sign and not the sign of Payable. The parties are pointers, not copies.
TPaidInvoiceValues PaidInvoiceValuesOf(const TBasicInvoice& invoice) {
  return {invoice.PayableAmount(), PaymentSignOf(invoice.AbsGrossValue()), invoice.PurchaserParty(),
          invoice.SupplierParty(), invoice.Data() ? invoice.Data()->BaseCurrency.Value() : 0};
}

// Collected anew on each call, so a change in the invoice shows up at the next read. Invoice stays
// empty when there is no parent invoice.
TPaymentParts TPaymentDocument::OwnParts() const {
  TPaymentParts parts;
  parts.Kind = Data() ? DocumentKindOf(Data()->DocumentType.Value()) : dkNone;
  parts.Header = Data();
  parts.Payment = FPaymentData;
  if (const TBasicInvoice* invoice = ParentInvoice()) parts.Invoice = PaidInvoiceValuesOf(*invoice);
  return parts;
}

// Gives the invoice values only if the payment part exists, the chosen flag is set and there is an
// invoice. The pointer leads into parts and must not outlive it.
const TPaidInvoiceValues* TPaymentDocument::ParentIf(const TPaymentParts& parts,
                                                     const TBooleanProperty TPaymentDocumentData::*flag) {
  return parts.Payment && (parts.Payment->*flag).Value() && parts.Invoice ? &*parts.Invoice : nullptr;
}

// Changes the stored text only. While a subclass takes the remitter from the invoice, Remitter
// keeps returning the invoice's party.
void TPaymentDocument::SetRemitter(const std::string& text) {
  if (FPaymentData) FPaymentData->Remitter.SetValue(text);
}

std::string TPaymentDocument::Remitter() const { return RemitterOf(OwnParts()); }

// The base knows no rule for the parties, so it returns the stored text whatever the flag says;
// the subclasses test the flag and come back here if it is off.
std::string TPaymentDocument::RemitterOf(const TPaymentParts& parts) const {
  return parts.Payment ? parts.Payment->Remitter.Value() : std::string();
}

void TPaymentDocument::SetRecipient(const std::string& text) {
  if (FPaymentData) FPaymentData->Recipient.SetValue(text);
}

std::string TPaymentDocument::Recipient() const { return RecipientOf(OwnParts()); }

std::string TPaymentDocument::RecipientOf(const TPaymentParts& parts) const {
  return parts.Payment ? parts.Payment->Recipient.Value() : std::string();
}

::Currency TPaymentDocument::SignedAmount() const { return SignedAmountOf(OwnParts()); }

::Currency TPaymentDocument::SignedAmountOf(const TPaymentParts&) const { return ::Currency(); }

void TPaymentDocument::SetAmount(::Currency amount) {
  if (FPaymentData) FPaymentData->Amount.SetValue(amount);
}

::Currency TPaymentDocument::Amount() const { return AmountOf(OwnParts()); }

::Currency TPaymentDocument::AmountOf(const TPaymentParts& parts) {
  // An invoice payable of -120.00 gives 120.00 here; the direction is put back by SignedAmountOf
  // in the subclasses.
  if (const TPaidInvoiceValues* invoice = ParentIf(parts, &TPaymentDocumentData::AmountFromParent))
    return AbsCurrency(invoice->Payable);
  return parts.Payment ? parts.Payment->Amount.Value() : ::Currency();
}

::Currency TPaymentDocument::Amount2() const {
  const TBasicDocumentData* header = Data();
  // Without a header there is no rate, so the amount is returned unconverted.
  if (!header) return Amount();
  const double rate = header->ExchangeRate.Value();
  const int denominator = header->Denominator.Value();
  // An amount in the home currency is converted with the reverse exchange, one in another currency
  // with the direct one. The currency may come from the invoice, but the rate and the denominator
  // are read from this document's own header.
  return Currency() == kHomeCurrencyId ? GetReverseExchangedValue(Amount(), 2, rate, denominator)
                                       : GetExchangedValue(Amount(), 2, rate, denominator);
}

void TPaymentDocument::SetCurrency(uint32_t currencyId) {
  if (Data()) Data()->BaseCurrency.SetValue(currencyId);
}

uint32_t TPaymentDocument::Currency() const { return CurrencyOf(OwnParts()); }

uint32_t TPaymentDocument::CurrencyOf(const TPaymentParts& parts) {
  // Uses the same flag as AmountOf, so an amount is not paired with a currency from the other
  // source.
  if (const TPaidInvoiceValues* invoice = ParentIf(parts, &TPaymentDocumentData::AmountFromParent))
    return invoice->Currency;
  return parts.Header ? parts.Header->BaseCurrency.Value() : 0;
}

std::string TPaymentDocument::Counterparty() const { return CounterpartyOf(OwnParts()); }

std::string TPaymentDocument::CounterpartyOf(const TPaymentParts&) const { return std::string(); }

// Freezes the values as they are now. All four are read before the first is written, so no getter
// sees a half-updated document. A value whose flag is off is simply written back as it was.
// Without a parent invoice nothing is written and the result is false.
bool TPaymentDocument::StoreDerivedValues() {
  if (!FPaymentData || !ParentInvoice()) return false;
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
  // A zero amount counts as missing, and so does a stored negative one, since only an amount from
  // the invoice is made positive.
  if (Amount() <= ::Currency()) mask |= mpPayableAmount;
  if (IsBlankText(Remitter())) mask |= mpRemitter;
  if (IsBlankText(Recipient())) mask |= mpRecipient;
  return mask;
}

// --- the cash slip

TPaymentReceipt::TPaymentReceipt(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TPaymentDocument(owner, linkId, shell) {
  FObjectType = otPaymentReceipt;
  // A shell, or a document without a header, has no place for a kind and is left as the base made
  // it.
  if (shell || !Data()) return;
  Data()->DocumentType.SetValue(ToNumber(dkCashInSlip));
  KeepKinds(Data(), dkCashInSlip, dkCashOutSlip);
}

TPaymentReceipt::~TPaymentReceipt() = default;

std::string TPaymentReceipt::PartyFromInvoice(const TPaymentParts& parts, bool payer) {
  const std::optional<TPaidInvoiceValues>& invoice = parts.Invoice;
  // An invoice with a gross value of zero has no direction, so neither side can be named and the
  // text is empty.
  if (!invoice || invoice->Sign == 0) return std::string();
  // A KP on a positive invoice is paid by the purchaser; a KW or a negative invoice turns it round.
  const bool purchaserPays = (parts.Kind == dkCashInSlip) == (invoice->Sign > 0);
  // payer says which side is asked for. For a cash-out slip on a positive invoice purchaserPays is
  // false, so the payer is the supplier and the recipient the purchaser; on a negative invoice
  // both comparisons are false, they match, and the purchaser pays.
  return PartyText(purchaserPays == payer ? invoice->Purchaser : invoice->Supplier);
}

std::string TPaymentReceipt::RemitterOf(const TPaymentParts& parts) const {
  return ParentIf(parts, &TPaymentDocumentData::RemitterFromParent) ? PartyFromInvoice(parts, true)
                                                                    : TPaymentDocument::RemitterOf(parts);
}

std::string TPaymentReceipt::RecipientOf(const TPaymentParts& parts) const {
  return ParentIf(parts, &TPaymentDocumentData::RecipientFromParent) ? PartyFromInvoice(parts, false)
                                                                     : TPaymentDocument::RecipientOf(parts);
}

::Currency TPaymentReceipt::SignedAmountOf(const TPaymentParts& parts) const {
  // Any kind other than the cash-in slip counts as money going out: 50.00 becomes -50.00.
  return parts.Kind == dkCashInSlip ? AmountOf(parts) : -AmountOf(parts);
}

std::string TPaymentReceipt::CounterpartyOf(const TPaymentParts& parts) const {
  // The counterparty is the one who pays in on a cash-in slip and the one who is paid on a
  // cash-out slip.
  if (parts.Kind == dkCashInSlip) return RemitterOf(parts);
  if (parts.Kind == dkCashOutSlip) return RecipientOf(parts);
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
  // Made before the header is tested, so the form part exists even if there is no header.
  FFormData = new TRemittanceFormData(this, REMITTANCEFORM_DATA);
  if (!Data()) return;
  Data()->DocumentType.SetValue(ToNumber(dkRemittanceForm));
  KeepKinds(Data(), dkRemittanceForm);
}

TRemittanceForm::~TRemittanceForm() = default;

// Adds the form part to the base's sources; the account and transaction type functions fall back
// to it when the invoice is not used.
TPaymentParts TRemittanceForm::OwnParts() const {
  TPaymentParts parts = TPaymentDocument::OwnParts();
  parts.Form = FFormData;
  return parts;
}

std::string TRemittanceForm::RemitterOf(const TPaymentParts& parts) const {
  const TPaidInvoiceValues* invoice = ParentIf(parts, &TPaymentDocumentData::RemitterFromParent);
  // The purchaser is the remitter whatever the invoice's sign, unlike on the cash slip, where a
  // negative invoice swaps the parties. Here the transaction type carries the direction.
  return invoice ? PartyText(invoice->Purchaser) : TPaymentDocument::RemitterOf(parts);
}

std::string TRemittanceForm::RecipientOf(const TPaymentParts& parts) const {
  const TPaidInvoiceValues* invoice = ParentIf(parts, &TPaymentDocumentData::RecipientFromParent);
  return invoice ? PartyText(invoice->Supplier) : TPaymentDocument::RecipientOf(parts);
}

uint32_t TRemittanceForm::PaymentMode() const { return FFormData ? FFormData->PaymentMode.Value() : 0; }

void TRemittanceForm::SetPaymentMode(uint32_t mode) {
  if (FFormData) FFormData->PaymentMode.SetValue(mode);
}

std::string TRemittanceForm::RemittersAccount() const { return RemittersAccountOf(OwnParts()); }

// Follows the remitter's flag, so the name and the account come from the same party.
std::string TRemittanceForm::RemittersAccountOf(const TPaymentParts& parts) {
  if (const TPaidInvoiceValues* invoice = ParentIf(parts, &TPaymentDocumentData::RemitterFromParent))
    return AccountOf(invoice->Purchaser);
  return parts.Form ? parts.Form->RemittersAccount.Value() : std::string();
}

void TRemittanceForm::SetRemittersAccount(const std::string& account) {
  if (FFormData) FFormData->RemittersAccount.SetValue(account);
}

std::string TRemittanceForm::RecipientsAccount() const { return RecipientsAccountOf(OwnParts()); }

// Tied to the recipient's flag in the same way, with the supplier's account.
std::string TRemittanceForm::RecipientsAccountOf(const TPaymentParts& parts) {
  if (const TPaidInvoiceValues* invoice = ParentIf(parts, &TPaymentDocumentData::RecipientFromParent))
    return AccountOf(invoice->Supplier);
  return parts.Form ? parts.Form->RecipientsAccount.Value() : std::string();
}

void TRemittanceForm::SetRecipientsAccount(const std::string& account) {
  if (FFormData) FFormData->RecipientsAccount.SetValue(account);
}

uint32_t TRemittanceForm::TransactionType() const { return TransactionTypeOf(OwnParts()); }

uint32_t TRemittanceForm::TransactionTypeOf(const TPaymentParts& parts) {
  // The direction goes with the amount's flag. A negative invoice makes the transfer outgoing; a
  // positive or zero one makes it incoming.
  if (const TPaidInvoiceValues* invoice = ParentIf(parts, &TPaymentDocumentData::AmountFromParent))
    return invoice->Sign < 0 ? rttOutgoing : rttIncoming;
  return parts.Form ? parts.Form->TransactionType.Value() : rttIncoming;
}

void TRemittanceForm::SetTransactionType(uint32_t type) {
  if (FFormData) FFormData->TransactionType.SetValue(type);
}

uint32_t TRemittanceForm::Purpose() const {
  // An outgoing transfer has this purpose whatever is stored. The stored purpose is only hidden
  // and shows again once the type is incoming, unless StoreDerivedValues has overwritten it.
  if (TransactionType() == rttOutgoing) return rfpCounterparty;
  return FFormData ? FFormData->Purpose.Value() : rfpCounterparty;
}

void TRemittanceForm::SetPurpose(uint32_t purpose) {
  if (FFormData) FFormData->Purpose.SetValue(purpose);
}

::Currency TRemittanceForm::SignedAmountOf(const TPaymentParts& parts) const {
  // Amounts are kept without direction, so an outgoing transfer of 200.00 counts as -200.00.
  return TransactionTypeOf(parts) == rttOutgoing ? -AmountOf(parts) : AmountOf(parts);
}

std::string TRemittanceForm::CounterpartyOf(const TPaymentParts& parts) const {
  return TransactionTypeOf(parts) == rttOutgoing ? RecipientOf(parts) : RemitterOf(parts);
}

bool TRemittanceForm::StoreDerivedValues() {
  if (!FFormData) return false;
  // The form's values are read before the base call, because that call already writes to the
  // document.
  const uint32_t mode = PaymentMode();
  const std::string remittersAccount = RemittersAccount();
  const std::string recipientsAccount = RecipientsAccount();
  const uint32_t type = TransactionType();
  const uint32_t purpose = Purpose();
  // The base checks for the parent invoice. If it refuses, the form part is left unchanged too.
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
  // The remitter's account is needed only for a bank transfer whose purpose is not rfpPostOffice.
  if (RemittersAccount().empty() && purpose != rfpPostOffice && PaymentMode() == rpmBankTransfer)
    mask |= mpRemitterAccount;
  // The base has already marked a blank remitter as missing; for the post office purpose that mark
  // is taken back.
  if (IsBlankText(Remitter()) && purpose == rfpPostOffice) mask &= ~uint32_t{mpRemitter};
  if (RecipientsAccount().empty()) mask |= mpRecipientAccount;
  // A transfer form needs no serial number, so the base's mark for it is removed in every case.
  return mask & ~uint32_t{mpSerialNo};
}

} // namespace Qmdataspace
