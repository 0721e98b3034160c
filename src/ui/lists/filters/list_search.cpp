// The list search over the visible rows of a result frame.
#include "ui/lists/filters/list_search.h"

#include "core/base/locale_conv.h"
#include "core/objects/select_result.h"

// Scans the visible rows in order for the phrase, from the top or from the row after the first
// selected one. A hit becomes the selection, which is the only memory of where the next search
// resumes; a miss leaves it alone, without wrapping round.
bool TListSearch::FindFirst() {
  if (!FRows || !FFrame) return false;
  return FindFrom(0);
}

bool TListSearch::FindNext() {
  if (!FRows || !FFrame || FRows->GetSelectedCount() == 0) return false;
  return FindFrom(FRows->IndexOfRecord(FRows->GetSelectedRecord(0)) + 1);
}

bool TListSearch::RowMatches(const TSelectRecord& row, uint32_t columnIndex, const std::string& phrase) const {
  if (!FFrame) return false;
  const TSelectField* field = row.FieldAt(columnIndex);
  if (!field || phrase.empty()) return false;
  return LowerCaseLocale(field->Shown()).find(phrase) != std::string::npos;
}

bool TListSearch::FindFrom(int start) {
  const int count = FRows->GetVisibleRowCount();
  if (count == 0) return false;
  // The column is looked up through the first visible row, so the empty list has to be ruled out
  // before this.
  const TSelectResult* result = FRows->GetVisibleRecord(0)->Result();
  const int32_t column = result ? result->IndexOfColumn(FFrame->GetColumnId()) : -1;
  if (column < 0) return false;
  // Folded once here, because RowMatches lowers only the row's text.
  const std::string phrase = LowerCaseLocale(FFrame->GetPhrase());
  FRows->PrepareColumnTexts(static_cast<uint32_t>(column));
  for (int i = start < 0 ? 0 : start; i < count; ++i) {
    if (!RowMatches(*FRows->GetVisibleRecord(i), static_cast<uint32_t>(column), phrase)) continue;
    FRows->SelectRow(i);
    FRows->FocusList();
    return true;
  }
  return false;
}
