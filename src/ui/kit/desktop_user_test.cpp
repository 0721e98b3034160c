// The desktop user of the road tests: a modal window that comes while the events between two
// steps are handled takes the next steps; a play that runs out names the step it waited on and the
// windows on screen; a window that stays when closed at the end ends the play at its limit; a combo
// box's list opened by a click takes the keys after it.
#include "ui/kit/testing/desktop_user.h"

#include "ui/kit/testing/gui_driver.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tvx::kit::testing;

namespace {

// A modal window with one button that accepts it.
struct TPlayedDialog {
  TPlayedDialog() : Window(std::make_unique<QDialog>()) {
    Window->setWindowTitle(QStringLiteral("Later window"));
    Window->setModal(true);
    auto* layout = new QVBoxLayout(Window.get());
    Accept = new QPushButton(QStringLiteral("OK"), Window.get());
    layout->addWidget(Accept);
    QObject::connect(Accept, &QPushButton::clicked, Window.get(), &QDialog::accept);
  }
  std::unique_ptr<QDialog> Window;
  QPushButton* Accept;
};

class DesktopUserPlay : public ::testing::Test {
protected:
  void SetUp() override { EnsureApplication(); }
  void TearDown() override { TGuiDriver::ProcessEvents(); }
};

// The window comes from a timer a step started, so that it opens while the play handles the
// step's events before the next step is due (as a program's window shown from a timer does on a
// loaded machine): the next steps reach it, and the play ends with it closed.
TEST_F(DesktopUserPlay, AWindowThatOpensBetweenTwoStepsTakesTheNextSteps) {
  TPlayedDialog dialog;
  int result = -1;
  bool lookedInside = false;
  TDesktopUser user;
  user.SetLimitMs(20000)
      .Look([&] { QTimer::singleShot(0, dialog.Window.get(), [&] { result = dialog.Window->exec(); }); })
      .WaitUntil("the later window is shown", [&] { return dialog.Window->isVisible(); })
      .Look([&] { lookedInside = QApplication::activeModalWidget() == dialog.Window.get(); })
      .Click(dialog.Accept);
  EXPECT_EQ(user.Play(), std::vector<std::string>{});
  EXPECT_TRUE(lookedInside) << "the look after the window came ran in it";
  EXPECT_EQ(result, QDialog::Accepted) << "the click reached the window's button";
  EXPECT_FALSE(dialog.Window->isVisible());
}

// A step that waits for what never comes runs the play to its limit, which names the step and
// the window that was open; the window is closed so that the play ends.
TEST_F(DesktopUserPlay, APlayThatRunsOutNamesTheStepItWaitedOnAndTheOpenWindow) {
  TPlayedDialog dialog;
  auto* open = new QPushButton(QStringLiteral("Open"));
  std::unique_ptr<QWidget> owner(open);
  QObject::connect(open, &QPushButton::clicked, dialog.Window.get(), [&dialog] { dialog.Window->exec(); });
  open->show();
  TDesktopUser user;
  user.SetLimitMs(300).Click(open).WaitUntil("the list is filled", [] { return false; });
  std::vector<std::string> leftOpen;
  EXPECT_NONFATAL_FAILURE(leftOpen = user.Play(),
                          "waiting on step 2 of 2 (a wait until the list is filled); modal window: QDialog "
                          "\"Later window\"");
  EXPECT_EQ(leftOpen, std::vector<std::string>{"QDialog"});
  EXPECT_FALSE(dialog.Window->isVisible());
}

// A modal window that ignores every close, as one whose loop no longer answers its buttons does.
class TStayingDialog : public QDialog {
public:
  int Closes = 0;

protected:
  void closeEvent(QCloseEvent* event) override {
    ++Closes;
    event->ignore();
  }
};

// The window the steps leave open stays when closed: the play asks it again at a guard's pace, not
// at every turn of its loop, hides it at the play's limit so that its loop ends, names it once in
// what it returns and fails naming it.
TEST_F(DesktopUserPlay, AWindowThatStaysWhenClosedEndsThePlayAtItsLimitNamedOnce) {
  TStayingDialog dialog;
  dialog.setObjectName(QStringLiteral("StayingWindow"));
  dialog.setModal(true);
  auto* open = new QPushButton(QStringLiteral("Open"));
  std::unique_ptr<QWidget> owner(open);
  int result = 0;
  QObject::connect(open, &QPushButton::clicked, &dialog, [&] { result = dialog.exec(); });
  open->show();
  TDesktopUser user;
  user.SetLimitMs(500).Click(open);
  std::vector<std::string> leftOpen;
  EXPECT_NONFATAL_FAILURE(leftOpen = user.Play(), "these windows stayed open: QDialog StayingWindow");
  EXPECT_EQ(leftOpen, std::vector<std::string>{"QDialog"});
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(result, QDialog::Rejected) << "the window's loop ended";
  EXPECT_GE(dialog.Closes, 2);
  EXPECT_LE(dialog.Closes, 500 / 10 + 2) << "asked again at the guard's pace";
}

// A combo box's list opened by a click takes the keys that follow once it has the focus.
TEST_F(DesktopUserPlay, AComboBoxOpenedByAClickTakesTheKeysInItsList) {
  auto* box = new QComboBox;
  std::unique_ptr<QWidget> owner(box);
  box->addItems({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
  box->show();
  TDesktopUser user;
  user.SetLimitMs(20000).ClickOpen(box).Press(Qt::Key_Down).Press(Qt::Key_Down).Press(Qt::Key_Return);
  EXPECT_EQ(user.Play(), std::vector<std::string>{});
  EXPECT_EQ(box->currentIndex(), 2);
  EXPECT_FALSE(box->view()->isVisible());
}

} // namespace
