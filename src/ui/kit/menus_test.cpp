// Tests of the menus on a platform that keeps its own menus.
#include "ui/kit/menus.h"

#include "ui/kit/base_form.h"
#include "ui/kit/testing/gui_driver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace tvx::kit::testing;

// Checks that neither menu class changes what the platform provides: a menu bar given to
// TPaintMenu keeps its texts and is not held, and attaching the edit menu leaves the controls' own
// context menus alone.
TEST(Menus, PaintMenuLeavesTheMenuToTheSystem) {
  TGuiDriver driver;
  TBaseForm form;
  auto* bar = new QMenuBar(&form);
  QMenu* file = bar->addMenu("&Plik");
  file->addAction("&Zamknij");
  TPaintMenu paint(&form, bar);
  EXPECT_TRUE(paint.UsesSystemMenus());
  EXPECT_EQ(paint.Menu(), nullptr);
  EXPECT_EQ(bar->actions().front()->text(), "&Plik");
  EXPECT_EQ(file->actions().front()->text(), "&Zamknij");
}

TEST(Menus, EditMenuIsOneEmptyMenuAttachedNowhere) {
  TGuiDriver driver;
  TBaseForm form;
  auto* edit = new QLineEdit(&form);
  auto* combo = new QComboBox(&form);
  // Only an editable combo box has a line edit; without this lineEdit() is null.
  combo->setEditable(true);
  TEditMenu* menu = GetEditMenu();
  EXPECT_EQ(menu, GetEditMenu());
  // Read before attaching and compared after, so the test relies on no particular default of Qt.
  const Qt::ContextMenuPolicy editPolicy = edit->contextMenuPolicy();
  const Qt::ContextMenuPolicy comboPolicy = combo->lineEdit()->contextMenuPolicy();
  menu->AttachToControls(&form);
  EXPECT_TRUE(menu->actions().isEmpty());
  EXPECT_EQ(edit->contextMenuPolicy(), editPolicy) << "the control keeps its own menu";
  EXPECT_EQ(edit->actions().size(), 0);
  EXPECT_EQ(combo->lineEdit()->contextMenuPolicy(), comboPolicy);
}
