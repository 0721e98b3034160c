// The window manager with two small list classes: the view-mode change and its broadcasts,
// showing in both modes, the fit into the MDI area, closing, refreshing, the window menu, and the
// lists following what the store changed.
#include "ui/lists/base/xdi.h"

#include "core/objects/select_query.h"
#include "core/objects/store_changes.h"
#include "core/objects/testing/reading_server.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/result_frame.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace tvx::kit::testing;

namespace {

// Counts what the manager asks of a list window.
class TCountingList : public TObjectListBaseWnd {
  Q_OBJECT

public:
  // The caption is set here because ShowForm copies it into the window menu's item when it creates
  // the window.
  explicit TCountingList(QWidget* owner = nullptr) : TObjectListBaseWnd(owner) {
    setWindowTitle(QStringLiteral("Lista"));
  }
  // Neither RunQuery nor RefillList calls its base, so the tests need no server, and the counts
  // tell how often the manager asked.
  void RunQuery() override { ++Runs; }
  void RefillList() override { ++Refills; }
  void OnShellLoaded() override { ++Translations; }
  void OnBeforeXDIChange() override { ++Before; }
  void OnXDIChanged() override { ++After; }
  // With Refuse set the window stays open when asked to close, which is how the tests make
  // CloseAll stop.
  bool CloseQuery() override { return !Refuse; }

  int Runs = 0, Refills = 0, Translations = 0, Before = 0, After = 0;
  bool Refuse = false;
};

// A second class, designed taller than the test's MDI area.
class TTallList : public TCountingList {
  Q_OBJECT

public:
  // Against the fixture's area of 800 x 600 the height has to be cut while the width still fits,
  // so a test can tell the two limits apart.
  explicit TTallList(QWidget* owner = nullptr) : TCountingList(owner) { resize(600, 900); }
};

// A window that is no list: it only hears the broadcasts.
class THearingForm : public TBaseForm {
  Q_OBJECT

public:
  void OnBeforeXDIChange() override { Events.push_back("before"); }
  // The mode is recorded with the event, so a test sees that SetMode has already stored the new
  // mode when it sends the second broadcast.
  void OnXDIChanged() override { Events.push_back("after " + std::to_string(XDI().Mode)); }
  std::vector<std::string> Events;
};

// Gives a test its own manager, MDI area and window menu. The window variables are members because
// the manager keeps their addresses and sets them to null when it forgets a window; they must
// outlive the records, and they do, as TearDown runs before the members are destroyed.
class XdiTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The manager is shared by the whole process. A new one starts with no records, in the modal
    // mode and with ModeSet false, which the test of the first SetMode relies on.
    ResetXDI();
    Area.resize(800, 600);
    Area.show();
    XDI().MdiArea = &Area;
    XDI().WindowMenu = &Menu;
  }
  // The mode is flipped, not set again, because SetMode returns at once for the current mode after
  // its first call. The reset comes last, since ResetXDI leaves windows as they are.
  void TearDown() override {
    // A change of mode destroys every managed window.
    XDI().SetMode(XDI().Mode == xmModal ? xmMDI : xmModal);
    ResetXDI();
  }
  // To be called before ShowForm: in the modal mode ShowForm returns only after the window has
  // closed, so the closing step has to be waiting by then.
  void CloseModal() {
    Driver.ExpectModal<TCountingList>([](TCountingList& w) { TGuiDriver::CloseByTitleBar(&w); });
  }

  TGuiDriver Driver;
  QMdiArea Area;
  QMenu Menu;
  TCountingList* First = nullptr;
  TCountingList* Second = nullptr;
  TTallList* Tall = nullptr;
};

TEST_F(XdiTest, FirstSetModeBroadcastsEvenForTheSameModeASecondDoesNothing) {
  THearingForm other;
  // The mode is xmModal already, but ModeSet is still false, so the early return is not taken and
  // both broadcasts go out.
  XDI().SetMode(xmModal);
  EXPECT_EQ(other.Events, (std::vector<std::string>{"before", "after 0"}));
  EXPECT_TRUE(XDI().ModeSet);
  XDI().SetMode(xmModal);
  EXPECT_EQ(other.Events.size(), 2u);
  XDI().SetMode(xmMDI);
  EXPECT_EQ(other.Events, (std::vector<std::string>{"before", "after 0", "before", "after 1"}));
}

