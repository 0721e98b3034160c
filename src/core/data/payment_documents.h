// The payment documents: cash-in and cash-out slips (TPaymentReceipt) and transfer or deposit
// forms (TRemittanceForm), over their common base TPaymentDocument and data parts.
#pragma once

#include "core/base/money.h"
#include "core/data/basic_document.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Qmdataspace {

class TBasicInvoice;
class TPaymentDocumentData;
class TRemittanceFormData;

// What a payment document attached to an invoice takes over from it.
struct TPaidInvoiceValues {
  ::Currency Payable;                   // the invoice's PayableAmount
  int Sign = 0;                         // the sign of its AbsGrossValue, that of its payments
  const TCustomer* Purchaser = nullptr; // its PurchaserParty
  const TCustomer* Supplier = nullptr;  // its SupplierParty
  uint32_t Currency = 0;                // its header's base currency; 0 without a header
};

// The values read from the invoice.
TPaidInvoiceValues PaidInvoiceValuesOf(const TBasicInvoice& invoice);
// The sign of the payments of an invoice whose AbsGrossValue this is: 1, -1, or 0 for none.
int PaymentSignOf(::Currency absGrossValue);

// What the rules of a payment document read, and only read: its header's kind (as the document's
// class takes it), its header, payment part and (a transfer form) form part, each null where
// there is none, and the values of the invoice it is attached to, none when it stands alone. A
// document's members give the rules its own parts and parent (OwnParts); a list gives them the
// stored parts where the store keeps them.
struct TPaymentParts {
  TDocumentKind Kind = dkNone;
  const TBasicDocumentData* Header = nullptr;
  const TPaymentDocumentData* Payment = nullptr;
  const TRemittanceFormData* Form = nullptr;
  std::optional<TPaidInvoiceValues> Invoice;
};

// REMITTANCEFORMDATA_PAYMENT_MODE values.
enum TRemittancePaymentMode : uint32_t {
  rpmCashDeposit = 0,
  rpmBankTransfer = 1,
};

// REMITTANCEFORMDATA_TRANSACTION_TYPE values.
enum TRemittanceTransactionType : uint32_t {
  rttIncoming = 0, // the document's party receives
  rttOutgoing = 1, // own payment
};

// REMITTANCEFORMDATA_PURPOSE values.
enum TRemittancePurpose : uint32_t {
  rfpCounterparty = 0,
  rfpPostOffice = 1, // for the post office or a courier
};

class TPaymentDocumentData : public TBasicDataObject {
public:
  explicit TPaymentDocumentData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TPaymentDocumentData() override;

  TTextProperty Remitter{this, "", PAYMENTDOCUMENTDATA_REMITTER};
  TBooleanProperty RemitterFromParent{this, false, PAYMENTDOCUMENTDATA_REMITTER_FROM_PARENT};
  TTextProperty Recipient{this, "", PAYMENTDOCUMENTDATA_RECIPIENT};
  TBooleanProperty RecipientFromParent{this, false, PAYMENTDOCUMENTDATA_RECIPIENT_FROM_PARENT};
  TCurrencyProperty Amount{this, Currency(), PAYMENTDOCUMENTDATA_AMOUNT};
  TBooleanProperty AmountFromParent{this, true, PAYMENTDOCUMENTDATA_AMOUNT_FROM_PARENT};
};

