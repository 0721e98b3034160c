// A concrete invoice for the tests of the invoice base (totals set by the test, a due date) and a
// payment document standing in for the slips and forms of its lists.
#pragma once

#include "data/basic_invoice.h"

namespace datatest {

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
  void SetKind(uint32_t kind) { Data()->DocumentType.SetValue(kind); }

  Currency Net, Tax, Gross, Net2, Tax2, Gross2;
};

// A document of the object type of a slip or form whose header holds the kind.
class TTestSlip : public Qmdataspace::TBasicDocument {
public:
  TTestSlip(uint16_t objectType, uint32_t kind) {
    FObjectType = objectType;
    Data()->DocumentType.SetValue(kind);
  }
};

} // namespace datatest
