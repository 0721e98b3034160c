// The duplicate index of the customers and products dictionaries.
#include "core/network/dictionary_index.h"

#include "core/base/tax_ids.h"
#include "core/data/customer.h"
#include "core/data/product.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/storage/global_container.h"
#include "core/storage/storage_core.h"

#include <algorithm>

namespace Network {

using Qmdataspace::TActualRecipient;
using Qmdataspace::TCustomer;
using Qmdataspace::TProduct;

namespace {

// Turns customers and products into text keys and groups the entries by key, so that a duplicate
// is found by a hash lookup. KeysOf computes the keys, and OfStore fills an index from the store's
// directory through Add. Duplicates and HasDuplicate look a probe up by the same keys, then let
// Matches drop customers with another receiver. Entries keep an order number, which Replace
// carries over so that answers stay in directory order. The keys of entries and probes must come
// from the same rules, or equal objects would land in different buckets.
std::string IdentityKey(const TCustomer& customer) {
  // The tags keep the kinds apart: a customer named 44051401359 gets "n:44051401359" and cannot
  // meet the PESEL key "p:44051401359". A lower kind is used only when the ones above it come out
  // empty.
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

// An object that is not a customer gives two empty parts. No customer has that key, because a
// customer's Identity carries at least its tag.
TCustomerDuplicateKey CustomerDuplicateKey(const TBasicDataObject& object) {
  const auto* customer = dynamic_cast<const TCustomer*>(&object);
  if (!customer) return {};
  return {Qmdataspace::ReceiverNameOf(*customer), IdentityKey(*customer)};
}

// An object of another type leaves ObjectType at otNone, which Add ignores and the lookups answer
// with no duplicate.
TDuplicateKeys TDictionaryIndex::KeysOf(const TBasicDataObject& object) {
  TDuplicateKeys keys;
  if (object.ObjectType() == otCustomer) {
    const auto* customer = dynamic_cast<const TCustomer*>(&object);
    if (!customer) return keys;
    keys.ObjectType = otCustomer;
    keys.Key = IdentityKey(*customer);
    keys.ReceiverRule = customer->ActualRecipients() != nullptr;
    keys.Receiver = Qmdataspace::ReceiverNameOf(*customer);
    return keys;
  }
  const auto* product = object.ObjectType() == otProduct ? dynamic_cast<const TProduct*>(&object) : nullptr;
  if (!product) return keys;
  keys.ObjectType = otProduct;
  keys.Key = product->Name.AsLowerCase();
  // Leaving a blank name out keeps products without a fiscal name from counting as duplicates of
  // each other; they can still meet by Name.
  if (!product->FiscalName.IsBlank()) keys.FiscalName = product->FiscalName.AsLowerCase();
  return keys;
}

// A type without a table or a directory gives an empty index, not an error. The index is a
// snapshot: later changes to the store reach it only through Add and Replace.
TDictionaryIndex TDictionaryIndex::OfStore(Dbstorage::TDBStorageCore& store, TObjectType objectType) {
  TDictionaryIndex index(objectType);
  const Dbstorage::TGlobalContainer* table = store.ContainerByType(objectType);
  const Dbstorage::TGlobalContainer* directory =
      table && table->DirectoryType() != otNone ? store.ContainerByType(table->DirectoryType()) : nullptr;
  if (!directory) return index;
  // The store keeps customers without their lists: a customer's receiver is the first receiver
  // entry of the recipients table's index on the owner, as fetching the customer would list them.
  const Dbstorage::TGlobalContainer* recipients = store.ContainerByType(otActualRecipient);
  const auto* byOwner = recipients ? recipients->FindMultiIndex(ACTUALRECIPIENT_OWNER) : nullptr;
  const auto receiverOf = [&](uint32_t owner) {
    // The first entry of kind arkReceiver decides. If its customer is not in the table the
    // receiver is the empty name, and later entries are not tried.
    for (std::size_t k = 0, n = byOwner ? byOwner->Count(owner) : 0; k < n; ++k) {
      const auto* entry = dynamic_cast<const TActualRecipient*>(byOwner->ItemAt(owner, k));
      if (!entry || !entry->Kind.Equals(Qmdataspace::arkReceiver)) continue;
      const auto* copy = dynamic_cast<const TCustomer*>(table->FindById(entry->CustomerLink.Value()));
      return copy ? copy->Name.AsLowerCase() : std::string();
    }
    return std::string();
  };
  index.Reserve(directory->Count());
  for (uint32_t i = 0; i < directory->Count(); ++i) {
    // A directory item whose object is gone is skipped. Its position i is then missing from the
    // order numbers, which does no harm since they are only compared with each other.
    const TBasicDataObject* entry = table->FindById(ListedId(*directory->GetObject(i)));
    if (!entry) continue;
    TDuplicateKeys keys = KeysOf(*entry);
    if (keys.ObjectType == otCustomer) {
      // KeysOf judges by the list on the object, which a stored customer lacks. Both receiver
      // fields are set here so that the entry counts as one with a list; otherwise Matches would
      // ignore its receiver.
      keys.ReceiverRule = true;
      keys.Receiver = receiverOf(entry->Id());
    }
    index.Add(keys, entry->Id(), i);
  }
  return index;
}

// Keeps the bucket sorted by Order, searching from the back because new entries normally belong
// there. With orders 0 and 2 in the bucket, an entry of order 1 steps over 2 and lands between
// them.
void TDictionaryIndex::AddKeyed(TBuckets& buckets, const std::string& key, TEntry entry) {
  std::vector<TEntry>& bucket = buckets[key];
  // Entries come in order but for a replaced one, which goes back to its place.
  auto at = bucket.end();
  while (at != bucket.begin() && (at - 1)->Order > entry.Order) --at;
  bucket.insert(at, std::move(entry));
}

// The same id and order go into both maps, which lets Duplicates recognise an entry found twice.
// The fiscal name entry has no receiver rule, since only products have one.
void TDictionaryIndex::Add(const TDuplicateKeys& keys, uint32_t id, uint32_t order) {
  if (keys.ObjectType != FObjectType) return;
  AddKeyed(FByKey, keys.Key, {id, order, keys.Receiver, keys.ReceiverRule});
  if (!keys.FiscalName.empty()) AddKeyed(FByFiscalName, keys.FiscalName, {id, order, {}, false});
}

// Answers 0 when the id is not there, which is also a valid order number. A bucket left empty is
// erased, so abandoned keys do not pile up.
uint32_t TDictionaryIndex::Remove(TBuckets& buckets, const std::string& key, uint32_t id) {
  const auto bucket = buckets.find(key);
  if (bucket == buckets.end()) return 0;
  uint32_t order = 0;
  std::erase_if(bucket->second, [&](const TEntry& e) {
    if (e.Id == id) order = e.Order;
    return e.Id == id;
  });
  if (bucket->second.empty()) buckets.erase(bucket);
  return order;
}

// The keys in before must be those the entry was entered under, because Remove finds it by them.
// If after belongs to another type, Add ignores it and the entry leaves the index.
void TDictionaryIndex::Replace(const TDuplicateKeys& before, const TDuplicateKeys& after, uint32_t id) {
  if (before.ObjectType != FObjectType) return;
  // Keys that stay the same keep the entry where it is.
  if (before.ObjectType == after.ObjectType && before.Key == after.Key && before.FiscalName == after.FiscalName &&
      before.Receiver == after.Receiver && before.ReceiverRule == after.ReceiverRule)
    return;
  // The order has to be read before the entry is entered again, as it is stored only in the
  // entries. The one from FByKey serves for both maps.
  const uint32_t order = Remove(FByKey, before.Key, id);
  if (!before.FiscalName.empty()) Remove(FByFiscalName, before.FiscalName, id);
  Add(after, id, order);
}

namespace {

// Different receivers make different customers when both sides have their lists.
template <class Entry>
bool Matches(const Entry& entry, const TDuplicateKeys& probe) {
  return !(probe.ReceiverRule && entry.ReceiverRule && entry.Receiver != probe.Receiver);
}

} // namespace

void TDictionaryIndex::Collect(const TBuckets& buckets, const std::string& key, const TDuplicateKeys& probe,
                               std::vector<const TEntry*>& found) const {
  const auto bucket = buckets.find(key);
  if (bucket == buckets.end()) return;
  // The collected pointers point into the bucket and hold only while the index is unchanged.
  for (const TEntry& entry : bucket->second)
    if (Matches(entry, probe)) found.push_back(&entry);
}

bool TDictionaryIndex::Holds(const TBuckets& buckets, const std::string& key, const TDuplicateKeys& probe,
                             uint32_t exceptId) const {
  const auto bucket = buckets.find(key);
  if (bucket == buckets.end()) return false;
  return std::any_of(bucket->second.begin(), bucket->second.end(),
                     [&](const TEntry& entry) { return entry.Id != exceptId && Matches(entry, probe); });
}

// A product can match by name and by fiscal name and is then collected twice. Sorting by Order
// brings the two together, so comparing with the last id is enough to drop the second. This relies
// on different ids having different order numbers.
std::vector<uint32_t> TDictionaryIndex::Duplicates(const TDuplicateKeys& probe) const {
  std::vector<const TEntry*> found;
  if (probe.ObjectType != FObjectType || probe.ObjectType == otNone) return {};
  Collect(FByKey, probe.Key, probe, found);
  if (!probe.FiscalName.empty()) Collect(FByFiscalName, probe.FiscalName, probe, found);
  if (found.size() > 1)
    std::sort(found.begin(), found.end(), [](const TEntry* a, const TEntry* b) { return a->Order < b->Order; });
  std::vector<uint32_t> ids;
  for (const TEntry* entry : found)
    if (ids.empty() || ids.back() != entry->Id) ids.push_back(entry->Id);
  return ids;
}

bool TDictionaryIndex::HasDuplicate(const TDuplicateKeys& probe, uint32_t exceptId) const {
  // What Duplicates would answer, without collecting it.
  if (probe.ObjectType != FObjectType || probe.ObjectType == otNone) return false;
  // The excepted id is skipped in both maps, so an entry is not reported through its fiscal name
  // after being passed over by its name. The search stops at the first match.
  return Holds(FByKey, probe.Key, probe, exceptId) ||
         (!probe.FiscalName.empty() && Holds(FByFiscalName, probe.FiscalName, probe, exceptId));
}

// The name must already be lower-cased like the keys. An empty one finds nothing, as Add does not
// enter empty fiscal names.
std::vector<uint32_t> TDictionaryIndex::ProductsWithFiscalName(const std::string& lowerName) const {
  std::vector<uint32_t> ids;
  if (const auto bucket = FByFiscalName.find(lowerName); bucket != FByFiscalName.end())
    for (const TEntry& entry : bucket->second) ids.push_back(entry.Id);
  return ids;
}

} // namespace Network
