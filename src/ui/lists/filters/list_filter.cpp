// The match rule of a filter binding and the distinct values of a result column.
#include "ui/lists/filters/list_filter.h"

#include "core/base/locale_conv.h"
#include "core/basics/ascii_text.h"
#include "core/objects/property_index.h"
#include "core/objects/select_result.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace {

bool IsDateOrTimeType(uint32_t type) { return type == ctDate || type == ctDateTime || type == ctTime; }

// The range kinds are the numbers 21 to 25, of which MatchesValue can test only fkDateRange.
bool IsRangeKind(int32_t kind) { return kind >= fkFirstRange && kind <= fkLastRange; }

// Two value texts of a converting kind (1 to 4) compared for equality.
bool EqualAsKind(int32_t kind, const std::string& a, const std::string& b) {
  // The texts are compared by what they convert to, so different spellings of one number are
  // equal, and two booleans are equal when both are zero or both are not.
  switch (kind) {
  case fkBoolean: return (StrToIntSafe(a) != 0) == (StrToIntSafe(b) != 0); // untyped: stored values
  case fkInteger: return StrToIntSafe(a) == StrToIntSafe(b);               // untyped: stored values
  case fkFloat: return StrToFloatDot(a) == StrToFloatDot(b);               // untyped: stored values
  case fkDate: return IsoStrToDate(a) == IsoStrToDate(b);                  // untyped: stored dates
  default: return false;
  }
}

// This relies on the numbers of the kinds: fkInteger (1) to fkDate (4) must stay together, with no
// other kind between them.
bool IsConvertingKind(int32_t kind) { return kind >= fkInteger && kind <= fkDate; }

// An empty value matches at the start and at the end of any text, but nowhere when the position is
// free. The end test checks the sizes first, because the unsigned subtraction would wrap for a
// text shorter than the value.
bool FoundAt(std::string_view text, std::string_view value, uint8_t position) {
  switch (position) {
  case mpStart: return text.substr(0, value.size()) == value;
  case mpEnd: return text.size() >= value.size() && text.substr(text.size() - value.size()) == value;
  default: return !value.empty() && text.find(value) != std::string_view::npos;
  }
}

bool HasSurroundingBlanks(std::string_view text) {
  return !text.empty() && TrimAsciiBlanks(text).size() != text.size();
}

} // namespace

bool IsRawDistinctMode(int32_t kind, uint32_t columnType) { return kind != fkText || IsDateOrTimeType(columnType); }

// Rows are first numbered by the order in which values are met, then the values are sorted and the
// row numbers translated to the sorted places. A negative column leaves both lists empty.
void CollectDistinctValues(const TSelectResult& result, int32_t columnIndex, bool raw, TDistinctValues& out) {
  out.Texts.clear();
  out.RowValues.clear();
  if (columnIndex < 0) return;
  const uint32_t rows = result.RecordCount();
  out.RowValues.resize(rows);
  // Dedupe by folded key first, then sort only the distinct keys.
  // The folded key of each row is made in one reused string and looked up as a view: only a
  // value met for the first time costs a string of its own.
  struct THash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::unordered_map<std::string, uint32_t, THash, std::equal_to<>> byKey;
  std::vector<std::string> keys;
  std::string key;
  for (uint32_t r = 0; r < rows; ++r) {
    // A row without the field counts as an empty text, so it still gets a value and RowValues has
    // an entry for each row.
    const TSelectField* field = result.RecordAt(r)->FieldAt(static_cast<uint32_t>(columnIndex));
    const std::string_view text = !field                            ? std::string_view()
                                  : raw || field->Display().empty() ? TrimAsciiBlanks(field->Value())
                                                                    : std::string_view(field->Display());
    key.clear();
    AppendLowerCaseLocale(key, text);
    auto it = byKey.find(std::string_view(key));
    if (it == byKey.end()) {
      it = byKey.emplace(key, static_cast<uint32_t>(keys.size())).first;
      keys.push_back(key);
      out.Texts.emplace_back(text);
    }
    out.RowValues[r] = it->second;
  }
  std::vector<std::string> collation(keys.size());
  // The collation keys are made once per value, since the sort compares each of them many times.
  for (std::size_t i = 0; i < keys.size(); ++i) collation[i] = CollationKeyNoCase(keys[i]);
  std::vector<uint32_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    if (collation[a] != collation[b]) return collation[a] < collation[b];
    // Keys that differ may still collate as equal. The folded key, unique here, then decides, so
    // the order does not depend on the rows.
    return keys[a] < keys[b];
  });
  // For the rows "b", "A", "B" the rows are numbered 0, 1, 0 and the order is 1, 0. The ranks
  // become 1 and 0, the texts "A" and "b", and the rows 1, 0, 1.
  std::vector<uint32_t> rank(keys.size());
  std::vector<std::string> sorted(keys.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    rank[order[i]] = static_cast<uint32_t>(i);
    sorted[i] = std::move(out.Texts[order[i]]);
  }
  out.Texts = std::move(sorted);
  for (uint32_t& v : out.RowValues) v = rank[v];
}

