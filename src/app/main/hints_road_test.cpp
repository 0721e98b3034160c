// Every hint of the program where a new company's user meets it, on the screens users have: the
// start-up hints over the main window, the grid's navigation hint and the autonumbering hint in a
// new invoice, the numbering templates' hint in the settings, the context menus' hint over the
// slips list and the translations' hint over the translator. Each leaves every button of the window
// it explains free and never covers the cell or the field the user types into; a line added while
// the grid's hint is shown stays in sight; Insert, which the grid's hint names, adds a line with
// the caret in its name.
#include "app/fixture/startup_fixture.h"
#include "app/settings/app_settings_wnd.h"
#include "app/settings/seq_no_templates_wnd.h"
#include "app/settings/settings_pages.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/payments/windows/slips_list_wnd.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/translator_wnd.h"
#include "ui/lists/base/xdi.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace tvx::kit::testing;
using tvx::grid::ckName;

namespace {

QRect OnScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

std::string Text(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
         std::to_string(r.y());
}

// Where the user types: the current cell of the focused item view (with its open editor), else
// the focused field.
QRect TypedSpot() {
  QWidget* focused = QApplication::focusWidget();
  if (!focused) return {};
  for (QWidget* w = focused; w && !w->isWindow(); w = w->parentWidget())
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      const QRect cell = view->visualRect(view->currentIndex());
      if (cell.isEmpty()) return OnScreen(view);
      return QRect(view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
  return OnScreen(focused);
}

// The hint stands on the screen and covers no button of the window it explains (push buttons and
// tool buttons, the toolbars' too) and not the spot typed into.
// The window may be a sub-window of the multi-window view.
void ExpectFree(const QWidget& hint, const QWidget& window, const QRect& spot, const QRect& screen) {
  const QRect placed = hint.frameGeometry();
  EXPECT_TRUE(screen.contains(placed)) << "the hint at " << Text(placed) << " is off the screen " << Text(screen);
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!qobject_cast<const QPushButton*>(button) && !qobject_cast<const QToolButton*>(button)) continue;
    if (!button->isVisible() || button->window() != window.window()) continue;
    EXPECT_FALSE(placed.intersects(OnScreen(button)))
        << "the hint at " << Text(placed) << " covers " << button->objectName().toStdString() << " \""
        << button->text().toStdString() << "\" at " << Text(OnScreen(button)) << " of the window at "
        << Text(window.frameGeometry());
  }
  if (!spot.isEmpty()) {
    EXPECT_FALSE(placed.intersects(spot))
        << "the hint at " << Text(placed) << " covers the spot typed into at " << Text(spot);
  }
}

// The size whose run stands on a real X server's own screen.
const QSize kRealScreenRun(1600, 900);

class HintsRoad : public tvx::app::testing::ProgramRoadFixture, public ::testing::WithParamInterface<QSize> {
protected:
  HintsRoad() {
    // Every hint on, as a new company has them; the last number shown, where the autonumbering
    // hint offers the automatic numbers.
    Program.Company = [](TMySettings& s) { s.SetSeqNoMode(1); };
    Program.InSetUp = false;
    Program.HintsAsInANewCompany = false;
  }
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    // On a real X server its window manager places and maximizes the windows on the one screen it
    // has: that screen is the one the program is told of, and the other sizes are not tried.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      if (GetParam() != kRealScreenRun) GTEST_SKIP() << "a real X server has the one screen size it was started with";
      Screen = QGuiApplication::primaryScreen()->availableGeometry();
    } else {
      Screen = QRect(QPoint(0, 0), GetParam());
    }
    Fakes.Screens->Set({Screen});
    // A new run: the grid's hint comes at the first entry, the context menus' at the second press.
    TProductsGridFrame::ResetNavigationHintShown();
    TSlipsListWnd::FMenuClicks = 0;
  }
  void TearDown() override {
    if (Main) Main->hide();
    ProgramRoadFixture::TearDown();
  }

  // The modal hint the next call shows, checked over the window it explains; its page.
  void ExpectModalHint(const std::function<QWidget*()>& explained, std::string& page) {
    Driver.ExpectModal<THTMLTipWnd>([this, explained, &page](THTMLTipWnd& tip) {
      page = tip.URL();
      QWidget* window = explained();
      if (window) {
        SCOPED_TRACE(page);
        ExpectFree(tip, *window, Spot, Screen);
      }
      TGuiDriver::Click(tip.BClose);
    });
  }

  // The program started and its start-up hints shown, one a start, each checked over the main
  // window.
  void StartThroughTheStartupHints(std::size_t count) {
    std::set<std::string> pages;
    std::string page;
    ExpectModalHint([this] { return Main.get(); }, page);
    Start();
    ASSERT_TRUE(Main);
    Main->show();
    // The first start-up hint shows from a timer after the main window.
    ASSERT_TRUE(QTest::qWaitFor([&page] { return !page.empty(); }, 15000)) << "no start-up hint";
    for (std::size_t start = 1; !page.empty(); ++start) {
      pages.insert(page);
      page.clear();
      if (start == count) break;
      ExpectModalHint([this] { return Main.get(); }, page);
      Main->ShowStartupHints();
    }
    EXPECT_EQ(pages.size(), count) << "every start-up hint was shown";
    // A window manager gives the main window back its activation some time after the last hint
    // closed: the user goes on after that.
    QTest::qWait(400);
    ASSERT_TRUE(ActivateAndWait(Main.get()));
  }

  // A new VAT invoice from the main window's command, active, with the script run in it.
  void InNewInvoice(const std::function<void(TRegularInvoiceWnd&)>& script) {
    bool shown = false;
    Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
      shown = true;
      ASSERT_TRUE(ActivateAndWait(&w));
      QTest::qWait(400);
      ASSERT_TRUE(ActivateAndWait(&w));
      script(w);
      TGuiDriver::Click(w.BCancel);
    });
    Main->Action("ANewVAT")->trigger();
    EXPECT_TRUE(shown);
  }

  static QString Cell(TRegularInvoiceWnd& w, int row, int column) {
    QAbstractItemModel* model = w.ProductsGridFrame->List->model();
    return model->data(model->index(row, column)).toString();
  }

  QRect Screen;
  QRect Spot; // the spot typed into when a modal hint comes
};

