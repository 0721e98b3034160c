// The executable itself: a running program holds the instance lock and its company's lock until
// it ends, so that a second run finds both.
#include "app/instance_lock.h"
#include "app/testing/startup_fixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class ProgramRun : public apptest::StartupFixture {};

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

TEST_F(ProgramRun, TheRunningProgramHoldsTheInstanceAndCompanyLocks) {
  const char* build = std::getenv("TVX_BUILD_DIR");
  if (!build) GTEST_SKIP() << "TVX_BUILD_DIR not set";
  WriteSettings([](TMySettings& s) { s.SetGUILanguage(0); });
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("TARVENIX_DATA_DIR", QString::fromStdString(Root + "/data"));
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(Root + "/run"));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("ASAN_OPTIONS", "detect_leaks=0");
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QString::fromStdString(std::string(build) + "/src/app/tarvenix"), {});
  ASSERT_TRUE(program.waitForStarted(10000));

  EXPECT_TRUE(HeldElsewhere(DataFolder() + kCompanyLockFile, 60));
  EXPECT_TRUE(HeldElsewhere(Root + "/run/tarvenix.lock", 1));
  program.kill();
  program.waitForFinished(10000);
  TFileLock after;
  EXPECT_TRUE(after.Acquire(DataFolder() + kCompanyLockFile)) << "a lock dies with its process";
}

} // namespace
