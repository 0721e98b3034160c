// Tests of the application object: names, version and build, folders and the debug log.
#include "core/base/application.h"

#include "core/basics/testing/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// An application whose version record is given by the test.
class TFakeRecordApp : public TMyApplication {
public:
  // The base constructor has already set the title when this body runs, so FullName still begins
  // with the program's name. An empty version or build leaves the getter to fall back on the
  // record below.
  TFakeRecordApp(std::string fileVersion, std::string version = "", std::string build = "")
      : FRecordFileVersion(std::move(fileVersion)) {
    FVersion = std::move(version);
    FBuild = std::move(build);
  }
  // GetVersion and GetBuild reach this override through the virtual call. "9.9" differs from the
  // program's own version, so a result shows which record it came from.
  std::string ExtractVersionFromRes(const std::string& name) const override {
    if (name == "\\FileVersion") return FRecordFileVersion;
    if (name == "\\ProductVersion") return "9.9";
    return "";
  }

private:
  std::string FRecordFileVersion;
};

// Points the data root at a fresh temporary folder for one test.
class TDataRoot {
public:
  // Both members are ready before this body runs. FScratch must stay declared before FPath, whose
  // initialiser calls FScratch.Path(). The root lies two levels down, so DataDirectory has to
  // create the parent folder as well.
  TDataRoot() { ::setenv("TARVENIX_DATA_DIR", (FPath + "/data/root").c_str(), 1); }
  // The variable is removed, not put back to an earlier value.
  ~TDataRoot() { ::unsetenv("TARVENIX_DATA_DIR"); }
  std::string Root() const { return FPath + "/data/root/"; }

private:
  tvx::testing::TTempFolder FScratch{"tvx_app"};
  std::string FPath = FScratch.Path();
};

TEST(Application, NamesAndFilesOfTheProgram) {
  const TMyApplication& app = MyApp();
  EXPECT_EQ(&app, &MyApp());
  EXPECT_EQ(app.ShortName(), "Tarvenix 2.8");
  EXPECT_EQ(app.FullName(), "Tarvenix 2.8 build 17100");
  EXPECT_EQ(app.VersionSign(), "QM271XAR16");
  EXPECT_EQ(app.ArchiveVersionSign(), "QM271XAR16_BCK");
  EXPECT_EQ(app.IniFile(), "zk.ini");
  EXPECT_EQ(app.DataFile(), "zk.dat");
  EXPECT_EQ(app.LegacyDataFile(), "legacy.dat");
  EXPECT_EQ(app.HelpFile(), "zk.chm");
  EXPECT_EQ(app.ProductName(), "Tarvenix");
  EXPECT_EQ(app.ExtractVersionFromRes("\\NoSuchString"), "");
}

TEST(Application, VersionAndBuildSources) {
  struct TCase {
    const char* fileVersion;
    const char* version;
    const char* build;
    const char* fullName;
  };
  const TCase cases[] = {
      {"2.8.0.17100", "", "", "Tarvenix 9.9 build 17100"},
      {"17100", "", "", "Tarvenix 9.9 build 17100"}, // no "." : the whole file version
      {"2.8.0.17100", "3.0", "", "Tarvenix 3.0 build 17100"},
      {"2.8.0.17100", "3.0", "42", "Tarvenix 3.0 build 42"},
      {"", "", "", "Tarvenix 9.9 build "},
  };
  // In the last case the empty file version has no dot and is taken whole, so the build is empty
  // and the name ends in the blank after "build".
  for (const TCase& c : cases) {
    TFakeRecordApp app(c.fileVersion, c.version, c.build);
    EXPECT_EQ(app.FullName(), c.fullName) << c.fileVersion << "/" << c.version << "/" << c.build;
  }
}

TEST(Application, ProgramFolderIsTheExecutablesFolder) {
  const std::string dir = MyApp().Directory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  // This is the name of the test's own executable, so renaming the test program means changing it
  // here too.
  EXPECT_TRUE(std::filesystem::exists(dir + "tvx_core_base_test"));
  EXPECT_EQ(MyApp().HintsDirectory(), dir + "Hints/");
}

TEST(Application, DataFolderIsCreatedForTheUserOnly) {
  TDataRoot root;
  EXPECT_EQ(DataDirectory(), root.Root());
  struct stat info {};
  ASSERT_EQ(::stat(root.Root().c_str(), &info), 0);
  // The mask leaves out the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(Application, DataFolderFallsBackToXdgThenHome) {
  const tvx::testing::TTempFolder scratch("tvx_xdg");
  const std::string& base = scratch.Path();
  ::unsetenv("TARVENIX_DATA_DIR");
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // The values are copied because setenv and unsetenv may invalidate what getenv returned;
  // afterwards oldXdg is only tested for null.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("XDG_DATA_HOME", (base + "/xdg").c_str(), 1);
  EXPECT_EQ(DataDirectory(), base + "/xdg/Tarvenix/");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", base.c_str(), 1);
  EXPECT_EQ(DataDirectory(), base + "/.local/share/Tarvenix/");
  ::setenv("HOME", savedHome.c_str(), 1);
  // If the variable was not set before, it stays removed, as the HOME step left it.
  if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

TEST(Application, DebugLogAppendsLinesInOrder) {
  TDataRoot root;
  SDL("first");
  SDL("second");
  SDL("elsewhere", "other.txt");
  std::ifstream in(root.Root() + "debug.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The exact match relies on the fresh folder, since SDL appends to what is there. It also shows
  // that "elsewhere" did not go into the default file.
  EXPECT_EQ(text.str(), "first\r\nsecond\r\n");
  EXPECT_TRUE(std::filesystem::exists(root.Root() + "other.txt"));
}

} // namespace
