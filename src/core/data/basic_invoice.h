// The invoice part TBasicInvoiceData and the invoice base TBasicInvoice: the operations through
// which every invoice-family document is totalled, paid, duplicated and switched.
#pragma once

#include "core/base/money.h"
#include "core/data/basic_document.h"
#include "core/data/calc_mode.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/payments.h"
#include "core/objects/select_ids.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qmdataspace {

class TCrtDocument;

// The attached payment documents: cash slips (kinds dkCashInSlip, dkCashOutSlip) and transfer
// forms (dkRemittanceForm).
using TPaymentReceiptsList =
    TItemsListBase<Qmdataspace::TPaymentReceipt, otPaymentReceipt, ToNumber(siInvoiceCashSlips)>;
using TRemittanceFormsList =
    TItemsListBase<Qmdataspace::TRemittanceForm, otRemittanceForm, ToNumber(siInvoiceTransferForms)>;

// BASICINVOICEDATA_DISCOUNT_TYPE values: the purchaser's customer discount, and a discount on each
// line (the product's own); DiscountByType (core/data/gross_only_records.h) reads every type.
constexpr uint32_t kDiscountOfCustomer = 1;
constexpr uint32_t kDiscountPerLine = 3;

class TBasicInvoiceData : public TBasicDataObject {
public:
  // Without `shell` the part owns its cash slips, transfer forms and payments lists.
  explicit TBasicInvoiceData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TBasicInvoiceData() override;

  // The hook of BASICINVOICEDATA_DISCOUNT: kept within 0..1.
  virtual void ClampDiscount(double& value);

  // Null for a shell part.
  TPaymentReceiptsList* CashSlips() const { return FCashSlips; }
  TRemittanceFormsList* TransferForms() const { return FTransferForms; }
  TInvoicePaymentsList* Payments() const { return FPayments; }

  TUnsignedIntegerProperty Kp{this, 0, BASICINVOICEDATA_KP};
  TUnsignedIntegerProperty Kw{this, 0, BASICINVOICEDATA_KW};
  TUnsignedIntegerProperty Remittance{this, 0, BASICINVOICEDATA_REMITTANCE};
  TUnsignedIntegerProperty Territoriality{this, 0, BASICINVOICEDATA_TERRITORIALITY};
  THookedDoubleProperty Discount{this, 0.0, BASICINVOICEDATA_DISCOUNT};
  TUnsignedIntegerProperty DiscountType{this, 0, BASICINVOICEDATA_DISCOUNT_TYPE};
  TDateProperty VatDate{this, Today(), BASICINVOICEDATA_VAT_DATE};
  TBooleanProperty StorePaymentInformation{this, false, BASICINVOICEDATA_STORE_PAYMENT_INFORMATION, "QM192XAR11"};
  TUnsignedIntegerProperty CalcMode{this, ToNumber(icmMixed), BASICINVOICEDATA_CALC_MODE, "QM192XAR11"};
  TBooleanProperty DispatchAccepted{this, false, BASICINVOICEDATA_DISPATCH_ACCEPTED, "QM230XAR12"};
  TUnsignedIntegerProperty SourceId{this, 0, BASICINVOICEDATA_SOURCE_ID, "QM230XAR12"};
  TUnsignedIntegerProperty SourceKind{this, 0, BASICINVOICEDATA_SOURCE_KIND, "QM230XAR12"};
  TBooleanProperty ReverseCharge{this, false, BASICINVOICEDATA_REVERSE_CHARGE, "QM240XAR12"};
  TBooleanProperty Simplified{this, false, BASICINVOICEDATA_SIMPLIFIED, "QM240XAR12"};
  TBooleanProperty Exempted{this, false, BASICINVOICEDATA_EXEMPTED, "QM260XAR13"};
  TUnsignedIntegerProperty OrderId{this, 0, BASICINVOICEDATA_ORDER_ID, "QM271XAR16", "VH120XAR16"};
  TUnsignedIntegerProperty OrderMode{this, 0, BASICINVOICEDATA_ORDER_MODE, "QM271XAR16", "VH120XAR16"};

private:
  TPaymentReceiptsList* FCashSlips = nullptr;
  TRemittanceFormsList* FTransferForms = nullptr;
  TInvoicePaymentsList* FPayments = nullptr;
};

// The invoice part of `invoice`, null without an invoice or without its part.
const TBasicInvoiceData* InvoicePartOf(const TBasicInvoice* invoice);
// The calculation mode of `invoice`'s part (TCalcMode); mixed, the part's default, without
// one.
TCalcMode InvoiceCalcMode(const TBasicInvoice* invoice);

