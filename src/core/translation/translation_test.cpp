// Tests of the language-file engine: reading, lookup with includes, arguments, lists, shells,
// editing and saving.
#include "core/translation/translation.h"

#include "core/basics/testing/file_faults.h"
#include "core/basics/testing/read_file.h"
#include "core/basics/testing/temp_folder.h"
#include "core/resources/resource_store.h"
#include "core/translation/lang_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Checks the language-file engine through its GTL_ functions, which work on shared shells picked
// by number, not on an object the test holds. The fixture frees all shells and loads the sample
// before each of its tests, so a lookup that names no shell answers from the sample until the test
// loads other text or activates another shell. Tests of saving feed the written bytes back into
// loading, so writer and reader are held to the same format. The limit tests at the end use no
// fixture and load their own text from memory before any lookup.
const std::string kSample = tvx::testing::TestDataPath("sample.lng");
const std::string kPart2 = tvx::testing::TestDataPath("second_half.lng");

class Translation : public ::testing::Test {
protected:
  void SetUp() override {
    // Freed before loading too, because the tests outside the fixture leave their text loaded.
    GTL_FreeAllShells();
    // A fatal failure here keeps the test body from running, so no test goes on without the
    // sample.
    ASSERT_TRUE(GTL_LoadShell(kSample));
  }
  void TearDown() override { GTL_FreeAllShells(); }
};

using tvx::testing::TTempFolder;

TEST_F(Translation, ReadsHeaderAndMatchesSectionsWithoutCase) {
  TLangHeader hdr;
  GTL_GetLangHeader(hdr);
  EXPECT_EQ(hdr.Name, "Testowy");
  EXPECT_EQ(hdr.Symbol, "TT");
  EXPECT_EQ(hdr.FileName, kSample);
  for (const char* section : {"numbers", "Numbers", "NUMBERS"})
    EXPECT_EQ(GTL_GetString(section, "Months"), "styczeń;luty;marzec;") << section;
  // This key exists with an empty text. It reads the same as a missing section or a missing key,
  // so the returned string alone can't tell the three apart.
  EXPECT_EQ(GTL_GetString("NUMBERS", "ThousandSeparator"), "");
  EXPECT_EQ(GTL_GetString("NOSUCH", "Months"), "");
  EXPECT_EQ(GTL_GetString("NUMBERS", "NoSuchKey"), "");
}

TEST_F(Translation, KeysKeepTheirOrderAndBlanksBeforeEqualsAreIgnored) {
  // Remarks count as keys in this listing, although a lookup of _Comment_ gives nothing.
  EXPECT_EQ(GTL_GetSectionKeys("commons"), (std::vector<std::string>{"_Comment_", "Phone", "Date", "Shared"}));
  // Only blanks before the equals sign are dropped; the one after it belongs to the text and must
  // survive.
  EXPECT_EQ(GTL_GetString("COMMONS", "Phone"), " tel./fax: %s / %s");
  EXPECT_TRUE(GTL_GetSectionKeys("NOSUCH").empty());
}

TEST_F(Translation, IncludeChainsAndLoops) {
  struct TCase {
    const char* section;
    const char* key;
    const char* text;
  };
  // VAT includes INVOICE, and the key Shared stands in COMMONS, so finding it from VAT takes both
  // steps. The _Comment_ row uses the same route: COMMONS has that key, yet the result must stay
  // empty.
  const TCase cases[] = {
      {"VAT", "Header", "Faktura VAT"},      // own entry
      {"VAT", "Title", "Faktura VAT nr %s"}, // own entry wins over the included one
      {"INVOICE", "Title", "Faktura"},
      {"VAT", "Shared", "from commons"}, // two levels down
      {"LOOPA", "B", "b"},
      {"LOOPA", "Missing", ""}, // the loop of includes ends
      {"VAT", "_Comment_", ""}, // remarks are never looked up
  };
  for (const TCase& c : cases) EXPECT_EQ(GTL_GetString(c.section, c.key), c.text) << c.section << "/" << c.key;
}

