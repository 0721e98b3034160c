// CommonContainer<T>: the ordered, optionally owning collection of object pointers, and its
// iterator CommonIterator<T>.
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

template <class T>
class CommonIterator;

// Elements are named by identity (pointer equality). Null entries and repeated pointers are
// allowed. An owning container deletes an element when Remove or Delete takes it out, when it is
// cleared and when it is destroyed; every other operation leaves the elements alive.
// Index arguments are unsigned, so a negative index given by a caller lies beyond every end.
template <class T>
class CommonContainer {
public:
  CommonContainer() = default;
  CommonContainer(const CommonContainer&) = delete;
  CommonContainer& operator=(const CommonContainer&) = delete;
  // Clears with this class's own Clear: a derived class clears its own parts first.
  virtual ~CommonContainer() { CommonContainer::Clear(); }

  // The entry at index; the index must be below Count.
  T* At(std::uint32_t index) const {
    assert(index < FItems.size() && "CommonContainer::At: index beyond the last entry");
    return FItems[index];
  }

  // Index of the first entry equal to element, -1 when none is.
  virtual std::int32_t IndexOf(const T* element) const {
    for (std::size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i] == element) return static_cast<std::int32_t>(i);
    return -1;
  }
  virtual std::int32_t Find(const T* element) const { return IndexOf(element); }

  // Places element at exactly target (a target beyond the last index means the last index).
  virtual bool MoveTo(T* element, std::uint32_t target) {
    const std::int32_t found = IndexOf(element);
    if (found < 0) return false;
    const std::uint32_t index = static_cast<std::uint32_t>(found);
    if (target > Count() - 1) target = Count() - 1;
    if (target == index) return true;
    T* kept = FItems[index];
    if (target > index) {
      for (std::uint32_t i = index; i < target; ++i) FItems[i] = FItems[i + 1];
    } else {
      for (std::uint32_t i = index; i > target; --i) FItems[i] = FItems[i - 1];
    }
    FItems[target] = kept;
    return true;
  }

  virtual CommonIterator<T> Begin();
  // An iterator on the last entry (index -1 when empty), not behind it.
  virtual CommonIterator<T> End();

  virtual std::uint32_t Count() const { return static_cast<std::uint32_t>(FItems.size()); }
  virtual std::int32_t LastIndex() const { return static_cast<std::int32_t>(FItems.size()) - 1; }
  virtual void SetOwnsObjects(bool owns) { FOwnsObjects = owns; }
  virtual bool OwnsObjects() const { return FOwnsObjects; }

  // Appends element (null and duplicates accepted); gives its index.
  virtual std::int32_t Add(T* element) {
    FItems.push_back(element);
    return LastIndex();
  }
  // Inserts in front of the entry at index; an index not below Count appends.
  virtual void Insert(T* element, std::uint32_t index) {
    if (index < FItems.size())
      FItems.insert(FItems.begin() + index, element);
    else
      FItems.push_back(element);
  }

  virtual bool Remove(T* element) {
    const std::int32_t index = IndexOf(element);
    if (index < 0) return false;
    TakeOut(static_cast<std::uint32_t>(index), FOwnsObjects);
    return true;
  }
  virtual bool Delete(std::uint32_t index) {
    if (index >= FItems.size()) return false;
    TakeOut(index, FOwnsObjects);
    return true;
  }
  // As Remove and Delete, but the element goes back to the caller.
  virtual bool Extract(T* element) {
    const std::int32_t index = IndexOf(element);
    if (index < 0) return false;
    TakeOut(static_cast<std::uint32_t>(index), false);
    return true;
  }
  virtual bool ExtractAt(std::uint32_t index) {
    if (index >= FItems.size()) return false;
    TakeOut(index, false);
    return true;
  }
  // Sets the entry to null without deleting its element; Count does not change.
  virtual bool ClearAt(std::uint32_t index) {
    if (index >= FItems.size()) return false;
    FItems[index] = nullptr;
    return true;
  }

  // Moves element directly in front of other.
  virtual bool MoveBefore(T* element, T* other) {
    const std::int32_t from = IndexOf(element);
    const std::int32_t to = IndexOf(other);
    if (from < 0 || to < 0) return false;
    return Move(static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to));
  }
  // Moves element directly in front of the element standing at index.
  virtual bool MoveItemTo(T* element, std::uint32_t index) {
    const std::int32_t from = IndexOf(element);
    if (from < 0) return false;
    return Move(static_cast<std::uint32_t>(from), index);
  }
  // Moves the entry at from directly in front of the entry at to. False, changing nothing, when
  // the indexes are equal, either is not below Count, or either entry is null.
  virtual bool Move(std::uint32_t from, std::uint32_t to) {
    if (from == to) return false;
    if (from >= Count() || to >= Count()) return false;
    if (FItems[from] == nullptr || FItems[to] == nullptr) return false;
    Insert(FItems[from], to);
    ExtractAt(from < to ? from : from + 1);
    return true;
  }
  // Swaps the first entries of the two elements.
  virtual bool Exchange(T* element, T* other) {
    const std::int32_t a = IndexOf(element);
    const std::int32_t b = IndexOf(other);
    if (a < 0 || b < 0) return false;
    FItems[static_cast<std::size_t>(a)] = other;
    FItems[static_cast<std::size_t>(b)] = element;
    return true;
  }
  // Appends the other container's entries (pointers only; ownership flags unchanged).
  // Given this container itself, it does nothing.
  virtual void AddAll(const CommonContainer<T>& other) {
    if (&other == this) return;
    for (std::uint32_t i = 0; i < other.Count(); ++i) Add(other.FItems[i]);
  }
  // When owning, deletes every non-null element in index order; then removes all entries.
  virtual void Clear() {
    if (FOwnsObjects) {
      for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i] != nullptr) delete FItems[i];
    }
    FItems.clear();
  }

