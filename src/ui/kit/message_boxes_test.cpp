// Tests of the message boxes and of the message window base.
#include "ui/kit/message_boxes.h"

#include "core/base/application.h"
#include "ui/kit/custom_message_wnd.h"
#include "ui/kit/testing/gui_driver.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace tvx::kit::testing;

// Checks the message boxes against a fake service that gives queued answers and records the boxes
// shown, then the size of the message window base against its icon and text, and last the real
// services where no user can answer. Answers are queued with Expect before the calls, and Shown is
// read afterwards for flags, caption and cursor. Each test makes its TGuiDriver before anything
// else.
TEST(MessageBoxes, EachFunctionShowsItsIconAndButtonsUnderTheProgramTitle) {
  TGuiDriver driver;
  TFakeServices fakes;
  // Four OKs for the three helpers and the first MsgBox; the fifth answer is No.
  for (int i = 0; i < 4; ++i) fakes.Boxes->Expect(IDOK);
  fakes.Boxes->Expect(IDNO, "Drugi");
  ErrorMsg("Błąd");
  WarnMsg("Uwaga");
  NotifyMsg("Informacja");
  EXPECT_EQ(MsgBox("Pierwszy", MB_OKCANCEL | MB_ICONQUESTION), IDOK);
  EXPECT_EQ(MsgBox("Drugi", MB_YESNOCANCEL), IDNO);
  const auto& shown = fakes.Boxes->Shown();
  // Asserted, as the loop below indexes the five flags by the boxes shown.
  ASSERT_EQ(shown.size(), 5u);
  const unsigned flags[] = {MB_ICONERROR | MB_OK, MB_ICONWARNING | MB_OK, MB_ICONINFORMATION | MB_OK,
                            MB_OKCANCEL | MB_ICONQUESTION, MB_YESNOCANCEL};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].Flags, flags[i]) << shown[i].Text;
    EXPECT_EQ(shown[i].Caption, MyApp().Title());
  }
}

TEST(MessageBoxes, ConfirmIsTrueOnlyForYes) {
  TGuiDriver driver;
  TFakeServices fakes;
  // IDOK shows that agreeing with another button is not a Yes, and 0 is none of the identifiers.
  for (int answer : {IDYES, IDNO, IDCANCEL, IDOK, 0}) {
    fakes.Boxes->Expect(answer);
    EXPECT_EQ(ConfirmMsg("Na pewno?"), answer == IDYES) << answer;
  }
  EXPECT_EQ(fakes.Boxes->Shown().back().Flags, MB_ICONQUESTION | MB_YESNO);
}

TEST(MessageBoxes, ABoxDuringAWaitShowsTheArrowAndLeavesTheWaitCursor) {
  TGuiDriver driver;
  TFakeServices fakes;
  fakes.Boxes->Expect(IDOK);
  fakes.Boxes->Expect(IDOK);
  NotifyMsg("Bez kursora oczekiwania");
  EXPECT_FALSE(fakes.Boxes->Shown().back().Cursor.has_value()) << "no cursor forced when none was set";
  QApplication::setOverrideCursor(Qt::WaitCursor);
  NotifyMsg("Podczas oczekiwania");
  // The cursor recorded while the box was up, not the one in force now.
  EXPECT_EQ(fakes.Boxes->Shown().back().Cursor, Qt::ArrowCursor);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Takes off the one cursor this test set; null afterwards shows that the box left none of its
  // own on the stack.
  QApplication::restoreOverrideCursor();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Gives the tests the base's panel and icon to measure.
class TTestMessageWnd : public TCustomMessageWndBase {
public:
  QWidget* Panel() const { return MessagePanel; }
  QLabel* Icon() const { return IconImage; }
};

TEST(CustomMessageWnd, PanelFollowsTheTextButNeverFallsBelowTheIcon) {
  TGuiDriver driver;
  TTestMessageWnd wnd;
  wnd.SetIconResID(IDI_EXCLAMATION);
  const int iconHeight = wnd.Icon()->height();
  // What the window keeps below the panel and its two margins: its height is 2 * top + panel + 65.
  const int buttons = 65;
  const int top = wnd.Panel()->y();

  wnd.SetMessage("");
  EXPECT_EQ(wnd.Panel()->height(), iconHeight);
  EXPECT_EQ(wnd.height(), 2 * top + iconHeight + buttons);

  wnd.SetMessage("Krótko.");
  EXPECT_EQ(wnd.Panel()->height(), iconHeight) << "one line is lower than the icon";

  std::string longText;
  // Long enough to wrap onto many lines, so the text and not the icon sets the height.
  for (int i = 0; i < 40; ++i) longText += "Paragon może zawierać tylko produkty sprzedawane przez drukarkę fiskalną. ";
  wnd.SetMessage(longText);
  const int tall = wnd.Panel()->height();
  EXPECT_GT(tall, 4 * iconHeight);
  EXPECT_EQ(wnd.height(), 2 * top + tall + buttons);
  EXPECT_EQ(wnd.width(), 645) << "only the height changes";
  // The panel keeps the icon's margins on both sides.
  EXPECT_EQ(wnd.Panel()->x(), 2 * wnd.Icon()->x() + wnd.Icon()->width());
  EXPECT_EQ(wnd.Panel()->x() + wnd.Panel()->width(), 645 - wnd.Icon()->x());

  // After the tall text, the height must be worked out anew and not only grow.
  wnd.SetMessage("Krótko.");
  EXPECT_EQ(wnd.Panel()->height(), iconHeight) << "shrinks again";
  EXPECT_EQ(wnd.height(), 2 * top + iconHeight + buttons);
}

TEST(CustomMessageWnd, UnknownIconShowsNone) {
  TGuiDriver driver;
  TTestMessageWnd wnd;
  EXPECT_EQ(wnd.IconResID(), 0);
  wnd.SetIconResID(IDI_ASTERISK);
  EXPECT_FALSE(wnd.Icon()->pixmap().isNull());
  // Set after a known icon, so the earlier picture has to be cleared.
  wnd.SetIconResID(12345);
  EXPECT_TRUE(wnd.Icon()->pixmap().isNull());
}

TEST(MessageBoxes, RealServicesDeclineOnTheOffscreenPlatformInsteadOfBlocking) {
  TGuiDriver driver;
  // No TFakeServices in this test: the calls below go to the services as Reset leaves them.
  tvx::kit::KitServices().Reset();
  // The answer is the declining button the box has: No here, Cancel for the OK and Cancel box
  // below.
  EXPECT_EQ(MsgBox("Nikt nie odpowie", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_FALSE(ConfirmMsg("Na pewno?"));
  EXPECT_EQ(MsgBox("Nikt nie odpowie", MB_OKCANCEL), IDCANCEL);
  EXPECT_FALSE(tvx::kit::KitServices().FileDialogs().OpenFileName(nullptr, "Plik", "", "").has_value());
  EXPECT_FALSE(tvx::kit::KitServices().Shell().Open("https://www.tarvenix.pl"));
}
