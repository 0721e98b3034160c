// The payment state of invoices and notes.
#include "core/queries/payment_state.h"

#include "core/data/basic_invoice.h"
#include "core/data/payments.h"

#include <algorithm>
#include <optional>

namespace Queries {

// Builds a payment summary by one of two routes: from a payments list object, which supplies its
// own paid and remaining amounts, or from a span of stored objects, which are filtered by type and
// summed here. An invoice takes the first route, with the flag from its invoice part. The flag is
// tested before any payment is read.
TDateTime LastPaymentDate(const Qmdataspace::TPaymentsListBase& payments) {
  TDateTime last = 0;
  for (uint32_t i = 0, n = payments.CountNotDeleted(); i < n; ++i)
    if (const Qmdataspace::TPayment* payment = payments.NotDeletedItem(i)) last = std::max(last, payment->Date.Value());
  return last;
}

TPaymentState PaymentStateOf(const Qmdataspace::TPaymentsListBase* payments, bool stored) {
  TPaymentState state;
  state.Stored = stored;
  if (!stored) return state;
  if (!payments) return state;
  state.LastPaymentDate = LastPaymentDate(*payments);
  state.Paid = payments->PaidAmount();
  state.Remaining = payments->RemainingAmount();
  return state;
}

TPaymentState StoredPaymentState(std::span<const TBasicDataObject* const> payments, bool stored, Currency toBePaid) {
  TPaymentState state;
  state.Stored = stored;
  if (!stored) return state;
  // The paid amount as the document's payments list sums it: 0 when the sum cannot be held.
  std::optional<Currency> paid = Currency();
  for (const TBasicDataObject* object : payments) {
    const auto* payment = dynamic_cast<const Qmdataspace::TPayment*>(object);
    if (!payment) continue;
    state.LastPaymentDate = std::max(state.LastPaymentDate, payment->Date.Value());
    // After one sum that cannot be held, paid stays empty and later payments only move the date;
    // Remaining is then worked out from a paid amount of 0.
    if (paid) paid = CheckedSum(*paid, payment->Amount.Value());
  }
  state.Paid = paid.value_or(Currency());
  state.Remaining = Qmdataspace::RemainingOf(toBePaid, state.Paid);
  return state;
}

TPaymentState InvoicePaymentState(const Qmdataspace::TBasicInvoice& invoice) {
  const Qmdataspace::TBasicInvoiceData* part = invoice.InvoiceData();
  // An invoice without an invoice part counts as not keeping payments.
  return PaymentStateOf(invoice.Payments(), part && part->StorePaymentInformation.Value());
}

} // namespace Queries
