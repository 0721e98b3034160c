// What the user is told of a file the program refuses (a named pipe for a file, a file past its
// reader's bound): in the GUI language, Polish or English, naming the file and the bound; and a
// settings file too large to be read, which is kept as it is while the program runs on its
// defaults. And what the user is told of a damaged archive, a conversion that failed, a service
// that cannot be reached or refuses and a fiscal printer that does not answer: in the GUI language,
// naming the file or the server.
#include "app/fixture/startup_fixture.h"
#include "app/main/legacy_startup.h"
#include "core/base/settings_completeness.h"
#include "core/base/settings_store.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/basics/testing/named_pipe.h"
#include "core/basics/whole_file.h"
#include "core/fiscalprinter/testing/silent_device.h"
#include "core/objects/object_exceptions.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "core/translation/testing/language_fixture.h"
#include "features/backup/rules/backup_controller.h"
#include "features/backup/rules/online_backup_client.h"
#include "features/fiscal/rules/novitus_fiscal_handler.h"
#include "features/fiscal/windows/device_exchange.h"
#include "features/legacy/rules/legacy_converter.h"
#include "features/legacy/rules/legacy_stream.h"
#include "features/mail/rules/emailer.h"
#include "features/mail/rules/testing/smtp_test_server.h"
#include "ui/kit/message_boxes.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using tvx::TPromptKind;
using tvx::app::testing::StartupFixture;
using tvx::backup::kBackupSection;
using tvx::backup::TBackupController;
using tvx::testing::TScriptedPrompter;
using tvx::translation::testing::kGuiEnglishPart1;
using tvx::translation::testing::kGuiPolishPart1;
namespace fs = std::filesystem;

constexpr int32_t kPolish = 0;
constexpr int32_t kEnglish = 1;

// Words that only the one language's sentences hold.
const std::vector<std::string> kPolishWords{"Plik", "nie ", "został", "zwykły", "większy", "jest "};
const std::vector<std::string> kEnglishWords{"Cannot", "cannot", "The file", "not a regular", "larger than", " is "};

void ExpectOnlyLanguage(const std::string& text, int32_t language) {
  for (const std::string& word : language == kPolish ? kEnglishWords : kPolishWords)
    EXPECT_EQ(text.find(word), std::string::npos) << "\"" << word << "\" in " << text;
}

// The program's own words of a message: without the library's text that follows them, in brackets
// or after "details:".
std::string ProgramWords(std::string text) {
  for (const char* detail : {"; details: ", "; szczegóły: "})
    if (const std::size_t at = text.find(detail); at != std::string::npos) text.resize(at);
  for (std::size_t open; (open = text.find('(')) != std::string::npos;) {
    const std::size_t close = text.find(')', open);
    text.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
  }
  return text;
}

std::string LastShown(const TScriptedPrompter& prompter) {
  return prompter.Shown().empty() ? std::string() : prompter.Shown().back().Text;
}

// Settings whose language is in the file's head, followed by far more than any settings hold.
std::string OversizedSettings(int32_t language) {
  return "[LANGUAGES]\r\nGUILanguage=" + std::to_string(language) +
         "\r\n[NOTES]\r\nNote=" + std::string(kSettingsFileLimit + 4096, 'x') + "\r\n";
}

class RefusedFiles : public StartupFixture {
protected:
  std::string Path(const std::string& name) const { return DataFolder() + name; }
  std::string LastBox() const {
    return Fakes.Boxes->Shown().empty() ? std::string() : Fakes.Boxes->Shown().back().Text;
  }
};

