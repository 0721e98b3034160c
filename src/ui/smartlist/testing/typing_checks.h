// Checks of the cells' keyboard rule on a smart list cell, typed as a user types (QTest; the
// test's library links Qt Test): a click selects the cell, what is typed replaces its text, Enter
// ends the edit, F2 edits it keeping the text with the caret at the end, and Enter keeping it selected
// so that what is typed replaces it.
#pragma once

#include "ui/kit/testing/user_keys.h"
#include "ui/smartlist/smart_list_view.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tvx::kit::testing {

// Clicks the cell as a user does: on its row in grid mode, on its editor in control mode.
inline void ClickCell(TSmartListCell& cell) {
  QWidget* target = cell.Item()->Bar();
  QPoint at = cell.Rect().center();
  if (cell.Item()->Owner()->List()->NavigationMode() == nmControls && cell.Control()) {
    target = cell.Control();
    at = QPoint(2, target->height() / 2);
  }
  QTest::mouseClick(target, Qt::LeftButton, {}, at);
  QCoreApplication::processEvents();
}

// `shown`: the cell's text once the edit ended (the typed text when empty).
inline void ExpectCellTakesTyping(TSmartListCell& cell, const QString& typed, const QString& shown = {}) {
  ClickCell(cell);
  UserTypes(typed);
  auto* edit = qobject_cast<QLineEdit*>(cell.Control());
  ASSERT_NE(edit, nullptr) << "typing opens the cell's editor";
  EXPECT_EQ(edit->text(), typed) << "what is typed replaces the text";
  UserPresses(Qt::Key_Return);
  UserPresses(Qt::Key_F2);
  edit = qobject_cast<QLineEdit*>(cell.Control());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), shown.isEmpty() ? typed : shown) << "F2 keeps the text";
  EXPECT_FALSE(edit->hasSelectedText());
  EXPECT_EQ(edit->cursorPosition(), edit->text().size()) << "the caret at the end";
  UserPresses(Qt::Key_Return);
  UserPresses(Qt::Key_Return);
  edit = qobject_cast<QLineEdit*>(cell.Control());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->selectedText(), shown.isEmpty() ? typed : shown) << "Enter edits the text selected";
  UserTypes(typed);
  EXPECT_EQ(edit->text(), typed) << "what is typed after Enter replaces the text";
  UserPresses(Qt::Key_Return);
}

} // namespace tvx::kit::testing
