// The company manager in the started program: opening a company that another copy locks, or
// whose load raises half-way, loads the previous company again with its store as before, the
// company list file unchanged, and a close writes only its files. Screenshots of the windows.
#include "app/companies/company_windows.h"
#include "app/fixture/startup_fixture.h"
#include "app/main/saving_refusal.h"
#include "core/basics/exceptions.h"
#include "core/basics/whole_file.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

using namespace tvx::kit::testing;

namespace {

namespace fs = std::filesystem;

// The files of a folder with their contents.
std::map<std::string, std::string> FolderFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  // Taking a company's lock can create ".lock", which is no company data, so it stays out of the
  // comparison. Keys are full paths: two results are equal only when the same files hold the same
  // bytes.
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().filename() != ".lock")
      files[entry.path().string()] = ReadWholeFile(entry.path().string());
  return files;
}

// Starts the program over a data folder with two companies: "Firma A" in folder 001, selected, and
// "Firma B" in 002. Tests switch between them through the companies window, with its answers
// scripted beforehand.
class CompaniesRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  CompaniesRoad() {
    // Set in the constructor so that the base SetUp already finds them. The program is started by
    // this class's own SetUp instead, once the companies are on disk.
    Program.WritesSettings = false;
    Program.InSetUp = false;
    Program.HintsAsInANewCompany = false;
  }
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    TMultiStorage& companies = MultiStorage();
    companies.Initialize(DataDirectory());
    for (const char* name : {"Firma A", "Firma B"}) {
      TMultiStorageItem* item = companies.CreateItem();
      item->SetCompanyDescription(name);
      ASSERT_TRUE(item->SaveInfo());
      // A fresh settings object for each company, so that nothing set for the first is carried
      // into the second's file.
      TMySettings& settings = RecreateSettings();
      settings.SetGUILanguage(0);
      settings.SetHintsAsShown();
      settings.SaveToFile(item->Directory() + MyApp().IniFile());
    }
    RecreateSettings();
    companies.SetMode(TMultiStorage::kModeMulti);
    companies.Select(companies.GetItem(0));
    ASSERT_TRUE(companies.SaveInfo(false));
    // Drops the list held in memory, so that the started program reads the companies from the
    // files just saved. The reference taken above is not used after this.
    ResetMultiStorage();
    Start();
  }
  void TearDown() override {
    // Still open only when a failed assertion left the test early; closing it releases the lock.
    if (LockFd >= 0) ::close(LockFd);
    // The flag is not part of the fixture object, so it is cleared here rather than left for the
    // next test.
    SetCompanyLoadFailed(false);
    ProgramRoadFixture::TearDown();
  }
  // Ends with a slash, so a file name can be appended directly.
  std::string Company(const char* folder) const { return DataFolder() + folder + "/"; }
  // The companies command, opening the company of the list's entry.
  // The companies command, opening the company of the list's entry; the boxes that follow the
  // question are answered OK.
  void OpenCompany(int entry, std::initializer_list<const char*> followingBoxes = {}) {
    // All answers are queued before the action is triggered, because the window and its boxes run
    // inside trigger(). Entries count from 0: entry 1 is "Firma B" in folder 002.
    Driver.ExpectModal<TMultipleCompaniesWnd>([entry](TMultipleCompaniesWnd& w) {
      w.CompaniesFrame->CBCompanies->setCurrentIndex(entry);
      w.UpdateControls();
      TGuiDriver::Click(w.BOpen);
    });
    Fakes.Boxes->Expect(IDYES, "Na pewno otworzyć");
    for (const char* box : followingBoxes) Fakes.Boxes->Expect(IDOK, box);
    Main->Action("ACompanies")->trigger();
  }

  int LockFd = -1;
};

