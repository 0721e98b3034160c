// The instance lock and the company lock against a holder of the same file (as another copy of the
// program holds it: flock locks of separate opens exclude each other).
#include "app/main/instance_lock.h"

#include "core/basics/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

class Locks : public ::testing::Test {
protected:
  void SetUp() override {
    Root = FScratch.Path() + "/";
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) RunnerRuntime = runtime;
    ::setenv("XDG_RUNTIME_DIR", Root.c_str(), 1);
    std::filesystem::create_directory(Root + "a");
    std::filesystem::create_directory(Root + "b");
  }
  void TearDown() override {
    ReleaseInstanceLock();
    UnlockCompanyFolder();
    if (RunnerRuntime)
      ::setenv("XDG_RUNTIME_DIR", RunnerRuntime->c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
  }
  tvx::testing::TTempFolder FScratch{"tvx-locks"};
  std::optional<std::string> RunnerRuntime;
  std::string Root;
};

TEST_F(Locks, InstanceLockIsNamedAfterTheExecutableInTheRuntimeFolder) {
  EXPECT_EQ(InstanceLockFile(), Root + "tvx_app_main_test.lock");
}

TEST_F(Locks, AnotherHolderOfTheInstanceLockIsARunningCopy) {
  {
    TFileLock other;
    ASSERT_TRUE(other.Acquire(InstanceLockFile()));
    EXPECT_TRUE(IsAnotherInstanceRunning());
  }
  EXPECT_FALSE(IsAnotherInstanceRunning());
  // Held now for the run: a later copy finds it, this one does not find itself.
  TFileLock later;
  EXPECT_FALSE(later.Acquire(InstanceLockFile()));
  EXPECT_FALSE(IsAnotherInstanceRunning());
}

TEST_F(Locks, ARefusedCompanyLockKeepsTheFolderHeldBefore) {
  const std::string a = Root + "a/", b = Root + "b/";
  ASSERT_TRUE(LockCompanyFolder(a));
  TFileLock other;
  ASSERT_TRUE(other.Acquire(b + kCompanyLockFile));
  EXPECT_FALSE(LockCompanyFolder(b));
  EXPECT_EQ(LockedCompanyFolder(), a);
  TFileLock probe;
  EXPECT_FALSE(probe.Acquire(a + kCompanyLockFile)) << "the first company stays locked";

  other.Release();
  ASSERT_TRUE(LockCompanyFolder(b));
  EXPECT_EQ(LockedCompanyFolder(), b);
  EXPECT_TRUE(probe.Acquire(a + kCompanyLockFile)) << "the folder left is free again";
}

} // namespace