TEST_F(Translation, ArgumentsAreSubstitutedAsText) {
  struct TCase {
    std::vector<std::string> args;
    // Passed apart from the vector and may be smaller than its size, as in the last row.
    int argc;
    const char* text;
  };
  // In the third row the first argument is itself "%s". If the result were scanned again after
  // each replacement, the second argument would land inside the first instead of in its own place.
  const TCase cases[] = {
      {{"1", "2"}, 2, " tel./fax: 1 / 2"},
      {{"1"}, 1, " tel./fax: 1 / "},               // a "%s" beyond the arguments becomes empty
      {{"%s", "%n%d"}, 2, " tel./fax: %s / %n%d"}, // nothing inside an argument is read
      {{}, 0, " tel./fax: %s / %s"},               // no arguments: the text as it stands
      {{"1", "2", "3"}, 2, " tel./fax: 1 / 2"},
  };
  for (const TCase& c : cases) EXPECT_EQ(GTL_GetString("COMMONS", "Phone", c.args, c.argc), c.text) << c.argc;
  std::vector<std::string> nine;
  std::string value, expected;
  // Builds "%s,%s,..." with nine places and the matching "1,2,...,9,", so a mix-up in the order of
  // arguments would show.
  for (int i = 1; i <= 9; ++i) {
    nine.push_back(std::to_string(i));
    value += "%s,";
    expected += std::to_string(i) + ",";
  }
  ASSERT_TRUE(GTL_LoadShellMem("[HEAD]\nName=x\n[S]\nNine=" + value + "\nPercent=100% %n %d\n"));
  EXPECT_EQ(GTL_GetString("S", "Nine", nine, 9), expected);
  // Only "%s" takes an argument. A lone percent sign, "%n" and "%d" stay as written even though an
  // argument is given.
  EXPECT_EQ(GTL_GetString("S", "Percent", nine, 1), "100% %n %d");
  ASSERT_TRUE(GTL_LoadShellMem("[HEAD]\nName=x\n[S]\nProgress=(%s%%)\n"));
  // The three percent signs are the argument's own two plus one from the text's "%%", which is
  // reduced to a single sign when arguments are given.
  EXPECT_EQ(GTL_GetString("S", "Progress", {"50%%"}, 1), "(50%%%)"); // the argument stays as it is
  // Without arguments no formatting takes place, so "%%" keeps both signs.
  EXPECT_EQ(GTL_GetString("S", "Progress"), "(%s%%)");
}

TEST_F(Translation, DoubleHashReadsAsOneAndIsWrittenBack) {
  EXPECT_EQ(GTL_GetString("COMMONS", "Date"), "#DD#-#MM#");
  const std::string saved = GTL_SaveShellMem();
  // The loaded text holds single hashes, so saving has to double them again; the reload below then
  // gives the same text as before.
  EXPECT_NE(saved.find("Date=##DD##-##MM##\r\n"), std::string::npos);
  // A saved text starts with the UTF-8 byte order mark, which the loader has to accept in turn.
  EXPECT_EQ(saved.substr(0, 3), "\xEF\xBB\xBF");
  ASSERT_TRUE(GTL_LoadShellMem(saved));
  EXPECT_EQ(GTL_GetString("COMMONS", "Date"), "#DD#-#MM#");
}

TEST_F(Translation, Lists) {
  // "styczeń;luty;marzec;" counts as three: the last semicolon closes the third item and opens no
  // empty fourth. The count takes a section index, while the item lookups below take the section
  // name.
  EXPECT_EQ(GTL_GetListItemCount(static_cast<std::uint32_t>(GTL_GetSectionIndex("NUMBERS")), "Months"), 3);
  EXPECT_EQ(GTL_GetListItemCount(static_cast<std::uint32_t>(GTL_GetSectionIndex("NUMBERS")), "ThousandSeparator"), 0);
  EXPECT_EQ(GTL_GetListItem("Numbers", "Months", 0), "styczeń");
  EXPECT_EQ(GTL_GetListItem("Numbers", "Months", 2), "marzec");
  // An index just past the end gives an empty text.
  EXPECT_EQ(GTL_GetListItem("Numbers", "Months", 3), "");
  EXPECT_EQ(GTL_GetListItemIndex("Numbers", "Months", "luty"), 1);
  EXPECT_EQ(GTL_GetListItemIndex("Numbers", "Months", "kwiecień"), -1);
  // A missing key has no items at all, so even the empty text is not found in it: -1, not 0.
  EXPECT_EQ(GTL_GetListItemIndex("Numbers", "NoSuchKey", ""), -1);
}

