// The company manager's dialogue over a temporary data root, with scripted windows and boxes.
#include "app/companies/multi_company_gui.h"

#include "app/companies/companies_ports.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/basics/whole_file.h"
#include "core/storage/multi_storage.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace tvx::companies;
using tvx::TPromptKind;
using tvx::testing::TScriptedPrompter;

namespace {

namespace fs = std::filesystem;

// The windows answer from queues; a window the test did not script fails it and cancels.
class TFakeWindows : public ICompanyWindows {
public:
  // The default stands for a press of the switch button, so a test in single mode goes straight on
  // to SingleToMultipleAnswer.
  bool SingleCompanyAnswer = true;
  TSingleToMultipleChoice SingleToMultipleAnswer = TSingleToMultipleChoice::None;
  // One queue serves both windows, so the names stand in the order the windows open. A nullopt
  // entry is Cancel, while an empty queue means a window the test did not expect.
  std::deque<std::optional<std::string>> Names; // TNewCompanyParamsWnd, TEditCompanyWnd
  std::deque<std::optional<TNewCompanyAnswer>> NewCompanies;
  // The companies window's script: the user's clicks on the presenter, then its choice.
  std::function<TCompaniesChoice(TMultipleCompaniesPresenter&, TMultiStorageItem*&)> Companies;
  TMultipleToSingleAnswer ToSingle;
  std::vector<bool> SwitchOnlyAllowed;
  // The name each window opened with, from both name windows and the new company window, in the
  // order shown; a name refused and offered again appears here twice.
  std::vector<std::string> NamesShown;

  bool SingleCompany() override { return SingleCompanyAnswer; }
  TSingleToMultipleChoice SingleToMultiple(bool switchOnlyAllowed) override {
    SwitchOnlyAllowed.push_back(switchOnlyAllowed);
    return SingleToMultipleAnswer;
  }
  std::optional<std::string> NewCompanyParams(const std::string& name) override { return NextName(name); }
  TCompaniesChoice MultipleCompanies(TMultipleCompaniesPresenter& presenter, TMultiStorageItem*& selected) override {
    // The fake does what the real window does on show. A script that returns presenter.Choice()
    // therefore reports only what was clicked during this showing.
    presenter.Reset();
    // No script means the window is closed without a choice. Unlike the queues, this does not fail
    // the test.
    if (!Companies) return TCompaniesChoice::None;
    return Companies(presenter, selected);
  }
  TMultipleToSingleAnswer MultipleToSingle() override { return ToSingle; }
  std::optional<std::string> EditCompany(const std::string& description) override { return NextName(description); }
  std::optional<TNewCompanyAnswer> NewCompany(const TNewCompanyAnswer& start) override {
    NamesShown.push_back(start.Name);
    if (NewCompanies.empty()) {
      // ADD_FAILURE marks the test failed and runs on, which FAIL cannot do in a function that
      // returns a value. The Cancel returned next also ends an ask-again loop, which would
      // otherwise keep reopening the window.
      ADD_FAILURE() << "unexpected new company window";
      return std::nullopt;
    }
    // Copied before the pop, since pop_front destroys the element that front() refers to.
    auto answer = NewCompanies.front();
    NewCompanies.pop_front();
    return answer;
  }

private:
  std::optional<std::string> NextName(const std::string& shown) {
    NamesShown.push_back(shown);
    if (Names.empty()) {
      ADD_FAILURE() << "unexpected name window";
      return std::nullopt;
    }
    auto name = Names.front();
    Names.pop_front();
    return name;
  }
};

// Each test gets its own data root, storage and manager. The handlers write the manager's events
// into Events in the order raised, so one comparison checks both which events came and their
// sequence.
class MultiCompanyGUITest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string,
    // and afterwards it holds the path of the folder made.
    std::string pattern = (fs::temp_directory_path() / "tvx-companies-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // The closing slash lets the tests build paths by plain joining, as in Root + "001/zk.dat",
    // and makes substr(Root.size()) below yield "001/" for a company and an empty string for the
    // root itself.
    Root = pattern + "/";
    Storage.Initialize(Root);
    Storage.Load();
    Manager.OnBeforeModeSwitch = [this](bool&) { Events.push_back("BeforeMode"); };
    Manager.OnAfterModeSwitch = [this](bool& failed) {
      // The folder is read at the moment of the event, so the entry tells where the main window
      // would load from: "AfterMode:001/" for a company, "AfterMode:" for the data root.
      Events.push_back("AfterMode:" + Storage.CurrentDataFolder().substr(Root.size()));
      // With no result left the flag keeps its preset, which counts as a successful reload. Only
      // tests about failure need to fill ReloadResults, with one entry per reload.
      if (!ReloadResults.empty()) {
        failed = ReloadResults.front();
        ReloadResults.pop_front();
      }
    };
    Manager.OnBeforeCompanySwitch = [this](bool&) { Events.push_back("BeforeCompany"); };
    Manager.OnAfterCompanySwitch = [this](bool& failed) {
      Events.push_back("AfterCompany:" + Storage.Selected()->Folder());
      if (!ReloadResults.empty()) {
        failed = ReloadResults.front();
        ReloadResults.pop_front();
      }
    };
    Manager.OnCompaniesChanged = [this] { Events.push_back("Changed"); };
    Manager.OnCompanySwitchFailed = [this](TMultiStorageItem* previous) {
      // The previous company may be null, and the entry then ends at the colon.
      Events.push_back("CompanyFailed:" + (previous ? previous->Folder() : std::string()));
    };
    Manager.OnModeSwitchFailed = [this] { Events.push_back("ModeFailed"); };
  }
  void TearDown() override {
    // The port registry is not part of the fixture and outlives the test, while the session
    // provided there refers to a local variable of the test body. It must not stay for the next
    // test.
    tvx::Ports().Withdraw(tvx::companies::kOnlineBackupSessionPort);
    fs::remove_all(Root);
  }

