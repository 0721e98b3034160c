// The online backup window offscreen, by control names, against the stand-in service: connect
// through the password prompt, the rows' texts and images, the subfolder filter, deletion and
// protection with their questions, an aborted store, saving a retrieved archive; the enabling
// table and the dialogs.
#include "features/backup/windows/online_backup_wnd.h"

#include "core/base/settings.h"
#include "core/basics/testing/temp_folder.h"
#include "core/basics/whole_file.h"
#include "core/objects/object_exceptions.h"
#include "core/storage/db_storage.h"
#include "core/storage/zip_stream.h"
#include "core/textconv/base64.h"
#include "core/translation/testing/language_fixture.h"
#include "features/backup/rules/online_backup_rules.h"
#include "features/backup/rules/testing/online_backup_service.h"
#include "features/backup/windows/backup_module.h"
#include "features/backup/windows/online_backup_dialogs.h"
#include "ui/kit/progress_wnd.h"
#include "ui/kit/small_dialogs.h"
#include "ui/kit/testing/fake_app_services.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

using namespace tvx::backup;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;
using tvx::backup::testing::FieldOf;
using tvx::backup::testing::TOnlineBackupService;
namespace fs = std::filesystem;

namespace {

// Each case is compared as a whole set of names, so an action that is wrongly enabled fails it
// just as one that is wrongly disabled does.
TEST(OnlineBackupRules, EnablingFollowsLoginPasswordAndSelection) {
  struct Case {
    bool LoggedIn;
    bool HasPassword;
    int Selected;
    std::vector<std::string> Enabled; // every other action disabled
  };
  // Logged out, the password and the selection count for nothing: two selected rows enable no more
  // than none do. Logged in, one row enables retrieving, restoring and the description besides
  // deletion and protection, while three rows keep just deletion and the two protection actions.
  // The password decides which of ACreatePassword and AResetPassword is enabled.
  const Case cases[] = {
      {false, false, 0, {"AConnect", "ARemindPassword", "AHelp"}},
      {false, true, 2, {"AConnect", "ARemindPassword", "AHelp"}},
      {true, false, 0, {"ADisconnect", "AStoreData", "AStoreSettings", "AList", "ACreatePassword", "AHelp"}},
      {true,
       true,
       1,
       {"ADisconnect", "AStoreData", "AStoreSettings", "AList", "ARetrieve", "ARestore", "ADescription", "ADelete",
        "ALock", "AUnlock", "AResetPassword", "AHelp"}},
      {true,
       false,
       3,
       {"ADisconnect", "AStoreData", "AStoreSettings", "AList", "ADelete", "ALock", "AUnlock", "ACreatePassword",
        "AHelp"}},
  };
  // An action has to be named here to be checked at all; a new one left out would pass unnoticed
  // whatever its state.
  const char* all[] = {"AConnect",     "ADisconnect",     "AStoreData",     "AStoreSettings",  "ARetrieve",
                       "ARestore",     "ADelete",         "AList",          "ALock",           "AUnlock",
                       "ADescription", "ACreatePassword", "AResetPassword", "ARemindPassword", "AHelp"};
  for (const Case& c : cases) {
    const TOnlineBackupControls controls = OnlineBackupControlsFor(c.LoggedIn, c.HasPassword, c.Selected);
    std::vector<std::string> enabled, expected = c.Enabled;
    for (const char* action : all)
      if (ActionEnabled(controls, action)) enabled.emplace_back(action);
    // Both lists are sorted because the cases group the actions by meaning, not in the order of
    // the array above.
    std::sort(enabled.begin(), enabled.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(enabled, expected) << c.LoggedIn << c.HasPassword << c.Selected;
    // The reset button is shown by the password alone, also in the logged-out case that has one.
    EXPECT_EQ(controls.ResetPasswordShown, c.HasPassword);
  }
}

TEST(OnlineBackupRules, RowTexts) {
  // Anything above zero shows at least 1K. Of 1536 bytes, exactly one and a half K, 1K is shown,
  // but of 2047 bytes 2K, so neither cutting the fraction off nor rounding halves up gives these
  // texts.
  const std::pair<int32_t, const char*> sizes[] = {
      {1536, "1K"}, {100, "1K"}, {0, "0K"}, {2047, "2K"}, {1023 * 1024, "1023K"}};
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(SizeText(bytes), text) << bytes;
  TRemoteArchive archive;
  // A new archive, unlocked and with no type set, has the first image; type 2 and the lock
  // together give image 3. Image 2, a protected data archive, is checked through the window in the
  // protection test.
  EXPECT_EQ(StateImageOf(archive), 0);
  archive.FFileType = 2;
  archive.FLocked = true;
  EXPECT_EQ(StateImageOf(archive), 3);
  EXPECT_EQ(TransferPercent(50, 200), 25);
  // A total of zero counts as finished, which also avoids a division by zero.
  EXPECT_EQ(TransferPercent(7, 0), 100);
}

// One service runs for the whole suite and is reset before each test. The client, the model, the
// settings and the window catalog are shared by the process, so SetUp puts them into a known state
// and TearDown clears what a test left. A test first describes the service's content, then
// connects, selects rows and triggers actions by name. Boxes and dialogs must be expected before
// the action that opens them.
class OnlineBackupWindow : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Service = new TOnlineBackupService; }
  static void TearDownTestSuite() {
    delete Service;
    Service = nullptr;
  }
  void SetUp() override {
    EnsureApplication();
    RecreateSettings();
    // The catalog is emptied before the registrations, so that each test gets a newly made window
    // and not one that still holds the rows or the filter of the test before.
    ResetWindowCatalog();
    RegisterOnlineBackupWindows();
    // TValueWnd is registered separately, as it is a general dialog of the kit and not one of the
    // backup's own windows.
    RegisterWindowClass("TValueWnd", [] { return new TValueWnd; });
    Service->Reset();
    TOnlineBackupClient& client = tvx::backup::OnlineBackupClient();
    // An empty login answer puts the shared client back to logged out, whatever the test before
    // left in it.
    client.ParseLoginAnswer({});
    Service->Prepare(client);
    // The prompt and the errors go through the program's own dialog and message box, so the tests
    // can answer and count them as a user would see them.
    client.FPasswordPrompt = &AskAccountPassword;
    client.FShowError = [](const std::string& message) { ErrorMsg(message); };
    // The fields are set again for each test, since the model outlives the fixture and some tests
    // change it, as the one that clears the address does.
    TOnlineBackup& model = OnlineBackup();
    model.FServiceURL = Service->Endpoint();
    model.FLogin = "jan";
    model.FClientVersion = "TVX100";
    model.FLanguage = 0;
    Window = CatalogWindowAs<TOnlineBackupWnd>("TOnlineBackupWnd");
    // A fatal failure here makes the framework skip the test's body, so the tests use Window
    // without checking it again.
    ASSERT_NE(Window, nullptr);
    Window->show();
    TGuiDriver::ProcessEvents();
  }
  // This runs before the fixture's members are destroyed, so the windows go while the fake
  // services are still there. The windows are destroyed before the catalog that made them is
  // reset.
  void TearDown() override {
    tvx::backup::OnlineBackupClient().ParseLoginAnswer({});
    DestroyCatalogWindows();
    ResetWindowCatalog();
    Dbstorage::ResetDBStorage();
    RecreateSettings();
  }
  // Without an account set on the service the login needs no prompt; a test that sets one has to
  // expect the password dialog first. A failed assertion here leaves this helper alone, and the
  // test that called it goes on.
  void Connect() {
    ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "AConnect"));
    TGuiDriver::ProcessEvents();
    ASSERT_TRUE(OnlineBackup().IsLoggedIn());
  }
  QTreeWidget* List() const { return TGuiDriver::Find<QTreeWidget>(Window, "DirectoryListing"); }
  // The texts come in the order shown, so they also check the sorting.
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> texts;
    for (int i = 0; i < List()->topLevelItemCount(); ++i)
      texts.push_back(List()->topLevelItem(i)->text(column).toStdString());
    return texts;
  }
  // The numbers are rows as now sorted, not positions in the service's answer. With kFourArchives
  // and the sorting by time, 0 is c, 1 is b, 2 is a and 3 is d. The events are processed so that
  // the actions' state follows the new selection before it is checked.
  void Select(std::initializer_list<int> rows) {
    List()->clearSelection();
    for (int row : rows) List()->topLevelItem(row)->setSelected(true);
    TGuiDriver::ProcessEvents();
  }
  bool Enabled(const char* action) const { return TGuiDriver::Find<QAction>(Window, action)->isEnabled(); }
  // The action code of each post since the service was last reset, oldest first; the last entries
  // tell what a command has just sent.
  std::vector<std::string> Actions() {
    std::vector<std::string> actions;
    for (const auto& post : Service->Posts()) actions.push_back(FieldOf(post, "obckfld_action"));
    return actions;
  }

  // Static, because the framework makes a new fixture object for each test while the service has
  // to last for all of them.
  static TOnlineBackupService* Service;
  // The fakes, the program's services and the language are members so that they are in place
  // before SetUp makes the window, whose texts the tests compare in Polish.
  TFakeServices Fakes;
  TFakeAppServices Program;
  TActiveLanguage Language{kGuiPolishPart1};
  TGuiDriver Driver;
  TOnlineBackupWnd* Window = nullptr;
};