protected:
  friend class CommonIterator<T>;
  std::vector<T*> FItems;
  bool FOwnsObjects = true;

private:
  // Removes the entry at index, deleting its element first when asked. The entry stays in the
  // container while the element's destructor runs; should that destructor take its own entry
  // out, it is not removed a second time.
  void TakeOut(std::uint32_t index, bool deleteElement) {
    T* element = FItems[index];
    if (deleteElement && element != nullptr) {
      delete element;
      if (index >= FItems.size() || FItems[index] != element) {
        for (index = 0; index < FItems.size() && FItems[index] != element; ++index) {
        }
        if (index >= FItems.size()) return;
      }
    }
    FItems.erase(FItems.begin() + index);
  }
};

// A position in a CommonContainer<T>. It is not told of changes to the container; reading and
// writing at a position beyond the last entry gives null and writes nothing.
template <class T>
class CommonIterator {
public:
  CommonIterator(CommonContainer<T>* container, std::int32_t index) : FIndex(index), FContainer(container) {}
  virtual ~CommonIterator() = default;

  // Stores other's current element in this iterator's entry (the old one is not deleted).
  virtual CommonIterator& AssignElement(CommonIterator other) { return SetCurrent(other.CurrentOrNull()); }
  // Stores element in the current entry (the old one is not deleted).
  virtual CommonIterator& SetCurrent(T* element) {
    Normalize();
    if (OnEntry()) FContainer->FItems[static_cast<std::size_t>(FIndex)] = element;
    return *this;
  }
  virtual T* CurrentOrNull() {
    Normalize();
    return OnEntry() ? FContainer->At(static_cast<std::uint32_t>(FIndex)) : nullptr;
  }
  // The current element; null on an empty container or beyond the last entry.
  virtual T* Current() { return CurrentOrNull(); }
  virtual bool Next() {
    Normalize();
    if (FContainer->LastIndex() <= FIndex) return false;
    ++FIndex;
    return true;
  }
  virtual bool Prev() {
    if (FIndex <= 0) return false;
    --FIndex;
    return true;
  }
  virtual bool Equals(const CommonIterator& other) const { return FIndex == other.FIndex; }
  virtual bool NotEquals(const CommonIterator& other) const { return FIndex != other.FIndex; }
  virtual bool Greater(const CommonIterator& other) const { return FIndex > other.FIndex; }
  virtual bool Less(const CommonIterator& other) const { return FIndex < other.FIndex; }
  virtual bool GreaterOrEqual(const CommonIterator& other) const { return FIndex >= other.FIndex; }
  virtual bool LessOrEqual(const CommonIterator& other) const { return FIndex <= other.FIndex; }
  virtual bool IsFirst() const { return FIndex == 0; }
  virtual bool IsLast() const { return FIndex == FContainer->LastIndex(); }
  virtual std::int32_t Index() const { return FIndex; }

  // -1 on an empty container, else a negative index becomes 0.
  void Normalize() {
    if (FContainer->Count() == 0)
      FIndex = -1;
    else if (FIndex < 0)
      FIndex = 0;
  }

private:
  bool OnEntry() const { return FIndex >= 0 && static_cast<std::uint32_t>(FIndex) < FContainer->Count(); }
  std::int32_t FIndex;
  CommonContainer<T>* FContainer;
};

template <class T>
CommonIterator<T> CommonContainer<T>::Begin() {
  return CommonIterator<T>(this, 0);
}
template <class T>
CommonIterator<T> CommonContainer<T>::End() {
  return CommonIterator<T>(this, LastIndex());
}
