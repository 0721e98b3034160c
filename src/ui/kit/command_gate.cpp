// The window's one gate, asked by the commands that store or output.
#include "ui/kit/command_gate.h"

#include "ui/kit/base_form.h"
#include "ui/kit/number_field.h"

#include <QAbstractButton>
#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>
#include <QVariant>

#include <optional>
#include <utility>

namespace tvx::kit {

namespace {

constexpr const char* kCommandKindProperty = "tvxCommandKind";
constexpr const char* kOwnGateName = "OwnGate";
constexpr const char* kRunsProperty = "tvxRunsCommand";

std::optional<TCommandKind> DeclaredKind(const QObject* command) {
  const QVariant declared = command ? command->property(kCommandKindProperty) : QVariant();
  if (!declared.isValid()) {
    // A command that runs an action is of the action's kind.
    const auto* runs = command ? command->property(kRunsProperty).value<QObject*>() : nullptr;
    return runs && runs != command ? DeclaredKind(runs) : std::nullopt;
  }
  return static_cast<TCommandKind>(declared.toInt()); // untyped: a property the program set
}

bool AsksGate(std::optional<TCommandKind> kind) {
  return kind == TCommandKind::Stores || kind == TCommandKind::Outputs;
}

// A window's Save or OK, of the form that holds the button or of any form around it.
bool AcceptsAWindow(const QAbstractButton* button) {
  for (const QWidget* w = button->parentWidget(); w; w = w->parentWidget())
    if (const auto* form = qobject_cast<const TBaseForm*>(w); form && form->AcceptsWindow(button)) return true;
  return false;
}

// The gate of a control's own, a child of the control.
class TOwnGate : public QObject {
public:
  TOwnGate(QWidget* control, std::function<bool(TCommandKind)> takes) : QObject(control), Takes(std::move(takes)) {
    setObjectName(QString::fromLatin1(kOwnGateName));
  }
  std::function<bool(TCommandKind)> Takes;
};

} // namespace

void SetCommandKind(QObject* command, TCommandKind kind) {
  if (command) command->setProperty(kCommandKindProperty, static_cast<int>(kind));
}

void SetCommandRuns(QObject* command, QAction* action) {
  if (command) command->setProperty(kRunsProperty, QVariant::fromValue<QObject*>(action));
}

bool CommandDeclaredAs(const QObject* command, TCommandKind kind) { return DeclaredKind(command) == kind; }

bool CommandKindDeclared(const QObject* command) {
  if (DeclaredKind(command)) return true;
  const auto* tool = qobject_cast<const QToolButton*>(command);
  return tool && tool->defaultAction() && DeclaredKind(tool->defaultAction());
}

bool CommandTakesTexts(const QAbstractButton* button) {
  if (!button) return false;
  if (AcceptsAWindow(button)) return true;
  if (const std::optional<TCommandKind> kind = DeclaredKind(button)) return AsksGate(kind);
  const auto* tool = qobject_cast<const QToolButton*>(button);
  return tool && tool->defaultAction() && AsksGate(DeclaredKind(tool->defaultAction()));
}

bool CommandTakesTexts(const QAction* action) { return action && AsksGate(DeclaredKind(action)); }

TBaseForm* GateForm(const QWidget* control) {
  TBaseForm* found = nullptr;
  for (const QWidget* w = control; w; w = w->parentWidget()) {
    if (auto* form = qobject_cast<TBaseForm*>(const_cast<QWidget*>(w))) found = form;
    if (qobject_cast<const QMdiSubWindow*>(w)) break;
    // A menu is a window of its own: its commands belong to the window it opened from.
    if (w->isWindow() && !qobject_cast<const QMenu*>(w)) break;
  }
  return found;
}

bool WindowTextsTaken(const QWidget* control, TCommandKind kind) {
  TBaseForm* form = GateForm(control);
  return !form || TakeNumberFields(form, kind);
}

void AddOwnGate(QWidget* control, std::function<bool(TCommandKind kind)> takes) {
  if (control) new TOwnGate(control, std::move(takes));
}

bool OwnGatesTake(QWidget* window, TCommandKind kind) {
  if (!window) return true;
  for (QObject* child : window->findChildren<QObject*>(QString::fromLatin1(kOwnGateName))) {
    auto* gate = dynamic_cast<TOwnGate*>(child);
    const auto* control = gate ? qobject_cast<const QWidget*>(gate->parent()) : nullptr;
    if (control && control->isEnabled() && OfTheWindowItself(control, window) && gate->Takes && !gate->Takes(kind))
      return false;
  }
  return true;
}

} // namespace tvx::kit