TOnlineBackupService* OnlineBackupWindow::Service = nullptr;

// The archives are deliberately not in order of time: sorted by creation they are c, b, a, d. Just
// c is protected, just b lies in subfolder 7, and a and b give no type, which the window shows as
// data. The row numbers in the tests below rest on these dates.
constexpr const char* kFourArchives = R"({"archives": [
  {"name": "a", "appname": "Tarvenix", "size": 1536, "creationtime": "2024-03-15 10:00:00"},
  {"name": "b", "appname": "Tarvenix", "size": 100, "creationtime": "2024-03-14 09:00:00", "folder": 7},
  {"name": "c", "appname": "Tarvenix", "size": 0, "creationtime": "2024-03-13 08:00:00", "filetype": 2, "locked": true},
  {"name": "d", "appname": "Tarvenix", "size": 2047, "creationtime": "2024-03-16 07:30:00", "filetype": 3, "description": "Przed zamknięciem roku"}],
  "folders": [[1, "", -1], [7, "Rok 2024", 1]], "maxfiles": 25})";

TEST_F(OnlineBackupWindow, ConnectsThroughThePromptAndListsTheArchives) {
  Service->Account("jan", "Tajne123");
  Service->Set(kFourArchives);
  EXPECT_EQ(Window->windowTitle().toStdString(), "Kopia online [NIEPODŁĄCZONY]");
  EXPECT_FALSE(List()->isEnabled());
  EXPECT_TRUE(TGuiDriver::Find<QToolButton>(Window, "SBConnect")->isVisible());
  // The answer to the prompt is queued before Connect, because the dialog runs inside the action
  // and the test gets control back after it has closed.
  Driver.ExpectModal<TOnlineBackupPasswordWnd>([](TOnlineBackupPasswordWnd& prompt) {
    // OK is disabled while no password is typed.
    EXPECT_FALSE(prompt.BOK->isEnabled());
    TGuiDriver::Type(prompt.EPassword, QStringLiteral("Tajne123"));
    TGuiDriver::Click(prompt.BOK);
  });
  Connect();
  EXPECT_TRUE(OnlineBackup().HasPassword());
  EXPECT_EQ(Window->windowTitle().toStdString(), "Kopia online [PODŁĄCZONY]");
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find<QLabel>(Window, "LDirectory")),
            "Zajętość zdalnego katalogu: 4 / maks. 25 plików");
  EXPECT_TRUE(TGuiDriver::Find<QToolButton>(Window, "SBDisconnect")->isVisible());
  EXPECT_FALSE(TGuiDriver::Find<QToolButton>(Window, "SBConnect")->isVisible());
  EXPECT_TRUE(TGuiDriver::Find<QToolButton>(Window, "SBResetPassword")->isVisible());
  EXPECT_FALSE(TGuiDriver::Find<QToolButton>(Window, "SBCreatePassword")->isVisible());
  // Sorted by the creation time.
  EXPECT_EQ(Column(2), (std::vector<std::string>{"0K", "1K", "1K", "2K"}));
  // These follow c, b, a and d: type 2 is a settings archive, a missing type is data, and type 3
  // is the user's.
  EXPECT_EQ(Column(3), (std::vector<std::string>{"USTAWIENIA", "DANE", "DANE", "UŻYTKOWNIKA"}));
  EXPECT_EQ(Column(1).front(), "13.03.2024 08:00:00");
  // The index of the state image is kept in the first column under Qt::UserRole + 1, which lets
  // the tests read the state without comparing pictures.
  EXPECT_EQ(List()->topLevelItem(0)->data(0, Qt::UserRole + 1).toInt(), 3) << "a protected settings archive";
  EXPECT_EQ(List()->topLevelItem(1)->data(0, Qt::UserRole + 1).toInt(), 0);
  EXPECT_EQ(List()->headerItem()->text(4).toStdString(), "Opis");

  Select({1});
  EXPECT_TRUE(Enabled("ARetrieve"));
  EXPECT_TRUE(Enabled("ADescription"));
  // A second selected row disables what works on one archive but keeps what can work on several.
  Select({1, 2});
  EXPECT_FALSE(Enabled("ARetrieve"));
  EXPECT_TRUE(Enabled("ADelete"));
  TGuiDriver::SaveScreenshot(Window, "online_backup_wnd.png");

  // The column header sorts by the size.
  Window->SortBy(2);
  EXPECT_EQ(Column(0).size(), 4u);
  // By size the archives are 0, 100, 1536 and 2047 bytes, which is also their order of creation,
  // so the rows stay where they were and d with its description is still the last.
  EXPECT_EQ(Column(2), (std::vector<std::string>{"0K", "1K", "1K", "2K"}));
  EXPECT_EQ(Column(4).back(), "Przed zamknięciem roku");

  ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "ADisconnect"));
  EXPECT_FALSE(OnlineBackup().IsLoggedIn());
  // Disconnecting empties the list too, so no row is left pointing to an archive of the closed
  // session.
  EXPECT_EQ(List()->topLevelItemCount(), 0);
  EXPECT_EQ(Window->windowTitle().toStdString(), "Kopia online [NIEPODŁĄCZONY]");
}

