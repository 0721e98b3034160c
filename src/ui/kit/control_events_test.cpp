// Tests of which changes raise the controls' events, and of the kit's hooks into the base services.
#include "ui/kit/control_events.h"

#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "ui/kit/kit_hooks.h"
#include "ui/kit/testing/gui_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace tvx::kit;
using namespace tvx::kit::testing;

TEST(ControlEvents, UserAndProgramChangesRaiseTheEventsOfTheFormLibrary) {
  TGuiDriver driver;
  QWidget form;
  auto* edit = new QLineEdit(&form);
  auto* combo = new QComboBox(&form);
  combo->addItems({"Gotówka", "Przelew"});
  auto* check = new QCheckBox(&form);
  auto* radio = new QRadioButton(&form);
  auto* button = new QPushButton(&form);
  form.show();
  int editChanges = 0, comboChanges = 0, checkClicks = 0, checkUserClicks = 0, radioClicks = 0, buttonClicks = 0;
  OnChange(edit, [&] { ++editChanges; });
  OnChange(combo, [&] { ++comboChanges; });
  OnClick(check, [&] { ++checkClicks; });
  OnUserClick(check, [&] { ++checkUserClicks; });
  OnClick(radio, [&] { ++radioClicks; });
  OnClick(button, TCommandKind::Acts, [&] { ++buttonClicks; });

  // The handler hangs on textChanged, which setText emits as well as a key: the program's text
  // counts 1, the typed "x" makes 2.
  edit->setText("program");
  TGuiDriver::Type(edit, "x");
  EXPECT_EQ(editChanges, 2) << "an edit reports both";

  // The items were added before OnChange was connected and left index 0 current, so index 1 is a
  // real change. It still counts nothing, because the handler listens to activated and not to
  // currentIndexChanged.
  combo->setCurrentIndex(1);
  EXPECT_EQ(comboChanges, 0) << "a combo box ignores the program";
  TGuiDriver::Choose(combo, "Gotówka");
  EXPECT_EQ(comboChanges, 1);

  // setChecked emits toggled, which OnClick uses, but not clicked, which OnUserClick uses. The
  // click below emits both, so the counts go from 1 and 0 to 2 and 1.
  check->setChecked(true);
  EXPECT_EQ(checkClicks, 1) << "a check box reports the program's change";
  EXPECT_EQ(checkUserClicks, 0);
  TGuiDriver::Click(check);
  EXPECT_EQ(checkClicks, 2);
  EXPECT_EQ(checkUserClicks, 1);

  // Alone in its group, the radio button can be unchecked by the program. Both calls emit toggled,
  // and the handler drops the one carrying false.
  radio->setChecked(true);
  radio->setChecked(false);
  EXPECT_EQ(radioClicks, 1) << "only becoming checked counts";

  // A disabled button emits no clicked, so only the second click counts. The kind Acts keeps the
  // gate out of it.
  button->setEnabled(false);
  TGuiDriver::Click(button);
  button->setEnabled(true);
  TGuiDriver::Click(button);
  EXPECT_EQ(buttonClicks, 1);
}

TEST(KitHooks, BaseMessagesUseTheKitsBoxes) {
  TGuiDriver driver;
  TFakeServices fakes;
  InstallKitHooks();
  // The answers are queued in the order of the calls below: OK for the error, then Yes and No,
  // which the two questions return as true and false.
  fakes.Boxes->Expect(IDOK, "nie działa");
  fakes.Boxes->Expect(IDYES);
  fakes.Boxes->Expect(IDNO);
  EXPECT_TRUE(ShowBaseMessage(TBaseMessageKind::Error, "Drukarka nie działa"));
  EXPECT_TRUE(ShowBaseMessage(TBaseMessageKind::Question, "Kontynuować?"));
  EXPECT_FALSE(ShowBaseMessage(TBaseMessageKind::Question, "Kontynuować?"));
  EXPECT_EQ(fakes.Boxes->Shown()[0].Flags, MB_ICONERROR | MB_OK);
}

TEST(KitHooks, WaitCursorShowsTheHourglassAndABoxTheArrow) {
  TGuiDriver driver;
  TFakeServices fakes;
  InstallKitHooks();
  fakes.Boxes->Expect(IDOK);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  {
    TWaitCursor outer;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
      // Nested on purpose: the box must put its arrow over two waits, and the end of this scope
      // must leave the outer wait's hourglass standing.
      TWaitCursor inner;
      NotifyMsg("Zapisano");
      EXPECT_EQ(fakes.Boxes->Shown().back().Cursor, Qt::ArrowCursor);
      EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor) << "the box gives the hourglass back";
    }
    ASSERT_NE(QApplication::overrideCursor(), nullptr) << "the inner wait ends inside the outer one";
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  tvx::Ports().Withdraw(kCursorHooksPort);
}
