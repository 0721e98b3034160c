// Sets of column ids carried by data objects: changed, store-skip, retrieve and retrieve-skip.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// A set of the values Low..High, one bit per value (small enough for the allocator's fast path,
// which matters to objects that make a set for every part of a tree).
template <typename T, T Low, T High>
class TLargeSet {
public:
  static constexpr uint32_t Length = static_cast<uint32_t>(High - Low + 1);

  TLargeSet() : FWords(new uint64_t[kWords]()) {}
  TLargeSet(const TLargeSet& other) : TLargeSet() { CopyFrom(other); }
  TLargeSet& operator=(const TLargeSet& other) {
    CopyFrom(other);
    return *this;
  }

  bool Contains(T v) const { return InRange(v) && (FWords[Word(v)] & Bit(v)) != 0; }
  void Include(T v) {
    if (InRange(v)) FWords[Word(v)] |= Bit(v);
  }
  void Exclude(T v) {
    if (InRange(v)) FWords[Word(v)] &= ~Bit(v);
  }
  bool IsEmpty() const {
    for (uint32_t i = 0; i < kWords; ++i)
      if (FWords[i] != 0) return false;
    return true;
  }
  void CopyFrom(const TLargeSet& other) {
    if (&other != this) std::memcpy(FWords.get(), other.FWords.get(), kWords * sizeof(uint64_t));
  }
  void UnionWith(const TLargeSet& other) {
    for (uint32_t i = 0; i < kWords; ++i) FWords[i] |= other.FWords[i];
  }
  void Clear() { std::memset(FWords.get(), 0, kWords * sizeof(uint64_t)); }

private:
  static constexpr uint32_t kWords = (Length + 63) / 64;
  static bool InRange(T v) { return v >= Low && v <= High; }
  static uint32_t Word(T v) { return static_cast<uint32_t>(v - Low) / 64; }
  static uint64_t Bit(T v) { return uint64_t{1} << (static_cast<uint32_t>(v - Low) % 64); }
  std::unique_ptr<uint64_t[]> FWords;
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
