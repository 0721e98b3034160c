// Road tests: a change the program confirms is on disk when it says so. A CSV import, the e-mail
// settings saved from the send window's settings window and a restore from a backup copy, each
// followed by a stop without closing (the company's files as a kill at that moment leaves them)
// and a new start, which finds the change; the restore also leaves the rescue copy of what it
// replaced, named in its message.
#include "app/fixture/startup_fixture.h"
#include "core/basics/whole_file.h"
#include "core/objects/property_ids.h"
#include "features/backup/rules/backup_controller.h"
#include "features/csv/rules/csv_configuration.h"
#include "features/csv/windows/csv_wnd.h"
#include "features/mail/windows/email_settings_page.h"
#include "features/mail/windows/send_email_wnd.h"
#include "ui/kit/prompter.h"
#include "ui/kit/services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Dbstorage::DBStorage;
using tvx::kit::testing::TGuiDriver;
using tvx::kit::testing::TScriptedMessageBoxes;

namespace {

// The scripted boxes that, at the first box holding `At`, keep the company's files as they lie on
// disk at that moment: what a kill while the box is up leaves.
class TKillAtBox : public TScriptedMessageBoxes {
public:
  int Show(QWidget* owner, const std::string& caption, const std::string& text, unsigned flags) override {
    if (!Killed && !At.empty() && text.find(At) != std::string::npos) {
      Killed = true;
      for (const std::string& file : Files) Left[file] = TryReadWholeFile(file);
    }
    return TScriptedMessageBoxes::Show(owner, caption, text, flags);
  }
  void KillNow() {
    At.clear();
    Killed = true;
    for (const std::string& file : Files) Left[file] = TryReadWholeFile(file);
  }

  std::string At;
  std::vector<std::string> Files;
  bool Killed = false;
  std::map<std::string, std::optional<std::string>> Left;
};

class ConfirmedChangesRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  ConfirmedChangesRoad() {
    Program.Company = [](TMySettings& s) { s.SetHintsAsShown(); };
    Program.InSetUp = false;
    Program.HintsAsInANewCompany = false;
  }
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    DataDirectory();
    StoreCustomer("Firma zapisana");
    DBStorage().SetBackupSignature(std::string(CurrentBackupSignature));
    DBStorage().SaveToFile(DataFile(), false);
    Dbstorage::ResetDBStorage();
    Start();
  }
  // Every start's message boxes stop the program where the test kills it.
  void BeforeStart() override {
    auto boxes = std::make_unique<TKillAtBox>();
    Boxes = boxes.get();
    Boxes->Files = {DataFile(), Dbstorage::TStorageJournal::JournalFileOf(DataFile()), IniFile()};
    tvx::kit::KitServices().SetMessageBoxes(std::move(boxes));
    Fakes.Boxes = Boxes; // checked at the end as the fakes' own boxes are
  }
  void AfterStop() override { tvx::csv::ResetCsvExchangeUtility(); }
  // The program stopped without its closing, its files as the kill left them, then started anew.
  void StartAfterTheKill() {
    ASSERT_TRUE(Boxes->Killed) << "the moment of the kill came";
    EXPECT_TRUE(Boxes->Done());
    const std::map<std::string, std::optional<std::string>> left = Boxes->Left;
    Stop();
    Restart();
    for (const auto& [file, bytes] : left) {
      fs::remove(file);
      if (bytes) WriteWholeFile(file, *bytes, 0600);
    }
    Start();
  }
  static std::vector<std::string> CustomerNames() {
    std::vector<std::string> names;
    const Dbstorage::TGlobalContainer* table = DBStorage().ContainerByType(otCustomer);
    for (uint32_t i = 0; table && i < table->Count(); ++i)
      names.push_back(table->GetObject(i)->PropertyById(CUSTOMER_NAME)->AsText());
    return names;
  }
  static bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  TKillAtBox* Boxes = nullptr;
};

