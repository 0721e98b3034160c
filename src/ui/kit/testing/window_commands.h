// Tests: the commands a window shows that ask its gate (its buttons and its menus' items), and a
// menu's item chosen with the mouse as a user chooses it.
#pragma once

#include "ui/kit/base_form.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/testing/gui_driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QTest>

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
