// Tests of the About, licence agreement and splash windows, and a picture of them for review.
#include "ui/kit/about_wnd.h"

#include "core/base/application.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/account_wnd.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/gui_driver.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

// Drives the About, licence and splash windows through TGuiDriver, finding controls by object name
// and comparing their texts with the values MyApp() gives. The link and help test reads the
// targets collected in the fake shell, while the modal test acts from handlers that run while
// ShowModal is waiting. A custom title is checked across a hide and a show, because SetCustomTitle
// merely stores the string. The last test saves pictures of the About and account windows in both
// languages.
TEST(AboutWnd, TitleVersionAndCustomTitle) {
  TGuiDriver driver;
  TFakeServices fakes;
  TActiveLanguage polish(kGuiPolishPart1);
  TAboutWnd wnd;
  UpdateFormTexts(wnd);
  auto* title = TGuiDriver::Find<QLabel>(&wnd, "LTitle");
  wnd.show();
  EXPECT_EQ(TGuiDriver::Text(title), MyApp().ProductName());
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&wnd, "LVersion")), "wersja " + MyApp().FileVersion());
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&wnd, "LAuthor")), MyApp().Copyright());
  EXPECT_EQ(wnd.focusWidget(), TGuiDriver::Find(&wnd, "BClose"));
  wnd.hide();
  wnd.SetCustomTitle("Tarvenix dla biura rachunkowego");
  wnd.show();
  EXPECT_EQ(TGuiDriver::Text(title), "Tarvenix dla biura rachunkowego");
  wnd.hide();
  wnd.SetCustomTitle("");
  wnd.show();
  EXPECT_EQ(TGuiDriver::Text(title), MyApp().ProductName());
}

TEST(AboutWnd, LinksAndHelpGoToTheShell) {
  TGuiDriver driver;
  TFakeServices fakes;
  TAboutWnd wnd;
  wnd.show();
  auto* www = TGuiDriver::Find<QLabel>(&wnd, "LWWW");
  const QPointF at(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, at, www->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // In a release event the button that changed is the left one, but the set of buttons still held
  // is already empty, hence Qt::NoButton.
  QMouseEvent release(QEvent::MouseButtonRelease, at, www->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // sendEvent delivers at once and does not take ownership, so the events can live on the stack
  // and be sent again.
  QCoreApplication::sendEvent(www, &press);
  QCoreApplication::sendEvent(www, &release);
  // The mail label gets a release without a press, so the second opened target depends on the link
  // reacting to the release.
  QCoreApplication::sendEvent(TGuiDriver::Find(&wnd, "LMail"), &release);
  TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&wnd, "BHelp"));
  // An assertion that stops the test, since the lines below index the list up to 2.
  ASSERT_EQ(fakes.Shell->Opened.size(), 3u);
  EXPECT_EQ(fakes.Shell->Opened[0], MyApp().MyWWW());
  EXPECT_EQ(fakes.Shell->Opened[1], "mailto:" + MyApp().MyMail() + "?subject=" + MyApp().Title());
  EXPECT_EQ(fakes.Shell->Opened[2], MyApp().Directory() + MyApp().HelpFile());
  EXPECT_EQ(www->palette().color(QPalette::WindowText), QColor(128, 0, 128)) << "a visited link";
}

TEST(AboutWnd, LicenceOpensModallyAndCloseAnswersEscape) {
  TGuiDriver driver;
  TFakeServices fakes;
  TAboutWnd wnd;
  // Both handlers are registered before ShowModal, which blocks until the window closes. The click
  // on BLicence runs the second handler nested inside the first and comes back when Escape has
  // closed the licence window.
  driver.ExpectModal<TAboutWnd>([](TAboutWnd& w) {
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BLicence"));
    EXPECT_TRUE(w.isVisible()) << "back in the About window";
    TGuiDriver::Key(TGuiDriver::Find(&w, "BClose"), Qt::Key_Escape);
  });
  driver.ExpectModal<TLicenceWnd>([](TLicenceWnd& w) {
    auto* memo = TGuiDriver::Find<QPlainTextEdit>(&w, "Memo");
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_NE(memo->toPlainText().indexOf("UMOWA LICENCYJNA"), -1);
    EXPECT_NE(memo->toPlainText().indexOf("LICENCE AGREEMENT"), -1);
    EXPECT_EQ(w.focusWidget(), memo);
    TGuiDriver::Key(memo, Qt::Key_Escape);
  });
  wnd.ShowModal();
}

TEST(LicenceWnd, CannotBeMadeSmallerThanCreatedButCanGrow) {
  TGuiDriver driver;
  TLicenceWnd wnd;
  wnd.show();
  // Both sides lie below the created 800 by 600, so the size must stay there; 1000 by 700 lies
  // above it and must be taken exactly.
  wnd.resize(300, 200);
  EXPECT_EQ(wnd.size(), QSize(800, 600));
  wnd.resize(1000, 700);
  EXPECT_EQ(wnd.size(), QSize(1000, 700));
  EXPECT_EQ(LicenceText().empty(), false);
}

TEST(SplashWnd, VersionLineAndProgressText) {
  TGuiDriver driver;
  TFakeServices fakes;
  // The language is active before the splash is made, as no UpdateFormTexts follows that could
  // translate the version line later.
  TActiveLanguage english(kGuiEnglishPart1);
  TSplashWnd splash;
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&splash, "Label2")),
            MyApp().Copyright() + " version " + MyApp().FileVersion());
  EXPECT_EQ(splash.GetLabel(), "");
  EXPECT_EQ(splash.size(), QSize(533, 201));
  splash.show();
  splash.SetLabel("Loading data...");
  EXPECT_EQ(splash.GetLabel(), "Loading data...");
  EXPECT_EQ(splash.cursor().shape(), Qt::WaitCursor);
}

// Pictures for a person to look at, in the build folder: "kit_about_pl.png", "kit_about_en.png",
// "kit_account_pl.png" and "kit_account_en.png".
TEST(KitScreenshots, AboutAndAccountWindowsInPolishAndEnglish) {
  TGuiDriver driver;
  TFakeServices fakes;
  const std::pair<int, const char*> languages[] = {{kGuiPolishPart1, "pl"}, {kGuiEnglishPart1, "en"}};
  for (const auto& [language, suffix] : languages) {
    TActiveLanguage active(language);
    TAboutWnd about;
    // Controls are created with their Polish captions, so without this step the English pictures
    // would show Polish texts.
    UpdateFormTexts(about);
    about.show();
    const std::string aboutFile = TGuiDriver::SaveScreenshot(&about, std::string("kit_about_") + suffix + ".png");
    TAccountWnd account;
    UpdateFormTexts(account);
    account.SetAccount("PL61 1090 1014 0000 0712 1981 2874");
    account.show();
    const std::string accountFile = TGuiDriver::SaveScreenshot(&account, std::string("kit_account_") + suffix + ".png");
    // Loading the file back shows that it was written and can be decoded; a missing or unreadable
    // file gives a null pixmap.
    EXPECT_FALSE(QPixmap(QString::fromStdString(aboutFile)).isNull()) << aboutFile;
    EXPECT_FALSE(QPixmap(QString::fromStdString(accountFile)).isNull()) << accountFile;
  }
}
