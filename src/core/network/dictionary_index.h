// The duplicate index of the customers and products dictionaries: the entries that an object
// duplicates, found by key instead of by comparing the object with every entry.
#pragma once

#include "core/objects/object_types.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TBasicDataObject;

namespace Dbstorage {
class TDBStorageCore;
} // namespace Dbstorage

namespace Network {

// What decides whether a customer duplicates another when both have their recipient lists: the
// receiver's name and, for the rest, a key; two such customers are duplicates exactly when both
// parts are equal (TCustomer::IsDuplicateOf). The key is the first present of the tax id (in the
// form CompareTaxIds compares), the PESEL digits and the lower-cased name, each tagged by kind.
struct TCustomerDuplicateKey {
  std::string Receiver;
  std::string Identity;
  bool operator==(const TCustomerDuplicateKey&) const = default;
};
TCustomerDuplicateKey CustomerDuplicateKey(const TBasicDataObject& customer);

// What the index looks an object up by, computed once per object: for a customer its identity
// key and receiver, for a product its lower-cased name and fiscal name.
struct TDuplicateKeys {
  TObjectType ObjectType = otNone; // otNone for an object of no dictionary
  std::string Key;
  std::string FiscalName;    // products: empty when blank
  std::string Receiver;      // customers: the receiver's name
  bool ReceiverRule = false; // customers: the object has its recipient list
};

// Objects of one dictionary (customers or products) by duplicate key. Each object is entered with
// an id and an order number; Duplicates answers the ids of the entered objects that the probe
// duplicates, in order, exactly as a comparison by IsDuplicateOf with each would.
class TDictionaryIndex {
public:
  explicit TDictionaryIndex(TObjectType objectType) : FObjectType(objectType) {}

  // The entries of the store's dictionary of `objectType` (the objects its directory lists that
  // the table holds), in directory order, keyed from their stored values.
  static TDictionaryIndex OfStore(Dbstorage::TDBStorageCore& store, TObjectType objectType);
  // The keys of a full object (a customer with its recipient list, or a product).
  static TDuplicateKeys KeysOf(const TBasicDataObject& object);

  // Room for `count` entries, so that entering them does not rehash.
  void Reserve(std::size_t count) { FByKey.reserve(count); }
  void Add(const TDuplicateKeys& keys, uint32_t id, uint32_t order);
  void Add(const TBasicDataObject& object, uint32_t id, uint32_t order) { Add(KeysOf(object), id, order); }
  // Enters the entry with the id, entered before under `before`, under `after` in its place.
  void Replace(const TDuplicateKeys& before, const TDuplicateKeys& after, uint32_t id);
  std::vector<uint32_t> Duplicates(const TDuplicateKeys& probe) const;
  std::vector<uint32_t> Duplicates(const TBasicDataObject& probe) const { return Duplicates(KeysOf(probe)); }
  bool HasDuplicate(const TDuplicateKeys& probe, uint32_t exceptId = 0) const;
  bool HasDuplicate(const TBasicDataObject& probe, uint32_t exceptId = 0) const {
    return HasDuplicate(KeysOf(probe), exceptId);
  }
  // The ids of the entered products whose lower-cased fiscal name is `lowerName` (not blank).
  std::vector<uint32_t> ProductsWithFiscalName(const std::string& lowerName) const;

private:
  struct TEntry {
    uint32_t Id;
    uint32_t Order;
    std::string Receiver; // customers: the receiver's name
    bool ReceiverRule;    // customers: entered with a recipient list
  };
  using TBuckets = std::unordered_map<std::string, std::vector<TEntry>>;

  void AddKeyed(TBuckets& buckets, const std::string& key, TEntry entry);
  // Takes the entry with the id out of the key's bucket; answers its order number.
  uint32_t Remove(TBuckets& buckets, const std::string& key, uint32_t id);
  void Collect(const TBuckets& buckets, const std::string& key, const TDuplicateKeys& probe,
               std::vector<const TEntry*>& found) const;
  // Whether the key's bucket holds an entry that the probe duplicates, other than `exceptId`.
  bool Holds(const TBuckets& buckets, const std::string& key, const TDuplicateKeys& probe, uint32_t exceptId) const;

  TObjectType FObjectType;
  // Customers by identity key; products by lower-cased name.
  TBuckets FByKey;
  // Products by lower-cased fiscal name, for those that have a non-blank one.
  TBuckets FByFiscalName;
};

} // namespace Network