void TListFilterPanel::GetDistinctValues(const TSelectResult& result, uint32_t columnId,
                                         std::vector<std::string>& list) const {
  list.clear();
  const int32_t column = result.IndexOfColumn(columnId);
  if (column < 0) return;
  TDistinctValues values;
  // A panel not bound to a filter is treated as one of text kind.
  const int32_t kind = FFilter ? FFilter->FKind : fkText;
  CollectDistinctValues(result, column, IsRawDistinctMode(kind, result.ColumnType(static_cast<uint32_t>(column))),
                        values);
  list = std::move(values.Texts);
}

// The view points into the record's field and must not outlive it. Blanks are kept here, unlike in
// the distinct values, which NoteRowValues has to allow for.
std::string_view TListFilter::RowText(const TSelectRecord& row) const {
  constexpr std::string_view none;
  const TSelectField* field = row.FieldAt(static_cast<uint32_t>(FColumnIndex));
  if (!field) return none;
  const TSelectResult* result = row.Result();
  const uint32_t type = result ? result->ColumnType(static_cast<uint32_t>(FColumnIndex)) : 0;
  if (FKind == fkText && !IsDateOrTimeType(type) && !field->Display().empty()) return field->Display();
  return field->Value();
}

bool TListFilter::Matches(const TSelectRecord& row) const {
  if (FColumnIndex < 0) return true;
  return MatchesValue(RowText(row));
}

// The tests go from special to general: the date range, then the exclusion list, then the chosen
// values. A filter without a panel passes everything.
bool TListFilter::MatchesValue(std::string_view text) const {
  if (!FPanel) return true;
  const std::string s = LowerCaseLocale(text);
  const int n = FPanel->GetValueCount();
  if (n >= 2 && IsRangeKind(FKind)) {
    if (FKind != fkDateRange) return false;
    const TDateTime d0 = IsoStrToDate(FPanel->GetValue(0)); // untyped: a stored date
    const TDateTime d1 = IsoStrToDate(FPanel->GetValue(1)); // untyped: a stored date
    const TDateTime d = IsoStrToDate(s);                    // untyped: a stored date
    // Both bounds are included and may come in either order: 2024-03-31 and 2024-03-01 give the
    // same March as the reverse.
    return d >= std::min(d0, d1) && d <= std::max(d0, d1);
  }
  const auto* index = FKind == fkText && !FPanel->FPartialMatch ? FPanel->FoldedValueIndex() : nullptr;
  const int excluded = FPanel->GetExcludedCount();
  // The two tests differ for a text the panel does not know: the exclusion test passes it, the
  // test of chosen values below refuses it. NoteRowValues and MatchesAt depend on the same rule.
  if (FPanel->FCanExclude && FPanel->FExcludeEnabled && excluded < n) {
    if (index) {
      const auto it = index->find(s);
      return it == index->end() || FPanel->IsValueChecked(it->second);
    }
    for (int i = 0; i < excluded; ++i) {
      const std::string value = FPanel->GetExcludedValue(i);
      if (FKind == fkText ? LowerCaseLocale(value) == s : IsConvertingKind(FKind) && EqualAsKind(FKind, value, s))
        return false;
    }
    return true;
  }
  if (index) {
    const auto it = index->find(s);
    return it != index->end() && FPanel->IsValueChecked(it->second);
  }
  for (int i = 0; i < n; ++i) {
    const std::string value = FPanel->GetValue(i);
    if (IsConvertingKind(FKind)) {
      if (EqualAsKind(FKind, value, s)) return true;
      continue;
    }
    // A kind that is neither text nor converting matches no value here.
    if (FKind != fkText) continue;
    if (!FPanel->FPartialMatch) {
      if (LowerCaseLocale(value) == s) return true;
      continue;
    }
    // Values the panel already keeps in lower case are not folded again.
    if (FoundAt(s, FPanel->FValuesFolded ? value : LowerCaseLocale(value), FPanel->FMatchPosition)) return true;
  }
  return false;
}

