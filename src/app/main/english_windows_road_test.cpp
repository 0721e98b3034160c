// Road test: the program started in English, as a new company with its hints on; every window of
// the window catalog made as the program makes it: no caption, title or action text is
// left as its Polish design text where the English language has a text of its own for it, or none.
#include "app/fixture/startup_fixture.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/xdi.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tvx::kit::testing;

namespace {

class EnglishWindowsRoad : public tvx::app::testing::StartupFixture {
protected:
  void SetUp() override {
    StartupFixture::SetUp();
    WriteSettings([](TMySettings& s) { s.SetGUILanguage(1); });
    // A hint a window shows is closed as its reader would; any other modal window by its title bar.
    FDriverRunner = TBaseForm::SetModalRunner([](TBaseForm& form) {
      TGuiDriver::ProcessEvents();
      if (auto* tip = dynamic_cast<THTMLTipWnd*>(&form)) {
        TGuiDriver::Click(tip->BClose);
        return;
      }
      TGuiDriver::CloseByTitleBar(&form);
    });
    Main = StartProgram();
    ASSERT_TRUE(Main);
  }
  void TearDown() override {
    if (Main) {
      TGuiDriver::ProcessEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      StopProgram(Main);
    }
    TBaseForm::SetModalRunner(FDriverRunner);
    StartupFixture::TearDown();
  }

  std::unique_ptr<TQM280XAR17> Main;
  TBaseForm::TModalRunner FDriverRunner;
};

// "CLASS: [SECTION] key shows TEXT" for every form of the window and of the windows in it.
std::vector<std::string> DesignTextsLeftIn(const std::string& className, QWidget& window) {
  std::vector<TBaseForm*> forms;
  if (auto* form = qobject_cast<TBaseForm*>(&window)) forms.push_back(form);
  for (TBaseForm* inner : window.findChildren<TBaseForm*>()) forms.push_back(inner);
  std::vector<std::string> left;
  for (const TBaseForm* form : forms)
    for (const std::string& text : DesignTextsLeft(*form)) left.push_back(className + ": " + text);
  return left;
}

TEST_F(EnglishWindowsRoad, EveryCatalogWindowShowsItsEnglishTexts) {
  const std::vector<std::string> names = tvx::kit::RegisteredWindowClasses();
  ASSERT_GT(names.size(), 20u) << "the modules registered their windows";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    QPointer<QWidget> window = tvx::kit::CatalogWindow(name);
    if (!window) continue;
    for (const std::string& left : DesignTextsLeftIn(name, *window)) ADD_FAILURE() << left;
  }
}

} // namespace
