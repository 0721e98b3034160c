// The editor windows and frames of smart list cells: the date and the date-and-time pickers, the
// multi-select list of bit-set columns, and the date and date-time frames of date cells.
#pragma once

#include "core/basics/date_time.h"
#include "ui/smartlist/smart_list_view.h"

#include <QFrame>

#include <functional>
#include <string>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;

// A date picker whose answer goes into a panel as " dd-mm-yyyy".
class TSmartListCalendarWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TSmartListCalendarWnd(QWidget* owner = nullptr);
  bool PickDateToEditField(TDateTime& date, QLabel* panel);

  QCalendarWidget* Calendar;
  QWidget* Panel;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;
};

// The date and time picker: a calendar with the hour and minute fields under it.
class TSmartListTimeCalendarWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TSmartListTimeCalendarWnd(QWidget* owner = nullptr);
  // The calendar at the date, the fields at the time; on OK the value becomes the chosen date and
  // time (seconds 0) and the panel shows " <short date> hh:nn".
  bool PickDateTimeToEditField(TDateTime& value, QLabel* panel);
  virtual void SetHours(int hours);
  virtual void SetMinutes(int minutes);
  // A number above 9 as it is, else with a leading "0".
  static std::string IntToStrEx(int value);

  QCalendarWidget* Calendar;
  QWidget* Panel;
  QPushButton* BOK;
  QPushButton* BCancel;
  QLabel* Label1;
  QLineEdit* MHours;
  QSpinBox* UDHours;
  QLabel* Label2;
  QLineEdit* MMinutes;
  QSpinBox* UDMinutes;

protected:
  void FormShow() override;

private:
  void BOKClick();
};

// The edit dialog of a bit-set column: its dictionary's captions, the set bits selected.
class TSmartListMultiSelWnd : public TSmartListEditDialog {
  Q_OBJECT
public:
  explicit TSmartListMultiSelWnd(QWidget* owner = nullptr);

  QPushButton* BOK;
  QPushButton* BCancel;
  QListWidget* ListBox;

protected:
  void FormShow() override;

private:
  void BOKClick();
};

// The control of a date cell: the date in a panel, a button that opens the date picker, and the
// continuous mode that shows the month and year. The cell takes a typed date as well, by the
// cells' keyboard rule: a character typed on it starts an edit of the date with that character,
// F2 or a double click one keeping the date's text. Enter or leaving the edit takes the date
// typed in the regional short format. A text that is no date is refused naming the cell
// (`Caption`), the date kept: left, the edit keeps the text, noted beside it and taking no key;
// Enter on it, and the window's Save, say so in a message; Esc gives the edit up.
class TSmartListDateFrame : public QFrame {
  Q_OBJECT
public:
  explicit TSmartListDateFrame(QWidget* parent = nullptr);
  ~TSmartListDateFrame() override;

  TDateTime Date() const { return FDate; }
  virtual void SetDate(TDateTime date);
  bool Continuous() const { return FContinuous; }
  virtual void SetContinuous(bool continuous);
  virtual std::string FormatDate() const;
  virtual void SetAlignment(Qt::Alignment alignment);
  void Enable(bool enabled);

  QToolButton* SBDateOfSale;
  QToolButton* SBContinuous;
  QLabel* DatePanel;
  QLineEdit* EDate; // in the panel's place while a date is typed
  std::string Caption;
  std::function<void(QWidget* sender, TDateTime date)> OnDateChange;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void SBDateOfSaleClick();
  void ShowText();
  // typed: the character that starts the edit; empty: the edit keeps the date's text.
  void StartTypedDate(const QString& typed);
  void TakeTypedDate();
  void EndTypedDate();

  TDateTime FDate;
  bool FContinuous = false;
  bool FTyping = false; // the edit of a typed date is open
  QWidget* FToggleRoom;
};

// The control of a date-and-time cell.
class TSmartListDateTimeFrame : public QFrame {
  Q_OBJECT
public:
  explicit TSmartListDateTimeFrame(QWidget* parent = nullptr);

  TDateTime Date() const { return FDate; }
  virtual void SetDate(TDateTime date);
  virtual std::string Format() const;
  virtual void SetAlignment(Qt::Alignment alignment);
  void Enable(bool enabled);

  QToolButton* SBDate;
  QLabel* DatePanel;
  std::function<void(QWidget* sender, TDateTime dateTime)> OnDateChange;

private:
  void SBDateClick();

  TDateTime FDate;
};

// The one instance of each window.
TSmartListCalendarWnd& SmartListCalendarWnd();
TSmartListTimeCalendarWnd& SmartListTimeCalendarWnd();
TSmartListMultiSelWnd& SmartListMultiSelWnd();
void FreeSmartListEditorWindows();
