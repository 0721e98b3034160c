// The products filter.
#include "gui/lists/filters/products_filter.h"

#include "base/locale_conv.h"
#include "basics/ascii_text.h"
#include "gui/lists/filters/list_filter.h"
#include "objects/select_result.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

std::vector<std::string> CaseDistinctValues(std::span<const std::string_view> values) {
  // The lower-case forms of all values in one buffer (a list may hold a hundred thousand).
  std::string lower;
  std::vector<std::size_t> ends;
  ends.reserve(values.size());
  for (std::string_view v : values) {
    AppendLowerCaseLocale(lower, v);
    ends.push_back(lower.size());
  }
  const auto lowerOf = [&](std::size_t i) {
    const std::size_t begin = i == 0 ? 0 : ends[i - 1];
    return std::string_view(lower).substr(begin, ends[i] - begin);
  };
  // The first spelling of each group in the Polish order stands for the group; the groups in the
  // order of the texts that stand for them (those of one group share their order without case).
  std::unordered_map<std::string_view, std::size_t> groupOf;
  groupOf.reserve(values.size());
  std::vector<std::size_t> chosen;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto [it, added] = groupOf.try_emplace(lowerOf(i), chosen.size());
    if (added) chosen.push_back(i);
    else if (CompareTextsLocale(values[i], values[chosen[it->second]]) < 0) chosen[it->second] = i;
  }
  std::vector<std::string> keys;
  keys.reserve(chosen.size());
  for (std::size_t i : chosen) keys.push_back(CollationKey(values[i]));
  std::vector<std::size_t> order(chosen.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<std::string> distinct;
  distinct.reserve(order.size());
  for (std::size_t k : order) distinct.emplace_back(values[chosen[k]]);
  return distinct;
}

std::vector<std::string> CaseDistinctValues(const std::vector<std::string>& values) {
  const std::vector<std::string_view> views(values.begin(), values.end());
  return CaseDistinctValues(views);
}

void TProductsFilterWnd::LoadDistinctValues(const TSelectResult& result, uint32_t columnId) {
  const int32_t column = result.IndexOfColumn(columnId);
  // Views of the result's texts, which stay as they are while the box is filled.
  std::vector<std::string_view> spellings;
  if (column >= 0) {
    const bool raw =
        IsRawDistinctMode(FFilter ? FFilter->FKind : fkText, result.ColumnType(static_cast<uint32_t>(column)));
    std::unordered_set<std::string_view> seen;
    seen.reserve(result.RecordCount());
    for (uint32_t r = 0; r < result.RecordCount(); ++r) {
      const TSelectField* field = result.RecordAt(r)->FieldAt(static_cast<uint32_t>(column));
      std::string_view text;
      if (field) text = raw || field->Display().empty() ? TrimAsciiBlanks(field->Value()) : std::string_view(field->Display());
      if (seen.insert(text).second) spellings.push_back(text);
    }
  }
  TListFilterWnd::FillValueCombo(CaseDistinctValues(spellings));
}

void TProductsFilterWnd::FillValueCombo(const std::vector<std::string>& list) {
  TListFilterWnd::FillValueCombo(CaseDistinctValues(list));
}
