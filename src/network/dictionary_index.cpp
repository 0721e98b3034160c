// The duplicate index of the customers and products dictionaries.
#include "network/dictionary_index.h"

#include "base/tax_ids.h"
#include "data/customer.h"
#include "data/product.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "storage/global_container.h"
#include "storage/storage_core.h"

#include <algorithm>

namespace Network {

using Qmdataspace::TActualRecipient;
using Qmdataspace::TCustomer;
using Qmdataspace::TProduct;

namespace {

// Finds the stored customers or products that a given object duplicates. A customer is keyed by
// its tax number, else by PESEL, else by lower-case name, and the prefixes keep the three sorts of
// key apart; a product is keyed by name and, if not blank, by fiscal name in a second map. OfStore
// fills the index from the store, and Add, Remove and Replace keep it current. FKeysOfId remembers
// the keys of each id, so it must change together with the two maps. Duplicates looks up the
// probe's keys and returns ids in entry order.
std::string IdentityKey(const TCustomer& customer) {
  if (std::string nip = TaxIdComparisonForm(customer.Nip.Value()); !nip.empty()) return "t:" + nip;
  if (std::string pesel = Qmdataspace::PeselDigits(customer.Pesel.Value()); !pesel.empty()) return "p:" + pesel;
  return "n:" + customer.Name.AsLowerCase();
}

// The id of the entry a directory item lists (its first property), 0 when it has none.
uint32_t ListedId(const TBasicDataObject& item) {
  if (item.PropertyCount() == 0) return 0;
  return static_cast<uint32_t>(Dbstorage::KeyValueOf(item, static_cast<uint16_t>(item.PropertyAt(0)->Id())));
}

} // namespace

// Pairs the receiver's name with the identity key. An object that is not a customer gives an empty
// pair.
TCustomerDuplicateKey CustomerDuplicateKey(const TBasicDataObject& object) {
  const auto* customer = dynamic_cast<const TCustomer*>(&object);
  if (!customer) return {};
  return {Qmdataspace::ReceiverNameOf(*customer), IdentityKey(*customer)};
}

// Indexes what the type's directory lists, with the position in the directory as the order. A
// negative limit takes the whole directory; a limit of 100 over 40 items takes 40. A type without
// a directory gives an empty index.
TDictionaryIndex TDictionaryIndex::OfStore(Dbstorage::TDBStorageCore& store, uint16_t objectType, int64_t limit) {
  TDictionaryIndex index(objectType);
  const Dbstorage::TGlobalContainer* table = store.ContainerByType(objectType);
  const Dbstorage::TGlobalContainer* directory =
      table && table->DirectoryType() ? store.ContainerByType(table->DirectoryType()) : nullptr;
  if (!directory) return index;
  const uint32_t count = limit < 0 ? directory->Count() : static_cast<uint32_t>(std::min<int64_t>(limit, directory->Count()));
  for (uint32_t i = 0; i < count; ++i) {
    const TBasicDataObject* entry = table->FindById(ListedId(*directory->GetObject(i)));
    // An item whose object is not found is skipped but still uses up its position, so the orders
    // may have gaps.
    if (!entry) continue;
    if (objectType == otCustomer) index.AddStoredCustomer(store, *entry, i);
    else index.Add(*entry, entry->Id(), i);
  }
  return index;
}

// Enters a customer straight from the store with the receiver rule on, even if no receiver is
// found; the receiver is then an empty text.
void TDictionaryIndex::AddStoredCustomer(Dbstorage::TDBStorageCore& store, const TBasicDataObject& object, uint32_t order) {
  const auto* customer = dynamic_cast<const TCustomer*>(&object);
  if (!customer) return;
  // The store keeps the customer without its list: its receiver is the first receiver entry of the
  // recipients table's index on the owner, as fetching the customer would list them.
  std::string receiver;
  const Dbstorage::TGlobalContainer* recipients = store.ContainerByType(otActualRecipient);
  const auto* byOwner = recipients ? recipients->FindMultiIndex(ACTUALRECIPIENT_OWNER) : nullptr;
  for (std::size_t k = 0, n = byOwner ? byOwner->Count(customer->Id()) : 0; k < n; ++k) {
    const auto* entry = dynamic_cast<const TActualRecipient*>(byOwner->ItemAt(customer->Id(), k));
    if (!entry || !entry->Kind.Equals(Qmdataspace::arkReceiver)) continue;
    const auto* copy = dynamic_cast<const TCustomer*>(store.ContainerByType(otCustomer)->FindById(entry->CustomerLink.Value()));
    if (copy) receiver = copy->Name.AsLowerCase();
    // Only the first receiver entry counts. The search ends there even if the customer it links to
    // is not found.
    break;
  }
  AddKeyed(false, IdentityKey(*customer), {customer->Id(), order, std::move(receiver), true});
}

void TDictionaryIndex::AddKeyed(bool fiscalName, const std::string& key, TEntry entry) {
  // Must come before the next statement, which moves the entry away. The key is noted here so that
  // Remove can find the bucket without the object.
  FKeysOfId[entry.Id].emplace_back(fiscalName, key);
  (fiscalName ? FByFiscalName : FByKey)[key].push_back(std::move(entry));
}

// A customer gets the receiver rule only if it carries its recipients list. A product may enter
// twice, under name and fiscal name, with the same id and order; objects of other types add
// nothing.
void TDictionaryIndex::Add(const TBasicDataObject& object, uint32_t id, uint32_t order) {
  if (const auto* customer = dynamic_cast<const TCustomer*>(&object)) {
    AddKeyed(false, IdentityKey(*customer),
             {id, order, Qmdataspace::ReceiverNameOf(*customer), customer->ActualRecipients() != nullptr});
    return;
  }
  const auto* product = dynamic_cast<const TProduct*>(&object);
  if (!product) return;
  AddKeyed(false, product->Name.AsLowerCase(), {id, order, {}, false});
  if (!product->FiscalName.IsBlank()) AddKeyed(true, product->FiscalName.AsLowerCase(), {id, order, {}, false});
}

// Takes the id out of each bucket it was entered in, using the noted keys and not the object,
// whose names may have changed since. Emptied buckets are erased so that old keys do not pile up.
void TDictionaryIndex::Remove(uint32_t id) {
  const auto keys = FKeysOfId.find(id);
  if (keys == FKeysOfId.end()) return;
  for (const auto& [fiscalName, key] : keys->second) {
    TBuckets& buckets = fiscalName ? FByFiscalName : FByKey;
    const auto bucket = buckets.find(key);
    if (bucket == buckets.end()) continue;
    std::erase_if(bucket->second, [id](const TEntry& e) { return e.Id == id; });
    if (bucket->second.empty()) buckets.erase(bucket);
  }
  FKeysOfId.erase(keys);
}

// Keeps the entry's place in the order across a change of its keys. The order has to be read
// before Remove erases it; an id not yet in the index gets order 0.
void TDictionaryIndex::Replace(const TBasicDataObject& object, uint32_t id) {
  uint32_t order = 0;
  if (const auto keys = FKeysOfId.find(id); keys != FKeysOfId.end() && !keys->second.empty()) {
    const auto& [fiscalName, key] = keys->second.front();
    for (const TEntry& e : (fiscalName ? FByFiscalName : FByKey).at(key))
      if (e.Id == id) order = e.Order;
  }
  Remove(id);
  Add(object, id, order);
}

// Appends the entries under one key, less those ruled out by receiver. Two customers with the same
// tax number but receivers "a" and "b" are different; if either side lacks its list, they still
// match. The pointers lead into the buckets and hold only until the index changes.
void TDictionaryIndex::Collect(const TBuckets& buckets, const std::string& key, const TBasicDataObject& probe,
                               std::vector<const TEntry*>& found) const {
  const auto bucket = buckets.find(key);
  if (bucket == buckets.end()) return;
  const auto* customer = dynamic_cast<const TCustomer*>(&probe);
  const bool receiverRule = customer && customer->ActualRecipients();
  const std::string receiver = receiverRule ? Qmdataspace::ReceiverNameOf(*customer) : std::string();
  for (const TEntry& entry : bucket->second) {
    // Different receivers make different customers when both sides have their lists.
    if (receiverRule && entry.HasReceiverRule && entry.Receiver != receiver) continue;
    found.push_back(&entry);
  }
}

// A probe of another type than the index holds finds nothing.
std::vector<uint32_t> TDictionaryIndex::Duplicates(const TBasicDataObject& probe) const {
  std::vector<const TEntry*> found;
  if (const auto* customer = dynamic_cast<const TCustomer*>(&probe)) {
    if (FObjectType == otCustomer) Collect(FByKey, IdentityKey(*customer), probe, found);
  } else if (const auto* product = dynamic_cast<const TProduct*>(&probe); product && FObjectType == otProduct) {
    Collect(FByKey, product->Name.AsLowerCase(), probe, found);
    if (!product->FiscalName.IsBlank()) Collect(FByFiscalName, product->FiscalName.AsLowerCase(), probe, found);
  }
  // A product found by both name and fiscal name appears twice with the same order, so sorting
  // brings its hits together and the loop below drops the repeat. With product 7 at order 3 found
  // twice and product 9 at order 1, the hits become 9, 7, 7 and the answer 9, 7. This needs
  // different ids to have different orders.
  std::sort(found.begin(), found.end(), [](const TEntry* a, const TEntry* b) { return a->Order < b->Order; });
  std::vector<uint32_t> ids;
  for (const TEntry* entry : found)
    if (ids.empty() || ids.back() != entry->Id) ids.push_back(entry->Id);
  return ids;
}

// The excepted id lets a stored entry be checked against the others without matching itself.
bool TDictionaryIndex::HasDuplicate(const TBasicDataObject& probe, uint32_t exceptId) const {
  for (uint32_t id : Duplicates(probe))
    if (id != exceptId) return true;
  return false;
}

// Expects the name already in lower case, as the keys are. The ids come in bucket order, not
// sorted by entry order as in Duplicates.
std::vector<uint32_t> TDictionaryIndex::ProductsWithFiscalName(const std::string& lowerName) const {
  std::vector<uint32_t> ids;
  if (const auto bucket = FByFiscalName.find(lowerName); bucket != FByFiscalName.end())
    for (const TEntry& entry : bucket->second) ids.push_back(entry.Id);
  return ids;
}

} // namespace Network
