// The transfer form window's rules: enabling, the own company's choices, the customer's account,
// its write-back into the parent and the completeness questions.
#include "features/payments/rules/remittance_rules.h"

#include "core/base/bank_accounts.h"
#include "core/base/settings.h"
#include "core/base/tax_ids.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/payment_documents.h"
#include "features/payments/rules/payment_doc_editor.h"

using namespace Qmdataspace;

namespace tvx::paymentdocs {

namespace {

std::string Trimmed(const std::string& text) { return std::string(TrimAsciiBlanks(text)); }

// The caption of the window's field, without its closing colon.
std::string FieldCaption(const char* labelKey) {
  // Read from the window's own label, so the name follows the interface language. The loop takes
  // off colons and blanks together: "Rachunek odbiorcy:" gives "Rachunek odbiorcy".
  std::string caption = GTL_LngStr(kRemittanceSection, labelKey);
  while (!caption.empty() && (caption.back() == ':' || IsAsciiBlank(caption.back()))) caption.pop_back();
  return caption;
}

// The seller's name and address as one text, as a customer's are shown.
std::string SellerNameAndAddress() {
  // A passing customer, filled only to borrow the formatting of NameAndAddress; it is not stored.
  TCustomer seller;
  seller.Name.SetValue(Settings().SellerName());
  seller.Address.SetValue(Settings().SellerAddress());
  return seller.NameAndAddress();
}

} // namespace

// TransactionType and the two direction flags are read separately, so the caller must keep them in
// agreement. The pick buttons follow the type, the purpose and the plain edits follow the flags.
TRemittanceEnabling RemittanceEnabling(const TRemittanceState& s) {
  TRemittanceEnabling e;
  const bool incoming = s.TransactionType == 0;
  // The payment mode counts only for a customer's form: a postal one with the cash item selected
  // is not a cash deposit here.
  const bool cashForCustomer = s.ForCustomerChecked && s.PaymentModeItem == pmiCashDeposit;
  e.Remitter = !s.Parent && !s.PostalChecked;
  e.Recipient = !s.Parent;
  e.RemitterPick = !s.Parent && !s.PostalChecked && incoming;
  e.RecipientPick = !s.Parent && s.TransactionType == 1;
  // A parent closes the payer's account only on an outgoing form. On an incoming one it stays open
  // for a transfer, because WriteBackCustomerAccount carries the typed text back to the purchaser.
  e.RemittersAccount = !(s.Parent && !incoming) && !s.PostalChecked && !cashForCustomer;
  e.RecipientsAccount = !s.Parent || s.TransactionType == 1;
  // The label does not look at the parent: an outgoing form with a parent shows it enabled beside
  // a disabled box.
  e.RemittersAccountLabel = !s.PostalChecked && !cashForCustomer;
  e.RemitterLabel = !s.PostalChecked;
  e.Direction = !s.Parent;
  e.Purpose = s.IncomingChecked;
  e.PaymentMode = s.ForCustomerChecked;
  e.SimpleRemittersAccount = s.IncomingChecked;
  e.SimpleRecipientsAccount = s.OutgoingChecked;
  return e;
}

TRemittanceChoices RemittanceChoices(uint32_t transactionType) {
  TRemittanceChoices choices;
  // A type other than 0 or 1 gets four empty lists.
  if (transactionType != 0 && transactionType != 1) return choices;
  // The references choose the side once; the two lists of the other side stay empty.
  std::vector<std::string>& names = transactionType == 0 ? choices.Recipients : choices.Remitters;
  std::vector<std::string>& accounts = transactionType == 0 ? choices.RecipientsAccounts : choices.RemittersAccounts;
  names.push_back(SellerNameAndAddress());
  accounts = Settings().SellerAccounts();
  return choices;
}

std::string CustomerAccount(uint32_t transactionType, bool postal, const TRemittanceParties& parties) {
  // Any type but 0 counts as outgoing, and the postal flag then plays no part.
  if (transactionType != 0) return Trimmed(parties.RecipientsAccount);
  return postal ? std::string() : Trimmed(parties.RemittersAccount);
}

TCustomer* ParentRemitterParty(const TRemittanceForm& form) {
  const TBasicInvoice* parent = form.ParentInvoice();
  return parent ? parent->PurchaserParty() : nullptr;
}

TCustomer* ParentRecipientParty(const TRemittanceForm& form) {
  const TBasicInvoice* parent = form.ParentInvoice();
  return parent ? parent->SupplierParty() : nullptr;
}

void WriteBackCustomerAccount(TRemittanceForm& form, const TRemittanceParties& parties) {
  // A postal form or a cash deposit leaves the party's account as it was.
  if (!form.ParentInvoice() || form.Purpose() != rfpCounterparty || form.PaymentMode() != rpmBankTransfer) return;
  if (form.TransactionType() == rttIncoming) {
    // An empty text is written too and clears the party's account. Only the object in memory
    // changes; saving the parent is left to the caller.
    if (TCustomer* party = ParentRemitterParty(form)) party->Account.SetValue(Trimmed(parties.RemittersAccount));
  } else if (TCustomer* party = ParentRecipientParty(form)) {
    party->Account.SetValue(Trimmed(parties.RecipientsAccount));
  }
}

std::size_t AccountDigitCount(const std::string& account) {
  // Counted on a copy, because FilterDigits works in place. Letters and blanks drop out: "PL 99
  // 8888" gives 6.
  std::string digits = account;
  FilterDigits(digits);
  return digits.size();
}

namespace {

// The payer's account is printed only on a transfer for the customer.
bool RemittersAccountPrinted(const TRemittanceForm& form) {
  return form.PaymentMode() != rpmCashDeposit && form.Purpose() != rfpPostOffice;
}

} // namespace

bool CheckRemittance(TPaymentDocEditor& editor, const TRemittanceForm& form, bool strict, bool accountsConfirmed) {
  if (!strict) return true;
  const uint32_t mask = form.MissingParts();
  const bool remittersPrinted = RemittersAccountPrinted(form);
  // An account that is not printed is not measured either. With 26 cells, 26 digits pass and 28
  // are too long.
  const bool remittersTooLong = remittersPrinted && AccountDigitCount(form.RemittersAccount()) > kAccountCells;
  const bool recipientsTooLong = AccountDigitCount(form.RecipientsAccount()) > kAccountCells;
  // The order of the rows is the order of the questions. Each row pairs the question of a save
  // with the error of an output, and ConfirmOrFail picks between them.
  const struct {
    bool Fails;
    const char* Prompt;
    const char* Error;
  } checks[] = {
      {(mask & mpRemitter) != 0, "RemitterBlankPrompt", "RemitterBlankError"},
      {(mask & mpRemitterAccount) != 0, "RemittersAccountBlankPrompt", "RemittersAccountBlankError"},
      {remittersTooLong, "RemittersAccountTooLongPrompt", "RemittersAccountTooLongError"},
      {(mask & mpRecipient) != 0, "RecipientBlankPrompt", "RecipientBlankError"},
      {(mask & mpRecipientAccount) != 0, "RecipientsAccountBlankPrompt", "RecipientsAccountBlankError"},
      {recipientsTooLong, "RecipientsAccountTooLongPrompt", "RecipientsAccountTooLongError"},
      {(mask & mpPayableAmount) != 0, "PayableAmountBlankPrompt", "PayableAmountBlankError"},
  };
  // The first No or error ends the check, and the later gaps are not mentioned.
  for (const auto& check : checks)
    if (check.Fails && !editor.ConfirmOrFail(strict, kRemittanceSection, check.Prompt, check.Error)) return false;
  // Reached only when the gaps were passed. A save stops at the first condition, so it can store
  // an account no bank takes without a question.
  return !editor.OutputMode || accountsConfirmed || ConfirmPrintedAccounts(editor, form);
}

bool ConfirmPrintedAccounts(TPaymentDocEditor& editor, const TRemittanceForm& form) {
  // An account printed that no bank takes (neither a Polish account number nor an IBAN with a
  // right check sum) is told naming its field; Yes prints it as it stands.
  const bool remittersPrinted = RemittersAccountPrinted(form);
  const struct {
    bool Printed;
    std::string Account;
    const char* Label;
  } accounts[] = {{remittersPrinted, Trimmed(form.RemittersAccount()), "LRemittersAccount"},
                  {true, Trimmed(form.RecipientsAccount()), "LRecipientsAccount"}};
  for (const auto& account : accounts) {
    // A blank account is skipped here, since CheckRemittance asks about it as a gap of its own.
    if (!account.Printed || account.Account.empty() || IsValidBankAccount(account.Account)) continue;
    // The order of the arguments matters to the text: the field's caption first, then the account
    // as typed, less its outer blanks.
    if (!editor.Prompter().Ask(kRemittanceSection, "AccountInvalidPrompt",
                               {FieldCaption(account.Label), account.Account}))
      return false;
  }
  return true;
}

} // namespace tvx::paymentdocs
