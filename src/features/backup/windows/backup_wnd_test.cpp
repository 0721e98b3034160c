// The local backup window offscreen, by control names: the destination suggested and switched,
// the enabling of its controls, the file dialogs with their default extensions, the examined
// source, the system's message of a copy that cannot be written; the names and texts as tables.
#include "features/backup/windows/backup_wnd.h"

#include "core/base/settings.h"
#include "core/basics/testing/temp_folder.h"
#include "core/basics/whole_file.h"
#include "core/storage/db_storage.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/testing/fake_app_services.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace tvx::backup;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;
namespace fs = std::filesystem;

namespace {

// Checks the naming and enabling rules as tables of plain function calls, then drives a real
// TBackupWnd by clicks, with fakes standing for the file dialogs, message boxes and program
// services. The answer of a dialog or box is queued before the click that opens it, and the boxes
// shown are counted afterwards to prove that nothing else was asked. The fixture gives each window
// test its own temporary company folder, storage and settings. One fixed moment runs through the
// expectations: it reads "20240315 1000" in file names and "15-03-2024 10:00" in the source label.
const TDateTime kNow = EncodeDate(2024, 3, 15) + EncodeTime(10, 0, 0);

// Each row calls the function while the table is built, and the loop then compares the results.
// EXPECT rather than ASSERT lets one run report all the failing rows, each by its What text.
TEST(BackupNames, EdgeCases) {
  struct Case {
    const char* What;
    std::string Got;
    std::string Expected;
  };
  // The company folder ends with a slash and the documents folder does not, so the rows also check
  // that the name is joined correctly to either form.
  const std::string company = "/dane/001/";
  const std::string documents = "/home/ala/Dokumenty";
  // The rows pin down what counts as the destination's folder. Spaces around the path are dropped,
  // and a bare "kopia.bck" has no folder, so the documents folder is used. "/dane/001/./kopie/" is
  // still inside "/dane/001/" although the text differs, while "/dane/0012/" is outside although
  // its first characters match; a plain prefix comparison would get one of the two wrong.
  const Case cases[] = {
      {"the switch keeps the folder, changes name and extension",
       SuggestDestination("/home/ala/kopie/Tarvenix - baza danych - 20240101 0900.bck", TArchiveType::atSettings,
                          company, documents, kNow),
       "/home/ala/kopie/Tarvenix - ustawienia - 20240315 1000.ini"},
      {"and back", SuggestDestination(" /home/ala/kopie/x.ini ", TArchiveType::atDatabase, company, documents, kNow),
       "/home/ala/kopie/Tarvenix - baza danych - 20240315 1000.bck"},
      {"an empty destination gives the documents folder, outside the data",
       SuggestDestination("", TArchiveType::atDatabase, company, documents, kNow),
       documents + "/Tarvenix - baza danych - 20240315 1000.bck"},
      {"a name without a folder too",
       SuggestDestination("kopia.bck", TArchiveType::atSettings, company, documents, kNow),
       documents + "/Tarvenix - ustawienia - 20240315 1000.ini"},
      {"a copy is not proposed in the data folder it copies",
       SuggestDestination("/dane/001/kopia.bck", TArchiveType::atDatabase, company, documents, kNow),
       documents + "/Tarvenix - baza danych - 20240315 1000.bck"},
      {"nor in a folder inside it",
       SuggestDestination("/dane/001/./kopie/kopia.bck", TArchiveType::atDatabase, company, documents, kNow),
       documents + "/Tarvenix - baza danych - 20240315 1000.bck"},
      {"a folder whose name only begins like it is another",
       SuggestDestination("/dane/0012/kopia.bck", TArchiveType::atDatabase, company, documents, kNow),
       "/dane/0012/Tarvenix - baza danych - 20240315 1000.bck"},
      {"without a documents folder the company's", SuggestDestination("", TArchiveType::atDatabase, company, "", kNow),
       company + "Tarvenix - baza danych - 20240315 1000.bck"},
      {"a settings name typed without extension", WithDefaultExtension("/home/ala/kopia", "ini"),
       "/home/ala/kopia.ini"},
      {"a dotted folder does not count", WithDefaultExtension("/home/a.b/kopia", "bck"), "/home/a.b/kopia.bck"},
      {"an extension stays", WithDefaultExtension("/home/ala/kopia.txt", "ini"), "/home/ala/kopia.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.What;

  struct TypeCase {
    const char* Name;
    TArchiveType Type;
  };
  // Only a file name ending in a lower-case ".ini" means settings; the rest count as a database
  // copy. The last extension decides, so "a.ini.bck" is a database and "a.bck.ini" settings, and
  // the ".ini" of a folder, as in "/k.ini/a", does not count.
  const TypeCase types[] = {{"/k/a.ini", TArchiveType::atSettings},    {"/k/a.INI", TArchiveType::atDatabase},
                            {"/k/a.Ini", TArchiveType::atDatabase},    {"/k/a.bck", TArchiveType::atDatabase},
                            {"/k.ini/a", TArchiveType::atDatabase},    {"/k/a.ini.bck", TArchiveType::atDatabase},
                            {"/k/a.bck.ini", TArchiveType::atSettings}};
  for (const TypeCase& c : types) EXPECT_EQ(ArchiveTypeOf(c.Name), c.Type) << c.Name;
}

TEST(BackupControls, FollowTheControlsAndTheSource) {
  // Has to stand before the ControlsFor calls, because the two label texts are looked up in the
  // active language.
  TActiveLanguage language{kGuiPolishPart1};
  const TArchiveInfo none;
  const TArchiveInfo data{TArchiveType::atDatabase, kNow};
  const TArchiveInfo settings{TArchiveType::atSettings, 0};
  struct Case {
    std::string Destination;
    TArchiveType Copy;
    TArchiveInfo Source;
    // Source_ has the underscore because Source already names the examined archive above; it is
    // the expected SourceEnabled.
    bool Backup, Compress, Source_;
    std::string Time, Type;
  };
  // The three switches are independent. BackupEnabled follows the destination, where " \t" counts
  // as empty; CompressEnabled follows the type to be copied; SourceEnabled follows the examined
  // source. The second row shows it: copying settings to a blank name turns off the first two,
  // while a database source still enables the restore.
  const Case cases[] = {
      {"", TArchiveType::atDatabase, none, false, true, false, "Data/czas utworzenia archiwum: ???",
       "Rozpoznany typ archiwum: ???"},
      {" \t", TArchiveType::atSettings, data, false, false, true, "Data/czas utworzenia archiwum: 15-03-2024 10:00",
       "Rozpoznany typ archiwum: baza danych"},
      {"/k/a.ini", TArchiveType::atSettings, settings, true, false, true, "Data/czas utworzenia archiwum: ???",
       "Rozpoznany typ archiwum: ustawienia"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Destination);
    const TBackupControls got = ControlsFor(c.Destination, c.Copy, c.Source);
    EXPECT_EQ(got.BackupEnabled, c.Backup);
    EXPECT_EQ(got.CompressEnabled, c.Compress);
    EXPECT_EQ(got.SourceEnabled, c.Source_);
    EXPECT_EQ(got.ArchiveDateTime, c.Time);
    EXPECT_EQ(got.SourceType, c.Type);
  }
}

// In the English GUI the proposed names read in English too, in the local and the online backup.
TEST(BackupNames, FollowTheGuiLanguage) {
  const std::string company = "/dane/001/";
  {
    // The inner braces end this object's life before the Polish one is made, so the two languages
    // do not overlap.
    TActiveLanguage english{kGuiEnglishPart1};
    // With neither a destination nor a documents folder, the company's folder is the last resort,
    // so only the words of the name differ from the Polish case.
    EXPECT_EQ(SuggestDestination("", TArchiveType::atDatabase, company, "", kNow),
              company + "Tarvenix - database - 20240315 1000.bck");
    EXPECT_EQ(SuggestDestination("/k/a.bck", TArchiveType::atSettings, company, "", kNow),
              "/k/Tarvenix - settings - 20240315 1000.ini");
    // ArchiveTitle gives the name alone, without folder or extension, and takes the time as ready
    // text.
    EXPECT_EQ(ArchiveTitle(TArchiveType::atDatabase, "20240315 1000"), "Tarvenix - database - 20240315 1000");
  }
  TActiveLanguage polish{kGuiPolishPart1};
  EXPECT_EQ(ArchiveTitle(TArchiveType::atSettings, "20240315 1000"), "Tarvenix - ustawienia - 20240315 1000");
}

// Both saves answer true without writing anything, so a copy can go ahead with no company open,
// and CompanyFolder points to wherever the fixture sets Folder.
class TCompanyServices : public TFakeAppServices {
public:
  std::string CompanyFolder() const override { return Folder; }
  bool SaveWholeDataFile(bool) override { return true; }
  bool SaveCompanySettings(bool) override { return true; }
  std::string Folder;
};

// The language, fakes and services are declared before Window, so they exist when it is made and
// outlive it. Window is a pointer because a widget may be created only once the application object
// exists, which SetUp sees to.
class BackupWnd : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    // The trailing slash matters: the tests append file names directly to Folder.
    Services.Folder = FScratch.Path() + "/";
    // Storage and settings are reached through global functions, so they are renewed before the
    // window is made; otherwise one test could see what another left.
    Dbstorage::ResetDBStorage();
    RecreateSettings();
    Window = std::make_unique<TBackupWnd>();
    Copies = FScratch.Path() + "/kopie/";
    // The folder has to exist, because some tests write copies into it and a missing folder is
    // reported as an error.
    fs::create_directory(Copies);
    Window->CopiesFolder = Copies;
    // The fixture makes the window itself, not through the catalog, so it also fills in the texts
    // that later checks read.
    UpdateFormTexts(*Window);
  }
  void TearDown() override {
    // The window goes first, while the services and storage it uses are still there.
    Window.reset();
    Dbstorage::ResetDBStorage();
  }
  std::string Destination() const { return Window->EDestinationFile->text().toStdString(); }

  std::string Copies; // the folder proposed for copies
  TActiveLanguage Language{kGuiPolishPart1};
  TFakeServices Fakes;
  tvx::testing::TTempFolder FScratch{"tvx-backupwnd"};
  TCompanyServices Services;
  std::unique_ptr<TBackupWnd> Window;
};

// Follows the proposal from the first showing through two switches of the type. The folder typed
// by hand survives both, while the name and extension follow the type.
TEST_F(BackupWnd, ShowingSuggestsACopyOutsideTheCompanyFolderAndTheSwitchKeepsItsFolder) {
  Window->show();
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Window->PGC->currentWidget(), Window->TSBackup);
  EXPECT_EQ(Destination(), Copies + "Tarvenix - baza danych - 20240315 1000.bck");
  EXPECT_TRUE(Window->CBCompress->isEnabled());
  EXPECT_TRUE(Window->BBackup->isEnabled());
  // No source has been examined yet, so the restore side is off although the backup side is ready.
  EXPECT_FALSE(Window->BRestore->isEnabled());
  EXPECT_FALSE(Window->LSourceType->isEnabled());
  EXPECT_EQ(TGuiDriver::Text(Window->LSourceType), "Rozpoznany typ archiwum: ???");
  EXPECT_EQ(Window->PGC->tabText(1).toStdString(), "Odzyskiwanie");

