// The files' refusals in the GUI language: the file, the bound and the system's text, in Polish
// and in English; other failures keep their own message.
#include "core/base/failure_text.h"

#include "core/base/text_lookup.h"
#include "core/translation/testing/language_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using tvx::translation::testing::kGuiEnglishPart1;
using tvx::translation::testing::kGuiPolishPart1;
using tvx::translation::testing::TActiveLanguage;

TEST(FailureText, SizesAreGivenInTheirWholeUnit) {
  // SizeText tries gigabytes, then megabytes, then kilobytes, and takes the first unit that
  // divides the size without a remainder. So 1 << 30 becomes "1 GB" and not "1024 MB", while
  // 1048577 leaves a remainder of 1 in every unit and stays in bytes. 1000 is below the smallest
  // unit, and 0 is below all of them, so it reads "0 B" and not "0 GB".
  const struct {
    std::size_t Bytes;
    const char* Text;
  } cases[] = {{std::size_t{4} << 20, "4 MB"},
               {std::size_t{256} << 20, "256 MB"},
               {std::size_t{1} << 30, "1 GB"},
               {2048, "2 KB"},
               {1000, "1000 B"},
               {0, "0 B"},
               {(std::size_t{1} << 20) + 1, "1048577 B"}};
  for (const auto& c : cases) EXPECT_EQ(tvx::SizeText(c.Bytes), c.Text) << c.Bytes;
}

