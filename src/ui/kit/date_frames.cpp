// The date fields of the document windows and dialogs.
#include "ui/kit/date_frames.h"

#include "core/base/locale_conv.h"
#include "ui/kit/calendar_wnd.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <cmath>
#include <optional>

namespace {

constexpr int kButtonSize = 28;

QIcon CalendarGlyph() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(Qt::darkGray);
  p.setBrush(Qt::white);
  p.drawRect(1, 2, 13, 12);
  p.fillRect(1, 2, 14, 3, QColor(Qt::darkBlue));
  for (int y : {7, 10})
    for (int x : {3, 6, 9, 12}) p.fillRect(x, y, 2, 2, Qt::darkGray);
  return QIcon(pixmap);
}

// A whole month: the calendar's head over one filled block.
QIcon MonthGlyph() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(Qt::darkGray);
  p.setBrush(QColor(Qt::darkBlue).lighter(170));
  p.drawRect(1, 2, 13, 12);
  p.fillRect(1, 2, 14, 3, QColor(Qt::darkBlue));
  return QIcon(pixmap);
}

QIcon ClearGlyph() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::red, 2));
  p.drawLine(4, 4, 12, 12);
  p.drawLine(12, 4, 4, 12);
  return QIcon(pixmap);
}

QToolButton* MakeGlyphButton(QWidget* parent, const char* name, const QIcon& icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(icon);
  button->setFixedSize(kButtonSize, kButtonSize);
  return button;
}

QLineEdit* MakeDateEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("EDate"));
  return edit;
}

// The date typed into the edit when it differs from what the edit showed: the date read, or
// nothing for text that names none (the edit then shows `shown` again).
enum class TTyped { Unchanged, Date, Empty, Unreadable };
TTyped ReadTypedDate(QLineEdit& edit, const std::string& shown, TDateTime& date) {
  const std::string text = edit.text().trimmed().toStdString();
  if (text == shown) return TTyped::Unchanged;
  if (text.empty()) return TTyped::Empty;
  const std::optional<TDateTime> read = RegionalStrToDate(text, KitNow());
  if (!read) return TTyped::Unreadable;
  date = *read;
  return TTyped::Date;
}

} // namespace

TTDateFrame::TTDateFrame(QWidget* parent) : QFrame(parent), FDate(KitNow()) {
  setObjectName(QStringLiteral("DateFrame"));
  EDate = MakeDateEdit(this);
  BChange = MakeGlyphButton(this, "BChange", CalendarGlyph());
  BClear = MakeGlyphButton(this, "BClear", ClearGlyph());
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(EDate, 1);
  layout->addSpacing(1);
  layout->addWidget(BChange);
  layout->addWidget(BClear);
  resize(155, 30);
  connect(BChange, &QToolButton::clicked, this, [this] { BChangeClick(); });
  connect(BClear, &QToolButton::clicked, this, [this] { BClearClick(); });
  connect(EDate, &QLineEdit::editingFinished, this, [this] { TakeTypedDate(); });
  ArrangeButtons();
}

// The edit loses the focus while it is destroyed: nothing typed is taken then.
TTDateFrame::~TTDateFrame() { disconnect(EDate, nullptr, this, nullptr); }

void TTDateFrame::SetDate(TDateTime date) {
  FDate = date;
  EDate->setText(date == EmptyDate ? QString() : QString::fromStdString(DateToStrRegional(date)));
  ArrangeButtons();
}

void TTDateFrame::ArrangeButtons() {
  // The layout keeps the visible buttons at the right edge and the edit up to them.
  BClear->setVisible(FClearButtonVisible);
  if (layout()) layout()->activate();
}

void TTDateFrame::SetClearButtonVisible(bool visible) {
  FClearButtonVisible = visible;
  ArrangeButtons();
}

void TTDateFrame::SetEnabled(bool enabled) {
  setEnabled(enabled);
  EDate->setEnabled(enabled);
  BChange->setEnabled(enabled);
  BClear->setEnabled(enabled);
}

void TTDateFrame::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  ArrangeButtons();
}

