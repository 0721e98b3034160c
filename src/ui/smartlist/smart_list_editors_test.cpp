// The cell pickers, the multi-select window and the date cells, driven through scripted modals.
#include "ui/smartlist/smart_list_editors.h"

#include "core/base/locale_conv.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/user_clicks.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

// Drives the picker windows and the date cells by script: a test queues a handler with
// ExpectModal, then makes the call that opens the window, and the handler sets widgets and clicks
// OK or Cancel in its place. The handler has to be queued before that call, and the checks on the
// value, label or cell follow once the window has closed. The fixture sets default regional
// settings first, since the expected date texts depend on them, and frees the editor windows at
// the end. SmartListBitSet adds a one-row list to it for the multi-select window.
class SmartListEditors : public ::testing::Test {
protected:
  SmartListEditors() { SetRegionalSettings(TRegionalSettings{}); }
  // The body runs before Driver and Services are destroyed, so the windows go while both still
  // exist.
  ~SmartListEditors() override { FreeSmartListEditorWindows(); }
  TGuiDriver Driver;
  TFakeServices Services;
};

TEST_F(SmartListEditors, CancelledPickersChangeNothing) {
  QLabel panel(QStringLiteral("before"));
  // The whole part is the day and the fraction the time: 0.5 is noon.
  TDateTime value = EncodeDate(2024, 1, 2) + 0.5;
  Driver.ExpectModal<TSmartListCalendarWnd>([](TSmartListCalendarWnd& w) {
    w.Calendar->setSelectedDate(QDate(2024, 5, 5));
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_FALSE(SmartListCalendarWnd().PickDateToEditField(value, &panel));
  Driver.ExpectModal<TSmartListTimeCalendarWnd>([](TSmartListTimeCalendarWnd& w) {
    // Each picker is changed before Cancel, so the test would catch an edit leaking into the value
    // or the label.
    w.MHours->setText("3");
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_FALSE(SmartListTimeCalendarWnd().PickDateTimeToEditField(value, &panel));
  EXPECT_EQ(value, EncodeDate(2024, 1, 2) + 0.5);
  EXPECT_EQ(panel.text(), "before");
}

TEST_F(SmartListEditors, TimePickerRewritesAndChecksItsFields) {
  TActiveLanguage polish(kGuiPolishPart1);
  QLabel panel;
  TDateTime value = EncodeDate(2024, 1, 2) + 0.5;
  // Queued ahead of the modal because the first OK, with hour 24, brings up this message while the
  // window is open.
  Services.Boxes->Expect(IDOK, "Godzina musi");
  Driver.ExpectModal<TSmartListTimeCalendarWnd>([this](TSmartListTimeCalendarWnd& w) {
    EXPECT_EQ(w.MHours->text(), "12");
    EXPECT_EQ(w.MMinutes->text(), "00");
    UserClicks(w.MMinutes);
    EXPECT_EQ(w.MMinutes->selectedText(), "00") << "a click into a field selects its text";
    w.MHours->setText("24");
    TGuiDriver::Click(w.BOK);
    EXPECT_TRUE(w.isVisible());
    // The digits of a text that is no number make no hour: refused, the text kept.
    Services.Boxes->Expect(IDOK, "Godzina musi");
    w.MHours->setText("9x");
    TGuiDriver::Click(w.BOK);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.MHours->text(), "9x");
    // An accepted OK rewrites the fields: "09" loses its zero and becomes "9", while the minutes
    // "7" are padded to "07".
    w.MHours->setText("09");
    w.MMinutes->setText("7");
    w.Calendar->setSelectedDate(QDate(2024, 2, 29));
    TGuiDriver::Click(w.BOK);
    EXPECT_EQ(w.MMinutes->text(), "07");
    EXPECT_EQ(w.MHours->text(), "9");
  });
  ASSERT_TRUE(SmartListTimeCalendarWnd().PickDateTimeToEditField(value, &panel));
  // Both halves are replaced: 2 January at noon becomes 29 February at 9:07. The label pads the
  // hour that the field shows bare.
  EXPECT_EQ(value, EncodeDate(2024, 2, 29) + EncodeTime(9, 7, 0));
  EXPECT_EQ(panel.text(), " 29.02.2024 09:07");
}

class SmartListBitSet : public SmartListEditors {
protected:
  SmartListBitSet() {
    View = new TSmartListView(&Host);
    Column = View->Columns().Add();
    Column->SetDataType(dtBitSet);
    Column->SetCaption("Cechy");
    Column->Dictionary.Add(1, "A");
    Column->Dictionary.Add(2, "B");
    Column->Dictionary.Add(4, "C");
    Column->ShowEditButton = true;
    Item = View->Items().Add();
    // Attached after the row is added, so Changes counts only what happens to values from here on.
    View->OnValueChanged = [this](TSmartListView*, TSmartListItem*, int) { ++Changes; };
  }
  QWidget Host;
  TSmartListView* View;
  TSmartListColumn* Column;
  TSmartListItem* Item;
  int Changes = 0;
};

TEST_F(SmartListBitSet, ShowsTheSetBitsAndStoresTheChosenOnes) {
  // 3 is 1 + 2, so A and B open selected and C does not.
  Item->SetValues(0, std::int32_t{3});
  // SetValues raises the change event too; the count restarts so that only the window's edits are
  // seen.
  Changes = 0;
  ASSERT_EQ(Column->EditButtonPicture, 3);
  ASSERT_NE(Item->Cells(0)->EditButton(), nullptr);
  Driver.ExpectModal<TSmartListMultiSelWnd>([](TSmartListMultiSelWnd& w) {
    EXPECT_EQ(w.windowTitle(), "Cechy");
    ASSERT_EQ(w.ListBox->count(), 3);
    EXPECT_TRUE(w.ListBox->item(0)->isSelected());
    EXPECT_TRUE(w.ListBox->item(1)->isSelected());
    EXPECT_FALSE(w.ListBox->item(2)->isSelected());
    w.ListBox->item(1)->setSelected(false);
    w.ListBox->item(2)->setSelected(true);
    TGuiDriver::Click(w.BOK);
  });
  Item->Cells(0)->EditButton()->click();
  // Dropping B (2) and taking C (4) turns 3 into 1 + 4 = 5.
  EXPECT_EQ(std::get<std::int32_t>(Item->Values(0)), 5);
  // One confirmed choice raises the event three times, so a handler has to bear repeats; the
  // cancelled window below adds none.
  EXPECT_EQ(Changes, 3);
  EXPECT_EQ(Item->Cells(0)->BuildValueStr(), "A;C");

  Driver.ExpectModal<TSmartListMultiSelWnd>([](TSmartListMultiSelWnd& w) { TGuiDriver::Click(w.BCancel); });
  Item->Cells(0)->EditButton()->click();
  EXPECT_EQ(std::get<std::int32_t>(Item->Values(0)), 5);
  EXPECT_EQ(Changes, 3);
}

TEST_F(SmartListEditors, DateFrameShowsSetAndPickedDatesDifferently) {
  TSmartListDateFrame frame;
  std::vector<TDateTime> changes;
  frame.OnDateChange = [&](QWidget*, TDateTime d) { changes.push_back(d); };
  frame.SetDate(EncodeDate(2006, 10, 15));
  EXPECT_EQ(frame.DatePanel->text(), "15.10.2006");
  frame.SetContinuous(true);
  EXPECT_EQ(frame.DatePanel->text(), "październik 2006");
  EXPECT_TRUE(frame.SBContinuous->isHidden());
  // Zero stands for no date and shows as empty text.
  frame.SetDate(0);
  EXPECT_EQ(frame.DatePanel->text(), "");
  Driver.ExpectModal<TSmartListCalendarWnd>([](TSmartListCalendarWnd& w) {
    w.Calendar->setSelectedDate(QDate(2024, 3, 7));
    TGuiDriver::Click(w.BOK);
  });
  frame.SBDateOfSale->click();
  EXPECT_EQ(frame.DatePanel->text(), " 07-03-2024");
  // Setting a date from code is reported like a pick, the zero included; SetContinuous is not.
  EXPECT_EQ(changes, (std::vector<TDateTime>{EncodeDate(2006, 10, 15), 0, EncodeDate(2024, 3, 7)}));

  TSmartListDateTimeFrame timeFrame;
  EXPECT_EQ(timeFrame.height(), 22);
  timeFrame.SetDate(0);
  EXPECT_EQ(timeFrame.DatePanel->text(), "");
  // A quarter of a day is 06:00.
  timeFrame.SetDate(EncodeDate(2024, 3, 7) + 0.25);
  EXPECT_EQ(timeFrame.DatePanel->text(), " 07.03.2024 06:00");
}

TEST_F(SmartListEditors, DateCellStoresThePickedDate) {
  QWidget host;
  TSmartListView view(&host);
  view.Columns().Add()->SetDataType(dtDate);
  TSmartListItem* item = view.Items().Add();
  int changes = 0;
  view.OnValueChanged = [&](TSmartListView*, TSmartListItem*, int) { ++changes; };
  auto* frame = qobject_cast<TSmartListDateFrame*>(item->Cells(0)->Control());
  ASSERT_NE(frame, nullptr);
  Driver.ExpectModal<TSmartListCalendarWnd>([](TSmartListCalendarWnd& w) {
    w.Calendar->setSelectedDate(QDate(2024, 3, 7));
    TGuiDriver::Click(w.BOK);
  });
  frame->SBDateOfSale->click();
  // The cell keeps the date as a plain double, the day number.
  EXPECT_EQ(std::get<double>(item->Values(0)), EncodeDate(2024, 3, 7));
  EXPECT_EQ(changes, 1);
}

} // namespace
