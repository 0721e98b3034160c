// The main window over a started program: Ctrl+F by default kind, the simple view's width, the
// caption, commands without windows, the lists in both views, the start-up hints, the company
// switch hooks, the drop-down buttons, closing with its files, and lists over a generated company.
#include "app/main/main_wnd.h"

#include "app/fixture/startup_fixture.h"
#include "app/main/stand_in_lists.h"
#include "core/basics/whole_file.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"
#include "ui/lists/base/result_frame.h"
#include "ui/smartlist/smart_list_values.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace fs = std::filesystem;
using namespace tvx::kit::testing;
using Dbstorage::DBStorage;
using tvx::currencies::CurrencyIsoDictionary;

namespace {

// Each test gets an initialized company and a main window built over it. The helpers then drive
// that window as its user would: commands are triggered by object name, lists are opened modally
// and closed again, and the View menu is read back as texts.
class MainWindow : public tvx::app::testing::StartupFixture {
protected:
  void SetUp() override {
    StartupFixture::SetUp();
    // A fatal failure here returns before Start(), so Main stays null. GoogleTest then skips the
    // test body but still calls TearDown, where resetting an empty pointer does nothing.
    ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
    Start();
  }
  void TearDown() override {
    // The window goes first, while the program state it was built over still stands. The base
    // class takes that state down next.
    Main.reset();
    StartupFixture::TearDown();
  }
  // Builds the window, then gives it its texts, then sets the view mode from the stored setting. A
  // stored 0 goes with xmModal and 1 with xmMDI, as the view tests below check.
  void Start() {
    Main = std::make_unique<TQM280XAR17>();
    tvx::kit::UpdateFormTexts(*Main);
    XDI().SetMode(static_cast<int8_t>(Settings().View()));
  }
  // The assertion leaves only this helper, so after an unknown action name the calling test runs
  // on with a failure recorded. Events are processed before returning so that callers can check
  // the outcome at once.
  void Trigger(const char* action) {
    QAction* a = Main->Action(action);
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
    TGuiDriver::ProcessEvents();
  }
  // The stand-in lists whose selects are served, by command.
  static std::vector<const TStandInList*> ServedLists() {
    std::vector<const TStandInList*> lists;
    for (const TStandInList& list : StandInLists())
      if (Queries::FindSelectBlock(ToNumber(list.SelectId))) lists.push_back(&list);
    return lists;
  }
  // Opens the list modally and answers the rows it shows.
  int RowsOfModalList(const char* action) {
    // Stays -1 if the window never opens. That differs from an empty list's 0, so neither an
    // "equals 0" nor a "greater than 0" check can pass by accident.
    int rows = -1;
    // The handler has to be in place before the command is triggered, because the modal list holds
    // Trigger() until something closes it. Closing by the title bar at the end of the handler lets
    // it return.
    Driver.ExpectModal<TStandInListWnd>([&](TStandInListWnd& list) {
      rows = list.SelectResultFrame->GetVisibleRowCount();
      EXPECT_EQ(std::string(list.List().Action), action);
      EXPECT_FALSE(list.windowTitle().isEmpty());
      TGuiDriver::CloseByTitleBar(&list);
    });
    Trigger(action);
    return rows;
  }
  // Separators are left out, so the count is the menu's own two entries plus one for each open
  // list.
  QStringList ViewMenuItems() const {
    QStringList items;
    for (QAction* a : Main->MMView->actions())
      if (!a->isSeparator()) items << a->text();
    return items;
  }

