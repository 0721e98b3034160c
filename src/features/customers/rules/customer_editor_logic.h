// The rules of the customer editor without its controls: the contact fields, and storing the
// edited customer after its frames stored their controls.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace Qmdataspace {
class TCustomer;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::customers {

// The contact frame's controls and the customer's properties they show.
struct TContactField {
  const char* Control;
  uint16_t Property;
};
std::span<const TContactField> ContactFields();
// The texts of the contact fields by control name.
using TContactEntries = std::map<std::string, std::string>;
TContactEntries LoadContactEntries(const Qmdataspace::TCustomer& customer);
// Each trimmed text into its property.
void StoreContactEntries(Qmdataspace::TCustomer& customer, const TContactEntries& entries);

// The directory parameter with which a new customer is stored, so that it joins the customers
// directory (the lists, the picker and the duplicate test see only directory customers).
inline constexpr uint32_t kCustomersDirectoryParam = 1;

// For a customer the editor made itself (edit mode 1) the duplicate test ("ErrorDuplicate" when
// it fails, nothing stored), then the customer stored as new into the directory (objectId 0,
// which takes the new id) or updated with every column; in every mode the storage file is
// written. False when refused.
bool SaveEditedCustomer(Qmdataspace::TCustomer& customer, bool ownObject, int32_t& objectId, tvx::IPrompter& prompter);

} // namespace tvx::customers
