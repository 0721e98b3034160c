// The list side panel: the squares of the result bar, the bars following the list window's areas,
// and offscreen pictures of the sample customers list in the simple and the advanced view.
#include "ui/lists/base/side_panel_frame.h"

#include "core/objects/property_ids.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/testing/sample_customers.h"
#include "ui/lists/base/xdi.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

#include <gtest/gtest.h>

using namespace tvx::kit::testing;
using namespace tvx::translation::testing;
using namespace tvx::lists::testing;

namespace {

// Checks the strip's geometry at two levels: the square positions as a pure calculation, then the
// bars inside a real list window. The window tests share a fixture that resets the global form
// registry and the sample rows before each run, choose modal or MDI mode, and open the list
// through ShowForm. In modal mode the checks run in a callback registered beforehand; in MDI mode
// they follow ShowForm directly.
TEST(SidePanel, ResultBarSquaresEveryThirtyTwoPixelsFromTwentyFour) {
  struct Case {
    int Height;
    std::vector<int> Tops;
  };
  // The heights sit around the limits: at 100 the square at 88 passes because 88 is below 92, at
  // 90 it fails against 82, 24 is still too low for a square, and 25 is the first height that gets
  // one.
  const Case cases[] = {{100, {24, 56, 88}}, {90, {24, 56}}, {20, {}}, {24, {}}, {25, {24}}};
  for (const Case& c : cases) {
    std::vector<int> tops;
    for (const QRect& r : TObjListSidePanelFrame::ResultBarSquares(19, c.Height)) {
      tops.push_back(r.top());
      EXPECT_EQ(r.size(), QSize(8, 8));
      EXPECT_EQ(r.left(), 19 / 2 - 4);
    }
    EXPECT_EQ(tops, c.Tops) << "height " << c.Height;
  }
}

class SampleList : public ::testing::Test {
protected:
  void SetUp() override {
    ResetXDI();
    ResetSampleCustomers();
  }
  // Runs before the fixture's members are destroyed, so the driver, language and services still
  // exist while the mode is switched to the opposite one and the registry is reset.
  void TearDown() override {
    XDI().SetMode(XDI().Mode == xmModal ? xmMDI : xmModal);
    ResetXDI();
  }
  TGuiDriver Driver;
  TActiveLanguage Polish{kGuiPolishPart1};
  TFakeServices Services;
  TSampleCustomersWnd* List = nullptr;
};

TEST_F(SampleList, BarsFollowTheAreasAndAHiddenFilterPanelHidesItsBar) {
  XDI().SetMode(xmModal);
  // Must be registered before ShowForm below; the callback works on the window it is handed, and
  // its last step closes that window.
  Driver.ExpectModal<TSampleCustomersWnd>([](TSampleCustomersWnd& w) {
    TObjListSidePanelFrame& side = *w.SidePanel;
    EXPECT_TRUE(side.isVisible());
    EXPECT_TRUE(w.FilterPanel->isVisible());
    EXPECT_FALSE(w.SelectResultFrame->FHeaderFiltersOn);
    // Brings rectangles and visibility flags up to date with the window as now laid out, before
    // they are compared.
    side.UpdateLayout();
    EXPECT_TRUE(side.FilterBar.Visible && side.ResultBar.Visible && side.SearchBar.Visible);
    const int resultTop = w.SelectResultFrame->mapTo(&w, QPoint()).y() - side.mapTo(&w, QPoint()).y();
    EXPECT_EQ(side.ResultBar.Rect.top(), resultTop + 1);
    EXPECT_EQ(side.ResultBar.Rect.height(), w.SelectResultFrame->height() - 2);
    EXPECT_EQ(side.FilterBar.Rect.height(), w.FilterPanel->height() - 2);
    EXPECT_EQ(side.SearchBar.Rect.top(), resultTop + w.SelectResultFrame->height() + 1);
    EXPECT_EQ(side.ResultBar.Rect.width(), side.width() - 1);
    TGuiDriver::SaveScreenshot(&w, "lists_customers_simple_view.png");

    // Ticking first gives a known state, because trigger flips a checkable action; from an
    // unticked state it would show the panel instead.
    w.AShowFilters->setChecked(true);
    w.AShowFilters->trigger(); // unticks it
    EXPECT_FALSE(w.FilterPanel->isVisible());
    // The flags are stored values, so hiding the panel has to be followed by this call before they
    // are read.
    side.UpdateLayout();
    EXPECT_FALSE(side.FilterBar.Visible);
    EXPECT_FALSE(side.FilterImage.Visible);
    EXPECT_TRUE(side.ResultBar.Visible);
    TGuiDriver::CloseByTitleBar(&w);
  });
  XDI().ShowForm(&List, 0);
  ASSERT_NE(List, nullptr);
  // One run in total shows that hiding the filter panel did not start the select again.
  EXPECT_EQ(List->CustomersQuery().Runs, 1);
}

TEST_F(SampleList, AdvancedViewFiltersThroughTheHeadersWithoutPanels) {
  QWidget main;
  auto* area = new QMdiArea(&main);
  main.resize(1000, 640);
  area->resize(1000, 640);
  main.show();
  // The area is handed over before the mode changes and the list opens, so both can already find
  // it.
  XDI().MdiArea = area;
  XDI().SetMode(xmMDI);
  XDI().ShowForm(&List, 0);
  ASSERT_NE(List, nullptr);
  TGuiDriver::ProcessEvents();
  EXPECT_FALSE(List->SidePanel->isVisible());
  EXPECT_FALSE(List->FilterPanel->isVisible());
  EXPECT_TRUE(List->SelectResultFrame->FHeaderFiltersOn);
  EXPECT_NE(List->SelectResultFrame->HeaderButton(CUSTOMER_NAME), nullptr);
  // Matches the five rows that SetUp restored, so no filter is cutting the result down.
  EXPECT_EQ(List->SelectResultFrame->GetVisibleRowCount(), 5);
  const std::string file = TGuiDriver::SaveScreenshot(&main, "lists_customers_advanced_view.png");
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(file)));
  // Maximising re-lays out the side panel without trouble while it is hidden.
  List->parentWidget()->showMaximized();
  TGuiDriver::ProcessEvents();
}

} // namespace
