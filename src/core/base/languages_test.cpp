// Tests of the language registry and of the user document languages.
#include "core/base/languages.h"

#include "core/base/text_lookup.h"
#include "core/base/user_languages.h"
#include "core/basics/ascii_text.h"
#include "core/basics/testing/read_file.h"
#include "core/basics/testing/temp_folder.h"
#include "core/translation/lang_file.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

const std::string kReference = tvx::testing::TestDataPath("lang_reference.lng");
const std::string kGui = tvx::testing::TestDataPath("lang_gui.lng");

std::string ReferenceText() { return ReadWholeFile(kReference); }

// Replaces the first occurrence only. A text that is not found fails the test, because otherwise a
// changed fixture file would leave the case running on unaltered input.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct TMessage {
  TBaseMessageKind kind;
  std::string text;
};

// A GUI language in shell 0 and the reference document language (code 0) from fixture files;
// messages are recorded and questions answered by `answer`.
class Languages : public ::testing::Test {
public:
  // Optional because the handler is installed during SetUp and taken out again in TearDown, not
  // when the fixture is constructed.
  std::optional<tvx::TScopedPort<TBaseMessageHandler>> MessagesPort;
  void SetUp() override {
    // The registry and the shells belong to the whole process, so what an earlier test left behind
    // is dropped first.
    ResetLanguages();
    // The record keeps its defaults, code 0 and shell 0, which is why ActivateGUILang(0) below
    // finds it.
    auto* gui = new TLanguageRecord();
    gui->SetFileName(kGui);
    GUILanguages().Add(gui);
    ASSERT_TRUE(gui->Load());
    FReference = AddDoc(0, kReference, "");
    // AddDoc leaves the document language's shell active. Tests are to start with the GUI language
    // active, so it is switched back.
    ASSERT_TRUE(ActivateGUILang(0));
    FFolder = FScratch.Path();
    // Each message is stored in FMessages before FAnswer is returned, so a test sets the answer
    // first and inspects the messages after the call.
    MessagesPort.emplace(kBaseMessageHandlerPort, [this](TBaseMessageKind kind, const std::string& text) {
      FMessages.push_back({kind, text});
      return FAnswer;
    });
  }
  void TearDown() override {
    // The handler holds a pointer to this fixture, so it is removed before anything else is taken
    // down.
    MessagesPort.reset();
    ResetLanguages();
  }

  // A document language read from a file, or from text when file is empty.
  TLanguageRecord* AddDoc(std::int32_t code, const std::string& file, const std::string& text) {
    // Owned by DocLanguages() once added. The pointer returned is good until the record is deleted
    // there or the registry is reset.
    auto* record = new TLanguageRecord();
    record->SetCode(code);
    record->SetFileName(file);
    DocLanguages().Add(record);
    // The shell is created and made active before the text is read, since both ways of loading
    // fill the active shell. It is still active on return.
    record->SetDLLIndex(GTL_CreateNewShell());
    record->Activate();
    // Loading from memory goes past TLanguageRecord::Load, so such a record has no Name or
    // ISOCode.
    EXPECT_TRUE(file.empty() ? GTL_LoadShellMem(text) : record->Load());
    return record;
  }
  std::string Value(TLanguageRecord* record, const char* section, const char* key) {
    // Lets a test look into another language without disturbing the active shell it may be
    // checking.
    TActiveShellGuard keep;
    record->Activate();
    return GTL_GetString(section, key);
  }
  std::string Path(const char* name) const { return FFolder + "/" + name; }
  void Write(const std::string& path, const std::string& bytes) { ASSERT_NO_THROW(WriteWholeFile(path, bytes, 0600)); }
  // A path that cannot be read gives "", the same as an empty file.
  std::string Read(const std::string& path) { return TryReadWholeFile(path).value_or(""); }

  TLanguageRecord* FReference = nullptr;
  tvx::testing::TTempFolder FScratch{"tvx_langs"};
  std::string FFolder;
  std::vector<TMessage> FMessages;
  bool FAnswer = false;
};

