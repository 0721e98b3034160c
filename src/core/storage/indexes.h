// The store's indexes: id → object, parent key → ordered objects, property value → object, and
// indexes over whole objects that a table keeps current.
#pragma once

#include "core/basics/exceptions.h"
#include "core/basics/large_blocks.h"
#include "core/objects/object_types.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

class TBasicDataObject;

namespace Dbstorage {

class TDBStorageCore;

// A key above kMaxIndexKey given to an index.
TVX_DECLARE_EXCEPTION(EMaxIndexSizeExceeded, Exception)

// The largest id of a table and the largest key of every index.
inline constexpr std::uint32_t kMaxIndexKey = 52428800;
// Keys below this are held in a directly addressed array grown in steps of kIndexGrowStep; keys
// above it (rare, sparse) in a hash map, so that one far key cannot make an index allocate
// hundreds of megabytes.
inline constexpr std::uint32_t kDirectIndexLimit = 1u << 20;
inline constexpr std::uint32_t kIndexGrowStep = 1000;
// A multi-index filled at once holds its keys in a hash map when their range is more than this
// many times their number: a key in the map costs about as much as this many empty array slots.
inline constexpr std::size_t kSparseKeyRange = 8;

// Raises EMaxIndexSizeExceeded for a key above kMaxIndexKey.
void CheckIndexKey(std::uint64_t key);

// Key → value storage: a direct array for small keys and a hash map above kDirectIndexLimit, or
// for every key once the storage is told that its keys are sparse (HoldInMap).
// An entry holds V{} where nothing is set.
template <typename V>
class TKeyedSlots {
public:
  V* Find(std::uint32_t key) {
    if (key < FDirect.size()) return &FDirect[key];
    if (key < FDirectLimit) return nullptr;
    auto it = FFar.find(key);
    return it == FFar.end() ? nullptr : &it->second;
  }
  const V* Find(std::uint32_t key) const { return const_cast<TKeyedSlots*>(this)->Find(key); }
  // The entry of the key, created (empty) when missing; raises for a key above kMaxIndexKey.
  V& Slot(std::uint32_t key) {
    CheckIndexKey(key);
    if (key < FDirectLimit) {
      if (key >= FDirect.size()) Grow(key);
      return FDirect[key];
    }
    return FFar[key];
  }
  void Erase(std::uint32_t key) {
    if (key < FDirect.size())
      FDirect[key] = V{};
    else if (key >= FDirectLimit)
      FFar.erase(key);
  }
  // Empty, with a direct array for the small keys again.
  void Clear() {
    FDirect.clear();
    FDirect.shrink_to_fit();
    FFar.clear();
    FDirectLimit = kDirectIndexLimit;
  }
  // An empty storage holds every key in the hash map from now on (until it is cleared): for keys
  // spread so thinly that a direct array would be mostly empty. `count` keys are expected.
  void HoldInMap(std::size_t count) {
    if (!FDirect.empty() || !FFar.empty()) return;
    FDirectLimit = 0;
    FFar.reserve(count);
  }
  // The direct array holds exactly n entries (at most its limit); far keys at or above n go.
  void Resize(std::uint32_t n) {
    FDirect.resize(std::min(n, FDirectLimit));
    for (auto it = FFar.begin(); it != FFar.end();) it = it->first >= n ? FFar.erase(it) : std::next(it);
  }
  std::size_t DirectSize() const { return FDirect.size(); }

private:
  // Grows in steps of kIndexGrowStep, at least doubling, so that filling a table is linear.
  void Grow(std::uint32_t key) {
    std::size_t size = FDirect.size();
    while (size <= key) size += kIndexGrowStep;
    size = std::max(size, FDirect.size() * 2);
    FDirect.resize(std::min<std::size_t>(size, FDirectLimit));
  }
  std::vector<V, tvx::TLargeBlockAllocator<V>> FDirect;
  std::unordered_map<std::uint32_t, V> FFar;
  // Keys below it are held in the direct array, the others in the hash map.
  std::uint32_t FDirectLimit = kDirectIndexLimit;
};

// Key → one element. The id index of a table and the store's index of tables by type.
template <typename T>
class TSimpleIndex {
public:
  virtual ~TSimpleIndex() = default;
  virtual T* Find(std::uint32_t key) const {
    const auto* slot = FSlots.Find(key);
    return slot ? *slot : nullptr;
  }
  virtual void Set(std::uint32_t key, T* element) { FSlots.Slot(key) = element; }
  virtual void Remove(std::uint32_t key) { FSlots.Erase(key); }
  virtual void Clear() { FSlots.Clear(); }
  virtual void Resize(std::uint32_t n) { FSlots.Resize(n); }
  std::size_t Size() const { return FSlots.DirectSize(); }

private:
  TKeyedSlots<T*> FSlots;
};

// The ordered elements of one key of a TMultiIndex: a single element (what most keys of a link
// index hold: the product of a line, the terms of a document) is held in place, more in an array
// of their own. 16 bytes, against a vector's 24 and its allocation for every key.
template <typename T>
class TIndexList {
public:
  TIndexList() = default;
  TIndexList(const TIndexList&) = delete;
  TIndexList& operator=(const TIndexList&) = delete;
  TIndexList(TIndexList&& other) noexcept : FSize(other.FSize), FCapacity(other.FCapacity) {
    FItems = other.FItems;
    other.FSize = 0;
    other.FCapacity = 1;
  }
  TIndexList& operator=(TIndexList&& other) noexcept {
    if (this != &other) {
      Release();
      FItems = other.FItems;
      FSize = other.FSize;
      FCapacity = other.FCapacity;
      other.FSize = 0;
      other.FCapacity = 1;
    }
    return *this;
  }
  ~TIndexList() { Release(); }

