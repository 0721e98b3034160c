// The one gate of a window: whether the texts typed into it may be taken. Every command of a kit
// window (a button, an action of its menus, a shortcut) asks it before it acts, by default: a
// command that stores, books, accepts, previews, prints, saves a file, sends or opens a document
// made from the window's never sees a text the window refused. Only a command declared as one that
// closes the window without its changes or that only navigates (a calendar, a picker, a menu that
// opens) goes without asking; so do the controls that are no commands (a check box, a radio button,
// a toggle) and the toolkit's own buttons inside its widgets.
//
//   SetCommandKind(BCalendar, TCommandKind::Navigates); // picks a date into the field: asks nothing
//   if (!WindowTextsTaken(this)) return;               // a command run by the program's own code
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
  TakesTexts, // acts on the window's document: asks the gate first (every command, unless declared)
  Cancels,    // closes the window without its changes: what was typed goes, unsaid
  Navigates,  // moves, picks or opens a menu: the texts wait, unasked
};

// Declares the command's kind (a button, an action); a button with a default action of a declared
// kind has that kind too.
void SetCommandKind(QObject* command, TCommandKind kind);
// Whether the command was declared of the kind.
bool CommandDeclaredAs(const QObject* command, TCommandKind kind);
// Whether the button or the action asks the gate before it acts: as declared, else every push or
// tool button and every action, except a check box, a radio button or a toggle, a button or action
// that opens a menu, a window's Cancel (base_form.h CancelsWindow) and the toolkit's own buttons.
bool CommandTakesTexts(const QAbstractButton* button);
bool CommandTakesTexts(const QAction* action);

// The form whose gate the control's commands ask: the outermost base form of the control's window
// (a page laid inside a window answers with the window), never above a sub-window of the
// multi-window area; a menu's commands ask the form the menu was opened from. None outside forms.
TBaseForm* GateForm(const QWidget* control);

// The gate of the control's window (GateForm): whether every number, date and typed field, every
// grid's cell and every refusal a grid keeps takes what was typed. The first that does not says so,
// naming its field or column, with its page brought up and the focus in it; false then, and the
// command stores, books and outputs nothing. True outside forms.
bool WindowTextsTaken(const QWidget* control);

// Adds a gate of the control's own to its window's (a grid that keeps its cells' refusals itself):
// asked after the window's fields while the control is enabled; `takes` says why it does not take
// what was typed, and false keeps the command from acting.
void AddOwnGate(QWidget* control, std::function<bool()> takes);
// Whether every gate of its own that a control of the window added takes what was typed (the first
// that does not has said why).
bool OwnGatesTake(QWidget* window);

// Has the application's commands ask their windows' gates (once; every base form's constructor
// calls it).
void WatchCommands();

} // namespace tvx::kit
