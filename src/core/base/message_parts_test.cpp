// Counted nouns in the plural form their count takes.
#include "core/base/message_parts.h"

#include "core/base/prompter.h"
#include "core/base/text_lookup.h"
#include "core/translation/testing/language_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using tvx::translation::testing::kGuiEnglish;
using tvx::translation::testing::kGuiEnglishPart1;
using tvx::translation::testing::kGuiPolish;
using tvx::translation::testing::kGuiPolishPart1;
using tvx::translation::testing::TActiveLanguage;

// Checks the words of messages against the Polish and English language data. A TActiveLanguage
// object selects the language for its scope, and the texts are looked up while it lives, so each
// expectation has to run inside the scope of its fixture. The first tests take CountedText alone,
// the later ones put its result and other arguments into whole messages and search those for a
// fragment. Fragments leave the rest of a sentence free to be reworded.
TEST(CountedText, TakesThePolishFormOfEveryCount) {
  const TActiveLanguage polish(kGuiPolishPart1);
  // The counts sit on the borders of the rule: 4 and 5 part Few from Many, 12 and 14 are the ends
  // of the exception, 21 shows that a last digit of 1 is not enough for One, and 112 and 1003 show
  // that just the last two digits matter.
  const struct {
    uint64_t Count;
    const char* Text;
  } cases[] = {
      {0, "0 rekordów"},   {1, "1 rekord"},     {2, "2 rekordy"},      {4, "4 rekordy"},
      {5, "5 rekordów"},   {11, "11 rekordów"}, {12, "12 rekordów"},   {14, "14 rekordów"},
      {21, "21 rekordów"}, {22, "22 rekordy"},  {112, "112 rekordów"}, {1003, "1003 rekordy"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedRecords, c.Count), c.Text) << c.Count;
  EXPECT_EQ(tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedRows, 3), "3 wiersze");
}

// English has two forms, yet CountForm still answers Few for 2 and Many for 5, so both counts have
// to end at the same plural noun.
TEST(CountedText, TakesTheEnglishSingularOnlyAfterOne) {
  const TActiveLanguage english(kGuiEnglishPart1);
  EXPECT_EQ(tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedRecords, 1), "1 record");
  EXPECT_EQ(tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedRecords, 2), "2 records");
  EXPECT_EQ(tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedRecords, 5), "5 records");
}

TEST(CountedText, FallsBackOnTheLastFormAListGivesAndOnTheBareCount) {
  // A language made of a single list with two nouns. For 5 the lookup starts at index 2, finds no
  // noun there and steps down to index 1, "items".
  const TActiveLanguage shortLists(std::string("[HEAD]\r\nName=Test\r\n[COUNTEDWORDS]\r\nTwo=item;items;\r\n"));
  EXPECT_EQ(tvx::CountedText(tvx::kCountedWordsSection, "Two", 5), "5 items");
  // No index of an absent list gives a noun, so the loop runs out and the number is returned
  // without a trailing space.
  EXPECT_EQ(tvx::CountedText(tvx::kCountedWordsSection, "Missing", 5), "5");
}

