// The whole text selected when a control is entered and at the first click into it.
#include "ui/kit/entry_selection.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace tvx::kit {

namespace {

constexpr const char* kBehaviourName = "EntrySelection";

bool LeftForWindow(Qt::FocusReason reason) {
  return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

bool ModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr;
}

// The behaviour of one control, a child of it. It watches the control (which has the focus and
// the keys) and its line edit (which gets the mouse: the combo box's or the spin box's own).
class TEntrySelection : public QObject {
public:
  explicit TEntrySelection(QWidget* control) : QObject(control), FControl(control) {
    setObjectName(QString::fromLatin1(kBehaviourName));
    control->installEventFilter(this);
    Edit();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::FocusIn:
      if (watched == FControl) Entered(static_cast<QFocusEvent*>(event)->reason());
      break;
    case QEvent::FocusOut:
      if (watched == FControl) FLeftForWindow = LeftForWindow(static_cast<QFocusEvent*>(event)->reason());
      break;
    case QEvent::KeyPress:
      if (watched == FControl && !ModifierKey(static_cast<QKeyEvent*>(event)->key())) FFirstClick = false;
      break;
    case QEvent::MouseButtonRelease:
      // The press placed the caret; the release of the first click selects the whole text, unless
      // the press dragged a selection of its own.
      if (watched == FEdit && FFirstClick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        FFirstClick = false;
        if (!FEdit->hasSelectedText()) SelectAll();
      }
      break;
    default: break;
    }
    return false;
  }

private:
  // The line edit of the control: the control, a combo box's (which it may get after it was
  // made) or a spin box's, watched for the mouse from then on.
  QLineEdit* Edit() {
    QLineEdit* edit = qobject_cast<QLineEdit*>(FControl);
    if (auto* combo = qobject_cast<QComboBox*>(FControl)) edit = combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox*>(FControl))
      edit = FControl->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (edit != FEdit) {
      FEdit = edit;
      if (edit && edit != FControl) edit->installEventFilter(this);
    }
    return FEdit;
  }

  // A spin box selects its value without its prefix and suffix.
  void SelectAll() {
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(FControl))
      spin->selectAll();
    else if (QLineEdit* edit = Edit())
      edit->selectAll();
  }

  void Entered(Qt::FocusReason reason) {
    const bool back = FLeftForWindow && LeftForWindow(reason);
    FLeftForWindow = false;
    if (back || !Edit()) return;
    FFirstClick = true;
    // A click's press places the caret after the focus came: its release selects.
    if (reason != Qt::MouseFocusReason) SelectAll();
  }

  QWidget* FControl;
  QLineEdit* FEdit = nullptr;
  bool FFirstClick = false;    // the next click selects the whole text
  bool FLeftForWindow = false; // the focus went to a menu or another window
};

} // namespace

void SelectWholeOnEntry(QWidget* control) {
  if (!control || control->findChild<QObject*>(QString::fromLatin1(kBehaviourName), Qt::FindDirectChildrenOnly)) return;
  if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control) &&
      !qobject_cast<QAbstractSpinBox*>(control))
    return;
  new TEntrySelection(control);
}

} // namespace tvx::kit
