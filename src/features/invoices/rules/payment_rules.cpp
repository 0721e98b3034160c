// The payments window's rules: enabling, amount labels, payments from slips, the slips' and forms' cells.
#include "features/invoices/rules/payment_rules.h"

#include "core/base/locale_conv.h"
#include "core/base/prompter.h"
#include "core/data/basic_document.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/payments.h"

#include <algorithm>

using namespace Qmdataspace;

namespace tvx::payments {

// The lambda ignores its second argument, so an amount is written the same way whatever that value
// is.
const tvx::docshared::TNotePaymentsRules kInvoicePaymentsRules{
    kInvoicePaymentsSection, tvx::docshared::TFullPaymentRule::WhileDue, tvx::docshared::TStoreBoxRule::AskWhenStored,
    tvx::docshared::TFullPaymentDate::Day, [](Currency amount, uint32_t) { return AmountText(amount); }};

// The store option gates the payment buttons but not those of slips and forms, which depend on
// their selection and windows alone.
TPaymentsEnabling PaymentsEnabling(const TPaymentsWindowState& state) {
  TPaymentsEnabling e;
  const bool store = state.StorePayments;
  e.Payments = store;
  e.FromPayments = store && state.SelectedPayments > 0;
  e.EditPayment = store && state.SelectedPayments == 1;
  e.FullPayment = store && state.Remaining > Currency();
  // Built on FromPayments, which must be set before, so the store option and a selected payment
  // are required here too.
  e.CashInFromPayments = e.FromPayments && state.CashInSlipWindow;
  e.CashOutFromPayments = e.FromPayments && state.CashOutSlipWindow;
  e.FromSlips = state.SelectedSlips > 0;
  // The window must match the kind of the selected slip: a KP row with just the KW window present
  // cannot be edited. Any other kind, such as the default dkNone, matches neither.
  const bool selectedSlipWindow = (state.SelectedSlipKind == dkCashInSlip && state.CashInSlipWindow) ||
                                  (state.SelectedSlipKind == dkCashOutSlip && state.CashOutSlipWindow);
  e.EditSlip = state.SelectedSlips == 1 && selectedSlipWindow;
  e.FromForms = state.SelectedForms > 0;
  e.EditForm = state.SelectedForms == 1 && state.TransferFormWindow;
  e.AddCashIn = state.CashInSlipWindow;
  e.AddCashOut = state.CashOutSlipWindow;
  e.AddTransferForm = state.TransferFormWindow;
  return e;
}

// The suffix is appended without a space, so it has to bring its own.
std::string PaidAmountText(Currency paid, const std::string& suffix) {
  return tvx::PromptText(kInvoicePaymentsSection, "PaidAmount", {AmountText(paid) + suffix});
}

std::string RemainingAmountText(Currency remaining, const std::string& suffix) {
  return tvx::PromptText(kInvoicePaymentsSection, "RemainingAmount", {AmountText(remaining) + suffix});
}

std::optional<Currency> SumOfBalances(const std::vector<const TPaymentDocument*>& documents) {
  // Starts at zero, so an empty list gives 0 and not none.
  std::optional<Currency> sum = Currency();
  for (const TPaymentDocument* document : documents)
    if (sum) sum = CheckedSum(*sum, document->SignedAmount());
  return sum;
}

TSlipsPayment PaymentFromSlips(const std::vector<const TPaymentDocument*>& slips, TDateTime today) {
  TSlipsPayment payment;
  const std::optional<Currency> sum = SumOfBalances(slips);
  payment.Amount = sum.value_or(Currency());
  payment.Held = sum.has_value();
  for (const TPaymentDocument* slip : slips) {
    // Such a slip still counts in the amount, summed above, but has no date or remarks to give.
    if (!slip->Data()) continue;
    payment.Date = std::max(payment.Date, slip->Data()->DateOfIssue.Value());
    // The separator depends on the text so far, not on the slip's own remark: "a", "" and "b" give
    // "a;;b", while "" and "b" give "b".
    if (!payment.Remarks.empty()) payment.Remarks += ';';
    payment.Remarks += slip->Data()->Remarks.Value();
  }
  // Replaced after the loop, because starting from today would hide every earlier issue date.
  if (payment.Date == EmptyDate) payment.Date = today;
  return payment;
}

namespace {

std::string IssueDate(const TPaymentDocument& document) {
  return document.Data() ? DateToStrRegional(document.Data()->DateOfIssue.Value()) : std::string();
}

} // namespace

std::vector<std::string> SlipCells(const TPaymentDocument& slip) {
  return {slip.Data() ? slip.Data()->SerialNo.Value() : std::string(), IssueDate(slip), AmountText(slip.Amount()),
          AmountText(slip.SignedAmount())};
}

std::vector<std::string> FormCells(const TPaymentDocument& form) {
  return {IssueDate(form), AmountText(form.Amount()), AmountText(form.SignedAmount())};
}

} // namespace tvx::payments