  // Sets the text directly, as if a name had been typed; the click that follows has to keep
  // /home/ala/kopie/ and drop "moja.bck".
  Window->EDestinationFile->setText("/home/ala/kopie/moja.bck");
  TGuiDriver::Click(Window->RBSettings);
  EXPECT_EQ(Destination(), "/home/ala/kopie/Tarvenix - ustawienia - 20240315 1000.ini");
  EXPECT_FALSE(Window->CBCompress->isEnabled());
  TGuiDriver::Click(Window->RBDatabase);
  EXPECT_EQ(Destination(), "/home/ala/kopie/Tarvenix - baza danych - 20240315 1000.bck");
  EXPECT_TRUE(Window->CBCompress->isEnabled());

  // Clearing the field alone disables BBackup: the change event reaches UpdateControls with no
  // other click.
  TGuiDriver::Clear(Window->EDestinationFile);
  EXPECT_FALSE(Window->BBackup->isEnabled());
  Window->hide();
}

// The same bare answer, "/home/ala/kopia", is given for both types, so the extension can come only
// from the checked button.
TEST_F(BackupWnd, TheSaveDialogAddsTheDefaultExtension) {
  Window->show();
  TGuiDriver::Click(Window->RBSettings);
  Fakes.Dialogs->Expect(std::string("/home/ala/kopia"));
  TGuiDriver::Click(Window->SBDestinationFile);
  EXPECT_EQ(Destination(), "/home/ala/kopia.ini");
  // The cursor counts characters and size() counts bytes; the two agree here because the path is
  // plain ASCII.
  EXPECT_EQ(Window->EDestinationFile->cursorPosition(), static_cast<int>(Destination().size()));
  TGuiDriver::Click(Window->RBDatabase);
  Fakes.Dialogs->Expect(std::string("/home/ala/kopia"));
  TGuiDriver::Click(Window->SBDestinationFile);
  EXPECT_EQ(Destination(), "/home/ala/kopia.bck");
  // nullopt is a cancelled dialog, which must leave the earlier name in place.
  Fakes.Dialogs->Expect(std::nullopt);
  TGuiDriver::Click(Window->SBDestinationFile);
  EXPECT_EQ(Destination(), "/home/ala/kopia.bck") << "a cancelled dialog changes nothing";
  // One entry for each of the three dialogs, the cancelled one included: overwriting is asked when
  // the copy is made, not here.
  EXPECT_EQ(Fakes.Dialogs->AskedOverwrite, (std::vector<bool>{false, false, false}));
  Window->hide();
}

