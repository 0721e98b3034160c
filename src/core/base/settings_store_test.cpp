// Tests of the settings file store: format, escaping, kept lines, floats and the clamps.
#include "core/base/settings_store.h"

#include "core/basics/testing/file_faults.h"
#include "core/basics/testing/named_pipe.h"
#include "core/basics/testing/read_file.h"
#include "core/basics/testing/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

void WriteBytes(const fs::path& path, std::string_view bytes) {
  // Binary mode keeps the stream from translating line ends, so the file holds exactly the bytes
  // given.
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

using tvx::testing::TTempFolder;

// A settings class of two values, enough to drive the base.
class TTwoSettings : public TAppSettingsBase {
public:
  std::string Note = "a b";
  // The starting value differs from the numbers stored in the test files, so a test can tell a
  // load that took effect from one that changed nothing.
  int32_t Count = 3;

protected:
  void DoLoad(const TDBSafeMemIniFile& ini) override {
    // The result is always decoded, so the default is encoded first; a missing key then gives the
    // present Note back.
    Note = DecodeSpecialChars(ini.ReadString("MINE", "Note", EncodeSpecialChars(Note)));
    Count = ini.ReadInteger("MINE", "Count", Count);
  }
  void DoSave(TDBSafeMemIniFile& ini) override {
    // The order of these writes is the order of the keys in a new file, which the byte comparisons
    // below depend on.
    ini.WriteString("MINE", "Note", EncodeSpecialChars(Note));
    ini.WriteInteger("MINE", "Count", Count);
  }
};

} // namespace

TEST(SettingsEscaping, StoresLineBreaksSpacesAndQuotesAsSingleBytes) {
  TDBSafeMemIniFile ini;
  ini.WriteString("S", "K", TAppSettingsBase::EncodeSpecialChars("a b\"\r\n"));
  // The space becomes F7, the quote F9, CR FB and LF FA. The literal is split because "b" is a
  // hexadecimal digit and would be taken into the escape before it.
  EXPECT_EQ(ini.Bytes(), "[S]\r\nK=a\xF7"
                         "b\xF9\xFB\xFA\r\n\r\n");
  EXPECT_EQ(TAppSettingsBase::DecodeSpecialChars(ini.ReadString("S", "K", "")), "a b\"\r\n");
}

TEST(SettingsEscaping, GenuineEscapeBytesReadBackAsTheirCharacters) {
  // In CP1250 the bytes are ÷ ů ú ű; a stored value holding them decodes as the escaped characters.
  TDBSafeMemIniFile ini;
  ini.SetBytes("[S]\r\nK=x\xF7y\xF9z\xFA\xFB\r\n");
  EXPECT_EQ(TAppSettingsBase::DecodeSpecialChars(ini.ReadString("S", "K", "")), "x y\"z\n\r");
  // Polish letters pass unchanged through both directions.
  EXPECT_EQ(TAppSettingsBase::DecodeSpecialChars(TAppSettingsBase::EncodeSpecialChars("Zażółć gęślą")), "Zażółć gęślą");
}

TEST(SettingsIniFile, ValuesAreCp1250OnDiskAndUtf8InTheProgram) {
  TDBSafeMemIniFile ini;
  ini.WriteString("S", "Name", "Łódź");
  EXPECT_EQ(ini.Bytes(), "[S]\r\nName=\xA3\xF3"
                         "d\x9F\r\n\r\n");
  EXPECT_EQ(ini.ReadString("S", "name", ""), "Łódź");
}

TEST(SettingsIniFile, MatchesSectionsAndKeysWithoutCase) {
  TDBSafeMemIniFile ini;
  ini.SetBytes("[General]\r\nView=1\r\n");
  EXPECT_TRUE(ini.SectionExists("GENERAL"));
  EXPECT_EQ(ini.ReadInteger("GENERAL", "VIEW", 0), 1);
  // Written through a lower-case name, yet the expected bytes keep the file's spelling of both the
  // section and the key.
  ini.WriteInteger("general", "view", 0);
  EXPECT_EQ(ini.Bytes(), "[General]\r\nView=0\r\n\r\n");
}

