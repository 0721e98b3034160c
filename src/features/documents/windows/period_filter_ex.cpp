// The always active period filter of the document lists.
#include "features/documents/windows/period_filter_ex.h"

#include "core/objects/property_ids.h"
#include "ui/lists/base/document_list_form.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/result_rows.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QHBoxLayout>
#include <QToolButton>

// Gives document lists a period filter that is always on. The window hides its switch,
// SetUpDocumentPeriodFilter attaches it to a date column, activates it and selects the current
// period, and MakeDocumentPicker places it beside a serial number filter in a picking window.
// There, a change of the period or its type calls the window's own handler.
TListPeriodFilterExWnd::TListPeriodFilterExWnd(QWidget* parent) : TListPeriodFilterWnd(parent) {
  setObjectName(QStringLiteral("ListPeriodFilterExWnd"));
  // The list reaches up to the period-type button, where the switch stood.
  SBCheck->hide();
}

void SetUpDocumentPeriodFilter(TSelectResultRows& rows, uint32_t dateColumn, TListPeriodFilterExWnd& filter,
                               TPeriodType type) {
  rows.AttachFilter(dateColumn, fkDateRange, &filter, 0);
  filter.SetActive(true);
  filter.SetIncludeCurrentMonth(true);
  filter.SetIncludeAll(true);
  filter.SetPeriodType(type);
  filter.FFromColumn = false;
  // The options and the period type are set first so that the refreshed periods follow them; the
  // current period is selected last, from the refreshed list.
  filter.RefreshPeriods();
  filter.SelectCurrentPeriod();
}

void MakeDocumentPicker(TObjectListBaseWnd& window, TDocumentPickParts& parts, const std::function<void()>& changed,
                        QSize clientSize) {
  parts.Panel1 = new QWidget(&window);
  parts.Panel1->setObjectName(QStringLiteral("Panel1"));
  parts.SeqNoFilter = new TFilterFrameOf<TListAutoSearchFilterWnd>(parts.Panel1);
  parts.SeqNoFilter->setObjectName(QStringLiteral("SeqNoFilter"));
  parts.PeriodFilter = new TListPeriodFilterExFrame(parts.Panel1);
  parts.PeriodFilter->setObjectName(QStringLiteral("PeriodFilter"));
  auto* layout = new QHBoxLayout(parts.Panel1);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(parts.SeqNoFilter, 1);
  layout->addWidget(parts.PeriodFilter, 1);
  // The window must already have its result frame, since the pointer is used without a test.
  TSelectResultFrame& frame = *window.SelectResultFrame;
  frame.AttachFilter(BASICDOCUMENTDATA_SERIAL_NO, fkText, parts.SeqNoFilter->GetFilterWnd(), 0);
  TListPeriodFilterExWnd& filter = parts.PeriodFilterWnd();
  SetUpDocumentPeriodFilter(frame, BASICDOCUMENTDATA_DATE_OF_ISSUE, filter);
  // Both handlers are assigned after the setup, so selecting the first period does not call
  // `changed` through them. Each keeps its own copy, so the caller's function may go out of scope,
  // but it must not be empty: calling an empty std::function throws.
  filter.FOnPeriodTypeChange = [changed](TListFilterPanel&) { changed(); };
  filter.FOnChange = [changed](TListFilterPanel&) { changed(); };

  parts.Panel2 = tvx::lists::MakeCaptionedPickBar(window, parts.BPick, parts.BCancel);
  // Comes last because it needs both panels made.
  tvx::lists::LayOutPickWindow(window, parts.Panel1, parts.Panel2, clientSize);
}