TEST_P(HintsRoad, EveryHintLeavesTheButtonsOfItsWindowAndTheSpotTypedIntoFree) {
  StartThroughTheStartupHints(12);

  // --- the grid's hint, a line added under it with "Dodaj" and with Insert; the autonumbering hint
  InNewInvoice([&](TRegularInvoiceWnd& w) {
    TProductsGridFrame& frame = *w.ProductsGridFrame;
    QTableView* list = frame.List;
    const int name = frame.Grid().Columns().Indexes.Of(ckName);
    TDesktopUser user;
    user.ClickCell(list, 0, name);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    THTMLTipWnd* hint = HintShownBeside();
    ASSERT_NE(hint, nullptr) << "the grid's hint shows";
    EXPECT_NE(hint->URL().find("navigation_pl"), std::string::npos) << hint->URL();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(hint));
    {
      SCOPED_TRACE("the grid's hint, the first line's name clicked");
      ExpectFree(*hint, w, TypedSpot(), Screen);
    }
    user.TypeIntoFocus(QStringLiteral("Klej")).Press(Qt::Key_Return).Click(frame.BAddEmpty);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(HintShownBeside(), hint);
    {
      SCOPED_TRACE("a line added with Dodaj");
      ExpectFree(*hint, w, TypedSpot(), Screen);
    }
    user.TypeIntoFocus(QStringLiteral("Farba")).Press(Qt::Key_Return).Press(Qt::Key_Insert);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    ASSERT_EQ(list->model()->rowCount(), 3) << "Insert adds a line";
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_EQ(list->currentIndex().column(), name) << "the caret stands in the new line's name";
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_TRUE(editor && list->isAncestorOf(editor)) << "the name cell is being edited";
    {
      SCOPED_TRACE("a line added with Insert");
      ExpectFree(*hint, w, TypedSpot(), Screen);
    }
    user.TypeIntoFocus(QStringLiteral("Wkręty")).Press(Qt::Key_Return);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    EXPECT_EQ(Cell(w, 0, name).toStdString(), "Klej");
    EXPECT_EQ(Cell(w, 1, name).toStdString(), "Farba");
    EXPECT_EQ(Cell(w, 2, name).toStdString(), "Wkręty") << "each name in its own line";
    // A quantity refused as the cell is left: its note and the hint are both readable.
    user.ClickCell(list, 2, frame.Grid().Columns().Indexes.Of(tvx::grid::ckQuantity))
        .TypeIntoFocus(QStringLiteral("abc"))
        .Press(Qt::Key_Tab);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    const QLabel* note = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (note = tvx::kit::ShownRefusalNote(w.window())) != nullptr; }, 5000))
        << "the refused quantity is noted";
    if (note) {
      EXPECT_EQ(HintShownBeside(), hint);
      EXPECT_FALSE(hint->frameGeometry().intersects(OnScreen(note)))
          << "the hint at " << Text(hint->frameGeometry()) << " covers the note at " << Text(OnScreen(note));
    }
    TGuiDriver::Click(hint->BClose);
    ASSERT_EQ(HintShownBeside(), nullptr);

    user.Click(w.SerialNoFrame->ESerialNo).TypeIntoFocus(QStringLiteral("FV/1"));
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    hint = HintShownBeside();
    ASSERT_NE(hint, nullptr) << "the autonumbering hint shows";
    EXPECT_NE(hint->URL().find("numbering2_pl"), std::string::npos) << hint->URL();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(hint));
    {
      SCOPED_TRACE("the autonumbering hint");
      ExpectFree(*hint, w, OnScreen(w.SerialNoFrame->ESerialNo), Screen);
    }
    TGuiDriver::Click(hint->BClose);
  });

  // --- the numbering templates' hint and the translations' hint, from the settings
  bool settingsShown = false;
  Driver.ExpectModal<TAppSettingsWnd>([&](TAppSettingsWnd& w) {
    settingsShown = true;
    w.SelectPage(SettingsPageDocuments);
    ASSERT_TRUE(ActivateAndWait(&w));
    QTest::qWait(400);
    ASSERT_TRUE(ActivateAndWait(&w));
    QComboBox* mode = SettingsPageDocuments->SeqNoModeFrame->CBSeqNoMode;
    mode->setFocus(Qt::TabFocusReason);
    TDesktopUser user;
    user.Press(Qt::Key_Down); // from the last number shown to "autonumeracja"
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    THTMLTipWnd* hint = HintShownBeside();
    ASSERT_NE(hint, nullptr) << "the numbering templates' hint shows";
    EXPECT_NE(hint->URL().find("numbering_pl"), std::string::npos) << hint->URL();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(hint));
    {
      SCOPED_TRACE("the numbering templates' hint");
      ExpectFree(*hint, w, OnScreen(mode), Screen);
    }
    TGuiDriver::Click(hint->BClose);

    w.SelectPage(SettingsPageLocalization);
    TGuiDriver::ProcessEvents();
    // The translator shows its hint as it is activated, before the script of its own window runs.
    std::string translations;
    Spot = {};
    ExpectModalHint([] { return &TranslatorWnd(); }, translations);
    Driver.ExpectModal<TTranslatorWnd>([&](TTranslatorWnd& translator) {
      ASSERT_TRUE(QTest::qWaitFor([&translations] { return !translations.empty(); }, 15000))
          << "the translations' hint shows";
      TGuiDriver::Click(translator.BOK);
    });
    TGuiDriver::Click(SettingsPageLocalization->BTranslations);
    EXPECT_NE(translations.find("doctransl_pl"), std::string::npos) << translations;
    TGuiDriver::Click(w.BCancel);
  });
  Main->Action("ASettings")->trigger();
  EXPECT_TRUE(settingsShown);

  // --- the context menus' hint, the second press of the slips list's "Menu…"
  bool listShown = false;
  Driver.ExpectModal<TSlipsListWnd>([&](TSlipsListWnd& list) {
    listShown = true;
    ASSERT_TRUE(ActivateAndWait(&list));
    TGuiDriver::Click(list.BMenu);
    list.PopupMenu->hide();
    std::string menus;
    Spot = OnScreen(list.BMenu);
    ExpectModalHint([&list] { return &list; }, menus);
    list.BMenu->setFocus();
    TGuiDriver::Click(list.BMenu);
    EXPECT_NE(menus.find("contextmenus_pl"), std::string::npos) << menus;
    TGuiDriver::CloseByTitleBar(&list);
  });
  Main->Action("ASlipList")->trigger();
  EXPECT_TRUE(listShown);
}