TEST(LanguageCodes, TwoLetterCodes) {
  // 7 is the first code past the table, -1 lies before it, and 31 is the code used below for a
  // user language.
  const std::pair<int, const char*> cases[] = {{0, "PL"}, {1, "EN"}, {2, "DE"}, {3, "IT"}, {4, "SE"},
                                               {5, "NL"}, {6, "ES"}, {7, ""},   {-1, ""},  {31, ""}};
  for (const auto& [code, text] : cases) EXPECT_EQ(LanguageCodeToString(code), text) << code;
}

TEST(BuiltInLanguages, RegisterFromResources) {
  ResetLanguages();
  // The list of ids makes a multi-part record. Its name and ISO code come from the header of the
  // first id.
  EXPECT_TRUE(LoadEmbeddedGUILang(0, std::vector<std::int32_t>{10102, 10002, 10202}));
  EXPECT_TRUE(LoadEmbeddedGUILang(1, std::vector<std::int32_t>{10103, 10003, 10203}));
  ASSERT_EQ(GUILanguages().getCount(), 2);
  // The name is known although only the header was read; no text of this language is loaded yet.
  EXPECT_EQ(GUILanguages().getPointer(0)->Name(), "Polski");
  EXPECT_EQ(GUILanguages().getPointer(1)->ISOCode(), "EN");
  EXPECT_EQ(GUILanguages().getPointer(1)->DLLIndex(), 0u);
  // Registration loaded no text, so the shell's header is English only after this explicit load.
  EXPECT_TRUE(GUILanguages().getPointer(1)->Load());
  TLangHeader hdr;
  GTL_GetLangHeader(hdr);
  EXPECT_EQ(hdr.Name, "English");
  for (std::int32_t code : {0, 1, 2}) EXPECT_TRUE(LoadEmbeddedDocLang(code, 10111 + code)) << code;
  EXPECT_EQ(DocLanguages().FindByCode(2)->Name(), "German");
  // Unlike the GUI languages, which share shell 0, document languages have a shell each, so
  // switching between them needs no reload.
  EXPECT_NE(DocLanguages().FindByCode(1)->DLLIndex(), DocLanguages().FindByCode(2)->DLLIndex());
  ASSERT_TRUE(ActivateDocLang(2));
  EXPECT_EQ(GTL_LngStrW("Payments", "Cash"), "Barzahlung");
  EXPECT_EQ(GTL_LngStrW("Payments", "Skip"), "");
  // The load fails, but the record for code 9 is in the list all the same until the reset at the
  // end.
  EXPECT_FALSE(LoadEmbeddedDocLang(9, 999999));
  EXPECT_FALSE(ActivateGUILang(5));
  EXPECT_FALSE(ActivateDocLang(5));
  ResetLanguages();
}

// Every key of the shared sections of the Polish GUI language has an English text.
TEST(BuiltInLanguages, EnglishGuiHasEveryKeyOfPolishSharedSections) {
  ResetLanguages();
  ASSERT_TRUE(GTL_LoadShellRes(10102));
  // Collected as strings before the English file is loaded, because that load replaces the Polish
  // text in the same shell.
  std::vector<std::pair<std::string, std::string>> keys;
  for (const char* section : {"GENERAL", "INIT", "ERRORS", "PAYMENTS"})
    for (const std::string& key : GTL_GetSectionKeys(section)) keys.emplace_back(section, key);
  // Without this an empty key list would let the loop below pass without checking anything.
  EXPECT_FALSE(keys.empty());
  EXPECT_EQ(GTL_LngStr("INIT", "WarnDocTranslAdjusted", "/x/user1.dlng"),
            "Plik /x/user1.dlng zawierał braki lub nieprawidłowości w strukturze i został w związku z tym naprawiony.");
  ASSERT_TRUE(GTL_LoadShellRes(10103));
  for (const auto& [section, key] : keys) EXPECT_FALSE(GTL_LngStr(section, key).empty()) << section << "/" << key;
  // The argument fills the placeholder while the percent sign after it comes through as plain
  // text.
  EXPECT_EQ(GTL_LngStr("INIT", "ConvertingDatabaseProgress", "50"), "Converting the database (50%)...");
  ResetLanguages();
}