bool TListFilter::UsesPartialText() const {
  if (!FPanel || FKind != fkText || !FPanel->FPartialMatch) return false;
  // The exclusion test compares whole values (MatchesValue).
  return !(FPanel->FCanExclude && FPanel->FExcludeEnabled && FPanel->GetExcludedCount() < FPanel->GetValueCount());
}

bool TListFilter::PartialTextMatches(std::string_view folded) const {
  for (const std::string& value : FPassValues)
    if (FoundAt(folded, value, FPanel->FMatchPosition)) return true;
  return false;
}

// Both lists go together, since FoldRowTexts takes the length of FFoldedOf as the sign that the
// texts are there.
void TListFilter::ForgetRowTexts() {
  FFoldedTexts.Clear();
  FFoldedOf.clear();
}

void TListFilter::BeginPass(const TSelectResult& result) {
  FInPass = true;
  FPassPartial = false;
  FPassValues.clear();
  if (!FPanel || FColumnIndex < 0) return;
  const int n = FPanel->GetValueCount();
  // The exclusion test is settled once for the pass, so that MatchesAt need not ask the panel for
  // its counts at each row.
  FPassExclusionTest = FPanel->FCanExclude && FPanel->FExcludeEnabled && FPanel->GetExcludedCount() < n;
  if (!UsesPartialText()) return;
  FPassPartial = true;
  FPassValues.reserve(static_cast<std::size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    std::string value = FPanel->GetValue(i);
    FPassValues.push_back(FPanel->FValuesFolded ? std::move(value) : LowerCaseLocale(value));
  }
  FoldRowTexts(result);
}

void TListFilter::FoldRowTexts(const TSelectResult& result) {
  const uint32_t rows = result.RecordCount();
  // Only the number of rows is compared. When texts or places change and the number stays,
  // ForgetRowTexts must be called first, or the old texts are used again.
  if (FFoldedOf.size() == rows) return;
  ForgetRowTexts();
  // One string for all the texts: no allocation a row, and a pass reads them in one sweep. It is
  // made at once at the size the texts take (folding keeps the length of nearly every letter),
  // not grown by doubling through copies of all folded before.
  std::size_t bytes = 0;
  for (uint32_t r = 0; r < rows; ++r) bytes += RowText(*result.RecordAt(r)).size();
  FFoldedTexts.Reserve(rows, bytes);
  FFoldedOf.reserve(rows);
  for (uint32_t r = 0; r < rows; ++r) {
    const TSelectRecord* row = result.RecordAt(r);
    AppendLowerCaseLocale(FFoldedTexts.Buffer(), RowText(*row));
    // Each text is closed before the next is appended to the same buffer. An empty text is closed
    // too, which keeps the positions equal to the row numbers.
    FFoldedTexts.EndText();
    FFoldedOf.push_back(row);
  }
}

// The folded row texts are kept, so the next pass, such as after another keystroke, finds them
// ready.
void TListFilter::EndPass() {
  FInPass = false;
  FPassPartial = false;
  FPassValues.clear();
}

