// The conversion prompt and the transfer-forms question offscreen, driven by control names, with
// scripted message boxes, in both GUI languages; and their close rules.
#include "features/legacy/windows/legacy_conversion_windows.h"

#include "core/translation/translation.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/services.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace tvx::legacywindows;
using tvx::kit::testing::TGuiDriver;
using tvx::kit::testing::TScriptedMessageBoxes;

namespace {

// A built-in GUI language, all three parts, active while the object lives.
class TGuiLanguage {
public:
  // Reads the active shell before its own takes over, since the destructor must put that one back.
  // The load is checked with EXPECT, so a failed one marks the test as failed but lets it run on.
  explicit TGuiLanguage(bool english) {
    FPrevious = GTL_GetActiveShell();
    FShell = GTL_CreateNewShell();
    GTL_ActivateShell(FShell);
    EXPECT_TRUE(english ? GTL_LoadMultiPartShellRes({10103, 10003, 10203})
                        : GTL_LoadMultiPartShellRes({10102, 10002, 10202}));
  }
  // The earlier shell is active again before this one is freed, so the active shell is not the one
  // being destroyed. Objects that overlap must therefore end in reverse order of their making, as
  // nested scopes do.
  ~TGuiLanguage() {
    GTL_ActivateShell(FPrevious);
    GTL_FreeShell(FShell);
  }
  // A copy would free the same shell a second time in its destructor.
  TGuiLanguage(const TGuiLanguage&) = delete;
  TGuiLanguage& operator=(const TGuiLanguage&) = delete;

private:
  std::uint32_t FPrevious = 0;
  std::uint32_t FShell = 0;
};

// Language and driver are members, so each test gets fresh ones; the language is loaded before
// SetUp and the test body run, and the windows built there find their texts.
class LegacyConversionWindows : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    // The raw pointer is taken before the move, which leaves the unique_ptr empty; the services
    // own the boxes from then on and the fixture only uses them. A new script for each test keeps
    // leftover answers out of the next.
    auto boxes = std::make_unique<TScriptedMessageBoxes>();
    Boxes = boxes.get();
    tvx::kit::KitServices().SetMessageBoxes(std::move(boxes));
  }
  void TearDown() override { EXPECT_TRUE(Boxes->Done()); }

  TScriptedMessageBoxes* Boxes = nullptr;
  TGuiDriver Driver;
  TGuiLanguage Polish{false};
};

} // namespace

// Runs without the fixture, because these rules are plain functions that need neither an
// application nor a language.
TEST(LegacyConversionRules, ChoiceConfirmationAndClosing) {
  EXPECT_EQ(ConversionChoice(true, false), ccConvert);
  EXPECT_EQ(ConversionChoice(false, true), ccSkip);
  EXPECT_EQ(ConversionChoice(false, false), ccExit) << "nothing selected quits";
  EXPECT_STREQ(ConversionConfirmKey(ccConvert), "ConvertPrompt");
  EXPECT_STREQ(ConversionConfirmKey(ccSkip), "SkipPrompt");
  EXPECT_EQ(ConversionConfirmKey(ccExit), nullptr);
  // For converting and skipping, the second argument alone decides; quitting closes below even
  // with false, and has no confirmation key to ask with.
  for (TConversionChoice choice : {ccConvert, ccSkip}) {
    EXPECT_TRUE(ConversionPromptMayClose(choice, true));
    EXPECT_FALSE(ConversionPromptMayClose(choice, false));
  }
  EXPECT_TRUE(ConversionPromptMayClose(ccExit, false));
  EXPECT_TRUE(RemittancesUpdateMayClose(kRemittancesUpdateOk));
  EXPECT_FALSE(RemittancesUpdateMayClose(2)) << "the close button's cancel";
  EXPECT_FALSE(RemittancesUpdateMayClose(0));
}

