// The shared windows' catalog and the prompter on the standard boxes, with its scripted fake.
#include "ui/kit/window_catalog.h"

#include "core/base/testing/scripted_prompter.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/prompter.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::testing;
using namespace tvx::translation::testing;

namespace {

// Exercises the window catalog with small throwaway makers, then the prompter, first on faked
// message boxes and then in its scripted form. The catalog is one process-wide object, so the
// fixture empties it after each test; otherwise makers that captured a test's locals would outlive
// them. The prompter tests first activate a language holding their section, because a prompt is
// found by section and key and its arguments fill the placeholders in order.
class WindowCatalog : public ::testing::Test {
protected:
  void SetUp() override { EnsureApplication(); }
  void TearDown() override { ResetWindowCatalog(); }
};

TEST_F(WindowCatalog, MakesARegisteredWindowOnceAndNothingForAnUnknownName) {
  int made = 0;
  RegisterWindowClass("TFirstWnd", [&] {
    ++made;
    return new QWidget;
  });
  QWidget* first = CatalogWindow("TFirstWnd");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CatalogWindow("TFirstWnd"), first);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(CatalogWindow("TMissingWnd"), nullptr);
  EXPECT_FALSE(IsWindowClassRegistered("TMissingWnd"));
}

TEST_F(WindowCatalog, CreatesTheRegisteredOnesInTheGivenOrderAndDestroysThem) {
  std::vector<std::string> order;
  // Registered in the opposite order to the one requested below, so the result cannot come from
  // the order of registration.
  for (const char* name : {"TBWnd", "TAWnd"})
    RegisterWindowClass(name, [&order, name] {
      order.push_back(name);
      return new QWidget;
    });
  // A name without a maker is skipped: it is missing from the result and does not stop the windows
  // after it.
  EXPECT_EQ(CreateCatalogWindows({"TAWnd", "TNotBuiltWnd", "TBWnd"}), (std::vector<std::string>{"TAWnd", "TBWnd"}));
  EXPECT_EQ(order, (std::vector<std::string>{"TAWnd", "TBWnd"}));
  // QPointer turns null when its widget is deleted, so the destruction can be checked without
  // touching freed memory.
  QPointer<QWidget> a = CatalogWindow("TAWnd");
  DestroyCatalogWindows();
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(IsWindowClassRegistered("TAWnd"));
  EXPECT_NE(CatalogWindow("TAWnd"), nullptr); // made anew after the destruction
}

TEST_F(WindowCatalog, AWindowDeletedElsewhereIsMadeAgain) {
  RegisterWindowClass("TOwnWnd", [] { return new QWidget; });
  // The catalog keeps its windows in QPointers too, so this leaves a null entry that the next
  // request passes over on its way to the maker.
  delete CatalogWindow("TOwnWnd");
  EXPECT_NE(CatalogWindow("TOwnWnd"), nullptr);
}

TEST_F(WindowCatalog, ALaterRegistrationReplacesTheMaker) {
  RegisterWindowClass("TSameWnd", [] { return new QWidget; });
  // The second maker counts only because no window was made in between; one already made would
  // still be returned.
  RegisterWindowClass("TSameWnd", [] {
    auto* w = new QWidget;
    w->setObjectName("fake");
    return w;
  });
  EXPECT_EQ(CatalogWindow("TSameWnd")->objectName(), "fake");
}

constexpr const char* kSection = "\r\n[PROMPTTEST]\r\nAsk=Usunąć %s?\r\nFail=Błąd %s i %s\r\n";

TEST(Prompter, DefaultShowsTheKeysTextInTheStandardBoxes) {
  EnsureApplication();
  TActiveLanguage language(kGuiPolishPart1, kSection);
  TFakeServices fakes;
  fakes.Boxes->Expect(IDNO, "Usunąć FV 1?");
  fakes.Boxes->Expect(IDYES);
  fakes.Boxes->Expect(IDOK, "Błąd a i b");
  // The final true puts the default on the second button, as the flags of the first box show
  // below; the next call leaves it out and gets the first button.
  EXPECT_FALSE(DefaultPrompter().Ask("PROMPTTEST", "Ask", {"FV 1"}, true));
  EXPECT_TRUE(DefaultPrompter().Ask("PROMPTTEST", "Ask", {"FV 2"}));
  DefaultPrompter().Error("PROMPTTEST", "Fail", {"a", "b"});
  const auto& shown = fakes.Boxes->Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
  EXPECT_EQ(shown[1].Flags & MB_DEFMASK, MB_DEFBUTTON1);
  EXPECT_EQ(shown[2].Flags & MB_ICONMASK, MB_ICONERROR);
}

TEST(Prompter, ScriptedOneAnswersInOrderAndFailsOnAnotherKey) {
  TActiveLanguage language(kGuiPolishPart1, kSection);
  TScriptedPrompter prompter;
  prompter.Expect(tvx::TPromptKind::Question, "PROMPTTEST", "Ask", false);
  EXPECT_FALSE(prompter.Ask("PROMPTTEST", "Ask", {"FV 1"}));
  EXPECT_EQ(prompter.Shown().front().Text, "Usunąć FV 1?");
  EXPECT_TRUE(prompter.Done());
  prompter.Expect(tvx::TPromptKind::Question, "PROMPTTEST", "Ask", true);
  // The macro demands exactly one failure, so the inner EXPECT_FALSE must hold: a prompt with the
  // wrong key answers false even though true was scripted.
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(prompter.Ask("PROMPTTEST", "Fail")), "was expected");
  EXPECT_NONFATAL_FAILURE(prompter.Error("PROMPTTEST", "Fail"), "unexpected prompt");
}

} // namespace
