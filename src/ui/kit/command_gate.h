// The one gate of a window: whether the texts typed into it may be taken. A command that stores,
// books, accepts, previews, prints, saves a file, sends or makes a document from the window's asks
// it in its handler (OnClick, control_events.h, declares each command's kind where it is connected
// and asks for it), so that every road to the command (a click, a key, a mnemonic, a shortcut, a
// menu's item, a double click, the program's click() or trigger()) passes it: such a command never
// sees a text the window refused. Every other command (a picker, a helper, a view, a row command, a
// command that closes the window without its changes) acts with a text refused and asks nothing; so
// do the toolkit's own widgets (a line edit's menu, a combo box's popup, a calendar's buttons).
//
//   OnClick(BSave, TCommandKind::Stores, [this] { BSaveClick(); });   // asks the gate first
//   OnClick(BPick, TCommandKind::Acts, [this] { BPickClick(); });     // acts, unasking
//   if (!WindowTextsTaken(this, TCommandKind::Outputs)) return;       // the program's own call
#pragma once

#include <functional>

class QAbstractButton;
class QAction;
class QObject;
class QWidget;
class TBaseForm;

namespace tvx::kit {

// What a command does with the texts typed into its window.
enum class TCommandKind {
  Stores,  // stores, books or accepts the window's document: asks the gate; nothing is stored on a refusal
  Outputs, // previews, prints, saves a file, sends or makes a document from the window's: asks the gate
  Acts,    // picks, helps, shows, moves or deletes rows, opens a menu: acts with a text refused
  Cancels, // closes the window without its changes: what was typed goes, unsaid
};

// Declares the command's kind (a button, an action); OnClick declares it as it connects the
// command. A tool button with a default action of a declared kind has that kind too.
void SetCommandKind(QObject* command, TCommandKind kind);
// Declares the command (a button, a menu's item) one that runs the action: of the action's kind.
void SetCommandRuns(QObject* command, QAction* action);
// Whether the command was declared of the kind.
bool CommandDeclaredAs(const QObject* command, TCommandKind kind);
// Whether the command's kind was declared.
bool CommandKindDeclared(const QObject* command);
// Whether the button or the action asks the gate before it acts: declared to store or to output, or
// a button that accepts its window (base_form.h AcceptsWindow).
bool CommandTakesTexts(const QAbstractButton* button);
bool CommandTakesTexts(const QAction* action);

// The form whose gate the control's commands ask: the outermost base form of the control's window
// (a page laid inside a window answers with the window), never above a sub-window of the
// multi-window area; a menu's commands ask the form the menu was opened from. None outside forms.
TBaseForm* GateForm(const QWidget* control);

// The gate of the control's window (GateForm), asked for a command of the kind: whether every
// number, date and typed field, every grid's cell and every refusal a grid keeps takes what was
// typed. The first that does not says so, naming its field or column and how to give the text up,
// with its page brought up and the focus in it; false then, and the command stores, books and
// outputs nothing. A field the window hides by its own logic is not asked. True outside forms.
bool WindowTextsTaken(const QWidget* control, TCommandKind kind = TCommandKind::Stores);

// Adds a gate of the control's own to its window's (a grid that keeps its cells' refusals itself):
// asked after the window's fields while the control is enabled; `takes` says why it does not take
// what was typed, in words for a command of the kind, and false keeps the command from acting.
void AddOwnGate(QWidget* control, std::function<bool(TCommandKind kind)> takes);
// Whether every gate of its own that a control of the window added takes what was typed (the first
// that does not has said why).
bool OwnGatesTake(QWidget* window, TCommandKind kind);

} // namespace tvx::kit
