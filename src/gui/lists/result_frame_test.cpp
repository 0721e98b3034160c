// Offscreen tests of the result frame's widgets: a header value filter driven through the
// picker, sums following the selection, debounced column rescaling.
#include "gui/lists/result_frame.h"

#include "gui/lists/filters/header_multifilter_button.h"
#include "gui/lists/filters/multifilter_picker_wnd.h"
#include "gui/lists/filters/testing/result_builder.h"

#include "gui/kit/testing/gui_driver.h"

#include "base/locale_conv.h"
#include "objects/property_index.h"
#include "objects/select_query.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace tvx::kit::testing;
using namespace tvx::lists::testing;

namespace {

// Runs the result frame on a fixed query of 200 rows and works it as a user would: filtering by a
// header button, selecting rows, resizing. Expected row counts and sums follow from the query's
// regular data. Events are processed after such steps, before the widgets are checked. These ids
// are the columns' property ids, while the model and FieldAt use positions from 0.
constexpr uint32_t kId = 1, kCity = 2, kAmount = 3;

// 200 rows over five cities, each row 1.25.
class TCityQuery : public TSelectQuery {
public:
  void Run(int) override {
    SetColumns(FResult, {{kId, ctInteger, "Nr"}, {kCity, ctVarchar, "Miasto"}, {kAmount, ctCurrency, "Kwota"}});
    static const char* cities[] = {"Gdańsk", "Kraków", "Łódź", "Poznań", "Warszawa"};
    // The cities repeat in turn, so each of the five gets 40 rows.
    for (int i = 0; i < 200; ++i) AddRow(FResult, {std::to_string(i + 1), cities[i % 5], "1.25"});
  }
};

class ResultFrameGui : public ::testing::Test {
protected:
  // The query and the options are set before Reload, which fills the list. With the id and amount
  // columns excluded, the city column is left to have a header filter.
  void SetUp() override {
    SetRegionalSettings(TRegionalSettings{});
    Frame.resize(640, 400);
    Frame.FQuery = &Query;
    Frame.FIdColumn = kId;
    Frame.FShowIdColumn = true;
    Frame.FHeaderFiltersOn = true;
    Frame.FNoHeaderFilter.Include(kId);
    Frame.FNoHeaderFilter.Include(kAmount);
    Frame.FShowSums = true;
    Frame.FAutoAlign = true;
    Frame.FLocalSort = true;
    Frame.show();
    Frame.Reload(false);
    TGuiDriver::ProcessEvents();
  }

  TGuiDriver Driver;
  TFakeServices Services;
  // Declared before Frame, so it is destroyed after the frame that holds a pointer to it.
  TCityQuery Query;
  TSelectResultFrame Frame;
};

TEST_F(ResultFrameGui, HeaderPickerHidesAValueAndSumsFollowTheSelection) {
  ASSERT_EQ(Frame.List->model()->rowCount(), 200);
  for (int c = 0; c < 3; ++c) EXPECT_GT(Frame.List->columnWidth(c), 0) << c;
  EXPECT_EQ(Frame.List->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nr"));
  EXPECT_TRUE(Frame.List->model()->headerData(1, Qt::Horizontal).toString().endsWith(QStringLiteral(" Miasto")));
  TListHeaderMultifilterWnd* button = Frame.HeaderButton(kCity);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(button->property("glyphIndex").toInt(), 0);

  // The answer is registered before the click, since the picker is modal.
  Driver.ExpectModal<TListMultifilterPickerWnd>([](TListMultifilterPickerWnd& picker) {
    ASSERT_EQ(picker.List->count(), 5);
    EXPECT_EQ(picker.List->item(2)->text(), QStringLiteral("Łódź"));
    picker.List->item(2)->setCheckState(Qt::Unchecked);
    TGuiDriver::Click(picker.BOK);
  });
  EXPECT_TRUE(TGuiDriver::Click(button));
  // Hiding one city removes its 40 rows: 200 - 40 = 160.
  EXPECT_EQ(Frame.List->model()->rowCount(), 160);
  EXPECT_EQ(button->property("glyphIndex").toInt(), 1);
  for (int r = 0; r < Frame.GetVisibleRowCount(); ++r) ASSERT_NE(Frame.GetVisibleRecord(r)->FieldAt(1)->Value(), "Łódź");

  auto* sum = Frame.SumPanel->findChild<QLabel*>(QStringLiteral("Sum3"));
  ASSERT_NE(sum, nullptr);
  // Nothing is selected yet, so the sum is zero although rows are shown.
  EXPECT_EQ(sum->text().trimmed(), QStringLiteral("0,00"));
  QItemSelectionModel* selection = Frame.List->selectionModel();
  auto* model = Frame.List->model();
  // Four rows across all three columns: 4 x 1.25 = 5.00, and the selected count is 4 rows, not 12
  // cells.
  selection->select(QItemSelection(model->index(0, 0), model->index(3, 2)), QItemSelectionModel::ClearAndSelect);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(sum->text().trimmed(), QStringLiteral("5,00"));
  EXPECT_EQ(Frame.GetSelectedCount(), 4);

  // Cancel keeps the marks even after "None".
  Driver.ExpectModal<TListMultifilterPickerWnd>([](TListMultifilterPickerWnd& picker) {
    TGuiDriver::Click(picker.BNone);
    TGuiDriver::Click(picker.BCancel);
  });
  TGuiDriver::Click(button);
  EXPECT_EQ(Frame.List->model()->rowCount(), 160);
  TGuiDriver::SaveScreenshot(&Frame, "result_frame.png");
}

// The width goes from 640 to 1280 in three steps, and the columns must be scaled once by the whole
// factor of 2, from 100, 200 and 50 to 200, 400 and 100.
TEST_F(ResultFrameGui, RescalesColumnsOnceAfterSeveralResizes) {
  Frame.List->setColumnWidth(0, 100);
  Frame.List->setColumnWidth(1, 200);
  Frame.List->setColumnWidth(2, 50);
  Frame.resize(700, 400);
  TGuiDriver::ProcessEvents();
  Frame.resize(900, 400);
  TGuiDriver::ProcessEvents();
  Frame.resize(1280, 400);
  TGuiDriver::ProcessEvents();
  // The timer is still running and the widths are untouched, so the resizes alone have not
  // rescaled anything.
  EXPECT_TRUE(Frame.ResizeTimer->isActive());
  EXPECT_EQ(Frame.List->columnWidth(0), 100);
  // Waits long enough for the timer to fire; the rescaling happens only then.
  QTest::qWait(450);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Frame.List->columnWidth(0), 200);
  EXPECT_EQ(Frame.List->columnWidth(1), 400);
  EXPECT_EQ(Frame.List->columnWidth(2), 100);
}

}  // namespace