// Cancel at the password prompt, at once or after a wrong password: nothing is told and the window
// stays not connected.
TEST_F(OnlineBackupWindow, CancelAtThePasswordPromptSaysNothing) {
  Service->Account("jan", "Tajne123");
  // Both rounds use the same window. Nothing has to be reset between them, as each one ends logged
  // out.
  for (const bool wrongFirst : {false, true}) {
    SCOPED_TRACE(wrongFirst ? "after a wrong password" : "at once");
    // The list of shown boxes grows through the whole test, so each round counts from where it
    // began.
    const std::size_t before = Fakes.Boxes->Shown().size();
    if (wrongFirst) {
      // A wrong password leads to its message and then to the prompt again. The second prompt is
      // the one cancelled below, so in this round two dialogs and one box are expected in that
      // order.
      Driver.ExpectModal<TOnlineBackupPasswordWnd>([](TOnlineBackupPasswordWnd& prompt) {
        TGuiDriver::Type(prompt.EPassword, QStringLiteral("zle"));
        TGuiDriver::Click(prompt.BOK);
      });
      Fakes.Boxes->Expect(IDOK, "Nieprawidłowe hasło.");
    }
    Driver.ExpectModal<TOnlineBackupPasswordWnd>(
        [](TOnlineBackupPasswordWnd& prompt) { TGuiDriver::Click(prompt.BCancel); });
    ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "AConnect"));
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(Fakes.Boxes->Done());
    EXPECT_EQ(Fakes.Boxes->Shown().size(), before + (wrongFirst ? 1u : 0u)) << "only the wrong password is told";
    EXPECT_FALSE(OnlineBackup().IsLoggedIn());
    EXPECT_EQ(Window->windowTitle().toStdString(), "Kopia online [NIEPODŁĄCZONY]");
  }
}