// Every section of the active shell with the keys it answers (its own and those its "$include"
// reaches), lower-cased as the lookup matches them, each with its text.
std::map<std::string, std::map<std::string, std::string>> ResolvedSections() {
  std::map<std::string, std::map<std::string, std::string>> sections;
  for (std::uint32_t s = 0; s < GTL_GetSectionCount(); ++s) {
    const std::string name = GTL_GetSectionName(s);
    std::map<std::string, std::string>& keys = sections[LowerAscii(name)];
    // Sections still to be read, beginning with the section itself. An "$include" adds its targets
    // here, so includes of includes are followed too.
    std::vector<std::string> open{name};
    std::set<std::string> visited;
    while (!open.empty()) {
      const std::string section = open.back();
      open.pop_back();
      // Stops sections that include each other from being walked forever, and reads one reached by
      // two routes once.
      if (!visited.insert(LowerAscii(section)).second) continue;
      for (const std::string& key : GTL_GetSectionKeys(section)) {
        const std::string lower = LowerAscii(key);
        if (lower == "$include") {
          // The value is a list separated by semicolons: "A; B;" opens A and B, with the blanks
          // trimmed and empty items passed over.
          std::stringstream list(GTL_LngStr(section, "$include"));
          for (std::string item; std::getline(list, item, ';');)
            if (!IsAsciiBlankText(item)) open.emplace_back(TrimAsciiBlanks(item));
        } else if (lower.rfind("_comment_", 0) != 0) {
          // The text is asked for under the section the walk started from, not the one that holds
          // the key. The stored text is thus what the engine's own include lookup answers.
          keys.try_emplace(lower, GTL_LngStr(name, key));
        }
      }
    }
  }
  return sections;
}

// The two built-in GUI languages, all their parts loaded, answer the same keys in the same
// sections, and a key with a Polish text has an English one.
TEST(BuiltInLanguages, PolishAndEnglishGuiHaveTheSameKeys) {
  ResetLanguages();
  ASSERT_TRUE(GTL_LoadMultiPartShellRes({10102, 10002, 10202}));
  // A copy in its own map, so it outlasts the loading of the English parts into the same shell.
  const auto polish = ResolvedSections();
  ASSERT_TRUE(GTL_LoadMultiPartShellRes({10103, 10003, 10203}));
  const auto english = ResolvedSections();
  ResetLanguages();
  // If a part failed to contribute its sections to both languages, the comparison would still find
  // them equal. One known section for each part rules that out.
  for (const char* section : {"invoiceslistwnd", "printpreviewwnd", "appsettingswnd"}) // one of each part
    ASSERT_TRUE(polish.count(section) && english.count(section)) << section;
  // Finds what `from` has and `to` lacks, so it is run in both directions. Blank texts are judged
  // only from Polish to English: an empty Polish text may have any English counterpart.
  auto expectIn = [](const auto& from, const auto& to, const char* fromName, const char* toName) {
    for (const auto& [section, keys] : from) {
      const auto other = to.find(section);
      if (other == to.end()) {
        ADD_FAILURE() << "[" << section << "] is in " << fromName << " only";
        continue;
      }
      for (const auto& [key, text] : keys) {
        const auto found = other->second.find(key);
        if (found == other->second.end())
          ADD_FAILURE() << "[" << section << "] " << key << " is in " << fromName << " only: " << text;
        else if (std::string_view(fromName) == "Polish" && !text.empty() && found->second.empty())
          ADD_FAILURE() << "[" << section << "] " << key << " has no " << toName << " text";
      }
    }
  };
  expectIn(polish, english, "Polish", "English");
  expectIn(english, polish, "English", "Polish");
}

TEST_F(Languages, SwitchToGuiLanguageOnlyFromADocumentLanguage) {
  SwitchToGUILang(0); // a GUI language is active: nothing to put aside
  BackToDocLang();
  EXPECT_EQ(GTL_GetActiveShell(), 0u);
  ASSERT_TRUE(ActivateDocLang(0));
  SwitchToGUILang(0);
  EXPECT_EQ(GTL_GetActiveShell(), 0u);
  // Shell 0 belongs to no document language, so none counts as active.
  EXPECT_EQ(DocLanguages().GetActive(), nullptr);
  BackToDocLang();
  EXPECT_EQ(DocLanguages().GetActive(), FReference);
  BackToDocLang(); // the code is forgotten
  EXPECT_EQ(DocLanguages().GetActive(), FReference);
  EXPECT_EQ(DocLanguages().FindByDLLIndex(-1), nullptr);
}

