// The date fields of the document windows and dialogs: TTDateFrame (with an optional clear
// button) and TDateFrameEx (the date of sale, shown as a whole month for a continuous sale), all
// made by the kit's one maker of date fields (MakeDateFrame, MakeDateFrameEx below).
// Both take a date from the calendar or typed into their edit by the regional short date format:
// the typed date is taken when the edit is left or Enter is pressed, and notifies the owner as a
// picked one does. The edit is as wide as the widest date it may show needs (a month's name and
// the year too for the date of sale), in the language of the moment.
#pragma once

#include "core/basics/date_time.h"

#include <QFrame>

#include <functional>
#include <string>

class QLineEdit;
class QToolButton;

class TTDateFrame;
class TDateFrameEx;

namespace tvx::kit {

// The one maker of the date fields: the frame on parent, named (null: unnamed, for a window's
// table, whose builder names it) and given its design text as MakeControl (form_builder.h) makes a
// control. Its edit selects its whole date when a click, Tab or its window's own focus enters it,
// so that a date typed replaces it (entry_selection.h). A text typed that is no date (or an
// emptied edit where the date cannot be cleared) is refused as a number field refuses a text it
// does not take (number_field.h): left, it keeps the typed text, the date unchanged, and the note
// beside it names the field, taking neither the focus nor a key; Enter and the window's default and
// OK buttons keep the window open with the typed text and the focus in the field, and say so. `caption` names the field
// in the message (a label); without one the label whose buddy the frame is names it.
TTDateFrame* MakeDateFrame(QWidget* parent, const char* name = nullptr, QWidget* caption = nullptr);
// The same, the field named by the text (a field that is part of a frame its window's label names).
TTDateFrame* MakeDateFrame(QWidget* parent, const char* name, const QString& caption);
TDateFrameEx* MakeDateFrameEx(QWidget* parent, const char* name = nullptr, QWidget* caption = nullptr);

} // namespace tvx::kit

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
  // Whether the frame takes the text as typed into its edit: the date it shows, a date, or an
  // empty text where the clear button may clear the date.
  bool TakesText(const QString& text) const;
  // Takes the date typed into the edit, notifying the owner when it is another day; a text the
  // frame does not take stays as it is typed.
  void TakeTypedDate();
  // The text the edit shows for the frame's date.
  QString ShownText() const;

  QLineEdit* EDate;
  QToolButton* BChange;
  QToolButton* BClear;
  std::function<void(TTDateFrame* sender)> OnChange;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void BChangeClick();
  void BClearClick();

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
  // Whether the frame takes the text as typed into its edit: the text it shows or a date.
  bool TakesText(const QString& text) const;
  // As TTDateFrame's.
  void TakeTypedDate();
  QString ShownText() const;

  QLineEdit* EDate;
  QToolButton* SBDateOfSale;
  QToolButton* SBContinuous;
  std::function<void(TDateFrameEx* sender)> OnChange;

private:
  void SBDateOfSaleClick();
  void SBContinuousClick();
  void ShowText();

  TDateTime FDate;
  bool FContinuous = false;
};
