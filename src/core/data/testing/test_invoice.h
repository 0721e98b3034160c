// A concrete invoice for the tests of the invoice base (totals set by the test, a due date) and the
// making of the slips and forms of its lists.
#pragma once

#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"

namespace tvx::data::testing {

class TTestInvoice : public Qmdataspace::TBasicInvoice {
public:
  explicit TTestInvoice(bool shell = false) : TBasicInvoice(nullptr, 0, shell) { FObjectType = otRegularInvoice; }

  Currency NetValue() const override { return Net; }
  Currency TaxAmount() const override { return Tax; }
  Currency GrossValue() const override { return Gross; }
  Currency NetValue2() const override { return Net2; }
  Currency TaxAmount2() const override { return Tax2; }
  Currency GrossValue2() const override { return Gross2; }
  TDateTime DueDate() const override { return EmptyDateTime; }

  // Sets the kind in the header.
  void SetKind(Qmdataspace::TDocumentKind kind) { Data()->DocumentType.SetValue(ToNumber(kind)); }

  Currency Net, Tax, Gross, Net2, Tax2, Gross2;
};

// A new cash slip of kind 11 or 12, or (kind 13) a transfer form, owned by the caller until added to a list.
inline Qmdataspace::TPaymentDocument* NewTestSlip(Qmdataspace::TDocumentKind kind) {
  if (kind == Qmdataspace::dkRemittanceForm) return new Qmdataspace::TRemittanceForm();
  auto* slip = new Qmdataspace::TPaymentReceipt();
  slip->Data()->DocumentType.SetValue(ToNumber(kind));
  return slip;
}

} // namespace tvx::data::testing
