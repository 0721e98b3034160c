// The one mapping of the windows' control events onto the toolkit's signals.
//
// Which changes raise an event follows the form library the windows were designed for:
// - an edit's, memo's or spin box's OnChange runs for every change, by the user or the program;
// - a combo box's OnChange runs only for the user's choice or typing, never when the program
//   sets the index, the text or the items;
// - a check box's or radio button's OnClick runs whenever its state changes, also when the
//   program sets it; OnUserClick only for the user's click;
// - a button's and an action's OnClick runs for a click (or the keyboard's press) only; it names the
//   command's kind (command_gate.h), and the handler of a command that stores or outputs runs only
//   when its window's gate takes the typed texts, whichever road triggered it.
// Windows connect their handlers through these functions and decide nothing of it themselves.
#pragma once

#include "ui/kit/command_gate.h"

#include <functional>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace tvx::kit {

using THandler = std::function<void()>;

void OnChange(QLineEdit* edit, THandler handler);
void OnChange(QPlainTextEdit* memo, THandler handler);
void OnChange(QSpinBox* spin, THandler handler);
void OnChange(QComboBox* combo, THandler handler);
// A command: its kind declared, the gate asked before the handler of one that stores or outputs
// (and of a button that accepts its window, base_form.h AcceptsWindow).
void OnClick(QAbstractButton* button, TCommandKind kind, THandler handler);
void OnClick(QAction* action, TCommandKind kind, THandler handler);
// A button, or a menu's item, that runs the action: of the action's kind, which its handler asks for.
void OnClickRuns(QAbstractButton* button, QAction* action);
void OnClickRuns(QAction* item, QAction* action);
void OnClick(QCheckBox* check, THandler handler);
void OnClick(QRadioButton* radio, THandler handler);
void OnUserClick(QAbstractButton* button, THandler handler);
// A label that acts as a link: the click of the left mouse button.
void OnClick(QLabel* label, THandler handler);
// Focus gained and lost, and the double click, of any control. Leaving a number field
// (number_field.h) refuses a text it does not take before the exit handler runs; while the focus
// is away in a menu or another window the handler does not run on such a text.
void OnEnter(QWidget* control, THandler handler);
void OnExit(QWidget* control, THandler handler);
void OnDblClick(QWidget* control, THandler handler);

} // namespace tvx::kit
