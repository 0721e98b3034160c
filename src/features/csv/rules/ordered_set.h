// TOrderedSet: distinct values kept in the order they were added (the column sets of the CSV
// exchange).
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <class T>
class TOrderedSet {
public:
  TOrderedSet() = default;
  TOrderedSet(std::initializer_list<T> values) {
    for (const T& value : values) Add(value);
  }

  // Appends the value when it is absent.
  TOrderedSet& Add(const T& value) {
    if (!Contains(value)) FValues.push_back(value);
    return *this;
  }
  bool Contains(const T& value) const { return std::find(FValues.begin(), FValues.end(), value) != FValues.end(); }
  std::size_t Count() const { return FValues.size(); }
  bool IsEmpty() const { return FValues.empty(); }
  const T& At(std::size_t index) const { return FValues.at(index); }
  TOrderedSet Copy() const { return *this; }
  // Removes the value; the others keep their order.
  void Remove(const T& value) { FValues.erase(std::remove(FValues.begin(), FValues.end(), value), FValues.end()); }
  void Clear() { FValues.clear(); }

  // Appends the values of the other set that are not yet here, in its order.
  TOrderedSet& UnionWith(const TOrderedSet& other) {
    for (const T& value : other.FValues) Add(value);
    return *this;
  }
  // This set followed by the values of the other that are not in it.
  TOrderedSet Union(const TOrderedSet& other) const { return Copy().UnionWith(other); }

  const std::vector<T>& Values() const { return FValues; }
  auto begin() const { return FValues.begin(); }
  auto end() const { return FValues.end(); }
  bool operator==(const TOrderedSet& other) const = default;

private:
  std::vector<T> FValues;
};
