// The date fields of the document windows and dialogs.
#include "ui/kit/date_frames.h"

#include "core/base/locale_conv.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/control_events.h"
#include "ui/kit/entry_selection.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/number_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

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
  // A speed button: Tab goes from the date to the window's next control.
  button->setFocusPolicy(Qt::NoFocus);
  // It picks or clears the date of its own field, which takes it as it is typed.
  tvx::kit::SetCommandKind(button, tvx::kit::TCommandKind::Acts);
  return button;
}

// The texts a date field may show, in the edit's font, for its width.
using TShownTexts = std::function<std::vector<QString>(const QFontMetrics& metrics)>;

// The edit of a date field: at least as wide as the widest of the texts it may show needs, in the
// font, the style and the language of the moment.
class TDateEdit : public QLineEdit {
public:
  TDateEdit(QWidget* parent, TShownTexts shown) : QLineEdit(parent), FShown(std::move(shown)) {
    setObjectName(QStringLiteral("EDate"));
  }

  QSize minimumSizeHint() const override { return Widened(QLineEdit::minimumSizeHint()); }
  QSize sizeHint() const override { return Widened(QLineEdit::sizeHint()); }

protected:
  void changeEvent(QEvent* event) override {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
    case QEvent::LocaleChange: updateGeometry(); break;
    default: break;
    }
    QLineEdit::changeEvent(event);
  }

private:
  QSize Widened(QSize size) const {
    int text = 0;
    for (const QString& shown : FShown(fontMetrics())) text = std::max(text, fontMetrics().horizontalAdvance(shown));
    // As the edit lays its text out: its own margin of 2 at each side, its text and contents
    // margins, the caret beside the last character and a character's overhang.
    constexpr int kOwnMargins = 2 * 2, kCaretAndOverhang = 3;
    const QMargins margins = textMargins() + contentsMargins();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize contents(text + kOwnMargins + kCaretAndOverhang + margins.left() + margins.right(), size.height());
    size.setWidth(
        std::max(size.width(), style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this).width()));
    return size;
  }

  TShownTexts FShown;
};

QChar WidestDigit(const QFontMetrics& metrics) {
  QChar widest = QLatin1Char('0');
  for (char digit = '1'; digit <= '9'; ++digit)
    if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest)) widest = QLatin1Char(digit);
  return widest;
}

// The date in the regional short format with every digit the widest one of the font: the widest
// short date there is.
QString WidestShortDate(const QFontMetrics& metrics) {
  const QChar widest = WidestDigit(metrics);
  QString text = QString::fromStdString(DateToStrRegional(EncodeDate(2028, 12, 28)));
  for (QChar& c : text)
    if (c.isDigit()) c = widest;
  return text;
}

// The date typed into the edit when it differs from what the edit showed: the date read, or
// nothing for text that names none.
enum class TTyped { Unchanged, Date, Empty, Unreadable };
TTyped ReadTypedDate(const QString& typed, const std::string& shown, TDateTime& date) {
  const std::string text = typed.trimmed().toStdString();
  if (text == shown) return TTyped::Unchanged;
  if (text.empty()) return TTyped::Empty;
  const std::optional<TDateTime> read = RegionalStrToDate(text, KitNow());
  if (!read) return TTyped::Unreadable;
  date = *read;
  return TTyped::Date;
}

// The date field's behaviour: the whole date selected on entry, a text the frame does not take
// refused with the message naming the field.
template <class TFrame, class TCaption>
void MakeDateField(TFrame* frame, const char* name, const TCaption& caption) {
  if (name) {
    frame->setObjectName(QString::fromLatin1(name));
    tvx::kit::ApplyDesignText(frame);
  }
  tvx::kit::SelectWholeOnEntry(frame->EDate);
  tvx::kit::TTypedFieldRule rule;
  rule.Kind = TInputKind::Date;
  rule.Takes = [frame](const QString& text) { return frame->TakesText(text); };
  rule.Take = [frame] { frame->TakeTypedDate(); };
  rule.Refusal = [](const std::string& field, const std::string& typed, tvx::kit::TRefusal refusal) {
    const std::string example = DateToStrRegional(std::floor(KitNow()));
    if (typed.empty())
      return tvx::kit::TTypedRefusal{tvx::kit::RefusalKey(refusal, "NoteNoDate", "ErrorNoDateKept", "ErrorNoDate"),
                                     {field, example}};
    return tvx::kit::TTypedRefusal{tvx::kit::RefusalKey(refusal, "NoteNotADate", "ErrorNotADateKept", "ErrorNotADate"),
                                   {field, typed, example}};
  };
  tvx::kit::MakeTypedField(frame->EDate, std::move(rule), caption);
}

} // namespace

namespace tvx::kit {

TTDateFrame* MakeDateFrame(QWidget* parent, const char* name, QWidget* caption) {
  auto* frame = new TTDateFrame(parent);
  MakeDateField(frame, name, caption);
  return frame;
}

TTDateFrame* MakeDateFrame(QWidget* parent, const char* name, const QString& caption) {
  auto* frame = new TTDateFrame(parent);
  MakeDateField(frame, name, caption);
  return frame;
}

TDateFrameEx* MakeDateFrameEx(QWidget* parent, const char* name, QWidget* caption) {
  auto* frame = new TDateFrameEx(parent);
  MakeDateField(frame, name, caption);
  return frame;
}

} // namespace tvx::kit

