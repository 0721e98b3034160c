// The bases of every old record and record container.
#include "features/legacy/rules/legacy_base.h"

#include <algorithm>

TLegacy_BasicDataObject* TLegacy_BasicContainer::GetPointer(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return FRecords[static_cast<std::size_t>(index)];
}

int TLegacy_BasicContainer::GetIndex(const TLegacy_BasicDataObject* record) const {
  const auto found = std::find(FRecords.begin(), FRecords.end(), record);
  return found == FRecords.end() ? -1 : static_cast<int>(found - FRecords.begin());
}

bool TLegacy_BasicContainer::Remove(TLegacy_BasicDataObject* record, bool free) {
  const int index = GetIndex(record);
  if (index < 0) return false;
  FRecords.erase(FRecords.begin() + index);
  if (free) delete record;
  return true;
}

void TLegacy_BasicContainer::Add(TLegacy_BasicDataObject* record) {
  // The array itself grows geometrically; FSize keeps the old program's steps of 100.
  if (FRecords.size() >= FSize) FSize += kCapacityStep;
  FRecords.push_back(record);
}

void TLegacy_BasicContainer::ClearOwned() {
  // The records leave the array before they are freed, so that a record whose destructor looks at
  // its neighbours (a payment document leaving its invoice) never meets a freed one.
  std::vector<TLegacy_BasicDataObject*> records;
  records.swap(FRecords);
  if (FOwns) {
    for (auto* record : records) delete record;
  }
  FSize = 0;
}

void TLegacy_BasicContainer::Clear() { ClearOwned(); }

void TLegacy_BasicContainer::ClearPointers() {
  FRecords.clear();
  FRecords.shrink_to_fit();
  FSize = 0;
}

int TLegacy_BasicContainer::FindIndexByKeyID(std::string_view key) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (FRecords[static_cast<std::size_t>(i)]->IDKey() == key) return i;
  }
  return -1;
}

TLegacy_BasicDataObject* TLegacy_BasicContainer::FindPointerByKeyID(std::string_view key) const {
  return GetPointer(FindIndexByKeyID(key));
}
