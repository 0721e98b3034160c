// The shared windows of the program start: the 160 classes once each, the registered ones made in
// the table's order whatever the order of registration.
#include "app/main/startup_windows.h"

#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(StartupWindows, TheTableNamesEachOfTheHundredSixtyClassesOnce) {
  const std::vector<std::string>& order = StartupWindowOrder();
  EXPECT_EQ(order.size(), 160u);
  EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), order.size());
  EXPECT_EQ(order.front(), "TCurrExchngRatesUpdateWnd");
  EXPECT_EQ(order.back(), "TPrintRangeWnd");
}

TEST(StartupWindows, TheRegisteredOnesAreMadeInTheTablesOrder) {
  tvx::kit::testing::EnsureApplication();
  tvx::kit::ResetWindowCatalog();
  for (const char* name : {"TVhTeaserWnd", "TCustomerWnd", "TExchangeRateWnd"})
    tvx::kit::RegisterWindowClass(name, [] { return new QWidget(); });
  RegisterKitWindows();
  EXPECT_EQ(CreateStartupWindows(),
            (std::vector<std::string>{"TExchangeRateWnd", "TAboutWnd", "TLicenceWnd", "TCustomerWnd", "TVhTeaserWnd"}));
  tvx::kit::ResetWindowCatalog();
}

} // namespace