bool TListFilter::UsesValueIndex() const {
  return FPanel && FKind == fkText && !FPanel->FPartialMatch && FColumnIndex >= 0 && FPanel->FoldedValueIndex();
}

void TListFilter::NoteRowValues(const TSelectResult& result) {
  FRowValues.clear();
  // Zero marks the noted values as not current. The real generation is set only at the end, so an
  // early return leaves MatchesAt to the slower Matches.
  FRowValuesGeneration = 0;
  ForgetRowTexts();
  // A panel not active now folds them at its first pass, should it become active.
  if (FPanel && FPanel->FFoldRowsOnRefill && FPanel->IsActive() && FColumnIndex >= 0 && UsesPartialText())
    FoldRowTexts(result);
  if (!UsesValueIndex()) return;
  const auto& index = *FPanel->FoldedValueIndex();
  const TDistinctValues* loaded = FPanel->LoadedDistinctValues();
  const uint32_t rows = result.RecordCount();
  // The panel's own list can stand in for the lookups only if it covers the same number of rows.
  const bool reuse = loaded && loaded->RowValues.size() == rows;
  // The dictionary place of every distinct value, looked up once per value.
  std::vector<uint32_t> placeOf;
  if (reuse) {
    placeOf.reserve(loaded->Texts.size());
    for (const std::string& text : loaded->Texts) {
      const auto it = index.find(LowerCaseLocale(text));
      placeOf.push_back(it == index.end() ? kNoValue : it->second);
    }
  }
  const uint32_t type = result.ColumnType(static_cast<uint32_t>(FColumnIndex));
  const bool raw = IsRawDistinctMode(FKind, type);
  FRowValues.resize(rows, kNoValue);
  for (uint32_t r = 0; r < rows; ++r) {
    const TSelectRecord& row = *result.RecordAt(r);
    const TSelectField* field = row.FieldAt(static_cast<uint32_t>(FColumnIndex));
    // The distinct value is the row's text unless blanks were trimmed from its value text.
    const bool sameText = field && !((raw || field->Display().empty()) && HasSurroundingBlanks(field->Value()));
    // Take a row with " abc", listed as "abc": its own text, blanks included, is looked up instead
    // of the listed one, so that MatchesAt gives the same answer as Matches.
    if (reuse && sameText) {
      FRowValues[r] = placeOf[loaded->RowValues[r]];
      continue;
    }
    const auto it = index.find(LowerCaseLocale(RowText(row)));
    if (it != index.end()) FRowValues[r] = it->second;
  }
  FRowValuesGeneration = FPanel->ValuesGeneration();
}

bool TListFilter::MatchesAt(const TSelectRecord& row, uint32_t rowIndex) const {
  if (FColumnIndex < 0) return true;
  if (FInPass && FPassPartial) {
    // The record is compared as well as the position. A row that has moved since the folding is
    // folded afresh instead of being judged by another row's text.
    if (rowIndex < FFoldedOf.size() && FFoldedOf[rowIndex] == &row) return PartialTextMatches(FFoldedTexts[rowIndex]);
    return PartialTextMatches(LowerCaseLocale(RowText(row)));
  }
  // Noted places count only while the panel still has the dictionary they were taken from. After
  // its values are replaced the generations differ and the row is tested by its text.
  if (!UsesValueIndex() || FRowValuesGeneration == 0 || FRowValuesGeneration != FPanel->ValuesGeneration() ||
      rowIndex >= FRowValues.size())
    return Matches(row);
  const uint32_t place = FRowValues[rowIndex];
  // Outside a pass the value kept from BeginPass may be out of date, so the test is worked out
  // again.
  bool exclusionTest = FPassExclusionTest;
  if (!FInPass) {
    const int n = FPanel->GetValueCount();
    exclusionTest = FPanel->FCanExclude && FPanel->FExcludeEnabled && FPanel->GetExcludedCount() < n;
  }
  // A text missing from the dictionary passes the exclusion test and fails the other. For a known
  // text both come down to whether its value is ticked.
  if (place == kNoValue) return exclusionTest;
  return FPanel->IsValueChecked(place);
}
