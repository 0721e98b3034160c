// How a cell of any of the program's grids takes the keyboard. A selected cell that is not being
// edited: a character typed on it starts its edit with that character in place of its text; Enter,
// a double click or a click on it start the edit with its whole text selected, as a field entered
// has it, so that what is typed replaces it and the arrow keys move the caret within it (a further
// click into the edit places the caret); F2 starts the edit keeping the text, the caret at its end. Enter in an edit
// ends it. Enter in a grid is the grid's own key: it never reaches the window's default button.
#pragma once

class QKeyEvent;
class QLineEdit;
class QString;
class QWidget;

namespace tvx::kit {

enum class TCellKey {
  ckOther,    // a key of the grid's navigation, or none of the cell's
  ckTypeOver, // a character: it replaces the cell's text
  ckEdit,     // F2 or Enter: the edit starts keeping the text
};

// What a key does on a selected cell that is not being edited.
TCellKey CellKeyOf(const QKeyEvent& key);

bool IsEnterKey(const QKeyEvent& key);

// The line editor of a cell's control: the control itself, or an editable combo box's; none
// for another control.
QLineEdit* CellLineEdit(QWidget* control);

// The edit a typed character starts: its text is the character, the caret after it. A blank
// starts the edit keeping the text.
void StartTypedEdit(QLineEdit& edit, const QString& typed);

// The edit a click on the selected cell starts: the whole text selected.
void StartClickedEdit(QLineEdit& edit);

// The edit Enter or a double click starts: the text kept, all of it selected, so that what is
// typed replaces it.
void StartKeptEdit(QLineEdit& edit);

// The edit F2 starts: the text kept, nothing selected, the caret at its end.
void StartCaretEdit(QLineEdit& edit);

// The edit the key of the kind ckEdit starts: StartCaretEdit for F2, StartKeptEdit for Enter.
void StartEditByKey(QLineEdit& edit, const QKeyEvent& key);

} // namespace tvx::kit