TEST_F(CompaniesRoad, AFailedOpeningLoadsThePreviousCompanyAgain) {
  enum class TFailure { Locked, Raises };
  // Both rounds run in one started program, so each has to leave company 001 open, with no lock
  // held, for the next.
  for (const TFailure failure : {TFailure::Locked, TFailure::Raises}) {
    SCOPED_TRACE(failure == TFailure::Locked ? "locked" : "raises");
    StartupHooks().CompanyOpened.clear();
    ASSERT_EQ(MultiStorage().Selected()->Folder(), "001");
    // The store must not be empty: a count of zero could not tell the previous company's data from
    // a store that was merely cleared.
    if (Dbstorage::DBStorage().Count(otCustomer) == 0) StoreCustomer("Kowalski");
    const uint32_t customers = Dbstorage::DBStorage().Count(otCustomer);
    const std::string listFile = ReadWholeFile(DataFolder() + "multistorage.info");
    if (failure == TFailure::Locked) {
      // flock locks belong to the open file description, so this one conflicts with the program's
      // own attempt even though both are in the same process, just as another copy's would.
      LockFd = ::open((Company("002") + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
      ASSERT_EQ(::flock(LockFd, LOCK_EX | LOCK_NB), 0);
    } else {
      StartupHooks().CompanyOpened.push_back([](bool) {
        // Raises for 002 alone, so that loading 001 again afterwards goes through.
        if (MultiStorage().Selected()->Folder() == "002") throw Exception("the load failed half-way");
      });
    }
    // The locked company brings one more box, naming its folder; the raising load is expected to
    // bring none after the question.
    if (failure == TFailure::Locked)
      OpenCompany(1, {"002"});
    else
      OpenCompany(1);
    EXPECT_TRUE(Fakes.Boxes->Done());
    ASSERT_NE(MultiStorage().Selected(), nullptr);
    EXPECT_EQ(MultiStorage().Selected()->Folder(), "001");
    EXPECT_EQ(Dbstorage::DBStorage().Count(otCustomer), customers) << "the store holds the previous company";
    EXPECT_EQ(ReadWholeFile(DataFolder() + "multistorage.info"), listFile);
    EXPECT_EQ(SavingRefusal(/*replacingDataFile=*/true), "");
    // Taken after the failed opening, so the comparison below covers only what the close writes.
    const auto otherFiles = FolderFiles(Company("002"));
    ASSERT_TRUE(CloseApplicationData());
    EXPECT_EQ(FolderFiles(Company("002")), otherFiles) << "the close writes nothing into the other company";
    EXPECT_FALSE(fs::exists(Company("002") + MyApp().DataFile()));
    EXPECT_TRUE(fs::exists(Company("001") + MyApp().DataFile()));
    if (LockFd >= 0) ::close(LockFd);
    // Keeps TearDown from closing the same number again, which may belong to another file by then.
    LockFd = -1;
  }
}

TEST_F(CompaniesRoad, WhenThePreviousCompanyFailsTooSavingIsRefused) {
  // Raises whichever company is opened, so both 002 and the return to 001 fail.
  StartupHooks().CompanyOpened.push_back([](bool) { throw Exception("the load failed half-way"); });
  OpenCompany(1, {"Nie udało się ponownie otworzyć"});
  EXPECT_TRUE(Fakes.Boxes->Done());
  // Asked without replacing the storage file, so a missing rescue copy cannot be the reason for
  // the refusal.
  EXPECT_NE(SavingRefusal(/*replacingDataFile=*/false), "");
  StartupHooks().CompanyOpened.clear();
}

TEST_F(CompaniesRoad, OpeningAnotherCompanyLoadsIt) {
  // Gives 001 a customer, so that the count of 0 below shows the store was really exchanged.
  StoreCustomer("Kowalski");
  OpenCompany(1);
  EXPECT_EQ(MultiStorage().Selected()->Folder(), "002");
  EXPECT_EQ(Dbstorage::DBStorage().Count(otCustomer), 0u);
  // The choice has to reach the list file too, not only the selection in memory.
  EXPECT_NE(ReadWholeFile(DataFolder() + "multistorage.info").find("SelectedItem=002"), std::string::npos);
  EXPECT_NE(Main->windowTitle().toStdString().find("Firma B"), std::string::npos);
}

TEST_F(CompaniesRoad, TheWindowsInPolish) {
  struct Shot {
    const char* ClassName;
    const char* File;
  };
  const Shot shots[] = {
      {"TSingleCompanyWnd", "company_single.png"},
      {"TSingleToMultipleCompaniesWnd", "company_single_to_multiple.png"},
      {"TNewCompanyParamsWnd", "company_new_params.png"},
      {"TMultipleCompaniesWnd", "company_multiple.png"},
      {"TMultipleToSingleCompanyWnd", "company_multiple_to_single.png"},
      {"TNewCompanyWnd", "company_new.png"},
      {"TEditCompanyWnd", "company_edit.png"},
      {"TLoadingCompanyWnd", "company_loading.png"},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.ClassName);
    auto* window = tvx::kit::CatalogWindowAs<TBaseForm>(shot.ClassName);
    ASSERT_NE(window, nullptr);
    window->show();
    EXPECT_FALSE(window->windowTitle().isEmpty());
    TGuiDriver::SaveScreenshot(window, shot.File);
    // The catalog may hand out the same window again, so each is left hidden.
    window->hide();
  }
  auto* companies = tvx::kit::CatalogWindowAs<TMultipleCompaniesWnd>("TMultipleCompaniesWnd");
  companies->show();
  EXPECT_EQ(companies->CompaniesFrame->CBCompanies->count(), 2);
  EXPECT_EQ(companies->CompaniesFrame->CBCompanies->currentText().toStdString(), "Firma A");
  EXPECT_EQ(companies->BOpen->text().toStdString(), "Otwórz");
  companies->hide();
}

TEST_F(CompaniesRoad, NewCompanyWindowEnablesOKByNameAndFolder) {
  auto* window = tvx::kit::CatalogWindowAs<TNewCompanyWnd>("TNewCompanyWnd");
  window->SetChoice(tvx::companies::TNewCompanyChoice::Empty);
  window->show();
  EXPECT_FALSE(window->BOK->isEnabled());
  // The blanks around the name are deliberate: the name read back at the end has to come without
  // them.
  TGuiDriver::Type(window->EName, QStringLiteral("  Firma C "));
  EXPECT_TRUE(window->BOK->isEnabled());
  // Importing from a folder adds a second condition: the name alone enabled OK for an empty
  // company, but now the folder has to be filled in as well.
  TGuiDriver::Click(window->RBImportFromDirectory);
  EXPECT_FALSE(window->BOK->isEnabled()) << "a folder is needed";
  EXPECT_TRUE(window->EImportDirectory->isEnabled());
  TGuiDriver::Type(window->EImportDirectory, QStringLiteral("/tmp"));
  EXPECT_TRUE(window->BOK->isEnabled());
  EXPECT_EQ(window->GetCompanyName(), "Firma C");
  window->hide();
}

} // namespace