// The type comes from the name, and the match is case-sensitive, so a real database copy called
// KOPIA.INI has to be read as a database and not as settings.
TEST_F(BackupWnd, ACapitalIniIsExaminedAsADatabaseCopy) {
  const std::string copy = Services.Folder + "KOPIA.INI";
  // The clock is set before saving because the time goes into the copy; the label checked below
  // reads it back from there.
  Dbstorage::DBStorage().Clock = [] { return kNow; };
  Dbstorage::DBStorage().SaveToFile(copy, /*zip=*/false);
  Window->show();
  Window->PGC->setCurrentWidget(Window->TSRestore);
  Fakes.Dialogs->Expect(copy);
  TGuiDriver::Click(Window->SBSourceFile);
  EXPECT_EQ(Window->ArchiveType(), TArchiveType::atDatabase);
  EXPECT_EQ(Window->ESourceFile->text().toStdString(), copy);
  EXPECT_EQ(TGuiDriver::Text(Window->LSourceType), "Rozpoznany typ archiwum: baza danych");
  EXPECT_EQ(TGuiDriver::Text(Window->LArchiveDateTime), "Data/czas utworzenia archiwum: 15-03-2024 10:00");
  EXPECT_TRUE(Window->BRestore->isEnabled());

  // A damaged file chosen next: the error box, the earlier source shown as it was.
  const std::string bad = Services.Folder + "zla.bck";
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // window opens the file.
  std::ofstream(bad) << "zepsuta";
  Fakes.Dialogs->Expect(bad);
  Fakes.Boxes->Expect(IDOK, "nieprawidłową strukturę");
  TGuiDriver::Click(Window->SBSourceFile);
  // ChooseSource failed, so neither the field nor the labels may change: a restore would still use
  // the earlier copy.
  EXPECT_EQ(Window->ESourceFile->text().toStdString(), copy);
  EXPECT_EQ(TGuiDriver::Text(Window->LSourceType), "Rozpoznany typ archiwum: baza danych");
  Window->hide();
}