TEST_F(OnlineBackupWindow, TheSubfolderFilter) {
  Service->Set(kFourArchives);
  Connect();
  auto* combo = TGuiDriver::Find<QComboBox>(Window, "OnlineBackupSubfoldersListFrame/CBSubfolders");
  // The two folders of the answer give two entries, and the one chosen at first shows all four
  // archives.
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentText().toStdString(), "Wszystko");
  EXPECT_EQ(List()->topLevelItemCount(), 4);
  // Of the four archives b alone names folder 7. The list is filled again from the archives
  // already read, and ArchiveOf leads from the row back to its archive.
  TGuiDriver::Choose(combo, QStringLiteral("Rok 2024"));
  ASSERT_EQ(List()->topLevelItemCount(), 1);
  EXPECT_EQ(TOnlineBackupWnd::ArchiveOf(*List()->topLevelItem(0))->FName, "b");
  // The choice stays across a new listing.
  ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "AList"));
  // A new listing rebuilds the entries, so the choice has to be remembered apart from the box and
  // made again; otherwise the filter would fall back to all archives.
  EXPECT_EQ(combo->currentText().toStdString(), "Rok 2024");
  EXPECT_EQ(List()->topLevelItemCount(), 1);
  TGuiDriver::Choose(combo, QStringLiteral("Wszystko"));
  EXPECT_EQ(List()->topLevelItemCount(), 4);
}

TEST_F(OnlineBackupWindow, DeleteAsksOnceAndRelistsAfterARefusal) {
  Service->Set(kFourArchives);
  Connect();
  // Rows 0 and 3 are c, which is protected, and d, which is not.
  Select({0, 3});
  // A refused question leaves all four rows.
  Fakes.Boxes->Expect(IDNO, "Na pewno chcesz usunąć wybrane archiwa");
  ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "ADelete"));
  EXPECT_EQ(List()->topLevelItemCount(), 4);

  Fakes.Boxes->Expect(IDYES, "Na pewno chcesz usunąć wybrane archiwa");
  // The service refuses the request because of c. The single question covers both archives,
  // however many are selected.
  Fakes.Boxes->Expect(IDOK, "Plik jest chroniony przed usunięciem.");
  ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "ADelete"));
  // Action 3 is a listing. After a refusal the window can't know what the service still holds, so
  // it reads the folder again; here d is still there as well.
  EXPECT_EQ(Actions().back(), "3") << "the folder is read again";
  EXPECT_EQ(List()->topLevelItemCount(), 4);

  // These are b and d, neither of them protected, so the deletion goes through and leaves c and a.
  Select({1, 3});
  Fakes.Boxes->Expect(IDYES, "Na pewno chcesz usunąć wybrane archiwa");
  ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "ADelete"));
  EXPECT_EQ(Column(0).size(), 2u);
  // The deletion is itself the last post: after a success the rows are removed without another
  // listing. The names go in one request, joined with semicolons.
  EXPECT_EQ(FieldOf(Service->Posts().back(), "obckfld_filename"), "b;d") << "in the list's order";
  EXPECT_FALSE(Enabled("ADelete")) << "nothing selected any more";
}

TEST_F(OnlineBackupWindow, UnprotectingAsksAndProtectingDoesNot) {
  Service->Set(kFourArchives);
  Connect();
  // Row 1 is b, an unprotected data archive, so its image goes from 0 to 2 and back to 0.
  Select({1});
  ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "ALock"));
  EXPECT_EQ(List()->topLevelItem(1)->data(0, Qt::UserRole + 1).toInt(), 2);
  // Answered with No, the archive keeps its protection and its image.
  Fakes.Boxes->Expect(IDNO, "wyłączyć ochronę");
  ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "AUnlock"));
  EXPECT_EQ(List()->topLevelItem(1)->data(0, Qt::UserRole + 1).toInt(), 2);
  Fakes.Boxes->Expect(IDYES, "wyłączyć ochronę");
  ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "AUnlock"));
  EXPECT_EQ(List()->topLevelItem(1)->data(0, Qt::UserRole + 1).toInt(), 0);
  const std::vector<std::string> actions = Actions();
  // Action 13 protects and 14 ends the protection. The two being the last posts also shows that
  // the refused question sent nothing: a 14 sent then would make the last two both 14.
  EXPECT_EQ(std::vector<std::string>(actions.end() - 2, actions.end()), (std::vector<std::string>{"13", "14"}));
}

