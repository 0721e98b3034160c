// The list window base over a scripted customers select: action enabling, pick mode, open, add,
// delete with its single request and the store-changed hook, panels, minimum size.
#include "ui/lists/base/object_list_base_wnd.h"

#include "core/objects/request_actions.h"
#include "core/objects/testing/recording_server.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/testing/fake_app_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/testing/sample_customers.h"
#include "ui/lists/filters/list_search_frame.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::objects::testing;
using namespace tvx::translation::testing;
using namespace tvx::lists::testing;

namespace {

// The recording server keeps a request's kind as text, so the numeric action is turned into its
// decimal string once here and compared as such in OfKind.
const std::string kDeleteObjectsAction = std::to_string(raDeleteObjects);
const std::string kUnlockAction = std::to_string(raUnlockObject);

class ListBase : public ::testing::Test {
protected:
  // The sample customers are shared by all tests, and some erase or append rows, so they are reset
  // first. The store hook is installed last, after the query has run and the window is shown, so
  // that StoreChanges counts only what a test itself causes.
  void SetUp() override {
    ResetSampleCustomers();
    List.EditWnd = &Edit;
    List.resize(720, 480);
    List.RunQuery();
    List.RefillList();
    List.show();
    TGuiDriver::ProcessEvents();
    Program.OnStoreChanged = [this] { ++StoreChanges; };
  }

  // Replaces the selection by zero-based row numbers; the sample ids run one higher, so row 3 is
  // customer 4. UpdateActions is called here directly, which makes the enabling checks independent
  // of the frame's own notification; that path is tested with a real mouse click.
  void Select(std::initializer_list<int> rows) {
    TSelectResultFrame& f = *List.SelectResultFrame;
    f.ClearSelection();
    for (int r : rows) f.AddToSelection(r);
    List.UpdateActions();
  }
  // Keeps the order in which the frame lists its selection, and comparing vectors checks that
  // order along with the ids.
  std::vector<uint32_t> SelectedIds() const {
    std::vector<uint32_t> ids;
    for (int i = 0; i < List.SelectResultFrame->GetSelectedCount(); ++i)
      ids.push_back(List.SelectResultFrame->GetSelectedId(i));
    return ids;
  }

