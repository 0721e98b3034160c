// The note beside a field holding a text it refused, and the field's mark.
#include "ui/kit/refusal_note.h"

#include "ui/kit/html_tip_wnd.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace tvx::kit {

namespace {

constexpr const char* kNoteName = "RefusalNote";
constexpr const char* kMarkProperty = "tvxRefusal";
constexpr const char* kToolTipProperty = "tvxRefusalToolTip";
constexpr const char* kPaletteProperty = "tvxRefusalPalette";
constexpr int kNoteChars = 44; // the note's width in average characters, the window's at most

// The background of a marked field.
const QColor kMarkColor(255, 214, 214);

// The window's note: one label on the window, above its controls and passing the mouse through,
// so that a click meant for the control below it reaches that control.
class TRefusalNote : public QLabel {
public:
  explicit TRefusalNote(QWidget* window) : QLabel(window) {
    setObjectName(QString::fromLatin1(kNoteName));
    setWordWrap(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setMargin(fontMetrics().averageCharWidth() / 2 + 1);
    hide();
  }

  QPointer<QWidget> Field;
  QPointer<QWidget> Anchor; // the widget the note is placed by: the field, or the widget of the area

  // The note for the field (none: for an area of a widget, which any key or click takes away),
  // under the area, in the widget's coordinates.
  void ShowFor(QWidget* field, QWidget* widget, const QRect& area, const QString& text) {
    // A field put away with its page (the focus left it as the page went) keeps its mark only:
    // its note comes when it is entered again.
    if (!widget->isVisible()) {
      if (Field == field) hide();
      return;
    }
    Field = field;
    Anchor = widget;
    setText(text);
    QWidget* window = parentWidget();
    const int room = std::max(1, window->width() - 2);
    const int width = std::min(room, std::max(area.width(), fontMetrics().averageCharWidth() * kNoteChars));
    const int height = heightForWidth(width);
    const QPoint at = widget->mapTo(window, area.topLeft());
    const int x = std::clamp(at.x(), 0, std::max(0, window->width() - width));
    const int below = at.y() + area.height();
    const int above = std::max(0, at.y() - height);
    const bool roomBelow = below + height <= window->height();
    const QRect areaInWindow(at, area.size());
    setGeometry(Clear(QRect(x, roomBelow ? below : above, width, height), areaInWindow));
    show();
    raise();
    qApp->installEventFilter(this);
  }

protected:
  // What the note leaves readable: a hint shown beside the window, which stands above it on the
  // screen, and the window's buttons shown (the user's next click may be one of them).
  std::vector<QRect> Covered() const {
    std::vector<QRect> covered;
    QWidget* window = parentWidget();
    if (const THTMLTipWnd* hint = HintShownBeside(); hint && hint->isVisible())
      covered.emplace_back(window->mapFromGlobal(hint->frameGeometry().topLeft()), hint->frameGeometry().size());
    for (const QPushButton* button : window->findChildren<QPushButton*>())
      if (button->isVisibleTo(window) && !(Field && (button == Field || Field->isAncestorOf(button))))
        covered.emplace_back(button->mapTo(window, QPoint(0, 0)), button->size());
    return covered;
  }

  // The note goes where it leaves those readable and the area too: the other side of the area
  // first, then beside what it would cover, then across the whole window's width (fewer lines);
  // in a window with no such place, where it covers the least of them; where it was meant to go
  // when nothing fits beside the area.
  QRect Clear(const QRect& meant, const QRect& area) const {
    const std::vector<QRect> covered = Covered();
    QWidget* window = parentWidget();
    const bool meantBelow = meant.y() > area.top();
    std::vector<QRect> places;
    const auto addPlaces = [&](int x, int width, int height) {
      const int below = area.bottom() + 1;
      const int above = area.top() - height;
      const int first = meantBelow ? below : above;
      const int second = meantBelow ? above : below;
      places.emplace_back(x, first, width, height);
      places.emplace_back(x, second, width, height);
      for (const QRect& c : covered) {
        for (const int y : {first, second})
          for (const int left : {c.left() - width, c.right() + 1})
            if (left >= 0 && left + width <= window->width()) places.emplace_back(left, y, width, height);
        places.emplace_back(x, c.top() - height, width, height);
      }
    };
    addPlaces(meant.x(), meant.width(), meant.height());
    if (const int whole = std::max(1, window->width() - 2); whole > meant.width())
      addPlaces(1, whole, heightForWidth(whole));
    const auto inside = [&](const QRect& place) {
      return place.top() >= 0 && place.bottom() < window->height() && !place.intersects(area);
    };
    // The part of the buttons and the hint the place would cover.
    const auto cover = [&](const QRect& place) {
      long long part = 0;
      for (const QRect& c : covered) {
        const QRect both = place.intersected(c);
        if (!both.isEmpty()) part += static_cast<long long>(both.width()) * both.height();
      }
      return part;
    };
    const QRect* best = nullptr;
    long long least = 0;
    for (const QRect& place : places) {
      if (!inside(place)) continue;
      const long long part = cover(place);
      if (!best || part < least) {
        best = &place;
        least = part;
      }
      if (part == 0) break;
    }
    return best ? *best : meant;
  }

  // The next key or click in the window elsewhere than in the field: the user goes on, the note
  // goes.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // The field's page put away (another tab, another page of settings): the note goes with it.
    if (type == QEvent::Hide && watched == Anchor.data()) {
      hide();
      return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window()) return false;
    if (Field && (widget == Field || Field->isAncestorOf(widget))) return false; // mending the field
    hide();
    return false;
  }

