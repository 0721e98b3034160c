// The number fields of the windows: a line edit (or an editable combo box) holding an amount, a
// price, a quantity, a rate, a percentage or a whole number within bounds (a port, a time-out),
// and every spin box, whoever made it (a whole number within the spin box's bounds).
// Entered by a click, Tab or its window's own focus, a field selects its whole text, so that what
// is typed replaces it; so does the first click into a field its window focused
// (entry_selection.h; back from a menu or another window it goes on as it was). Left with a text
// its kind does not take (the focus going to a menu, another window or the window's Cancel aside),
// it keeps the typed text, which no exit handler sees and which does not change the value: the
// field is marked and the note beside it, naming the field by its caption, says why
// (refusal_note.h); neither takes the focus or a key, which go where the user went. Enter on such a
// text, or a click on a button that acts on the window's texts (its default and OK buttons,
// base_form.h), goes no further: the field keeps the typed text, says so in an error box and has
// the focus back, and nothing of the window is saved or closed. Cancel, Escape and the window's
// close button discard such a text and say nothing. A spin box keeps what is typed into it, a
// character it would drop too, and shows it until it is mended: it never turns a typed text into
// another number.
// The keypad's decimal key writes the regional decimal separator. An editable combo box completes
// no typed text to one of its items.
#pragma once

#include "core/base/number_input.h"
#include "ui/kit/command_gate.h"

#include <QString>
#include <Qt>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractSpinBox;
class QComboBox;
class QLineEdit;
class QModelIndex;
class QObject;
class QWidget;