// The indexes behind the lookups follow every change: a repeated section goes on the first, a
// repeated key reads as its first line until that one is deleted, and erasing a section moves
// none of the others out of reach.
TEST(SettingsIniFile, LookupsFollowRepeatsDeletionsAndErasures) {
  TDBSafeMemIniFile ini;
  // The header "[a]" leads back to section A, so "K=2" and ";note" are stored after "k=1" and only
  // three sections are listed.
  ini.SetBytes("[A]\r\nk=1\r\n[B]\r\nx=b\r\n[a]\r\nK=2\r\n;note\r\n[C]\r\ny=c\r\n");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(ini.ReadString("a", "K", ""), "1");
  ini.DeleteKey("A", "k");
  EXPECT_EQ(ini.ReadString("A", "k", ""), "2") << "the repeated line";
  // B stood at position 1, so C moves from 2 to 1. An index that was not rebuilt would miss it in
  // the read of "y" below.
  ini.EraseSection("b");
  EXPECT_FALSE(ini.SectionExists("B"));
  EXPECT_EQ(ini.ReadString("C", "y", ""), "c");
  ini.WriteString("C", "z", "new");
  ini.WriteString("D", "w", "added");
  EXPECT_EQ(ini.ReadString("d", "W", ""), "added");
  EXPECT_EQ(ini.Bytes(), "[A]\r\nK=2\r\n;note\r\n\r\n[C]\r\ny=c\r\nz=new\r\n\r\n[D]\r\nw=added\r\n\r\n");

  // The same in a section long enough for an index of its own.
  std::string big = "[Big]\r\n";
  for (int i = 0; i < 40; ++i) big += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  big += "KEY7=again\r\n";
  // Replaces all the content from above. With 41 lines the section is past the eight that are
  // scanned, so these lookups go through its index.
  ini.SetBytes(big);
  EXPECT_EQ(ini.ReadString("big", "key7", ""), "7");
  EXPECT_EQ(ini.ReadString("Big", "Key39", ""), "39");
  // Key8 moves from position 8 to 7 and the repeated KEY7 from 40 to 39, so the next two reads
  // succeed only with a rebuilt index.
  ini.DeleteKey("Big", "Key7");
  EXPECT_EQ(ini.ReadString("Big", "Key7", ""), "again") << "the repeated line";
  EXPECT_EQ(ini.ReadString("Big", "Key8", ""), "8") << "the lines after the deleted one";
  ini.WriteString("Big", "Key40", "new");
  // Forty keys and one repeat, less the deleted line, plus Key40: 41. The list holds one entry for
  // each key line.
  EXPECT_EQ(ini.ReadSection("Big").size(), 41u);
  EXPECT_EQ(ini.ReadString("BIG", "KEY40", ""), "new");
}

TEST(SettingsIniFile, ReadsIntegersBoolsAndFloatsLeniently) {
  TDBSafeMemIniFile ini;
  ini.SetBytes(
      "[S]\r\nI=12\r\nBad=1x\r\nHex=$1F\r\nBig=99999999999\r\nNeg=-1\r\nB2=2\r\nF=2.5\r\nComma=2,5\r\nBlank=  \r\n");
  struct TCase {
    const char* Key;
    int32_t Int;
  } cases[] = {{"I", 12}, {"Bad", 77}, {"Hex", 31}, {"Big", 77}, {"Missing", 77}};
  // The default 77 shows which values were refused: "1x" for its tail, 99999999999 for its size.
  // "$1F" is 16 + 15 = 31.
  for (const TCase& c : cases) EXPECT_EQ(ini.ReadInteger("S", c.Key, 77), c.Int) << c.Key;
  EXPECT_EQ(ini.ReadCardinal("S", "Neg", 5), 0xFFFFFFFFu);
  EXPECT_TRUE(ini.ReadBool("S", "B2", false));
  EXPECT_FALSE(ini.ReadBool("S", "Bad", false));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F", 9), 2.5);
  // Text that is present but is not a number gives 0, whereas the blank and missing keys below
  // give the default 9.
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "Comma", 9), 0);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "Blank", 9), 9);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "Missing", 9), 9);
}

TEST(SettingsIniFile, WritesFloatsWithADotWhateverTheLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // A later setlocale call may overwrite the string returned by the first, so the name is copied
  // before the locale changes.
  std::string saved = old ? old : "C";
  // If the system lacks this locale, the call fails and leaves the present one in force; the
  // checks then run under that.
  std::setlocale(LC_NUMERIC, "pl_PL.UTF-8");
  struct TCase {
    double Value;
    const char* Text;
  } cases[] = {{23, "23"}, {0.07, "0.07"}, {2.5, "2.5"}, {-12.3457, "-12.3457"}, {0.1 + 0.2, "0.3"}};
  // The last case reads back 0.3 for 0.30000000000000004. EXPECT_DOUBLE_EQ allows a difference of
  // four units in the last place, so it passes.
  for (const TCase& c : cases) {
    EXPECT_EQ(SafeIniFloatToStr(c.Value), c.Text);
    EXPECT_DOUBLE_EQ(SafeIniStrToFloat(c.Text), c.Value);
  }
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_DOUBLE_EQ(SafeIniStrToFloat("abc"), 0);
}

