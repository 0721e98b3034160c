// Road test: the local backup through the main window's command, by control names: the window is
// shown with the restore events bound, a settings copy is made and restored with the GUI language
// kept, the events are unbound afterwards; screenshots of both pages in Polish. A settings copy cut
// short names what it lacked in the user's words; the online backup without an address says where
// it is typed, and with the service's whole address it connects.
#include "app/companies/companies_ports.h"
#include "app/fixture/startup_fixture.h"
#include "core/base/settings_store.h"
#include "core/basics/whole_file.h"
#include "features/backup/rules/online_backup.h"
#include "features/backup/rules/online_backup_client.h"
#include "features/backup/rules/testing/online_backup_service.h"
#include "features/backup/windows/backup_wnd.h"
#include "features/backup/windows/online_backup_dialogs.h"
#include "features/backup/windows/online_backup_wnd.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace tvx::kit::testing;
using tvx::backup::TBackupWnd;

namespace {

class BackupRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  BackupRoad() {
    Program.Company = [](TMySettings& s) { s.SetSellerName("Pracownia Kowalski"); };
    Program.InSetUp = false;
    Program.Shown = true;
    Program.HintsAsInANewCompany = false;
  }
  // Once more from the start with the settings changed by `change` (the GUI language among them).
  void StartWith(const std::function<void(TMySettings&)>& change) {
    if (Main) {
      Stop();
      Restart();
    }
    WriteSettings(change);
    Start();
  }
};

// The names of the sections of a settings file.
std::vector<std::string> SectionsOf(const std::string& bytes) {
  TDBSafeMemIniFile file;
  file.SetBytes(bytes);
  return file.ReadSections();
}

TEST_F(BackupRoad, ASettingsCopyMadeAndRestoredThroughTheMainWindow) {
  Start();
  QAction* command = Main->Action("ABackup");
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(command->isEnabled());
  EXPECT_EQ(command->text().toStdString(), "Archiwizacja lokalna...");

  const std::string copies = Root + "/kopie/"; // outside the company's data
  std::filesystem::create_directory(copies);
  const std::string copy = copies + "Tarvenix - ustawienia - 20240315 1000.ini";
  bool shown = false;
  Driver.ExpectModal<TBackupWnd>([&](TBackupWnd& w) {
    shown = true;
    EXPECT_TRUE(w.HasRestoreEvents());
    EXPECT_EQ(w.windowTitle().toStdString(), "Archiwizacja lokalna");
    TGuiDriver::SaveScreenshot(&w, "backup_wnd_backup_pl.png");

    w.CopiesFolder = copies;
    TGuiDriver::Clear(w.EDestinationFile);
    TGuiDriver::Click(w.RBSettings);
    EXPECT_EQ(w.EDestinationFile->text().toStdString(), copy);
    Fakes.Boxes->Expect(IDOK, "Archiwum zostało pomyślnie utworzone i zapisane jako " + copy + ".");
    TGuiDriver::Click(w.BBackup);
    EXPECT_EQ(ModeOf(copy), 0600u);

    w.PGC->setCurrentWidget(w.TSRestore);
    Fakes.Dialogs->Expect(copy);
    TGuiDriver::Click(w.SBSourceFile);
    EXPECT_EQ(w.ESourceFile->text().toStdString(), copy);
    TGuiDriver::SaveScreenshot(&w, "backup_wnd_restore_pl.png");

    // Changed after the copy: the seller goes back, the GUI language is kept by the events.
    Settings().SetSellerName("Ktoś inny");
    Settings().SetGUILanguage(1);
    Fakes.Boxes->Expect(IDYES, "przywróci ustawienia programu");
    Fakes.Boxes->Expect(IDOK, "Ustawienia zostały pomyślnie przywrócone");
    TGuiDriver::Click(w.BRestore);
    EXPECT_EQ(Settings().SellerName(), "Pracownia Kowalski");
    EXPECT_EQ(Settings().GUILanguage(), 1);
    TGuiDriver::Click(w.BClose);
  });
  command->trigger();
  EXPECT_TRUE(shown);
  auto* window = tvx::kit::CatalogWindowAs<TBackupWnd>("TBackupWnd");
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->HasRestoreEvents());
  TMySettings onDisk;
  onDisk.LoadFromFile(IniFile());
  EXPECT_EQ(onDisk.SellerName(), "Pracownia Kowalski");
}

