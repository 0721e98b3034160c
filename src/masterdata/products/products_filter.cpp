// The products filter.
#include "masterdata/products/products_filter.h"

#include "masterdata/products/products_list_logic.h"

void TProductsFilterWnd::FillValueCombo(const std::vector<std::string>& list) {
  TListFilterWnd::FillValueCombo(tvx::products::CaseDistinctValues(list));
}
