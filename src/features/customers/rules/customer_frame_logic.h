// The rules of the party frame, without its controls: which controls are shown and enabled in
// each setting, the entries loaded from and stored into the party, the checks, and picking a
// saved customer into the party.
#pragma once

#include "core/basics/date_time.h"
#include "features/customers/rules/check_result.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Qmdataspace {
class TCustomer;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::customers {

// The settings of the frame.
enum TCustomerFrameMode : uint8_t {
  cfmDocumentParty = 0,  // a party of a document
  cfmCustomerRecord = 1, // the customer record in the customer editor
  cfmRRSupplier = 2,     // the supplier of a VAT RR invoice, possibly a natural person
};

// What decides the frame's layout.
struct TCustomerFrameSetting {
  uint8_t Mode = cfmCustomerRecord;
  bool ShowPickButtons = true;
  bool UndefinedRecipient = false;
  bool HasReceiverAndPayer = false;
  uint32_t Category = 1; // the party's customer category (read in mode 2)
};

// PESEL and identity document apply: the customer record, or an RR supplier who is a natural person.
bool PersonDataApply(const TCustomerFrameSetting& setting);

struct TControlState {
  std::string Control;
  bool Visible = true;
  bool Enabled = true;
};

// The visible and enabled state of every control the rules name, in one list.
std::vector<TControlState> CustomerFrameLayout(const TCustomerFrameSetting& setting);
// The state of one control of the list; a control the rules do not name is visible and enabled.
TControlState StateOf(const std::vector<TControlState>& layout, const std::string& control);

// What the controls hold: the texts of the text controls, the values the number and date fields'
// readers read.
struct TCustomerFrameEntries {
  std::string Name;
  std::string Address;
  std::string Nip;
  std::string Pesel;
  std::string IdNo;
  std::string IdIssuer;
  TDateTime IdDate = 0;
  std::string Account;
  // The discount as a fraction (0.125 for 12,5 %), read by the percentage field's reader; none for
  // a text the field refuses.
  std::optional<double> Discount = 0.0;
  bool SupplierIsPerson = false;
};

class TCustomerFrameLogic {
public:
  virtual ~TCustomerFrameLogic() = default;

  TCustomerFrameSetting Setting() const;
  bool PersonData() const { return PersonDataApply(Setting()); }

  // The party's values as the controls show them; nothing without FCustomer.
  std::optional<TCustomerFrameEntries> LoadEntries() const;
  // Writes the entries into the party by the mode's rules; a refused discount changes nothing.
  void StoreEntries(const TCustomerFrameEntries& entries) const;
  // The name, then the discount the field refused (the customer record's), then the VAT ID and
  // (with person data) the PESEL, each questioned when it seems wrong.
  TCheckResult CheckEntries(const TCustomerFrameEntries& entries, tvx::IPrompter& prompter) const;
  // The category the check box sets: 1 ticked (natural person), 2 not.
  void SetSupplierIsPerson(bool person) const;
  // Copies the stored customer of the id (with its actual recipients) into the party, whose own
  // id and links stay; false without a party or an id.
  bool TakePickedCustomer(uint32_t customerId) const;

  Qmdataspace::TCustomer* FCustomer = nullptr; // not owned
  bool FShowPickButtons = true;
  bool FUndefinedRecipient = false;
  uint8_t FMode = cfmCustomerRecord;
  bool FHasReceiverAndPayer = false;
};

} // namespace tvx::customers
