// Mouse input as a user gives it, through QTest (the test's library links Qt Test): the window
// made active first, so that a click moves the focus with its focus events as on the desktop.
#pragma once

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace tvx::kit::testing {

// Makes the control's window the active one, as the desktop does for the window the user works in.
inline void ActivateWindowOf(QWidget* control) {
  QWidget* window = control->window();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  QCoreApplication::processEvents();
}

// Clicks into the control with the left button, near its right edge where it holds a text (an
// editable combo box and a spin box on their edit).
inline void UserClicks(QWidget* control) {
  ActivateWindowOf(control);
  QWidget* target = control;
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) target = combo->lineEdit();
  if (qobject_cast<QAbstractSpinBox*>(control))
    if (auto* edit = control->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) target = edit;
  const QPoint at(qobject_cast<QLineEdit*>(target) ? target->width() - 4 : target->width() / 2, target->height() / 2);
  QTest::mouseClick(target, Qt::LeftButton, {}, at);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// Chooses the combo box's item in the row as a user does with the keyboard: the combo box entered
// as Tab enters it, the arrow keys move to the item, each item they reach chosen in turn.
inline void UserChoosesItem(QComboBox* combo, int row) {
  if (row < 0 || row >= combo->count()) return;
  ActivateWindowOf(combo);
  combo->setFocus(Qt::TabFocusReason);
  for (int at = combo->currentIndex(); at < row; ++at) QTest::keyClick(combo, Qt::Key_Down);
  for (int at = combo->currentIndex(); at > row; --at) QTest::keyClick(combo, Qt::Key_Up);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

} // namespace tvx::kit::testing