TEST_F(RefusedFiles, EveryRefusalIsToldInTheGuiLanguageNamingTheFileAndTheBound) {
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  struct Case {
    const char* What;
    std::string File;
    std::string Bound; // empty: the refusal has none
    // Runs the refusal with the language active; the text the user was shown.
    std::function<std::string(int32_t language)> Told;
  };
  const auto restoreChoice = [this](const std::string& file) {
    return [this, file](int32_t) {
      const tvx::testing::TNamedPipe pipe(file);
      TScriptedPrompter prompter;
      TBackupController controller(prompter);
      Fakes.Boxes->Expect(IDOK);
      EXPECT_FALSE(RunShowingError([&] { controller.ChooseSource(pipe.Path()); }));
      EXPECT_EQ(controller.Source().Type, tvx::backup::TArchiveType::atNone);
      return LastBox();
    };
  };
  const auto oldDataFile = [this](int32_t) {
    const tvx::testing::TNamedPipe pipe(Path("customers.dat"));
    TScriptedPrompter prompter;
    TLegacyConverter converter;
    converter.DataFolder = DataFolder();
    converter.Prompter = &prompter;
    prompter.Expect(TPromptKind::Question, "INIT", "InaccessibleLegacyFilePrompt", /*answer=*/false);
    EXPECT_FALSE(converter.ConvertOldDataFiles());
    return prompter.Shown().empty() ? std::string() : prompter.Shown().back().Text;
  };
  const auto oldArchive = [this](int32_t) {
    const tvx::TScopedPort<Dbstorage::TLegacyArchiveLoader> loader(
        Dbstorage::kLegacyArchiveLoaderPort, [](std::string_view) {
          throw EStorageTooLarge("more than 1000000 document lines in the file", kLegacyFileLineLimit);
        });
    // The old archive's head: its signature, the four presence bytes and its date.
    std::string old = std::string("\x0D\x00", 2) + "QM150KWZ06BCK" + std::string("\x01\x00\x00\x01", 4);
    const double date = 45000;
    old.append(reinterpret_cast<const char*>(&date), sizeof date);
    WriteWholeFile(Path("old.bck"), old + "documents", 0600);
    TScriptedPrompter prompter;
    TBackupController controller(prompter);
    EXPECT_TRUE(controller.ChooseSource(Path("old.bck")));
    prompter.Expect(TPromptKind::Question, kBackupSection, "DataRestoreWarning", true)
        .Expect(TPromptKind::Error, kBackupSection, "ErrorArchiveTooManyLines");
    controller.Restore({});
    return prompter.Shown().empty() ? std::string() : prompter.Shown().back().Text;
  };
  const Case cases[] = {
      {"a named pipe as the archive to restore", Path("pipe.bck"), "", restoreChoice(Path("pipe.bck"))},
      {"a named pipe as the settings archive to restore", Path("pipe.ini"), "", restoreChoice(Path("pipe.ini"))},
      {"a named pipe as an old data file", Path("customers.dat"), "", oldDataFile},
      {"an old archive of too many lines", Path("old.bck"), std::to_string(kLegacyFileLineLimit), oldArchive},
  };
  for (const int32_t language : {kPolish, kEnglish}) {
    const tvx::translation::testing::TActiveLanguage active{language == kPolish ? kGuiPolishPart1 : kGuiEnglishPart1};
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.What) + (language == kPolish ? " (Polish)" : " (English)"));
      const std::string told = c.Told(language);
      EXPECT_NE(told.find(c.File), std::string::npos) << told;
      if (!c.Bound.empty()) {
        EXPECT_NE(told.find(c.Bound), std::string::npos) << told;
      }
      ExpectOnlyLanguage(told, language);
    }
  }
  EXPECT_TRUE(Fakes.Boxes->Done());
}

