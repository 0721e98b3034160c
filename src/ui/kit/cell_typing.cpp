// The cells' one keyboard rule.
#include "ui/kit/cell_typing.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace tvx::kit {

bool IsEnterKey(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

TCellKey CellKeyOf(const QKeyEvent& key) {
  // Shift and the keypad flag are ignored, so capitals and keypad digits count as plain typing.
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (key.key() == Qt::Key_F2 && modifiers == Qt::NoModifier) return TCellKey::ckEdit;
  if (IsEnterKey(key)) return modifiers == Qt::NoModifier ? TCellKey::ckEdit : TCellKey::ckOther;
  if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Escape) return TCellKey::ckOther;
  // Ctrl and Alt make shortcuts; AltGr (Ctrl+Alt) types the Polish letters.
  const bool altGr = (modifiers & Qt::ControlModifier) && (modifiers & Qt::AltModifier);
  // Ctrl+C is left as a shortcut, while AltGr+A passes and types its letter.
  if ((modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !altGr) return TCellKey::ckOther;
  const QString text = key.text();
  // Keys such as the arrows have no text, and Backspace gives a control character, so neither
  // starts typing over.
  return !text.isEmpty() && text.at(0).isPrint() ? TCellKey::ckTypeOver : TCellKey::ckOther;
}

QLineEdit* CellLineEdit(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit;
  // A combo box that only offers a list has no text to edit.
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->isEditable() ? combo->lineEdit() : nullptr;
  return nullptr;
}

void StartTypedEdit(QLineEdit& edit, const QString& typed) {
  // Nothing, a lone space or several characters select the old text instead; "5" replaces it.
  if (typed.trimmed().size() != 1) {
    StartKeptEdit(edit);
    return;
  }
  // setText clears the modified flag, so the flag has to be set after it.
  edit.setText(typed);
  // The text is the user's typing, which a number or date field checks as it is left.
  edit.setModified(true);
  edit.setCursorPosition(static_cast<int>(typed.size()));
}

void StartClickedEdit(QLineEdit& edit) { edit.selectAll(); }

void StartKeptEdit(QLineEdit& edit) { edit.selectAll(); }

void StartCaretEdit(QLineEdit& edit) {
  edit.deselect();
  edit.setCursorPosition(static_cast<int>(edit.text().size()));
}

// After Enter the next character replaces the selected text; after F2 it is added at the end.
void StartEditByKey(QLineEdit& edit, const QKeyEvent& key) {
  if (IsEnterKey(key))
    StartKeptEdit(edit);
  else
    StartCaretEdit(edit);
}

} // namespace tvx::kit