TEST_F(ConfirmedChangesRoad, ACsvImportIsThereAfterAKillAtItsSuccessMessage) {
  const std::string csv = DataFolder() + "nowi.csv";
  WriteWholeFile(csv, "Hurtownia Nowa,5260250995\r\nSklep Drugi,7740001454\r\n", 0600);
  TCsvWndEx window;
  window.SetExchangeUtility(CsvExchangeUtility());
  window.show();
  TGuiDriver::ProcessEvents();
  TGuiDriver::Choose(TGuiDriver::Find<QComboBox>(&window, "CBOperationType"), QStringLiteral("import"));
  TGuiDriver::Choose(TGuiDriver::Find<QComboBox>(&window, "CBImportMode"), QStringLiteral("dodaj nowe"));
  TGuiDriver::Find<QCheckBox>(&window, "CBHeadingRow")->setChecked(false);
  auto* list = TGuiDriver::Find<QListWidget>(&window, "ColumnsList");
  for (int i = 0; i < list->count(); ++i) {
    const unsigned id = list->item(i)->data(Qt::UserRole).toUInt();
    list->item(i)->setCheckState(id == CUSTOMER_NAME || id == CUSTOMER_NIP ? Qt::Checked : Qt::Unchecked);
  }
  TGuiDriver::Find<QLineEdit>(&window, "EFile")->setText(QString::fromStdString(csv));
  Boxes->Expect(IDYES, "ZALECA SIĘ UPRZEDNIE WYKONANIE KOPII");
  Boxes->Expect(IDOK, "Zaimportowano 2 rekordy");
  Boxes->At = "Zaimportowano";
  ASSERT_TRUE(TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&window, "BExecute")));
  window.hide();
  ASSERT_TRUE(Holds(CustomerNames(), "Sklep Drugi"));

  StartAfterTheKill();
  const std::vector<std::string> names = CustomerNames();
  EXPECT_TRUE(Holds(names, "Firma zapisana"));
  EXPECT_TRUE(Holds(names, "Hurtownia Nowa"));
  EXPECT_TRUE(Holds(names, "Sklep Drugi"));
}

TEST_F(ConfirmedChangesRoad, EmailSettingsSavedFromTheSendWindowAreThereAfterAKill) {
  Settings().SetConfigureSMTP(true);
  Settings().SetEmailLogin("jan");
  Settings().SetEmailHost("smtp.example.pl");
  Settings().SetEmailFrom("jan@example.pl");
  bool saved = false;
  Driver.ExpectModal<TSendEmailWndEx>([&](TSendEmailWndEx& send) {
    Driver.ExpectModal<TEmailSettingsWnd>([&](TEmailSettingsWnd& w) {
      TGuiDriver::Type(w.SettingsPage->EReplyTo, QStringLiteral("biuro@example.pl"));
      Boxes->Expect(IDYES, "zostaną zapamiętane w ustawieniach programu");
      TGuiDriver::Click(w.BSave);
      saved = w.ModalResult() == mrOk;
    });
    TGuiDriver::Click(send.BSettings);
    // Killed while the send window is still open, right after "Zapisz".
    Boxes->KillNow();
    TGuiDriver::Click(send.BCancel);
  });
  SendEmailWndEx().ShowModal();
  ASSERT_TRUE(saved);

  StartAfterTheKill();
  EXPECT_EQ(Settings().EmailReplyTo(), "biuro@example.pl");
  EXPECT_EQ(Settings().EmailHost(), "smtp.example.pl");
}

TEST_F(ConfirmedChangesRoad, ARestoreIsThereAfterAKillAtItsMessageAndKeepsWhatItReplaced) {
  // The copy: another store of one customer.
  const std::string copy = DataFolder() + "kopia.bck";
  {
    Dbstorage::TDBStorage other;
    other.SetStorageSignature(MyApp().VersionSign());
    other.SetBackupSignature(MyApp().ArchiveVersionSign());
    std::unique_ptr<TBasicDataObject> customer = CreateDataObject(otCustomer, /*withoutParts=*/true);
    customer->PropertyById(CUSTOMER_NAME)->SetAsText("Firma z kopii");
    other.Insert(*customer);
    other.SaveToFile(copy, /*zip=*/true);
  }
  // Entered since the copy, saved through the journal.
  StoreCustomer("Wpisana po kopii");
  ASSERT_TRUE(SaveDataFile(/*silent=*/true));
  const std::string rescue = DataFile() + "_bck";

  tvx::backup::TBackupController controller(tvx::kit::DefaultPrompter());
  ASSERT_TRUE(controller.ChooseSource(copy));
  Boxes->Expect(IDYES, "przywróci całą bazę danych");
  Boxes->Expect(IDOK, "zachowano w folderze firmy jako " + rescue + ".");
  Boxes->At = "Baza danych została pomyślnie przywrócona";
  controller.Restore({});
  EXPECT_EQ(CustomerNames(), std::vector<std::string>{"Firma z kopii"});
  // The rescue copy is a storage stream the restore takes back: it holds what was replaced.
  ASSERT_TRUE(fs::exists(rescue));
  Dbstorage::TDBStorage kept;
  kept.SetStorageSignature(MyApp().VersionSign());
  kept.LoadFromFile(rescue);
  EXPECT_EQ(kept.Count(otCustomer), 2u) << "the customer entered since the copy included";

  StartAfterTheKill();
  EXPECT_EQ(CustomerNames(), std::vector<std::string>{"Firma z kopii"});
  EXPECT_TRUE(fs::exists(rescue));
}

} // namespace
