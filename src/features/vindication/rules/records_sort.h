// The sort of a vindication document's records (a reminder's or demand's, an interest note's) by a
// key of its sort menu, from a table of the keys: ascending, equal values keeping their order. The
// records exchange their values and each keeps its place, its id and its link to the document.
#pragma once

#include "core/base/locale_conv.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numeric>
#include <span>
#include <vector>

namespace tvx::vindication {

// A key of the sort menu: whether the record a comes before the record b, and whether the key
// moves nothing while the document's interest mode is the statutory one (the rate, which the
// statutory rates compute).
template <class Record>
struct TRecordsSortKey {
  uint32_t Key;
  bool (*Before)(const Record& a, const Record& b);
  bool FixedWhenStatutory = false;
};

// The comparisons of the keys' table: a text property by the user's locale, a property by its
// value, a computed value.
template <class Record, auto Property>
bool TextBefore(const Record& a, const Record& b) {
  return CompareTextsLocale((a.*Property).Value(), (b.*Property).Value()) < 0;
}
template <class Record, auto Property>
bool ValueBefore(const Record& a, const Record& b) {
  return (a.*Property).Value() < (b.*Property).Value();
}
template <class Record, auto Computed>
bool ComputedBefore(const Record& a, const Record& b) {
  return (a.*Computed)() < (b.*Computed)();
}

// Sorts the records not marked deleted by the key (an unknown key moves nothing); interestMode is
// the document's interest mode and statutory its statutory mode. Answers, for each place, the place
// its values came from, so that what a row shows beside them (its tick) follows them; empty when
// nothing moved.
template <class Record, class List, class Link>
std::vector<std::size_t> SortRecordValues(List& records, uint32_t key, std::span<const TRecordsSortKey<Record>> keys,
                                          Link link, uint32_t (*interestMode)(const Record&), uint32_t statutory) {
  std::vector<Record*> rows;
  for (uint32_t i = 0; i < records.CountNotDeleted(); ++i) rows.push_back(records.NotDeletedItem(i));
  if (rows.size() < 2) return {};
  const auto sortKey = std::find_if(keys.begin(), keys.end(), [key](const auto& row) { return row.Key == key; });
  if (sortKey == keys.end()) return {};
  if (sortKey->FixedWhenStatutory && interestMode(*rows.front()) == statutory) return {};
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return sortKey->Before(*rows[a], *rows[b]); });
  std::vector<std::unique_ptr<Record>> values;
  for (const Record* row : rows) {
    auto copy = std::make_unique<Record>();
    copy->AssignValues(*row, /*onlyChanged=*/false);
    values.push_back(std::move(copy));
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto document = ((*rows[i]).*link).Value();
    rows[i]->AssignValues(*values[order[i]], /*onlyChanged=*/false);
    ((*rows[i]).*link).SetValue(document);
  }
  return order;
}

} // namespace tvx::vindication