  std::unique_ptr<TQM280XAR17> Main;
};

// Takes the place of std::rename and fails the way it does, with -1 and errno set. The slash in
// the suffix makes the whole file name match: "/a/zk.dat" fails, while "/a/old-zk.dat" and other
// targets are really renamed.
int FailDataFileRename(const char* from, const char* to) {
  if (std::string_view(to).ends_with("/zk.dat")) {
    errno = EACCES;
    return -1;
  }
  return std::rename(from, to);
}

TEST_F(MainWindow, CtrlFGoesToTheNewDocumentCommandOfTheDefaultKind) {
  const std::pair<int, const char*> cases[] = {{1, "ANewVAT"},    {2, "ANewVATMP"}, {3, "ANewVATRR"},   {4, nullptr},
                                               {5, nullptr},      {6, nullptr},     {7, "ANewReceipt"}, {8, nullptr},
                                               {9, "ANewMargin"}, {10, "ANewDaily"}};
  for (const auto& [kind, expected] : cases) {
    Settings().SetInvoiceType(kind);
    Main->UpdateStatusBar();
    // Every action holding the shortcut is collected, not just the expected one. Going from kind 1
    // to kind 2 must take Ctrl+F off ANewVAT, since Qt treats a shortcut shared by two enabled
    // actions as ambiguous and triggers neither. For kinds with nullptr the list must be empty.
    std::vector<std::string> carrying;
    for (QAction* a : Main->findChildren<QAction*>())
      if (a->shortcut() == QKeySequence(QStringLiteral("Ctrl+F"))) carrying.push_back(a->objectName().toStdString());
    EXPECT_EQ(carrying, expected ? std::vector<std::string>{expected} : std::vector<std::string>{}) << kind;
  }
}

TEST_F(MainWindow, TheSimpleViewIsTwelveButtonsWide) {
  Main->show();
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(ToolBarItemCount(*Main->SimpleToolBar), 14);
  // Two of the 14 toolbar items add nothing to the width: 12 * 82 = 984, the figure expected again
  // after the return from the advanced view.
  EXPECT_EQ(Main->width(), (14 - 2) * 82);
  EXPECT_TRUE(Main->SimpleToolBar->isVisible());
  EXPECT_FALSE(Main->AdvancedToolBar->isVisible());
  EXPECT_FALSE(Main->MdiArea->isVisible());
  EXPECT_TRUE(Main->Action("ASimpleView")->isChecked());
  EXPECT_EQ(Main->Action("ANewKP")->text().toStdString(), "KP") << "captions from the GUI language";
}

// No empty strip under the buttons: the status bar, which only speaks while the program saves,
// stays hidden, and the simple view ends where its toolbar does, the toolbar whole.
TEST_F(MainWindow, NoEmptyStatusStripUnderTheButtons) {
  Main->show();
  TGuiDriver::ProcessEvents();
  EXPECT_FALSE(Main->StatusBar->isVisible());
  EXPECT_GE(Main->SimpleToolBar->height(), Main->SimpleToolBar->sizeHint().height());
  // QRect::bottom() is top + height - 1, hence the -1. A toolbar at y 20 and 60 high ends at 79,
  // the last pixel row of a window 80 high.
  EXPECT_EQ(Main->SimpleToolBar->geometry().bottom(), Main->height() - 1);
}

TEST_F(MainWindow, TheButtonsWhosePicturesTheLanguageGivesInWordsShowTheirText) {
  Main->show();
  TGuiDriver::ProcessEvents();
  const auto button = [this](const char* name) { return Main->findChild<QToolButton*>(QString::fromLatin1(name)); };
  for (const char* name : {"TBNewInvoice", "TBIssuedInvoices", "TBInventoryDocuments"}) {
    QToolButton* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_FALSE(b->text().isEmpty()) << name;
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << name;
    EXPECT_EQ(b->width(), 82) << name;
    // The width is fixed at 82, so a longer caption would be cut off rather than widen the button.
    // Here the text has the full width, being under the icon.
    EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << name;
    EXPECT_FALSE(b->icon().isNull()) << name;
  }
  EXPECT_EQ(button("TBIssuedInvoices")->text(), QStringLiteral("Faktury"));
  EXPECT_EQ(button("TBProducts")->toolButtonStyle(), Qt::ToolButtonIconOnly);
  Fakes.Boxes->Expect(IDYES, "Rozszerzony interfejs");
  Trigger("AAdvancedView");
  for (const char* name : {"TBNewInvoice2", "TBIssuedInvoices2", "TBReminders2", "TBInterestNotes2"}) {
    QToolButton* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << name;
    // With the text beside the icon, the two share the width, so their sum has to fit.
    EXPECT_GE(b->width(), b->iconSize().width() + b->fontMetrics().horizontalAdvance(b->text())) << name;
  }
}

TEST_F(MainWindow, TheCaptionNamesTheCompanyInMultiCompanyMode) {
  const QString shortName = QString::fromStdString(MyApp().ShortName());
  MultiStorage().SetMode(TMultiStorage::kModeMulti);
  TMultiStorageItem* company = MultiStorage().CreateItem();
  company->SetCompanyDescription("Firma A");
  ASSERT_TRUE(MultiStorage().Select(company));
  Main->CompaniesChanged();
  EXPECT_EQ(Main->windowTitle(), shortName + " [Firma A]");
  // The test does not deselect the company, so the change of mode alone has to take its name out
  // of the caption.
  MultiStorage().SetMode(TMultiStorage::kModeSingle);
  Main->UpdateStatusBar();
  EXPECT_EQ(Main->windowTitle(), shortName);
}

TEST_F(MainWindow, ACommandWithoutItsWindowIsDisabledUntilItIsServed) {
  for (const char* name :
       {"ANewVAT", "ANewKP", "ANewReminder", "ASettings", "ACompanies", "ALCSalary", "ASalesRegister"})
    EXPECT_FALSE(Main->Action(name)->isEnabled()) << name;
  for (const char* name : {"AHelp", "AExit", "ASimpleView", "AAdvancedView"})
    EXPECT_TRUE(Main->Action(name)->isEnabled()) << name;
  for (const TStandInList& list : StandInLists())
    EXPECT_EQ(Main->Action(list.Action)->isEnabled(), Queries::FindSelectBlock(ToNumber(list.SelectId)) != nullptr)
        << list.Action;

  int runs = 0;
  // The window already exists at this point, so registering a handler must enable the action in a
  // live window, not just in one built later.
  TQM280XAR17::SetCommandHandler("ALCSalary", [&] { ++runs; });
  EXPECT_TRUE(Main->Action("ALCSalary")->isEnabled());
  Trigger("ALCSalary");
  EXPECT_EQ(runs, 1);
}

TEST_F(MainWindow, EveryListCommandOpensItsEmptyListModally) {
  const std::vector<const TStandInList*> lists = ServedLists();
  // Without this, an empty set of served lists would let the loop pass with nothing checked.
  ASSERT_FALSE(lists.empty());
  for (const TStandInList* list : lists) {
    const int rows = RowsOfModalList(list->Action);
    // A new company holds nothing but its default tables.
    if (list->ObjectType == otCurrency)
      EXPECT_GT(rows, 0);
    else
      EXPECT_EQ(rows, 0) << list->Action;
  }
}

TEST_F(MainWindow, TheAdvancedViewHoldsListsAsChildrenUntilTheViewGoesBack) {
  Main->show();
  TGuiDriver::ProcessEvents();
  TGuiDriver::SaveScreenshot(Main.get(), "main_wnd_simple.png");
  Fakes.Boxes->Expect(IDYES, "Rozszerzony interfejs");
  Trigger("AAdvancedView");
  ASSERT_EQ(XDI().Mode, xmMDI);
  EXPECT_EQ(Settings().View(), 1);
  EXPECT_TRUE(Main->MdiArea->isVisible());
  EXPECT_TRUE(Main->AdvancedToolBar->isVisible());
  EXPECT_FALSE(Main->SimpleToolBar->isVisible());

  const char* opened[] = {"ARecipientList", "ACurrencies", "AProductList"};
  for (const char* action : opened) Trigger(action);
  EXPECT_EQ(Main->MdiArea->subWindowList().size(), 3);
  const QStringList menu = ViewMenuItems();
  for (const char* action : opened) {
    ASSERT_NE(Main->ListWindow(action), nullptr) << action;
    EXPECT_TRUE(menu.contains(Main->ListWindow(action)->windowTitle())) << action;
  }
  TGuiDriver::SaveScreenshot(Main.get(), "main_wnd_advanced.png");

  Trigger("AAdvancedView"); // already there: no question
  Fakes.Boxes->Expect(IDYES, "Na pewno powrócić");
  Trigger("ASimpleView");
  EXPECT_EQ(XDI().Mode, xmModal);
  // Leaving the advanced view closes the child lists, and ListWindow() and the View menu must
  // forget them too.
  EXPECT_TRUE(Main->MdiArea->subWindowList().isEmpty());
  for (const char* action : opened) EXPECT_EQ(Main->ListWindow(action), nullptr) << action;
  EXPECT_EQ(ViewMenuItems().size(), 2);
  EXPECT_EQ(Main->width(), 984);
}

TEST_F(MainWindow, NoToTheViewQuestionChangesNothing) {
  Fakes.Boxes->Expect(IDNO, "Rozszerzony interfejs");
  Trigger("AAdvancedView");
  EXPECT_EQ(XDI().Mode, xmModal);
  EXPECT_EQ(Settings().View(), 0);
}

TEST_F(MainWindow, OneHintAStartInItsOrder) {
  std::vector<std::string> offered;
  auto hint = [&](const char* name, bool shows) {
    // A hint's callback answers whether it showed anything, and the first true ends the round.
    // Here the first declines, the second shows, and the third is never asked.
    TQM280XAR17::SetStartupHint(name, [&offered, name, shows] {
      offered.push_back(name);
      return shows;
    });
  };
  hint("ShowWelcomeScreen", false);
  hint("ShowDLHint", true);
  hint("ShowLayoutHint", true);
  // The hints are offered from the main window's timer, once it has run.
  const auto offeredOnce = [this] {
    return QTest::qWaitFor([this] { return !Main->ActivateTimer->isActive(); }, 60000);
  };
  Main->show();
  ASSERT_TRUE(offeredOnce());
  EXPECT_EQ(offered, (std::vector<std::string>{"ShowWelcomeScreen", "ShowDLHint"}));
  // Hiding and showing starts a second activation. The count staying at 2 shows that
  // ShowLayoutHint does not get its turn then.
  Main->hide();
  Main->show();
  ASSERT_TRUE(offeredOnce());
  EXPECT_EQ(offered.size(), 2u) << "only the first activation of the run offers hints";
}

TEST_F(MainWindow, TheAdvancedViewNeverOffersTheInterfaceHint) {
  XDI().SetMode(xmMDI);
  // The flag must start out true, or the check after the call would prove nothing.
  ASSERT_TRUE(Settings().GUIHint());
  Main->ShowStartupHints();
  EXPECT_FALSE(Settings().GUIHint());
}

TEST_F(MainWindow, ADismissedHintStaysDismissedAfterASwitchButTheKPHintIsNotCarried) {
  Settings().SetDLHint(false);
  Settings().SetKPHint(false);
  Settings().SetPdfHint(false);
  bool failed = false;
  Main->ReloadCompany(failed);
  EXPECT_FALSE(failed);
  EXPECT_FALSE(Settings().DLHint());
  EXPECT_FALSE(Settings().PdfHint());
  EXPECT_TRUE(Settings().KPHint());
  // This one was not dismissed, so it shows that the switch carries each flag's value and does not
  // simply clear them.
  EXPECT_TRUE(Settings().LayoutHint());
}

TEST_F(MainWindow, ACompanyInAnotherLanguageGivesItsTextsToTheWindows) {
  ASSERT_EQ(Main->Action("ANewKP")->text().toStdString(), "KP");
  WriteSettings([](TMySettings& s) { s.SetGUILanguage(1); });
  bool failed = false;
  Main->ReloadCompany(failed);
  ASSERT_FALSE(failed);
  EXPECT_EQ(Main->Action("ANewKP")->text().toStdString(), "Payment receipt (incoming)");
  EXPECT_EQ(Main->MMView->title().toStdString(), "View");
}

TEST_F(MainWindow, TheCurrencyDictionaryIsBuiltForEveryCompany) {
  const int before = CurrencyIsoDictionary().Count();
  // Another company whose store holds one currency more.
  std::unique_ptr<TBasicDataObject> currency = CreateDataObject(otCurrency, /*withoutParts=*/true);
  currency->PropertyById(CURRENCY_ISO)->SetAsText("XTV");
  DBStorage().Insert(*currency);
  MultiStorage().SetMode(TMultiStorage::kModeMulti);
  TMultiStorageItem* other = MultiStorage().CreateItem();
  ASSERT_TRUE(other->SaveInfo());
  // The order makes the extra currency the other company's alone: it is inserted into the current
  // store, saved from there as the other company's file, then deleted from the current store. The
  // count of before + 1 can therefore only come from the file loaded by the switch.
  DBStorage().SaveToFile(other->Directory() + MyApp().DataFile(), false);
  DBStorage().Delete(otCurrency, currency->Id());
  ASSERT_TRUE(MultiStorage().Select(other));

  bool failed = false;
  Main->ReloadCompany(failed);
  ASSERT_FALSE(failed);
  EXPECT_EQ(CurrencyIsoDictionary().Count(), before + 1);
  EXPECT_GE(CurrencyIsoDictionary().IndexOf(static_cast<int32_t>(currency->Id())), 0);
  EXPECT_NE(Qmdataspace::FindCurrency(currency->Id()), nullptr) << "the cached currency list too";
  EXPECT_EQ(LockedCompanyFolder(), other->Directory());
}

TEST_F(MainWindow, ASwitchToALockedCompanyReportsFailureAndKeepsTheStore) {
  StoreCustomer("Sesja");
  MultiStorage().SetMode(TMultiStorage::kModeMulti);
  TMultiStorageItem* other = MultiStorage().CreateItem();
  ASSERT_TRUE(other->SaveInfo());
  ASSERT_TRUE(MultiStorage().Select(other));
  // Holding the other company's lock file here plays a second running copy of the program.
  TFileLock otherCopy;
  ASSERT_TRUE(otherCopy.Acquire(other->Directory() + kCompanyLockFile));
  Fakes.Boxes->Expect(IDOK, "otwarte w innej kopii");
  bool failed = false;
  Main->ReloadCompany(failed);
  EXPECT_TRUE(failed);
  // A failed switch must hand back a usable window, with the customer stored beforehand still in
  // memory.
  EXPECT_TRUE(Main->isEnabled());
  EXPECT_EQ(DBStorage().Count(otCustomer), 1u);
}

TEST_F(MainWindow, ALocalRestoreKeepsTheLanguageAndTheView) {
  Main->BeforeBackupRestore();
  // These two lines play the restored backup, which brings its own language and view.
  // AfterBackupRestore() must bring back the values that stood when BeforeBackupRestore() was
  // called, both 0.
  Settings().SetGUILanguage(1);
  Settings().SetView(1);
  Main->AfterBackupRestore();
  EXPECT_EQ(Settings().GUILanguage(), 0);
  EXPECT_EQ(Settings().View(), 0);
}

TEST_F(MainWindow, AFailedSaveBeforeASwitchAsksAndNoStopsTheSwitch) {
  const TFileOps saved = FileOps();
  FileOps().Rename = &FailDataFileRename;
  Fakes.Boxes->Expect(IDNO, "Nie można zapisać pliku danych");
  bool goOn = true;
  Main->SaveBeforeCompanySwitch(goOn);
  // The real file operations return before any check, so the second attempt below can write its
  // files.
  FileOps() = saved;
  EXPECT_FALSE(goOn);

  // Set again because the refused attempt left it false.
  goOn = true;
  Main->SaveBeforeCompanySwitch(goOn);
  EXPECT_TRUE(goOn);
  EXPECT_TRUE(fs::exists(DataFile()));
  EXPECT_TRUE(fs::exists(IniFile()));
}

TEST_F(MainWindow, TheAdvancedSlipButtonOpensItsMenuAndMakesNothing) {
  auto* button = TGuiDriver::Find<QToolButton>(Main.get(), "AdvancedToolBar/TBNewSlip2");
  EXPECT_EQ(button->menu(), Main->popSlips);
  EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
  QStringList items;
  for (QAction* a : Main->popSlips->actions()) items << a->objectName();
  EXPECT_EQ(items, (QStringList{"ANewKP", "ANewKW", "ANewRemittanceForm"}));

  XDI().SetMode(xmMDI);
  Main->show();
  TGuiDriver::ProcessEvents();
  int shown = 0;
  QObject::connect(Main->popSlips, &QMenu::aboutToShow, [&] {
    ++shown;
    // aboutToShow comes before the menu is up, so the close is queued to run once the menu's own
    // event loop is going. Without it click() would not return, as a tool button waits for its
    // menu to close.
    QTimer::singleShot(0, Main->popSlips, &QMenu::close);
  });
  button->click();
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(shown, 1);
}

TEST_F(MainWindow, ClosingWritesTheCompanysFilesForTheUserOnly) {
  StoreCustomer("Zapisany przy zamknięciu");
  Main->show();
  TGuiDriver::ProcessEvents();
  Main->close();
  TGuiDriver::ProcessEvents();
  EXPECT_FALSE(Main->isVisible());
  const std::string backup = DataFolder() + "Autobackup/autobackup 2024-03-15 10.00.bck";
  for (const std::string& file : {IniFile(), DataFile(), backup}) EXPECT_EQ(ModeOf(file), 0600u) << file;
  for (const std::string& folder : {DataFolder(), DataFolder() + "Autobackup"})
    EXPECT_EQ(ModeOf(folder), 0700u) << folder;
  // The store is emptied before loading, so the one customer counted comes from the written file
  // and not from memory.
  Dbstorage::ResetDBStorage();
  DBStorage().LoadFromFile(DataFile());
  EXPECT_EQ(DBStorage().Count(otCustomer), 1u);
}

TEST_F(MainWindow, ListsOverAGeneratedCompanyShowItsRows) {
  tvx::queries::testing::BuildTestCompany(DBStorage());
  for (const TStandInList* list : ServedLists()) {
    // The list is opened even where its rows are not checked, so its command and title are still
    // verified.
    const int rows = RowsOfModalList(list->Action);
    // The test company defines no recurring invoices.
    if (list->ObjectType == otInvoiceCycle) continue;
    EXPECT_GT(rows, 0) << list->Action;
  }
}

class CountingBrowser : public QTextBrowser {
public:
  int Menus = 0;

protected:
  // Counts and does not call the base class, so no real menu can pop up and block the test.
  void contextMenuEvent(QContextMenuEvent*) override { ++Menus; }
};

TEST_F(MainWindow, PagesInABrowserControlShowNoContextMenu) {
  CountingBrowser browser;
  browser.show();
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), browser.viewport()->mapToGlobal(QPoint(5, 5)));
  // Sent to the viewport, where a real right click arrives; the scroll area would normally pass it
  // on to contextMenuEvent() and make the count 1. Zero means the event was stopped before it
  // reached the browser's handler.
  QApplication::sendEvent(browser.viewport(), &event);
  EXPECT_EQ(browser.Menus, 0);
}

} // namespace
