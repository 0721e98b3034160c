// The shared date picker and the date conversions of the windows.
#include "ui/kit/calendar_wnd.h"

#include "core/base/locale_conv.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/services.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Only the day goes over; a time of day in the value is dropped.
QDate ToQDate(TDateTime value) {
  const TDateParts p = DecodeDate(value);
  return QDate(p.Year, p.Month, p.Day);
}

// An invalid QDate gives 0 for year, month and day. The result starts at 0, so it is defined even
// if TryEncodeDate writes nothing.
TDateTime FromQDate(const QDate& date) {
  TDateTime result = 0;
  TryEncodeDate(date.year(), date.month(), date.day(), result);
  return result;
}

TDateTime KitNow() {
  // The clock is read once for both halves, so a change of day between two readings can't pair one
  // day's date with another's time.
  const QDateTime now = tvx::kit::KitServices().Clock().Now();
  const QTime t = now.time();
  return CombineDateTime(FromQDate(now.date()), EncodeTime(t.hour(), t.minute(), t.second(), t.msec()));
}

QVBoxLayout* tvx::kit::BuildCalendarWindow(TBaseForm* form, QCalendarWidget*& calendar, QWidget*& panel,
                                           QPushButton*& ok, QPushButton*& cancel, int okResult, bool weekNumbers) {
  form->SetBorderStyle(TBorderStyle::bsToolWindow);
  form->SetFormPosition(TPosition::poDesktopCenter);
  calendar = MakeControl<QCalendarWidget>(form, "Calendar");
  calendar->setVerticalHeaderFormat(weekNumbers ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
  panel = MakeControl<QWidget>(form, "Panel");
  ok = MakeButton(form, panel, "BOK", okResult);
  cancel = MakeButton(form, panel, "BCancel", mrCancel);
  auto* buttons = ButtonRow({ok}, {cancel});
  // The outer layout already gives the dialog margin; the row's own would be added to it.
  buttons->setContentsMargins(0, 0, 0, 0);
  panel->setLayout(buttons);
  form->SetCancelButton(cancel);
  auto* layout = new QVBoxLayout(form);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(calendar);
  layout->addWidget(panel);
  return layout;
}

TCalendarWnd::TCalendarWnd(QWidget* owner) : TBaseForm(owner) {
  using namespace tvx::kit;
  SetFormDesign(this, "CalendarWnd");
  BuildCalendarWindow(this, Calendar, Panel, BOK, BCancel, mrOk, /*weekNumbers=*/false);
  Calendar->setGridVisible(false);
  // The products are taken before the division, giving 173 x 211; 96 / 120 alone would be 0 in
  // integers.
  SetClientSize(217 * 96 / 120, 264 * 96 / 120);
}

TDateTime TCalendarWnd::GetDate() const { return FromQDate(Calendar->selectedDate()); }

void TCalendarWnd::SetDate(TDateTime date) { Calendar->setSelectedDate(ToQDate(date)); }

// With OK focused, Enter accepts the date shown at once.
void TCalendarWnd::FormShow() { BOK->setFocus(); }

// The date is written only after OK, and then as a whole day without its time. The edit may be
// null.
bool TCalendarWnd::PickDateToEditField(TDateTime& date, QLineEdit* edit) {
  SetDate(date);
  if (ShowModal() != mrOk) return false;
  date = GetDate();
  if (edit) edit->setText(QString::fromStdString(DateToStrRegional(date)));
  return true;
}

namespace {
TCalendarWnd* GCalendarWnd = nullptr;
} // namespace

TCalendarWnd& CalendarWnd() {
  // Made on first use without an owner, so it lives until FreeCalendarWnd; a reference taken
  // earlier must not be used after that.
  if (!GCalendarWnd) GCalendarWnd = new TCalendarWnd();
  return *GCalendarWnd;
}

void FreeCalendarWnd() {
  delete GCalendarWnd;
  // Reset so that the next CalendarWnd call makes a new window.
  GCalendarWnd = nullptr;
}