  // Members are built in this order and destroyed in reverse. The language and the fake services
  // stand before the windows that use them, and Edit stands before List because List holds a plain
  // pointer to it and has to go first.
  TGuiDriver Driver;
  TActiveLanguage Polish{kGuiPolishPart1};
  TFakeServices Services;
  TRecordingServer Server;
  TSampleCustomerWnd Edit;
  TSampleCustomersWnd List;
  tvx::kit::testing::TFakeAppServices Program;
  int StoreChanges = 0;
};

// Open needs exactly one row, Delete at least one, and Pick one row or, with multi-select on,
// several. With rows 1 and 3 selected, switching multi-select changes Pick alone: off without it,
// on with it.
TEST_F(ListBase, EnablesOpenDeleteAndPickBySelectionAndSelectMode) {
  struct Case {
    bool Multi;
    int Rows;
    bool Open, Delete, Pick;
  };
  const Case cases[] = {
      {false, 0, false, false, false}, {false, 1, true, true, true}, {false, 2, false, true, false},
      {true, 0, false, false, false},  {true, 1, true, true, true},  {true, 2, false, true, true},
  };
  for (const Case& c : cases) {
    // The mode is set before Select, whose UpdateActions call then works out the actions for this
    // case and not for the previous one.
    List.SelectResultFrame->SetMultiSelect(c.Multi);
    if (c.Rows == 0) Select({});
    if (c.Rows == 1) Select({1});
    if (c.Rows == 2) Select({1, 3});
    SCOPED_TRACE(::testing::Message() << "multi " << c.Multi << ", rows " << c.Rows);
    EXPECT_EQ(List.AOpen->isEnabled(), c.Open);
    EXPECT_EQ(List.ADelete->isEnabled(), c.Delete);
    EXPECT_EQ(List.APick->isEnabled(), c.Pick);
  }
}

TEST_F(ListBase, SelectionChangesOfTheFrameUpdateTheActions) {
  Select({});
  ASSERT_FALSE(List.AOpen->isEnabled());
  QTableView* view = List.SelectResultFrame->List;
  // The click goes to the viewport, which receives an item view's mouse events and whose
  // coordinates visualRect returns. Nothing here calls UpdateActions afterwards, so Open can come
  // on only through the frame's notification.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 1)).center());
  EXPECT_EQ(SelectedIds(), std::vector<uint32_t>{3});
  EXPECT_TRUE(List.AOpen->isEnabled());
}

// The row "Znajdź" finds is the current row as a click makes it: "Edytuj..." is on and opens it, and
// Enter on the list opens it too.
TEST_F(ListBase, TheRowTheSearchFindsIsTheCurrentRow) {
  Select({});
  ASSERT_FALSE(List.AOpen->isEnabled());
  TGuiDriver::Type(List.SearchFrame->EPhrase, QStringLiteral("drukarnia"));
  TGuiDriver::Click(List.SearchFrame->BFind);
  EXPECT_EQ(SelectedIds(), std::vector<uint32_t>{4});
  EXPECT_TRUE(List.AOpen->isEnabled()) << "no other click is needed";
  QTableView* view = List.SelectResultFrame->List;
  // Qt keeps the current index apart from the selection, so a selected row 3 alone would not prove
  // that the keyboard starts from there.
  EXPECT_EQ(view->currentIndex().row(), 3);
  bool opened = false;
  // The handler is set up before the trigger, because trigger() returns only after the modal edit
  // window has closed. The flag shows that the window really came up.
  Driver.ExpectModal<TSampleCustomerWnd>([&opened](TSampleCustomerWnd& w) {
    opened = true;
    EXPECT_EQ(w.ObjectId, 4);
    TGuiDriver::Click(w.BCancel);
  });
  List.AOpen->trigger();
  EXPECT_TRUE(opened);
}

// "Zaznacz wszystko" from the menu and Ctrl+A on the focused list select every row and leave the
// actions as a mouse selection of all of them does: Open off for several rows, Delete on.
TEST_F(ListBase, SelectAllUpdatesTheActionsAsAMouseSelectionDoes) {
  QTableView* view = List.SelectResultFrame->List;
  const int rows = view->model()->rowCount();
  ASSERT_GE(rows, 3);
  // A click on the first row sets the anchor and a Shift click on the last extends the selection
  // over all rows between; the resulting action states are the reference for both other ways.
  const auto selectAllWithTheMouse = [&] {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 1)).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      view->visualRect(view->model()->index(rows - 1, 1)).center());
  };
  selectAllWithTheMouse();
  ASSERT_EQ(List.SelectResultFrame->GetSelectedCount(), rows);
  const std::vector<bool> byMouse = {List.AOpen->isEnabled(), List.ADelete->isEnabled()};
  EXPECT_EQ(byMouse, (std::vector<bool>{false, true}));
  struct TCase {
    const char* Name;
    std::function<void()> SelectAll;
  };
  const TCase cases[] = {
      {"the menu's item", [&] { List.ASelectAll->trigger(); }},
      {"Ctrl+A on the focused list",
       [&] {
         // Key input needs the active window and the focused view. A failed assertion here leaves
         // only this lambda, and the loop's checks still run.
         ASSERT_TRUE(QTest::qWaitForWindowActive(&List));
         view->setFocus(Qt::MouseFocusReason);
         QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starting from one row puts Open on, so a select-all that forgot to update the actions would
    // leave it on and differ from the mouse's result.
    Select({1});
    ASSERT_TRUE(List.AOpen->isEnabled());
    c.SelectAll();
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(List.SelectResultFrame->GetSelectedCount(), rows);
    EXPECT_EQ((std::vector<bool>{List.AOpen->isEnabled(), List.ADelete->isEnabled()}), byMouse);
  }
}

TEST_F(ListBase, PickWindowPicksOnlyWithAnEnabledPickAndNeverOpens) {
  List.SetBorderStyle(TBorderStyle::bsSizeToolWin);
  ASSERT_TRUE(List.IsPickMode());
  Select({});
  // A double click on the list: no selection, APick disabled; nothing is opened (an edit window
  // shown here would fail the test as an unexpected modal window).
  QTableView* view = List.SelectResultFrame->List;
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 1)).center());
  Select({});
  List.ExecuteDefaultAction();
  EXPECT_EQ(List.ModalResult(), mrNone);
  EXPECT_TRUE(Server.Seen.empty());
  // With one row selected the same default action now picks, which ends the window with mrOk
  // instead of opening the row.
  Select({2});
  List.ExecuteDefaultAction();
  EXPECT_EQ(List.ModalResult(), mrOk);
}