TEST_F(XdiTest, LeavingMdiModeDestroysTheListsAndForgetsThem) {
  XDI().SetMode(xmMDI);
  XDI().ShowForm(&First, 0);
  XDI().ShowForm(&Second, 0);
  XDI().ShowForm(&Tall, 0);
  ASSERT_TRUE(First && Second && Tall);
  EXPECT_NE(First, Second);
  // Two things are checked after the change: the QPointers turn null because the windows are
  // destroyed, while First, Second and Tall turn null because ClearVariable resets them. A window
  // freed without its variable being cleared would pass the first check and fail the second.
  QPointer<TCountingList> first = First, second = Second;
  QPointer<TTallList> tall = Tall;
  EXPECT_EQ(XDI().Forms.size(), 3u);
  EXPECT_EQ(Menu.actions().size(), 3);
  EXPECT_EQ(Area.subWindowList().size(), 3);

  XDI().SetMode(xmModal);
  EXPECT_FALSE(first || second || tall) << "destroyed at once";
  EXPECT_EQ(First, nullptr);
  EXPECT_EQ(Second, nullptr);
  EXPECT_EQ(Tall, nullptr);
  EXPECT_TRUE(XDI().Forms.empty());
  EXPECT_TRUE(Menu.actions().isEmpty());
  EXPECT_TRUE(Area.subWindowList().isEmpty());
}

TEST_F(XdiTest, ModalModeReusesTheWindowAndRefreshesItOnEveryShow) {
  XDI().SetMode(xmModal);
  int created = 0, afterRuns = 0, afterRefills = 0;
  // Adds the argument of ShowForm, so the 2 expected below means one creation with the argument
  // passed on; a second creation would give 4.
  XDI().OnFormCreated = [&](TObjectListBaseWnd&, int argument) { created += argument; };
  XDI().OnAfterRunQuery = [&](TObjectListBaseWnd&, int) { ++afterRuns; };
  XDI().OnAfterRefillList = [&](TObjectListBaseWnd&, int) { ++afterRefills; };
  CloseModal();
  XDI().ShowForm(&First, 2);
  TCountingList* shown = First;
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->XDIManaged);
  EXPECT_TRUE(Menu.actions().isEmpty()) << "no window menu items in modal mode";
  CloseModal();
  XDI().ShowForm(&First, 2);
  EXPECT_EQ(First, shown) << "the hidden window is reused";
  EXPECT_EQ(XDI().Forms.size(), 1u);
  // In the modal mode a reused window goes through the same refresh as a new one: texts, select,
  // refill and their events. Two shows therefore give 2 for these counts, while OnFormCreated is
  // left out of the second.
  EXPECT_EQ(shown->Translations, 2);
  EXPECT_EQ(shown->Runs, 2);
  EXPECT_EQ(shown->Refills, 2);
  EXPECT_EQ(created, 2) << "created once";
  EXPECT_EQ(afterRuns, 2);
  EXPECT_EQ(afterRefills, 2);
  EXPECT_EQ(shown->parentWidget(), nullptr) << "a modal list is a window of its own";
}

TEST_F(XdiTest, MdiModeOnlyActivatesAnOpenWindowAndClosedWindowsAreGone) {
  XDI().SetMode(xmMDI);
  XDI().ShowForm(&First, 0);
  ASSERT_NE(First, nullptr);
  ASSERT_NE(qobject_cast<QMdiSubWindow*>(First->parentWidget()), nullptr);
  // The window is neither new nor modal now, so ShowForm just makes it active and both counts stay
  // at 1.
  XDI().ShowForm(&First, 0);
  EXPECT_EQ(First->Runs, 1);
  EXPECT_EQ(First->Refills, 1);
  First->SetWindowCaption(QStringLiteral("Kontrahenci"));
  ASSERT_EQ(Menu.actions().size(), 1);
  EXPECT_EQ(Menu.actions()[0]->text(), QStringLiteral("Kontrahenci"));

  QPointer<TCountingList> closed = First;
  // The sub-window is closed, as its title bar would do, and takes the list with it.
  First->parentWidget()->close();
  TGuiDriver::ProcessEvents();
  // Deferred deletes are sent explicitly, because processing events outside a running event loop
  // need not deliver them, and the QPointer would still be set.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(closed) << "an MDI list is freed on close";
  EXPECT_EQ(First, nullptr);
  EXPECT_TRUE(XDI().Forms.empty());
  EXPECT_TRUE(Menu.actions().isEmpty());
  XDI().ShowForm(&First, 0);
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(First->Runs, 1) << "a new window";
}