// Each message that counts something, built as the program builds it with the count in its place:
// the counted words agree with the count (1, 2, 5 and 22 in Polish, 1 and 2 in English), and the
// sentence around them reads right with each form.
TEST(CountedMessages, ReadRightWithEveryCountInPolishAndEnglish) {
  using tvx::CountedText;
  using tvx::kCountedWordsSection;
  // Fills a message with up to three arguments. Absent ones are padded with empty strings, while
  // the real number of arguments is passed along with them. A fourth argument would be dropped
  // here, so a message needing more requires a change to this lambda.
  const auto text = [](const char* section, const char* key, const std::vector<std::string>& args) {
    const auto& a =
        GTL_StrArgsA(args.size() > 0 ? args[0] : "", args.size() > 1 ? args[1] : "", args.size() > 2 ? args[2] : "");
    return GTL_LngStr(section, key, a, static_cast<int>(args.size()));
  };
  struct Case {
    const char* Name;
    // Called with the count once a language is active, since both the noun and the sentence are
    // looked up inside the call. The lambdas stored here capture the local `text` by reference and
    // must not outlive this test.
    std::function<std::string(uint64_t)> Message;
    std::vector<std::string> Polish;  // after 1, 2, 5, 22
    std::vector<std::string> English; // after 1, 2
  };
  // Each expected fragment spans the counted noun and some of the words or punctuation next to it,
  // so a wrong form or a lost argument makes the search fail.
  const Case cases[] = {
      {"the CSV row's values against the chosen columns",
       [&](uint64_t n) {
         // The same count goes in twice because the two nouns inflect differently: after 2 and 5
         // "wartości" stays as it is, while "kolumny" becomes "kolumn".
         return text("DBSERVER", "ERROR_CSV_INVALID_COLUMN_COUNT_IN_LINE",
                     {"3", CountedText(kCountedWordsSection, tvx::kCountedValues, n),
                      CountedText(kCountedWordsSection, tvx::kCountedColumns, n)});
       },
       {"podano 1 wartość, a wybrano 1 kolumnę.", "podano 2 wartości, a wybrano 2 kolumny.",
        "podano 5 wartości, a wybrano 5 kolumn.", "podano 22 wartości, a wybrano 22 kolumny."},
       {"holds 1 value for 1 column chosen.", "holds 2 values for 2 columns chosen."}},
      {"the CSV column's bound",
       [&](uint64_t n) {
         return text("DBSERVER", "ERROR_CSV_VALUE_TOO_LONG",
                     {"3", "2", CountedText(kCountedWordsSection, tvx::kCountedBytes, n)});
       },
       {"mieści najwyżej 1 bajt.", "mieści najwyżej 2 bajty.", "mieści najwyżej 5 bajtów.",
        "mieści najwyżej 22 bajty."},
       {"holds at most 1 byte.", "holds at most 2 bytes."}},
      {"the changes read from a damaged journal",
       [&](uint64_t n) {
         // The counted words are an adjective and a noun, which have to change together: "pełną
         // zmianę", "pełne zmiany", "pełnych zmian".
         return text("INIT", "WarnJournalCut",
                     {"dane.dat", CountedText(kCountedWordsSection, tvx::kCountedWholeChanges, n), "kopia"});
       },
       {"wczytano z niego 1 pełną zmianę,", "wczytano z niego 2 pełne zmiany,", "wczytano z niego 5 pełnych zmian,",
        "wczytano z niego 22 pełne zmiany,"},
       {"read 1 whole change from it", "read 2 whole changes from it"}},
      {"the recurring documents made before the run was stopped",
       [&](uint64_t n) {
         // After "z" the noun takes another case, so 2 and 22 need "dokumentów" although CountForm
         // gives Few for them. That is why this message has a list of its own instead of sharing
         // one with plain counts.
         return text("INVOICECYCLEWND", "GenerateAborted",
                     {"0", CountedText(kCountedWordsSection, tvx::kCountedOfDocuments, n)});
       },
       {"zapisano 0 z 1 dokumentu.", "zapisano 0 z 2 dokumentów.", "zapisano 0 z 5 dokumentów.",
        "zapisano 0 z 22 dokumentów."},
       {"stored: 0 of 1 document.", "stored: 0 of 2 documents."}},
      {"the recurring documents made before one failed",
       [&](uint64_t n) {
         return text("INVOICECYCLEWND", "GenerateFailed",
                     {"0", CountedText(kCountedWordsSection, tvx::kCountedOfDocuments, n), "Błąd."});
       },
       {"zapisano 0 z 1 dokumentu;", "zapisano 0 z 2 dokumentów;", "zapisano 0 z 5 dokumentów;",
        "zapisano 0 z 22 dokumentów;"},
       {"stored: 0 of 1 document;", "stored: 0 of 2 documents;"}},
      {"the remote folder's file quota",
       [&](uint64_t n) {
         // The count is the upper limit here and the first argument the number in use, so the noun
         // follows the limit: "0 / maks. 1 plik".
         return text("ONLINEBACKUPWND", "LDirectoryConnected",
                     {"0", CountedText(kCountedWordsSection, tvx::kCountedFiles, n)});
       },
       {"0 / maks. 1 plik", "0 / maks. 2 pliki", "0 / maks. 5 plików", "0 / maks. 22 pliki"},
       {"0 / max. 1 file", "0 / max. 2 files"}},
      {"the files a batch save would replace",
       [&](uint64_t n) {
         return text("BASEOBJECTLISTWND", "ExistingFilesPrompt",
                     {CountedText(kCountedWordsSection, tvx::kCountedFiles, n)});
       },
       {"już istnieją (1 plik).", "już istnieją (2 pliki).", "już istnieją (5 plików).", "już istnieją (22 pliki)."},
       {"saved as (1 file).", "saved as (2 files)."}},
  };
  // Paired by index with the expected texts, so Polish and English may hold at most four entries
  // and must keep this order. 22 is there to catch a rule that gives Few to 2, 3 and 4 alone.
  const uint64_t counts[] = {1, 2, 5, 22};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    {
      // The inner block ends the Polish fixture before the English one is created, so the two
      // never overlap.
      const TActiveLanguage polish(kGuiPolish);
      for (size_t i = 0; i < c.Polish.size(); ++i) {
        const std::string message = c.Message(counts[i]);
        EXPECT_NE(message.find(c.Polish[i]), std::string::npos) << message;
      }
    }
    const TActiveLanguage english(kGuiEnglish);
    // Runs over the English list's own length, which stops after the counts 1 and 2.
    for (size_t i = 0; i < c.English.size(); ++i) {
      const std::string message = c.Message(counts[i]);
      EXPECT_NE(message.find(c.English[i]), std::string::npos) << message;
    }
  }
}

