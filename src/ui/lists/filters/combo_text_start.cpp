// Keeping a typed-in combo box's text start in sight.
#include "ui/lists/filters/combo_text_start.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QVariant>

namespace {

constexpr const char* kKept = "tvxTextStartKept";

// Brings the cursor of the box's line edit home when the box loses the focus (the box holds the
// focus for its line edit and hands it the focus events directly, past any filter of the edit).
class TTextStartKeeper : public QObject {
public:
  explicit TTextStartKeeper(QComboBox* combo) : QObject(combo), FCombo(combo) { combo->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == FCombo && event->type() == QEvent::FocusOut && qobject_cast<QComboBox*>(watched))
      if (QLineEdit* edit = FCombo->lineEdit()) edit->setCursorPosition(0);
    return false;
  }

private:
  QComboBox* FCombo;
};

class TLineStartKeeper : public QObject {
public:
  explicit TLineStartKeeper(QLineEdit* edit) : QObject(edit), FEdit(edit) { edit->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The focus leaves a line edit being destroyed too, once it is one no more.
    if (event->type() == QEvent::FocusOut && watched == FEdit && qobject_cast<QLineEdit*>(watched))
      FEdit->setCursorPosition(0);
    return false;
  }

private:
  QLineEdit* FEdit;
};

} // namespace

void KeepTextStartShown(QComboBox& combo) {
  QLineEdit* edit = combo.lineEdit();
  if (!edit || edit->property(kKept).toBool()) return;
  edit->setProperty(kKept, true);
  if (!combo.property(kKept).toBool()) {
    combo.setProperty(kKept, true);
    new TTextStartKeeper(&combo);
  }
  QComboBox* box = &combo;
  const auto home = [box, edit] {
    if (!box->hasFocus()) edit->setCursorPosition(0);
  };
  QObject::connect(&combo, &QComboBox::editTextChanged, edit, home);
  QObject::connect(&combo, &QComboBox::currentIndexChanged, edit, home);
  home(); // a new line edit takes the box's text with its cursor at the end
}

void ShowTextStart(QLineEdit& edit) {
  if (!edit.hasFocus()) edit.setCursorPosition(0);
}

void KeepTextStartShown(QLineEdit& edit) {
  if (edit.property(kKept).toBool()) return;
  edit.setProperty(kKept, true);
  new TLineStartKeeper(&edit);
  QLineEdit* line = &edit;
  const auto home = [line] { ShowTextStart(*line); };
  // textChanged also comes for a changed text set in code, which leaves the cursor at the end.
  QObject::connect(&edit, &QLineEdit::textChanged, &edit, home);
  home();
}
