// The products filter: the text filter panel of the document lists whose value list holds each
// value once whatever its letter case, and the frame a list places it by.
#pragma once

#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TProductsFilterWnd : public TListFilterWnd {
  Q_OBJECT

public:
  explicit TProductsFilterWnd(QWidget* parent = nullptr) : TListFilterWnd(parent) {}

  // Of the values differing only in letter case the one first in the Polish order.
  void FillValueCombo(const std::vector<std::string>& list) override;

protected:
  // Every spelling of the column's values, so that the choice among case variants does not
  // depend on which row comes first.
  QStringList ValueItems(const TSelectResult& result, uint32_t columnId) const override;
};

// Makes the filter filling it and hands it out (GetFilterWnd).
using TProductsFilterFrame = TFilterFrameOf<TProductsFilterWnd>;

// Of each group of values that differ only in letter case (Polish letters included) the one
// that comes first in the case-sensitive Polish order, the groups in that order too.
std::vector<std::string> CaseDistinctValues(const std::vector<std::string>& values);
// The same as the positions of the texts that stand for the groups, in order.
std::vector<std::size_t> CaseDistinctOrder(std::span<const std::string_view> values);