  // Companies on disk in multiple mode, the first selected.
  void MakeCompanies(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      TMultiStorageItem* item = Storage.CreateItem();
      item->SetCompanyDescription(name);
      ASSERT_TRUE(item->SaveInfo());
      // The contents differ by company, and the file lets a test see whether a company's data
      // survives an operation on its info.
      WriteWholeFile(item->Directory() + "zk.dat", "data of " + name, 0600);
    }
    // Mode and selection are set before the list file is saved, so that the file on disk agrees
    // with the storage when the dialogue starts.
    Storage.SetMode(TMultiStorage::kModeMulti);
    Storage.Select(Storage.GetItem(0));
    ASSERT_TRUE(Storage.SaveInfo(false));
  }
  std::string ListFile() const { return ReadWholeFile(Root + "multistorage.info"); }
  // The overload with arguments keeps the test on its own storage, boxes and windows instead of
  // the program's.
  void Run() { Manager.Execute(Storage, Prompter, Windows); }

  std::string Root;
  TMultiStorage Storage;
  TMultiCompanyGUI Manager;
  TScriptedPrompter Prompter;
  TFakeWindows Windows;
  std::vector<std::string> Events;
  std::deque<bool> ReloadResults;
};

TEST_F(MultiCompanyGUITest, SwitchOnlyIsImpossibleWithoutCompanies) {
  // The fake gives this answer although the choice was not allowed, so the test covers the
  // manager's own refusal and not just the disabled choice in the window.
  Windows.SingleToMultipleAnswer = TSingleToMultipleChoice::SwitchOnly;
  Run();
  EXPECT_EQ(Windows.SwitchOnlyAllowed, std::vector<bool>{false});
  EXPECT_EQ(Storage.Mode(), TMultiStorage::kModeSingle);
  EXPECT_TRUE(Events.empty());
  EXPECT_FALSE(fs::exists(Root + "multistorage.info"));
}

TEST_F(MultiCompanyGUITest, CancelAtTheNameChangesNothing) {
  Windows.SingleToMultipleAnswer = TSingleToMultipleChoice::CreateWithImport;
  Windows.Names = {std::nullopt};
  Run();
  EXPECT_EQ(Storage.Mode(), TMultiStorage::kModeSingle);
  EXPECT_EQ(Storage.GetCount(), 0u);
  EXPECT_TRUE(Events.empty());
  // The name is asked before anything is created, so Cancel leaves no folder behind.
  EXPECT_FALSE(fs::exists(Root + "001"));
}

TEST_F(MultiCompanyGUITest, SingleToSeveralWithImportCopiesTheFilesAndOpensTheCompany) {
  WriteWholeFile(Root + "zk.dat", "the store", 0600);
  WriteWholeFile(Root + "zk.ini", "[GENERAL]\n", 0600);
  Windows.SingleToMultipleAnswer = TSingleToMultipleChoice::CreateWithImport;
  Windows.Names = {std::string("Moja firma")};
  Prompter.Expect(TPromptKind::Question, kManagerSection, "StmCreateWithImportPrompt", true);
  Run();
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(Storage.Mode(), TMultiStorage::kModeMulti);
  ASSERT_NE(Storage.Selected(), nullptr);
  EXPECT_EQ(Storage.Selected()->Folder(), "001");
  EXPECT_EQ(Storage.Selected()->CompanyDescription(), "Moja firma");
  EXPECT_EQ(ReadWholeFile(Root + "001/zk.dat"), "the store");
  EXPECT_EQ(ReadWholeFile(Root + "001/zk.ini"), "[GENERAL]\n");
  // The after-event already sees 001/ as the current folder: the files are copied and the company
  // selected before the main window is told to load.
  EXPECT_EQ(Events, (std::vector<std::string>{"BeforeMode", "AfterMode:001/"}));
  EXPECT_NE(ListFile().find("Mode=2"), std::string::npos);
  EXPECT_NE(ListFile().find("SelectedItem=001"), std::string::npos);
}

