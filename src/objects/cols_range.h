// Sets of column ids carried by data objects: changed, store-skip, retrieve and retrieve-skip.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// A set of the values Low..High, one byte per value.
template <typename T, T Low, T High>
class TLargeSet {
public:
  static constexpr uint32_t Length = static_cast<uint32_t>(High - Low + 1);

  TLargeSet() : FBytes(new uint8_t[Length]()) {}
  TLargeSet(const TLargeSet& other) : TLargeSet() { CopyFrom(other); }
  TLargeSet& operator=(const TLargeSet& other) {
    CopyFrom(other);
    return *this;
  }

  bool Contains(T v) const { return InRange(v) && FBytes[v - Low] != 0; }
  void Include(T v) {
    if (InRange(v)) FBytes[v - Low] = 1;
  }
  void Exclude(T v) {
    if (InRange(v)) FBytes[v - Low] = 0;
  }
  bool IsEmpty() const {
    for (uint32_t i = 0; i < Length; ++i)
      if (FBytes[i] != 0) return false;
    return true;
  }
  void CopyFrom(const TLargeSet& other) {
    if (&other != this) std::memcpy(FBytes.get(), other.FBytes.get(), Length);
  }
  void UnionWith(const TLargeSet& other) {
    for (uint32_t i = 0; i < Length; ++i)
      if (other.FBytes[i] != 0) FBytes[i] = 1;
  }
  void Clear() { std::memset(FBytes.get(), 0, Length); }

private:
  static bool InRange(T v) { return v >= Low && v <= High; }
  std::unique_ptr<uint8_t[]> FBytes;
};

using TColumnSet = TLargeSet<unsigned int, 0, 4096>;

// A column set allocated on its first member; an absent set is empty.
class TSmartColsRange {
public:
  TSmartColsRange() = default;
  TSmartColsRange(const TSmartColsRange& other) { Assign(other); }
  explicit TSmartColsRange(const TColumnSet& set) { AssignSet(set); }
  virtual ~TSmartColsRange() = default;

  virtual void Assign(const TSmartColsRange& other);
  virtual TSmartColsRange& operator=(const TSmartColsRange& other);
  virtual void AssignSet(const TColumnSet& set);
  virtual TSmartColsRange& operator=(const TColumnSet& set);
  virtual void Clear();
  virtual bool Contains(unsigned int column) const;
  // Empties the list, then appends every member in ascending order.
  virtual void GetColumns(std::vector<uint32_t>& list) const;
  virtual bool IsEmpty() const;
  // Only when a set exists: replaces it by a freshly allocated one.
  virtual void Reset();
  virtual TSmartColsRange& Include(unsigned int column);
  virtual TSmartColsRange& Exclude(unsigned int column);
  virtual TSmartColsRange& Union(const TSmartColsRange& other);

  bool IsAllocated() const { return FSet != nullptr; }

protected:
  // Gives the range a new empty set; called only when it has none.
  virtual void Allocate();
  std::unique_ptr<TColumnSet> FSet;
};

// The retrieve set: a newly allocated set already holds column 0 (all columns).
class TRetrieveColsRange : public TSmartColsRange {
public:
  TRetrieveColsRange() = default;
  TRetrieveColsRange(const TRetrieveColsRange& other) : TSmartColsRange() { Assign(other); }
  ~TRetrieveColsRange() override = default;

  TSmartColsRange& operator=(const TSmartColsRange& other) override;
  TRetrieveColsRange& operator=(const TRetrieveColsRange& other) {
    Assign(other);
    return *this;
  }
  using TSmartColsRange::operator=;

protected:
  void Allocate() override;
};