TEST_F(XdiTest, EscapeClosesAListInBothModesAsItsTitleBarDoes) {
  XDI().SetMode(xmModal);
  Driver.ExpectModal<TCountingList>([](TCountingList& w) {
    // The first Escape has to meet a refusal and the second an agreement, which shows that the key
    // goes through CloseQuery and does not hide the window directly.
    w.Refuse = true;
    TGuiDriver::Key(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible()) << "the list's close query is asked";
    w.Refuse = false;
    TGuiDriver::Key(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
  });
  XDI().ShowForm(&First, 0);
  EXPECT_EQ(First->ModalResult(), mrCancel);

  // The change of mode destroys the hidden modal window and clears First, so the next ShowForm
  // creates a new window inside the area.
  XDI().SetMode(xmMDI);
  XDI().ShowForm(&First, 0);
  ASSERT_NE(First, nullptr);
  QPointer<TCountingList> closed = First;
  TGuiDriver::Key(First, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(closed) << "an MDI list is freed on Escape";
  EXPECT_TRUE(Area.subWindowList().isEmpty());
}

TEST_F(XdiTest, ANewChildTallerThanTheAreaIsShrunkAndPlacedAtTheTop) {
  XDI().SetMode(xmMDI);
  XDI().ShowForm(&Tall, 0);
  ASSERT_NE(Tall, nullptr);
  QWidget* sub = Tall->parentWidget();
  const int bar = Area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Area);
  // With a scroll bar of 16, for example, the room is 784 x 584: the height is cut to 584, which
  // leaves (584 - 584) / 2 = 0 for the top, and the uncut width is centred in 784.
  EXPECT_EQ(sub->height(), 600 - bar);
  EXPECT_EQ(sub->y(), 0);
  EXPECT_LT(sub->width(), 800 - bar);
  EXPECT_EQ(sub->x(), (800 - bar - sub->width()) / 2);
}

// Lists of one size opened one after the other never lie exactly over each other: each cascades
// from the newest, and one that would leave the area starts again at its corner.
TEST_F(XdiTest, NewChildrenCascadeFromTheNewestSoThatNoneHidesAnother) {
  // The larger area has room for the third window's step, which is checked exactly below; in the
  // smaller one a step may leave the room, and the expected place then comes from the same rule.
  for (const QSize area : {QSize(1400, 1000), QSize(800, 600)}) {
    Area.resize(area);
    XDI().SetMode(xmMDI);
    TCountingList* third = nullptr;
    TCountingList* fourth = nullptr;
    XDI().ShowForm(&First, 0);
    XDI().ShowForm(&Second, 0);
    XDI().ShowForm(&third, 0);
    ASSERT_TRUE(First && Second && third);
    const QWidget* a = First->parentWidget();
    const QWidget* b = Second->parentWidget();
    const int bar = Area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Area);
    const int step = b->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, b);
    // FitIntoMdiArea steps by at least 1; with a title bar height above 0 that lower limit has no
    // effect, and step here equals the manager's own.
    ASSERT_GT(step, 0);
    // A title bar lower and to the right of the newest other, or the corner when that leaves the room.
    const auto cascaded = [&](const QWidget* from, const QWidget* frame) {
      // Repeats the rule of FitIntoMdiArea, touching the edge included. With an area 800 wide, a
      // bar of 16, a step of 24 and a newest window at x = 100, the next x is 124: a frame 660
      // wide ends at 784 and fits, one of 661 does not and goes to the corner.
      const QPoint next = from->pos() + QPoint(step, step);
      const bool fits =
          next.x() + frame->width() <= area.width() - bar && next.y() + frame->height() <= area.height() - bar;
      return fits ? next : QPoint(0, 0);
    };
    EXPECT_EQ(a->pos(), QPoint(std::max(0, (area.width() - bar - a->width()) / 2),
                               std::max(0, (area.height() - bar - a->height()) / 2)))
        << "the first is centred";
    // The sizes are read from the frames after the manager has shrunk them, as the manager does
    // too: it resizes first and places afterwards.
    EXPECT_EQ(b->pos(), cascaded(a, b));
    EXPECT_EQ(third->parentWidget()->pos(), cascaded(b, third->parentWidget()));
    EXPECT_NE(a->pos(), b->pos());
    for (const QWidget* w : {a, b}) EXPECT_NE(third->parentWidget()->pos(), w->pos());
    if (area.width() == 1400) {
      EXPECT_EQ(third->parentWidget()->pos(), b->pos() + QPoint(step, step));
    }
    // With the newest closed, the next one cascades from the one now newest.
    third->parentWidget()->close();
    // Closing drops the record, so NewestOtherFrame, which walks the records from the end, finds
    // Second next. A new variable is used below to keep the two windows apart.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    XDI().ShowForm(&fourth, 0);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->parentWidget()->pos(), cascaded(b, fourth->parentWidget()));
    // Besides preparing the next size, this clears third and fourth while they still exist. The
    // records hold the addresses of these locals, and a later ClearVariable would write to
    // variables that are gone.
    XDI().SetMode(xmModal);
  }
}

