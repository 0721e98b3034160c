// The payment state of a document that keeps a record of its payments, as the lists with payment
// columns show it: the date of the latest payment, the paid and the remaining amount.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"

#include <span>

class TBasicDataObject;

namespace Qmdataspace {
class TBasicInvoice;
class TPaymentsListBase;
} // namespace Qmdataspace

namespace Queries {

struct TPaymentState {
  TDateTime LastPaymentDate = 0; // the empty date without payments
  Currency Paid;
  Currency Remaining;
  bool Stored = false; // the document keeps its payments; all values empty or 0 when not
};

// The latest date among the payments not marked deleted, whatever the order they were entered
// in; the empty date when there are none.
TDateTime LastPaymentDate(const Qmdataspace::TPaymentsListBase& payments);

// The state of a payments list when its document keeps its payments (`stored`), else the empty
// state; a missing list counts as one without payments.
TPaymentState PaymentStateOf(const Qmdataspace::TPaymentsListBase* payments, bool stored);

// The state of a document read where the store keeps it, when it keeps its payments (`stored`):
// from its stored payments (in list order) and what it asks to be paid; else the empty state.
TPaymentState StoredPaymentState(std::span<const TBasicDataObject* const> payments, bool stored, Currency toBePaid);

// The state of an invoice by its invoice part's flag (1859) and its payments list.
TPaymentState InvoicePaymentState(const Qmdataspace::TBasicInvoice& invoice);

} // namespace Queries
