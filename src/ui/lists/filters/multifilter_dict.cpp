// The value dictionary of the multi-value filters.
#include "ui/lists/filters/multifilter_dict.h"

#include "core/base/locale_conv.h"

#include <unordered_set>

// Keeps the values of a column and their ticks, comparing values by their lower-case form. The
// marks live in the items; the ticked and unticked lists, the folded index and FMarks are copies
// taken by RebuildIndex. Methods that change items or marks do not refresh these copies, so a
// caller ends its changes with RebuildIndex.
std::string TMultifilterDict::CaptionOf(const std::string& value) { return value.empty() ? "(pusty)" : value; }

TMultifilterDictItem* TMultifilterDict::AddItem(const std::string& value, bool checked) {
  auto* item = new TMultifilterDictItem{value, CaptionOf(value), checked, LowerCaseLocale(value)};
  Add(item);
  return item;
}

void TMultifilterDict::Fill(const std::vector<std::string>& values, bool defaultCheck) {
  const uint32_t n = Count();
  // Counts the ticks as of the last RebuildIndex, while n is the current number of items.
  const uint32_t k = CheckedCount();
  std::unordered_set<std::string> remembered;
  bool rememberedChecked = false;
  if (n != 0) {
    if (k == n) {
      defaultCheck = true;
    } else if (k == 0) {
      defaultCheck = false;
    } else {
      // Remembers the smaller side: with 2 of 5 ticked, the two ticked values are kept and new
      // ones arrive unticked. A tie, 2 of 4, remembers the unticked ones, so new values arrive
      // ticked.
      rememberedChecked = n - k > k;
      defaultCheck = !rememberedChecked;
      for (uint32_t i = 0; i < n; ++i)
        if (At(i)->FChecked == rememberedChecked) remembered.insert(At(i)->FFolded);
    }
  }
  Clear();
  // These lists hold plain pointers to the items just cleared, so they must be emptied too.
  FChecked.clear();
  FUnchecked.clear();
  for (const std::string& value : values) AddItem(value, defaultCheck);
  if (!remembered.empty())
    for (uint32_t i = 0; i < Count(); ++i)
      if (remembered.count(At(i)->FFolded)) At(i)->FChecked = rememberedChecked;
  ++FGeneration;
}

void TMultifilterDict::LoadChecked(const std::vector<std::string>& values, uint32_t rows, bool positive,
                                   bool defaultCheck) {
  if (rows < values.size()) return;
  const uint32_t saved = static_cast<uint32_t>(values.size());
  // The number of ticked values at saving time: 3 values saved as unticked out of 10 rows give 7,
  // so the others are ticked. An even split, 5 of 10, leaves them unticked.
  const uint32_t c = positive ? saved : rows - saved;
  bool others = defaultCheck;
  if (rows != 0) others = c == rows ? true : c == 0 ? false : c > rows - c;
  std::unordered_set<std::string> savedFolded;
  for (const std::string& v : values) savedFolded.insert(LowerCaseLocale(v));
  for (uint32_t i = 0; i < Count(); ++i) At(i)->FChecked = savedFolded.count(At(i)->FFolded) ? positive : others;
}

TMultifilterDictItem* TMultifilterDict::FindItem(const std::string& text) const {
  const std::string folded = LowerCaseLocale(text);
  for (uint32_t i = 0; i < Count(); ++i)
    if (At(i)->FFolded == folded) return At(i);
  return nullptr;
}

// Reads the items themselves, so it sees marks not yet indexed.
TMultifilterDictItem* TMultifilterDict::FirstChecked() const {
  for (uint32_t i = 0; i < Count(); ++i)
    if (At(i)->FChecked) return At(i);
  return nullptr;
}

TMultifilterDictItem* TMultifilterDict::CheckValue(const std::string& text) {
  if (TMultifilterDictItem* item = FindItem(text)) {
    item->FChecked = true;
    return item;
  }
  // An unknown value is added at the end, already ticked.
  return AddItem(text, true);
}

void TMultifilterDict::UncheckAll() {
  for (uint32_t i = 0; i < Count(); ++i) At(i)->FChecked = false;
}

void TMultifilterDict::CheckAll() {
  for (uint32_t i = 0; i < Count(); ++i) At(i)->FChecked = true;
}

void TMultifilterDict::RebuildIndex() {
  FChecked.clear();
  FUnchecked.clear();
  FFoldedIndex.clear();
  FMarks.assign(Count(), 0);
  for (uint32_t i = 0; i < Count(); ++i) {
    TMultifilterDictItem* item = At(i);
    (item->FChecked ? FChecked : FUnchecked).push_back(item);
    FMarks[i] = item->FChecked ? 1 : 0;
    // Of values that differ only in case, the first keeps its place.
    FFoldedIndex.try_emplace(item->FFolded, i);
  }
}