  std::size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }
  T* operator[](std::size_t position) const { return Data()[position]; }

  void reserve(std::size_t count) {
    if (count > FCapacity) Reallocate(count);
  }
  void push_back(T* element) {
    if (FSize == FCapacity) Reallocate(std::size_t{FCapacity} * 2);
    Data()[FSize++] = element;
  }
  void EraseAt(std::size_t position) {
    T** items = Data();
    std::copy(items + position + 1, items + FSize, items + position);
    --FSize;
  }
  // Every occurrence of the element.
  void EraseAll(const T* element) {
    T** items = Data();
    FSize = static_cast<std::uint32_t>(std::remove(items, items + FSize, element) - items);
  }

private:
  bool InPlace() const { return FCapacity == 1; }
  T** Data() { return InPlace() ? &FItems.One : FItems.Many; }
  T* const* Data() const { return InPlace() ? &FItems.One : FItems.Many; }
  void Reallocate(std::size_t capacity) {
    if (capacity > UINT32_MAX) throw std::length_error("index list");
    T** items = new T*[capacity];
    std::copy(Data(), Data() + FSize, items);
    Release();
    FItems.Many = items;
    FCapacity = static_cast<std::uint32_t>(capacity);
  }
  void Release() {
    if (!InPlace()) delete[] FItems.Many;
    FItems.One = nullptr;
    FCapacity = 1;
  }

  union TItems {
    T* One;
    T** Many;
  } FItems{nullptr};
  std::uint32_t FSize = 0;
  std::uint32_t FCapacity = 1; // 1: the element, if any, is in place
};

// Key → ordered list of elements: the children of a parent by the value of a link property.
template <typename T>
class TMultiIndex {
public:
  explicit TMultiIndex(std::uint16_t propertyId) : FPropertyId(propertyId) {}
  virtual ~TMultiIndex() = default;

