// The selects of the customers directory: the list window's and the picker's (16, 23) and the
// CSV list with the actual receiver and payer (18), one row per customer the directory names.
#include "core/queries/customer_selects.h"

#include "core/data/customer.h"
#include "core/objects/data_object.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_ids.h"
#include "core/queries/customer_columns.h"
#include "core/queries/list_readings.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_frame.h"
#include "core/queries/select_texts.h"
#include "core/queries/stored_document.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace Queries {

namespace {

using Qmdataspace::TActualRecipient;
using Qmdataspace::TCustomer;

template <uint32_t PropertyId>
std::string Own(const TCustomerRow& row) {
  return PropertyTextOf(row.Customer, PropertyId);
}

// A text of the recipient's own customer record; empty without the recipient.
std::string PartyText(const TBasicDataObject* customer, uint32_t propertyId) {
  return customer ? PropertyTextOf(*customer, propertyId) : std::string();
}
std::string UseText(const TActualRecipient* party) { return FlagText(party && party->Use.Value()); }

template <uint32_t PropertyId>
std::string Receiver(const TCustomerRow& row) {
  return PartyText(row.ReceiverCustomer, PropertyId);
}
template <uint32_t PropertyId>
std::string Payer(const TCustomerRow& row) {
  return PartyText(row.PayerCustomer, PropertyId);
}

// The extra columns of 16 and 23, when parameter 0 is present and set.
bool ExtrasAsked(const TSelectContext& context) { return context.Params.Flag(0, false); }

using TCustomerColumnDef = TColumn<TCustomerRow>;

const TCustomerColumnDef kCustomerListColumns[] = {
    {CUSTOMER_ID, ctUnsigned, "CUSTOMER_ID", [](const TCustomerRow& r) { return UnsignedText(r.Customer.Id()); }},
    {CUSTOMER_NAME, ctVarchar, "CUSTOMER_NAME", Own<CUSTOMER_NAME>},
    {CUSTOMER_ADDRESS, ctText, "CUSTOMER_ADDRESS", Own<CUSTOMER_ADDRESS>},
    {CUSTOMER_NIP, ctVarchar, "CUSTOMER_NIP", Own<CUSTOMER_NIP>},
    {CUSTOMER_PESEL, ctVarchar, "CUSTOMER_PESEL", Own<CUSTOMER_PESEL>, ExtrasAsked},
    {CUSTOMER_PAYER_NAME, ctVarchar, "CUSTOMER_PAYER_NAME", Payer<CUSTOMER_NAME>, ExtrasAsked},
    {CUSTOMER_RECEIVER_NAME, ctVarchar, "CUSTOMER_RECEIVER_NAME", Receiver<CUSTOMER_NAME>, ExtrasAsked},
};

const TCustomerColumnDef kCustomerCsvColumns[] = {
    {CUSTOMER_ID, ctUnsigned, "CUSTOMER_ID", [](const TCustomerRow& r) { return UnsignedText(r.Customer.Id()); }},
    {CUSTOMER_NAME, ctVarchar, "CUSTOMER_NAME", Own<CUSTOMER_NAME>},
    {CUSTOMER_ADDRESS, ctText, "CUSTOMER_ADDRESS", Own<CUSTOMER_ADDRESS>},
    {CUSTOMER_NIP, ctVarchar, "CUSTOMER_NIP", Own<CUSTOMER_NIP>},
    {CUSTOMER_PESEL, ctVarchar, "CUSTOMER_PESEL", Own<CUSTOMER_PESEL>},
    {CUSTOMER_ACCOUNT, ctVarchar, "CUSTOMER_ACCOUNT", Own<CUSTOMER_ACCOUNT>},
    {CUSTOMER_ID_NO, ctVarchar, "CUSTOMER_ID_NO", Own<CUSTOMER_ID_NO>},
    {CUSTOMER_ID_ISSUER, ctVarchar, "CUSTOMER_ID_ISSUER", Own<CUSTOMER_ID_ISSUER>},
    {CUSTOMER_ID_DATE, ctDate, "CUSTOMER_ID_DATE", Own<CUSTOMER_ID_DATE>},
    {CUSTOMER_DISCOUNT, ctDouble, "CUSTOMER_DISCOUNT", Own<CUSTOMER_DISCOUNT>},
    {CUSTOMER_PHONE, ctVarchar, "CUSTOMER_PHONE", Own<CUSTOMER_PHONE>},
    {CUSTOMER_FAX, ctVarchar, "CUSTOMER_FAX", Own<CUSTOMER_FAX>},
    {CUSTOMER_EMAIL, ctVarchar, "CUSTOMER_EMAIL", Own<CUSTOMER_EMAIL>},
    {CUSTOMER_WEBSITE, ctVarchar, "CUSTOMER_WEBSITE", Own<CUSTOMER_WEBSITE>},
    {CUSTOMER_REMARKS, ctText, "CUSTOMER_REMARKS", Own<CUSTOMER_REMARKS>},
    {CUSTOMER_RECEIVER_NAME, ctVarchar, "CUSTOMER_RECEIVER_NAME", Receiver<CUSTOMER_NAME>},
    {CUSTOMER_RECEIVER_ADDRESS, ctText, "CUSTOMER_RECEIVER_ADDRESS", Receiver<CUSTOMER_ADDRESS>},
    {CUSTOMER_RECEIVER_NIP, ctVarchar, "CUSTOMER_RECEIVER_NIP", Receiver<CUSTOMER_NIP>},
    {CUSTOMER_RECEIVER_USE, ctBoolean, "CUSTOMER_RECEIVER_USE",
     [](const TCustomerRow& r) { return UseText(r.Receiver); }},
    {CUSTOMER_PAYER_NAME, ctVarchar, "CUSTOMER_PAYER_NAME", Payer<CUSTOMER_NAME>},
    {CUSTOMER_PAYER_ADDRESS, ctText, "CUSTOMER_PAYER_ADDRESS", Payer<CUSTOMER_ADDRESS>},
    {CUSTOMER_PAYER_NIP, ctVarchar, "CUSTOMER_PAYER_NIP", Payer<CUSTOMER_NIP>},
    {CUSTOMER_PAYER_USE, ctBoolean, "CUSTOMER_PAYER_USE", [](const TCustomerRow& r) { return UseText(r.Payer); }},
};

// The first actual recipient of the kind among the stored customer's, in the order a fetch lists
// them; null when it has none.
const TActualRecipient* StoredRecipient(const std::vector<const TBasicDataObject*>& recipients, uint32_t kind) {
  for (const TBasicDataObject* item : recipients)
    if (const auto* recipient = dynamic_cast<const TActualRecipient*>(item);
        recipient && recipient->Kind.Value() == kind)
      return recipient;
  return nullptr;
}

// The customer record of a stored recipient: the stored one it names, else a new customer.
const TBasicDataObject* StoredRecipientCustomer(const TSelectContext& context, const TActualRecipient* recipient,
                                                const TNewParts& newParts) {
  if (!recipient) return nullptr;
  const TBasicDataObject* stored = StoredLinkedPart(context, recipient, ACTUALRECIPIENT_CUSTOMER, otCustomer);
  return stored ? stored : &newParts.Of(otCustomer);
}

// The customers the directory names, in directory order, each once (at its first entry), each
// read as the lists read customers. An entry whose customer is gone gives no row.
void RunCustomers(TSelectContext& context) {
  const bool csv = context.SelectId() == siCustomersCsv;
  const TDeclaredColumns<TCustomerRow> declared(context,
                                                csv ? std::span<const TCustomerColumnDef>(kCustomerCsvColumns)
                                                    : std::span<const TCustomerColumnDef>(kCustomerListColumns));
  const Dbstorage::TGlobalContainer* customers = context.Storage.ContainerByType(otCustomer);
  const Dbstorage::TGlobalContainer* directory = context.Storage.ContainerByType(otCustomersDirItem);
  if (!customers || !directory) return;
  // The actual recipients are looked up only when a declared column reads them.
  bool readsParties = false;
  for (std::size_t c = 0; c < declared.Count(); ++c)
    readsParties |= declared.At(c).Id >= CUSTOMER_RECEIVER_NAME && declared.At(c).Id <= CUSTOMER_PAYER_USE;
  const TCustomerRows rows = context.Readings.Customers(context, readsParties);
  const auto append = [&](const TCustomerRow& row) { declared.AppendRow(row); };
  std::unordered_set<uint32_t> listed;
  listed.reserve(directory->Count());
  // One row per entry at most: the values' list is sized once instead of growing by copies.
  declared.ReserveRows(directory->Count());
  for (uint32_t i = 0; i < directory->Count(); ++i) {
    const TBasicDataObject* entry = directory->GetObject(i);
    if (!entry || entry->ObjectType() != otCustomersDirItem) continue;
    const uint32_t id = Dbstorage::KeyValueOf(*entry, CUSTOMERSDIRITEM_CUSTOMER);
    const TBasicDataObject* stored = customers->FindById(id);
    if (!stored || !listed.insert(id).second) continue;
    rows(*stored, append);
  }
}

constexpr TSelectBlock kCustomerBlocks[] = {
    {siCustomersList, RunCustomers},
    {siCustomersCsv, RunCustomers},
    {siCustomersPicker, RunCustomers},
};

} // namespace

TCustomerRows StoredCustomerRows(const TSelectContext& context, bool readsParties) {
  if (!readsParties)
    return [](const TBasicDataObject& stored, const TCustomerRowOut& row) {
      row({stored, nullptr, nullptr, nullptr, nullptr});
    };
  auto newParts = std::make_shared<const TNewParts>(std::initializer_list<TObjectType>{otCustomer});
  return [&context, newParts](const TBasicDataObject& stored, const TCustomerRowOut& row) {
    const std::vector<const TBasicDataObject*> recipients =
        StoredListItems(context, stored, otActualRecipient, ACTUALRECIPIENT_OWNER);
    const TActualRecipient* receiver = StoredRecipient(recipients, Qmdataspace::arkReceiver);
    const TActualRecipient* payer = StoredRecipient(recipients, Qmdataspace::arkPayer);
    row({stored, receiver, payer, StoredRecipientCustomer(context, receiver, *newParts),
         StoredRecipientCustomer(context, payer, *newParts)});
  };
}

std::span<const TSelectBlock> CustomerSelectBlocks() { return kCustomerBlocks; }

} // namespace Queries
