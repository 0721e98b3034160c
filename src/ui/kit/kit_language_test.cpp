// Every window of the kit in both built-in GUI languages: the keys of its design texts are there,
// and every text fits its control once the window is laid out.
#include "core/base/settings.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/about_wnd.h"
#include "ui/kit/account_wnd.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/custom_message_wnd.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/lang_wnd.h"
#include "ui/kit/progress_wnd.h"
#include "ui/kit/small_dialogs.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/testing/text_fit.h"
#include "ui/kit/translator_wnd.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

struct TKitLanguage {
  int Resource;
  const char* Name;
};
const TKitLanguage kLanguages[] = {{kGuiPolishPart1, "Polish"}, {kGuiEnglishPart1, "English"}};

// Every window the kit knows, made while a language is active (the splash window reads its text
// when made), some with run-time texts that stretch them.
struct TKitWindow {
  const char* What;
  std::function<std::unique_ptr<QWidget>()> Make;
};

std::string LongMessage() {
  std::string text;
  for (int i = 0; i < 12; ++i) text += "Paragon może zawierać tylko produkty sprzedawane przez drukarkę fiskalną. ";
  return text;
}

const std::vector<TKitWindow>& KitWindows() {
  static const std::vector<TKitWindow> windows = {
      {"account", [] { return std::make_unique<TAccountWnd>(); }},
      {"progress", [] { return std::make_unique<TProgressWnd>(); }},
      {"about", [] { return std::make_unique<TAboutWnd>(); }},
      {"about with a custom title",
       [] {
         auto about = std::make_unique<TAboutWnd>();
         about->SetCustomTitle("Tarvenix dla biura rachunkowego i wielu firm naraz");
         return about;
       }},
      {"licence", [] { return std::make_unique<TLicenceWnd>(); }},
      {"message",
       [] {
         auto message = std::make_unique<TCustomMessageWndBase>();
         message->SetIconResID(IDI_EXCLAMATION);
         message->SetMessage(LongMessage());
         return message;
       }},
      {"splash", [] { return std::make_unique<TSplashWnd>(); }},
      {"calendar", [] { return std::make_unique<TCalendarWnd>(); }},
      {"value", [] { return std::make_unique<TValueWnd>(); }},
      {"browse folders", [] { return std::make_unique<TBrowseFoldersWnd>(); }},
      {"save file", [] { return std::make_unique<TSaveFileWnd>(); }},
      {"HTML tip", [] { return std::make_unique<THTMLTipWnd>(); }},
      {"language", [] { return std::make_unique<TLangWnd>(); }},
      {"translator",
       [] {
         Settings().SetDocTranslHint(false); // no hint over it
         return std::make_unique<TTranslatorWnd>();
       }},
  };
  return windows;
}

// Applies the active language to the window as the program does, and shows it laid out.
void ShowInActiveLanguage(QWidget& window) {
  if (auto* form = qobject_cast<TBaseForm*>(&window)) UpdateFormTexts(*form);
  window.show();
  TGuiDriver::ProcessEvents();
}

} // namespace

TEST(KitLanguages, EveryDesignTextHasItsKeyInPolishAndEnglish) {
  TGuiDriver driver;
  TFakeServices fakes;
  for (const TKitLanguage& language : kLanguages) {
    TActiveLanguage active(language.Resource);
    const TTextLookup lookup = ActiveLanguageLookup();
    for (const TKitWindow& made : KitWindows()) {
      const std::unique_ptr<QWidget> window = made.Make();
      if (!qobject_cast<TBaseForm*>(window.get())) continue;
      for (const std::string& missing : MissingDesignKeys(*window, lookup))
        ADD_FAILURE() << language.Name << ": " << missing;
    }
    // The splash window is not a TBaseForm; its one text is looked up by key.
    EXPECT_TRUE(lookup("SPLASHWND", "VersionInfo").has_value()) << language.Name;
    EXPECT_TRUE(lookup("ABOUTWND", "LVersion").has_value()) << language.Name;
  }
}

