// Payments and the payments lists.
#include "core/data/payments.h"

#include "core/data/basic_invoice.h"

namespace Qmdataspace {

namespace {

// The document above a list's owning data part, when it is of the object type.
TBasicDocument* OwningDocumentOfType(const TBasicDataObject& list, TObjectType objectType) {
  // The list hangs under a data part and that part under the document, so the document is two
  // steps up. Either step may be missing.
  TBasicDataObject* part = list.Parent();
  TBasicDataObject* document = part ? part->Parent() : nullptr;
  // A document of another type gives null even though it is a TBasicDocument.
  return document && document->ObjectType() == objectType ? dynamic_cast<TBasicDocument*>(document) : nullptr;
}

// What the document asks to be paid minus what was paid; a list outside a document owes nothing.
Currency Remaining(const TBasicDocument* document, Currency paid) {
  // Without a document the sum to be paid is 0, so payments of 50 leave -50.
  return RemainingOf(document ? document->AmountToBePaid() : Currency(), paid);
}

} // namespace

Currency RemainingOf(Currency toBePaid, Currency paid) {
  // A difference that cannot be held as a Currency becomes 0.
  return CheckedDifference(toBePaid, paid).value_or(Currency());
}

TPayment::TPayment(TBasicDataObject* owner, uint16_t linkId, bool) : TBasicDataObject(otPayment, owner, linkId) {}

TBasicDocument* TPayment::Document() const {
  // Three steps up: list, data part, document. The cast accepts any kind of document.
  const TBasicDataObject* list = Parent();
  const TBasicDataObject* part = list ? list->Parent() : nullptr;
  return part ? dynamic_cast<TBasicDocument*>(part->Parent()) : nullptr;
}

TPaymentsListBase::TPaymentsListBase(TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn)
    : TItemsListBase(owner, linkId, ownerTypeColumn) {}

// A sum too large to hold reads as 0 here, the same as no payments; callers that must tell the two
// apart use HeldPaidAmount.
Currency TPaymentsListBase::PaidAmount() const { return HeldPaidAmount().value_or(Currency()); }

// Sums the payments that are not deleted, starting from `plus` and leaving out `without`, which is
// matched by address. This answers what the total would be after a change: with payments of 100
// and 50, leaving out the 50 and adding 70 gives 170.
std::optional<Currency> TPaymentsListBase::HeldPaidAmount(const TPayment* without, Currency plus) const {
  std::optional<Currency> paid = plus;
  // The loop stops at the first sum that does not fit, so the empty result is kept and not
  // dereferenced in a further step.
  for (uint32_t i = 0, n = CountNotDeleted(); i < n && paid; ++i)
    if (const TPayment* payment = NotDeletedItem(i); payment && payment != without)
      paid = CheckedSum(*paid, payment->Amount.Value());
  return paid;
}

TInvoicePaymentsList::TInvoicePaymentsList(TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn)
    : TPaymentsListBase(owner, linkId, ownerTypeColumn) {}

Currency TInvoicePaymentsList::RemainingAmount() const {
  // Accepts any class derived from TBasicInvoice, where the two note lists below also compare the
  // object type.
  const TBasicInvoice* invoice = Document();
  return RemainingOf(invoice ? invoice->AmountToBePaid() : Currency(), PaidAmount());
}

TBasicInvoice* TInvoicePaymentsList::Document() const {
  TBasicDataObject* part = Parent();
  return part ? dynamic_cast<TBasicInvoice*>(part->Parent()) : nullptr;
}

TInterestNotePaymentsList::TInterestNotePaymentsList(TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn)
    : TPaymentsListBase(owner, linkId, ownerTypeColumn) {}

// Document() is null under anything but an interest note, and the result is then the paid amount
// negated.
Currency TInterestNotePaymentsList::RemainingAmount() const { return Remaining(Document(), PaidAmount()); }

TBasicDocument* TInterestNotePaymentsList::Document() const { return OwningDocumentOfType(*this, otInterestNote); }

TAccountingNotePaymentsList::TAccountingNotePaymentsList(TBasicDataObject* owner, uint16_t linkId,
                                                         uint32_t ownerTypeColumn)
    : TPaymentsListBase(owner, linkId, ownerTypeColumn) {}

Currency TAccountingNotePaymentsList::RemainingAmount() const { return Remaining(Document(), PaidAmount()); }

TBasicDocument* TAccountingNotePaymentsList::Document() const { return OwningDocumentOfType(*this, otAccountingNote); }

} // namespace Qmdataspace