void TTDateFrame::BChangeClick() {
  TDateTime date = FDate == EmptyDate ? KitNow() : FDate;
  if (!CalendarWnd().PickDateToEditField(date, EDate)) return;
  FDate = date;
  if (OnChange) OnChange(this);
}

void TTDateFrame::BClearClick() { SetDate(EmptyDate); }

void TTDateFrame::TakeTypedDate() {
  TDateTime date = FDate;
  switch (ReadTypedDate(*EDate, DateToStrRegional(FDate), date)) {
  case TTyped::Unchanged: return;
  case TTyped::Empty:
    // An emptied edit clears the date where the clear button may, as the button does.
    SetDate(FClearButtonVisible ? EmptyDate : FDate);
    return;
  case TTyped::Unreadable:
    SetDate(FDate);
    QApplication::beep();
    return;
  case TTyped::Date: break;
  }
  const bool changed = FDate == EmptyDate || std::floor(date) != std::floor(FDate);
  SetDate(changed ? date : FDate);
  if (changed && OnChange) OnChange(this);
}

TDateFrameEx::TDateFrameEx(QWidget* parent) : QFrame(parent), FDate(KitNow()) {
  setObjectName(QStringLiteral("DateFrameEx"));
  EDate = MakeDateEdit(this);
  SBDateOfSale = MakeGlyphButton(this, "SBDateOfSale", CalendarGlyph());
  SBContinuous = MakeGlyphButton(this, "SBContinuous", MonthGlyph());
  SBContinuous->setCheckable(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(EDate, 1);
  layout->addSpacing(1);
  layout->addWidget(SBDateOfSale);
  layout->addWidget(SBContinuous);
  resize(181, 38);
  connect(SBDateOfSale, &QToolButton::clicked, this, [this] { SBDateOfSaleClick(); });
  connect(SBContinuous, &QToolButton::clicked, this, [this] { SBContinuousClick(); });
  connect(EDate, &QLineEdit::editingFinished, this, [this] { TakeTypedDate(); });
  ShowText();
}

TDateFrameEx::~TDateFrameEx() { disconnect(EDate, nullptr, this, nullptr); }

std::string TDateFrameEx::DateToStrEx(TDateTime date, bool continuous) {
  if (!continuous) return DateToStrRegional(date);
  const TDateParts p = DecodeDate(date);
  return QLocale().standaloneMonthName(p.Month, QLocale::LongFormat).toStdString() + " " + std::to_string(p.Year);
}

void TDateFrameEx::ShowText() { EDate->setText(QString::fromStdString(DateToStrEx(FDate, FContinuous))); }

void TDateFrameEx::SetDate(TDateTime date) {
  FDate = date;
  ShowText();
}

void TDateFrameEx::SetContinuous(bool continuous) {
  FContinuous = continuous;
  ShowText();
  SBContinuous->setChecked(continuous);
}

void TDateFrameEx::SetEnabled(bool enabled) {
  EDate->setEnabled(enabled);
  SBDateOfSale->setEnabled(enabled);
  SBContinuous->setEnabled(enabled);
}

void TDateFrameEx::SBContinuousClick() {
  FContinuous = SBContinuous->isChecked();
  ShowText();
  if (OnChange) OnChange(this);
}

void TDateFrameEx::SBDateOfSaleClick() {
  TCalendarWnd& calendar = CalendarWnd();
  calendar.SetDate(FDate);
  if (calendar.ShowModal() != mrOk) return;
  FDate = calendar.GetDate();
  ShowText();
  if (OnChange) OnChange(this);
}

void TDateFrameEx::TakeTypedDate() {
  TDateTime date = FDate;
  switch (ReadTypedDate(*EDate, DateToStrEx(FDate, FContinuous), date)) {
  case TTyped::Unchanged: return;
  case TTyped::Empty: ShowText(); return;
  case TTyped::Unreadable:
    ShowText();
    QApplication::beep();
    return;
  case TTyped::Date: break;
  }
  const bool changed = std::floor(date) != std::floor(FDate);
  if (changed) FDate = date;
  ShowText();
  if (changed && OnChange) OnChange(this);
}