TEST_F(Translation, RefusesDamagedTextAndKeepsTheShell) {
  // The last case states its length because a plain literal would stop before its closing NUL: 14
  // bytes of header lines, four control bytes and that NUL make 19.
  const std::string cases[] = {
      "",                               // nothing at all
      "[HEAD]\nName=x\ngarbage line\n", // neither section nor entry
      "Name=x\n[HEAD]\n",               // entry before any section
      "[HEAD]\nName=\xC3\x28\n",        // invalid UTF-8
      "[NUMBERS]\nA=b\n",               // no HEAD first
      "[HEAD\nName=x\n",                // unclosed section name
      std::string("[HEAD]\nName=x\n\x01\x02\x03\x04", 19),
  };
  for (const std::string& bytes : cases) {
    EXPECT_FALSE(GTL_LoadShellMem(bytes)) << bytes;
    // Looked up after each refusal, so a load that cleared the shell before finding the damage
    // would fail here.
    EXPECT_EQ(GTL_GetString("VAT", "Header"), "Faktura VAT") << bytes;
  }
  EXPECT_FALSE(GTL_LoadShell(kSample + ".missing"));
  EXPECT_FALSE(GTL_LoadShellRes(999999));
  EXPECT_EQ(GTL_GetString("VAT", "Header"), "Faktura VAT");
}

TEST_F(Translation, AcceptsLineEndsAndByteOrderMarks) {
  // Covers CR LF, LF alone and CR alone. The second text has no line end after its last entry,
  // which must still be taken.
  for (const char* bytes : {"[HEAD]\r\nName=a\r\n[S]\r\nK=v\r\n", "[HEAD]\nName=a\n[S]\nK=v",
                            "[HEAD]\rName=a\r[S]\rK=v\r", "\xEF\xBB\xBF[HEAD]\nName=a\n[S]\nK=v\n"}) {
    ASSERT_TRUE(GTL_LoadShellMem(bytes)) << bytes;
    EXPECT_EQ(GTL_GetString("S", "K"), "v") << bytes;
  }
}

TEST_F(Translation, AByteOrderMarkCountsOnlyAtTheStartOfTheFile) {
  // A key that begins with one (after a blank, or at the start of its line) keeps it through a
  // save and a reload: the saved file loads, with the same keys.
  for (const char* bytes : {"[HEAD]\nName=a\n[S]\n \xEF\xBB\xBFK=v\n", "[HEAD]\nName=a\n[S]\n\xEF\xBB\xBFK=v\n"}) {
    ASSERT_TRUE(GTL_LoadShellMem(bytes)) << bytes;
    EXPECT_EQ(GTL_GetString("S", "\xEF\xBB\xBFK"), "v");
    // The mark is part of the key, so the plain name must not match.
    EXPECT_EQ(GTL_GetString("S", "K"), "");
    const std::string saved = GTL_SaveShellMem();
    ASSERT_TRUE(GTL_LoadShellMem(saved));
    EXPECT_EQ(GTL_GetSectionKeys("S"), std::vector<std::string>{"\xEF\xBB\xBFK"});
    // A second save gives the same bytes, so repeated saving neither adds nor loses marks.
    EXPECT_EQ(GTL_SaveShellMem(), saved);
  }
  // Every built-in language still loads: the fragments it is joined from lose their own marks.
  for (int resid : {10102, 10002, 10202, 10103, 10003, 10203, 10111, 10112, 10113}) {
    const std::optional<std::string_view> bytes = tvx::FindResource(resid);
    ASSERT_TRUE(bytes) << resid;
    // The search starts at offset 1, since a mark at offset 0 is allowed.
    EXPECT_EQ(std::string(*bytes).find("\xEF\xBB\xBF", 1), std::string::npos) << resid;
  }
}