// Ctrl+F4, which the sub-window's menu shows beside Close, closes the sub-window that has the focus
// and no other.
TEST_F(XdiTest, CtrlF4ClosesTheFocusedSubWindow) {
  XDI().SetMode(xmMDI);
  XDI().ShowForm(&First, 0);
  XDI().ShowForm(&Second, 0);
  ASSERT_TRUE(First && Second);
  // Keyboard focus needs an active window, so the area is activated before the focus is put into
  // the second list.
  Area.activateWindow();
  Second->MakeActive();
  Second->SelectResultFrame->List->setFocus();
  TGuiDriver::ProcessEvents();
  QPointer<TCountingList> second = Second;
  // Where the platform reports no focus widget, the key goes straight to the list that was meant
  // to have the focus.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Second->SelectResultFrame->List,
                  Qt::Key_F4, Qt::ControlModifier);
  TGuiDriver::ProcessEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(second) << "the focused list is closed";
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(Area.subWindowList().size(), 1);
  EXPECT_EQ(Area.subWindowList().value(0), First->parentWidget());
}

TEST_F(XdiTest, CloseAllStopsAtAWindowThatRefuses) {
  XDI().SetMode(xmMDI);
  XDI().ShowForm(&First, 0);
  XDI().ShowForm(&Second, 0);
  XDI().ShowForm(&Tall, 0);
  Second->Refuse = true;
  TCountingList* second = Second;
  TTallList* tall = Tall;
  // First closes and its record goes, so the walk stays at index 0, where Second now stands.
  // Second refuses and CloseAll returns before Tall is asked, which leaves those two records in
  // their old order.
  EXPECT_FALSE(XDI().CloseAll());
  ASSERT_EQ(XDI().Forms.size(), 2u);
  EXPECT_EQ(XDI().Forms[0]->Form, second);
  EXPECT_EQ(XDI().Forms[1]->Form, tall);
  EXPECT_EQ(First, nullptr);
  Second->Refuse = false;
  EXPECT_TRUE(XDI().CloseAll());
  EXPECT_TRUE(XDI().Forms.empty());
  TGuiDriver::ProcessEvents();
  // Closing only posts the deletion of the windows; it is carried out here, before TearDown
  // changes the mode.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(XdiTest, CloseAllInModalModeKeepsTheHiddenWindowsForReuse) {
  XDI().SetMode(xmModal);
  CloseModal();
  XDI().ShowForm(&First, 0);
  CloseModal();
  XDI().ShowForm(&Second, 0);
  // Both windows are hidden already, so nothing is closed. RemoveForm returns before it clears a
  // variable or drops a record in this mode, and the walk has to step past the kept records to
  // come to an end.
  EXPECT_TRUE(XDI().CloseAll());
  EXPECT_EQ(XDI().Forms.size(), 2u);
  EXPECT_NE(First, nullptr);
}