TEST_F(Languages, VerifyResourceAlignsWithTheReference) {
  const std::string reference = ReferenceText();
  struct TCase {
    const char* what;
    std::string target;
    bool changed;
  };
  // The "equal" row still gets another title below and expects false: only missing or surplus
  // sections and keys count as a change, not differing texts.
  const TCase cases[] = {
      {"equal", reference, false},
      {"extra last section and extra last entry",
       Replaced(reference, "Title=Faktura\r\n", "Title=Faktura\r\nExtra=x\r\n") + "[LAST]\r\nK=v\r\n", true},
      {"lacking a section", Replaced(reference, "[PAYMENTS]\r\nPaymentDateToWords=pl\r\n", ""), true},
      {"lacking a key, other text kept", Replaced(reference, "DrawerName=Wystawił: %s\r\n", ""), true},
  };
  for (const TCase& c : cases) {
    // The title is altered in each case, whatever else is, to show that a translator's text
    // survives the alignment.
    TLanguageRecord* target = AddDoc(40, "", Replaced(c.target, "Title=Faktura\r\n", "Title=Moja faktura\r\n"));
    const std::uint32_t before = GTL_GetActiveShell();
    EXPECT_EQ(VerifyResource(*FReference, *target), c.changed) << c.what;
    EXPECT_EQ(GTL_GetActiveShell(), before) << c.what;
    // The checks are the same for each row, so a repair that spoils something another row is about
    // shows up as well.
    target->Activate();
    EXPECT_EQ(GTL_GetSectionIndex("LAST"), -1) << c.what;
    EXPECT_EQ(GTL_GetString("INVOICE", "Extra"), "") << c.what;
    EXPECT_EQ(GTL_GetString("PAYMENTS", "PaymentDateToWords"), "pl") << c.what;
    EXPECT_EQ(GTL_GetString("COMMONS", "DrawerName"), "Wystawił: %s") << c.what;
    EXPECT_EQ(GTL_GetString("INVOICE", "Title"), "Moja faktura") << c.what;
    EXPECT_FALSE(VerifyResource(*FReference, *target)) << c.what; // a second pass finds nothing
    // The shell goes first because its index is read from the record, which the next line
    // destroys. Code 40 is then free for the next row.
    GTL_FreeShell(target->DLLIndex());
    DocLanguages().Delete(target);
  }
}

