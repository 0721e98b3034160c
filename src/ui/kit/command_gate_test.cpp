// The window's one gate: asked by the commands that store or output, on every road to them; the
// others act with a text refused, the toolkit's own widgets too, and a window asks only its own
// fields.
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
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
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

#include <memory>

using namespace tvx::kit;
using namespace tvx::kit::testing;

namespace {

// A window of one amount and the commands of every kind, each counting its runs.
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
    OnClick(BPrint, TCommandKind::Outputs, [this] { ++Printed; });
    OnClick(BPick, TCommandKind::Acts, [this] { ++Picked; });
    OnClick(ASave, TCommandKind::Outputs, [this] { ++Saved; });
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

TEST_F(CommandGate, ACommandThatOutputsAsksTheGateOnEveryRoad) {
  TGatedWindow w;
  w.show();
  ActivateWindowOf(w.EAmount);
  LeaveRefused(w);
  // A click, a menu's item chosen with the mouse or by its underlined key, the item's shortcut and
  // the program's click() and trigger(): each refuses, naming the field and how to give the text up
  // (nothing is said of saving: the command outputs), the focus back in the field.
  const auto refused = [&](const char* road) {
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(w.Printed + w.Saved, 0) << road;
    EXPECT_TRUE(w.EAmount->hasFocus()) << road;
    EXPECT_EQ(w.EAmount->text(), QStringLiteral("12O,50")) << road;
    ASSERT_TRUE(Fakes.Boxes->Done()) << road;
  };
  Fakes.Boxes->Expect(IDOK, "„Kwota”");
  UserClicks(w.BPrint);
  refused("click");
  ASSERT_FALSE(Fakes.Boxes->Shown().empty());
  const std::string said = Fakes.Boxes->Shown().back().Text;
  EXPECT_NE(said.find("Escape"), std::string::npos) << said;
  EXPECT_EQ(said.find("Nic nie zapisano"), std::string::npos) << said;
  Fakes.Boxes->Expect(IDOK, "„Kwota”");
  ChooseInMenu(*w.Menu, *w.ASave, w);
  refused("menu's item");
  EXPECT_FALSE(w.Menu->isVisible());
  Fakes.Boxes->Expect(IDOK, "„Kwota”");
  w.Menu->popup(w.mapToGlobal(QPoint(0, 0)));
  static_cast<void>(QTest::qWaitForWindowExposed(w.Menu, 2000));
  QTest::keyClick(w.Menu, Qt::Key_Z);
  refused("underlined key");
  Fakes.Boxes->Expect(IDOK, "„Kwota”");
  QTest::keyClick(w.EAmount, Qt::Key_P, Qt::ControlModifier);
  refused("shortcut");
  Fakes.Boxes->Expect(IDOK, "„Kwota”");
  w.BPrint->click();
  refused("click()");
  Fakes.Boxes->Expect(IDOK, "„Kwota”");
  w.ASave->trigger();
  refused("trigger()");
  // Mended, the command acts.
  UserClicks(w.EAmount);
  UserTypes(QStringLiteral("120,50"));
  UserClicks(w.BPrint);
  QTest::keyClick(w.ENote, Qt::Key_P, Qt::ControlModifier);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(w.Printed, 1);
  EXPECT_EQ(w.Saved, 1);
}

// What acts, holds a choice or belongs to the toolkit's own widgets goes on with a text refused.
TEST_F(CommandGate, EveryOtherCommandActsWithATextRefused) {
  TGatedWindow w;
  w.show();
  ActivateWindowOf(w.EAmount);
  LeaveRefused(w);
  const size_t boxes = Fakes.Boxes->Shown().size();
  UserClicks(w.BPick);
  w.BPick->click();
  TGuiDriver::Click(w.CBChoice);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(w.Picked, 2);
  EXPECT_TRUE(w.CBChoice->isChecked());
  EXPECT_FALSE(CommandTakesTexts(w.BPick));
  EXPECT_FALSE(CommandTakesTexts(w.BMenu)) << "its menu's items ask";
  EXPECT_TRUE(CommandKindDeclared(w.BPick));
  EXPECT_FALSE(CommandKindDeclared(w.BMenu));
  // The line edit's own menu pastes into the refused field.
  QApplication::clipboard()->setText(QStringLiteral("120,50"));
  UserClicks(w.EAmount);
  w.EAmount->selectAll();
  std::unique_ptr<QMenu> own(w.EAmount->createStandardContextMenu());
  QAction* paste = nullptr;
  for (QAction* item : own->actions())
    if (item->text().contains(QLatin1String("Paste")) || item->text().contains(QLatin1String("Wklej"))) paste = item;
  ASSERT_NE(paste, nullptr) << "the line edit's menu has its Paste";
  EXPECT_FALSE(CommandTakesTexts(paste));
  paste->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(w.EAmount->text(), QStringLiteral("120,50"));
  EXPECT_EQ(Fakes.Boxes->Shown().size(), boxes);
}

// A grid that keeps its cells' refusals itself refuses every command with them.
TEST_F(CommandGate, AGateOfAControlsOwnRefusesTheWindowsCommands) {
  TGatedWindow w;
  w.show();
  bool takes = false;
  int asked = 0;
  AddOwnGate(w.ENote, [&](TCommandKind) {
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
