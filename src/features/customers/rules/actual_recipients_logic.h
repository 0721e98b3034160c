// The rules of a customer's payer and receiver as the recipients frame edits them: the entries'
// texts loaded from and stored into the actual recipients list, and the checks before storing.
#pragma once

#include "features/customers/rules/check_result.h"

#include <string>

namespace Qmdataspace {
class TActualRecipient;
class TCustomer;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::customers {

// What one group of the frame shows: the entry's name, address and VAT ID and its use flag.
struct TRecipientEntry {
  std::string Name;
  std::string Address;
  std::string Nip;
  bool Use = false;
};

struct TActualRecipientsEntries {
  TRecipientEntry Payer;
  TRecipientEntry Receiver;
};

class TActualRecipientsLogic {
public:
  virtual ~TActualRecipientsLogic() = default;

  // The entries of FCustomer; both empty and unticked without FCustomer or its entries.
  TActualRecipientsEntries LoadEntries() const;
  // An entry is made for a ticked box or a non-blank text; an existing entry takes the trimmed
  // texts even when they are all empty.
  void StoreEntries(const TActualRecipientsEntries& entries) const;
  // The payer's and receiver's names when they are used, then their VAT IDs (Yes goes on).
  TCheckResult CheckEntries(const TActualRecipientsEntries& entries, tvx::IPrompter& prompter) const;

  Qmdataspace::TCustomer* FCustomer = nullptr; // not owned
};

} // namespace tvx::customers
