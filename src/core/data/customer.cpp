// Parties of documents: customers, actual issuers, actual recipients and their list.
#include "core/data/customer.h"

#include "core/base/line_breaks.h"
#include "core/base/money.h"
#include "core/base/tax_ids.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_document.h"
#include "core/objects/neutral_text.h"

namespace Qmdataspace {

namespace {

// The lower-cased name of the receiver's customer copy; empty without one.
std::string ReceiverName(const TActualRecipientsList& list) {
  const TActualRecipient* receiver = list.Receiver();
  return receiver && receiver->Customer() ? receiver->Customer()->Name.AsLowerCase() : std::string();
}

} // namespace

std::string ReceiverNameOf(const TCustomer& customer) {
  return customer.ActualRecipients() ? ReceiverName(*customer.ActualRecipients()) : std::string();
}

std::string PeselDigits(std::string_view pesel) {
  std::string digits(pesel);
  FilterDigits(digits);
  return digits;
}

// --- TCustomer

TCustomer::TCustomer(TBasicDataObject* parent, uint16_t linkId, bool shell, bool referential)
    : TBasicDataObject(otCustomer, parent, linkId, referential) {
  Discount.OnChange = [this](double* value) { ClampDiscount(*value); };
  if (!shell) FActualRecipients = new TActualRecipientsList(this);
}

TCustomer::~TCustomer() = default;

bool TCustomer::IsDuplicateOf(const TBasicDataObject& other) const {
  const auto* customer = dynamic_cast<const TCustomer*>(&other);
  if (!customer) return false;
  // Different receivers make different customers; the same receiver (or none) decides nothing.
  if (FActualRecipients && customer->FActualRecipients) {
    const std::string mine = ReceiverName(*FActualRecipients);
    const std::string theirs = ReceiverName(*customer->FActualRecipients);
    if ((!mine.empty() || !theirs.empty()) && mine != theirs) return false;
  }
  // A tax id or PESEL counts as present by what is compared of it: a NIP written "-" names no
  // firm and must not make its customer a duplicate of every customer without a NIP.
  const std::string nip = TaxIdComparisonForm(Nip.Value());
  const std::string otherNip = TaxIdComparisonForm(customer->Nip.Value());
  if (!nip.empty() || !otherNip.empty()) return nip == otherNip;
  const std::string pesel = PeselDigits(Pesel.Value());
  const std::string otherPesel = PeselDigits(customer->Pesel.Value());
  if (!pesel.empty() || !otherPesel.empty()) return pesel == otherPesel;
  return Name.AsLowerCase() == customer->Name.AsLowerCase();
}

void TCustomer::ClampDiscount(double& value) { ClampFraction(value); }

int TCustomer::PartyRole(const TBasicDocument* document) const {
  return document ? document->PartyRoleOf(*this) : prNone;
}

std::string TCustomer::NameAndAddress() const {
  // The name and each line of the address, those with something in them: a party without a name
  // or an address (a company whose seller data were never filled) gives no lone comma.
  std::string text;
  const auto add = [&text](std::string_view part) {
    part = TrimControl(part);
    if (part.empty()) return;
    if (!text.empty()) text += ", ";
    text += part;
  };
  add(Name.Value());
  const std::string address = ReplaceLineBreaks(Address.Value(), "\n");
  for (std::size_t start = 0;;) {
    const std::size_t end = address.find('\n', start);
    add(std::string_view(address).substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return text;
}

bool TCustomer::IsComplete() const { return !Name.IsBlank() && !Address.IsBlank(); }

// --- TActualIssuer

TActualIssuer::TActualIssuer(TBasicDataObject* parent, uint16_t linkId, bool shell)
    : TBasicDataObject(otActualIssuer, parent, linkId) {
  if (!shell) FCustomer = new TCustomer(this, ACTUALISSUER_CUSTOMER);
}

TActualIssuer::~TActualIssuer() = default;

// --- TActualRecipient

TActualRecipient::TActualRecipient(TBasicDataObject* parent, uint16_t linkId, bool shell)
    : TBasicDataObject(otActualRecipient, parent, linkId) {
  if (!shell) FCustomer = new TCustomer(this, ACTUALRECIPIENT_CUSTOMER);
}

TActualRecipient::~TActualRecipient() = default;

// --- TActualRecipientsList

TActualRecipientsList::TActualRecipientsList(TBasicDataObject* owner)
    : TItemsListBase(owner, ACTUALRECIPIENT_OWNER, 0) {}

TActualRecipientsList::~TActualRecipientsList() = default;

TActualRecipient* TActualRecipientsList::FirstOfKind(uint32_t kind) const {
  for (uint32_t i = 0; i < Count(); ++i) {
    TActualRecipient* entry = Item(i);
    if (entry && !entry->Deleted() && entry->Kind.Equals(kind)) return entry;
  }
  return nullptr;
}

TActualRecipient* TActualRecipientsList::FirstOfKindOrNew(uint32_t kind) {
  if (TActualRecipient* entry = FirstOfKind(kind)) return entry;
  TActualRecipient* entry = NewItem();
  if (!entry) return nullptr;
  entry->Kind.SetValue(kind);
  entry->SetInserted(true);
  return entry;
}

void TActualRecipientsList::SetAllUseFlags(bool value) {
  for (uint32_t i = 0; i < Count(); ++i) {
    TActualRecipient* entry = Item(i);
    if (entry && !entry->Deleted()) entry->Use.SetValue(value);
  }
}

TActualRecipient* TActualRecipientsList::Payer() const { return FirstOfKind(arkPayer); }
TActualRecipient* TActualRecipientsList::Receiver() const { return FirstOfKind(arkReceiver); }
TActualRecipient* TActualRecipientsList::PayerOrNew() { return FirstOfKindOrNew(arkPayer); }
TActualRecipient* TActualRecipientsList::ReceiverOrNew() { return FirstOfKindOrNew(arkReceiver); }
void TActualRecipientsList::ClearUseFlags() { SetAllUseFlags(false); }
void TActualRecipientsList::SetUseFlags() { SetAllUseFlags(true); }

bool TActualRecipientsList::UsePayer() const {
  const TActualRecipient* payer = Payer();
  return payer && payer->Use.Value();
}

bool TActualRecipientsList::UseReceiver() const {
  const TActualRecipient* receiver = Receiver();
  return receiver && receiver->Use.Value();
}

} // namespace Qmdataspace