// A copy into a folder that does not exist, or into a "folder" that is a file, is told by the
// folder's fault; no notice of success follows.
TEST_F(BackupWnd, ACopyThatCannotBeWrittenTellsTheFoldersFaultAndNoNotice) {
  // A plain file called "plik", used below as if it were a folder.
  std::ofstream(Services.Folder + "plik") << "x";
  Window->show();
  // "brak" is never created, so the write fails because the folder is missing.
  Window->EDestinationFile->setText(QString::fromStdString(Services.Folder + "brak/kopia.bck"));
  Fakes.Boxes->Expect(IDOK, "w folderze " + Services.Folder + "brak: taki folder nie istnieje.");
  TGuiDriver::Click(Window->BBackup);
  ASSERT_EQ(Fakes.Boxes->Shown().size(), 1u);
  // No earlier file had this name, so the message must not say that something was left unchanged.
  EXPECT_EQ(Fakes.Boxes->Shown()[0].Text.find("pozostała bez zmian"), std::string::npos)
      << Fakes.Boxes->Shown()[0].Text;
  Window->EDestinationFile->setText(QString::fromStdString(Services.Folder + "plik/kopia.bck"));
  Fakes.Boxes->Expect(IDOK, "nie jest to folder, lecz plik");
  TGuiDriver::Click(Window->BBackup);
  // One box for each failed attempt; a third would be a false notice of success.
  ASSERT_EQ(Fakes.Boxes->Shown().size(), 2u);

  // After two failures the same window still makes a copy once the folder is good.
  Window->EDestinationFile->setText(QString::fromStdString(Services.Folder + "kopia.bck"));
  Fakes.Boxes->Expect(IDOK, "Archiwum zostało pomyślnie utworzone");
  TGuiDriver::Click(Window->BBackup);
  EXPECT_TRUE(fs::exists(Services.Folder + "kopia.bck"));
  Window->hide();
}

