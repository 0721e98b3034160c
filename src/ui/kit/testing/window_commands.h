// Tests: the commands a window shows that ask its gate (its buttons and its menus' items), those
// that act and those connected without a declared kind, and a menu's item chosen with the mouse as
// a user chooses it.
#pragma once

#include "ui/kit/base_form.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/testing/gui_driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

namespace tvx::kit::testing {

// One command of a window: a button, or a menu's item.
struct TWindowCommand {
  QAbstractButton* Button = nullptr;
  QMenu* Menu = nullptr;
  QAction* Item = nullptr;
  // The button's name, or "MENU/ITEM".
  std::string Name() const {
    return Button ? Button->objectName().toStdString()
                  : Menu->objectName().toStdString() + "/" + Item->objectName().toStdString();
  }
};

// The window's shown and enabled buttons that ask its gate, then its menus' items that do.
inline std::vector<TWindowCommand> WindowCommands(TBaseForm& window) {
  std::vector<TWindowCommand> commands;
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->isVisible() && button->isEnabled() && button->window() == &window && CommandTakesTexts(button) &&
        GateForm(button) == &window)
      commands.push_back({button, nullptr, nullptr});
  for (QMenu* menu : window.findChildren<QMenu*>())
    for (QAction* item : menu->actions())
      if (item->isVisible() && item->isEnabled() && CommandTakesTexts(item)) commands.push_back({nullptr, menu, item});
  return commands;
}

// Whether the button is a command the window connected: not a choice (a check box, a radio button,
// a toggle), not a button that opens its menu, not one of the toolkit's own buttons inside its
// widgets (a calendar's, a tab bar's, a spin box's).
inline bool IsConnectedCommand(const QAbstractButton& button) {
  if (button.isCheckable() || button.objectName().startsWith(QLatin1String("qt_"))) return false;
  if (qobject_cast<const QTabBar*>(button.parentWidget())) return false;
  if (const auto* push = qobject_cast<const QPushButton*>(&button); push && push->menu()) return false;
  if (const auto* tool = qobject_cast<const QToolButton*>(&button); tool && tool->menu()) return false;
  return true;
}

// Whether the window's form declared the button's kind, or gave it a part of its own (its Cancel,
// its Save or OK, a button of a modal result).
inline bool KindDeclared(const QAbstractButton& button) {
  if (CommandKindDeclared(&button)) return true;
  for (const QWidget* w = button.parentWidget(); w; w = w->parentWidget())
    if (const auto* form = qobject_cast<const TBaseForm*>(w);
        form && (form->CancelsWindow(&button) || form->AcceptsWindow(&button)))
      return true;
  return false;
}

// The window's shown and enabled commands connected without a declared kind: its buttons, then its
// menus' items (a separator, a submenu and a choice aside).
inline std::vector<std::string> UndeclaredCommands(TBaseForm& window) {
  std::vector<std::string> names;
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->isVisible() && button->isEnabled() && button->window() == &window && GateForm(button) == &window &&
        IsConnectedCommand(*button) && !KindDeclared(*button))
      names.push_back(button->objectName().toStdString());
  for (QMenu* menu : window.findChildren<QMenu*>())
    for (QAction* item : menu->actions())
      if (item->isVisible() && item->isEnabled() && !item->isSeparator() && !item->menu() && !item->isCheckable() &&
          !CommandKindDeclared(item))
        names.push_back(menu->objectName().toStdString() + "/" + item->objectName().toStdString());
  return names;
}

// The window's shown and enabled buttons declared to act with a text refused.
inline std::vector<QAbstractButton*> ActingButtons(TBaseForm& window) {
  std::vector<QAbstractButton*> buttons;
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->isVisible() && button->isEnabled() && button->window() == &window && GateForm(button) == &window &&
        CommandDeclaredAs(button, TCommandKind::Acts) && !CommandTakesTexts(button))
      buttons.push_back(button);
  return buttons;
}

// The user opens the menu over the widget and chooses the item with the mouse: moved onto it,
// pressed and released there.
inline void ChooseInMenu(QMenu& menu, QAction& item, QWidget& over) {
  menu.popup(over.mapToGlobal(QPoint(0, 0)));
  static_cast<void>(QTest::qWaitForWindowExposed(&menu, 2000));
  const QPoint at = menu.actionGeometry(&item).center();
  QTest::mouseMove(&menu, at);
  QTest::mousePress(&menu, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(&menu, Qt::LeftButton, Qt::NoModifier, at);
  TGuiDriver::ProcessEvents();
}

} // namespace tvx::kit::testing