TEST_F(ListBase, DeletingThreeRowsSendsOneRequestRerunsAndSavesOnce) {
  Services.Boxes->Expect(IDYES, "usunąć");
  Select({0, 2, 4});
  const int runs = List.CustomersQuery().Runs;
  // Stands in for the server's deletion: customer 5 goes from the sample data when the request
  // arrives, before the list runs its query again.
  Server.OnText = [](const TSeenRequest& r) {
    if (r.Kind == std::to_string(raDeleteObjects)) SampleCustomers().erase(SampleCustomers().begin() + 4);
  };
  List.ADelete->trigger();
  const auto deletes = Server.OfKind(kDeleteObjectsAction);
  ASSERT_EQ(deletes.size(), 1u);
  // Rows 0, 2 and 4 travel as their ids in one text joined by semicolons.
  EXPECT_EQ(deletes[0].Text, "1;3;5");
  EXPECT_EQ(List.CustomersQuery().Runs, runs + 1);
  EXPECT_EQ(StoreChanges, 1);
}

TEST_F(ListBase, DeleteAnsweredNoOrWithoutSelectionDoesNothing) {
  Services.Boxes->Expect(IDNO, "usunąć");
  Select({1});
  List.ADelete->trigger();
  Select({});
  // Called directly, since ADelete is disabled without a selection and triggering a disabled
  // action does nothing.
  List.DeleteSelectedObjects();
  EXPECT_TRUE(Server.OfKind(kDeleteObjectsAction).empty());
  EXPECT_EQ(StoreChanges, 0);
}

TEST_F(ListBase, OpenWithOkRerunsAndKeepsTheRowCancelChangesNothing) {
  Select({3});
  const int runs = List.CustomersQuery().Runs;
  Driver.ExpectModal<TSampleCustomerWnd>([](TSampleCustomerWnd& w) {
    EXPECT_EQ(w.ObjectId, 4);
    w.EName->setText(QStringLiteral("Drukarnia Niebieska"));
    TGuiDriver::Click(w.BSave);
  });
  List.AOpen->trigger();
  EXPECT_EQ(List.CustomersQuery().Runs, runs + 1);
  EXPECT_EQ(SelectedIds(), std::vector<uint32_t>{4});
  ASSERT_EQ(Server.OfKind("update").size(), 1u);
  EXPECT_EQ(Server.OfKind("update")[0].Text, "all");
  EXPECT_EQ(StoreChanges, 1);

  Driver.ExpectModal<TSampleCustomerWnd>([](TSampleCustomerWnd& w) { TGuiDriver::Click(w.BCancel); });
  List.AOpen->trigger();
  // Still the single rerun of the saved edit: Cancel adds none.
  EXPECT_EQ(List.CustomersQuery().Runs, runs + 1);
  EXPECT_EQ(SelectedIds(), std::vector<uint32_t>{4});
  EXPECT_EQ(Server.OfKind(kUnlockAction).size(), 1u) << "Cancel releases the lock";
}

TEST_F(ListBase, AfterAnAddTheNewRowIsSelected) {
  Select({0});
  // The new customer is stored under the id the object has at the insert, so the rerun query
  // returns a row the list can find and select.
  Server.OnInsert = [](TBasicDataObject& object) {
    SampleCustomers().push_back({object.Id(), "Nowy Klient", "Sopot", ""});
  };
  Driver.ExpectModal<TSampleCustomerWnd>([](TSampleCustomerWnd& w) {
    // An object not yet stored opens with id 0.
    EXPECT_EQ(w.ObjectId, 0);
    w.EName->setText(QStringLiteral("Nowy Klient"));
    TGuiDriver::Click(w.BSave);
  });
  List.AAdd->trigger();
  ASSERT_EQ(Server.OfKind("insert").size(), 1u);
  EXPECT_EQ(SelectedIds(), std::vector<uint32_t>{Server.OfKind("insert")[0].Id});
  EXPECT_EQ(List.SelectResultFrame->GetVisibleRowCount(), 6);
}

