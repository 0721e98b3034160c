// The calculator launcher: a missing program names its path; a running one is not started twice.
#include "ui/kit/calc_launcher.h"

#include "core/base/application.h"
#include "core/basics/testing/temp_folder.h"
#include "core/basics/whole_file.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>

using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

// Waits for the condition, which a started process meets once it runs: up to a minute, a guard
// against a hang only (on a loaded machine a process may take seconds to start).
bool Eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 6000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

int Lines(const std::string& path) {
  const auto text = TryReadWholeFile(path);
  if (!text) return 0;
  int lines = 0;
  for (char c : *text) lines += c == '\n';
  return lines;
}

class CalcLauncher : public ::testing::Test {
protected:
  CalcLauncher() {
    EnsureApplication();
    FFolder = FScratch.Path() + "/";
  }

  // A calculator that notes every start and runs until it is stopped.
  void InstallCalculator(TCalcType kind) {
    const std::string path = FFolder + CalcFileName(kind);
    std::ofstream(path) << "#!/bin/sh\necho started >> '" << FFolder << "starts'\nwhile :; do sleep 0.05; done\n";
    ::chmod(path.c_str(), 0700);
  }
  static void Stop(TCalcType kind) {
    const std::int64_t pid = CalcProcessId(kind);
    ASSERT_GT(pid, 0);
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    EXPECT_TRUE(Eventually([kind] { return !IsCalcRunning(kind); }));
  }

  TFakeServices FFakes;
  TActiveLanguage FPolish{kGuiPolishPart1};
  tvx::testing::TTempFolder FScratch{"tvx_calc"};
  std::string FFolder;
};

} // namespace

TEST_F(CalcLauncher, AProgramThatIsNotInstalledGivesABoxNamingItsPath) {
  const std::string path = MyApp().Directory() + CalcFileName(TCalcType::ctMileage);
  FFakes.Boxes->Expect(IDOK, "Nie można uruchomić pliku " + path + ". Sprawdź");
  EXPECT_FALSE(RunCalc(TCalcType::ctMileage));
  ASSERT_EQ(FFakes.Boxes->Shown().size(), 1u);
  EXPECT_EQ(FFakes.Boxes->Shown()[0].Flags & MB_ICONMASK, MB_ICONERROR);
  EXPECT_FALSE(IsCalcRunning(TCalcType::ctMileage));
}

TEST_F(CalcLauncher, ASecondRunWhileTheCalculatorRunsStartsNoSecondCopy) {
  const TCalcType kind = TCalcType::ctDepreciation;
  InstallCalculator(kind);
  const std::string starts = FFolder + "starts";
  ASSERT_TRUE(RunCalcFrom(FFolder, kind));
  ASSERT_TRUE(Eventually([&] { return Lines(starts) == 1; }));
  EXPECT_TRUE(IsCalcRunning(kind));
  EXPECT_FALSE(IsCalcRunning(TCalcType::ctLoan)) << "another kind";
  EXPECT_TRUE(RunCalcFrom(FFolder, kind));
  EXPECT_TRUE(ActivateCalc(kind));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(Lines(starts), 1) << "brought forward, not started again";

  // Once it has ended, the next run starts it anew.
  Stop(kind);
  EXPECT_FALSE(ActivateCalc(kind));
  ASSERT_TRUE(RunCalcFrom(FFolder, kind));
  EXPECT_TRUE(Eventually([&] { return Lines(starts) == 2; }));
  Stop(kind);
}

TEST(CalcPrograms, EveryKindHasAProgramOfItsOwn) {
  std::set<std::string> names;
  for (int kind = 1; kind <= 10; ++kind) {
    const std::string name = CalcFileName(static_cast<TCalcType>(kind));
    EXPECT_FALSE(name.empty()) << kind;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 10u);
}
