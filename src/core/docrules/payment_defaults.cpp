// The settings' defaults of cash slips and transfer forms.
#include "core/docrules/payment_defaults.h"

#include "core/base/settings.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"

#include <string>
#include <vector>

using namespace Qmdataspace;

namespace tvx::rules {

namespace {

// The seller's account: the default entry of the list when it is one, else the first, else none.
std::string SellerAccount() {
  const TMySettings& s = Settings();
  const std::vector<std::string>& accounts = s.SellerAccounts();
  const int32_t index = s.SellerDefaultAccount();
  if (index >= 0 && static_cast<size_t>(index) < accounts.size()) return accounts[static_cast<size_t>(index)];
  return accounts.empty() ? std::string() : accounts.front();
}

std::string SellerNameAndAddress() {
  TCustomer seller;
  seller.Name.SetValue(Settings().SellerName());
  seller.Address.SetValue(Settings().SellerAddress());
  return seller.NameAndAddress();
}

void FillFormDefaults(TRemittanceForm& form, const TCustomer* customer) {
  const TMySettings& s = Settings();
  form.SetTransactionType(s.RemittanceType());
  form.SetPurpose(s.RemittancePurpose());
  form.SetPaymentMode(s.RemittancePaymentMode());
  form.Data()->PrintWithParent.SetValue(s.RemittancePrintWithParent());
  if (form.ParentInvoice()) return;
  const std::string seller = SellerAccount();
  const std::string other = customer ? customer->Account.Value() : std::string();
  if (form.TransactionType() == 1) {
    form.SetRemittersAccount(seller);
    if (customer) form.SetRecipientsAccount(other);
  } else {
    form.SetRecipientsAccount(seller);
    form.SetRemittersAccount(other);
  }
}

} // namespace

void FillPaymentDocumentDefaults(TPaymentDocument& document, const TCustomer* customer, bool amountGiven,
                                 Currency amount) {
  TBasicDocumentData* data = document.Data();
  TPaymentDocumentData* payment = document.PaymentData();
  if (!data || !payment) return;
  const TDocumentKind kind = DocumentKindOf(data->DocumentType.Value());
  if (auto* form = dynamic_cast<TRemittanceForm*>(&document))
    FillFormDefaults(*form, customer);
  else
    data->PrintWithParent.SetValue(Settings().PaymentReceiptPrintWithParent());
  const TBasicInvoice* parent = document.ParentInvoice();
  payment->RemitterFromParent.SetValue(parent != nullptr);
  payment->RecipientFromParent.SetValue(parent != nullptr);
  if (!parent) {
    // A stand-alone document: the own company is its one side (the recipient of a KP and of an
    // incoming transfer, the remitter of a KW and of an outgoing one), the customer, when given,
    // the other.
    const bool customerPays = kind == dkCashInSlip || (kind == dkRemittanceForm && Settings().RemittanceType() == 0);
    const std::string party = customer ? customer->NameAndAddress() : std::string();
    const std::string seller = SellerNameAndAddress();
    payment->Remitter.SetValue(customerPays ? party : seller);
    payment->Recipient.SetValue(customerPays ? seller : party);
  }
  if (parent) {
    payment->AmountFromParent.SetValue(!amountGiven);
    if (amountGiven) payment->Amount.SetValue(amount < Currency() ? -amount : amount);
    if (parent->Data()) data->Agreement.SetValue(parent->Data()->SerialNo.Value());
  }
  data->BaseCurrency.SetValue(static_cast<uint32_t>(Settings().Currency()));
}

} // namespace tvx::rules