// The messages that tell the user what went wrong say what to do, in the words of the GUI language
// alone: the English ones hold no Polish letter, and no stored "||" reaches a message box.
TEST(MessageWords, SayWhatToDoInOneLanguage) {
  // One message with the arguments it is filled with and a fragment expected in each language. The
  // same arguments serve both languages.
  struct Case {
    const char* Section;
    const char* Key;
    std::vector<std::string> Args;
    const char* Polish;
    const char* English;
  };
  // Several fragments include an argument together with the text around it, which also proves that
  // it landed in the right place. Those with "\r\n" pin the line breaks of the finished message.
  const Case cases[] = {
      {"SALESREGISTERWND",
       "WarnLeftOutForCurrency",
       {"2", "FV/1, FV/2"},
       ": FV/1, FV/2.\r\nAby je ująć",
       ": FV/1, FV/2.\r\nTo include them"},
      {"REGULARINVOICEWND",
       "ErrorNonFiscalProducts",
       {"Towar B", "Słowniki → Baza produktów...", "Fiskalny"},
       "nazwy fiskalnej: Towar B. Na paragon mogą trafić tylko produkty fiskalne: otwórz każdy z nich w oknie",
       "no fiscal name: Towar B. Only fiscal products can go on a receipt: open each of them in"},
      {"GOODSDISPATCHEDNOTEWND",
       "ErrorNonFiscalProducts",
       {"Mąka", "menu", "box"},
       "nazwy fiskalnej: Mąka.",
       "no fiscal name: Mąka."},
      {"BACKUPWND",
       "CreatedSuccessfully",
       {"/home/ala/kopia.bck"},
       "zapisane jako /home/ala/kopia.bck.",
       "saved as /home/ala/kopia.bck."},
      {"INIT",
       "InvalidLegacyFilePrompt",
       {"/d/customers.dat", "baza"},
       "Wybierz Nie, aby przerwać konwersję",
       "Choose No to stop the conversion"},
      {"INIT",
       "ConversionDeclined",
       {},
       "program zostanie teraz zamknięty. Nic nie zostało zapisane",
       "the program closes now. Nothing has been written"},
      {"INIT",
       "ConvertedSlipsRenumbered",
       {"FV 1/2008: KP FV 1/2008"},
       "(dokument: nowy numer dowodu):\r\nFV 1/2008: KP FV 1/2008\r\n",
       "(document: the receipt's new number):\r\nFV 1/2008: KP FV 1/2008\r\n"},
      {"DBSERVER", "ERROR_CSV_REFUSED_ROWS", {"3"}, "Nic nie zostało zaimportowane", "Nothing was imported"},
      {"SENDEMAILWND", "LStoreAttachment", {}, "na dysku, w przeciwnym razie", "chosen above; otherwise"},
  };
  // Kept as strings because each of these letters takes more than one byte in UTF-8, so a search
  // by single char could not find them.
  const std::string polishLetters[] = {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż", "Ł", "Ś", "Ż"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Section) + "/" + c.Key);
    // Declared outside the two blocks so that both texts outlast their fixtures and can be
    // compared with no language active.
    std::string polish, english;
    {
      const TActiveLanguage language(kGuiPolish);
      polish = tvx::PromptText(c.Section, c.Key, c.Args);
    }
    {
      const TActiveLanguage language(kGuiEnglish);
      english = tvx::PromptText(c.Section, c.Key, c.Args);
    }
    EXPECT_NE(polish.find(c.Polish), std::string::npos) << polish;
    EXPECT_NE(english.find(c.English), std::string::npos) << english;
    // Both languages are checked, as a separator could be left over in just one of the
    // translations.
    for (const std::string& text : {polish, english}) EXPECT_EQ(text.find("||"), std::string::npos) << text;
    // The arguments aside (a product's name may be Polish), the English text is English.
    std::string own = english;
    // Removes every occurrence of each argument, so "Mąka" does not count as a Polish word in the
    // English text. Arguments in the table must not be empty: an empty string is found at every
    // position and erasing it changes nothing, so the loop would not end.
    for (const std::string& arg : c.Args)
      for (std::size_t at; (at = own.find(arg)) != std::string::npos;) own.erase(at, arg.size());
    for (const std::string& letter : polishLetters) EXPECT_EQ(own.find(letter), std::string::npos) << english;
  }
  // The menu names the payment receipt as its window does.
  const TActiveLanguage language(kGuiEnglish);
  // The expected name is built from the window's own caption, so renaming the receipt in just one
  // of the two places fails here.
  EXPECT_EQ(GTL_LngStr("QM280XAR17", "ANewKP"), GTL_LngStr("PAYMENTRECEIPTWND", "PaymentReceiptWnd") + " (incoming)");
}
