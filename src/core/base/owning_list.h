// TCommonContainer: the small ordered list of objects, owning by default, under the language
// lists, the numbering and message templates and the fiscal device registry.
#pragma once

#include <cstdint>
#include <vector>

// The root of the objects kept in a TCommonContainer.
class TCommonObject {
public:
  virtual ~TCommonObject() = default;
  // Lets descendants default their own comparison; the root holds no state.
  bool operator==(const TCommonObject&) const = default;
};

// Slots grow in steps of 100. The same object may stand twice. Out-of-range indexes give
// nullptr, -1 or false; no operation raises an error.
class TCommonContainer {
public:
  TCommonContainer();
  TCommonContainer(const TCommonContainer&) = delete;
  TCommonContainer& operator=(const TCommonContainer&) = delete;
  virtual ~TCommonContainer();

  virtual TCommonObject* getPointer(std::int32_t index) const;
  virtual std::int32_t getIndex(const TCommonObject* object) const;
  virtual TCommonObject* getFirst() const;
  virtual TCommonObject* getLast() const;
  virtual std::int32_t getCount() const;
  // Index of the last element, -1 when empty.
  virtual std::int32_t getZeroCount() const;
  // Takes the first occurrence out, freeing it when asked.
  virtual bool Remove(TCommonObject* object, bool free);
  virtual void Add(TCommonObject* object);
  // Remove(object, FOwns).
  virtual bool Delete(TCommonObject* object);
  virtual bool Delete(std::int32_t index);
  // Takes the object out without freeing it.
  virtual bool RemovePointer(TCommonObject* object);
  virtual void Swap(std::int32_t index1, std::int32_t index2);
  virtual void Swap(TCommonObject* object1, TCommonObject* object2);
  // Frees every element when owning, then drops all slots (capacity 0).
  virtual void Clear();
  // Drops all slots without freeing the elements.
  virtual void ClearPointers();

  std::int32_t Capacity() const { return FSize; }

  // The list frees the objects it deletes or clears.
  bool FOwns = true;

protected:
  std::vector<TCommonObject*> FRecords;
  std::int32_t FTop = -1;
  std::int32_t FSize = 0;
};

// A TCommonContainer of one element class, with typed accessors (checked as that class).
template <class T>
class TTypedCommonContainer : public TCommonContainer {
public:
  T* getPointer(std::int32_t index) const override { return dynamic_cast<T*>(TCommonContainer::getPointer(index)); }
  T* getFirst() const override { return dynamic_cast<T*>(TCommonContainer::getFirst()); }
  T* getLast() const override { return dynamic_cast<T*>(TCommonContainer::getLast()); }
  T* First() const { return getFirst(); }
  T* Last() const { return getLast(); }
};
