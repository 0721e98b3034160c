// The date fields: shown texts, the clear button's place, and who is notified of what.
#include "ui/kit/date_frames.h"

#include "core/base/locale_conv.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/testing/gui_driver.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace tvx::kit::testing;

namespace {

class DateFrames : public ::testing::Test {
protected:
  DateFrames() { SetRegionalSettings(TRegionalSettings{}); }
  ~DateFrames() override { FreeCalendarWnd(); }
  TGuiDriver Driver;
  TFakeServices Services;
};

TEST_F(DateFrames, EmptyDateShowsNothingAndTheCalendarOpensOnToday) {
  TTDateFrame frame;
  int changes = 0;
  frame.OnChange = [&](TTDateFrame*) { ++changes; };
  frame.SetDate(EmptyDate);
  EXPECT_EQ(frame.EDate->text(), "");
  Driver.ExpectModal<TCalendarWnd>([](TCalendarWnd& w) {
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
  EXPECT_EQ(changes, 1);
  frame.SetClearButtonVisible(true);
  frame.show();
  TGuiDriver::Click(frame.BClear);
  EXPECT_EQ(frame.EDate->text(), "");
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
    EXPECT_EQ(frame->BChange->geometry().right(), width - 1);
    EXPECT_EQ(frame->EDate->geometry().right(), frame->BChange->x() - 2);
    frame->SetClearButtonVisible(true);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(frame->BClear->geometry().right(), width - 1);
    EXPECT_EQ(frame->BChange->geometry().right() + 1, frame->BClear->x());
    EXPECT_EQ(frame->EDate->geometry().right(), frame->BChange->x() - 2);
    frame->SetClearButtonVisible(false);
    TGuiDriver::ProcessEvents();
  }
}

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
    EXPECT_EQ(w.Calendar->selectedDate(), QDate(2006, 10, 15));
    w.Calendar->setSelectedDate(QDate(2007, 1, 3));
    TGuiDriver::Click(w.BOK);
  });
  frame.SBDateOfSale->click();
  EXPECT_EQ(frame.EDate->text(), "styczeń 2007");
  EXPECT_EQ(changes, 2);
}

// Types into the frame's edit as the user does (all of it replaced) and ends with Enter.
void TypeDate(QLineEdit* edit, const QString& text) {
  TGuiDriver::Clear(edit);
  TGuiDriver::Type(edit, text);
  TGuiDriver::Key(edit, Qt::Key_Return);
}

TEST_F(DateFrames, ATypedDateIsTakenByEachKindOfFrame) {
  struct TFrameKind {
    const char* Name;
    std::function<QWidget*(QWidget* host, int& changes)> Make;
    std::function<QLineEdit*(QWidget*)> Edit;
    std::function<TDateTime(QWidget*)> Date;
    const char* ShownApril; // what the edit shows for 1 April 2024
    bool Clears;            // an emptied edit clears the date
  };
  const TFrameKind kinds[] = {
      {"date frame",
       [](QWidget* host, int& changes) {
         auto* f = new TTDateFrame(host);
         f->OnChange = [&changes](TTDateFrame*) { ++changes; };
         return f;
       },
       [](QWidget* w) { return static_cast<TTDateFrame*>(w)->EDate; },
       [](QWidget* w) { return static_cast<TTDateFrame*>(w)->Date(); }, "01.04.2024", false},
      {"date frame with the clear button",
       [](QWidget* host, int& changes) {
         auto* f = new TTDateFrame(host);
         f->SetClearButtonVisible(true);
         f->OnChange = [&changes](TTDateFrame*) { ++changes; };
         return f;
       },
       [](QWidget* w) { return static_cast<TTDateFrame*>(w)->EDate; },
       [](QWidget* w) { return static_cast<TTDateFrame*>(w)->Date(); }, "01.04.2024", true},
      {"date of sale",
       [](QWidget* host, int& changes) {
         auto* f = new TDateFrameEx(host);
         f->OnChange = [&changes](TDateFrameEx*) { ++changes; };
         return f;
       },
       [](QWidget* w) { return static_cast<TDateFrameEx*>(w)->EDate; },
       [](QWidget* w) { return static_cast<TDateFrameEx*>(w)->Date(); }, "01.04.2024", false},
      {"continuous date of sale",
       [](QWidget* host, int& changes) {
         auto* f = new TDateFrameEx(host);
         f->SetContinuous(true);
         f->OnChange = [&changes](TDateFrameEx*) { ++changes; };
         return f;
       },
       [](QWidget* w) { return static_cast<TDateFrameEx*>(w)->EDate; },
       [](QWidget* w) { return static_cast<TDateFrameEx*>(w)->Date(); }, "kwiecień 2024", false},
  };
  for (const TFrameKind& kind : kinds) {
    SCOPED_TRACE(kind.Name);
    QWidget host;
    auto* other = new QLineEdit(&host);
    int changes = 0;
    QWidget* frame = kind.Make(&host, changes);
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(frame);
    layout->addWidget(other);
    host.show();
    QLineEdit* edit = kind.Edit(frame);
    const TDateTime before = kind.Date(frame);

    TypeDate(edit, "1.4.2024");
    EXPECT_EQ(kind.Date(frame), EncodeDate(2024, 4, 1));
    EXPECT_EQ(edit->text(), QString::fromUtf8(kind.ShownApril));
    EXPECT_EQ(changes, 1);
    EXPECT_NE(before, kind.Date(frame));

    TypeDate(edit, "01.04.24");
    EXPECT_EQ(changes, 1) << "the same day again notifies nobody";

    TypeDate(edit, "31.02.2024");
    EXPECT_EQ(kind.Date(frame), EncodeDate(2024, 4, 1)) << "no such day: the date shown before comes back";
    EXPECT_EQ(edit->text(), QString::fromUtf8(kind.ShownApril));
    EXPECT_EQ(changes, 1);

    // Leaving the edit takes what was typed as Enter does.
    TGuiDriver::Clear(edit);
    TGuiDriver::Type(edit, "3.5.2025");
    other->setFocus();
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(kind.Date(frame), EncodeDate(2025, 5, 3));
    EXPECT_EQ(changes, 2);

    TypeDate(edit, "");
    EXPECT_EQ(kind.Date(frame), kind.Clears ? EmptyDate : EncodeDate(2025, 5, 3));
    EXPECT_EQ(edit->text().isEmpty(), kind.Clears);
    EXPECT_EQ(changes, 2) << "emptying notifies nobody, as the clear button";
  }
}

} // namespace