TEST(FailureText, EachRefusalNamesTheFileInTheActiveLanguage) {
  // In a folder that exists and takes files: the file's own fault is told.
  const std::string path = "/tmp/fifo.csv";
  // For CannotWrite, FileRefusalText asks FolderRefusalReason about "/tmp" first. If that folder
  // were missing or not writable, the sentence would give the folder's reason instead of the
  // system's text, and the last case would not find "(No space left on device)".
  const struct {
    TFileRefusal Refusal;
    const char* Polish;
    const char* English;
    const char* Also; // the bound or the system's text, in both
  } cases[] = {
      {{TFileFailure::NotRegular, path, 0, {}}, "nie jest to zwykły plik", "not a regular file", ""},
      {{TFileFailure::TooLarge, path, std::size_t{4} << 20, {}}, "jest większy niż", "larger than", "4 MB"},
      {{TFileFailure::CannotOpen, path, 0, "Permission denied"},
       "nie można go otworzyć",
       "cannot be opened",
       "(Permission denied)"},
      {{TFileFailure::CannotRead, path, 0, "Input/output error"},
       "nie można go odczytać",
       "cannot be read",
       "(Input/output error)"},
      {{TFileFailure::CannotWrite, path, 0, "No space left on device"},
       "nie został zapisany",
       "has not been written",
       "(No space left on device)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Polish);
    // Every case gets the same English message, even the one about writing. FileRefusalText
    // returns it only when the language has no text for the key, so finding it in a result means
    // the lookup came back empty.
    const EFileError failure("Cannot read " + path, c.Refusal);
    std::string polish, english;
    {
      // The inner blocks end one language object's life before the next is constructed, and each
      // text is made while its own object is alive.
      TActiveLanguage language{kGuiPolishPart1};
      polish = tvx::FailureText(failure);
    }
    {
      TActiveLanguage language{kGuiEnglishPart1};
      english = tvx::FailureText(failure);
    }
    for (const std::string& text : {polish, english}) {
      EXPECT_NE(text.find(path), std::string::npos) << text;
      // An empty Also is found at position 0, so the NotRegular case, which has neither a bound
      // nor a system text, passes here.
      EXPECT_NE(text.find(c.Also), std::string::npos) << text;
    }
    EXPECT_NE(polish.find(c.Polish), std::string::npos) << polish;
    // Each text is also searched for the other language's phrase, which catches a sentence put
    // together from both.
    EXPECT_EQ(polish.find(c.English), std::string::npos) << polish;
    EXPECT_NE(english.find(c.English), std::string::npos) << english;
    EXPECT_EQ(english.find(c.Polish), std::string::npos) << english;
    EXPECT_EQ(polish.find("Cannot read"), std::string::npos) << "the English message stays out: " << polish;
  }
}

// A file not written because of its folder is told by the folder's fault, without the promise that
// its content stays: there was none.
TEST(FailureText, AFileNotWrittenIntoAMissingFolderNamesTheFolder) {
  // The folder must not exist on the machine running the test: stat then fails with ENOENT, and
  // FolderRefusalReason gives its "missing" clause.
  const std::string path = "/tvx-no-such-folder/kopie/kopia.bck";
  const EFileError failure("Cannot write " + path, {TFileFailure::CannotWrite, path, 0, "No such file or directory"});
  TActiveLanguage language{kGuiPolishPart1};
  const std::string text = tvx::FailureText(failure);
  // The whole sentence is compared, so the system's "No such file or directory" must not appear in
  // it: the folder's sentence is built from the path, the folder and the reason alone.
  EXPECT_EQ(text,
            "Plik " + path + " nie został zapisany w folderze /tvx-no-such-folder/kopie: taki folder nie istnieje.");
}

TEST(FailureText, OtherFailuresKeepTheirOwnMessage) {
  TActiveLanguage language{kGuiPolishPart1};
  // A std::runtime_error is no EFileError, so the cast in FailureText gives null and what() is
  // returned even with a language active.
  EXPECT_EQ(tvx::FailureText(std::runtime_error("the server refused")), "the server refused");
  EXPECT_EQ(tvx::FailureText(EFileError("a journal not written here lies there")),
            "a journal not written here lies there");
  // The message "x" and the path "/a" must both stay out: FailureReason returns the bare clause,
  // for a sentence that already names the file.
  EXPECT_EQ(tvx::FailureReason(EFileError("x", {TFileFailure::NotRegular, "/a", 0, {}})),
            tvx::FileRefusalReason({TFileFailure::NotRegular, "/a", 0, {}}));
}

// A message that names the file itself takes the reason in the user's words, the system's own text
// in brackets, in either language: no English message inside a Polish sentence.
TEST(FailureText, AReasonInsideASentenceIsInTheUsersWordsWithTheSystemsTextInBrackets) {
  // FailureReason goes straight to FileRefusalReason and does not look at the folder, so "/dane"
  // need not exist for this case.
  const EFileError written("Cannot create a temporary file for /dane/zk.dat: Operation not permitted",
                           {TFileFailure::CannotWrite, "/dane/zk.dat", 0, "Operation not permitted"});
  const std::runtime_error other("/dane/Autobackup: Permission denied");
  // The expected pieces run past the closing bracket into the next word, so they also check that
  // the clause fits the punctuation of the sentence around it.
  const struct {
    int Part;
    const char* Written;
    const char* Other;
  } languages[] = {
      {kGuiPolishPart1,
       "Nie można zapisać pliku danych /dane/zk.dat: nie można zapisać jego nowej zawartości (Operation not "
       "permitted). Sprawdź",
       "Nie udało się zapisać automatycznej kopii zapasowej danych w katalogu Autobackup: wystąpił błąd "
       "(/dane/Autobackup: Permission denied). Czy"},
      {kGuiEnglishPart1,
       "Cannot save the data file /dane/zk.dat: its new content cannot be written (Operation not permitted). Please",
       "Could not save the automatic backup copy of the data in the Autobackup folder: an error occurred "
       "(/dane/Autobackup: Permission denied). Continue"},
  };
  for (const auto& language : languages) {
    TActiveLanguage active{language.Part};
    // FailureReason is called while the language is active, because the clause and the sentence
    // around it are two separate lookups that must agree.
    const std::string saved =
        GTL_LngStr("GENERAL", "WarnCantSaveData", GTL_StrArgsA("/dane/zk.dat", tvx::FailureReason(written)), 2);
    EXPECT_NE(saved.find(language.Written), std::string::npos) << saved;
    // "Cannot create" occurs only in the exception's own message, so this shows that the typed
    // reason was used and not what().
    EXPECT_EQ(saved.find("Cannot create"), std::string::npos) << saved;
    const std::string backup = GTL_LngStr("GENERAL", "CantAutobackupPrompt", tvx::FailureReason(other));
    EXPECT_NE(backup.find(language.Other), std::string::npos) << backup;
  }
}

} // namespace
