// The whole text selected on entering a control, for each kind that takes it (a line edit, an
// editable combo box, a spin box made by the kit's maker): by a click, by Tab, by the window's own
// focus and at the first click after it; a second click, or a click after a key, places the caret;
// back from a menu the edit goes on as it was.
#include "ui/kit/entry_selection.h"

#include "ui/kit/form_builder.h"
#include "ui/kit/spin_box.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace tvx::kit;
using namespace tvx::kit::testing;

namespace {

struct TKind {
  const char* Name;
  std::function<QWidget*(QWidget* parent)> Make; // the control, its text "1500"
};

// The line edit the user clicks into.
QLineEdit* EditOf(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit;
  return control->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

TEST(EntrySelection, EveryEntryAndTheFirstClickSelectTheWholeTextAFurtherClickPlacesTheCaret) {
  EnsureApplication();
  const TKind kinds[] = {
      {"line edit",
       [](QWidget* parent) {
         auto* edit = new QLineEdit(QStringLiteral("1500"), parent);
         SelectWholeOnEntry(edit);
         return edit;
       }},
      {"editable combo box",
       [](QWidget* parent) {
         auto* combo = new QComboBox(parent);
         combo->setEditable(true);
         combo->setEditText(QStringLiteral("1500"));
         SelectWholeOnEntry(combo);
         return combo;
       }},
      {"the kit's editable combo box (a unit)",
       [](QWidget* parent) {
         QComboBox* unit = MakeEditableComboBox(parent, "CBUnitType");
         unit->addItems({QStringLiteral("szt."), QStringLiteral("kg")});
         unit->setEditText(QStringLiteral("1500"));
         return unit;
       }},
      {"spin box",
       [](QWidget* parent) {
         QSpinBox* spin = MakeSpinBox(parent, "UDLimit");
         spin->setRange(1, 100000);
         spin->setValue(1500);
         return spin;
       }},
  };
  for (const TKind& kind : kinds) {
    SCOPED_TRACE(kind.Name);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    QWidget* control = kind.Make(&window);
    layout->addWidget(before);
    layout->addWidget(control);
    window.show();
    ActivateWindowOf(before);
    QLineEdit* edit = EditOf(control);
    ASSERT_NE(edit, nullptr);
    const auto selected = [edit] { return edit->selectedText().toStdString(); };

    UserClicks(edit);
    EXPECT_EQ(selected(), "1500") << "a click";
    UserClicks(edit);
    EXPECT_EQ(selected(), "") << "a second click places the caret";

    before->setFocus();
    UserPresses(Qt::Key_Tab);
    EXPECT_EQ(selected(), "1500") << "Tab";
    UserClicks(edit);
    EXPECT_EQ(selected(), "1500") << "the first click after Tab";

    before->setFocus();
    control->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(selected(), "1500") << "the window's own focus";
    UserPresses(Qt::Key_End);
    UserClicks(edit);
    EXPECT_EQ(selected(), "") << "a click after a key places the caret";

    edit->setCursorPosition(2);
    QMenu menu;
    menu.addAction(QStringLiteral("x"));
    menu.popup(control->mapToGlobal(QPoint()));
    QCoreApplication::processEvents();
    menu.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(control->hasFocus());
    EXPECT_EQ(selected(), "") << "back from a menu the edit goes on";
    EXPECT_EQ(edit->cursorPosition(), 2);
  }
}

} // namespace
