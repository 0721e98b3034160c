// Sets of column ids carried by data objects.
#include "core/objects/cols_range.h"

void TSmartColsRange::Allocate() { FSet = std::make_unique<TColumnSet>(); }

void TSmartColsRange::Assign(const TSmartColsRange& other) {
  if (&other == this) return;
  // An absent source frees this set instead of emptying it, so IsAllocated follows the source.
  if (!other.FSet) {
    FSet.reset();
    return;
  }
  if (!FSet) Allocate();
  // The copy overwrites every word, so column 0 put in by TRetrieveColsRange::Allocate does not
  // survive an assignment.
  FSet->CopyFrom(*other.FSet);
}

TSmartColsRange& TSmartColsRange::operator=(const TSmartColsRange& other) {
  Assign(other);
  return *this;
}

void TSmartColsRange::AssignSet(const TColumnSet& set) {
  if (!FSet) Allocate();
  FSet->CopyFrom(set);
}

TSmartColsRange& TSmartColsRange::operator=(const TColumnSet& set) {
  AssignSet(set);
  return *this;
}

void TSmartColsRange::Clear() { FSet.reset(); }

bool TSmartColsRange::Contains(unsigned int column) const { return FSet && FSet->Contains(column); }

void TSmartColsRange::GetColumns(std::vector<uint32_t>& list) const {
  list.clear();
  if (!FSet) return;
  for (unsigned int v = 0; v < TColumnSet::Length; ++v)
    if (FSet->Contains(v)) list.push_back(v);
}

bool TSmartColsRange::IsEmpty() const { return !FSet || FSet->IsEmpty(); }

void TSmartColsRange::Reset() {
  if (!FSet) return;
  FSet.reset();
  // Allocate is virtual: after a reset a plain range is empty, while a retrieve range holds column
  // 0 again.
  Allocate();
}

TSmartColsRange& TSmartColsRange::Include(unsigned int column) {
  if (!FSet) Allocate();
  FSet->Include(column);
  return *this;
}

TSmartColsRange& TSmartColsRange::Exclude(unsigned int column) {
  // Excluding from an absent set still allocates it. On a retrieve range Exclude(7) therefore
  // leaves {0}, and Exclude(0) leaves an allocated set with no members.
  if (!FSet) Allocate();
  FSet->Exclude(column);
  return *this;
}

TSmartColsRange& TSmartColsRange::Union(const TSmartColsRange& other) {
  if (!other.FSet) return *this;
  // An absent retrieve range gains column 0 here before the merge, so a union with {8} gives {0,
  // 8}.
  if (!FSet) Allocate();
  FSet->UnionWith(*other.FSet);
  return *this;
}

void TRetrieveColsRange::Allocate() {
  FSet = std::make_unique<TColumnSet>();
  FSet->Include(0);
}

TSmartColsRange& TRetrieveColsRange::operator=(const TSmartColsRange& other) {
  Assign(other);
  return *this;
}
