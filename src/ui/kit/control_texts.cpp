// Text of a control by its kind.
#include "ui/kit/control_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tvx::kit {

// Reads and writes the visible text of different Qt classes through one pair of functions: each
// tries qobject_cast on one class after another, and the first match decides which property is
// used. A combo box is the special case, being filled from a ";"-list that SplitTextList cuts up.
// Nothing is kept between calls.
QStringList SplitTextList(const QString& list) {
  QStringList items = list.split(';');
  // Only one empty tail is dropped: "A;;" splits into "A" and two empty items, and one of those
  // stays.
  if (!items.isEmpty() && items.back().isEmpty()) items.pop_back();
  return items;
}

bool SetControlText(QObject* control, const QString& text) {
  if (auto* c = qobject_cast<QComboBox*>(control)) {
    // Read before clear(), which resets it; index 2 with two new items ends as -1.
    const int index = c->currentIndex();
    c->clear();
    c->addItems(SplitTextList(text));
    c->setCurrentIndex(index < c->count() ? index : -1);
    return true;
  }
  if (auto* l = qobject_cast<QLabel*>(control)) return l->setText(text), true;
  if (auto* b = qobject_cast<QAbstractButton*>(control)) return b->setText(text), true;
  if (auto* g = qobject_cast<QGroupBox*>(control)) return g->setTitle(text), true;
  if (auto* e = qobject_cast<QLineEdit*>(control)) return e->setText(text), true;
  if (auto* m = qobject_cast<QPlainTextEdit*>(control)) return m->setPlainText(text), true;
  if (auto* t = qobject_cast<QTextEdit*>(control)) return t->setPlainText(text), true;
  if (auto* a = qobject_cast<QAction*>(control)) return a->setText(text), true;
  // A QMenu is itself a window, so it has to be matched before the isWindow() test below, which
  // would set windowTitle instead.
  if (auto* m = qobject_cast<QMenu*>(control)) return m->setTitle(text), true;
  if (auto* w = qobject_cast<QWidget*>(control); w && w->isWindow()) return w->setWindowTitle(text), true;
  return false;
}

// Tests the classes in the order SetControlText does, so a text is read from the property it was
// written to. A null control fails every cast and gives an empty string.
QString ControlText(const QObject* control) {
  if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentText();
  if (auto* l = qobject_cast<const QLabel*>(control)) return l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(control)) return b->text();
  if (auto* g = qobject_cast<const QGroupBox*>(control)) return g->title();
  if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text();
  if (auto* m = qobject_cast<const QPlainTextEdit*>(control)) return m->toPlainText();
  if (auto* t = qobject_cast<const QTextEdit*>(control)) return t->toPlainText();
  if (auto* a = qobject_cast<const QAction*>(control)) return a->text();
  if (auto* m = qobject_cast<const QMenu*>(control)) return m->title();
  if (auto* w = qobject_cast<const QWidget*>(control); w && w->isWindow()) return w->windowTitle();
  return {};
}

} // namespace tvx::kit
