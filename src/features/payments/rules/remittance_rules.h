// The transfer form window's rules, without Qt: what it enables for a parent, a direction, a
// purpose and a payment mode; the own company's choices on its side; the account of the
// customer; the account written back into the parent's party; and the form's completeness
// questions, which also refuse an account longer than the form's 26 cells and, before a
// printout, ask about an account no bank takes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Qmdataspace {
class TCustomer;
class TRemittanceForm;
} // namespace Qmdataspace

namespace tvx::paymentdocs {

class TPaymentDocEditor;

inline constexpr const char* kRemittanceSection = "REMITTANCEWND";
// The cells of an account number on the printed form.
inline constexpr std::size_t kAccountCells = 26;

// The items of the payment mode box.
enum TPaymentModeItem : int { pmiTransfer = 0, pmiCashDeposit = 1 };

// What the window shows when it decides its enabling.
struct TRemittanceState {
  bool Parent = false;            // the form has a parent attached
  uint32_t TransactionType = 0;   // 0 incoming, 1 outgoing
  bool IncomingChecked = true;    // RBIncoming
  bool OutgoingChecked = false;   // RBOutgoing
  bool PostalChecked = false;     // RBPostal
  bool ForCustomerChecked = true; // RBForCustomer
  int PaymentModeItem = pmiTransfer;
};

struct TRemittanceEnabling {
  bool Remitter = true;          // CBRemitter
  bool Recipient = true;         // CBRecipient
  bool RemitterPick = true;      // SBRemitter
  bool RecipientPick = false;    // SBRecipient
  bool RemittersAccount = true;  // CBRemittersAccount
  bool RecipientsAccount = true; // CBRecipientsAccount
  bool RemittersAccountLabel = true;
  bool RemitterLabel = true;
  bool Direction = true;   // LTransactionType, RBIncoming, RBOutgoing
  bool Purpose = true;     // LFormPurpose, RBPostal, RBForCustomer
  bool PaymentMode = true; // LPaymentMode, CBPaymentMode
  // The customer's account box is a plain edit, the own company's a drop-down list.
  bool SimpleRemittersAccount = true;
  bool SimpleRecipientsAccount = false;
};
TRemittanceEnabling RemittanceEnabling(const TRemittanceState& state);

// The own company's side (the recipient of an incoming form, the remitter of an outgoing one)
// offers the seller's name and address and the seller's accounts; the other side nothing.
struct TRemittanceChoices {
  std::vector<std::string> Recipients;
  std::vector<std::string> RecipientsAccounts;
  std::vector<std::string> Remitters;
  std::vector<std::string> RemittersAccounts;
};
TRemittanceChoices RemittanceChoices(uint32_t transactionType);

// The four party texts of the form window.
struct TRemittanceParties {
  std::string Remitter;
  std::string RemittersAccount;
  std::string Recipient;
  std::string RecipientsAccount;
  // The payer becomes the payee with his account, and the other way round.
  TRemittanceParties Exchanged() const { return {Recipient, RecipientsAccount, Remitter, RemittersAccount}; }
};

// The customer's account: the payee's of an outgoing form, the payer's of an incoming one for the
// customer, none for a postal one (the texts trimmed).
std::string CustomerAccount(uint32_t transactionType, bool postal, const TRemittanceParties& parties);

// The parent's party whose account a form takes as its payer's (the purchaser) and as its
// payee's (the supplier); null without a parent.
Qmdataspace::TCustomer* ParentRemitterParty(const Qmdataspace::TRemittanceForm& form);
Qmdataspace::TCustomer* ParentRecipientParty(const Qmdataspace::TRemittanceForm& form);

// A form with a parent for the customer by transfer writes the typed account of the customer
// into the parent's party: the payer's for an incoming form, the payee's otherwise.
void WriteBackCustomerAccount(Qmdataspace::TRemittanceForm& form, const TRemittanceParties& parties);

// The number of digits of an account text.
std::size_t AccountDigitCount(const std::string& account);

// The form's completeness after the window stored its controls: for each gap, in this order,
// the question (refused during an output): no payer, no payer's account, the payer's account
// longer than the form prints, no payee, no payee's account, the payee's account too long, an
// amount not above 0. Without strict everything passes. During an output, then, the accounts are
// asked about as ConfirmPrintedAccounts asks, unless the user has confirmed them already (a print
// asked from the preview that asked).
bool CheckRemittance(TPaymentDocEditor& editor, const Qmdataspace::TRemittanceForm& form, bool strict,
                     bool accountsConfirmed = false);

// Each account the form prints that is neither a Polish account number nor an IBAN with a right
// check sum is asked about naming its field ("AccountInvalidPrompt"): Yes goes on, No ends with
// false. The printouts and the preview ask it.
bool ConfirmPrintedAccounts(TPaymentDocEditor& editor, const Qmdataspace::TRemittanceForm& form);

} // namespace tvx::paymentdocs