TEST_F(OnlineBackupWindow, AnAbortedStoreTellsSoAndListsNothing) {
  Dbstorage::ResetDBStorage();
  Connect();
  // Counted after the login and its listing, so that just the store's own posts are compared
  // below.
  const std::size_t posts = Service->Posts().size();
  // The store's answer is made to stall, which keeps its progress window open until the abort.
  Service->Script(R"({"action": 4, "stall": 4})");
  // The action returns when the exchange has ended, so the click has to be scheduled before it is
  // triggered; the timer fires while the store is waiting.
  QTimer::singleShot(300, [] {
    if (auto* progress = CatalogWindowAs<TProgressWnd>("TOnlineBackupStoreProgressWnd")) {
      EXPECT_TRUE(progress->isVisible());
      TGuiDriver::Click(TGuiDriver::Find<QPushButton>(progress, "BAbort"));
    }
  });
  Fakes.Boxes->Expect(IDOK, "Operacja przerwana");
  ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "AStoreData"));
  // The window was disabled for the length of the exchange and has to be usable again after an
  // abort too.
  EXPECT_TRUE(Window->isEnabled());
  EXPECT_FALSE(CatalogWindowAs<TProgressWnd>("TOnlineBackupStoreProgressWnd")->isVisible());
  EXPECT_EQ(Service->Posts().size(), posts + 1) << "the store alone, no listing after it";
}

// The user's input as the system delivers it, through the window: blocked while another window is
// modal above it.
void ClickAsUser(QAbstractButton* button) {
  QWidget* window = button->window();
  // The click goes to the native window and not to the widget. QTest delivers a widget's click to
  // it directly, past the modal blocking, and a progress window that gets no input from the user
  // would still seem to work.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    button->mapTo(window, button->rect().center()));
}

// Counts when a control was first painted.
class TFirstPaint : public QObject {
public:
  // The clock is kept by reference: it has to outlive this object and to be started before the
  // control is first painted. Qt removes the filter when this object is destroyed.
  TFirstPaint(QWidget* control, const QElapsedTimer& clock) : FClock(clock) { control->installEventFilter(this); }
  qint64 At = -1;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Later paints don't change the time; -1 means that the control has not been painted yet.
    if (event->type() == QEvent::Paint && At < 0) At = FClock.elapsed();
    // False passes the event on, so the control is still painted and gets its other events.
    return false;
  }

private:
  const QElapsedTimer& FClock;
};

// The window shown modally, as the program shows it; an exchange whose answer comes a byte every
// five seconds (a listing's would take half an hour) keeps its progress window painted and ends
// at the user's click on "Anuluj" or Escape, with nothing changed here.
TEST_F(OnlineBackupWindow, AnExchangeThatHangsEndsAtTheUsersAbort) {
  struct Case {
    const char* What;
    const char* Command;
    int Action;
    bool ConnectFirst;
    bool Escape;
    bool LoggedInAfter;
    int RowsAfter;
    std::size_t Posts; // the command's posts, the aborted one the last
    const char* Progress = "TOnlineBackupConnectProgressWnd";
  };
  // The action is the one whose answer hangs: 1 login, 2 logout, 3 listing, 4 store, 5 retrieval,
  // 6 deletion. In the second case the login succeeds and its listing is aborted, which leaves the
  // user logged in with no archives after two posts. An aborted logout or deletion changes nothing
  // here: still logged in, still four archives.
  const Case cases[] = {
      {"the login", "AConnect", 1, false, false, false, 0, 1},
      {"the first listing, by Escape", "AConnect", 3, false, true, true, 0, 2},
      {"a listing", "AList", 3, true, false, true, 4, 1},
      {"the logout", "ADisconnect", 2, true, true, true, 4, 1},
      {"a deletion", "ADelete", 6, true, false, true, 4, 1},
      {"a store", "AStoreData", 4, true, false, true, 4, 1, "TOnlineBackupStoreProgressWnd"},
      {"a restore, by Escape", "ARestore", 5, true, true, true, 4, 1, "TOnlineBackupRetrieveProgressWnd"},
  };
  Dbstorage::ResetDBStorage();
  // A deadline of its own, so that a window deaf to its abort fails each case in half a minute.
  tvx::backup::OnlineBackupClient().FDeadline = std::chrono::seconds(30);
  // SetUp has shown the window without modality, so it is hidden first for ShowModal to show it
  // anew.
  Window->hide();
  for (const Case& c : cases) {
    // The cases share the client and the service, so each starts logged out, with all four
    // archives and no script from the case before.
    tvx::backup::OnlineBackupClient().ParseLoginAnswer({});
    Service->Reset();
    Service->Set(kFourArchives);
    QElapsedTimer clock;
    // These stand outside the callback because they are checked after ShowModal has returned. Each
    // keeps -1 when its moment did not come.
    qint64 clicked = -1;
    qint64 painted = -1;
    qint64 ended = -1;
    std::size_t posts = 0;
    // The callback runs while ShowModal is waiting, so it may use the case's variables by
    // reference.
    Driver.ExpectModal<TOnlineBackupWnd>([&](TOnlineBackupWnd& window) {
      // The login and its listing are done before the script is set, so they are answered at once
      // and just the command under test hangs. Row 0 gives the deletion and the restore something
      // to work on.
      if (c.ConnectFirst) {
        ASSERT_TRUE(TGuiDriver::TriggerAction(&window, "AConnect"));
        Select({0});
      }
      posts = Service->Posts().size();
      // The script names one action, so in the case of the first listing the login before it is
      // not slowed down.
      Service->Script("{\"action\": " + std::to_string(c.Action) + ", \"trickle\": 5}");
      auto* progress = CatalogWindowAs<TProgressWnd>(c.Progress);
      auto* abort = TGuiDriver::Find<QPushButton>(progress, "BAbort");
      TFirstPaint paint(abort, clock);
      // The abort comes while the hanging post waits: after the login before it, if any.
      std::function<void()> press = [&] {
        // With two posts the first is the login. A click before it is done would abort the wrong
        // exchange, so the check is repeated every 50 ms until the user is logged in.
        if (c.Posts > 1 && !OnlineBackup().IsLoggedIn()) {
          QTimer::singleShot(50, press);
          return;
        }
        // Taken before the click, so that a paint caused by the click itself can't count.
        painted = paint.At;
        EXPECT_TRUE(progress->isVisible()) << c.What;
        EXPECT_FALSE(window.isEnabled()) << c.What << ": no second command starts meanwhile";
        clicked = clock.elapsed();
        if (c.Escape)
          QTest::keyClick(progress->windowHandle(), Qt::Key_Escape);
        else
          ClickAsUser(abort);
      };
      // Scheduled before the command, which does not return until its exchange has ended.
      QTimer::singleShot(300, press);
      // Deletion asks before it sends anything. The question of a restore needs the retrieved
      // data, which never arrives here, so no box is expected for it.
      if (std::string(c.Command) == "ADelete") Fakes.Boxes->Expect(IDYES, "usunąć wybrane archiwa");
      Fakes.Boxes->Expect(IDOK, "Operacja przerwana");
      clock.start();
      ASSERT_TRUE(TGuiDriver::TriggerAction(&window, c.Command));
      ended = clock.elapsed();
      EXPECT_TRUE(window.isEnabled()) << c.What;
      EXPECT_FALSE(progress->isVisible()) << c.What;
      // Closing the window ends ShowModal below; without it the case would not finish.
      TGuiDriver::CloseByTitleBar(&window);
    });
    Window->ShowModal();
    EXPECT_GE(painted, 0) << c.What << ": the progress window is painted before the click";
    // Without a click the difference below would be counted from -1 and mean nothing, so the test
    // stops here.
    ASSERT_GE(clicked, 0) << c.What;
    // Well before the deadline and the answer's end: only the abort ended it.
    EXPECT_LT(ended - clicked, 15000) << c.What;
    EXPECT_EQ(OnlineBackup().IsLoggedIn(), c.LoggedInAfter) << c.What;
    // The model's folder is counted and not the rows, as it is what the next command would work
    // on.
    EXPECT_EQ(OnlineBackup().RemoteFolder().Count(), static_cast<uint32_t>(c.RowsAfter)) << c.What;
    EXPECT_EQ(Service->Posts().size(), posts + c.Posts) << c.What << ": none after the aborted one";
    // The measured times are printed for the reader; no check depends on them.
    std::printf("[ figures  ] %s: painted after %lld ms, ended %lld ms after the abort\n", c.What,
                static_cast<long long>(painted), static_cast<long long>(ended - clicked));
  }
}