TEST_F(Languages, StrictValuesRepairWhatPrintingNeeds) {
  const std::string reference = ReferenceText();
  struct TCase {
    const char* what;
    const char* from;
    const char* to;
    const char* section;
    const char* key;
    const char* expected;
  };
  // Each row damages the reference by one replacement and names the key to look at. Two full stops
  // make the separators equal, and both return to the reference; as a row checks one key, that
  // damage is listed twice.
  const TCase cases[] = {
      {"two commas", "DecimalSeparator=,", "DecimalSeparator=,,", "NUMBERS", "DecimalSeparator", ","},
      {"both full stops", "DecimalSeparator=,\r\nThousandSeparator=", "DecimalSeparator=.\r\nThousandSeparator=.",
       "NUMBERS", "ThousandSeparator", ""},
      {"both full stops, decimal", "DecimalSeparator=,\r\nThousandSeparator=",
       "DecimalSeparator=.\r\nThousandSeparator=.", "NUMBERS", "DecimalSeparator", ","},
      {"eleven months: positions from the reference",
       "CurrencySignPos=after\r\nCurrencyISOCodePos=after\r\nNumbersToWords=PL",
       "CurrencySignPos=before\r\nCurrencyISOCodePos=before\r\nNumbersToWords=en", "NUMBERS", "CurrencySignPos",
       "after"},
      {"bad number words", "NumbersToWords=PL", "NumbersToWords=xx", "NUMBERS", "NumbersToWords", "PL"},
      {"bad position", "CurrencyISOCodePos=after", "CurrencyISOCodePos=left", "NUMBERS", "CurrencyISOCodePos", "after"},
      {"payment words", "PaymentDateToWords=pl", "PaymentDateToWords=fr", "PAYMENTS", "PaymentDateToWords", "pl"},
      {"two %s", "DrawerName=Wystawił: %s", "DrawerName=%s %s", "COMMONS", "DrawerName", "Wystawił: %s"},
      {"no %s", "DrawerAddress=Adres: %s", "DrawerAddress=Adres", "COMMONS", "DrawerAddress", "Adres: %s"},
  };
  for (const TCase& c : cases) {
    std::string text = Replaced(reference, c.from, c.to);
    // The row's name selects this second edit, which takes December out and leaves eleven months.
    // "before" is a valid position by itself, as the sound language below shows. That it still
    // turns into "after" proves that a short month list brings the positions back from the
    // reference.
    if (std::string(c.what).find("eleven") != std::string::npos) text = Replaced(text, "grudzień;", "");
    TLanguageRecord* target = AddDoc(40, "", text);
    EXPECT_TRUE(VerifyStrictValues(*target, *FReference)) << c.what;
    EXPECT_EQ(Value(target, c.section, c.key), c.expected) << c.what;
    // The repaired values must themselves pass, or the language would be reported as mended at
    // every opening.
    EXPECT_FALSE(VerifyStrictValues(*target, *FReference)) << c.what;
    GTL_FreeShell(target->DLLIndex());
    DocLanguages().Delete(target);
  }
  // Differs from the reference but breaks no rule: one "%s" is still there, and the position word
  // is accepted in capitals.
  TLanguageRecord* sound = AddDoc(41, "",
                                  Replaced(Replaced(reference, "DrawerVatID=NIP: %s", "DrawerVatID=VAT: %s"),
                                           "CurrencySignPos=after", "CurrencySignPos=BEFORE"));
  EXPECT_FALSE(VerifyStrictValues(*sound, *FReference));
  EXPECT_EQ(Value(sound, "COMMONS", "DrawerVatID"), "VAT: %s");
  // A language made from the German one keeps its German payment-term words.
  TLanguageRecord* german = AddDoc(42, "", Replaced(reference, "PaymentDateToWords=pl", "PaymentDateToWords=DE"));
  // "DE" is accepted although the reference says "pl", whereas "fr" in the table above is
  // replaced.
  EXPECT_FALSE(VerifyStrictValues(*german, *FReference));
  EXPECT_EQ(Value(german, "PAYMENTS", "PaymentDateToWords"), "DE");
}

TEST_F(Languages, MissingFileIsCreatedFromTheReferenceSilently) {
  // The scratch folder is empty at this point, so the three files have to be created.
  RegisterUserDocLanguages(FFolder);
  EXPECT_TRUE(FMessages.empty());
  for (const char* name : {"user1.dlng", "user2.dlng", "user3.dlng"}) {
    const std::string bytes = Read(Path(name));
    EXPECT_NE(bytes.find("DateCode=##DD##\r\n"), std::string::npos) << name;
    EXPECT_NE(bytes.find("[HEAD]\r\nName=Polish\r\n"), std::string::npos) << name;
  }
  // The reference added in SetUp and the three user languages.
  ASSERT_EQ(DocLanguages().getCount(), 4);
  std::vector<std::uint32_t> shells;
  // Starts at 1 because the reference is at index 0. The codes run from 31 to 33.
  for (std::int32_t i = 1; i < 4; ++i) {
    TLanguageRecord* user = DocLanguages().getPointer(i);
    EXPECT_EQ(user->Code(), 30 + i);
    EXPECT_EQ(user->FileName(), Path(("user" + std::to_string(i) + ".dlng").c_str()));
    // The file was written from the reference and carries its header, so the name is the
    // reference's too.
    EXPECT_EQ(user->Name(), "Polish");
    shells.push_back(user->DLLIndex());
  }
  EXPECT_NE(shells[0], shells[1]);
  EXPECT_NE(shells[1], shells[2]);
  RegisterUserDocLanguages(FFolder); // opening the company again replaces the records
  EXPECT_EQ(DocLanguages().getCount(), 4);
  EXPECT_TRUE(FMessages.empty());
}