// A copy onto an existing file asks first, "Nie" the default, and "Nie" keeps the file byte for
// byte. The suggested name is one that no file has, and after a copy the next one is suggested:
// two copies in one minute get two names.
TEST_F(BackupWnd, ACopyOntoAnExistingFileAsksFirstAndTwoCopiesInAMinuteGetTwoNames) {
  Window->show();
  TGuiDriver::ProcessEvents();
  // Both names carry the same minute, so only the " (2)" before the extension keeps the second
  // copy from landing on the first.
  const std::string first = Copies + "Tarvenix - baza danych - 20240315 1000.bck";
  const std::string second = Copies + "Tarvenix - baza danych - 20240315 1000 (2).bck";
  // ASSERT, because the rest of the test depends on the field holding exactly this name.
  ASSERT_EQ(Destination(), first);
  // The notice says where the copy went.
  Fakes.Boxes->Expect(IDOK, "Archiwum zostało pomyślnie utworzone i zapisane jako " + first + ".");
  // The field still holds the suggested name, so after writing, BBackupClick asks for another; the
  // first file now exists, and the proposal becomes the one with " (2)".
  TGuiDriver::Click(Window->BBackup);
  EXPECT_EQ(Destination(), second) << "the next copy gets a name of its own";
  Fakes.Boxes->Expect(IDOK, "Archiwum zostało pomyślnie utworzone");
  TGuiDriver::Click(Window->BBackup);
  EXPECT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(second));
  ASSERT_EQ(Fakes.Boxes->Shown().size(), 2u) << "nothing was asked for new names";

  // Last hour's backup named again: asked, "Nie" by default, and "Nie" keeps it; "Tak" replaces it.
  WriteWholeFile(first, "last hour's backup", 0600);
  // The name is cleared and typed, so it no longer equals the last suggestion and counts as the
  // user's own.
  TGuiDriver::Clear(Window->EDestinationFile);
  TGuiDriver::Type(Window->EDestinationFile, QString::fromStdString(first));
  Fakes.Boxes->Expect(IDNO, "Plik " + first + " już istnieje. Czy zastąpić go nowym?");
  TGuiDriver::Click(Window->BBackup);
  // Two notices so far plus this question; a fourth box would mean that the copy was made despite
  // the refusal.
  ASSERT_EQ(Fakes.Boxes->Shown().size(), 3u) << "no notice after No";
  // In a Yes/No box the second button is No, so pressing Enter by habit keeps the old file.
  EXPECT_NE(Fakes.Boxes->Shown().back().Flags & MB_DEFBUTTON2, 0u) << "No is the default";
  EXPECT_EQ(ReadWholeFile(first), "last hour's backup");
  EXPECT_EQ(Destination(), first) << "the name stays for another try";

  // Queued in the order they appear: first the question, then the notice of success.
  Fakes.Boxes->Expect(IDYES, "już istnieje");
  Fakes.Boxes->Expect(IDOK, "Archiwum zostało pomyślnie utworzone");
  TGuiDriver::Click(Window->BBackup);
  EXPECT_NE(ReadWholeFile(first), "last hour's backup");
  // The copy was written, but the name differs from the last suggestion, so no new one replaces
  // it.
  EXPECT_EQ(Destination(), first) << "a name the user gave stays";
  EXPECT_TRUE(Fakes.Boxes->Done());
  Window->hide();
}

// Runs the same checks in both languages, since a text missing from one of them would not show up
// in tests that use the other.
TEST_F(BackupWnd, TextsInBothLanguages) {
  for (const int part : {kGuiPolishPart1, kGuiEnglishPart1}) {
    TActiveLanguage language{part};
    ExpectTextsInActiveLanguage(*Window, part == kGuiPolishPart1 ? "Polish" : "English");
    // These texts are looked up by key while the program runs, many of them only for a particular
    // outcome such as a damaged archive, so each key is checked directly. A failure prints the key
    // that has no text.
    for (const char* key : {"ArchiveDateTime",
                            "LSourceTypeUnknown",
                            "LSourceTypeData",
                            "LSourceTypeSettings",
                            "CreatedSuccessfully",
                            "OverwritePrompt",
                            "ErrorInvalidArchive",
                            "ErrorArchiveTooManyLines",
                            "ErrorSettingsArchiveTooLarge",
                            "DataRestoreWarning",
                            "DataRestoredSuccessfully",
                            "SettingsRestoreWarning",
                            "SettingsRestoredSuccessfully",
                            "OpenDialog",
                            "OpenDialogFilter",
                            "DataSaveDialog",
                            "DataSaveDialogFilter",
                            "SettingsSaveDialog",
                            "SettingsSaveDialogFilter",
                            "TSBackup",
                            "TSRestore"})
      EXPECT_TRUE(ActiveLanguageLookup()(kBackupSection, key).has_value()) << key;
  }
}

} // namespace
