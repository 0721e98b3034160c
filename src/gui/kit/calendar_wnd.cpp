// The shared date picker and the date conversions of the windows.
#include "gui/kit/calendar_wnd.h"

#include "base/locale_conv.h"
#include "gui/kit/form_builder.h"
#include "gui/kit/services.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Converts between TDateTime and Qt's dates, and offers a shared modal date picker built on these
// conversions. PickDateToEditField shows the caller's date and writes the chosen one back only
// after OK. CalendarWnd creates the window on first use, and FreeCalendarWnd deletes it, which
// ends the references handed out before.
QDate ToQDate(TDateTime value) {
  const TDateParts p = DecodeDate(value);
  return QDate(p.Year, p.Month, p.Day);
}

TDateTime FromQDate(const QDate& date) {
  // An invalid QDate gives 0 for year, month and day; starting from 0 keeps the result defined if
  // the encoding fails.
  TDateTime result = 0;
  TryEncodeDate(date.year(), date.month(), date.day(), result);
  return result;
}

TDateTime KitNow() {
  // The clock is read once for both parts. Two readings around midnight could join the old date
  // with the new time.
  const QDateTime now = tvx::kit::KitServices().Clock().Now();
  const QTime t = now.time();
  return CombineDateTime(FromQDate(now.date()), EncodeTime(t.hour(), t.minute(), t.second(), t.msec()));
}

TCalendarWnd::TCalendarWnd(QWidget* owner) : TBaseForm(owner) {
  using namespace tvx::kit;
  SetFormDesign(this, "CalendarWnd", QStringLiteral("Wybierz datę"));
  SetBorderStyle(TBorderStyle::bsToolWindow);
  SetFormPosition(TPosition::poDesktopCenter);
  Calendar = MakeControl<QCalendarWidget>(this, "Calendar");
  Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  Calendar->setGridVisible(false);
  Panel = MakeControl<QWidget>(this, "Panel");
  BOK = MakeButton(this, Panel, "BOK", QStringLiteral("OK"), mrOk);
  BCancel = MakeButton(this, Panel, "BCancel", QStringLiteral("Anuluj"), mrCancel);
  auto* buttons = ButtonRow({BOK}, {BCancel});
  buttons->setContentsMargins(0, 0, 0, 0);
  Panel->setLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(Calendar);
  layout->addWidget(Panel);
  // Multiplying first matters in integer arithmetic, as 96 / 120 alone is 0. The results are 173
  // by 211, rounded down.
  SetClientSize(217 * 96 / 120, 264 * 96 / 120);
  SetCancelButton(BCancel);
}

TDateTime TCalendarWnd::GetDate() const { return FromQDate(Calendar->selectedDate()); }

void TCalendarWnd::SetDate(TDateTime date) { Calendar->setSelectedDate(ToQDate(date)); }

void TCalendarWnd::FormShow() { BOK->setFocus(); }

bool TCalendarWnd::PickDateToEditField(TDateTime& date, QLineEdit* edit) {
  SetDate(date);
  if (ShowModal() != mrOk) return false;
  // After a cancel neither the date nor the field has changed. The field may be null when only the
  // date is wanted.
  date = GetDate();
  if (edit) edit->setText(QString::fromStdString(DateToStrRegional(date)));
  return true;
}

namespace {
TCalendarWnd* GCalendarWnd = nullptr;
} // namespace

TCalendarWnd& CalendarWnd() {
  if (!GCalendarWnd) GCalendarWnd = new TCalendarWnd();
  return *GCalendarWnd;
}

void FreeCalendarWnd() {
  delete GCalendarWnd;
  // Back to null, so a later CalendarWnd call makes a new window instead of using the deleted one.
  GCalendarWnd = nullptr;
}
