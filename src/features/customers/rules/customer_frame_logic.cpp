// The party frame's rules: layout, loading, storing, checks and the picked customer.
#include "features/customers/rules/customer_frame_logic.h"

#include "core/base/locale_conv.h"
#include "core/base/prompter.h"
#include "core/base/tax_ids.h"
#include "core/data/customer.h"
#include "core/objects/object_requests.h"

#include <algorithm>

namespace tvx::customers {

namespace {

using Qmdataspace::TCustomer;

// Decides how the party frame looks and how its entries travel to and from the customer. Setting
// gathers the mode, the flags and the customer's category, and both the layout and the person-data
// rules are derived from it. LoadEntries, CheckEntries and StoreEntries follow the same mode
// rules, so a change to one usually concerns the others. Storing does not run the checks itself.
constexpr const char* kSection = "CUSTOMERFRAME";

bool RecordOrSupplier(uint8_t mode) { return mode == cfmCustomerRecord || mode == cfmRRSupplier; }

} // namespace

// The category counts only for an RR supplier; a customer record has person data whatever its
// category.
bool PersonDataApply(const TCustomerFrameSetting& s) {
  return s.Mode == cfmCustomerRecord || (s.Mode == cfmRRSupplier && s.Category == Qmdataspace::ccNaturalPerson);
}

std::vector<TControlState> CustomerFrameLayout(const TCustomerFrameSetting& s) {
  const bool person = PersonDataApply(s);
  const bool named = !s.UndefinedRecipient;
  const bool recordOrSupplier = RecordOrSupplier(s.Mode);
  // Visibility and enabling are separate: an RR supplier with category 2 and no separate payer
  // sees EPESEL, but disabled, because pesel is true and person is false.
  const bool pesel = recordOrSupplier && !s.HasReceiverAndPayer;
  // Each row gives the control, then whether it is visible, then whether it is enabled.
  return {
      {"SBName", s.ShowPickButtons, named},
      {"SBNIP", s.ShowPickButtons, named},
      {"SBPESEL", s.ShowPickButtons && person && !s.HasReceiverAndPayer, true},
      {"EName", true, named},
      {"MAddress", true, named},
      {"LName", true, named},
      {"LAddress", true, named},
      {"EPESEL", pesel, person},
      {"LPESEL", pesel, person},
      {"BActualRecipients", s.Mode == cfmDocumentParty && s.HasReceiverAndPayer, true},
      {"EAccount", recordOrSupplier, true},
      {"LAccount", recordOrSupplier, true},
      {"EIDNo", recordOrSupplier, person},
      {"LIDNo", recordOrSupplier, person},
      {"EIDIssuer", recordOrSupplier, person},
      {"LIDIssuer", recordOrSupplier, person},
      {"IDDateFrame", recordOrSupplier, person},
      {"LIDDate", recordOrSupplier, person},
      {"EDiscount", s.Mode == cfmCustomerRecord, true},
      {"LDiscount", s.Mode == cfmCustomerRecord, true},
      {"CBSupplierIsPerson", s.Mode == cfmRRSupplier, true},
  };
}

// The fallback lets a caller ask about any control without knowing whether the table names it.
TControlState StateOf(const std::vector<TControlState>& layout, const std::string& control) {
  const auto it =
      std::find_if(layout.begin(), layout.end(), [&](const TControlState& s) { return s.Control == control; });
  return it == layout.end() ? TControlState{control, true, true} : *it;
}

TCustomerFrameSetting TCustomerFrameLogic::Setting() const {
  // Without a customer the category counts as natural person, so an RR supplier's person fields
  // are enabled.
  return {FMode, FShowPickButtons, FUndefinedRecipient, FHasReceiverAndPayer,
          FCustomer ? FCustomer->Category.Value() : static_cast<uint32_t>(Qmdataspace::ccNaturalPerson)};
}

std::optional<TCustomerFrameEntries> TCustomerFrameLogic::LoadEntries() const {
  if (!FCustomer) return std::nullopt;
  const TCustomer& c = *FCustomer;
  TCustomerFrameEntries e;
  // An undefined recipient shows a blank name and address, whatever the customer holds.
  if (!FUndefinedRecipient) {
    e.Name = c.Name.AsText();
    e.Address = c.Address.AsText();
  }
  e.Nip = c.Nip.AsText();
  e.Pesel = c.Pesel.AsText();
  e.Account = c.Account.AsText();
  e.IdNo = c.IdNo.AsText();
  e.IdIssuer = c.IdIssuer.AsText();
  e.Discount = c.Discount.Value();
  e.IdDate = c.IdDate.Value();
  e.SupplierIsPerson = c.Category.Value() == Qmdataspace::ccNaturalPerson;
  return e;
}

void TCustomerFrameLogic::StoreEntries(const TCustomerFrameEntries& e) const {
  if (!FCustomer) return;
  TCustomer& c = *FCustomer;
  // For an undefined recipient the name and address are cleared in the customer too, even if the
  // entries contain text.
  c.Name.SetAsText(FUndefinedRecipient ? std::string() : Trimmed(e.Name));
  c.Address.SetAsText(FUndefinedRecipient ? std::string() : Trimmed(e.Address));
  c.Nip.SetAsText(Trimmed(e.Nip));
  // A refused discount arrives as an empty optional and leaves the old value; a valid one is a
  // fraction, so 12,5 % is stored as 0.125.
  if (FMode == cfmCustomerRecord && e.Discount) c.Discount.SetValue(*e.Discount);
  if (RecordOrSupplier(FMode)) c.Account.SetAsText(Trimmed(e.Account));
  // PersonData reads the category from the customer, not from e.SupplierIsPerson, so
  // SetSupplierIsPerson has to run before storing. When person data does not apply, the old PESEL
  // and identity document values stay.
  if (PersonData()) {
    c.Pesel.SetAsText(Trimmed(e.Pesel));
    c.IdNo.SetAsText(Trimmed(e.IdNo));
    c.IdIssuer.SetAsText(Trimmed(e.IdIssuer));
    c.IdDate.SetValue(e.IdDate);
  }
  // Without a separate receiver and payer, no use flag may remain set from an earlier state.
  if (!FHasReceiverAndPayer && c.ActualRecipients()) c.ActualRecipients()->ClearUseFlags();
}

TCheckResult TCustomerFrameLogic::CheckEntries(const TCustomerFrameEntries& e, tvx::IPrompter& prompter) const {
  // The two errors come before the questions, and each failure returns at once, so the user deals
  // with one problem at a time.
  if (Trimmed(e.Name).empty() && !FUndefinedRecipient) {
    prompter.Error(kSection, "ErrorNoName");
    return {"EName"};
  }
  if (FMode == cfmCustomerRecord && !e.Discount) {
    prompter.Error(kSection, "ErrorInvalidDiscount");
    return {"EDiscount"};
  }
  const std::string nip = Trimmed(e.Nip);
  // The question is asked only for a non-empty VAT ID that fails validation; No stops here, Yes
  // goes on to the PESEL.
  if (!nip.empty() && !IsValidTaxId(nip) && !prompter.Ask(kSection, "SuspectedNIPPrompt")) return {"ENIP"};
  if (!PersonData()) return {};
  const std::string pesel = Trimmed(e.Pesel);
  if (!pesel.empty() && !IsValidPesel(pesel) && !prompter.Ask(kSection, "SuspectedPESELPrompt")) return {"EPESEL"};
  return {};
}

void TCustomerFrameLogic::SetSupplierIsPerson(bool person) const {
  if (FCustomer) FCustomer->Category.SetValue(person ? Qmdataspace::ccNaturalPerson : Qmdataspace::ccOtherParty);
}

bool TCustomerFrameLogic::TakePickedCustomer(uint32_t customerId) const {
  if (!FCustomer || customerId == 0) return false;
  // Loaded into a temporary first, because loading into the party directly would require giving it
  // the picked customer's id.
  TCustomer picked;
  picked.SetId(customerId);
  LoadObject(picked, /*mode=*/0);
  // Copies all values, not just those marked as changed.
  FCustomer->AssignValues(picked, /*onlyChanged=*/false);
  return true;
}

} // namespace tvx::customers
