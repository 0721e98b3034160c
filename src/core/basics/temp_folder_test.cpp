// Tests of the tests' scratch folders (testing/temp_folder.h).
#include "core/basics/testing/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using tvx::testing::TTempFolder;

// The folders lie below $TMPDIR under names of their own, and go with all they hold, a folder
// whose permissions a test took away included.
TEST(TempFolder, MakesUniqueFoldersBelowTheTemporaryFolderAndRemovesThemWhole) {
  const TTempFolder runner("tvx_runner");
  const char* saved = std::getenv("TMPDIR");
  const std::optional<std::string> runnerTemp = saved ? std::optional<std::string>(saved) : std::nullopt;
  ::setenv("TMPDIR", runner.Path().c_str(), 1);
  std::string first;
  {
    const TTempFolder a("tvx_same"), b("tvx_same");
    first = a.Path();
    EXPECT_EQ(fs::path(a.Path()).parent_path(), fs::path(runner.Path()));
    EXPECT_EQ(fs::path(a.Path()).filename().string().rfind("tvx_same_", 0), 0u) << a.Path();
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_TRUE(fs::is_directory(a.Path()));
    EXPECT_TRUE(fs::is_empty(a.Path()));
    fs::create_directories(a / "locked" / "inner");
    std::ofstream(a.File("locked/file.txt")) << "x";
    ::chmod((a / "locked" / "inner").c_str(), 0);
    ::chmod((a / "locked").c_str(), 0500);
  }
  if (runnerTemp)
    ::setenv("TMPDIR", runnerTemp->c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(fs::is_empty(runner.Path()));
}

// A death test's child that ends through exit() runs the destructors of the folders kept until
// the program ends: it leaves its parent's alone.
TEST(TempFolder, AChildEndingThroughExitLeavesItsParentsFolders) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "fast"); // the child shares the parent's memory, as after fork()
  const std::string kept = tvx::testing::TempFolder();
  EXPECT_EXIT(std::exit(0), ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
  EXPECT_TRUE(fs::is_directory(kept));
}
