// The payer and receiver entries of a customer: loading, storing and checking.
#include "features/customers/rules/actual_recipients_logic.h"

#include "core/base/prompter.h"
#include "core/base/tax_ids.h"
#include "core/basics/ascii_text.h"
#include "core/data/customer.h"

namespace tvx::customers {

namespace {

using Qmdataspace::TActualRecipient;
using Qmdataspace::TActualRecipientsList;

// Moves a customer's payer and receiver between the actual recipients list and plain text entries,
// and checks those entries. LoadEntries fills the entries, CheckEntries judges them without
// touching the customer, and StoreEntries writes them back. Storing refuses nothing by itself, so
// a caller that wants the checks has to run them first. Loading and storing both go through
// FCustomer and quietly do nothing useful without it or its list.
constexpr const char* kRecipientsSection = "ACTUALRECIPIENTSFRAME";

// A missing party, or one without a customer, reads as a default entry: empty texts and Use false.
TRecipientEntry EntryOf(const TActualRecipient* party) {
  if (!party || !party->Customer()) return {};
  const Qmdataspace::TCustomer& c = *party->Customer();
  return {c.Name.AsText(), c.Address.AsText(), c.Nip.AsText(), party->Use.Value()};
}

bool HasSomething(const TRecipientEntry& entry) {
  return entry.Use || !Trimmed(entry.Name).empty() || !Trimmed(entry.Address).empty() || !Trimmed(entry.Nip).empty();
}

// The existing entry, or a new one when the group holds something; null to skip the group.
TActualRecipient* EntryToStore(TActualRecipient* existing, const TRecipientEntry& entry,
                               TActualRecipient* (TActualRecipientsList::*orNew)(), TActualRecipientsList& list) {
  // An existing entry is returned even for blank input, so that clearing its texts is stored too.
  if (existing) return existing;
  // The orNew method is called only when there is something to keep, because calling it creates
  // the entry.
  return HasSomething(entry) ? (list.*orNew)() : nullptr;
}

// A null party is how EntryToStore says that the group is skipped.
void Store(TActualRecipient* party, const TRecipientEntry& entry) {
  if (!party || !party->Customer()) return;
  Qmdataspace::TCustomer& c = *party->Customer();
  c.Name.SetAsText(Trimmed(entry.Name));
  c.Address.SetAsText(Trimmed(entry.Address));
  c.Nip.SetAsText(Trimmed(entry.Nip));
  party->Use.SetValue(entry.Use);
}

} // namespace

std::string Trimmed(const std::string& text) { return std::string(TrimControl(text)); }

TActualRecipientsEntries TActualRecipientsLogic::LoadEntries() const {
  const TActualRecipientsList* list = FCustomer ? FCustomer->ActualRecipients() : nullptr;
  if (!list) return {};
  return {EntryOf(list->Payer()), EntryOf(list->Receiver())};
}

void TActualRecipientsLogic::StoreEntries(const TActualRecipientsEntries& entries) const {
  TActualRecipientsList* list = FCustomer ? FCustomer->ActualRecipients() : nullptr;
  if (!list) return;
  Store(EntryToStore(list->Payer(), entries.Payer, &TActualRecipientsList::PayerOrNew, *list), entries.Payer);
  Store(EntryToStore(list->Receiver(), entries.Receiver, &TActualRecipientsList::ReceiverOrNew, *list),
        entries.Receiver);
}

TCheckResult TActualRecipientsLogic::CheckEntries(const TActualRecipientsEntries& entries,
                                                  tvx::IPrompter& prompter) const {
  struct TNameCheck {
    const TRecipientEntry& Entry;
    const char* Key;
    const char* Control;
  };
  const TNameCheck names[] = {{entries.Payer, "ErrorNoPayerName", "EPayerName"},
                              {entries.Receiver, "ErrorNoReceiverName", "EReceiverName"}};
  for (const TNameCheck& c : names) {
    // A name is required only of a used entry, and the first one missing ends the check before any
    // VAT ID is looked at.
    if (!c.Entry.Use || !Trimmed(c.Entry.Name).empty()) continue;
    prompter.Error(kRecipientsSection, c.Key);
    return {c.Control};
  }
  const TNameCheck nips[] = {{entries.Payer, "SuspectedPayerNIPPrompt", "EPayerNIP"},
                             {entries.Receiver, "SuspectedReceiverNIPPrompt", "EReceiverNIP"}};
  for (const TNameCheck& c : nips) {
    // Unlike the names, VAT IDs are checked whether or not the entry is used; an empty one is
    // accepted.
    const std::string nip = Trimmed(c.Entry.Nip);
    if (nip.empty() || IsValidTaxId(nip)) continue;
    // A doubtful VAT ID is a question, not an error: Yes moves on to the next one, No sends the
    // focus to this control.
    if (!prompter.Ask(kRecipientsSection, c.Key)) return {c.Control};
  }
  return {};
}

} // namespace tvx::customers
