// Tests of the progress window, the waits under it and the check images.
#include "ui/kit/progress_wnd.h"

#include "ui/kit/progress_scope.h"
#include "ui/kit/testing/gui_driver.h"

#include <QImage>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace tvx::kit::testing;

// Waits nest whoever makes them: an inner one shares the outer one's window, its text and its
// abort, and its own window, text and owner are ignored; the outermost one hides its window.
TEST(ProgressScope, AnInnerWaitSharesTheOuterWindowAndIgnoresItsOwn) {
  TGuiDriver driver;
  TFakeServices fakes;
  TProgressWnd outerWindow, innerWindow;
  EXPECT_EQ(tvx::kit::TProgressScope::Current(), nullptr);
  {
    // A null owner centres the window on the desktop. No scope is open yet, so this one is the
    // outermost and its window and text are the ones shown.
    tvx::kit::TProgressScope outer(outerWindow, "Łączenie", nullptr);
    EXPECT_EQ(tvx::kit::TProgressScope::Current(), &outer);
    EXPECT_TRUE(outerWindow.isVisible());
    {
      tvx::kit::TProgressScope inner(innerWindow, "Pobieranie", nullptr);
      EXPECT_EQ(tvx::kit::TProgressScope::Current(), &inner);
      EXPECT_EQ(&inner.Window(), &outerWindow);
      EXPECT_FALSE(innerWindow.isVisible()) << "the inner wait's own window is not shown";
      EXPECT_EQ(outerWindow.GetText(), "Łączenie") << "nor its text";
      // Sets the flag directly in place of a click, since the abort button's handler makes just
      // this assignment.
      outerWindow.Aborted = true;
      EXPECT_TRUE(inner.Aborted());
      // With the abort already set the wait reports false; the 1 ms slice keeps the test short
      // either way.
      EXPECT_FALSE(inner.Wait(std::chrono::milliseconds(1)));
      inner.Hide();
      EXPECT_TRUE(outerWindow.isVisible()) << "an inner wait leaves the window to the outer one";
    }
    EXPECT_EQ(tvx::kit::TProgressScope::Current(), &outer);
    EXPECT_TRUE(outer.Aborted()) << "the abort is the outer wait's too";
    EXPECT_TRUE(outerWindow.isVisible());
  }
  EXPECT_EQ(tvx::kit::TProgressScope::Current(), nullptr);
  EXPECT_FALSE(outerWindow.isVisible());
  // The same window is used again on purpose: its flag is still true from the inner block and the
  // test does not clear it, so the new outermost scope has to.
  tvx::kit::TProgressScope again(outerWindow, "Łączenie", nullptr);
  EXPECT_FALSE(again.Aborted()) << "a new outermost wait starts without the old abort";
}

TEST(ProgressWnd, AbortIsSeenAtTheNextCheckAndStaysUntilReset) {
  TGuiDriver driver;
  TFakeServices fakes;
  TProgressWnd wnd;
  wnd.Reset();
  wnd.show();
  // The button is a protected member of the window, so the test finds it by its object name.
  auto* abort = TGuiDriver::Find<QPushButton>(&wnd, "BAbort");
  int steps = 0;
  // Run to its end, the loop would reach position 90. The click queued in step 3 stops it in that
  // same step, after steps 0 to 3: four steps, position 30.
  for (int step = 0; step < 10; ++step) {
    wnd.SetText("Krok " + std::to_string(step));
    wnd.SetPosition(step * 10);
    if (step == 3) {
      // The user's click arrives while the step runs: the operation sees it only once it lets
      // the pending events run.
      const QPointF at(abort->width() / 2.0, abort->height() / 2.0);
      // Posting only queues the event, and Qt takes ownership of it, so nothing is deleted here.
      // The press needs its release as well, because a push button reports a click when it is
      // released.
      QCoreApplication::postEvent(abort, new QMouseEvent(QEvent::MouseButtonPress, at, abort->mapToGlobal(at),
                                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
      QCoreApplication::postEvent(abort, new QMouseEvent(QEvent::MouseButtonRelease, at, abort->mapToGlobal(at),
                                                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
      EXPECT_FALSE(wnd.Aborted);
    }
    // Counted before the events run, so the step that sees the abort is included.
    ++steps;
    ProcessMessages();
    if (wnd.Aborted) break;
  }
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(wnd.GetText(), "Krok 3");
  EXPECT_EQ(wnd.GetPosition(), 30);
  // Reading the flag or running more events does not clear it.
  ProcessMessages();
  EXPECT_TRUE(wnd.Aborted);
  wnd.Reset();
  EXPECT_FALSE(wnd.Aborted);
  EXPECT_EQ(wnd.GetPosition(), 0);
  EXPECT_EQ(wnd.GetText(), "");
}

TEST(ProgressWnd, PositionStaysInTheBarsRange) {
  TGuiDriver driver;
  TProgressWnd wnd;
  // Each pair is the position set and the one read back: 150 is cut to 100 and -5 raised to 0.
  const std::pair<int, int> cases[] = {{50, 50}, {150, 100}, {-5, 0}, {100, 100}};
  for (auto [set, expected] : cases) {
    wnd.SetPosition(set);
    EXPECT_EQ(wnd.GetPosition(), expected) << set;
  }
  // Starts from a position other than 0, so the 0 read after show() comes from the showing itself.
  wnd.SetPosition(70);
  wnd.show();
  EXPECT_EQ(wnd.GetPosition(), 0) << "showing starts the bar at 0";
}

TEST(ProgressCheck, ThreeDistinctImagesAndNothingForOtherStates) {
  TGuiDriver driver;
  EXPECT_EQ(ProgressCheckWidth(), 14);
  EXPECT_EQ(ProgressCheckHeight(), 14);
  // Magenta occurs in none of the images, so a pixel still magenta was not drawn on.
  auto draw = [](int state) {
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    DrawProgressCheck(painter, 3, 2, state);
    painter.end();
    return image;
  };
  QImage blank(20, 20, QImage::Format_ARGB32);
  blank.fill(Qt::magenta);
  // States just outside -1..1 must be turned away before the lookup, which uses state + 1 as index
  // into three images: 2 would give 3, and -2 would give -1.
  EXPECT_EQ(draw(2), blank);
  EXPECT_EQ(draw(-2), blank);
  const QImage unchecked = draw(-1), half = draw(0), checked = draw(1);
  EXPECT_NE(unchecked, blank);
  EXPECT_NE(unchecked, half);
  EXPECT_NE(half, checked);
  EXPECT_NE(unchecked, checked);
  // Drawn at (x, y), 14 x 14, nothing outside.
  EXPECT_EQ(checked.pixel(2, 2), blank.pixel(2, 2));
  // Drawn at (3, 2), the image covers x 3 to 16 and y 2 to 15, so (3, 2) and (16, 15) are its
  // opposite frame corners and (17, 16) is the first pixel diagonally past it.
  EXPECT_NE(checked.pixel(3, 2), blank.pixel(3, 2));
  EXPECT_NE(checked.pixel(16, 15), blank.pixel(16, 15));
  EXPECT_EQ(checked.pixel(17, 16), blank.pixel(17, 16));
}