TEST_F(Translation, MultiPartShellJoinsSections) {
  ASSERT_TRUE(GTL_LoadMultiPartShell({kSample, kPart2}));
  EXPECT_EQ(GTL_GetString("EXTRA", "OnlyInPart2"), "yes");
  // The sample alone gives "from commons" here; the later part wins.
  EXPECT_EQ(GTL_GetString("VAT", "Shared"), "overridden by part 2");
  TLangHeader hdr;
  GTL_GetLangHeader(hdr);
  EXPECT_EQ(hdr.Name, "Testowy");
  // The same two files in the other order are refused, so the order of the list matters.
  EXPECT_FALSE(GTL_LoadMultiPartShell({kPart2, kSample})); // the first part must hold HEAD
  EXPECT_FALSE(GTL_LoadMultiPartShell({}));
  EXPECT_FALSE(GTL_LoadMultiPartShellRes({999998}));
}

TEST_F(Translation, BuiltInResourcesLoad) {
  TLangHeader hdr;
  ASSERT_TRUE(GTL_LoadShellHdrRes(10111, hdr));
  EXPECT_EQ(hdr.Symbol, "PL");
  // Text from a resource has no file behind it, so the name stays empty.
  EXPECT_TRUE(hdr.FileName.empty());
  EXPECT_EQ(GTL_GetString("VAT", "Header"), "Faktura VAT"); // a header read touches no shell
  ASSERT_TRUE(GTL_LoadMultiPartShellRes({10102, 10002, 10202}));
  GTL_GetLangHeader(hdr);
  EXPECT_EQ(hdr.Name, "Polski");
  EXPECT_FALSE(GTL_LoadShellHdrRes(999999, hdr));
}

TEST_F(Translation, ShellsAreSeparate) {
  const std::uint32_t second = GTL_CreateNewShell();
  EXPECT_NE(second, 0u);
  // Creating a shell does not activate it; shell 0 stays in use until the call below.
  EXPECT_EQ(GTL_GetActiveShell(), 0u);
  ASSERT_TRUE(GTL_ActivateShell(second));
  EXPECT_EQ(GTL_GetString("VAT", "Header"), "");
  // Loads into the active shell, which is now the second one, and leaves shell 0 alone.
  ASSERT_TRUE(GTL_LoadShellMem("[HEAD]\nName=Second\n[VAT]\nHeader=Other\n"));
  std::string text;
  // Reads shell 0 by its number while the second is active. This form also reports an unknown
  // shell as false, which an empty text could not show.
  ASSERT_TRUE(GTL_GetString_2(0, "vat", "Header", {}, 0, text));
  EXPECT_EQ(text, "Faktura VAT");
  EXPECT_FALSE(GTL_GetString_2(77, "vat", "Header", {}, 0, text));
  EXPECT_FALSE(GTL_ActivateShell(77));
  EXPECT_TRUE(GTL_FreeShell(second));
  // Freeing the active shell makes shell 0 active again.
  EXPECT_EQ(GTL_GetActiveShell(), 0u);
  EXPECT_FALSE(GTL_ActivateShell(second));
  EXPECT_FALSE(GTL_FreeShell(second));
  EXPECT_EQ(GTL_CreateNewShell(), second); // a freed index is used again
}

