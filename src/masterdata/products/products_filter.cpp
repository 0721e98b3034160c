// The products filter.
#include "masterdata/products/products_filter.h"

#include "basics/ascii_text.h"
#include "gui/lists/filters/list_filter.h"
#include "masterdata/products/products_list_logic.h"
#include "objects/select_result.h"

#include <unordered_set>

// Collects the texts offered in the filter's value combo from one column of a result. Each text is
// kept once, in order of first appearance: the trimmed stored value in raw mode or when the
// display text is empty, otherwise the display text. A missing field counts as an empty text, and
// an unknown column gives an empty list. The list then goes through the override below, which
// narrows it by CaseDistinctValues before the base class fills the combo.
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
  TListFilterWnd::FillValueCombo(tvx::products::CaseDistinctValues(list));
}
