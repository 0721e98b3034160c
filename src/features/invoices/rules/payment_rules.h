// The rules of the payments window without its controls: the enabling of its buttons, the amount
// labels, a payment made from slips or transfer forms, the cells of its lists and the amount typed
// into the payment editor.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"
#include "core/data/basic_invoice.h"
#include "core/objects/document_kind.h"
#include "features/documents/rules/note_payments.h"
#include "features/documents/rules/payment_entry_rules.h"
#include "features/invoices/rules/grid_summary.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qmdataspace {
class TPayment;
class TPaymentDocument;
} // namespace Qmdataspace

namespace tvx::payments {

inline constexpr const char* kInvoicePaymentsSection = "INVOICEPAYMENTSWND";
inline constexpr const char* kInvoiceBaseSection = "INVOICEBASEWND";

// What the enabling of the payments window depends on.
struct TPaymentsWindowState {
  bool StorePayments = false;    // the store check box
  uint32_t SelectedPayments = 0; // rows of the payments list
  uint32_t SelectedSlips = 0;    // rows of the KP/KW list
  uint32_t SelectedForms = 0;    // rows of the transfer forms list
  Currency Remaining;            // the amount still due, negative when overpaid
  // The slip windows the program has (KP, KW, transfer form).
  bool CashInSlipWindow = false;
  bool CashOutSlipWindow = false;
  bool TransferFormWindow = false;
  Qmdataspace::TDocumentKind SelectedSlipKind = Qmdataspace::dkNone; // the kind (11, 12) of the one selected KP/KW row
};

struct TPaymentsEnabling {
  bool Payments = false;            // the payments frame, LAddPayment, BAddPayment and the amount labels
  bool FromPayments = false;        // BDeletePayment
  bool EditPayment = false;         // BEditPayment
  bool FullPayment = false;         // BFullPayment
  bool FromSlips = false;           // BCreatePaymentFromPaymentReceipt, BDeletePaymentReceipt
  bool EditSlip = false;            // BEditPaymentReceipt
  bool FromForms = false;           // BCreatePaymentFromRemittanceForm, BDeleteRemittanceForm
  bool EditForm = false;            // BEditRemittanceForm
  bool AddCashIn = false;           // BAddKP
  bool AddCashOut = false;          // BAddKW
  bool AddTransferForm = false;     // BAddRemittanceForm
  bool CashInFromPayments = false;  // BCreateKPFromPayment
  bool CashOutFromPayments = false; // BCreateKWFromPayment
};

// Payment buttons need the store option; the full payment only while something is still due (a
// payment of a negative remainder would book the overpayment twice); editing needs one row. A
// button that creates or opens a slip needs the window of the slip's kind: without it the click
// would save the invoice and then show nothing.
TPaymentsEnabling PaymentsEnabling(const TPaymentsWindowState& state);

// "Zapłacono: 1 230,00 zł" and "Pozostało do zapłaty: 0,00 zł" in the GUI language.
std::string PaidAmountText(Currency paid, const std::string& suffix);
std::string RemainingAmountText(Currency remaining, const std::string& suffix);

// The exact sum of the slips' or forms' balances (a KP adds, a KW subtracts; a form by its type);
// none when it is beyond what an amount holds.
std::optional<Currency> SumOfBalances(const std::vector<const Qmdataspace::TPaymentDocument*>& documents);

// The payment that records the selected slips: the sum of their balances, the latest issue date
// (today when they have none) and their remarks joined by ";".
struct TSlipsPayment {
  // 0 and not held when the sum of the balances cannot be held.
  Currency Amount;
  bool Held = true;
  TDateTime Date = EmptyDate;
  std::string Remarks;
};
TSlipsPayment PaymentFromSlips(const std::vector<const Qmdataspace::TPaymentDocument*>& slips, TDateTime today);

// The cells of a row: KP/KW slips number, date, amount, balance; transfer forms date, amount,
// balance (a payment's are PaymentCells).
std::vector<std::string> SlipCells(const Qmdataspace::TPaymentDocument& slip);
std::vector<std::string> FormCells(const Qmdataspace::TPaymentDocument& form);

// The invoice as the payments' rule class sees it: its invoice part keeps the store option, its
// payments list the remaining amount.
struct TPayableInvoice {
  Qmdataspace::TBasicInvoice& Invoice;

  Qmdataspace::TBasicInvoiceData* NoteData() const { return Invoice.InvoiceData(); }
  Qmdataspace::TInvoicePaymentsList* Payments() const { return Invoice.Payments(); }
  // Nothing remains of an invoice without a payments list.
  Currency AmountToBePaid() const { return Currency(); }
  Qmdataspace::TBasicDocumentData* Data() const { return Invoice.Data(); }
};
// The invoice's payments on the notes' rule class: the box asks only while the invoice stores
// payments and any change of it deletes them; a full payment only while something is due.
using TInvoicePayments = tvx::docshared::TNotePayments<TPayableInvoice>;
extern const tvx::docshared::TNotePaymentsRules kInvoicePaymentsRules;

} // namespace tvx::payments