TEST_F(XdiTest, RefreshAllRunsOnlyInMdiMode) {
  XDI().SetMode(xmModal);
  CloseModal();
  XDI().ShowForm(&First, 0);
  XDI().RefreshAll();
  EXPECT_EQ(First->Runs, 1);
  // Destroys the modal window, so First counts from 0 again: the 2 expected below is one run by
  // ShowForm and one by RefreshAll.
  XDI().SetMode(xmMDI);
  XDI().ShowForm(&First, 0);
  XDI().ShowForm(&Second, 0);
  XDI().RefreshAll();
  EXPECT_EQ(First->Runs, 2);
  EXPECT_EQ(First->Refills, 2);
  EXPECT_EQ(Second->Runs, 2);
}

TEST_F(XdiTest, MenuItemsActivateTheirWindowAndAStaleItemDoesNothing) {
  XDI().SetMode(xmMDI);
  XDI().ShowForm(&First, 0);
  XDI().ShowForm(&Second, 0);
  ASSERT_EQ(Menu.actions().size(), 2);
  // Second was shown last, so the active sub-window really has to change here.
  Menu.actions()[0]->trigger();
  EXPECT_EQ(Area.activeSubWindow(), First->parentWidget());
  // An action that no record holds: the search ends without a match and no window is activated.
  QAction stale;
  XDI().WindowMenuItemClick(&stale);
  // RemoveForm takes the menu item, the variable and the record, but does not destroy the window.
  // The change of mode in TearDown still finds it, through TBaseForm::AllForms and its XDIManaged
  // mark.
  XDI().RemoveForm(Second);
  EXPECT_EQ(Area.activeSubWindow(), First->parentWidget());
  EXPECT_EQ(Second, nullptr);
  EXPECT_EQ(Menu.actions().size(), 1);
}

// An "&" of a caption ("reminders & demands") is shown in the window menu, never taken as the
// mark of a shortcut letter that swallows it.
TEST_F(XdiTest, TheWindowMenuShowsAnAmpersandOfTheCaptionAsItself) {
  XDI().SetMode(xmMDI);
  XDI().ShowForm(&First, 0);
  ASSERT_EQ(Menu.actions().size(), 1);
  QAction* item = Menu.actions()[0];
  First->setWindowTitle(QStringLiteral("Saved payment reminders & demands (total: 2 / visible: 1)"));
  XDI().RefreshAll();
  EXPECT_EQ(item->text(), QStringLiteral("Saved payment reminders && demands (total: 2 / visible: 1)"));
  // Qt reads a doubled "&" as one plain character, so the item has no shortcut letter.
  EXPECT_TRUE(QKeySequence::mnemonic(item->text()).isEmpty());
  // RenameMenuItem takes the caption as it reads and doubles the "&" itself; a caller that doubled
  // it first would get both characters shown.
  XDI().RenameMenuItem(First, "A & B");
  EXPECT_EQ(item->text(), QStringLiteral("A && B"));
  XDI().ShowForm(&Second, 0);
  Second->setWindowTitle(QStringLiteral("C & D"));
  XDI().RefreshAll();
  EXPECT_EQ(Menu.actions()[1]->text(), QStringLiteral("C && D"));
}