TEST_F(BackupRoad, TheOnlineBackupCommandShowsItsWindowWithTheModelFromTheSettings) {
  WriteSettings([](TMySettings& s) {
    s.SetGUILanguage(0);
    s.SetOnlineBackupServiceAddress("https://kopie.example.invalid/");
    s.SetOnlineBackupLogin("jan.kowalski");
  });
  Start();
  QAction* command = Main->Action("AOnlineBackup");
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(command->isEnabled());
  EXPECT_EQ(command->shortcut().toString().toStdString(), "F2");
  tvx::backup::TOnlineBackup& model = tvx::backup::OnlineBackup();
  EXPECT_EQ(model.FServiceURL, "https://kopie.example.invalid/programs/onlinebackup/server.php");
  EXPECT_EQ(model.FLogin, "jan.kowalski");
  EXPECT_EQ(model.FLanguage, 0);
  EXPECT_FALSE(model.FClientVersion.empty());
  ASSERT_TRUE(tvx::companies::OnlineBackupSession().IsLoggedIn);
  EXPECT_FALSE(tvx::companies::OnlineBackupSession().IsLoggedIn());

  bool shown = false;
  Driver.ExpectModal<tvx::backup::TOnlineBackupWnd>([&](tvx::backup::TOnlineBackupWnd& w) {
    shown = true;
    EXPECT_TRUE(model.FOnBeforeRestore && model.FOnAfterRestore);
    EXPECT_EQ(w.windowTitle().toStdString(), "Kopia online [NIEPODŁĄCZONY]");
    EXPECT_TRUE(w.AConnect->isEnabled());
    EXPECT_FALSE(w.AStoreData->isEnabled());
    w.close();
  });
  command->trigger();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(model.FOnBeforeRestore || model.FOnAfterRestore);
}