TEST(KitLanguages, EveryTextFitsItsControlInPolishAndEnglish) {
  TGuiDriver driver;
  TFakeServices fakes;
  for (const TKitLanguage& language : kLanguages) {
    TActiveLanguage active(language.Resource);
    for (const TKitWindow& made : KitWindows()) {
      const std::unique_ptr<QWidget> window = made.Make();
      ShowInActiveLanguage(*window);
      for (const std::string& problem : UnfitTexts(window.get()))
        ADD_FAILURE() << language.Name << ", " << made.What << " window: " << problem;
    }
  }
}

// The check itself: controls placed at fixed pixels that are too small for their texts.
TEST(KitTextFit, FindsCutButtonsLabelsAndControlsPastTheEdge) {
  TGuiDriver driver;
  QWidget window;
  window.setObjectName("Narrow");
  window.resize(300, 100);
  auto* button = new QPushButton("Zapisz i zamknij okno", &window);
  button->setObjectName("BSave");
  button->setGeometry(0, 0, 60, 25);
  auto* label = new QLabel("Numer rachunku bankowego sprzedawcy", &window);
  label->setObjectName("LAccount");
  label->setGeometry(0, 30, 80, 17);
  auto* wrapped = new QLabel("Program do wystawiania i przechowywania dokumentów sprzedaży i płatności.", &window);
  wrapped->setObjectName("LInfo");
  wrapped->setWordWrap(true);
  wrapped->setGeometry(0, 50, 120, 17);
  auto* outside = new QPushButton("OK", &window);
  outside->setObjectName("BOK");
  outside->setGeometry(250, 80, 100, 25);
  window.show();
  TGuiDriver::ProcessEvents();
  const std::vector<std::string> problems = UnfitTexts(&window);
  auto reported = [&problems](const std::string& name) {
    for (const std::string& p : problems)
      if (p.find("Narrow/" + name + " ") == 0) return true;
    return false;
  };
  EXPECT_TRUE(reported("BSave"));
  EXPECT_TRUE(reported("LAccount"));
  EXPECT_TRUE(reported("LInfo"));
  EXPECT_TRUE(reported("BOK")) << "past the window's edge";

  button->setGeometry(0, 0, 290, 25);
  label->setGeometry(0, 30, 290, 17);
  wrapped->setGeometry(0, 50, 290, 45);
  outside->hide();
  EXPECT_EQ(UnfitTexts(&window), std::vector<std::string>{});
}

// A fixed window grows when another language's texts need more room while it is shown, and
// goes back to its design size when they need less; the user cannot resize it.
TEST(KitTextFit, AFixedWindowFollowsItsTextsButKeepsItsDesignSize) {
  TGuiDriver driver;
  TFakeServices fakes;
  TActiveLanguage polish(kGuiPolishPart1);
  TAccountWnd wnd;
  ShowInActiveLanguage(wnd);
  EXPECT_EQ(wnd.size(), QSize(403, 75));
  EXPECT_EQ(wnd.minimumSize(), wnd.maximumSize()) << "fixed";
  {
    const std::string longCancel(60, 'W');
    TActiveLanguage wide("[HEAD]\r\nName=Test\r\nSymbol=XX\r\n\r\n[ACCOUNTWND]\r\nBCancel=" + longCancel +
                         "\r\n\r\n\r\n");
    UpdateFormTexts(wnd);
    TGuiDriver::ProcessEvents();
    EXPECT_GT(wnd.width(), 403);
    EXPECT_EQ(UnfitTexts(&wnd), std::vector<std::string>{});
    EXPECT_EQ(wnd.minimumSize(), wnd.maximumSize()) << "still fixed";
  }
  UpdateFormTexts(wnd);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(wnd.size(), QSize(403, 75));
}