// A plain document with a payer, a payee and an amount, standalone or attached to an invoice
// (an entry of one of its invoice part's payment-document lists). Attached, it can take its
// values from the invoice instead of the stored ones.
class TPaymentDocument : public TBasicDocument {
public:
  // Without `shell` the document owns its data part.
  explicit TPaymentDocument(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TPaymentDocument() override;

  // 0x1 blank number, 0x400 amount not positive, 0x20 no payer, 0x10 no payee.
  uint32_t MissingParts() const override;

  // The values below are those of their rules (the ...Of members) over the document's own parts.
  virtual void SetRemitter(const std::string& text);
  std::string Remitter() const;
  virtual void SetRecipient(const std::string& text);
  std::string Recipient() const;
  ::Currency SignedAmount() const;
  virtual void SetAmount(::Currency amount);
  ::Currency Amount() const;
  // The amount in the other currency, in the direction of the invoice lines: from the home
  // currency amount × denominator / rate, otherwise amount × rate / denominator; 2 decimals.
  virtual ::Currency Amount2() const;
  virtual void SetCurrency(uint32_t currencyId);
  uint32_t Currency() const;
  std::string Counterparty() const;

  // The document's header, parts and parent invoice, as the rules read them.
  virtual TPaymentParts OwnParts() const;

  // The rules, over any parts of a document of this class (read, never changed): the stored
  // payer and payee here.
  virtual std::string RemitterOf(const TPaymentParts& parts) const;
  virtual std::string RecipientOf(const TPaymentParts& parts) const;
  // The amount with the sign of the money's direction for the document's party; 0 here.
  virtual ::Currency SignedAmountOf(const TPaymentParts& parts) const;
  // Taken from the parent invoice (the absolute value of its PayableAmount) when the amount flag
  // is set and there is one; otherwise the stored amount.
  static ::Currency AmountOf(const TPaymentParts& parts);
  // The parent invoice's currency when the amount is taken from it; otherwise the header's.
  static uint32_t CurrencyOf(const TPaymentParts& parts);
  // The other side's text; empty here.
  virtual std::string CounterpartyOf(const TPaymentParts& parts) const;
  // The invoice that holds the document in one of its lists; null when standalone.
  virtual TBasicInvoice* ParentInvoice() const;
  // Stores what the document derives from its parent invoice (payer, payee, amount, currency) so
  // that it keeps them when made standalone; false and unchanged without a parent or a data part.
  virtual bool StoreDerivedValues();

  // Null for a shell document.
  TPaymentDocumentData* PaymentData() const { return FPaymentData; }

  TUnsignedIntegerProperty PaymentDataLink{this, 0, PAYMENTDOCUMENT_DATA};
  TUnsignedIntegerProperty Invoice{this, 0, PAYMENTDOCUMENT_INVOICE, "QM190XAR11"};

protected:
  // The parent invoice's values when the flag is set in the payment part, else null.
  static const TPaidInvoiceValues* ParentIf(const TPaymentParts& parts,
                                            const TBooleanProperty TPaymentDocumentData::*flag);

private:
  TPaymentDocumentData* FPaymentData = nullptr;
};

// A cash slip: KP (kind 11, cash in) or KW (kind 12, cash out).
class TPaymentReceipt : public TPaymentDocument {
public:
  explicit TPaymentReceipt(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TPaymentReceipt() override;

  // Taken from the invoice, by the slip's kind and the sign of the invoice's value.
  std::string RemitterOf(const TPaymentParts& parts) const override;
  std::string RecipientOf(const TPaymentParts& parts) const override;
  // The amount for a KP, its negation otherwise.
  ::Currency SignedAmountOf(const TPaymentParts& parts) const override;
  // The payer of a KP, the payee of a KW.
  std::string CounterpartyOf(const TPaymentParts& parts) const override;

  TUnsignedIntegerProperty InvoiceData{this, 0, PAYMENTRECEIPT_INVOICE_DATA, "QM191XAR11"};

private:
  // The party text of the invoice for the payer (`payer` true) or the payee.
  static std::string PartyFromInvoice(const TPaymentParts& parts, bool payer);
};

class TRemittanceFormData : public TBasicDataObject {
public:
  explicit TRemittanceFormData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TRemittanceFormData() override;

  TUnsignedIntegerProperty PaymentMode{this, rpmBankTransfer, REMITTANCEFORMDATA_PAYMENT_MODE};
  TVarcharProperty RemittersAccount{this, "", REMITTANCEFORMDATA_REMITTERS_ACCOUNT};
  TVarcharProperty RecipientsAccount{this, "", REMITTANCEFORMDATA_RECIPIENTS_ACCOUNT};
  TUnsignedIntegerProperty TransactionType{this, rttIncoming, REMITTANCEFORMDATA_TRANSACTION_TYPE};
  TUnsignedIntegerProperty Purpose{this, rfpCounterparty, REMITTANCEFORMDATA_PURPOSE};
};

// A bank-transfer or cash-deposit form (kind 13).
class TRemittanceForm : public TPaymentDocument {
public:
  explicit TRemittanceForm(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TRemittanceForm() override;

  // The payment document's mask with the accounts (0x1000, 0x800); a post-office form needs no
  // payer, no form a number.
  uint32_t MissingParts() const override;
  // The base's parts with the form part.
  TPaymentParts OwnParts() const override;
  // The invoice's purchaser (payer) and supplier (payee), whatever its sign.
  std::string RemitterOf(const TPaymentParts& parts) const override;
  std::string RecipientOf(const TPaymentParts& parts) const override;
  // The amount when incoming, its negation when outgoing.
  ::Currency SignedAmountOf(const TPaymentParts& parts) const override;
  // The payee when outgoing, the payer when incoming.
  std::string CounterpartyOf(const TPaymentParts& parts) const override;
  // The base operation, then the form's own derived values.
  bool StoreDerivedValues() override;

  virtual uint32_t PaymentMode() const;
  virtual void SetPaymentMode(uint32_t mode);
  // The values of the rules below over the form's own parts.
  std::string RemittersAccount() const;
  virtual void SetRemittersAccount(const std::string& account);
  std::string RecipientsAccount() const;
  virtual void SetRecipientsAccount(const std::string& account);
  uint32_t TransactionType() const;
  virtual void SetTransactionType(uint32_t type);
  // The accounts of the invoice's purchaser and supplier when the parties are taken from it;
  // otherwise the stored ones.
  static std::string RemittersAccountOf(const TPaymentParts& parts);
  static std::string RecipientsAccountOf(const TPaymentParts& parts);
  // Outgoing when the amount follows an invoice whose value is negative.
  static uint32_t TransactionTypeOf(const TPaymentParts& parts);
  // An outgoing form is always for the counterparty.
  virtual uint32_t Purpose() const;
  virtual void SetPurpose(uint32_t purpose);

  // Null for a shell form.
  TRemittanceFormData* FormData() const { return FFormData; }

  TUnsignedIntegerProperty FormDataLink{this, 0, REMITTANCEFORM_DATA};
  TUnsignedIntegerProperty InvoiceData{this, 0, REMITTANCEFORM_INVOICE_DATA, "QM191XAR11"};

private:
  TRemittanceFormData* FFormData = nullptr;
};

} // namespace Qmdataspace