TEST_F(OnlineBackupWindow, SavingARetrievedArchiveRestoresNothing) {
  Dbstorage::ResetDBStorage();
  // The archive is a real zipped copy of an empty store, so that the saved file can be read back
  // at the end as a local backup.
  std::string stream;
  Dbstorage::DBStorage().SaveToStream(stream, /*zip=*/true);
  const std::string json =
      R"({"archives": [{"name": "kopia", "filetype": 1, "creationtime": "2024-03-15 10:20:00", "data": ")" +
      tvx::textconv::Base64Encode(stream) + "\"}]}";
  Service->Set(json);
  Connect();
  Select({0});
  const tvx::testing::TTempFolder folder("tvx-onlinebackup-save");
  const std::string saved = folder.File("kopia.bck");
  int restores = 0;
  // The event tells whether a restore was begun. Saving uses the same retrieval as restoring but
  // has to stop before this point.
  OnlineBackup().FOnBeforeRestore = [&](TOnlineBackup&, TRemoteArchive&) { ++restores; };

  // The file dialog is cancelled: no file is written and, as no box is expected, nothing is told
  // either.
  Fakes.Dialogs->Expect(std::nullopt);
  ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "ARetrieve"));
  EXPECT_FALSE(fs::exists(saved));

  Fakes.Dialogs->Expect(saved);
  Fakes.Boxes->Expect(IDOK, "Archiwum zostało pomyślnie pobrane");
  ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "ARetrieve"));
  EXPECT_EQ(ReadWholeFile(saved), stream) << "as the service delivered it, still zipped";
  EXPECT_EQ(restores, 0);
  EXPECT_TRUE(Window->isEnabled());
  // The local backup reads the saved copy.
  EXPECT_NO_THROW(Dbstorage::DBStorage().ReadHeaderFromFile(saved));
  // The model outlives this test and the handler refers to a local counter, so it has to be taken
  // off before the counter is gone.
  OnlineBackup().FOnBeforeRestore = nullptr;
}