TEST_F(Languages, DamagedFileIsRepairedKeepingTheTranslatorsText) {
  const std::string path = Path("user1.dlng");
  // Only the missing DrawerName is damage. The new title and the new language name are the
  // translator's work and have to come through the repair.
  std::string user = Replaced(ReferenceText(), "DrawerName=Wystawił: %s\r\n", "");
  user = Replaced(user, "Title=Faktura", "Title=Rechnung ##1");
  user = Replaced(user, "Name=Polish", "Name=Mein Deutsch");
  Write(path, user);
  LoadDocLang(31, path);
  ASSERT_EQ(FMessages.size(), 1u);
  EXPECT_EQ(FMessages[0].kind, TBaseMessageKind::Information);
  EXPECT_EQ(FMessages[0].text, "adjusted " + path); // in the GUI language
  const std::string saved = Read(path);
  EXPECT_NE(saved.find("DrawerName=Wystawił: %s\r\n"), std::string::npos);
  // The "##" is compared as raw bytes of the file, so a save that halved or doubled the signs
  // would fail here.
  EXPECT_NE(saved.find("Title=Rechnung ##1\r\n"), std::string::npos);
  EXPECT_EQ(DocLanguages().FindByCode(31)->Name(), "Mein Deutsch");

  FMessages.clear();
  // user2 and user3 do not exist yet and are created without a message, so an empty list means
  // that user1 was accepted as it is.
  RegisterUserDocLanguages(FFolder); // a second opening finds nothing to repair in user1
  EXPECT_TRUE(FMessages.empty());
}

// A file that needs aligning and holds a bad value is mended in both at the same opening, and
// saved and told once.
TEST_F(Languages, AnAlignedFileHasItsStrictValuesRepairedAtTheSameOpening) {
  const std::string path = Path("user1.dlng");
  // Two different faults: the missing section is for the alignment with the reference, the doubled
  // comma for the check of strict values.
  std::string user = Replaced(ReferenceText(), "[PAYMENTS]\r\nPaymentDateToWords=pl\r\n", "");
  user = Replaced(user, "DecimalSeparator=,", "DecimalSeparator=,,");
  Write(path, user);
  LoadDocLang(31, path);
  EXPECT_EQ(Value(DocLanguages().FindByCode(31), "NUMBERS", "DecimalSeparator"), ",");
  EXPECT_EQ(Value(DocLanguages().FindByCode(31), "PAYMENTS", "PaymentDateToWords"), "pl");
  // The line end is part of the search, because "DecimalSeparator=," alone would also match the
  // damaged ",,".
  EXPECT_NE(Read(path).find("DecimalSeparator=,\r\n"), std::string::npos);
  // A single message for both repairs.
  ASSERT_EQ(FMessages.size(), 1u);
  EXPECT_EQ(FMessages[0].kind, TBaseMessageKind::Information);
}

