// The date fields of the document windows and dialogs: TTDateFrame (with an optional clear
// button) and TDateFrameEx (the date of sale, shown as a whole month for a continuous sale).
// Both take a date from the calendar or typed into their edit by the regional short date format:
// the typed date is taken when the edit is left or Enter is pressed, and notifies the owner as a
// picked one does; text that names no date gives the date shown before back.
#pragma once

#include "core/basics/date_time.h"

#include <QFrame>

#include <functional>
#include <string>

class QLineEdit;
class QToolButton;

class TTDateFrame : public QFrame {
  Q_OBJECT
public:
  explicit TTDateFrame(QWidget* parent = nullptr);
  ~TTDateFrame() override;

  TDateTime Date() const { return FDate; }
  // Shows the date (empty for the empty date); notifies nobody.
  void SetDate(TDateTime date);
  virtual void ArrangeButtons();
  virtual void SetClearButtonVisible(bool visible);
  bool ClearButtonVisible() const { return FClearButtonVisible; }
  void SetEnabled(bool enabled);

  QLineEdit* EDate;
  QToolButton* BChange;
  QToolButton* BClear;
  std::function<void(TTDateFrame* sender)> OnChange;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void BChangeClick();
  void BClearClick();
  void TakeTypedDate();

  TDateTime FDate;
  bool FClearButtonVisible = false;
};

class TDateFrameEx : public QFrame {
  Q_OBJECT
public:
  explicit TDateFrameEx(QWidget* parent = nullptr);
  ~TDateFrameEx() override;

  TDateTime Date() const { return FDate; }
  bool Continuous() const { return FContinuous; }
  // Neither notifies the owner.
  void SetDate(TDateTime date);
  void SetContinuous(bool continuous);
  void SetEnabled(bool enabled);
  // The month name and year ("październik 2006") when continuous, else the short date.
  static std::string DateToStrEx(TDateTime date, bool continuous);

  QLineEdit* EDate;
  QToolButton* SBDateOfSale;
  QToolButton* SBContinuous;
  std::function<void(TDateFrameEx* sender)> OnChange;

private:
  void SBDateOfSaleClick();
  void SBContinuousClick();
  void ShowText();
  void TakeTypedDate();

  TDateTime FDate;
  bool FContinuous = false;
};