TEST_F(Translation, EditingAndBackup) {
  const std::uint32_t numbers = static_cast<std::uint32_t>(GTL_GetSectionIndex("NUMBERS"));
  // Everything changed from here on is undone by the restore at the end of the test.
  GTL_BackupShell();
  const std::uint32_t added = GTL_AddSection("NEW");
  // Section names match without case, so adding an existing one returns its index and makes no
  // duplicate.
  EXPECT_EQ(GTL_AddSection("new"), added);
  // Returns the position of the new value within its section, or -1 when there is no such section.
  EXPECT_EQ(GTL_AddValue(added, "Key", "text"), 0);
  EXPECT_EQ(GTL_AddValue(added, "Other", "more"), 1);
  EXPECT_EQ(GTL_GetValueCount(added), 2u);
  EXPECT_EQ(GTL_GetValueName(added, 1), "Other");
  EXPECT_EQ(GTL_GetValueIndex(added, "other"), 1);
  EXPECT_TRUE(GTL_SetValueW(added, 0, "changed #1"));
  EXPECT_EQ(GTL_GetString("NEW", "Key"), "changed #1");
  // The raw form reads file notation, so "##1" is stored as "#1"; the plain setter above keeps its
  // text as given.
  EXPECT_TRUE(GTL_SetValueFromRawW(added, 0, "##1"));
  EXPECT_EQ(GTL_GetValue(added, 0), "#1");
  EXPECT_TRUE(GTL_DeleteValue(added, 0));
  EXPECT_FALSE(GTL_DeleteValue(added, 5));
  EXPECT_FALSE(GTL_SetValueW(added, 5, "x"));
  EXPECT_EQ(GTL_AddValue(999, "K", "v"), -1);
  // The section keeps the spelling it was first added with, not the later "new".
  EXPECT_EQ(GTL_GetSectionName(added), "NEW");
  EXPECT_TRUE(GTL_DeleteSection(numbers));
  EXPECT_FALSE(GTL_DeleteSection(999));
  EXPECT_EQ(GTL_GetSectionIndex("NUMBERS"), -1);
  EXPECT_TRUE(GTL_RestoreShell());
  EXPECT_EQ(GTL_GetSectionIndex("NEW"), -1);
  EXPECT_EQ(GTL_GetListItem("NUMBERS", "Months", 1), "luty");
}

TEST_F(Translation, SavesWholeFileThatReadsBack) {
  TTempFolder folder;
  const std::string path = folder.File("user1.dlng");
  ASSERT_TRUE(GTL_SaveShell(path));
  const std::string bytes = ReadWholeFile(path);
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(bytes.find("[VAT]\r\n$include=INVOICE;\r\n"), std::string::npos);
  // An entry with an empty text is still written, and two blank lines close the section.
  EXPECT_NE(bytes.find("ThousandSeparator=\r\nMonths=styczeń;luty;marzec;\r\n\r\n\r\n"), std::string::npos);
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.File(""))) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u); // no temporary file left behind
  // With the shells gone, the lookup after loading can only be answered from the saved file.
  GTL_FreeAllShells();
  ASSERT_TRUE(GTL_LoadShell(path));
  EXPECT_EQ(GTL_GetString("VAT", "Shared"), "from commons");
  EXPECT_FALSE(GTL_SaveShell(folder.File("no/such/folder/x.lng")));
  EXPECT_FALSE(GTL_SaveShell_2(42, path));
}

TEST_F(Translation, AFailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
  TTempFolder folder;
  const std::string path = folder.File("user1.dlng");
  ASSERT_TRUE(GTL_SaveShell(path));
  const std::string before = ReadWholeFile(path);
  // Makes the shell differ from the file, so a failed save that still replaced the file would show
  // in the comparison.
  GTL_AddSection("ADDED");
  for (tvx::testing::TFileFault fault : tvx::testing::kFailingWrites) {
    // Lives for one round only, so the save after the loop runs without a fault.
    tvx::testing::TFileFaults faults({fault});
    EXPECT_FALSE(GTL_SaveShell(path)) << static_cast<int>(fault);
    EXPECT_EQ(ReadWholeFile(path), before) << static_cast<int>(fault);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("")), {}), 1) << static_cast<int>(fault);
  }
  // The failed attempts have not spoiled the shell: the same content, with the added section, can
  // still be saved.
  ASSERT_TRUE(GTL_SaveShell(path));
  EXPECT_NE(ReadWholeFile(path).find("[ADDED]"), std::string::npos);
  GTL_FreeAllShells();
}

