// Every window of the kit has the keys of its design texts in both built-in GUI languages.
#include "gui/kit/about_wnd.h"
#include "gui/kit/account_wnd.h"
#include "gui/kit/custom_message_wnd.h"
#include "gui/kit/form_texts.h"
#include "gui/kit/progress_wnd.h"
#include "gui/kit/testing/gui_driver.h"
#include "gui/kit/testing/language_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;

// Makes one of each listed window and, for both languages, looks up the key of every named design
// text and hint in the window's section. The design properties on the objects decide what is
// checked, so a new control in a listed window is covered by itself, but a new window has to be
// added to the list.
TEST(KitLanguages, EveryDesignTextHasItsKeyInPolishAndEnglish) {
  TGuiDriver driver;
  std::vector<std::unique_ptr<TBaseForm>> windows;
  windows.push_back(std::make_unique<TAccountWnd>());
  windows.push_back(std::make_unique<TProgressWnd>());
  windows.push_back(std::make_unique<TAboutWnd>());
  windows.push_back(std::make_unique<TLicenceWnd>());
  windows.push_back(std::make_unique<TCustomMessageWndBase>());
  for (int language : {kGuiPolishPart1, kGuiEnglishPart1}) {
    TActiveLanguage active(language);
    // Taken after the language has been made active, and anew for each language.
    const TTextLookup lookup = ActiveLanguageLookup();
    for (const auto& window : windows) {
      const std::string section = FormSection(window.get());
      // findChildren() does not return the window itself, so it is added first to have its caption
      // checked.
      std::vector<QObject*> named{window.get()};
      for (QObject* o : window->findChildren<QObject*>()) named.push_back(o);
      for (QObject* control : named) {
        const std::string key = control->objectName().toStdString();
        // Hints are tested before the skip below, because a control may have a hint and no design
        // text.
        if (control->property(kDesignHintProperty).isValid()) {
          EXPECT_TRUE(lookup(section, key + ".Hint").has_value())
              << "language " << language << ": [" << section << "] lacks " << key << ".Hint";
        }
        if (!control->property(kDesignTextProperty).isValid()) continue;
        const auto text = lookup(section, key);
        // A text must be present and not empty, whereas for a hint it is enough that the key
        // exists.
        EXPECT_TRUE(text.has_value() && !text->empty())
            << "language " << language << ": [" << section << "] lacks " << key;
      }
    }
    // The splash window is not a TBaseForm; its one text is looked up by key.
    EXPECT_TRUE(lookup("SPLASHWND", "VersionInfo").has_value()) << language;
    EXPECT_TRUE(lookup("ABOUTWND", "LVersion").has_value()) << language;
  }
}