TEST_F(RefusedFiles, DamageAndServiceFailuresAreToldInTheGuiLanguageNamingTheFileOrTheServer) {
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  struct Case {
    const char* What;
    std::function<std::string()> Named; // the file or the server the message names
    std::function<std::string()> Told;
  };
  std::string named;
  const auto damagedArchive = [this] {
    // A ZIP archive's signature over bytes that are none.
    WriteWholeFile(Path("damaged.bck"), std::string("PK\x03\x04", 4) + std::string(300, '\x7f'), 0600);
    TScriptedPrompter prompter;
    TBackupController controller(prompter);
    prompter.Expect(TPromptKind::Error, kBackupSection, "ErrorInvalidArchive");
    EXPECT_FALSE(controller.ChooseSource(Path("damaged.bck")));
    EXPECT_TRUE(prompter.Done());
    return LastShown(prompter);
  };
  const auto failedConversion = [this] {
    return ConversionFailedText(ELegacyConversionFailed("the store refused an object", Path("invoices.dat")));
  };
  const auto unreachableService = [] {
    tvx::backup::TOnlineBackupClient client;
    client.FServiceURL = "https://127.0.0.1:1/programs/onlinebackup/server.php";
    client.FLogin = "jan";
    try {
      client.Login();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("logged in");
  };
  const auto silentPrinter = [&named] {
    tvx::fiscalprinter::testing::TSilentDevice device;
    const int port = device.StartTcp();
    named = "127.0.0.1, port " + std::to_string(port);
    TNovitusFiscalDeviceHandler handler{nullptr};
    handler.SetPortConfigString("PortName=TCP/IP;Host=127.0.0.1;Port=" + std::to_string(port) +
                                ";ConnectionTimeout=300;Timeout=300");
    TScriptedPrompter prompter;
    prompter.Expect(TPromptKind::Error, "FISCALDEVICES", "ErrorCannotInitializeFiscalDeviceTCPIP");
    EXPECT_FALSE(tvx::fiscalwindows::InitializeAfterSetup(handler, prompter));
    EXPECT_TRUE(prompter.Done());
    return LastShown(prompter);
  };
  const auto refusingMailServer = [&named] {
    tvx::mail::testing::TServerOptions options;
    options.Tls = "starttls";
    options.Certificate = tvx::mail::testing::LocalhostCertificate();
    const tvx::mail::testing::TSmtpTestServer server(options);
    named = "localhost:" + std::to_string(server.Port());
    tvx::mail::TEmailer e;
    e.FHost = "localhost";
    e.FPort = server.Port();
    e.FUseSSL = true;
    e.FTlsMode = tvx::mail::TTlsMode::StartTls;
    e.FTrustedCertificates = tvx::mail::testing::LocalhostCertificate().Cert;
    e.FFrom = "biuro@firma-kowalski.pl";
    e.FRecipient = "ksiegowosc@zielinscy.pl";
    e.FSubject = "Faktura";
    e.FBody = "W załączeniu faktura.";
    e.FLogin = "jan";
    e.FPassword = "złe hasło";
    e.FShowProgress = false;
    try {
      e.Send();
    } catch (const tvx::mail::EEmailError& failure) {
      return failure.Message();
    }
    return std::string("sent");
  };
  const Case cases[] = {
      {"a damaged zipped backup archive", [this] { return Path("damaged.bck"); }, damagedArchive},
      {"a conversion that failed", [this] { return Path("invoices.dat"); }, failedConversion},
      {"an online backup service that refuses the connection", [] { return std::string("127.0.0.1:1"); },
       unreachableService},
      {"a fiscal printer that does not answer", [&named] { return named; }, silentPrinter},
      {"a mail server that refuses the login", [&named] { return named; }, refusingMailServer},
  };
  for (const int32_t language : {kPolish, kEnglish}) {
    const tvx::translation::testing::TActiveLanguage active{
        language == kPolish ? tvx::translation::testing::kGuiPolish : tvx::translation::testing::kGuiEnglish};
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.What) + (language == kPolish ? " (Polish)" : " (English)"));
      const std::string told = c.Told();
      EXPECT_NE(told.find(c.Named()), std::string::npos) << told;
      ExpectOnlyLanguage(ProgramWords(told), language);
    }
  }
}

