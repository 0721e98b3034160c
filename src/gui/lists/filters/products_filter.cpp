// The products filter.
#include "gui/lists/filters/products_filter.h"

#include "base/locale_conv.h"
#include "basics/ascii_text.h"
#include "gui/lists/filters/list_filter.h"
#include "objects/select_result.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

std::vector<std::string> CaseDistinctValues(const std::vector<std::string>& values) {
  // The first spelling of each group in the Polish order stands for the group; the groups in the
  // order of the texts that stand for them (those of one group share their order without case).
  std::unordered_map<std::string, std::size_t> groupOf;
  std::vector<const std::string*> chosen;
  for (const std::string& v : values) {
    const auto [it, added] = groupOf.try_emplace(LowerCaseLocale(v), chosen.size());
    if (added) chosen.push_back(&v);
    else if (CompareTextsLocale(v, *chosen[it->second]) < 0) chosen[it->second] = &v;
  }
  std::vector<TLocaleSortKey> keys;
  keys.reserve(chosen.size());
  for (const std::string* text : chosen) keys.push_back(LocaleSortKey(*text));
  std::sort(keys.begin(), keys.end(), [](const TLocaleSortKey& a, const TLocaleSortKey& b) {
    return CompareLocaleSortKeys(a, b) < 0;
  });
  std::vector<std::string> distinct;
  distinct.reserve(keys.size());
  for (const TLocaleSortKey& key : keys) distinct.emplace_back(key.Text);
  return distinct;
}

void TProductsFilterWnd::LoadDistinctValues(const TSelectResult& result, uint32_t columnId) {
  const int32_t column = result.IndexOfColumn(columnId);
  std::vector<std::string> spellings;
  if (column >= 0) {
    const bool raw =
        IsRawDistinctMode(FFilter ? FFilter->FKind : fkText, result.ColumnType(static_cast<uint32_t>(column)));
    std::unordered_set<std::string> seen;
    for (uint32_t r = 0; r < result.RecordCount(); ++r) {
      const TSelectField* field = result.RecordAt(r)->FieldAt(static_cast<uint32_t>(column));
      std::string text;
      if (field) text = raw || field->Display().empty() ? std::string(TrimAsciiBlanks(field->Value())) : field->Display();
      if (seen.insert(text).second) spellings.push_back(std::move(text));
    }
  }
  FillValueCombo(spellings);
}

void TProductsFilterWnd::FillValueCombo(const std::vector<std::string>& list) {
  TListFilterWnd::FillValueCombo(CaseDistinctValues(list));
}