  virtual T* ItemAt(std::uint32_t key, std::size_t position) const {
    const auto* list = FSlots.Find(key);
    return list && position < list->size() ? (*list)[position] : nullptr;
  }
  virtual void Add(std::uint32_t key, T* element) { FSlots.Slot(key).push_back(element); }
  // Appends elements[i] under keys[i], in order, as Add does one by one, with each key's room
  // made once. Raises EMaxIndexSizeExceeded for a key above the limit before adding anything.
  // An empty index whose keys are few for their range (the parts' ids of a small table of
  // documents, spread over the ids of all documents) holds them in a hash map.
  void AddAll(const std::vector<std::uint32_t>& keys, const std::vector<T*>& elements) {
    AddAll(std::span<const std::uint32_t>(keys), std::span<T* const>(elements));
  }
  void AddAll(std::span<const std::uint32_t> keys, std::span<T* const> elements) {
    std::uint32_t largest = 0;
    for (std::uint32_t key : keys) {
      CheckIndexKey(key);
      largest = std::max(largest, key);
    }
    if (keys.empty()) return;
    std::vector<std::uint32_t, tvx::TLargeBlockAllocator<std::uint32_t>> counts(
        std::min(largest, kDirectIndexLimit - 1) + std::size_t{1});
    std::size_t distinct = 0;
    for (std::uint32_t key : keys)
      if (key < counts.size() && counts[key]++ == 0) ++distinct;
    if (counts.size() > kSparseKeyRange * distinct + kIndexGrowStep) FSlots.HoldInMap(distinct);
    // The largest key's slot first, so that the direct array is grown once, not step by step.
    FSlots.Slot(largest);
    for (std::uint32_t key = 0; key < counts.size(); ++key)
      if (counts[key] != 0) {
        auto& list = FSlots.Slot(key);
        list.reserve(list.size() + counts[key]);
      }
    for (std::size_t i = 0; i < keys.size(); ++i) FSlots.Slot(keys[i]).push_back(elements[i]);
  }
  virtual void ClearKey(std::uint32_t key) { FSlots.Erase(key); }
  virtual void RemoveAt(std::uint32_t key, std::size_t position) {
    auto* list = FSlots.Find(key);
    if (list && position < list->size()) list->EraseAt(position);
  }
  virtual void Remove(std::uint32_t key, const T* element) {
    auto* list = FSlots.Find(key);
    if (!list || list->empty()) return;
    list->EraseAll(element);
    if (list->empty()) FSlots.Erase(key);
  }
  virtual void Clear() { FSlots.Clear(); }
  virtual void Resize(std::uint32_t n) { FSlots.Resize(n); }
  virtual std::uint16_t PropertyId() const { return FPropertyId; }
  virtual std::size_t Count(std::uint32_t key) const {
    const auto* list = FSlots.Find(key);
    return list ? list->size() : 0;
  }

private:
  std::uint16_t FPropertyId;
  // A key's list is held in its slot: no allocation but the list's own.
  TKeyedSlots<TIndexList<T>> FSlots;
};

// An index over the objects of one table that keeps its own record of what it entered: the table
// tells it of every object it adopts (stored, loaded), changes in place (updated), removes, and of
// being emptied. An index of a table that is loaded is made empty by CloneEmpty and filled anew.
class TObjectIndex {
public:
  virtual ~TObjectIndex() = default;
  virtual std::unique_ptr<TObjectIndex> CloneEmpty() const = 0;
  // Enters an object that is not entered yet; may raise (nothing entered then).
  virtual void Add(const TBasicDataObject& object) = 0;
  // Enters objects that are not entered yet, in order, as Add does one by one; an index that can
  // build itself faster from a whole table at once does so. May raise (none of them entered then).
  virtual void AddAll(const std::vector<const TBasicDataObject*>& objects);
  // Forgets an entered object; an object not entered does nothing.
  virtual void Remove(const TBasicDataObject& object) = 0;
  // The object's values may have changed since it was entered.
  virtual void Changed(const TBasicDataObject& object) = 0;
  virtual void Clear() = 0;
};

// Property value → object over a whole table, built on demand to follow a link backwards.
class TReverseSimpleIndex {
public:
  virtual ~TReverseSimpleIndex() = default;
  virtual void EnsureSize(std::uint32_t key) { FSlots.Slot(key); }
  virtual void Clear() {
    FSlots.Clear();
    FMaxKey = 0;
  }
  // Enters every stored object of the table `objectType` of `storage` under the integer value of
  // its property `propertyId`; a later object with the same value replaces an earlier one.
  // Values that are not integers in 0..kMaxIndexKey are skipped.
  virtual void Build(TDBStorageCore& storage, TObjectType objectType, std::uint16_t propertyId);
  virtual TBasicDataObject* Find(std::uint32_t key) const {
    if (key > FMaxKey) return nullptr;
    const auto* slot = FSlots.Find(key);
    return slot ? *slot : nullptr;
  }

private:
  TKeyedSlots<TBasicDataObject*> FSlots;
  std::uint32_t FMaxKey = 0;
};

} // namespace Dbstorage
