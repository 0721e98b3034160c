// The executable itself: a running program holds the instance lock and its company's lock until
// it ends, so that a second run finds both; the second run asks, is told the company is open
// elsewhere and ends, leaving the data as they were.
#include "app/fixture/startup_fixture.h"
#include "app/main/app_saving.h"
#include "app/main/instance_lock.h"
#include "core/base/text_lookup.h"
#include "core/basics/whole_file.h"
#include "ui/kit/message_boxes.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One box a scripted run showed: the answer it got ("-": none scripted), its flags, its text.
struct TLoggedBox {
  std::string Answer;
  unsigned Flags = 0;
  std::string Text;
};

std::vector<TLoggedBox> ReadBoxLog(const std::string& file) {
  std::vector<TLoggedBox> boxes;
  std::istringstream lines(TryReadWholeFile(file).value_or(std::string()));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = line.find('\t', tab1 + 1);
    if (tab1 == std::string::npos || tab2 == std::string::npos) {
      ADD_FAILURE() << "a box log line without its three fields: " << line;
      continue;
    }
    boxes.push_back({line.substr(0, tab1), static_cast<unsigned>(std::stoul(line.substr(tab1 + 1, tab2 - tab1 - 1))),
                     line.substr(tab2 + 1)});
  }
  return boxes;
}

// Every file and folder below root with the bytes of each file.
std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    entries[name] = entry.is_directory() ? std::string("<folder>") : ReadWholeFile(entry.path().string());
  }
  return entries;
}

// The names of the entries that differ between two snapshots (added, removed or changed).
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : before) {
    const auto now = after.find(name);
    if (now == after.end() || now->second != bytes) names.push_back(name);
  }
  for (const auto& [name, bytes] : after)
    if (!before.count(name)) names.push_back(name);
  return names;
}

// Polls until another process holds the lock of the file; false after the time allowed.
bool HeldElsewhere(const std::string& path, int seconds) {
  for (int i = 0; i < seconds * 10; ++i) {
    TFileLock probe;
    if (!probe.Acquire(path)) return true;
    probe.Release();
    QThread::msleep(100);
  }
  return false;
}

class ProgramRun : public tvx::app::testing::StartupFixture {
protected:
  void SetUp() override {
    StartupFixture::SetUp();
    const char* build = std::getenv("TVX_BUILD_DIR");
    if (!build) GTEST_SKIP() << "TVX_BUILD_DIR not set";
    BuildDir = build;
  }

  // A company as the program leaves it after a session: Polish chosen, one customer saved, the
  // files the start-up makes. No lock is held afterwards.
  void PrepareCompany() {
    WriteSettings([](TMySettings& s) { s.SetGUILanguage(0); });
    ASSERT_EQ(InitializeApplication(/*atProgramStart=*/true), TStartupResult::Ready);
    StoreCustomer("Firma z dwóch uruchomień");
    ASSERT_TRUE(SaveWholeDataFile(/*silent=*/true));
    CompanyLockedText = GTL_LngStr("STARTUP", "CompanyLocked", DataFolder());
    Restart();
  }

  // Starts an executable below the build folder on this data root, offscreen.
  void Start(QProcess& program, const std::string& executable, const std::string& answers = {}) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TARVENIX_DATA_DIR", QString::fromStdString(Root + "/data"));
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(Root + "/run"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    environment.insert("TVX_SCRIPTED_ANSWERS", QString::fromStdString(answers));
    environment.insert("TVX_SCRIPTED_LOG", QString::fromStdString(BoxLog()));
    program.setProcessEnvironment(environment);
    program.start(QString::fromStdString(BuildDir + executable), {});
    // A guard against a hang: on a loaded machine a start may take seconds.
    ASSERT_TRUE(program.waitForStarted(60000)) << executable;
  }

  std::string BoxLog() const { return Root + "/boxes.log"; }

  std::string BuildDir;
  std::string CompanyLockedText;
};

constexpr const char* kProgram = "/src/app/main/tarvenix";
constexpr const char* kScriptedProgram = "/src/app/main/scripted/tarvenix";

TEST_F(ProgramRun, TheRunningProgramHoldsTheInstanceAndCompanyLocks) {
  WriteSettings([](TMySettings& s) { s.SetGUILanguage(0); });
  QProcess program;
  ASSERT_NO_FATAL_FAILURE(Start(program, kProgram));

  EXPECT_TRUE(HeldElsewhere(DataFolder() + kCompanyLockFile, 60));
  EXPECT_TRUE(HeldElsewhere(Root + "/run/tarvenix.lock", 1));
  program.kill();
  program.waitForFinished(10000);
  TFileLock after;
  EXPECT_TRUE(after.Acquire(DataFolder() + kCompanyLockFile)) << "a lock dies with its process";
}

TEST_F(ProgramRun, ASecondRunOnTheOpenCompanyIsToldAndEndsWithoutTouchingTheData) {
  ASSERT_NO_FATAL_FAILURE(PrepareCompany());
  const std::map<std::string, std::string> before = Snapshot(Root + "/data");
  ASSERT_TRUE(before.count(MyApp().DataFile()) && before.count(MyApp().IniFile())) << "the company's files";

  QProcess first;
  ASSERT_NO_FATAL_FAILURE(Start(first, kProgram));
  ASSERT_TRUE(HeldElsewhere(DataFolder() + kCompanyLockFile, 60));

  constexpr unsigned kError = MB_OK | MB_ICONERROR;
  struct TCase {
    const char* Answers;
    std::vector<TLoggedBox> Boxes;
  };
  const TCase cases[] = {
      // The company is open in the first copy: going on is not possible, and the second copy
      // says so without asking first.
      {"ok", {{"ok", kError, CompanyLockedText}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Answers);
    fs::remove(BoxLog());
    QProcess second;
    ASSERT_NO_FATAL_FAILURE(Start(second, kScriptedProgram, c.Answers));
    ASSERT_TRUE(second.waitForFinished(60000));
    const std::string errors = second.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit) << errors;
    EXPECT_EQ(second.exitCode(), 0) << errors;

    const std::vector<TLoggedBox> shown = ReadBoxLog(BoxLog());
    ASSERT_EQ(shown.size(), c.Boxes.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].Answer, c.Boxes[i].Answer) << i;
      EXPECT_EQ(shown[i].Flags, c.Boxes[i].Flags) << i;
      EXPECT_EQ(shown[i].Text, c.Boxes[i].Text) << i;
    }
    EXPECT_EQ(Changed(before, Snapshot(Root + "/data")), std::vector<std::string>{});
  }

  EXPECT_EQ(first.state(), QProcess::Running) << "the first run goes on";
  first.kill();
  first.waitForFinished(10000);
  EXPECT_EQ(Changed(before, Snapshot(Root + "/data")), std::vector<std::string>{});
}

} // namespace