TEST_F(MultiCompanyGUITest, AFailedModeSwitchLoadsTheSingleCompanyAgain) {
  Windows.SingleToMultipleAnswer = TSingleToMultipleChoice::CreateEmpty;
  Windows.Names = {std::string("Nowa")};
  Prompter.Expect(TPromptKind::Question, kManagerSection, "StmCreateEmptyPrompt", true);
  // The first reload, of the new company, fails; the second, of the data root, succeeds.
  // ModeFailed follows only after the way back, and the list file is not written at all.
  ReloadResults = {true, false};
  Run();
  EXPECT_EQ(Storage.Mode(), TMultiStorage::kModeSingle);
  EXPECT_EQ(Events, (std::vector<std::string>{"BeforeMode", "AfterMode:001/", "AfterMode:", "ModeFailed"}));
  EXPECT_FALSE(fs::exists(Root + "multistorage.info"));
}

TEST_F(MultiCompanyGUITest, ANameTakenWithoutRegardToCaseIsAskedAgain) {
  MakeCompanies({"Firma Ąb"});
  Windows.Companies = [](TMultipleCompaniesPresenter& presenter, TMultiStorageItem*&) {
    presenter.New();
    return presenter.Choice();
  };
  // The two names differ only in case, including the non-ASCII letter, so comparing with ASCII
  // folding alone would let the duplicate through. The nullopt then cancels the reopened window
  // and ends the loop.
  Windows.NewCompanies = {TNewCompanyAnswer{TNewCompanyChoice::Empty, "FIRMA ąB", ""}, std::nullopt};
  Prompter.Expect(TPromptKind::Error, kCompaniesWndSection, "ErrorCompanyAlreadyExists");
  Run();
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(Windows.NamesShown, (std::vector<std::string>{"", "FIRMA ąB"}));
  EXPECT_EQ(Storage.GetCount(), 1u);
  EXPECT_TRUE(Events.empty());
}

TEST_F(MultiCompanyGUITest, EditingChecksTheOtherCompaniesNamesButItsOwn) {
  MakeCompanies({"Firma A", "Firma B"});
  TMultiStorageItem* second = Storage.GetItem(1);
  Windows.Companies = [second](TMultipleCompaniesPresenter& presenter, TMultiStorageItem*&) {
    presenter.Edit(second);
    return presenter.Choice();
  };
  // "firma a" collides with the first company and is refused. "FIRMA B" matches only the edited
  // company itself, which the check leaves out, so a change of case alone is accepted.
  Windows.Names = {std::string("firma a"), std::string("FIRMA B")};
  Prompter.Expect(TPromptKind::Error, kCompaniesWndSection, "ErrorCompanyAlreadyExists");
  Run();
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(second->CompanyDescription(), "FIRMA B");
  EXPECT_NE(ReadWholeFile(Root + "002/info").find("FIRMA B"), std::string::npos);
  // The window was shown twice, but the change is announced once.
  EXPECT_EQ(Events, std::vector<std::string>{"Changed"});
}

TEST_F(MultiCompanyGUITest, DeletingTheCurrentCompanyChangesNothing) {
  MakeCompanies({"A", "B"});
  TMultipleCompaniesPresenter presenter(Storage, Prompter, Windows);
  Prompter.Expect(TPromptKind::Error, kCompaniesWndSection, "ErrorDeletingActiveCompany");
  // MakeCompanies selects the first company, so this is the current one. The refusal is an error
  // box with no question before it.
  presenter.Delete(Storage.Selected());
  EXPECT_EQ(presenter.Choice(), TCompaniesChoice::None);
  EXPECT_EQ(Storage.GetCount(), 2u);
  EXPECT_TRUE(fs::exists(Root + "001/info"));
}

TEST_F(MultiCompanyGUITest, DeletingAnotherCompanyDropsItsInfoAndKeepsItsData) {
  MakeCompanies({"A", "B"});
  Windows.Companies = [this](TMultipleCompaniesPresenter& presenter, TMultiStorageItem*&) {
    presenter.Delete(Storage.GetItem(1));
    return presenter.Choice();
  };
  Prompter.Expect(TPromptKind::Question, kCompaniesWndSection, "DeleteCompanyPrompt", true);
  Run();
  EXPECT_EQ(Storage.GetCount(), 1u);
  EXPECT_FALSE(fs::exists(Root + "002/info"));
  // Only the info file goes, which is enough to take the folder off the list; the company's store
  // stays on disk.
  EXPECT_TRUE(fs::exists(Root + "002/zk.dat"));
  EXPECT_EQ(Events, std::vector<std::string>{"Changed"});
  EXPECT_TRUE(Prompter.Shown().front().DefaultNo);
}

