// The always active period filter of the document lists.
#include "docs/invoices/frames/period_filter_ex.h"

#include "gui/lists/core/result_rows.h"
#include "gui/lists/filters/list_filter.h"

#include <QToolButton>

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
  filter.RefreshPeriods();
  filter.SelectCurrentPeriod();
}
