// What a control holding a value to type over does when it is entered: a line edit, an editable
// combo box or a spin box selects its whole text when a click, Tab or its window's own focus enters
// it, so that what is typed replaces it. The first click into it after it was entered selects the
// whole text as well (a window may have given it the focus as it opened, with its text selected); a
// further click places the caret, as does a drag its own selection. A key typed in the control
// makes the next click place the caret too. Back from a menu or another window it goes on as it was.
#pragma once

class QWidget;

namespace tvx::kit {

// Gives the control that behaviour; a second call changes nothing. Another kind of control is left
// as it is.
void SelectWholeOnEntry(QWidget* control);

} // namespace tvx::kit