TEST_F(ListBase, PanelActionsShowAndHideOnlyPanelsThatExist) {
  // Fixes the starting state: setChecked does not emit triggered, while each trigger() flips the
  // tick and then runs the handler.
  List.AShowFilters->setChecked(false);
  List.AShowFilters->trigger(); // ticks it
  EXPECT_TRUE(List.FilterPanel->isVisible());
  List.AShowFilters->trigger();
  EXPECT_FALSE(List.FilterPanel->isVisible());

  // With both panel pointers null the handlers have nothing to show or hide, and the action still
  // keeps its tick.
  TSampleCustomersWnd bare;
  bare.FilterPanel = nullptr;
  bare.SearchFrame = nullptr;
  bare.AShowFilters->trigger();
  bare.AShowSearch->trigger();
  EXPECT_TRUE(bare.AShowFilters->isChecked());
}

TEST_F(ListBase, EscapeClosesTheListFromItsRowsAndItsSearch) {
  for (QWidget* focused :
       {static_cast<QWidget*>(List.SelectResultFrame->List), static_cast<QWidget*>(List.SearchFrame->EPhrase)}) {
    SCOPED_TRACE(focused->metaObject()->className());
    // Shown anew on each pass, as Escape closed it in the one before.
    List.show();
    TGuiDriver::ProcessEvents();
    TGuiDriver::Key(focused, Qt::Key_Escape);
    EXPECT_FALSE(List.isVisible());
  }
  // Shown modally, as a picker, it answers Cancel.
  List.hide();
  List.SetBorderStyle(TBorderStyle::bsSizeToolWin);
  Driver.ExpectModal<TSampleCustomersWnd>(
      [](TSampleCustomersWnd& w) { TGuiDriver::Key(w.SelectResultFrame->List, Qt::Key_Escape); });
  EXPECT_EQ(List.ShowModal(), mrCancel);
}

// The standard actions a list window's base makes show the design texts of their names in the
// base's section whichever language is active, recorded as their design texts; the window's texts
// in the active language come after.
TEST_F(ListBase, TheStandardActionsShowTheDesignTextsOfTheirNamesWhateverTheLanguage) {
  // Makes English active over the fixture's Polish before the window is built, so Polish captions
  // below can only be design texts.
  TActiveLanguage english(kGuiEnglishPart1);
  TSampleCustomersWnd list;
  const struct {
    QAction* Action;
    const char* Polish;
  } cases[] = {{list.AOpen, "Otwórz..."},
               {list.ADelete, "Usuń"},
               {list.APrint, "Drukuj..."},
               {list.APreview, "Podgląd..."},
               {list.AShowFilters, "Pokaż filtry"},
               {list.ASelectAll, "Zaznacz wszystko"},
               {list.AClose, "Zamknij"},
               {list.ACancel, "Anuluj"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Polish);
    EXPECT_EQ(c.Action->text().toStdString(), c.Polish);
    EXPECT_EQ(c.Action->property(kDesignTextProperty).toString().toStdString(), c.Polish);
  }
  // Applies the active language: "Otwórz..." becomes "Edit...".
  UpdateFormTexts(list);
  EXPECT_EQ(list.AOpen->text().toStdString(), "Edit...") << "the base list's English text";
}

TEST(ListMinimumSize, ScalesSevenHundredByFourHundredFiftyAtOneHundredTwentyDpi) {
  EXPECT_EQ(ListMinimumSize(120), QSize(700, 450));
  // 700 * 96 / 120 = 560 and 450 * 96 / 120 = 360.
  EXPECT_EQ(ListMinimumSize(96), QSize(560, 360));
  // This test has no fixture, and a widget cannot be built without an application object.
  EnsureApplication();
  TObjectListBaseWnd plain;
  EXPECT_EQ(plain.minimumSize(), ListMinimumSize(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
}

} // namespace
