// The customer editor's contact fields and the storing of the edited customer.
#include "features/customers/rules/customer_editor_logic.h"

#include "core/base/prompter.h"
#include "core/data/customer.h"
#include "core/network/client.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_requests.h"
#include "core/objects/program_services.h"
#include "core/objects/property_ids.h"
#include "features/customers/rules/check_result.h"

namespace tvx::customers {

namespace {

// Ties the contact controls to customer properties in one table, which both loading and storing
// walk, so a new field needs only a new row here. SaveEditedCustomer then stores the customer in
// the database and writes the storage file. It expects the edited values to be in the customer
// object already.
constexpr TContactField kContactFields[] = {
    {"EPhone", CUSTOMER_PHONE},     {"EFax", CUSTOMER_FAX},         {"EEmail", CUSTOMER_EMAIL},
    {"EWebsite", CUSTOMER_WEBSITE}, {"MRemarks", CUSTOMER_REMARKS},
};

} // namespace

std::span<const TContactField> ContactFields() { return kContactFields; }

TContactEntries LoadContactEntries(const Qmdataspace::TCustomer& customer) {
  TContactEntries entries;
  for (const TContactField& f : kContactFields)
    if (const TObjectProperty* p = customer.PropertyById(f.Property)) entries[f.Control] = p->AsText();
  return entries;
}

void StoreContactEntries(Qmdataspace::TCustomer& customer, const TContactEntries& entries) {
  for (const TContactField& f : kContactFields) {
    // A control missing from the entries leaves its property alone, while an empty text clears it.
    const auto it = entries.find(f.Control);
    TObjectProperty* p = customer.PropertyById(f.Property);
    if (it != entries.end() && p) p->SetAsText(Trimmed(it->second));
  }
}

bool SaveEditedCustomer(Qmdataspace::TCustomer& customer, bool ownObject, int32_t& objectId, tvx::IPrompter& prompter) {
  if (ownObject) {
    // Tested before anything is written, so a refusal leaves both the stored customer and objectId
    // unchanged.
    if (!Network::Client().IsDictionaryEntryUnique(customer)) {
      prompter.Error("CUSTOMERWND", "ErrorDuplicate");
      return false;
    }
    if (objectId == 0) {
      const uint32_t directory = kCustomersDirectoryParam;
      // The new id goes back through the reference, so a later save with the same variable updates
      // instead of inserting again.
      objectId = static_cast<int32_t>(InsertObject(customer, /*policy=*/nullptr, &directory));
    } else {
      // This is a local copy of the range, so it has to be set back before the update.
      TSmartColsRange columns = customer.ChangedColumns();
      columns.Include(0); // every column
      customer.SetChangedColumns(columns);
      UpdateObject(customer);
    }
  }
  tvx::ProgramServices().StoreChanged();
  return true;
}

} // namespace tvx::customers