TEST_F(Translation, WindowHandlersAreOptional) {
  GTL_SetWindowHandlers(nullptr, nullptr);
  int form = 0;
  EXPECT_FALSE(GTL_UpdateMe(&form));
  // With no handler set this call must simply return.
  GTL_UpdateAll();
  int all = 0;
  void* seen = nullptr;
  GTL_SetWindowHandlers(
      [&](void* f) {
        seen = f;
        return true;
      },
      [&] { ++all; });
  EXPECT_TRUE(GTL_UpdateMe(&form));
  EXPECT_EQ(seen, &form);
  GTL_UpdateAll();
  EXPECT_EQ(all, 1);
  // The handlers hold references to locals of this test, so they are removed before those go out
  // of scope.
  GTL_SetWindowHandlers(nullptr, nullptr);
}

} // namespace

namespace {

TEST(TranslationLimits, ALongIncludeChainAndAHugeSectionLoadAndLookUp) {
  // 120 000 sections, each including the next: a missing key walks the whole chain without
  // running out of stack, and a key at its far end is found.
  std::string chain = "[HEAD]\r\nName=a\r\n";
  constexpr int kSections = 120000;
  // S0 includes S1 and so on up to S119999, which includes S120000, the only section with a key to
  // find. A lookup calling itself once per include would need 120 000 nested calls.
  for (int i = 0; i < kSections; ++i)
    chain += "[S" + std::to_string(i) + "]\r\n$include=S" + std::to_string(i + 1) + "\r\n";
  chain += "[S" + std::to_string(kSections) + "]\r\nLast=found\r\n";
  ASSERT_TRUE(GTL_LoadShellMem(chain));
  EXPECT_EQ(GTL_GetString("S0", "Missing"), "");
  EXPECT_EQ(GTL_GetString("S0", "Last"), "found");

  // 100 000 keys in one section, found by any of them in any letter case.
  std::string many = "[HEAD]\r\nName=a\r\n[BIG]\r\n";
  for (int i = 0; i < 100000; ++i) many += "Key" + std::to_string(i) + "=v" + std::to_string(i) + "\r\n";
  ASSERT_TRUE(GTL_LoadShellMem(many));
  EXPECT_EQ(GTL_GetString("big", "KEY99999"), "v99999");
  EXPECT_EQ(GTL_GetValueCount(static_cast<std::uint32_t>(GTL_GetSectionIndex("BIG"))), 100000u);
}

TEST(TranslationLimits, ASectionWithoutANameIsRefusedAsASavedFileWouldBe) {
  // The name is a blank, nothing, or a tab. The third text has no entry below it, so the section
  // line alone must cause the refusal.
  for (const char* bytes :
       {"[HEAD]\r\nName=a\r\n[ ]\r\nK=v\r\n", "[HEAD]\r\nName=a\r\n[]\r\nK=v\r\n", "[HEAD]\r\nName=a\r\n[\t]\r\n"})
    EXPECT_FALSE(GTL_LoadShellMem(bytes)) << bytes;
}

TEST(TranslationLimits, IncludesAreSearchedDepthFirstInTheirOrderAndLoopsEnd) {
  // For K the search goes A, B, D and stops there. For OnlyC it goes on from D to B's second
  // include, A, which is already being searched, and then to C. The blank in "B; C" is not part of
  // the name.
  ASSERT_TRUE(GTL_LoadShellMem("[HEAD]\r\nName=a\r\n[A]\r\n$include=B; C\r\n[B]\r\n$include=D;A\r\n"
                               "[C]\r\nK=from C\r\nOnlyC=c\r\n[D]\r\nK=from D\r\n"));
  EXPECT_EQ(GTL_GetString("A", "K"), "from D"); // B, then B's D, before C
  EXPECT_EQ(GTL_GetString("A", "OnlyC"), "c");
  EXPECT_EQ(GTL_GetString("B", "Missing"), ""); // B -> A -> C; the loop back to B ends
}

} // namespace
