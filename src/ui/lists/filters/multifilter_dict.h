// TMultifilterDict: the distinct values of a column with a tick mark each, as the multi-value
// filters offer them, with indexes of the ticked and unticked values.
#pragma once

#include "core/objects/common_container.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct TMultifilterDictItem {
  std::string FValue;
  std::string FCaption; // the value, or "(pusty)" for the empty value
  bool FChecked = false;
  std::string FFolded; // the value in lower case
};

class TMultifilterDict : public CommonContainer<TMultifilterDictItem> {
public:
  TMultifilterDict() { SetOwnsObjects(true); }

  // The counts and positional reads answer from the indexes of the last RebuildIndex.
  virtual uint32_t CheckedCount() const { return static_cast<uint32_t>(FChecked.size()); }
  virtual uint32_t UncheckedCount() const { return static_cast<uint32_t>(FUnchecked.size()); }
  virtual TMultifilterDictItem* CheckedAt(uint32_t i) const { return FChecked[i]; }
  virtual TMultifilterDictItem* UncheckedAt(uint32_t i) const { return FUnchecked[i]; }
  // Rebuilds the items from the values; every value keeps its mark, a new one takes the mark of
  // the majority (defaultCheck when the dictionary was empty).
  virtual void Fill(const std::vector<std::string>& values, bool defaultCheck);
  // Marks from a saved state: the saved values get `positive`, the others the majority's mark
  // at saving time. Nothing changes when rows is smaller than the number of saved values.
  virtual void LoadChecked(const std::vector<std::string>& values, uint32_t rows, bool positive, bool defaultCheck);
  // Letter case ignored; null when none.
  virtual TMultifilterDictItem* FindItem(const std::string& text) const;
  virtual TMultifilterDictItem* FirstChecked() const;
  virtual TMultifilterDictItem* CheckValue(const std::string& text);
  virtual void UncheckAll();
  virtual void CheckAll();
  virtual void RebuildIndex();

  // The place of every folded value (as of the last RebuildIndex) and the marks by place.
  const std::unordered_map<std::string, uint32_t>& FoldedIndex() const { return FFoldedIndex; }
  bool IsCheckedAt(uint32_t place) const { return place < FMarks.size() && FMarks[place] != 0; }
  // Changes with every Fill.
  uint64_t Generation() const { return FGeneration; }

  static std::string CaptionOf(const std::string& value);

private:
  TMultifilterDictItem* AddItem(const std::string& value, bool checked);

  std::vector<TMultifilterDictItem*> FChecked;
  std::vector<TMultifilterDictItem*> FUnchecked;
  std::unordered_map<std::string, uint32_t> FFoldedIndex;
  std::vector<uint8_t> FMarks;
  uint64_t FGeneration = 1;
};