namespace tvx::kit {

// The bounds of a whole number field (a port, a time-out in milliseconds), both taken.
struct TNumberRange {
  int64_t Minimum = 0;
  int64_t Maximum = 0;
};

// Makes the control (a QLineEdit, or a QComboBox while it is editable) a number field of the kind. `caption`
// is the control whose text names the field in the message (a label, a check box, a radio button,
// a group box); without one the label whose buddy the field is names it. A second call changes
// the kind and caption only.
void MakeNumberField(QWidget* control, TNumberKind kind, QWidget* caption = nullptr);
// Makes the control a number field of a whole number within the bounds (TNumberKind::Count): a
// text of digits outside them is refused as a non-number is, the message naming the bounds.
void MakeNumberField(QWidget* control, TNumberRange range, QWidget* caption = nullptr);
// The same, the field named by the text (a grid's cell by its column's caption).
void MakeNumberField(QWidget* control, TNumberKind kind, const QString& caption);
// A grid's in-place cell editor as a number field named by its column's caption: refused as every
// number field is (the window's default button waits for a number), its entry left to the grid's
// own typing rules (what a typed key, a click or F2 selects). A grid's cell (made by this or by an
// overload naming the field by a text) left with a text it does not take keeps the text, noted
// beside it, as every field does; its value stays as it was, and the grid shows the text marked.
void MakeCellNumberField(QLineEdit* edit, TNumberKind kind, const QString& caption);
// A number field whose value is a part of sums the program must hold (a record of a document's
// records grid): `held` answers whether its number, taken, leaves them within what the program
// holds. A text its kind takes that `held` does not is refused as a number beyond what the kind
// holds is, the message saying that the sums would be; none clears the rule.
void SetNumberFieldHeld(QWidget* control, std::function<bool(const QString& text)> held);
// How the grid shows a cell's editor again, editing its cell, when the editor was hidden holding a
// text it refused: a button that takes the window's texts first refuses the text and gives the
// focus back to the editor.
void SetCellReentry(QLineEdit* edit, std::function<void()> reenter);
// A field of a grid, which hides it with its row (scrolled out of view) or between its edits: it
// keeps a refused text while hidden and is asked as a field on a page not shown is, where any other
// field the window hides lets its refused text go; Escape in it is its grid's, as in a cell's editor.
void KeepTextWhileHidden(QWidget* control);
// Makes the spin box a number field of a whole number within its bounds (spin_box.h makes the
// program's own; a dialog of the toolkit has its spin boxes made so as it is adapted). While it is
// typed into, its value follows the text as long as the text is such a number.
void MakeSpinField(QAbstractSpinBox* spin, QWidget* caption = nullptr);

// The whole number a whole number field (one with bounds, a spin box) holds within its bounds, read
// as the field takes it; none while it holds another text, and for another control.
std::optional<int64_t> WholeNumberFieldValue(const QWidget* control);

// The kind of a number field; TNumberKind::None for another control.
TNumberKind NumberFieldKind(const QWidget* control);
// The bounds of a whole number field made with them; none for another control.
std::optional<TNumberRange> NumberFieldRange(const QWidget* control);

// Gives a line edit, a memo, a text editor or a combo box (which takes typing while it is
// editable) the kind of free text; any other control stays as it is. MakeControl (form_builder.h)
// and the window tables' makers (form_table.h) give it to every such control they make; a control
// made a number field or a date field afterwards has that kind instead.
void MakeFreeTextField(QWidget* control);
// Makes the combo box one whose text the user types: editable, of the kind of free text (a number
// field's once MakeNumberField makes it one), its drop-down list still offering its items to choose.
// A typed text is not completed into the first item that begins with it ("k" stays "k", not "kg"),
// so that the text typed is the text kept. Every editable combo box of the program is made editable
// by it (MakeEditableComboBox, form_builder.h, makes one so).
void MakeComboBoxEditable(QComboBox* box);

// What the control takes typed, as the kit's makers made it: a number field (MakeNumberField,
// MakeNumberEdit, a spin box of MakeSpinBox or adapted by MakeSpinField) a number of its
// NumberFieldKind, a typed field its rule's kind (a date frame's edit a date), a line edit, a
// memo or a combo box MakeControl made free text. None for a control made outside the kit's makers
// and for a control of another class.
TInputKind InputKindOf(const QWidget* control);

// The item data role by which a table model gives what a cell of its column takes typed (a
// TInputKind as an int); InputKindOf reads it. A cell of a model that gives none has no kind.
inline constexpr int kInputKindRole = Qt::UserRole + 0x4b1;
TInputKind InputKindOf(const QModelIndex& cell);

// The caption that names the field in its messages: the caption control's text, or its label's,
// without the mnemonic's "&" and the closing ":"; the window's title when it has neither.
QString NumberFieldCaption(const QWidget* control);

// Whether the number field takes its text, refusing it as leaving the field does when it does not
// (true for any other control): noted beside the field. The kit's exit handlers ask it
// first, so that none of them sees a refused text.
bool CheckNumberField(QWidget* control);
// Whether the number field takes its text as it stands, refusing nothing (true for any other
// control).
bool NumberFieldTakesText(const QWidget* control);
// Whether the control is a field (or the edit of a field) holding a typed text it refuses, which
// Escape gives up first (a grid's cell leaves Escape to its grid): a window's own answer to Escape
// waits until the field holds none.
bool HoldsRefusedText(const QWidget* control);
// Whether the number field's text, typed or set by the program, is a value its kind and bounds
// take (false for any other control).
bool NumberFieldHoldsValue(const QWidget* control);
// The control loses the focus for the reason: whether the exit handlers may run. A number field
// refuses a text it does not take as CheckNumberField does; while the focus is away in a menu or
// another window, on a button that takes the window's texts first (which then refuses it) or on
// the window's Cancel (which discards it), such a text waits, unseen (true for any other control).
bool NumberFieldLeft(QWidget* control, Qt::FocusReason reason);

// Whether every number field of the window takes its text: the focused one first, then each with
// a typed text not taken yet. The first that does not keeps the typed text, says so in the message
// naming it and gets the focus back with its text selected; false then. A spin box's value becomes
// the number it shows. A field of a typed rule
// takes what it takes as its value first (TTypedFieldRule::Take).
// A field the window hides by its own logic (not a page it does not show) is not asked: its refused
// text goes, as it does when the field is hidden so. The refusal's words fit the command's kind.
bool TakeNumberFields(QWidget* window, TCommandKind kind = TCommandKind::Stores);
// Whether the control lies in the window itself, not in another window or sub-window of the
// multi-window area that the window holds (a dialog it owns, a document in its area): the window's
// gate asks only its own fields.
bool OfTheWindowItself(const QWidget* control, const QWidget* window);

// Whether the control's window was closed without its changes, or is being closed so (Cancel,
// Escape, the title bar): a refusal from leaving the control for that has nothing to say.
bool WindowCancelled(const QWidget* control);
// Runs `then` once a refusal of the control's typed text may speak: after the focus change being
// handled, and after the release of a press on the window's Cancel that took the focus (its click
// comes with it); `then(false)` when the window is being closed or was closed without its
// changes (WindowCancelled), which has nothing to say. Every refusal of the kit's controls and
// grids speaks through it. `context` ends the wait when it goes.
void WhenRefusalMaySpeak(QObject* context, const QWidget* control, std::function<void(bool speak)> then);
// Whether the control loses the focus for the reason to a button that closes its window without
// its changes (the mouse's press on its Cancel, base_form.h CancelsWindow): a text the control
// does not take then waits for the click, which discards it, and nothing is refused.
bool LeftForCancel(const QWidget* control, Qt::FocusReason reason);

// Makes the page one that a refusal of a field on it brings to the front by `show`: a page that a
// window shows by a list of its own (its pages in a stacked layout), where no tab widget or stacked
// widget holds it.
void SetPageShower(QWidget* page, std::function<void()> show);

// The window is closed without its changes: each number field's text typed since it was entered
// and not taken goes, unsaid; the field shows what it held (TBaseForm calls it for Cancel).
void DiscardNumberFields(QWidget* window);

// A line edit made as MakeControl makes it (form_builder.h), a number field of the kind.
QLineEdit* MakeNumberEdit(QWidget* parent, const char* name, TNumberKind kind, QWidget* caption = nullptr);
QLineEdit* MakeNumberEdit(QWidget* parent, const char* name, TNumberRange range, QWidget* caption = nullptr);

// A refusal of a typed text: as the field is left (its text kept and noted beside it, the field
// marked), at a button that takes the window's texts first (the text kept, said in a message box);
// ValueKept: a refusal whose value was given back, said in a message box.
enum class TRefusal { Noted, TextKept, ValueKept };

// The words that close a refusal said at a command of the kind: how to give the text up (Escape in
// the field, or in the grid's cell), and that nothing was stored where the command would have stored.
std::string RefusalEnding(TCommandKind kind, bool cell);

// The key of the refusal among the keys of one message: noted beside the field, said with the
// text kept, said with the value given back.
const char* RefusalKey(TRefusal refusal, const char* noted, const char* kept, const char* valueKept);

// The message refusing a typed text: its key in the section "ERRORS" and its arguments.
struct TTypedRefusal {
  const char* Key;
  std::vector<std::string> Arguments;
};

// The message refusing a text typed into a number field of the kind, naming the field by its
// caption and saying why (NumberFieldInputOf): no number (no VAT rate for a VAT rate's field), a
// number beyond what the program holds of the kind, more decimals than an amount or a price keeps,
// more digits than a quantity or a rate keeps, a percentage outside its range (named), zero or
// below where the kind takes a number above zero.
TTypedRefusal NumberRefusal(TNumberKind kind, const std::string& caption, const std::string& typed, TRefusal refusal);

// What a field of a typed value other than a number (a date field, date_frames.h) takes. The
// field behaves as a number field does, by these rules in place of a number kind's: `Takes` answers
// whether it takes a text typed into it; `Refusal` gives the message refusing one, named by the
// field's caption, for the refusal (TRefusal: noted beside the field as it is left, said at a button
// that takes the window's texts); `Take` has the field take a text it takes as its value, before
// a button that takes the window's texts first acts (a shortcut may click one while the field
// still has the focus).
struct TTypedFieldRule {
  TInputKind Kind = TInputKind::None; // what the field takes (InputKindOf): a date field's TInputKind::Date
  std::function<bool(const QString& text)> Takes;
  std::function<TTypedRefusal(const std::string& caption, const std::string& typed, TRefusal refusal)> Refusal;
  std::function<void()> Take;
};

// Makes the line edit a field of the rule; `caption` as for MakeNumberField. A field so made is
// asked, refused and taken with the number fields (CheckNumberField, TakeNumberFields, ...); its
// number kind is TNumberKind::None, what it takes the rule's Kind (InputKindOf).
void MakeTypedField(QLineEdit* edit, TTypedFieldRule rule, QWidget* caption = nullptr);
// The same, the field named by the text (a grid's cell by its column's caption).
void MakeTypedField(QLineEdit* edit, TTypedFieldRule rule, const QString& caption);

} // namespace tvx::kit
