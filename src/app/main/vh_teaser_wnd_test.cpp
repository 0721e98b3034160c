// The advert window: its page in the GUI language, the query every clicked link carries.
#include "app/main/vh_teaser_wnd.h"

#include "core/base/application.h"
#include "core/base/settings.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/testing/browser_clicks.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <QCheckBox>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

// The link followed by the separator, "zka=1&aici=" and 12 letters and digits.
::testing::AssertionResult HasTeaserQuery(const std::string& opened, const std::string& link, char separator) {
  const std::string head = link + separator + "zka=1&aici=";
  // The length is compared first, so the iterator past the head is formed only when the text
  // reaches that far. The characters go in as unsigned char because isalnum is undefined for
  // negative values.
  const bool alnumTail = opened.size() == head.size() + 12 &&
                         std::all_of(opened.begin() + static_cast<std::ptrdiff_t>(head.size()), opened.end(),
                                     [](unsigned char c) { return std::isalnum(c) != 0; });
  if (opened.compare(0, head.size(), head) == 0 && alnumTail) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << opened << " is not " << link << separator << "zka=1&aici=<12>";
}

} // namespace

// The two addresses take the two branches of the separator: the one without a query gets "?", the
// one ending in "m?a=1" gets "&".
TEST(TeaserQuery, ALinkGetsTheQueryWithAFreshRandomPart) {
  const std::string plain = WithTeaserQuery("https://www.tarvenix.pl/magazyn");
  EXPECT_TRUE(HasTeaserQuery(plain, "https://www.tarvenix.pl/magazyn", '?'));
  EXPECT_TRUE(HasTeaserQuery(WithTeaserQuery("https://www.tarvenix.pl/m?a=1"), "https://www.tarvenix.pl/m?a=1", '&'));
  EXPECT_NE(WithTeaserQuery("https://www.tarvenix.pl/magazyn"), plain) << "made anew each time";
}

// Each case activates its language before the window is first asked for and frees the window at
// its end, so the next case starts with a newly built one.
TEST(VhTeaser, ShowsThePageOfTheGuiLanguageAndClickedLinksCarryTheQuery) {
  TGuiDriver driver;
  TFakeServices fakes;
  struct TCase {
    int Resource;
    const char* Page;
    const char* LinkText;
    const char* Link;
  };
  const TCase cases[] = {
      {kGuiPolishPart1, "vh2_pl.html", "Więcej informacji", "https://www.tarvenix.pl/magazyn"},
      {kGuiEnglishPart1, "vh2_en.html", "More information", "https://www.tarvenix.pl/warehouse"},
  };
  for (const TCase& c : cases) {
    TActiveLanguage language(c.Resource);
    // The fake shell outlives the cases; without clearing, the second case would find four opened
    // links instead of two.
    fakes.Shell->Opened.clear();
    TVhTeaserWnd& wnd = VhTeaserWnd();
    wnd.show();
    // Showing and focusing take effect through events, so they are processed before the state is
    // checked.
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(wnd.URL(), "file://" + MyApp().HintsDirectory() + c.Page);
    EXPECT_FALSE(wnd.CBDontShow->isVisible());
    EXPECT_TRUE(wnd.Browser->hasFocus());
    // The width is set as a minimum too, so the window may come out wider but not narrower.
    EXPECT_GE(wnd.width(), 1032);
    ASSERT_TRUE(ClickLinkText(wnd.Browser, QString::fromUtf8(c.LinkText))) << c.Page;
    // The same link is clicked again to show that the page is still there after the first click
    // and that the random part belongs to the click, not to the page or the window.
    ASSERT_TRUE(ClickLinkText(wnd.Browser, QString::fromUtf8(c.LinkText))) << c.Page;
    ASSERT_EQ(fakes.Shell->Opened.size(), 2u) << c.Page;
    EXPECT_TRUE(HasTeaserQuery(fakes.Shell->Opened[0], c.Link, '?'));
    EXPECT_TRUE(HasTeaserQuery(fakes.Shell->Opened[1], c.Link, '?'));
    EXPECT_NE(fakes.Shell->Opened[0], fakes.Shell->Opened[1]) << "two clicks differ";
    EXPECT_EQ(wnd.GetURL(), wnd.URL()) << "the page stays";
    wnd.hide();
    FreeVhTeaserWnd();
  }
}

// The size can be checked without showing the window, since the constructor sets it.
TEST(VhTeaser, TheOrderWindowIsABarePageView) {
  TGuiDriver driver;
  TOrderWnd& wnd = OrderWnd();
  EXPECT_EQ(wnd.WebBrowser->objectName().toStdString(), "WebBrowser");
  EXPECT_EQ(wnd.size(), QSize(661, 526));
  FreeOrderWnd();
}