// The base of every invoice-family document. The totals are 0 here; concrete classes override
// them and define DueDate. The object type 23 is only seen while a constructor runs.
class TBasicInvoice : public TStockManagingDocument {
public:
  // Without `shell` the invoice owns its invoice part (with the part's lists).
  explicit TBasicInvoice(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TBasicInvoice() override;

  // The invoice part; null for a shell invoice.
  TBasicInvoiceData* InvoiceData() const { return FInvoiceData; }

  uint32_t MissingParts() const override;
  // What the payments of an invoice are counted against: the absolute PayableAmount with the sign
  // of AbsGrossValue (negative where payments run outwards).
  Currency AmountToBePaid() const override;

  // --- totals, in the document's currency and (the "2" forms) in the second currency
  virtual Currency NetValue() const;
  virtual Currency TaxAmount() const;
  virtual Currency GrossValue() const;
  virtual Currency NetValue2() const;
  virtual Currency TaxAmount2() const;
  virtual Currency GrossValue2() const;
  // The parties of the payment.
  virtual TCustomer* PurchaserParty() const;
  virtual TCustomer* SupplierParty() const;
  virtual Currency PayableAmount() const;
  virtual Currency AbsGrossValue2() const;
  virtual Currency AbsGrossValue() const;
  // The distinct VAT rates of the document; an index is 0-based.
  virtual int TaxRateCount() const;
  virtual double TaxRateAt(int index) const;
  // The largest of the three totals and, with a second currency in use, of its three, negative
  // values compared as numbers.
  virtual Currency LargestAmount() const;
  virtual TDateTime DueDate() const = 0;

  // --- attached payment documents; the lists are null for a shell invoice
  virtual TPaymentReceiptsList* CashSlips() const;
  virtual TRemittanceFormsList* TransferForms() const;
  // The first entry not marked deleted (of kind 11 or 12 for the cash slips), null when none.
  virtual TRemittanceForm* FirstTransferForm() const;
  virtual TPaymentReceipt* FirstCashInSlip() const;
  virtual TPaymentReceipt* FirstCashOutSlip() const;
  virtual TInvoicePaymentsList* Payments() const;

  // Turns this object into a duplicate copy of the stored `source` of the same object type (any
  // other source changes nothing): copied as new, marked duplicate with today's date, not
  // payment-tracked, every payment marked deleted.
  virtual void MakeDuplicateOf(const TBasicInvoice& source);
  // The names of the lines (no lines here).
  virtual void ProductNames(std::vector<std::string>& names, bool noRepeats) const;
  // Fills a correcting invoice that corrects this one (nothing here).
  virtual void FillCorrectingInvoice(TBasicInvoice& correcting, bool zeroAfter) const;
  // Starts a correction of this invoice: the corrected number and issue date, the invoice part's
  // flags and order, and the correction's purchaser copied as new from this purchaser (or, not
  // `fromPurchaser`, this seller) with its recipients' use flags cleared.
  virtual void FillCorrectionHeader(TCrtDocument& target, bool fromPurchaser) const;

  // --- totals of the lines of one VAT rate
  virtual Currency NetValueForRate(double rate) const;
  virtual Currency TaxAmountForRate(double rate) const;
  virtual Currency GrossValueForRate(double rate) const;
  virtual Currency NetValue2ForRate(double rate) const;
  virtual Currency TaxAmount2ForRate(double rate) const;
  virtual Currency GrossValue2ForRate(double rate) const;

  // A new entry appended and marked inserted (a cash slip with its kind set); the caller fills
  // the rest. Null when the entry cannot be made.
  virtual TRemittanceForm* NewTransferForm();
  virtual TPaymentReceipt* NewCashInSlip();
  virtual TPaymentReceipt* NewCashOutSlip();
  // Marks the slip (kind 11, 12) or form (kind 13) deleted when it is an entry of its list not
  // marked deleted; otherwise nothing.
  virtual void RemovePaymentDocument(TBasicDocument* document);

  // The document is the template of an invoice cycle (its parent is one).
  virtual bool IsCycleTemplate() const;
  // For a VAT invoice kind (1, 2, 5, 6) set the flag and answer true; otherwise false, unchanged.
  virtual bool SetSimplified();
  virtual bool SetExempted();
  // Clears the exemption; always true.
  virtual bool ClearExempted();

  TUnsignedIntegerProperty InvoiceDataLink{this, 0, BASICINVOICE_DATA};

protected:
  // The document kind in the header, 0 without one.
  TDocumentKind DocumentKind() const;

private:
  TPaymentReceipt* NewCashSlip(TDocumentKind kind);
  TPaymentReceipt* FirstCashSlipOfKind(TDocumentKind kind) const;

  TBasicInvoiceData* FInvoiceData = nullptr;
};

} // namespace Qmdataspace
