// TListPeriodFilterExWnd: the month or quarter filter of the document lists, always on and
// without its switch, and TListPeriodFilterExFrame, the frame a list places on its filter bar.
#pragma once

#include "gui/lists/filters/filter_frames.h"
#include "gui/lists/filters/period_filter_wnd.h"

#include <cstdint>

class TSelectResultRows;

class TListPeriodFilterExWnd : public TListPeriodFilterWnd {
  Q_OBJECT

public:
  explicit TListPeriodFilterExWnd(QWidget* parent = nullptr);

  // The filter always applies; switching it off does nothing.
  bool IsActive() const override { return true; }
  void SetActive(bool) override {}
};

// The frame makes the filter filling it and hands it out (GetFilterWnd).
using TListPeriodFilterExFrame = TFilterFrameOf<TListPeriodFilterExWnd>;

// The set-up every document list makes in the modal view mode: the filter bound to the list's
// date column as a date range (group 0), offering the current period and the "all" entry, its
// periods built from its date range (FRangeFrom, FRangeTo) instead of from the rows, of the type
// given, rebuilt and the period of today chosen. Its change events are not touched, so the list
// installs its own after this.
void SetUpDocumentPeriodFilter(TSelectResultRows& rows, uint32_t dateColumn, TListPeriodFilterExWnd& filter,
                               TPeriodType type = TPeriodType::Months);