TEST(SettingsFile, SaveKeepsForeignSectionsKeysAndCommentsInPlace) {
  TTempFolder folder;
  // The spaces in "Foreign = 1" and the raw bytes in "Alien" would show any line that was rebuilt
  // or converted instead of kept.
  const std::string original = "; written by hand\r\n"
                               "[HEAD]\r\nCreationDateTime=2001-01-01 10:00:00\r\n\r\n"
                               "[OTHER]\r\nAlien=\xB9\xE6 \"raw\"\r\n; note\r\n\r\n"
                               "[MINE]\r\nForeign = 1\r\nCount=9\r\n\r\n"
                               "[LAST]\r\nX=y\r\n\r\n";
  WriteBytes(folder / "zk.ini", original);
  TTwoSettings settings;
  settings.LoadFromFile((folder / "zk.ini").string());
  // The file has no Note, so that setting keeps "a b" and the save below has a new key to add.
  EXPECT_EQ(settings.Count, 9);
  settings.SaveToFile((folder / "zk.ini").string());
  std::string saved = tvx::testing::ReadFile(folder / "zk.ini");
  // Header keeps its place with a new time; MINE gains Note after its own keys; the rest is unchanged.
  ASSERT_EQ(saved.rfind("; written by hand\r\n\r\n[HEAD]\r\nCreationDateTime=", 0), 0u) << saved;
  EXPECT_NE(saved.find("[OTHER]\r\nAlien=\xB9\xE6 \"raw\"\r\n; note\r\n\r\n[MINE]\r\nForeign = 1\r\nCount=9\r\n"
                       "Note=a\xF7"
                       "b\r\n\r\n[LAST]\r\nX=y\r\n\r\n"),
            std::string::npos)
      << saved;
  // A second save without the header is byte-identical to the first.
  settings.SetIncludeHeader(false);
  // Without the header no new time is written, and the spacing was already evened out by the first
  // save, so nothing is left to differ.
  settings.SaveToFile((folder / "zk.ini").string());
  EXPECT_EQ(tvx::testing::ReadFile(folder / "zk.ini"), saved);
}

TEST(SettingsFile, MissingFileLeavesTheValuesAndNewFileIsPrivate) {
  TTempFolder folder;
  TTwoSettings settings;
  settings.Count = 5;
  EXPECT_NO_THROW(settings.LoadFromFile((folder / "none.ini").string()));
  EXPECT_EQ(settings.Count, 5);
  settings.SaveToFile((folder / "new.ini").string());
  struct stat st {};
  ASSERT_EQ(stat((folder / "new.ini").c_str(), &st), 0);
  // The mask leaves only the permission bits: read and write for the owner, nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string bytes = tvx::testing::ReadFile(folder / "new.ini");
  EXPECT_EQ(bytes.rfind("[HEAD]\r\nCreationDateTime=", 0), 0u);
  EXPECT_NE(bytes.find("\r\n\r\n[MINE]\r\nNote=a\xF7"
                       "b\r\nCount=5\r\n\r\n"),
            std::string::npos);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(SettingsFile, AFailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
  TTempFolder folder;
  const std::string path = (folder / "zk.ini").string();
  TTwoSettings settings;
  settings.Count = 5;
  settings.SaveToFile(path);
  const std::string before = tvx::testing::ReadFile(folder / "zk.ini");
  // A new value makes the bytes of the coming save differ from the old file, so a partial or
  // finished overwrite would be noticed.
  settings.Count = 6;
  for (tvx::testing::TFileFault fault : tvx::testing::kFailingWrites) {
    // Made anew for each fault and gone at the end of the pass, so the save after the loop runs
    // without any.
    tvx::testing::TFileFaults faults({fault});
    EXPECT_THROW(settings.SaveToFile(path), ESettingsFileError) << static_cast<int>(fault);
    EXPECT_EQ(tvx::testing::ReadFile(folder / "zk.ini"), before) << static_cast<int>(fault);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1)
        << static_cast<int>(fault);
  }
  settings.SaveToFile(path);
  EXPECT_NE(tvx::testing::ReadFile(folder / "zk.ini").find("Count=6\r\n"), std::string::npos);
}