// A settings archive far larger than any settings, as a service may deliver it, is refused with
// its own message naming the bound: the settings stay and no restore event is called.
TEST_F(OnlineBackupWindow, ASettingsArchiveFarLargerThanAnySettingsIsRefused) {
  Settings().SetSellerName("Pracownia Alfa");
  // The content is a valid settings file that would change the seller's name, padded with blanks.
  // The padding alone is as long as the limit, so the section before it takes the whole just over
  // it.
  const std::string settings = "[DEFAULT_SELLER]\r\nName=Archiwum\r\n" + std::string(kSettingsFileLimit, ' ');
  Service->Set(
      R"({"archives": [{"name": "ustawienia", "filetype": 2, "creationtime": "2024-03-15 10:20:00", "data": ")" +
      tvx::textconv::Base64Encode(settings) + "\"}]}");
  Connect();
  Select({0});
  int restores = 0;
  OnlineBackup().FOnBeforeRestore = [&](TOnlineBackup&, TRemoteArchive&) { ++restores; };
  // The question comes first and the refusal follows the Yes, so the size is what stops the
  // restore and not the user's answer.
  Fakes.Boxes->Expect(IDYES, "przywróci ustawienia programu");
  Fakes.Boxes->Expect(IDOK, "zbyt duże dla tego programu: ma ponad 4 MB");
  ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "ARestore"));
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_EQ(restores, 0);
  // The name set at the start is still there; a restore would have made it Archiwum.
  EXPECT_EQ(Settings().SellerName(), "Pracownia Alfa");
  EXPECT_TRUE(Window->isEnabled());
  OnlineBackup().FOnBeforeRestore = nullptr;
}

// An old archive holding more document lines than the program reads is told as too large for the
// program, naming the bound, not as damaged; the store stays as it was.
TEST_F(OnlineBackupWindow, AnOldArchiveTooLargeForTheProgramIsToldSo) {
  // The loader of old archives is replaced until the end of the test by one that reports too many
  // lines, so no file of that size has to be built. The bound passed with the exception is the
  // number the message has to name.
  const tvx::TScopedPort<Dbstorage::TLegacyArchiveLoader> loader(
      Dbstorage::kLegacyArchiveLoaderPort,
      [](std::string_view) { throw EStorageTooLarge("more than 1000000 document lines in the file", 1000000); });
  // The length is given because the literal holds a zero byte, at which a plain C string would
  // end.
  const std::string old = std::string("\x0D\x00", 2) + "QM150KWZ06BCK" + std::string(12, '\0');
  Service->Set(R"({"archives": [{"name": "stara", "filetype": 1, "creationtime": "2024-03-15 10:20:00", "data": ")" +
               tvx::textconv::Base64Encode(old) + "\"}]}");
  Connect();
  Select({0});
  Dbstorage::ResetDBStorage();
  // With a fixed clock no passing time can make the two saves differ, so they can be compared byte
  // for byte.
  Dbstorage::DBStorage().Clock = [] { return 45000.5; };
  std::string before;
  Dbstorage::DBStorage().SaveToStream(before, /*zip=*/false);
  Fakes.Boxes->Expect(IDYES, "przywróci całą bazę danych");
  Fakes.Boxes->Expect(IDOK, "zbyt duże dla tego programu: jego dokumenty mają razem ponad 1000000 pozycji");
  ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "ARestore"));
  EXPECT_TRUE(Fakes.Boxes->Done());
  std::string after;
  Dbstorage::DBStorage().SaveToStream(after, /*zip=*/false);
  // The failed restore has changed nothing: the store saves to the same bytes as before.
  EXPECT_EQ(after, before);
  EXPECT_TRUE(Window->isEnabled());
}

TEST_F(OnlineBackupWindow, WithoutAServiceAddressNothingIsSent) {
  // An empty address ends the command with its message before a login is tried, so the service
  // gets no post at all.
  OnlineBackup().FServiceURL.clear();
  Fakes.Boxes->Expect(IDOK, "Nie podano adresu usługi kopii online");
  ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "AConnect"));
  EXPECT_TRUE(Service->Posts().empty());
  EXPECT_FALSE(OnlineBackup().IsLoggedIn());
}

TEST_F(OnlineBackupWindow, TheInformationPageIsTheProgramsOwn) {
  EXPECT_TRUE(Enabled("AHelp"));
  Driver.ExpectModal<TOnlineBackupInfoWnd>([](TOnlineBackupInfoWnd& w) {
    EXPECT_EQ(w.windowTitle().toStdString(), "Kopia online - informacje");
    EXPECT_NE(w.Browser->toPlainText().toStdString().find("Usługa kopii online"), std::string::npos);
    // The box for not showing the page again stays hidden when the user opens the page by the help
    // action.
    EXPECT_FALSE(w.CBDontShow->isVisible());
    TGuiDriver::Click(w.BClose);
  });
  ASSERT_TRUE(TGuiDriver::TriggerAction(Window, "AHelp"));
}

