// An invoice for the tests of the documents that take invoices in (reminders, interest notes): a
// test invoice with a due date, a number and its currencies set by the test.
#pragma once

#include "core/data/testing/test_invoice.h"

#include <string>

namespace tvx::data::testing {

class TDueInvoice : public TTestInvoice {
public:
  TDateTime DueDate() const override { return Due; }

  // A VAT invoice of the number, issue date, gross total and currency; no second currency.
  void Set(const std::string& number, TDateTime issued, Currency gross, uint32_t currency = 1) {
    SetKind(Qmdataspace::dkVatInvoice);
    Data()->SerialNo.SetValue(number);
    Data()->DateOfIssue.SetValue(issued);
    Data()->BaseCurrency.SetValue(currency);
    Gross = gross;
  }
  // The second currency, recalculated or not, at `rate` per one unit.
  void SetSecond(uint32_t currency, bool recalculated, double rate, Currency gross2) {
    Data()->RecalcCurrency.SetValue(currency);
    Data()->RecalcBetweenCurrencies.SetValue(recalculated);
    Data()->ExchangeRate.SetValue(rate);
    Gross2 = gross2;
  }
  // A payment on the invoice's list, which tracks payments.
  void Pay(TDateTime date, Currency amount) {
    InvoiceData()->StorePaymentInformation.SetValue(true);
    Qmdataspace::TPayment* payment = Payments()->NewItem();
    payment->Date.SetValue(date);
    payment->Amount.SetValue(amount);
  }

  TDateTime Due = EmptyDateTime;
};

} // namespace tvx::data::testing
