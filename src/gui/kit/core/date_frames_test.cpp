// The date fields: shown texts, the clear button's place, and who is notified of what.
#include "gui/kit/core/date_frames.h"

#include "base/locale_conv.h"
#include "gui/kit/core/calendar_wnd.h"
#include "gui/kit/core/testing/gui_driver.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tvx::kit::testing;

namespace {

// Clicks the buttons of the two date frames and answers the modal calendar they open, then
// compares the shown text, the stored date and the number of OnChange calls. An answer for the
// calendar is registered with ExpectModal before the click that opens it. Regional settings are
// put back to their defaults first, because the expected texts depend on the date format.
class DateFrames : public ::testing::Test {
protected:
  DateFrames() { SetRegionalSettings(TRegionalSettings{}); }
  // This body runs before the members are destroyed, so the calendar window is freed while Driver
  // and Services still exist.
  ~DateFrames() override { FreeCalendarWnd(); }
  TGuiDriver Driver;
  TFakeServices Services;
};

TEST_F(DateFrames, EmptyDateShowsNothingAndTheCalendarOpensOnToday) {
  TTDateFrame frame;
  int changes = 0;
  frame.OnChange = [&](TTDateFrame*) { ++changes; };
  // Setting the date from code does not notify: changes is still 0 after the cancelled calendar
  // below.
  frame.SetDate(EmptyDate);
  EXPECT_EQ(frame.EDate->text(), "");
  Driver.ExpectModal<TCalendarWnd>([](TCalendarWnd& w) {
    // An empty date makes the calendar open on today, which the test expects to be a fixed day and
    // not the machine's own date.
    EXPECT_EQ(w.Calendar->selectedDate(), QDate(2024, 3, 15));
    TGuiDriver::Click(w.BCancel);
  });
  frame.BChange->click();
  EXPECT_EQ(frame.Date(), EmptyDate);
  EXPECT_EQ(changes, 0);
  Driver.ExpectModal<TCalendarWnd>([](TCalendarWnd& w) {
    w.Calendar->setSelectedDate(QDate(2024, 4, 1));
    TGuiDriver::Click(w.BOK);
  });
  frame.BChange->click();
  EXPECT_EQ(frame.Date(), EncodeDate(2024, 4, 1));
  EXPECT_EQ(frame.EDate->text(), "01.04.2024");
  // Only the confirmed choice has counted; the cancelled one before it left the date empty.
  EXPECT_EQ(changes, 1);
  frame.SetClearButtonVisible(true);
  frame.show();
  TGuiDriver::Click(frame.BClear);
  EXPECT_EQ(frame.EDate->text(), "");
  // Clearing empties the text but does not call OnChange, so the count stays at 1.
  EXPECT_EQ(changes, 1);
}

TEST_F(DateFrames, ButtonsStayAtTheRightEdge) {
  QWidget host;
  auto* frame = new TTDateFrame(&host);
  host.show();
  for (int width : {155, 260}) {
    frame->resize(width, 30);
    TGuiDriver::ProcessEvents();
    SCOPED_TRACE(width);
    EXPECT_TRUE(frame->BClear->isHidden());
    // QRect::right() is left + width - 1, so at width 155 the last pixel column is 154.
    EXPECT_EQ(frame->BChange->geometry().right(), width - 1);
    // Ending at x - 2 leaves one free pixel column between the edit and the button.
    EXPECT_EQ(frame->EDate->geometry().right(), frame->BChange->x() - 2);
    frame->SetClearButtonVisible(true);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(frame->BClear->geometry().right(), width - 1);
    EXPECT_EQ(frame->BChange->geometry().right() + 1, frame->BClear->x());
    EXPECT_EQ(frame->EDate->geometry().right(), frame->BChange->x() - 2);
    // Hides the button again, since the next width starts by expecting it hidden.
    frame->SetClearButtonVisible(false);
    TGuiDriver::ProcessEvents();
  }
}

// The setters change the text silently, while a click on the continuous button or a confirmed
// calendar calls OnChange.
TEST_F(DateFrames, ContinuousSaleShowsTheMonthAndOnlyButtonsNotify) {
  TDateFrameEx frame;
  int changes = 0;
  frame.OnChange = [&](TDateFrameEx*) { ++changes; };
  frame.SetDate(EncodeDate(2006, 10, 15));
  frame.SetContinuous(true);
  EXPECT_EQ(frame.EDate->text(), "październik 2006");
  EXPECT_TRUE(frame.SBContinuous->isChecked());
  frame.SetContinuous(false);
  EXPECT_EQ(frame.EDate->text(), "15.10.2006");
  EXPECT_EQ(changes, 0);
  frame.SBContinuous->click();
  EXPECT_TRUE(frame.Continuous());
  EXPECT_EQ(changes, 1);
  Driver.ExpectModal<TCalendarWnd>([](TCalendarWnd& w) { TGuiDriver::Click(w.BCancel); });
  frame.SBDateOfSale->click();
  EXPECT_EQ(changes, 1);
  Driver.ExpectModal<TCalendarWnd>([](TCalendarWnd& w) {
    // The text shows only the month, yet the day is kept: the calendar opens on the 15th.
    EXPECT_EQ(w.Calendar->selectedDate(), QDate(2006, 10, 15));
    w.Calendar->setSelectedDate(QDate(2007, 1, 3));
    TGuiDriver::Click(w.BOK);
  });
  frame.SBDateOfSale->click();
  // The new date keeps the continuous mode, so 3 January 2007 shows as its month alone.
  EXPECT_EQ(frame.EDate->text(), "styczeń 2007");
  EXPECT_EQ(changes, 2);
}

} // namespace