TEST_F(XdiTest, ListsAdaptToTheModePanelsAndHeaderFilters) {
  for (int8_t mode : {xmModal, xmMDI}) {
    XDI().SetMode(mode);
    TCountingList* list = nullptr;
    // Only the modal show blocks and needs a step that closes it; in the MDI mode no modal window
    // would come for it.
    if (mode == xmModal) CloseModal();
    XDI().ShowForm(&list, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(XDI().FilterPanelHidden(), mode == xmMDI);
    EXPECT_EQ(XDI().SidePanelShown(), mode == xmModal);
    EXPECT_EQ(list->IsPickMode(), false);
    EXPECT_EQ(qobject_cast<QMdiSubWindow*>(list->parentWidget()) != nullptr, mode == xmMDI);
    // Also needed because list is local to the loop: its record has to be gone before the variable
    // is.
    XDI().SetMode(mode == xmModal ? xmMDI : xmModal);
    EXPECT_EQ(list, nullptr);
  }
}

// The select ids of the two list classes below, whose selects read the tables the server gives them.
constexpr uint32_t kCustomersSelect = 1;
constexpr uint32_t kProductsSelect = 2;

// A list window over a select that reads the store and counts its runs.
class TStoreList : public TObjectListBaseWnd {
  Q_OBJECT

public:
  explicit TStoreList(uint32_t selectId, QWidget* owner = nullptr) : TObjectListBaseWnd(owner) {
    // The select's id decides which tables the server reports as read, and thereby which changes
    // the list follows.
    Query->SetObjectType(selectId);
    // Counts real runs of the select, unlike TCountingList, which replaces RunQuery. The select
    // must truly run here, because RefreshListsShowing decides by the types and the stamp that the
    // run leaves in it.
    Query->OnAfterRun = [this](TSelectQuery&) { ++Runs; };
  }
  int Runs = 0;
};
class TCustomersList : public TStoreList {
  Q_OBJECT

public:
  // The manager creates a window with the owner alone, so each select id needs a class of its own.
  explicit TCustomersList(QWidget* owner = nullptr) : TStoreList(kCustomersSelect, owner) {}
};
class TProductsList : public TStoreList {
  Q_OBJECT

public:
  explicit TProductsList(QWidget* owner = nullptr) : TStoreList(kProductsSelect, owner) {}
};

// Each list's select reads its own tables and the documents' shared one.
class TListsServer : public tvx::objects::testing::TReadingServer {
public:
  TListsServer() {
    // The shared documents' table stands in both sets, so that a reload caused by it could not go
    // unnoticed.
    Reads[kCustomersSelect] = {otCustomer, otCustomersDirItem, otBasicDocumentData};
    Reads[kProductsSelect] = {otProduct, otStockItem, otBasicDocumentData};
  }
};

// The server is a member, so it exists before a test shows its first list and lasts until TearDown
// has destroyed the lists.
class XdiFollowTest : public XdiTest {
protected:
  TListsServer Server;
  TCustomersList* Customers = nullptr;
  TProductsList* Products = nullptr;
};

TEST_F(XdiFollowTest, InTheMdiViewOnlyAStaleListThatShowsAChangedTypeReloads) {
  XDI().SetMode(xmMDI);
  XDI().ShowForm(&Customers, 0);
  XDI().ShowForm(&Products, 0);
  ASSERT_EQ(Customers->Runs, 1);
  ASSERT_EQ(Products->Runs, 1);
  // The change has to be noted first: it gives the customers' table a stamp newer than the list's
  // last read, without which the list counts as current and is left alone.
  tvx::NoteStoreChange(otCustomer);
  XDI().RefreshListsShowing({otCustomer});
  EXPECT_EQ(Customers->Runs, 2);
  EXPECT_EQ(Products->Runs, 1) << "the products list shows no customer";
  XDI().RefreshListsShowing({otCustomer});
  EXPECT_EQ(Customers->Runs, 2) << "read after the change: current";
  // A list that read the store again itself after the change is left as it is.
  tvx::NoteStoreChange(otStockItem);
  // The list reads the store after the change, so its ReadStamp is no longer older than the
  // table's stamp. The 2 expected below is this run and the one of ShowForm; the follow adds none.
  Products->RefreshList();
  XDI().RefreshListsShowing({otStockItem, otCustomer});
  EXPECT_EQ(Products->Runs, 2);
  EXPECT_EQ(Customers->Runs, 2);
}

TEST_F(XdiFollowTest, InTheModalViewTheShownListReloadsAndAHiddenOneWaitsForItsShow) {
  XDI().SetMode(xmModal);
  Driver.ExpectModal<TCustomersList>([](TCustomersList& w) {
    // Runs while ShowForm is still inside ShowModal, the one time a list of the modal view is
    // visible and may be reloaded.
    tvx::NoteStoreChange(otCustomersDirItem);
    XDI().RefreshListsShowing({otCustomersDirItem});
    EXPECT_EQ(w.Runs, 2);
    TGuiDriver::CloseByTitleBar(&w);
  });
  XDI().ShowForm(&Customers, 0);
  ASSERT_NE(Customers, nullptr);
  ASSERT_FALSE(Customers->isVisible());
  tvx::NoteStoreChange(otCustomer);
  XDI().RefreshListsShowing({otCustomer});
  // Still the two runs from the modal session. The hidden list may stay behind the store, because
  // the next ShowForm runs its select in this mode anyway.
  EXPECT_EQ(Customers->Runs, 2);
}

TEST_F(XdiFollowTest, TheFollowAskedRunsOnceBackInTheEventLoopWithWhatChangedSince) {
  XDI().SetMode(xmMDI);
  XDI().ShowForm(&Customers, 0);
  XDI().ShowForm(&Products, 0);
  // A new manager has followed nothing yet, so this takes up whatever the process has changed so
  // far and moves FFollowed to the present stamp.
  XDI().FollowStore(); // what changed before the lists read the store leaves them as they are
  EXPECT_EQ(Customers->Runs + Products->Runs, 2);
  tvx::NoteStoreChange(otCustomer);
  XDI().FollowStoreSoon();
  // The first ask is still due, so this one returns without starting a second timer.
  XDI().FollowStoreSoon();
  EXPECT_EQ(Customers->Runs, 1) << "not before the event loop";
  // The timer of zero length fires here and runs the follow, which finds the customers' table
  // changed and the products' tables untouched.
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Customers->Runs, 2);
  EXPECT_EQ(Products->Runs, 1);
  XDI().FollowStore();
  EXPECT_EQ(Customers->Runs, 2) << "nothing changed since";
}

