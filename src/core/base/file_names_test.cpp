// Tests of temporary and safe file names, folder listing, company folder creation and the wait cursor.
#include "core/base/file_names.h"

#include "core/base/wait_cursor.h"
#include "core/basics/testing/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Exercises the file name helpers against a scratch folder made anew for each test, then checks
// the wait cursor, which needs no folder. The fixture hands every file test the same root path,
// under which it builds its own entries, so the tests do not depend on each other. The cursor test
// replaces the screen with recording hooks and reads back which cursors were shown.
class FileNames : public testing::Test {
protected:
  // Must stay above FRoot: members are initialised in declaration order, and FRoot asks this one
  // for its path.
  tvx::testing::TTempFolder FScratch{"tvx_file_names"};
  fs::path FRoot = FScratch.Path();
};

TEST_F(FileNames, MakesSafeNames) {
  EXPECT_EQ(GetSafeFileName("a<b>c*d?e\\f/g:h\"i|j.txt"), "a_b_c_d_e_f_g_h_i_j.txt");
  EXPECT_EQ(GetSafeFileName("FV 1/2024: ok"), "FV 1_2024_ ok");
  // The length 9 is passed because a plain C string would end at the NUL. The literal is split so
  // that "\0" and the "1" after it are not read as one octal escape. Control characters and DEL
  // turn into "_" as well.
  EXPECT_EQ(GetSafeFileName(std::string("FV\0"
                                        "1\t2\n3\x7f",
                                        9)),
            "FV_1_2_3_");
  // Spaces and the bytes of non-ASCII letters pass through unchanged.
  EXPECT_EQ(GetSafeFileName("Faktura żółta 1.pdf"), "Faktura żółta 1.pdf");
  std::string name = "ok.pdf";
  MakeSafeFileName(name);
  EXPECT_EQ(name, "ok.pdf");
}

TEST_F(FileNames, MakesTemporaryNamesInTheTemporaryFolder) {
  // Copied into a string, since setenv may invalidate the pointer getenv returned.
  const std::string runnerTemp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  setenv("TMPDIR", FRoot.c_str(), 1);
  EXPECT_EQ(MakeTempFileName("abcdef", 0x1A2B), (FRoot / "abc1A2B.tmp").string());
  // A prefix cannot lead out of the folder.
  EXPECT_EQ(fs::path(MakeTempFileName("../", 1)).parent_path(), FRoot);
  // Both calls pass 0, so the first file already exists when the second name is chosen and the
  // names must differ.
  const std::string first = MakeTempFileName("", 0);
  const std::string second = MakeTempFileName("", 0);
  // The variable is put back before the ASSERT below, which leaves the test at once when it fails.
  if (runnerTemp.empty())
    unsetenv("TMPDIR");
  else
    setenv("TMPDIR", runnerTemp.c_str(), 1);
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(fs::path(first).parent_path(), FRoot);
  EXPECT_TRUE(fs::exists(first));
  EXPECT_EQ(fs::file_size(first), 0u);
  EXPECT_EQ(fs::status(first).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileNames, ListsMatchingEntries) {
  fs::create_directory(FRoot / "001");
  fs::create_directory(FRoot / "002");
  std::ofstream(FRoot / "info.txt") << "x";
  std::ofstream(FRoot / "data.bin") << "x";
  // The leftover entry proves that the list is cleared and not appended to.
  std::vector<std::string> names = {"stale"};
  ListFiles(names, (FRoot / "*").string(), faDirectory);
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "001", "002"}));
  ListFiles(names, (FRoot / "*.txt").string(), faAnyFile);
  EXPECT_EQ(names, (std::vector<std::string>{"info.txt"}));
  // "*.*" matches the names "001" and "002" too, so here only the attribute bits keep the folders
  // out.
  ListFiles(names, (FRoot / "*.*").string(), faArchive);
  EXPECT_EQ(names, (std::vector<std::string>{"data.bin", "info.txt"}));
  ListFiles(names, (FRoot / "missing" / "*").string(), faAnyFile);
  EXPECT_TRUE(names.empty());
}

TEST_F(FileNames, CreatesFoldersForTheUserOnly) {
  const fs::path folder = FRoot / "001";
  EXPECT_TRUE(CreateSharedDirectory(folder.string(), true));
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  std::ofstream(folder / "info") << "kept";
  EXPECT_FALSE(CreateSharedDirectory(folder.string(), true));
  EXPECT_TRUE(fs::exists(folder / "info"));
  // The parent "a" does not exist, and only the last level of a path is created.
  EXPECT_FALSE(CreateSharedDirectory((FRoot / "a" / "b").string(), true));
  EXPECT_FALSE(CreateSharedDirectory("", true));
}

TEST(WaitCursor, ShowsHourglassAndRestoresInReverseOrder) {
  // Declared before the hooks, whose lambdas refer to both variables.
  TCursor screen = 5;
  std::vector<TCursor> shown;
  std::optional<tvx::TScopedPort<TCursorHooks>> hooks(std::in_place, kCursorHooksPort,
                                                      TCursorHooks{[&] { return screen; },
                                                                   [&](TCursor c) {
                                                                     screen = c;
                                                                     shown.push_back(c);
                                                                   }});
  {
    TWaitCursor outer;
    EXPECT_EQ(screen, crHourGlass);
    {
      TWaitCursor inner;
      EXPECT_EQ(screen, crHourGlass);
    }
    EXPECT_EQ(screen, crHourGlass);
  }
  EXPECT_EQ(screen, 5);
  // Four changes: outer and inner each show the hourglass, inner restores the hourglass it found,
  // and outer restores 5.
  EXPECT_EQ(shown, (std::vector<TCursor>{crHourGlass, crHourGlass, crHourGlass, 5}));
  hooks.reset();
  TWaitCursor withoutHooks; // the core alone shows nothing and must not fail
}

} // namespace