  void hideEvent(QHideEvent* event) override {
    QLabel::hideEvent(event);
    qApp->removeEventFilter(this);
    // Hidden with its window: it does not come back when the window is shown again.
    if (!isHidden()) QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
  }
};

TRefusalNote* NoteOf(const QWidget* window, bool make) {
  if (!window) return nullptr;
  auto* note = window->findChild<TRefusalNote*>(QString::fromLatin1(kNoteName), Qt::FindDirectChildrenOnly);
  if (!note && make) note = new TRefusalNote(const_cast<QWidget*>(window));
  return note;
}

bool Marked(const QWidget* field) { return field && field->property(kMarkProperty).isValid(); }

void Mark(QWidget* field, const QString& text) {
  if (!Marked(field)) {
    field->setProperty(kToolTipProperty, field->toolTip());
    if (field->testAttribute(Qt::WA_SetPalette))
      field->setProperty(kPaletteProperty, QVariant::fromValue(field->palette()));
    QPalette marked = field->palette();
    marked.setColor(QPalette::Base, kMarkColor);
    field->setPalette(marked);
  }
  field->setProperty(kMarkProperty, text);
  field->setToolTip(text);
}

} // namespace

void ShowRefusalNote(QWidget* field, const QString& text) {
  if (!field) return;
  Mark(field, text);
  if (TRefusalNote* note = NoteOf(field->window(), /*make=*/true)) note->ShowFor(field, field, field->rect(), text);
}

void ShowRefusalNoteAt(QWidget* widget, const QRect& area, const QString& text) {
  if (!widget) return;
  if (TRefusalNote* note = NoteOf(widget->window(), /*make=*/true)) note->ShowFor(nullptr, widget, area, text);
}

QColor RefusalMarkColor() { return kMarkColor; }

void ShowRefusalNoteAgain(QWidget* field) {
  if (!Marked(field)) return;
  if (TRefusalNote* note = NoteOf(field->window(), /*make=*/true))
    note->ShowFor(field, field, field->rect(), RefusalNoteOf(field));
}

void ClearRefusalNote(QWidget* field) {
  if (!Marked(field)) return;
  const QVariant palette = field->property(kPaletteProperty);
  field->setPalette(palette.isValid() ? palette.value<QPalette>() : QPalette());
  field->setToolTip(field->property(kToolTipProperty).toString());
  for (const char* name : {kMarkProperty, kToolTipProperty, kPaletteProperty}) field->setProperty(name, QVariant());
  if (TRefusalNote* note = NoteOf(field->window(), /*make=*/false); note && note->Field == field) note->hide();
}

QString RefusalNoteOf(const QWidget* field) {
  return Marked(field) ? field->property(kMarkProperty).toString() : QString();
}

QLabel* ShownRefusalNote(const QWidget* window) {
  TRefusalNote* note = NoteOf(window, /*make=*/false);
  return note && note->isVisible() ? note : nullptr;
}

} // namespace tvx::kit
