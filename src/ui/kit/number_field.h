// The number fields of the windows: a line edit (or an editable combo box) holding an amount, a
// price, a quantity, a rate or a percentage. Entered by a click, Tab or its window's own focus, a
// field selects its whole text, so that what is typed replaces it; so does the first click into a
// field its window focused (entry_selection.h; back from a menu or another window it goes on as it
// was). Left, or Enter pressed, with a text its kind does not
// take (the focus going to a menu or another window aside), it shows again the text it held when it was entered (the
// value is not changed) and says so in an error box naming the field by its caption; the focus then comes back to it.
// A click on a button that acts on the window's texts (its default and OK buttons, base_form.h)
// goes no further while a field holds such a text: the field keeps the typed text, says so and
// has the focus back, and nothing of the window is saved or closed.
// The keypad's decimal key writes the regional decimal separator. An editable combo box completes
// no typed text to one of its items.
#pragma once

#include "core/base/number_input.h"

#include <QString>
#include <Qt>

class QLineEdit;
class QWidget;

namespace tvx::kit {

// Makes the control (a QLineEdit, or a QComboBox while it is editable) a number field of the kind. `caption`
// is the control whose text names the field in the message (a label, a check box, a radio button,
// a group box); without one the label whose buddy the field is names it. A second call changes
// the kind and caption only.
void MakeNumberField(QWidget* control, TNumberKind kind, QWidget* caption = nullptr);

// The kind of a number field; TNumberKind::None for another control.
TNumberKind NumberFieldKind(const QWidget* control);

// The caption that names the field in its messages: the caption control's text, or its label's,
// without the mnemonic's "&" and the closing ":"; the window's title when it has neither.
QString NumberFieldCaption(const QWidget* control);

// Whether the number field takes its text, refusing it as leaving the field does when it does not
// (true for any other control). The kit's exit handlers ask it first, so that none of them sees a
// refused text.
bool CheckNumberField(QWidget* control);
// Whether the number field takes its text as it stands, refusing nothing (true for any other
// control).
bool NumberFieldTakesText(const QWidget* control);
// The control loses the focus for the reason: whether the exit handlers may run. A number field
// refuses a text it does not take as CheckNumberField does; while the focus is away in a menu or
// another window, or on a button that takes the window's texts first (which then refuses it), such
// a text waits, unseen (true for any other control).
bool NumberFieldLeft(QWidget* control, Qt::FocusReason reason);

// Whether every number field of the window takes its text: the focused one first, then each with
// a typed text not taken yet. The first that does not keeps the typed text, says so in the message
// naming it and gets the focus back with its text selected; false then.
bool TakeNumberFields(QWidget* window);

// Whether the control's window was closed without its changes (Cancel, the title bar): a refusal
// from leaving the control for that has nothing to say.
bool WindowCancelled(const QWidget* control);

// A line edit made as MakeControl makes it (form_builder.h), a number field of the kind.
QLineEdit* MakeNumberEdit(QWidget* parent, const char* name, TNumberKind kind, QWidget* caption = nullptr);

} // namespace tvx::kit
