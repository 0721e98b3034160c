// TPayment, one payment received on a document, and the payments lists of invoices, interest
// notes and accounting notes with the paid and remaining amounts.
#pragma once

#include "core/base/money.h"
#include "core/data/items_list.h"
#include "core/objects/data_object.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"

#include <cstdint>
#include <optional>

namespace Qmdataspace {

class TBasicDocument;
class TBasicInvoice;

// What is left to pay of `toBePaid` after `paid`; 0 when the difference cannot be held.
Currency RemainingOf(Currency toBePaid, Currency paid);

class TPayment : public TBasicDataObject {
public:
  // A payment has no parts; `shell` is taken for the common constructor form only.
  explicit TPayment(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);

  // The document that owns the payment (payment, list, data part, document), or null.
  virtual TBasicDocument* Document() const;

  TUnsignedIntegerProperty DocumentId{this, 0, PAYMENT_DOCUMENT_ID};
  // A payment of a stream older than "QM200XAR12" keeps 22: it belongs to an invoice part.
  TUnsignedIntegerProperty DocumentType{this, ToNumber(otBasicInvoiceData), PAYMENT_DOCUMENT_TYPE, "QM200XAR12"};
  TDateProperty Date{this, Today(), PAYMENT_DATE};
  TCurrencyProperty Amount{this, Currency(), PAYMENT_AMOUNT};
  TTextProperty Remarks{this, "", PAYMENT_REMARKS};
};

// The select of one owner's payments, by its id (1192) and object type (1193).
inline constexpr uint32_t kPaymentsSelect = ToNumber(siDocumentPayments);

class TPaymentsListBase : public TItemsListBase<Qmdataspace::TPayment, otPayment, kPaymentsSelect> {
public:
  // Owners pass PAYMENT_DOCUMENT_ID and PAYMENT_DOCUMENT_TYPE.
  TPaymentsListBase(TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn);

  // The sum of the amounts of the payments not marked deleted; 0 when it cannot be held.
  virtual Currency PaidAmount() const;
  // The same, none when it is beyond what an amount holds; `without` (a payment being edited)
  // counts for nothing, and `plus` is added.
  std::optional<Currency> HeldPaidAmount(const TPayment* without = nullptr, Currency plus = Currency()) const;
  // What the owner asks to be paid minus PaidAmount; negative when overpaid.
  virtual Currency RemainingAmount() const = 0;
};

// The payments of an invoice part.
class TInvoicePaymentsList : public TPaymentsListBase {
public:
  TInvoicePaymentsList(TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn);
  // The invoice's AmountToBePaid minus PaidAmount (0 owed outside an invoice).
  Currency RemainingAmount() const override;
  // The invoice that owns the list's part, or null.
  virtual TBasicInvoice* Document() const;
};

// The payments of an interest note's part (object type 65).
class TInterestNotePaymentsList : public TPaymentsListBase {
public:
  TInterestNotePaymentsList(TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn);
  // The note's AmountToBePaid (the interest of its records) minus PaidAmount.
  Currency RemainingAmount() const override;
  // The interest note (object type 66) that owns the list's part, or null.
  virtual TBasicDocument* Document() const;
};

// The payments of an accounting note's part (object type 71).
class TAccountingNotePaymentsList : public TPaymentsListBase {
public:
  TAccountingNotePaymentsList(TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn);
  // The note's AmountToBePaid (the balance of its records) minus PaidAmount.
  Currency RemainingAmount() const override;
  // The accounting note (object type 72) that owns the list's part, or null.
  virtual TBasicDocument* Document() const;
};

} // namespace Qmdataspace
