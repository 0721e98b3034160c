// Road test: the local backup through the main window's command, by control names: the window is
// shown with the restore events bound, a settings copy is made and restored with the GUI language
// kept, the events are unbound afterwards; screenshots of both pages in Polish.
#include "app/companies/companies_ports.h"
#include "app/fixture/startup_fixture.h"
#include "core/basics/whole_file.h"
#include "features/backup/rules/online_backup.h"
#include "features/backup/windows/backup_wnd.h"
#include "features/backup/windows/online_backup_wnd.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

using namespace tvx::kit::testing;
using tvx::backup::TBackupWnd;

namespace {

class BackupRoad : public tvx::app::testing::StartupFixture {
protected:
  void SetUp() override {
    StartupFixture::SetUp();
    WriteSettings([](TMySettings& s) {
      s.SetGUILanguage(0);
      s.SetSellerName("Pracownia Kowalski");
    });
  }
  void TearDown() override {
    Stop();
    StartupFixture::TearDown();
  }
  void Start() {
    Driver.ExpectModal<THTMLTipWnd>([](THTMLTipWnd& tip) { TGuiDriver::Click(tip.BClose); });
    Main = StartProgram();
    ASSERT_TRUE(Main);
    Main->show();
    QTest::qWait(400);
  }
  void Stop() {
    if (!Main) return;
    Main->close();
    TGuiDriver::ProcessEvents();
    StopProgram(Main);
  }
  std::unique_ptr<TQM280XAR17> Main;
};

TEST_F(BackupRoad, ASettingsCopyMadeAndRestoredThroughTheMainWindow) {
  Start();
  QAction* command = Main->Action("ABackup");
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(command->isEnabled());
  EXPECT_EQ(command->text().toStdString(), "Archiwizacja lokalna...");

  const std::string copy = DataFolder() + "Tarvenix - ustawienia - 20240315 1000.ini";
  bool shown = false;
  Driver.ExpectModal<TBackupWnd>([&](TBackupWnd& w) {
    shown = true;
    EXPECT_TRUE(w.HasRestoreEvents());
    EXPECT_EQ(w.windowTitle().toStdString(), "Archiwizacja lokalna");
    TGuiDriver::SaveScreenshot(&w, "backup_wnd_backup_pl.png");

    TGuiDriver::Click(w.RBSettings);
    EXPECT_EQ(w.EDestinationFile->text().toStdString(), copy);
    Fakes.Boxes->Expect(IDOK, "Archiwum zostało pomyślnie utworzone i zapisane.");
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

} // namespace