TEST_F(LegacyConversionWindows, NoToTheConfirmationKeepsThePromptOpen) {
  // The steps are registered before the call that shows the window, because AskLegacyConversion
  // returns only once the modal window has closed.
  Driver.ExpectModal<TLegacyConversionPromptWnd>([this](TLegacyConversionPromptWnd& w) {
    EXPECT_EQ(LegacyConversionPromptWnd, &w);
    EXPECT_TRUE(w.RBConvert->isChecked()) << "convert is the choice at start";
    EXPECT_EQ(w.windowTitle().toStdString(), "Aktualizacja bazy danych do nowego formatu");
    TGuiDriver::SaveScreenshot(&w, "legacy_conversion_prompt_pl.png");
    // The answer has to be scripted before the click, as the question comes up while the window is
    // trying to close.
    Boxes->Expect(IDNO, "Wybrano dokonanie konwersji bazy danych");
    w.BOK->click();
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(w.isVisible()) << "No keeps the window open";
    EXPECT_TRUE(w.RBConvert->isChecked()) << "with the choice unchanged";
    // A second answer is needed for the second click: the refusal settled nothing, so the same
    // question is asked again.
    Boxes->Expect(IDYES, "Wybrano dokonanie konwersji bazy danych");
    w.BOK->click();
    TGuiDriver::ProcessEvents();
  });
  EXPECT_EQ(AskLegacyConversion(), ccConvert);
  EXPECT_EQ(LegacyConversionPromptWnd, nullptr);
}

TEST_F(LegacyConversionWindows, FrameCloseLeadsToTheSelectedChoice) {
  Driver.ExpectModal<TLegacyConversionPromptWnd>([](TLegacyConversionPromptWnd& w) {
    TGuiDriver::Find<QRadioButton>(&w, "RBExit")->click();
    TGuiDriver::CloseByTitleBar(&w);
  });
  EXPECT_EQ(AskLegacyConversion(), ccExit) << "no question for quitting";
  // Has to be checked here, before the second half of the test brings up a message box of its own.
  EXPECT_TRUE(Boxes->Shown().empty());

  // The same way of closing with another button selected: now the question comes, and its Yes lets
  // the title bar's close through with ccSkip as the result.
  Driver.ExpectModal<TLegacyConversionPromptWnd>([this](TLegacyConversionPromptWnd& w) {
    TGuiDriver::Find<QRadioButton>(&w, "RBSkip")->click();
    Boxes->Expect(IDYES, "Wybrano pominięcie konwersji bazy danych");
    TGuiDriver::CloseByTitleBar(&w);
  });
  EXPECT_EQ(AskLegacyConversion(), ccSkip) << "the frame close confirms the skip too";
}

TEST_F(LegacyConversionWindows, TransferFormsQuestionClosesOnlyThroughOK) {
  Driver.ExpectModal<TRemittancesUpdateWnd>([](TRemittancesUpdateWnd& w) {
    EXPECT_EQ(RemittancesUpdateWnd, &w);
    EXPECT_TRUE(w.RBSkip->isChecked()) << "discarding is the choice at start";
    EXPECT_EQ(w.windowTitle().toStdString(), "Aktualizacja formularzy przelewów");
    TGuiDriver::SaveScreenshot(&w, "legacy_remittances_update_pl.png");
    // The refused close must leave the modal run going; the click on OK afterwards is what ends it
    // and lets AskTranslateRemittances return.
    TGuiDriver::CloseByTitleBar(&w);
    EXPECT_TRUE(w.isVisible()) << "the close button is ignored";
    w.BOK->click();
    TGuiDriver::ProcessEvents();
  });
  // RBSkip was left checked, so OK answers false.
  EXPECT_FALSE(AskTranslateRemittances());
  EXPECT_EQ(RemittancesUpdateWnd, nullptr);

  // A second run with RBCreate proves that the answer comes from the radio buttons and not from
  // the way the window was closed.
  Driver.ExpectModal<TRemittancesUpdateWnd>([](TRemittancesUpdateWnd& w) {
    TGuiDriver::Find<QRadioButton>(&w, "RBCreate")->click();
    TGuiDriver::Find<QPushButton>(&w, "BOK")->click();
    TGuiDriver::ProcessEvents();
  });
  EXPECT_TRUE(AskTranslateRemittances());
}

TEST_F(LegacyConversionWindows, TextsOfBothLanguagesFit) {
  // 0 is Polish and 1 English. The language is declared first in the loop body, so both windows
  // are built after it is loaded and destroyed before it is unloaded.
  for (int language : {0, 1}) {
    TGuiLanguage active(language == 1);
    TLegacyConversionPromptWnd prompt;
    tvx::kit::testing::ExpectTextsInActiveLanguage(prompt, "prompt " + std::to_string(language));
    TRemittancesUpdateWnd update;
    tvx::kit::testing::ExpectTextsInActiveLanguage(update, "transfer forms " + std::to_string(language));
    EXPECT_FALSE(update.LText1->text().isEmpty());
  }
}
