// The automatic payment documents and paid marks that saving adds to a new document, by the
// settings.
#include "core/docrules/auto_payments.h"

#include "core/base/settings.h"
#include "core/data/accounting_note.h"
#include "core/data/document_kinds.h"
#include "core/data/interest_note.h"
#include "core/data/payment_documents.h"
#include "core/data/payment_terms.h"
#include "core/data/payments.h"
#include "core/data/sale_document.h"
#include "core/docrules/payment_defaults.h"
#include "core/network/client.h"

#include <array>

using namespace Qmdataspace;

namespace tvx::rules {

namespace {

// Adds a transfer form, a cash slip or a settling payment to a document being saved, when the
// settings ask for it. Each entry point first runs through its refusals and returns false with the
// document unchanged, then appends the item and fills it in place. The settings are read from the
// shared Settings object on each call. Slips also need a number from the network client, which is
// asked for last.
uint32_t PaymentModeOf(const TSaleDocument& document) {
  const TPaymentTerms* terms = document.PaymentTerms();
  return terms ? terms->Mode.Value() : pmSkip;
}

// The auto-paid setting of each payment mode 0-10, in the order of the modes.
bool AutoPaidSetting(uint32_t mode) {
  const TMySettings& s = Settings();
  // The position in the array is the mode's number, so the order must not change and a new mode
  // has to be added at its own index.
  const std::array<bool, 11> flags = {s.CashAutoPaid(),           s.AccountAutoPaid(), s.PaidInCashAutoPaid(),
                                      s.AccountSettledAutoPaid(), s.CardAutoPaid(),    s.CashOnDeliveryAutoPaid(),
                                      s.CompensationAutoPaid(),   s.SkipAutoPaid(),    s.VoucherAutoPaid(),
                                      s.CheckqueAutoPaid(),       s.CreditAutoPaid()};
  // The bound is tested before the index is used, so a stored mode of 11 or more reads as not
  // auto-paid.
  return mode < flags.size() && flags[mode];
}

Currency SumOfPayments(const TSaleDocument& document) {
  const TInvoicePaymentsList* payments = document.Payments();
  return payments ? payments->PaidAmount() : Currency();
}

// Looks for a payment that is not deleted, so a list holding only deleted ones counts as empty.
bool HasPayments(const TPaymentsListBase* payments) { return payments && payments->NotDeletedItem(0) != nullptr; }

// The common tests of the automatic paid marks, then the mark dated `date`.
bool AutoMarkPaid(const TBasicDocument& document, bool tracksPayments, const TPaymentTerms* terms,
                  TPaymentsListBase* payments, TDateTime date) {
  // An id of 0 marks a document not stored yet; saving an existing one again adds no payment.
  if (document.Id() != 0 || !tracksPayments || !terms || !payments) return false;
  // A zero balance would only produce an empty payment, and an existing payment means the user's
  // own entries stand.
  if (payments->RemainingAmount() == Currency() || HasPayments(payments)) return false;
  return MarkPaidByPaymentMode(*terms, *payments, date);
}

} // namespace

bool NeedsAutoTransferForm(const TSaleDocument& document) {
  const uint32_t mode = PaymentModeOf(document);
  // Options 1 to 3 look at the payment mode, 4 takes any mode, and other values ask for nothing.
  switch (Settings().RemittanceAutoCreateOption()) {
  case 1: return mode == pmTransfer;
  case 2: return mode == pmCashOnDelivery;
  case 3: return mode == pmTransfer || mode == pmCashOnDelivery;
  case 4: return true;
  default: return false;
  }
}

bool NeedsAutoPaymentReceipt(const TSaleDocument& document) {
  switch (Settings().PaymentReceiptAutoCreateOption()) {
  case 1: return PaymentModeOf(document) == pmPaidInCash;
  case 2: return true;
  default: return false;
  }
}

TAutoSlip AutoPaymentReceiptOf(const TSaleDocument& document) {
  // Money goes out on a negative total as on a negative sum of payments: a KW slip for both.
  const Currency signedAmount = HasPayments(document.Payments()) ? SumOfPayments(document) : document.PayableAmount();
  TAutoSlip slip;
  // A zero sum also lands on the cash-out kind, so the kind means something only when the amount
  // is not 0. Payments of 20.00 and -20.00 give 0 even if the total is 100.00.
  slip.Kind = signedAmount > Currency() ? dkCashInSlip : dkCashOutSlip;
  slip.Amount = AbsCurrency(signedAmount);
  return slip;
}

bool AutoCreateTransferForm(TSaleDocument& document) {
  // A form already on the document stops a second one, so repeated saves do not pile them up.
  if (!Settings().RemittanceAutoCreate() || document.FirstTransferForm()) return false;
  if (!DocumentKindAllowsPaymentDocuments(KindOf(document)) || !NeedsAutoTransferForm(document)) return false;
  TRemittanceForm* form = document.NewTransferForm();
  if (!form) return false;
  FillPaymentDocumentDefaults(*form, nullptr, /*amountGiven=*/false, Currency());
  form->StoreDerivedValues();
  return true;
}

bool AutoCreatePaymentReceipt(TSaleDocument& document) {
  // The slip's number comes from automatic numbering, so in the other numbering modes no slip is
  // made.
  if (Settings().SeqNoMode() != 2) return false;
  const TAutoSlip wanted = AutoPaymentReceiptOf(document);
  if (!Settings().PaymentReceiptAutoCreate() || document.FirstCashInSlip() || document.FirstCashOutSlip()) return false;
  if (!DocumentKindAllowsPaymentDocuments(KindOf(document)) || !NeedsAutoPaymentReceipt(document)) return false;
  // Tested before the slip is appended, so a refusal leaves no empty slip behind and uses no
  // number.
  if (wanted.Amount == Currency()) return false;
  TPaymentReceipt* slip = wanted.Kind == dkCashInSlip ? document.NewCashInSlip() : document.NewCashOutSlip();
  if (!slip) return false;
  FillPaymentDocumentDefaults(*slip, nullptr, /*amountGiven=*/false, Currency());
  // With payments the slip covers their sum and no longer follows the document's total: for a
  // total of 100.00 with 30.00 paid it shows 30.00. The link to the parent's amount is therefore
  // switched off and the currency copied from the document.
  if (HasPayments(document.Payments())) {
    slip->PaymentData()->AmountFromParent.SetValue(false);
    slip->PaymentData()->Amount.SetValue(wanted.Amount);
    slip->Data()->BaseCurrency.SetValue(document.Data()->BaseCurrency.Value());
  }
  slip->StoreDerivedValues();
  TBasicDocumentData* data = slip->Data();
  // The numbering depends on the slip's kind and issue date, so this comes after the steps that
  // fill the slip. All refusals lie above, so a number is requested only for a slip that is really
  // added.
  data->SerialNo.SetValue(Network::Client().NextDocumentNumber(wanted.Kind, data->DateOfIssue.Value(),
                                                               Network::SettingsNumbering(wanted.Kind)));
  return true;
}

// Checks only the mode's setting. Whether the document is new, tracks payments and still has
// something due is left to the callers.
bool MarkPaidByPaymentMode(const TPaymentTerms& terms, TPaymentsListBase& payments, TDateTime date) {
  if (!AutoPaidSetting(terms.Mode.Value())) return false;
  // Remaining plus paid restores the signed total before its sign is dropped. A total of -123.00
  // with nothing paid gives a payment of 123.00; a total of 100.00 with 30.00 paid gives 70.00.
  const Currency paid = payments.PaidAmount();
  // The total without its sign, less what is paid.
  const Currency remaining = AbsCurrency(payments.RemainingAmount() + paid) - paid;
  TPayment* payment = payments.NewItem();
  if (!payment) return false;
  // New, so that the document's store takes it with it.
  payment->SetInserted(true);
  payment->Amount.SetValue(remaining);
  payment->Date.SetValue(date);
  return true;
}

bool AutoMarkSaleDocumentPaid(TSaleDocument& document) {
  const TBasicInvoiceData* invoice = document.InvoiceData();
  const TSaleDocumentData* sale = document.SaleData();
  if (!invoice || !sale) return false;
  // The payment is dated by the sale, not by the issue of the document, which can be later.
  return AutoMarkPaid(document, invoice->StorePaymentInformation.Value(), document.PaymentTerms(), document.Payments(),
                      sale->DateOfSale.Value());
}

bool AutoMarkInterestNotePaid(TInterestNote& note) {
  const TInterestNoteData* data = note.NoteData();
  if (!data || !note.Data()) return false;
  // An interest note has no date of sale here, so its payment takes the issue date.
  return AutoMarkPaid(note, data->StorePaymentInformation.Value(), data->PaymentTerms(), data->Payments(),
                      note.Data()->DateOfIssue.Value());
}

bool AutoMarkAccountingNotePaid(TAccountingNote& note) {
  const TAccountingNoteData* data = note.NoteData();
  if (!data || !note.Data()) return false;
  TPaymentsListBase* payments = data->Payments();
  const TPaymentTerms* terms = data->PaymentTerms();
  // The tests of AutoMarkPaid are repeated here because the shared path ends in a payment without
  // its sign. With 25.00 debited and 100.00 credited the balance is -75.00; a payment of 75.00
  // would move it to -150.00, while -75.00 closes it.
  if (note.Id() != 0 || !data->StorePaymentInformation.Value() || !terms || !payments) return false;
  if (payments->RemainingAmount() == Currency() || HasPayments(payments)) return false;
  if (!AutoPaidSetting(terms->Mode.Value())) return false;
  // A note that credits more than it debits is settled by a payment to the recipient: the
  // payment keeps the balance's sign, so that nothing remains due.
  const Currency remaining = payments->RemainingAmount();
  TPayment* payment = payments->NewItem();
  if (!payment) return false;
  payment->SetInserted(true);
  payment->Amount.SetValue(remaining);
  payment->Date.SetValue(note.Data()->DateOfIssue.Value());
  return true;
}

} // namespace tvx::rules
