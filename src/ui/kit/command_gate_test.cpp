// The window's one gate: every command asks it by default, the ones that cancel, navigate or only
// hold a choice do not, and a window asks only its own fields.
#include "ui/kit/command_gate.h"

#include "core/base/locale_conv.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/base_form.h"
#include "ui/kit/number_field.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"
#include "ui/kit/testing/window_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tvx::kit;
using namespace tvx::kit::testing;

namespace {

// A window of one amount and the commands of every kind, each counting its clicks.
class TGatedWindow : public TBaseForm {
public:
  explicit TGatedWindow(QWidget* owner = nullptr) : TBaseForm(owner) {
    auto* layout = new QVBoxLayout(this);
    LAmount = new QLabel(QStringLiteral("Kwota:"), this);
    EAmount = MakeNumberEdit(this, "EAmount", TNumberKind::Amount);
    LAmount->setBuddy(EAmount);
    ENote = new QLineEdit(this);
    BPrint = new QPushButton(QStringLiteral("Drukuj"), this);
    BPrint->setObjectName(QStringLiteral("BPrint"));
    BPick = new QToolButton(this);
    BPick->setObjectName(QStringLiteral("BPick"));
    SetCommandKind(BPick, TCommandKind::Navigates);
    CBChoice = new QCheckBox(QStringLiteral("Wybór"), this);
    BCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    SetCancelButton(BCancel);
    BMenu = new QPushButton(QStringLiteral("PDF"), this);
    Menu = new QMenu(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    ASave = Menu->addAction(QStringLiteral("&Zapisz jako PDF"));
    ASave->setObjectName(QStringLiteral("ASave"));
    ASave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    ASave->setShortcutContext(Qt::WindowShortcut);
    addAction(ASave);
    BMenu->setMenu(Menu);
    for (QWidget* w : std::initializer_list<QWidget*>{LAmount, EAmount, ENote, BPrint, BPick, CBChoice, BMenu, BCancel})
      layout->addWidget(w);
    connect(BPrint, &QPushButton::clicked, this, [this] { ++Printed; });
    connect(BPick, &QToolButton::clicked, this, [this] { ++Picked; });
    connect(ASave, &QAction::triggered, this, [this] { ++Saved; });
  }
  QLabel* LAmount;
  QLineEdit* EAmount;
  QLineEdit* ENote;
  QPushButton* BPrint;
  QToolButton* BPick;
  QCheckBox* CBChoice;
  QPushButton* BCancel;
  QPushButton* BMenu;
  QMenu* Menu;
  QAction* ASave;
  int Printed = 0, Picked = 0, Saved = 0;
};

class CommandGate : public ::testing::Test {
protected:
  void SetUp() override { SetRegionalSettings({",", "\u00A0"}); }
  // The amount typed and left with Tab: refused, noted beside the field.
  static void LeaveRefused(TGatedWindow& w) {
    UserClicks(w.EAmount);
    UserTypes(QStringLiteral("12O,50"));
    UserPresses(Qt::Key_Tab);
    TGuiDriver::ProcessEvents();
  }
  TGuiDriver Driver;
  TFakeServices Fakes;
  TActiveLanguage Polish{kGuiPolishPart1};
};

TEST_F(CommandGate, EveryCommandAsksTheGateButThoseThatCancelNavigateOrHoldAChoice) {
  TGatedWindow w;
  w.show();
  ActivateWindowOf(w.EAmount);
  LeaveRefused(w);
  // A button, a menu's item chosen with the mouse and the item's shortcut: each refuses, naming the
  // field, with the focus back in it.
  Fakes.Boxes->Expect(IDOK, "„Kwota”");
  UserClicks(w.BPrint);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(w.Printed, 0);
  EXPECT_TRUE(w.EAmount->hasFocus());
  Fakes.Boxes->Expect(IDOK, "„Kwota”");
  ChooseInMenu(*w.Menu, *w.ASave, w);
  EXPECT_EQ(w.Saved, 0);
  EXPECT_FALSE(w.Menu->isVisible()) << "the menu closes for the refusal";
  Fakes.Boxes->Expect(IDOK, "„Kwota”");
  w.Menu->popup(w.mapToGlobal(QPoint(0, 0)));
  static_cast<void>(QTest::qWaitForWindowExposed(w.Menu, 2000));
  QTest::keyClick(w.Menu, Qt::Key_Z);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(w.Saved, 0) << "the item's underlined key in the open menu";
  EXPECT_FALSE(w.Menu->isVisible());
  Fakes.Boxes->Expect(IDOK, "„Kwota”");
  QTest::keyClick(w.EAmount, Qt::Key_P, Qt::ControlModifier);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(w.Saved, 0);
  EXPECT_TRUE(Fakes.Boxes->Done());
  // What navigates, holds a choice or opens a menu asks nothing.
  const size_t boxes = Fakes.Boxes->Shown().size();
  UserClicks(w.BPick);
  TGuiDriver::Click(w.CBChoice);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(w.Picked, 1);
  EXPECT_TRUE(w.CBChoice->isChecked());
  EXPECT_FALSE(CommandTakesTexts(w.BMenu)) << "its menu's items ask";
  EXPECT_EQ(Fakes.Boxes->Shown().size(), boxes);
  // Mended, every command acts.
  UserClicks(w.EAmount);
  UserTypes(QStringLiteral("120,50"));
  UserClicks(w.BPrint);
  QTest::keyClick(w.ENote, Qt::Key_P, Qt::ControlModifier);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(w.Printed, 1);
  EXPECT_EQ(w.Saved, 1);
  EXPECT_EQ(Fakes.Boxes->Shown().size(), boxes);
}

// A grid that keeps its cells' refusals itself refuses every command with them.
TEST_F(CommandGate, AGateOfAControlsOwnRefusesTheWindowsCommands) {
  TGatedWindow w;
  w.show();
  bool takes = false;
  int asked = 0;
  AddOwnGate(w.ENote, [&] {
    ++asked;
    return takes;
  });
  UserClicks(w.BPrint);
  EXPECT_EQ(w.Printed, 0);
  EXPECT_EQ(asked, 1);
  takes = true;
  UserClicks(w.BPrint);
  EXPECT_EQ(w.Printed, 1);
}

// The main window's commands ask its own fields only: not those of a document in its area, nor of
// a dialog it owns; the document's commands ask the document's.
TEST_F(CommandGate, AWindowAsksOnlyItsOwnFields) {
  TGatedWindow main;
  auto* area = new QMdiArea(&main);
  main.layout()->addWidget(area);
  auto* document = new TGatedWindow;
  area->addSubWindow(document);
  TGatedWindow dialog(&main);
  main.show();
  document->show();
  ActivateWindowOf(document->EAmount);
  LeaveRefused(*document);
  EXPECT_EQ(GateForm(document->BPrint), document);
  EXPECT_EQ(GateForm(main.BPrint), &main);
  UserClicks(main.BPrint);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(main.Printed, 1) << "the document's refused field is no field of the main window";
  Fakes.Boxes->Expect(IDOK, "„Kwota”");
  UserClicks(document->BPrint);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(document->Printed, 0);
  EXPECT_TRUE(Fakes.Boxes->Done());
  // A dialog the window owns, hidden with a refused text, keeps the window's commands from nothing.
  dialog.show();
  ActivateWindowOf(dialog.EAmount);
  LeaveRefused(dialog);
  dialog.hide();
  EXPECT_FALSE(OfTheWindowItself(dialog.EAmount, &main));
  EXPECT_TRUE(WindowTextsTaken(main.BPrint));
}

} // namespace
