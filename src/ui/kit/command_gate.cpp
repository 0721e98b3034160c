// The window's one gate, asked by every command before it acts.
#include "ui/kit/command_gate.h"

#include "ui/kit/base_form.h"
#include "ui/kit/number_field.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVariant>

#include <optional>
#include <utility>

namespace tvx::kit {

namespace {

constexpr const char* kCommandKindProperty = "tvxCommandKind";
constexpr const char* kOwnGateName = "OwnGate";

std::optional<TCommandKind> DeclaredKind(const QObject* command) {
  const QVariant declared = command ? command->property(kCommandKindProperty) : QVariant();
  if (!declared.isValid()) return std::nullopt;
  return static_cast<TCommandKind>(declared.toInt()); // untyped: a property the program set
}

// A window's Cancel, of the form that holds the button or of any form around it.
bool CancelsAWindow(const QAbstractButton* button) {
  for (const QWidget* w = button->parentWidget(); w; w = w->parentWidget())
    if (const auto* form = qobject_cast<const TBaseForm*>(w); form && form->CancelsWindow(button)) return true;
  return false;
}

// The gate of a control's own, a child of the control.
class TOwnGate : public QObject {
public:
  TOwnGate(QWidget* control, std::function<bool()> takes) : QObject(control), Takes(std::move(takes)) {
    setObjectName(QString::fromLatin1(kOwnGateName));
  }
  std::function<bool()> Takes;
};

// The command a mouse release or a key on an open menu triggers; none for another event.
QAction* TriggeredInMenu(QMenu& menu, QEvent& event) {
  if (event.type() == QEvent::MouseButtonRelease) {
    const auto& release = static_cast<const QMouseEvent&>(event);
    return release.button() == Qt::LeftButton ? menu.actionAt(release.position().toPoint()) : nullptr;
  }
  if (event.type() != QEvent::KeyPress) return nullptr;
  const auto& press = static_cast<const QKeyEvent&>(event);
  const int key = press.key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Select)
    return menu.activeAction();
  // A mnemonic letter triggers the item it underlines.
  if (press.text().isEmpty() || (press.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) return nullptr;
  for (QAction* action : menu.actions()) {
    if (!action->isVisible() || action->isSeparator()) continue;
    // The mnemonic is Alt with the underlined key; in an open menu the key alone chooses it.
    const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
    if (!mnemonic.isEmpty() && mnemonic[0].key() == static_cast<Qt::Key>(key)) return action;
  }
  return nullptr;
}

// The widget a shortcut of the action belongs to.
const QWidget* ActionWidget(const QAction& action) {
  if (const auto* widget = qobject_cast<const QWidget*>(action.parent())) return widget;
  for (const QObject* object : action.associatedObjects())
    if (const auto* widget = qobject_cast<const QWidget*>(object)) return widget;
  return nullptr;
}

// Whether the event clicks the button it is sent to: the left mouse button's press, the keys that
// press a focused button, its mnemonic.
bool ClicksButton(const QEvent& event) {
  switch (event.type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick: return static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
  case QEvent::KeyPress: {
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
  }
  case QEvent::Shortcut: return true;
  default: return false;
  }
}

// Closes the open menus, the one of the command first: the refusal that follows speaks in the window.
void CloseMenus() {
  while (QWidget* popup = QApplication::activePopupWidget()) {
    if (!popup->close()) break;
  }
}

// Watches every command of the application: a click, a shortcut or a menu's trigger whose window's
// gate does not take its texts goes no further.
class TCommandWatch : public QObject {
public:
  explicit TCommandWatch(QObject* parent) : QObject(parent) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::Shortcut: break;
    default: return false;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
      if (!ClicksButton(*event) || !button->isEnabled() || !button->isVisible() || !CommandTakesTexts(button))
        return false;
      return !WindowTextsTaken(button);
    }
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      QAction* action = TriggeredInMenu(*menu, *event);
      if (!action || !action->isEnabled() || !CommandTakesTexts(action)) return false;
      TBaseForm* form = GateForm(menu);
      if (!form) return false;
      // Asked as the menu closes: the window the refusal gives the focus back to is active again.
      if (tvx::kit::TakeNumberFields(form)) return false;
      CloseMenus();
      return true;
    }
    if (auto* action = qobject_cast<QAction*>(watched); action && event->type() == QEvent::Shortcut) {
      if (!action->isEnabled() || !CommandTakesTexts(action)) return false;
      const QWidget* widget = ActionWidget(*action);
      return widget && !WindowTextsTaken(widget);
    }
    return false;
  }
};

} // namespace

void SetCommandKind(QObject* command, TCommandKind kind) {
  if (command) command->setProperty(kCommandKindProperty, static_cast<int>(kind));
}

bool CommandDeclaredAs(const QObject* command, TCommandKind kind) { return DeclaredKind(command) == kind; }

bool CommandTakesTexts(const QAbstractButton* button) {
  if (!button) return false;
  if (const std::optional<TCommandKind> kind = DeclaredKind(button)) return *kind == TCommandKind::TakesTexts;
  if (const auto* tool = qobject_cast<const QToolButton*>(button); tool && tool->defaultAction()) {
    if (const std::optional<TCommandKind> kind = DeclaredKind(tool->defaultAction()))
      return *kind == TCommandKind::TakesTexts;
  }
  // A control that holds a choice, not a command.
  if (button->isCheckable()) return false;
  // The toolkit's own buttons inside its widgets: a calendar's months, a tab bar's scrolling.
  if (button->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QTabBar*>(button->parentWidget()))
    return false;
  // A button whose click opens its menu: the menu's commands ask.
  if (const auto* push = qobject_cast<const QPushButton*>(button); push && push->menu()) return false;
  if (const auto* tool = qobject_cast<const QToolButton*>(button);
      tool && tool->menu() && tool->popupMode() == QToolButton::InstantPopup)
    return false;
  return !CancelsAWindow(button);
}

bool CommandTakesTexts(const QAction* action) {
  if (!action) return false;
  if (const std::optional<TCommandKind> kind = DeclaredKind(action)) return *kind == TCommandKind::TakesTexts;
  return !action->isSeparator() && !action->menu() && !action->isCheckable();
}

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

bool WindowTextsTaken(const QWidget* control) {
  TBaseForm* form = GateForm(control);
  return !form || TakeNumberFields(form);
}

void AddOwnGate(QWidget* control, std::function<bool()> takes) {
  if (control) new TOwnGate(control, std::move(takes));
}

bool OwnGatesTake(QWidget* window) {
  if (!window) return true;
  for (QObject* child : window->findChildren<QObject*>(QString::fromLatin1(kOwnGateName))) {
    auto* gate = dynamic_cast<TOwnGate*>(child);
    const auto* control = gate ? qobject_cast<const QWidget*>(gate->parent()) : nullptr;
    if (control && control->isEnabled() && OfTheWindowItself(control, window) && gate->Takes && !gate->Takes())
      return false;
  }
  return true;
}

void WatchCommands() {
  static QPointer<TCommandWatch> watch;
  if (watch || !qApp) return;
  watch = new TCommandWatch(qApp);
  qApp->installEventFilter(watch);
}

} // namespace tvx::kit