// In the advanced view the main window fills the screen and a list is a sub-window of it: the
// start-up hints leave the main window's buttons free, the context menus' hint the list's.
TEST_P(HintsRoad, InTheAdvancedViewTheHintsLeaveTheMainWindowsAndTheListsButtonsFree) {
  WriteSettings([](TMySettings& s) {
    s.SetGUILanguage(0);
    s.SetView(xmMDI);
  });
  StartThroughTheStartupHints(11); // the two views' hint is not offered in the advanced view
  Main->Action("ASlipList")->trigger();
  TGuiDriver::ProcessEvents();
  TSlipsListWnd* list = nullptr;
  QMdiSubWindow* sub = nullptr;
  for (QMdiSubWindow* s : Main->MdiArea->subWindowList())
    if (auto* slips = qobject_cast<TSlipsListWnd*>(s->widget())) list = slips, sub = s;
  ASSERT_NE(list, nullptr) << "the slips list opens in the main window";
  TGuiDriver::Click(list->BMenu);
  list->PopupMenu->hide();
  std::string menus;
  Spot = OnScreen(list->BMenu);
  ExpectModalHint([sub] { return sub; }, menus);
  list->BMenu->setFocus();
  TGuiDriver::Click(list->BMenu);
  EXPECT_NE(menus.find("contextmenus_pl"), std::string::npos) << menus;
}

std::string ScreenName(const ::testing::TestParamInfo<QSize>& info) {
  return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

INSTANTIATE_TEST_SUITE_P(UsualScreens, HintsRoad,
                         ::testing::Values(QSize(1366, 768), QSize(1600, 900), QSize(1920, 1080)), ScreenName);

} // namespace
