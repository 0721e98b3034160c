// TCalendarWnd: the shared date picker of the date fields, and the conversions between the
// program's dates and the toolkit's.
#pragma once

#include "core/basics/date_time.h"
#include "ui/kit/base_form.h"

#include <QDate>

class QCalendarWidget;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

QDate ToQDate(TDateTime value);
TDateTime FromQDate(const QDate& date);
// The clock of the kit's services as a day count.
TDateTime KitNow();

namespace tvx::kit {

// The controls of a date picker window: the calendar, and the bottom panel with OK at the left and
// Cancel at the right, one over the other in the returned layout; OK gives okResult (mrNone: the
// window handles it), Cancel mrCancel.
QVBoxLayout* BuildCalendarWindow(TBaseForm* form, QCalendarWidget*& calendar, QWidget*& panel, QPushButton*& ok,
                                 QPushButton*& cancel, int okResult, bool weekNumbers);

} // namespace tvx::kit

class TCalendarWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TCalendarWnd(QWidget* owner = nullptr);

  virtual TDateTime GetDate() const;
  virtual void SetDate(TDateTime date);
  // Shows the calendar at the date; on OK stores the chosen date and writes it into the edit as
  // the short date. False on Cancel, with nothing changed.
  bool PickDateToEditField(TDateTime& date, QLineEdit* edit);

  QCalendarWidget* Calendar;
  QWidget* Panel;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;
};

// The one calendar window of the program.
TCalendarWnd& CalendarWnd();
void FreeCalendarWnd();