TEST_F(OnlineBackupWindow, TheAccessPasswordDialog) {
  auto* dialog = CatalogWindowAs<TCreateOnlineBackupPasswordWnd>("TCreateOnlineBackupPasswordWnd");
  ASSERT_NE(dialog, nullptr);
  struct Case {
    const char* First;
    const char* Second;
    bool OkEnabled;
    const char* Error; // the box OK gives; null: closes with OK
  };
  // Seven characters leave OK disabled, and blanks around them don't help: "  Abcdefg " is ten
  // characters long but still seven without its blanks. Eight letters enable OK and are then
  // refused, while seven letters and a digit pass. The two fields are compared as typed, so a
  // blank at the end of one makes them differ.
  const Case cases[] = {
      {"Abcdefg", "Abcdefg", false, nullptr},
      {"  Abcdefg ", "  Abcdefg ", false, nullptr},
      {"Abcdefgh", "Abcdefgh", true, "Hasło zawiera nieprawidłowe znaki"},
      {"Abcdefg1", "Abcdefg2", true, "Treści wpisane do dwóch pól hasła różnią się"},
      {"Abcdefg1", "Abcdefg1 ", true, "Treści wpisane do dwóch pól hasła różnią się"},
      {"Abcdefg1", "Abcdefg1", true, nullptr},
  };
  for (const Case& c : cases) {
    Driver.ExpectModal<TCreateOnlineBackupPasswordWnd>([&](TCreateOnlineBackupPasswordWnd& w) {
      // The same dialog serves all the cases, so it has to empty its fields each time it is shown.
      EXPECT_TRUE(w.EPassword1->text().isEmpty());
      EXPECT_FALSE(w.EEmail->isVisible());
      TGuiDriver::Type(w.EPassword1, QString::fromUtf8(c.First));
      TGuiDriver::Type(w.EPassword2, QString::fromUtf8(c.Second));
      EXPECT_EQ(w.BOK->isEnabled(), c.OkEnabled) << c.First;
      EXPECT_EQ(w.EPassword1->echoMode(), QLineEdit::Password);
      // One click shows both passwords: the first field is checked as hidden before it, the second
      // as readable after it.
      TGuiDriver::Click(w.CBShowPassword);
      EXPECT_EQ(w.EPassword2->echoMode(), QLineEdit::Normal);
      if (c.OkEnabled) {
        if (c.Error) Fakes.Boxes->Expect(IDOK, c.Error);
        TGuiDriver::Click(w.BOK);
        // An accepted password has already closed the dialog, so there is nothing left to cancel.
        if (!c.Error) return;
        EXPECT_TRUE(w.isVisible()) << "the dialog stays open";
      }
      TGuiDriver::SaveScreenshot(&w, "online_backup_password.png");
      TGuiDriver::Click(w.BCancel);
    });
    const int result = dialog->ShowModal();
    // A refused password leaves the dialog open and the callback then cancels it, so mrOk comes
    // just from the case without an error whose OK was enabled.
    EXPECT_EQ(result, c.OkEnabled && !c.Error ? mrOk : mrCancel) << c.First;
    EXPECT_EQ(dialog->GetEmail(), "");
  }
}

TEST_F(OnlineBackupWindow, TheDescriptionDialog) {
  auto* dialog = CatalogWindowAs<TOnlineBackupFileDescriptionWnd>("TOnlineBackupFileDescriptionWnd");
  ASSERT_NE(dialog, nullptr);
  dialog->SetDescription("stary opis");
  Driver.ExpectModal<TOnlineBackupFileDescriptionWnd>([](TOnlineBackupFileDescriptionWnd& w) {
    TGuiDriver::Click(w.BClear);
    EXPECT_TRUE(w.EDescription->text().isEmpty());
    // Two blanks and 300 letters make 302 characters. Cut at 255 they are two blanks and 253
    // letters, and trimming leaves the 253. Trimming before the cut would leave 255.
    TGuiDriver::Type(w.EDescription, QStringLiteral("  ") + QString(300, QLatin1Char('x')));
    TGuiDriver::SaveScreenshot(&w, "online_backup_description.png");
    TGuiDriver::Click(w.BOK);
  });
  ASSERT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(dialog->GetDescription(), std::string(253, 'x')) << "cut at 255 characters, then trimmed";
}

TEST_F(OnlineBackupWindow, TheServicesMessageShowsTheLastOneAndOpensOnlyWebAndMailLinks) {
  auto* message = CatalogWindowAs<TOnlineBackupUserMessageWnd>("TOnlineBackupUserMessageWnd");
  ASSERT_NE(message, nullptr);
  message->ShowUserMessage("<p>Pierwsza</p>");
  message->ShowUserMessage("<p>Druga <img src=\"file:///etc/passwd\"></p>");
  // The second message replaces the first one instead of being added to it, so the shown text
  // starts with it.
  EXPECT_EQ(message->ShownHtml().find("Druga"), 0u);
  EXPECT_EQ(message->ShownHtml().find("Pierwsza"), std::string::npos);
  struct Case {
    const char* Url;
    bool Opened;
  };
  // Web and mail addresses are handed to the system; a local file, a script and a network share
  // are not.
  const Case cases[] = {{"https://example.invalid/a", true},    {"http://example.invalid/", true},
                        {"mailto:pomoc@example.invalid", true}, {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},         {"smb://host/share", false}};
  for (const Case& c : cases) {
    // The list of opened addresses is emptied before each case, since one left from the case
    // before would count as opened.
    Fakes.Shell->Opened.clear();
    message->BrowserBeforeNavigate(QUrl(QString::fromLatin1(c.Url)));
    EXPECT_EQ(!Fakes.Shell->Opened.empty(), c.Opened) << c.Url;
  }
}

} // namespace