TEST_F(Languages, FailuresOfTheUserFile) {
  struct TCase {
    const char* what;
    std::function<std::string(Languages&)> prepare; // gives the path
    bool answer;
    TBaseMessageKind kind;
    const char* messagePrefix;
    bool fileRewritten;
  };
  const std::string garbage = "this is no language file\r\n";
  // The four ways to fail: the file's folder is missing, the path cannot be read, and the content
  // is no language file, with the question answered either way. Only the last one may rewrite the
  // file.
  const TCase cases[] = {
      {"cannot be created", [](Languages& t) { return t.Path("missing/user1.dlng"); }, false, TBaseMessageKind::Warning,
       "cannot save created ", false},
      {"cannot be read",
       [](Languages& t) {
         // A folder in the file's place exists but cannot be read as a file, whatever rights the
         // test runs with.
         std::filesystem::create_directory(t.Path("user1.dlng"));
         return t.Path("user1.dlng");
       },
       false, TBaseMessageKind::Warning, "inaccessible ", false},
      {"damaged, user says No",
       [&](Languages& t) {
         t.Write(t.Path("user1.dlng"), garbage);
         return t.Path("user1.dlng");
       },
       false, TBaseMessageKind::Question, "restore ", false},
      {"damaged, user says Yes",
       [&](Languages& t) {
         t.Write(t.Path("user1.dlng"), garbage);
         return t.Path("user1.dlng");
       },
       true, TBaseMessageKind::Question, "restore ", true},
  };
  for (const TCase& c : cases) {
    // The rows use the same path, so the scratch folder is emptied by removing and creating it
    // again.
    std::filesystem::remove_all(FFolder);
    std::filesystem::create_directory(FFolder);
    FMessages.clear();
    FAnswer = c.answer;
    const std::string path = c.prepare(*this);
    // For the missing file and for the folder this is "", so the comparison below expects the
    // second read to give "" as well.
    const std::string before = Read(path);
    LoadDocLang(31, path);
    ASSERT_EQ(FMessages.size(), 1u) << c.what;
    EXPECT_EQ(FMessages[0].kind, c.kind) << c.what;
    // The prefix comes from the GUI fixture's text, followed by the path; a question also ends in
    // "?".
    EXPECT_EQ(FMessages[0].text, c.messagePrefix + path + (c.kind == TBaseMessageKind::Question ? "?" : "")) << c.what;
    TLanguageRecord* user = DocLanguages().FindByCode(31);
    EXPECT_EQ(Value(user, "COMMONS", "DrawerName"), "Wystawił: %s") << c.what; // holds the reference
    EXPECT_EQ(user->FileName(), path) << c.what;
    // The record holds the reference's text but is still tied to its own file, not to a resource.
    EXPECT_EQ(user->ResID(), 0) << c.what;
    const std::string after = Read(path);
    // The garbage contains no section, so finding one proves that the file was replaced.
    if (c.fileRewritten)
      EXPECT_NE(after.find("[COMMONS]"), std::string::npos) << c.what;
    else
      EXPECT_EQ(after, before) << c.what;
    // LoadDocLang leaves the user language active, even after a failure.
    EXPECT_EQ(GTL_GetActiveShell(), user->DLLIndex()) << c.what;
    GTL_FreeShell(user->DLLIndex());
    DocLanguages().Delete(user);
  }
}

} // namespace

// The invoice texts of every document language: all there, the argument counts of Polish, and the
// blanks at the ends of the deduction-line words kept.
TEST(BuiltInLanguages, DocumentLanguagesHaveTheInvoiceTexts) {
  ResetLanguages();
  for (std::int32_t code : {0, 1, 2}) ASSERT_TRUE(LoadEmbeddedDocLang(code, 10111 + code)) << code;
  // Arguments is the number of "%s" the text must contain, the same in each of the three
  // languages.
  struct Case {
    const char* Key;
    int Arguments;
  } cases[] = {{"EstimatedTotalAmount", 0}, {"EstimatedAmountValues", 3}, {"PreviouslyIssued", 0},
               {"PreviouslyIssuedItem", 5}, {"PartialSettlement", 0},     {"DatedOn", 0}};
  for (std::int32_t code : {0, 1, 2}) {
    ASSERT_TRUE(ActivateDocLang(code));
    for (const Case& c : cases) {
      const std::string text = GTL_LngStrW("INVOICE", c.Key);
      ASSERT_FALSE(text.empty()) << code << " " << c.Key;
      std::size_t arguments = 0;
      // Goes on two characters after a match, the length of "%s".
      for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) ++arguments;
      EXPECT_EQ(arguments, static_cast<std::size_t>(c.Arguments)) << code << " " << c.Key;
    }
    // back() and front() need a text that is not empty, which the loop above has asserted for both
    // keys.
    EXPECT_EQ(GTL_LngStrW("INVOICE", "PartialSettlement").back(), ' ') << code;
    const std::string dated = GTL_LngStrW("INVOICE", "DatedOn");
    EXPECT_TRUE(dated.front() == ' ' && dated.back() == ' ') << code;
  }
  // The Polish texts are compared whole, so a lost or an added blank at either end would show.
  ASSERT_TRUE(ActivateDocLang(0));
  EXPECT_EQ(GTL_LngStrW("INVOICE", "PartialSettlement"), "Rozl. częśc.: ");
  EXPECT_EQ(GTL_LngStrW("INVOICE", "DatedOn"), " z dn. ");
  ResetLanguages();
}