// Settings files of a real size load as always; one far larger than any settings (a sparse file:
// refused by its size, before a byte is read) is refused naming the bound, changing no value, and
// a save does not replace it either. A named pipe in the settings file's place is refused at once.
TEST(SettingsFile, AFileFarLargerThanAnySettingsIsRefusedUnreadAndKept) {
  TTempFolder folder;
  const std::string path = (folder / "zk.ini").string();
  struct Case {
    const char* Name;
    std::size_t Size;
    bool Loads;
  };
  // The 4 MB limit lies between the second size and the third.
  const Case cases[] = {{"10 KB", 10 << 10, true}, {"1 MB", 1 << 20, true}, {"68 MB", 68 << 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The closing "[OTHER]" header keeps the zero bytes that truncate appends out of the section
    // the settings read.
    WriteBytes(path, "[MINE]\r\nCount=9\r\n[OTHER]\r\n");
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.Size)), 0);
    TTwoSettings settings;
    if (c.Loads) {
      settings.LoadFromFile(path);
      EXPECT_EQ(settings.Count, 9);
      continue;
    }
    try {
      settings.LoadFromFile(path);
      ADD_FAILURE() << "loaded";
    } catch (const ESettingsFileError& e) {
      EXPECT_NE(e.Message().find(path + " is larger than 4 MB"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(settings.Count, 3);
    // A save reads the existing file first and fails there, before anything is written.
    EXPECT_THROW(settings.SaveToFile(path), ESettingsFileError);
    EXPECT_EQ(fs::file_size(path), c.Size) << "the file stays as it is";
  }

  // Bytes of a stream or a text past the bound change nothing either.
  TTwoSettings settings;
  // The two lines take 17 bytes, so with the spaces the stream is 17 bytes over the limit. Its
  // start would set Count to 9 if it were parsed.
  std::stringstream stream("[MINE]\r\nCount=9\r\n" + std::string(kSettingsFileLimit, ' '));
  EXPECT_THROW(settings.LoadFromStream(stream), ESettingsFileError);
  EXPECT_THROW(settings.FromString("[MINE]\r\nCount=9\r\n" + std::string(kSettingsFileLimit, ' ')), ESettingsFileError);
  EXPECT_EQ(settings.Count, 3);

  // The last case left its file under this name, which has to be free before the pipe is made
  // there.
  fs::remove(path);
  const tvx::testing::TNamedPipe pipe(path);
  try {
    settings.LoadFromFile(path);
    ADD_FAILURE() << "a named pipe was read";
  } catch (const ESettingsFileError& e) {
    EXPECT_NE(e.Message().find("it is not a regular file"), std::string::npos) << e.Message();
  }
}

TEST(SettingsForms, StreamAndStringCarryTheWholeFile) {
  TTwoSettings source;
  source.Note = "zażółć\r\n\"x\"";
  source.Count = -4;
  std::stringstream stream;
  source.SaveToStream(stream);
  // The line break inside the note is stored as FB FA, so the value stays on one line of the file.
  EXPECT_NE(stream.str().find("Note=za\xBF\xF3\xB3\xE6\xFB\xFA\xF9x\xF9"), std::string::npos);
  TTwoSettings fromStream;
  stream.seekg(7); // a load reads the stream from its start
  fromStream.LoadFromStream(stream);
  EXPECT_EQ(fromStream.Note, source.Note);
  EXPECT_EQ(fromStream.Count, -4);

  TTwoSettings fromString;
  fromString.FromString(source.AsString());
  EXPECT_EQ(fromString.Note, source.Note);
  TTwoSettings fromStrings;
  // AsStrings splits at CR LF and FromStrings joins with it again. The break inside Note is in its
  // escaped form by then and is not split.
  fromStrings.FromStrings(source.AsStrings());
  EXPECT_EQ(fromStrings.Count, -4);
}

TEST(SettingsClamps, RangeFallsBackToTheLowerBound) {
  struct TCase {
    int32_t Value, Min, Max, Plain, Even;
  } cases[] = {{7, 0, 2, 0, 0}, {-1, 0, 2, 0, 0}, {2, 0, 2, 2, 2}, {3, 0, 10, 3, 0}, {4, 0, 10, 4, 4}};
  for (const TCase& c : cases) {
    int32_t plain = c.Value, even = c.Value;
    TAppSettingsBase::EnsureIntegralRange(plain, c.Min, c.Max);
    TAppSettingsBase::EnsureIntegralExponentialRange(even, c.Min, c.Max);
    EXPECT_EQ(plain, c.Plain) << c.Value;
    EXPECT_EQ(even, c.Even) << c.Value;
    // As an unsigned number -1 is 4294967295, which is above the maximum and not below the
    // minimum; the result is the minimum either way.
    uint32_t unsignedValue = static_cast<uint32_t>(c.Value);
    TAppSettingsBase::EnsureIntegralRange(unsignedValue, static_cast<uint32_t>(c.Min), static_cast<uint32_t>(c.Max));
    EXPECT_EQ(unsignedValue, static_cast<uint32_t>(c.Plain)) << c.Value;
  }
}