// The settings file past its bound is told at the start in the language its head keeps, naming
// the file and the bound.
TEST_F(RefusedFiles, ASettingsFileOverItsBoundIsToldInTheLanguageOfItsHead) {
  for (const int32_t language : {kPolish, kEnglish}) {
    SCOPED_TRACE(language);
    fs::create_directories(DataFolder());
    WriteWholeFile(IniFile(), OversizedSettings(language), 0600);
    const std::size_t before = Fakes.Boxes->Shown().size();
    Fakes.Boxes->Expect(IDOK, IniFile());
    ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
    EXPECT_EQ(LanguageAsked, 0) << "the language was kept from the file's head";
    EXPECT_EQ(Settings().GUILanguage(), language);
    ASSERT_EQ(Fakes.Boxes->Shown().size(), before + 1);
    const std::string told = LastBox();
    EXPECT_NE(told.find("4 MB"), std::string::npos) << told;
    ExpectOnlyLanguage(told, language);
    Restart();
  }
}

// A settings file too large to be read: one message at the start, no question at closing, and the
// file byte for byte as it was after the program ran and closed; a settings window's OK says
// it could not save. Once the file has been moved away the settings are saved again.
TEST_F(RefusedFiles, ASettingsFileOverItsBoundIsKeptUnchangedAndClosingAsksNothing) {
  fs::create_directories(DataFolder());
  const std::string bytes = OversizedSettings(kPolish);
  WriteWholeFile(IniFile(), bytes, 0600);
  Fakes.Boxes->Expect(IDOK, "pozostaje bez zmian");
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  ASSERT_EQ(Fakes.Boxes->Shown().size(), 1u);
  EXPECT_EQ(Fakes.Boxes->Shown()[0].Text.find("Przynajmniej część"), std::string::npos);

  Fakes.Boxes->Expect(IDOK, "nie został odczytany przy uruchomieniu");
  EXPECT_FALSE(WriteSettingsFile(/*silent=*/false)) << "the settings window's OK";
  EXPECT_TRUE(CloseApplicationData());
  EXPECT_EQ(Fakes.Boxes->Shown().size(), 2u) << "no question at closing";
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_EQ(ReadWholeFile(IniFile(), kSettingsFileLimit * 2), bytes);

  fs::rename(IniFile(), IniFile() + ".moved");
  EXPECT_TRUE(CloseApplicationData());
  EXPECT_TRUE(fs::exists(IniFile())) << "written once the refused file is gone";
  EXPECT_EQ(ReadWholeFile(IniFile() + ".moved", kSettingsFileLimit * 2), bytes);
}

} // namespace

namespace {

// A settings file cut short on disk (as `head -c 3000` leaves it, mid-line): told at the start,
// naming what took its defaults, and kept beside before the closing rewrites it; once the user
// puts the whole file back, the settings past the cut are read again, and nothing is told.
TEST_F(RefusedFiles, ASettingsFileCutShortIsToldAndKeptBeside) {
  WriteSettings([](TMySettings& s) {
    s.SetGUILanguage(kPolish);
    s.SetEmailHost("smtp.pracownia.example");
    s.SetEmailLogin("biuro");
  });
  const std::string whole = ReadWholeFile(IniFile());
  // Cut inside the numbering templates' first line, as the user's file was.
  const std::size_t serials = whole.find("[SERIALS]\r\n");
  ASSERT_NE(serials, std::string::npos);
  const std::string cut = whole.substr(0, serials + std::string_view("[SERIALS]\r\n").size() + 5);
  ASSERT_GT(whole.find("[EMAIL]"), cut.size()) << "the e-mail account lies past the cut";
  WriteWholeFile(IniFile(), cut, 0600);

  Fakes.Boxes->Expect(IDOK, "ucięty");
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  ASSERT_EQ(Fakes.Boxes->Shown().size(), 1u);
  const std::string told = LastBox();
  EXPECT_NE(told.find("E-mail"), std::string::npos) << "names the page whose settings took their defaults: " << told;
  EXPECT_NE(told.find(IniFile() + "_bck"), std::string::npos) << told;
  EXPECT_EQ(Settings().EmailHost(), "") << "the cut took the e-mail account";
  EXPECT_EQ(ReadWholeFile(IniFile() + "_bck"), cut) << "the damaged file kept as it was";

  EXPECT_TRUE(CloseApplicationData());
  EXPECT_EQ(Fakes.Boxes->Shown().size(), 1u) << "no question at closing";
  EXPECT_FALSE(tvx::SettingsFileCut(ReadWholeFile(IniFile()))) << "written whole at closing";
  EXPECT_EQ(ReadWholeFile(IniFile() + "_bck"), cut) << "the copy outlives the closing";

  // The user puts the whole file back.
  WriteWholeFile(IniFile(), whole, 0600);
  Restart();
  ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
  EXPECT_EQ(Fakes.Boxes->Shown().size(), 1u) << "a whole file is read without a word";
  EXPECT_EQ(Settings().EmailHost(), "smtp.pracownia.example");
  EXPECT_EQ(Settings().EmailLogin(), "biuro");
}

} // namespace