TEST_F(MultiCompanyGUITest, OnlineBackupIsAskedFirstAndYesLogsOut) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    Events.clear();
    Storage.SetMode(TMultiStorage::kModeSingle);
    bool loggedIn = true;
    tvx::Ports().Provide<tvx::companies::TOnlineBackupSession>(
        tvx::companies::kOnlineBackupSessionPort,
        {[&loggedIn] { return loggedIn; }, [&loggedIn] { loggedIn = false; }});
    Windows.SingleToMultipleAnswer = TSingleToMultipleChoice::CreateEmpty;
    // Different names keep the second round clear of the name check, whatever the first round left
    // in the storage.
    Windows.Names = {std::string(yes ? "Druga" : "Pierwsza")};
    Prompter.Expect(TPromptKind::Question, kManagerSection, "StmCreateEmptyPrompt", true)
        .Expect(TPromptKind::Question, kManagerSection, "ModeSwitchBackupDisconnectPrompt", yes);
    Run();
    EXPECT_TRUE(Prompter.Done());
    EXPECT_EQ(loggedIn, !yes);
    // On No the manager stops before the first event, so the main window has saved and loaded
    // nothing; on Yes the session is ended and the switch runs.
    EXPECT_EQ(Events.empty(), !yes);
  }
}

TEST_F(MultiCompanyGUITest, AFailedCompanySwitchLoadsThePreviousCompanyAgain) {
  struct Case {
    std::deque<bool> Reloads;
    bool ToldOfSecondFailure;
  };
  for (const Case& c : {Case{{true, false}, false}, Case{{true, true}, true}}) {
    SCOPED_TRACE(c.ToldOfSecondFailure);
    // The second case needs folders 001 and 002 again, so the folders of the first go from the
    // disk and its items from the storage before MakeCompanies runs.
    fs::remove_all(Root + "001");
    fs::remove_all(Root + "002");
    Storage.Load();
    while (Storage.GetCount() > 0) Storage.RemoveItem(Storage.GetItem(0));
    Events.clear();
    MakeCompanies({"A", "B"});
    const std::string listFile = ListFile();
    // Taken after MakeCompanies, since the items of the previous case have been removed and
    // pointers to them are no longer valid.
    TMultiStorageItem* other = Storage.GetItem(1);
    Windows.Companies = [other](TMultipleCompaniesPresenter& presenter, TMultiStorageItem*& selected) {
      selected = other;
      presenter.Open(other);
      return presenter.Choice();
    };
    Prompter.Expect(TPromptKind::Question, kCompaniesWndSection, "OpenCompanyPrompt", true);
    // A failure to open the chosen company is handled by going back; the box appears only when the
    // previous company cannot be loaded either.
    if (c.ToldOfSecondFailure) Prompter.Expect(TPromptKind::Error, kManagerSection, "ErrorReloadingCompany");
    ReloadResults = c.Reloads;
    Run();
    EXPECT_TRUE(Prompter.Done());
    EXPECT_EQ(Storage.Selected(), Storage.GetItem(0));
    EXPECT_EQ(Events,
              (std::vector<std::string>{"BeforeCompany", "AfterCompany:002", "AfterCompany:001", "CompanyFailed:001"}));
    // The text is the same as before the attempt, so the list file still names the company that
    // was open.
    EXPECT_EQ(ListFile(), listFile);
  }
}

TEST_F(MultiCompanyGUITest, OpeningAnotherCompanyWritesTheListFile) {
  MakeCompanies({"A", "B"});
  Windows.Companies = [this](TMultipleCompaniesPresenter& presenter, TMultiStorageItem*& selected) {
    selected = Storage.GetItem(1);
    // False keeps the window open, so the user can go on to choose another company, as the next
    // call does.
    EXPECT_FALSE(presenter.Open(Storage.GetItem(0))) << "the current company is not opened";
    presenter.Open(selected);
    return presenter.Choice();
  };
  Prompter.Expect(TPromptKind::Error, kCompaniesWndSection, "ErrorOpeningActiveCompany")
      .Expect(TPromptKind::Question, kCompaniesWndSection, "OpenCompanyPrompt", true);
  Run();
  EXPECT_EQ(Storage.Selected(), Storage.GetItem(1));
  EXPECT_NE(ListFile().find("SelectedItem=002"), std::string::npos);
  EXPECT_EQ(Events, (std::vector<std::string>{"BeforeCompany", "AfterCompany:002"}));
}

} // namespace
