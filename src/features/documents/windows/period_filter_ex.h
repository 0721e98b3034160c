// TListPeriodFilterExWnd: the month or quarter filter of the document lists, always on and
// without its switch, and TListPeriodFilterExFrame, the frame a list places on its filter bar.
#pragma once

#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/period_filter_wnd.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

class QPushButton;
class TListAutoSearchFilterWnd;
class TObjectListBaseWnd;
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

// The controls every document picker keeps, a base of the picker beside its window class: the
// search panel "Panel1" with the number filter and the period filter, the bar "Panel2" with the
// pick and cancel buttons.
struct TDocumentPickParts {
  QWidget* Panel1 = nullptr;
  TFilterFrameOf<TListAutoSearchFilterWnd>* SeqNoFilter = nullptr;
  TListPeriodFilterExFrame* PeriodFilter = nullptr;
  QWidget* Panel2 = nullptr;
  QPushButton* BPick = nullptr;
  QPushButton* BCancel = nullptr;

  TListPeriodFilterExWnd& PeriodFilterWnd() const { return *PeriodFilter->GetFilterWnd(); }
};

// Makes a document picker's controls and lays them out: the search panel "Panel1" with the number
// filter "SeqNoFilter" over the serial number and the period filter "PeriodFilter" over the issue
// date (set up as above) side by side, each change of the period or of its type running `changed`;
// the list; the bar "Panel2" with the buttons captioned from the window's section; the client size.
void MakeDocumentPicker(TObjectListBaseWnd& window, TDocumentPickParts& parts, const std::function<void()>& changed,
                        QSize clientSize);