TTDateFrame::TTDateFrame(QWidget* parent) : QFrame(parent), FDate(KitNow()) {
  setObjectName(QStringLiteral("DateFrame"));
  EDate =
      new TDateEdit(this, [](const QFontMetrics& metrics) { return std::vector<QString>{WidestShortDate(metrics)}; });
  setFocusProxy(EDate);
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
  OnClick(BChange, TCommandKind::Acts, [this] { BChangeClick(); });
  OnClick(BClear, TCommandKind::Acts, [this] { BClearClick(); });
  connect(EDate, &QLineEdit::editingFinished, this, [this] { TakeTypedDate(); });
  ArrangeButtons();
}

// The edit loses the focus while it is destroyed: nothing typed is taken then.
TTDateFrame::~TTDateFrame() { disconnect(EDate, nullptr, this, nullptr); }

void TTDateFrame::SetDate(TDateTime date) {
  FDate = date;
  EDate->setText(ShownText());
  ArrangeButtons();
}

QString TTDateFrame::ShownText() const {
  return FDate == EmptyDate ? QString() : QString::fromStdString(DateToStrRegional(FDate));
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

bool TTDateFrame::TakesText(const QString& text) const {
  TDateTime date = FDate;
  switch (ReadTypedDate(text, ShownText().toStdString(), date)) {
  case TTyped::Unchanged:
  case TTyped::Date: return true;
  case TTyped::Empty: return FClearButtonVisible;
  case TTyped::Unreadable: return false;
  }
  return false;
}

void TTDateFrame::TakeTypedDate() {
  TDateTime date = FDate;
  switch (ReadTypedDate(EDate->text(), ShownText().toStdString(), date)) {
  case TTyped::Unchanged: return;
  case TTyped::Empty:
    // An emptied edit clears the date where the clear button may, as the button does; elsewhere
    // the field refuses it.
    if (FClearButtonVisible) SetDate(EmptyDate);
    return;
  case TTyped::Unreadable: return; // the field refuses it, the text kept
  case TTyped::Date: break;
  }
  const bool changed = FDate == EmptyDate || std::floor(date) != std::floor(FDate);
  SetDate(changed ? date : FDate);
  if (changed && OnChange) OnChange(this);
}

TDateFrameEx::TDateFrameEx(QWidget* parent) : QFrame(parent), FDate(KitNow()) {
  setObjectName(QStringLiteral("DateFrameEx"));
  EDate = new TDateEdit(this, [](const QFontMetrics& metrics) {
    // The short date and each month's name with the year.
    std::vector<QString> texts{WidestShortDate(metrics)};
    const QString year(4, WidestDigit(metrics));
    for (int month = 1; month <= 12; ++month)
      texts.push_back(QLocale().standaloneMonthName(month, QLocale::LongFormat) + QLatin1Char(' ') + year);
    return texts;
  });
  setFocusProxy(EDate);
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
  OnClick(SBDateOfSale, TCommandKind::Acts, [this] { SBDateOfSaleClick(); });
  OnClick(SBContinuous, TCommandKind::Acts, [this] { SBContinuousClick(); });
  connect(EDate, &QLineEdit::editingFinished, this, [this] { TakeTypedDate(); });
  ShowText();
}

TDateFrameEx::~TDateFrameEx() { disconnect(EDate, nullptr, this, nullptr); }

std::string TDateFrameEx::DateToStrEx(TDateTime date, bool continuous) {
  if (!continuous) return DateToStrRegional(date);
  const TDateParts p = DecodeDate(date);
  return QLocale().standaloneMonthName(p.Month, QLocale::LongFormat).toStdString() + " " + std::to_string(p.Year);
}

QString TDateFrameEx::ShownText() const { return QString::fromStdString(DateToStrEx(FDate, FContinuous)); }

void TDateFrameEx::ShowText() { EDate->setText(ShownText()); }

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

bool TDateFrameEx::TakesText(const QString& text) const {
  TDateTime date = FDate;
  switch (ReadTypedDate(text, ShownText().toStdString(), date)) {
  case TTyped::Unchanged:
  case TTyped::Date: return true;
  case TTyped::Empty:
  case TTyped::Unreadable: return false;
  }
  return false;
}

void TDateFrameEx::TakeTypedDate() {
  TDateTime date = FDate;
  switch (ReadTypedDate(EDate->text(), ShownText().toStdString(), date)) {
  case TTyped::Unchanged:
  case TTyped::Empty:
  case TTyped::Unreadable: return; // the field refuses a text it does not take, the text kept
  case TTyped::Date: break;
  }
  const bool changed = std::floor(date) != std::floor(FDate);
  if (changed) FDate = date;
  ShowText();
  if (changed && OnChange) OnChange(this);
}