// A settings copy cut short restores with a warning that names what it lacked as the user finds
// it: the settings window's pages, and the user's words for what no page holds; never a section
// of the settings file ("INVOICE_LIST", "DEMANDTEMPLATE"), in either GUI language.
TEST_F(BackupRoad, ACutSettingsCopyNamesWhatItLackedInTheUsersWords) {
  struct Case {
    int32_t Language;
    const char* Defaults;
    std::vector<std::string> Named;
  };
  const Case cases[] = {
      {0, "mają teraz wartości domyślne", {"Sprzedaż", "wygląd listy faktur", "szablon wydruku wezwania"}},
      {1, "now hold their defaults", {"Sale", "the invoice list's look", "the payment demand print layout"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Language);
    StartWith([&](TMySettings& s) {
      s.SetGUILanguage(c.Language);
      s.SetSellerName("Pracownia Kowalski");
    });
    std::string text;
    std::vector<std::string> sections;
    Driver.ExpectModal<TBackupWnd>([&](TBackupWnd& w) {
      TGuiDriver::Click(w.RBSettings);
      const std::string copy = w.EDestinationFile->text().toStdString();
      Fakes.Boxes->Expect(IDOK);
      TGuiDriver::Click(w.BBackup);
      const std::string bytes = ReadWholeFile(copy);
      sections = SectionsOf(bytes);
      // Cut where the seller's data ends: what follows it is missing.
      const std::size_t cut = bytes.find("[DEFAULT_INVOICE]");
      ASSERT_NE(cut, std::string::npos);
      WriteWholeFile(copy, bytes.substr(0, cut), 0600);

      w.PGC->setCurrentWidget(w.TSRestore);
      Fakes.Dialogs->Expect(copy);
      TGuiDriver::Click(w.SBSourceFile);
      Fakes.Boxes->Expect(IDYES);
      Fakes.Boxes->Expect(IDOK, c.Defaults);
      TGuiDriver::Click(w.BRestore);
      ASSERT_FALSE(Fakes.Boxes->Shown().empty());
      text = Fakes.Boxes->Shown().back().Text;
      TGuiDriver::Click(w.BClose);
    });
    Main->Action("ABackup")->trigger();
    EXPECT_TRUE(Fakes.Boxes->Done());
    EXPECT_EQ(Settings().SellerName(), "Pracownia Kowalski");
    for (const std::string& name : c.Named) EXPECT_NE(text.find(name), std::string::npos) << name << ": " << text;
    ASSERT_GT(sections.size(), 20u);
    for (const std::string& section : sections) {
      // "PDF" is the settings page's own caption.
      if (section == "PDF") continue;
      EXPECT_EQ(text.find(section), std::string::npos) << section << ": " << text;
    }
  }
}

// Without a service address the online backup says where it is typed: the settings window's page
// and field, reached once the window is closed, not a section and key of the settings file.
TEST_F(BackupRoad, TheOnlineBackupWithoutAnAddressNamesTheSettingsField) {
  struct Case {
    int32_t Language;
    const char* Place;
  };
  const Case cases[] = {
      {0, "Zamknij to okno i wpisz adres w ustawieniach: Narzędzia → Ustawienia... → Baza danych → Kopia zapasowa "
          "online → Adres usługi."},
      {1, "Close this window and enter the address in the settings: Tools → Settings... → Database → Online backup "
          "→ Service address."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Language);
    StartWith([&](TMySettings& s) {
      s.SetGUILanguage(c.Language);
      s.SetOnlineBackupLogin("jan.kowalski");
    });
    std::string text;
    Driver.ExpectModal<tvx::backup::TOnlineBackupWnd>([&](tvx::backup::TOnlineBackupWnd& w) {
      Fakes.Boxes->Expect(IDOK);
      TGuiDriver::Click(w.SBConnect);
      ASSERT_FALSE(Fakes.Boxes->Shown().empty());
      text = Fakes.Boxes->Shown().back().Text;
      EXPECT_FALSE(tvx::backup::OnlineBackup().IsLoggedIn());
      w.close();
    });
    Main->Action("AOnlineBackup")->trigger();
    EXPECT_TRUE(Fakes.Boxes->Done());
    EXPECT_NE(text.find(c.Place), std::string::npos) << text;
    for (const char* key : {"ONLINEBACKUP", "ServiceAddress"}) EXPECT_EQ(text.find(key), std::string::npos) << text;
  }
}

// The service's whole address typed in the settings (with its path) is the address the program
// posts to, the path not added twice: the user connects.
TEST_F(BackupRoad, TheOnlineBackupConnectsWithTheServicesWholeAddress) {
  tvx::backup::testing::TOnlineBackupService service;
  service.Account("jan.kowalski", "Tajne123");
  WriteSettings([&](TMySettings& s) {
    s.SetGUILanguage(0);
    s.SetOnlineBackupServiceAddress(service.Endpoint());
    s.SetOnlineBackupLogin("jan.kowalski");
  });
  Start();
  tvx::backup::TOnlineBackup& model = tvx::backup::OnlineBackup();
  EXPECT_EQ(model.FServiceURL, service.Endpoint());
  // The client trusts the stand-in's certificate; the address it posts to is the model's.
  service.Prepare(tvx::backup::OnlineBackupClient());
  tvx::backup::OnlineBackupClient().FServiceURL.clear();

  bool connected = false;
  Driver.ExpectModal<tvx::backup::TOnlineBackupWnd>([&](tvx::backup::TOnlineBackupWnd& w) {
    Driver.ExpectModal<tvx::backup::TOnlineBackupPasswordWnd>([](tvx::backup::TOnlineBackupPasswordWnd& prompt) {
      TGuiDriver::Type(prompt.EPassword, QStringLiteral("Tajne123"));
      TGuiDriver::Click(prompt.BOK);
    });
    TGuiDriver::Click(w.SBConnect);
    TGuiDriver::ProcessEvents();
    connected = model.IsLoggedIn();
    EXPECT_EQ(w.windowTitle().toStdString(), "Kopia online [PODŁĄCZONY]");
    TGuiDriver::Click(w.SBDisconnect);
    w.close();
  });
  Main->Action("AOnlineBackup")->trigger();
  EXPECT_TRUE(connected);
  EXPECT_TRUE(Fakes.Boxes->Shown().empty()) << Fakes.Boxes->Shown().front().Text;
  EXPECT_FALSE(service.Posts().empty());
}

} // namespace
