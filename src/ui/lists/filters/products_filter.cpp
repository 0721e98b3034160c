// The products filter.
#include "ui/lists/filters/products_filter.h"

#include "core/base/locale_conv.h"
#include "core/basics/ascii_text.h"
#include "core/objects/select_result.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/text_run.h"

#include <QStringList>

#include <algorithm>
#include <numeric>
#include <unordered_map>

std::vector<std::size_t> CaseDistinctOrder(std::span<const std::string_view> values) {
  TTextRun lower;
  lower.Reserve(values.size());
  for (std::string_view v : values) {
    AppendLowerCaseLocale(lower.Buffer(), v);
    lower.EndText();
  }
  // The first spelling of each group in the Polish order stands for the group; the groups in the
  // order of the texts that stand for them (those of one group share their order without case).
  std::unordered_map<std::string_view, std::size_t> groupOf;
  groupOf.reserve(values.size());
  std::vector<std::size_t> chosen;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto [it, added] = groupOf.try_emplace(lower[i], chosen.size());
    if (added) {
      chosen.push_back(i);
      continue;
    }
    const std::string_view standing = values[chosen[it->second]];
    if (values[i] != standing && CompareTextsLocale(values[i], standing) < 0) chosen[it->second] = i;
  }
  TTextRun keys;
  keys.Reserve(chosen.size());
  for (std::size_t i : chosen) {
    AppendCollationKey(keys.Buffer(), values[i]);
    keys.EndText();
  }
  std::vector<std::size_t> order(chosen.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  for (std::size_t& k : order) k = chosen[k];
  return order;
}

std::vector<std::string> CaseDistinctValues(const std::vector<std::string>& values) {
  const std::vector<std::string_view> views(values.begin(), values.end());
  std::vector<std::string> distinct;
  for (std::size_t i : CaseDistinctOrder(views)) distinct.push_back(values[i]);
  return distinct;
}

QStringList TProductsFilterWnd::ValueItems(const TSelectResult& result, uint32_t columnId) const {
  const int32_t column = result.IndexOfColumn(columnId);
  // Views of the result's texts, which stay as they are while the box is filled; a repeated one
  // joins its group like any other spelling of it.
  std::vector<std::string_view> spellings;
  if (column >= 0) {
    const bool raw =
        IsRawDistinctMode(FFilter ? FFilter->FKind : fkText, result.ColumnType(static_cast<uint32_t>(column)));
    spellings.reserve(result.RecordCount());
    for (uint32_t r = 0; r < result.RecordCount(); ++r) {
      const TSelectField* field = result.RecordAt(r)->FieldAt(static_cast<uint32_t>(column));
      std::string_view text;
      if (field)
        text = raw || field->Display().empty() ? TrimAsciiBlanks(field->Value()) : std::string_view(field->Display());
      spellings.push_back(text);
    }
  }
  const std::vector<std::size_t> order = CaseDistinctOrder(spellings);
  QStringList items;
  items.reserve(static_cast<qsizetype>(order.size()));
  for (std::size_t i : order)
    items.push_back(QString::fromUtf8(spellings[i].data(), static_cast<qsizetype>(spellings[i].size())));
  return items;
}

void TProductsFilterWnd::FillValueCombo(const std::vector<std::string>& list) {
  TListFilterWnd::FillValueCombo(CaseDistinctValues(list));
}