// What a list follows is what its select read in its last run, whatever the window is named; a
// table every document has a row in is no list's own.
TEST_F(XdiFollowTest, AListFollowsTheTablesItsLastRunReadExceptTheDocumentsSharedOnes) {
  XDI().SetMode(xmMDI);
  XDI().ShowForm(&Customers, 0);
  EXPECT_EQ(Customers->Query->ReadTypes(),
            (std::vector<TObjectType>{otCustomer, otCustomersDirItem, otBasicDocumentData}));
  tvx::NoteStoreChange(otBasicDocumentData);
  XDI().RefreshListsShowing({otBasicDocumentData});
  // The list did read this table before the change, but Stale passes over shared document tables,
  // so the count stays at 1.
  EXPECT_EQ(Customers->Runs, 1) << "a document's save stores its kind's own tables too";
  // Run over another select, the list follows what that one read.
  Customers->Query->SetObjectType(kProductsSelect);
  // The new id takes effect with this run, which is the second; it replaces the read types that
  // the first run recorded.
  Customers->RefreshList();
  ASSERT_EQ(Customers->Runs, 2);
  tvx::NoteStoreChange(otCustomer);
  XDI().RefreshListsShowing({otCustomer});
  EXPECT_EQ(Customers->Runs, 2) << "its select no longer reads the customers";
  tvx::NoteStoreChange(otStockItem);
  XDI().RefreshListsShowing({otStockItem});
  EXPECT_EQ(Customers->Runs, 3);
}

// The command that opened a window is not over while the window runs: the lists wait for it.
TEST_F(XdiFollowTest, WhileADocumentsWindowRunsModallyTheListsWaitForItToClose) {
  XDI().SetMode(xmMDI);
  XDI().ShowForm(&Customers, 0);
  // A form that is no list, so while it runs modally RunningCommandWindow returns it and the
  // follow is put off.
  THearingForm document;
  Driver.ExpectModal<THearingForm>([this](THearingForm& w) {
    tvx::NoteStoreChange(otCustomer);
    XDI().FollowStoreSoon();
    // The follow does start here, but it finds the visible modal window, sets the waiter on it and
    // returns before touching FFollowed. The noted change is thus kept for the later follow.
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(Customers->Runs, 1) << "not while the window runs";
    // Hiding the window wakes the waiter, which removes itself and asks for the follow again.
    TGuiDriver::CloseByTitleBar(&w);
    // The document may still count as modal at this point, since its ShowModal has not returned; a
    // follow that meets it hidden asks once more for the next events.
    TGuiDriver::ProcessEvents();
  });
  document.ShowModal();
  // ShowModal has returned, so nothing holds the follow back any longer, and the customers list
  // makes its second run at the latest here.
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Customers->Runs, 2);
}

} // namespace

#include "xdi_test.moc"
