// The first start as the program runs it: the language window, the main window in the simple view
// with the welcome hint, the calculator and advert commands.
#include "app/fixture/startup_fixture.h"
#include "app/main/shell_commands.h"
#include "app/main/vh_teaser_wnd.h"
#include "core/basics/whole_file.h"
#include "features/currencies/windows/currencies_list_wnd.h"
#include "features/customers/windows/customers_list_wnd.h"
#include "ui/kit/calc_launcher.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/lang_wnd.h"
#include "ui/kit/message_boxes.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace tvx::kit::testing;

namespace {

// Each test lays out what the start finds, then starts the program.
class ProgramFlow : public tvx::app::testing::ProgramRoadFixture {
protected:
  ProgramFlow() {
    Program.WritesSettings = false;
    Program.InSetUp = false;
    Program.HintsAsInANewCompany = false;
  }
};

TEST_F(ProgramFlow, FirstStartAsksForTheLanguageThenShowsTheMainWindowAndTheWelcomeHint) {
  Driver.ExpectModal<TLangWnd>([](TLangWnd& window) {
    EXPECT_EQ(window.CBLanguages->currentText().toStdString(), "Polski (PL)");
    TGuiDriver::SaveScreenshot(&window, "startup_lang_wnd.png");
    TGuiDriver::Click(window.BOK);
  });
  Start();
  ASSERT_TRUE(Main);
  EXPECT_EQ(Settings().GUILanguage(), 0);

  std::string page;
  Driver.ExpectModal<THTMLTipWnd>([&](THTMLTipWnd& tip) {
    page = tip.URL();
    TGuiDriver::SaveScreenshot(&tip, "startup_welcome_hint.png");
    TGuiDriver::Click(tip.BClose);
  });
  Main->show();
  // The hint shows from a timer after the main window: waited for, not a fixed pause.
  EXPECT_TRUE(QTest::qWaitFor([&page] { return !page.empty(); }, 15000));
  TGuiDriver::ProcessEvents();
  EXPECT_NE(page.find("welcome"), std::string::npos) << page;
  EXPECT_EQ(XDI().Mode, xmModal);
  EXPECT_EQ(Main->width(), 984);
  EXPECT_EQ(HTMLTipWnd().width(), THTMLTipWnd::ClientWidthForPpi(96));
}

// English chosen in the first start's language window: the e-mail templates the new company's
// settings start with are English, in memory and in the settings file the closing writes, while
// the reminders', demands' and interest notes' texts stay Polish, as their printouts are.
TEST_F(ProgramFlow, AFirstStartInEnglishMakesTheEmailTemplatesEnglishAndThePrintoutsTextsPolish) {
  ChooseInLanguageWindow(QStringLiteral("English (EN)"));
  Program.Shown = true;
  Start();
  ASSERT_TRUE(Main);
  ASSERT_EQ(Settings().GUILanguage(), 1);
  ASSERT_EQ(Settings().EmailTemplates().getCount(), 2);
  EXPECT_EQ(Settings().EmailTemplates().getFirst()->Description, "Basic");
  Stop();

  TMySettings stored;
  stored.LoadFromFile(IniFile());
  ASSERT_GE(stored.EmailTemplates().getCount(), 1);
  EXPECT_EQ(stored.EmailTemplates().getFirst()->Description, "Basic");
  EXPECT_EQ(stored.EmailTemplates().getFirst()->Content.rfind("Dear Sir or Madam,", 0), 0u);
  EXPECT_EQ(stored.ReminderTemplate().FindItem(diForeText)->Text.rfind("Szanowni Państwo,", 0), 0u);
  EXPECT_EQ(stored.ReminderTemplate().FindItem(diAfterText)->Text, "Prosimy o niezwłoczne uregulowanie zaległości.");
  EXPECT_EQ(stored.DemandTemplate().FindItem(diAfterText)->Text.rfind("Wzywamy do uregulowania", 0), 0u);
  EXPECT_EQ(stored.InterestNoteTemplate().FindItem(diForeText)->Text.rfind("Szanowni Państwo,", 0), 0u);
  EXPECT_EQ(ReadWholeFile(IniFile()).find("Podstawowy"), std::string::npos);
}

TEST_F(ProgramFlow, TheCalculatorAndAdvertCommandsReachTheirWindows) {
  WriteSettings([](TMySettings& s) { s.SetGUILanguage(0); });
  Start();
  ASSERT_TRUE(Main);
  ASSERT_TRUE(Main->Action("ALCSalary")->isEnabled());
  Fakes.Boxes->Expect(IDOK, CalcFileName(TCalcType::ctLabourSalary));
  Main->Action("ALCSalary")->trigger();

  ASSERT_TRUE(Main->Action("AVhTeaser")->isEnabled());
  Driver.ExpectModal<TVhTeaserWnd>([](TVhTeaserWnd& window) { TGuiDriver::CloseByTitleBar(&window); });
  Main->Action("AVhTeaser")->trigger();
}

TEST_F(ProgramFlow, TheCustomersAndCurrenciesCommandsOpenTheirOwnLists) {
  WriteSettings([](TMySettings& s) { s.SetGUILanguage(0); });
  Start();
  ASSERT_TRUE(Main);
  Driver.ExpectModal<TCustomersListWnd>([](TCustomersListWnd& list) { TGuiDriver::CloseByTitleBar(&list); });
  Main->Action("ARecipientList")->trigger();
  Driver.ExpectModal<TCurrenciesListWnd>([](TCurrenciesListWnd& list) { TGuiDriver::CloseByTitleBar(&list); });
  Main->Action("ACurrencies")->trigger();

  XDI().SetMode(xmMDI);
  Main->Action("ARecipientList")->trigger();
  ASSERT_NE(CustomersListWnd, nullptr);
  EXPECT_EQ(Main->ListWindow("ARecipientList"), CustomersListWnd);
  XDI().SetMode(xmModal);
  EXPECT_EQ(CustomersListWnd, nullptr) << "a change of view destroys the list windows";
}

} // namespace