namespace {

// A company whose storage file holds its customers and documents, its settings file as a test
// leaves it.
class LostSettings : public RefusedFiles {
protected:
  void WriteCompanyData() {
    DataDirectory();
    tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
    company.AddCustomer({"Hurtownia Zielińscy", "ul. Polna 3\r\n00-001 Warszawa", "526-000-12-46"});
    const std::size_t product = company.AddProduct({.Name = "Usługa", .NetPrice = Currency::FromCents(10000)});
    for (const char* number : {"FV 1/2024", "FV 2/2024"})
      company.AddDocument({.Number = number, .Issued = tvx::queries::testing::Day(3, 10), .Lines = {{product, 1}}});
    Dbstorage::DBStorage().SaveToFile(DataFile(), /*zip=*/false);
    Dbstorage::ResetDBStorage();
  }
};

// Words of each language's message that say what was lost and where it can come from: the
// backup window and the settings pages by their names.
struct TLostWords {
  int32_t Language;
  std::vector<std::string> Words;
};
const TLostWords kLostWords[] = {
    {kPolish, {"utracone", "Archiwizacja lokalna", "Sprzedawca", "E-mail", "Ustawienia"}},
    {kEnglish, {"lost", "Local backup", "Seller", "E-mail", "Settings"}},
};

// A settings file that is missing, or empty, beside a company's data lost the settings: told at the
// start in the language the user chose, naming where they can come from, with the file as it was
// until the closing writes it; the next start reads what the closing wrote and says nothing.
TEST_F(LostSettings, AMissingOrEmptySettingsFileBesideTheDataIsTold) {
  enum class TLeft { Missing, Empty };
  for (const TLeft left : {TLeft::Missing, TLeft::Empty}) {
    for (const TLostWords& language : kLostWords) {
      SCOPED_TRACE((left == TLeft::Missing ? "missing, " : "empty, ") + std::to_string(language.Language));
      fs::remove_all(DataFolder());
      WriteCompanyData();
      if (left == TLeft::Empty) WriteWholeFile(IniFile(), "", 0600);
      ChosenLanguage = language.Language;
      const std::size_t before = Fakes.Boxes->Shown().size();
      Fakes.Boxes->Expect(IDOK, IniFile());
      ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
      EXPECT_EQ(LanguageAsked, 1) << "the language first, so that the message is read";
      EXPECT_GT(Dbstorage::DBStorage().Count(otBasicDocumentData), 0u);
      ASSERT_EQ(Fakes.Boxes->Shown().size(), before + 1);
      const std::string told = LastBox();
      for (const std::string& word : language.Words)
        EXPECT_NE(told.find(word), std::string::npos) << word << ": " << told;
      ExpectOnlyLanguage(told, language.Language);
      EXPECT_FALSE(Settings().ShowWelcomeScreen()) << "no welcome tip after the warning";
      const std::optional<std::string> asFound = left == TLeft::Empty ? std::optional<std::string>("") : std::nullopt;
      EXPECT_EQ(TryReadWholeFile(IniFile()), asFound) << "nothing written while the user read";

      EXPECT_TRUE(CloseApplicationData());
      EXPECT_TRUE(tvx::HoldsProgramSettings(ReadWholeFile(IniFile())));
      Restart();
      ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
      EXPECT_EQ(Fakes.Boxes->Shown().size(), before + 1) << "the settings the closing wrote are read without a word";
      Restart();
      LanguageAsked = 0;
    }
  }
}

// A file cut exactly before the windows' places, which a save writes last, is told as a cut one
// is; the advice says what the copy kept beside is (the file as it was found, without what is
// missing) and that the places come back as the windows are placed again (no settings page holds
// them), in both languages.
TEST_F(LostSettings, AFileCutBeforeTheWindowsPlacesIsToldWithAdviceThatLeadsOut) {
  const struct {
    int32_t Language;
    std::vector<std::string> Words;
    std::string SettingsWindow;
  } cases[] = {
      {kPolish,
       {"ucięty", "położenie i rozmiar okien", "w jakiej został znaleziony", "nie ma także w tej kopii", "wrócą same",
        "gdy okna zostaną ponownie ustawione"},
       "Narzędzia > Ustawienia"},
      {kEnglish,
       {"cut short", "positions and sizes", "as it was found", "not in that copy either", "come back by themselves",
        "as the windows are placed again"},
       "Tools > Settings"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    fs::remove_all(DataFolder());
    WriteSettings([&c](TMySettings& s) {
      s.SetGUILanguage(c.Language);
      s.SetWindowPlace("TQM280XAR17", {10, 20, 984, 600});
      s.SetWindowPlace("TCustomerWnd", {30, 40, 500, 400});
    });
    const std::string whole = ReadWholeFile(IniFile());
    const std::size_t windows = whole.find("[WINDOWS]");
    ASSERT_NE(windows, std::string::npos);
    const std::string cut = whole.substr(0, windows);
    WriteWholeFile(IniFile(), cut, 0600);

    const std::size_t before = Fakes.Boxes->Shown().size();
    Fakes.Boxes->Expect(IDOK, IniFile() + "_bck");
    ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
    ASSERT_EQ(Fakes.Boxes->Shown().size(), before + 1);
    const std::string told = LastBox();
    for (const std::string& word : c.Words) EXPECT_NE(told.find(word), std::string::npos) << word << ": " << told;
    EXPECT_EQ(told.find(c.SettingsWindow), std::string::npos) << "no settings page holds the places: " << told;
    EXPECT_EQ(ReadWholeFile(IniFile() + "_bck"), cut);
    EXPECT_FALSE(Settings().WindowPlace("TCustomerWnd")) << "the cut took the places";
    Restart();
  }
}

// A settings file damaged at its beginning or in its middle beside the company's data, whatever
// its end: told with the file kept beside as it was found, naming what took its defaults; nothing
// writes the file before the user answered (a window's place written meanwhile, as the language
// window's closing writes it, is not); no welcome tip follows; the closing writes it whole, and
// the next start says nothing.
TEST_F(LostSettings, ADamagedBeginningOrMiddleIsToldWithTheFileKeptAsFound) {
  const auto zeroed = [](std::string bytes) {
    std::fill_n(bytes.begin(), 4096, '\0');
    return bytes;
  };
  const auto beginningGone = [](const std::string& bytes) { return bytes.substr(4096); };
  const auto sellerGone = [](const std::string& bytes) {
    const std::size_t seller = bytes.find("[DEFAULT_SELLER]");
    return bytes.substr(0, seller) + bytes.substr(bytes.find("\r\n[", seller) + 2);
  };
  const struct {
    const char* What;
    std::function<std::string(const std::string&)> Damage;
    std::string Words;
  } cases[] = {
      {"the first 4 KiB zeroed", zeroed, "nie są tekstem"},
      {"the first 4 KiB gone", beginningGone, "brakuje w nim ustawień"},
      {"the seller's section gone", sellerGone, "brakuje w nim ustawień"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    fs::remove_all(DataFolder());
    WriteCompanyData();
    WriteSettings([](TMySettings& s) {
      s.SetGUILanguage(kPolish);
      s.SetSellerName("Pracownia Kowalski");
      s.SetEmailHost("smtp.pracownia.example");
    });
    const std::string damaged = c.Damage(ReadWholeFile(IniFile()));
    WriteWholeFile(IniFile(), damaged, 0600);
    StartupHooks().ChooseLanguage = [this](QWidget*) {
      ++LanguageAsked;
      Settings().SetGUILanguage(kPolish);
      Settings().SetWindowPlace("TLangWnd", {100, 100, 400, 200});
      WriteWindowPlaces();
    };
    const std::size_t before = Fakes.Boxes->Shown().size();
    Fakes.Boxes->Expect(IDOK, IniFile() + "_bck");
    ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
    ASSERT_EQ(Fakes.Boxes->Shown().size(), before + 1) << "told once";
    const std::string told = LastBox();
    EXPECT_NE(told.find(c.Words), std::string::npos) << told;
    EXPECT_NE(told.find("Sprzedawca"), std::string::npos) << "names what took its defaults: " << told;
    EXPECT_EQ(ReadWholeFile(IniFile() + "_bck"), damaged) << "the copy as found";
    EXPECT_EQ(ReadWholeFile(IniFile()), damaged) << "nothing written before the answer";
    EXPECT_EQ(Settings().SellerName(), "");
    EXPECT_EQ(Settings().EmailHost(), "smtp.pracownia.example") << "what the file still holds is read";
    EXPECT_FALSE(Settings().ShowWelcomeScreen()) << "no welcome tip after the warning";

    EXPECT_TRUE(CloseApplicationData());
    EXPECT_EQ(tvx::SettingsFileDamage(ReadWholeFile(IniFile())), tvx::TSettingsDamage::None);
    Restart();
    ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
    EXPECT_EQ(Fakes.Boxes->Shown().size(), before + 1) << "the file the closing wrote is read without a word";
    Restart();
  }
}

// Opening the settings file fails for want of permission (a file of mode 000).
int BarredSettingsOpen(const char* path, int flags) {
  if (std::string_view(path).ends_with("/zk.ini")) {
    errno = EACCES;
    return -1;
  }
  return ::open(path, flags);
}

// A settings file the program may not read beside the company's data: no first start's language
// question; the words say that the program may not read it, how to let it and that a backup can be
// restored, not that the file is to be moved away; the file is left as it is.
TEST_F(LostSettings, AnUnreadableSettingsFileSaysHowToLetTheProgramReadIt) {
  WriteCompanyData();
  WriteSettings([](TMySettings& s) { s.SetGUILanguage(kPolish); });
  const std::string bytes = ReadWholeFile(IniFile());
  const TFileOps saved = FileOps();
  FileOps().Open = BarredSettingsOpen;
  Fakes.Boxes->Expect(IDOK, IniFile());
  const TStartupResult started = InitializeApplication(true);
  const bool closed = CloseApplicationData();
  FileOps() = saved;
  ASSERT_EQ(started, TStartupResult::Ready);
  EXPECT_TRUE(closed);
  EXPECT_EQ(LanguageAsked, 0) << "the company is no first start";
  ASSERT_EQ(Fakes.Boxes->Shown().size(), 1u);
  const std::string told = Fakes.Boxes->Shown()[0].Text;
  for (const char* word : {"nie ma do niego uprawnień", "prawo odczytu", "chmod", "Archiwizacja lokalna"})
    EXPECT_NE(told.find(word), std::string::npos) << word << ": " << told;
  EXPECT_EQ(told.find("Dopóki nie zostanie przeniesiony"), std::string::npos) << told;
  EXPECT_FALSE(Settings().ShowWelcomeScreen()) << "no welcome tip after the warning";
  EXPECT_EQ(ReadWholeFile(IniFile()), bytes);
}

} // namespace
