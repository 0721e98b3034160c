// The HTML tip window: the hints and their flags, the page's links, the window's width.
#include "ui/kit/html_tip_wnd.h"

#include "core/base/application.h"
#include "core/base/settings.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/control_events.h"
#include "ui/kit/testing/browser_clicks.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/user_keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

struct THintCase {
  int (*Show)();
  void (TMySettings::*SetFlag)(bool);
  const bool& (TMySettings::*Flag)() const;
  const char* Page; // in the Polish GUI
  bool Beside;      // shown beside the user's window, not modal
};

#define TVX_FLAG(Name) &TMySettings::Set##Name, &TMySettings::Name

const std::vector<THintCase> kHints = {
    {ShowWelcomeScreen, TVX_FLAG(ShowWelcomeScreen), "welcome_pl.html", false},
    {ShowDLHint, TVX_FLAG(DLHint), "dl_pl.html", false},
    {ShowKPHint, TVX_FLAG(KPHint), "kp_pl.html", false},
    {ShowBackupHint, TVX_FLAG(BackupHint), "backup_pl.html", false},
    {ShowOnlineBackupHint, TVX_FLAG(OnlineBackupHint), "onlinebackup_pl.html", false},
    {ShowCyclicInvoicesHint, TVX_FLAG(CyclicInvoicesHint), "cyclicinvoices_pl.html", false},
    {ShowPdfHint, TVX_FLAG(PdfHint), "pdf_email_pl.html", false},
    {ShowInternationalHint, TVX_FLAG(InternationalHint), "international_pl.html", false},
    {ShowAutoSaveHint, TVX_FLAG(AutosaveHint), "autosave_pl.html", false},
    {ShowLayoutHint, TVX_FLAG(LayoutHint), "layout_pl.html", false},
    {ShowGUIHint, TVX_FLAG(GUIHint), "interface_pl.html", false},
    {ShowPaymentsHint, TVX_FLAG(PaymentsHint), "payments_pl.html", false},
    {ShowGridNavigationHint, TVX_FLAG(GridNavigationHint), "navigation_pl.html", true},
    {ShowSerialNoTemplatesHint, TVX_FLAG(SerialNoTemplatesHint), "numbering_pl.html", true},
    {ShowAutonumberingHint, TVX_FLAG(AutonumberingHint), "numbering2_pl.html", true},
    {ShowContextMenusHint, TVX_FLAG(ContextMenusHint), "contextmenus_pl.html", false},
    {ShowDocTranslHint, TVX_FLAG(DocTranslHint), "doctransl_pl.html", false},
};

// A window the user types in, its field focused.
class TTypingWnd : public TBaseForm {
public:
  TTypingWnd() : Field(new QLineEdit(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Field);
    SetClientSize(300, 80);
  }
  QLineEdit* Field;
};

// A window with its field at the top and its OK and Cancel at the lower right, as a document's.
class TButtonsWnd : public TBaseForm {
public:
  TButtonsWnd() : Field(new QLineEdit(this)), BOK(new QPushButton(this)), BCancel(new QPushButton(this)) {
    BOK->setObjectName(QStringLiteral("BOK"));
    BCancel->setObjectName(QStringLiteral("BCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Field);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BOK);
    buttons->addWidget(BCancel);
    layout->addLayout(buttons);
    SetCancelButton(BCancel);
    OnClick(BCancel, TCommandKind::Cancels, [this] { ++Cancelled; });
  }
  QLineEdit* Field;
  QPushButton* BOK;
  QPushButton* BCancel;
  int Cancelled = 0;
};

// A document's window filling most of the screen: its number at the top, a grid of two rows in
// the middle and its OK and Cancel at the lower right.
class TGridWnd : public TBaseForm {
public:
  TGridWnd()
      : Field(new QLineEdit(this)), Grid(new QTableWidget(2, 4, this)), BOK(new QPushButton(this)),
        BCancel(new QPushButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Field);
    layout->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BOK);
    buttons->addWidget(BCancel);
    layout->addLayout(buttons);
  }
  QRect CellOnScreen(int row, int column) const {
    const QRect cell = Grid->visualRect(Grid->model()->index(row, column));
    return QRect(Grid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
  }
  QLineEdit* Field;
  QTableWidget* Grid;
  QPushButton* BOK;
  QPushButton* BCancel;
};

class HTMLTip : public ::testing::Test {
protected:
  HTMLTip() : FPolish(kGuiPolishPart1) { RecreateSettings(); }
  ~HTMLTip() override {
    FreeHTMLTipWnd();
    RecreateSettings();
  }
  static std::string PageUrl(const std::string& page) { return "file://" + MyApp().HintsDirectory() + page; }

  TGuiDriver FDriver;
  TFakeServices FFakes;
  TActiveLanguage FPolish;
};

} // namespace

TEST_F(HTMLTip, NoHintShowsWhileItsFlagIsCleared) {
  for (const THintCase& hint : kHints) (Settings().*hint.SetFlag)(false);
  for (const THintCase& hint : kHints) EXPECT_EQ(hint.Show(), 0) << hint.Page;
  // No modal window was expected: the driver would have failed an unexpected one.
}

TEST_F(HTMLTip, EachHintShowsItsOwnPageOnceWhenClosedWithTheBoxTicked) {
  Settings().SetSeqNoMode(1); // the mode in which the automatic numbers are offered
  for (const THintCase& hint : kHints) {
    const auto check = [&hint](THTMLTipWnd& wnd) {
      EXPECT_EQ(wnd.URL(), PageUrl(hint.Page));
      EXPECT_EQ(wnd.GetURL(), PageUrl(hint.Page));
      EXPECT_FALSE(wnd.Browser->toPlainText().trimmed().isEmpty()) << hint.Page << ": the embedded page is shown";
      EXPECT_FALSE(wnd.Browser->toPlainText().contains(QStringLiteral("Nie można"))) << hint.Page;
      EXPECT_TRUE(wnd.CBDontShow->isChecked());
      EXPECT_EQ(wnd.windowTitle().toStdString(), MyApp().ShortName());
      EXPECT_EQ(wnd.BClose->hasFocus(), !hint.Beside) << hint.Page;
      TGuiDriver::Click(wnd.BClose);
    };
    if (!hint.Beside) FDriver.ExpectModal<THTMLTipWnd>(check);
    EXPECT_EQ(hint.Show(), 1) << hint.Page;
    if (hint.Beside) {
      ASSERT_NE(HintShownBeside(), nullptr) << hint.Page;
      check(*HintShownBeside());
      EXPECT_EQ(HintShownBeside(), nullptr) << hint.Page;
    }
    EXPECT_FALSE((Settings().*hint.Flag)()) << hint.Page;
    EXPECT_EQ(hint.Show(), 0) << hint.Page << " is not shown again";
  }
}

static std::string Text(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
         std::to_string(r.y());
}

// A hint beside the window the user types in leaves every key to its field, and shows once while
// the user goes on typing; however it closes, its box decides, also when its window closes.
TEST_F(HTMLTip, AHintBesideLeavesTheKeysToTheFieldAndItsBoxDecides) {
  struct TCase {
    const char* What;
    bool Untick;
    std::function<void(THTMLTipWnd& hint, TTypingWnd& owner)> Close;
    bool FlagAfter;
  };
  const std::vector<TCase> cases = {
      {"OK, box ticked", false, [](THTMLTipWnd& h, TTypingWnd&) { TGuiDriver::Click(h.BClose); }, false},
      {"OK, box unticked", true, [](THTMLTipWnd& h, TTypingWnd&) { TGuiDriver::Click(h.BClose); }, true},
      {"its window closed, box ticked", false, [](THTMLTipWnd&, TTypingWnd& o) { TGuiDriver::CloseByTitleBar(&o); },
       false},
      {"its window closed, box unticked", true, [](THTMLTipWnd&, TTypingWnd& o) { TGuiDriver::CloseByTitleBar(&o); },
       true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Settings().SetGridNavigationHint(true);
    TTypingWnd owner;
    ASSERT_TRUE(ActivateAndWait(&owner));
    // A user types into a window some time after it appears; by then the window manager has told
    // where it framed the window, which the hint's place depends on.
    QTRY_VERIFY_WITH_TIMEOUT(owner.frameGeometry().contains(owner.geometry()), 5000);
    owner.Field->setFocus();
    TGuiDriver::ProcessEvents();
    UserTypes(QStringLiteral("ab"));
    EXPECT_EQ(ShowGridNavigationHint(), 1);
    THTMLTipWnd* hint = HintShownBeside();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->parentWidget(), &owner) << "it stays above the window the user types in";
    EXPECT_TRUE(QTest::qWaitForWindowExposed(hint));
    EXPECT_FALSE(hint->frameGeometry().intersects(QRect(owner.Field->mapToGlobal(QPoint(0, 0)), owner.Field->size())))
        << "the field typed into stays in sight: the hint at " << Text(hint->frameGeometry()) << " (inside "
        << Text(hint->geometry()) << "), its window at " << Text(owner.frameGeometry()) << " (inside "
        << Text(owner.geometry()) << "), the field at "
        << Text(QRect(owner.Field->mapToGlobal(QPoint(0, 0)), owner.Field->size()));
    UserTypes(QStringLiteral("cd"));
    EXPECT_EQ(ShowGridNavigationHint(), 1);
    EXPECT_EQ(HintShownBeside(), hint) << "shown already, it is not shown again";
    UserTypes(QStringLiteral("ef"));
    EXPECT_EQ(owner.Field->text(), QStringLiteral("abcdef"));
    EXPECT_EQ(QApplication::focusWidget(), owner.Field);
    if (c.Untick) TGuiDriver::Click(hint->CBDontShow);
    c.Close(*hint, owner);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(HintShownBeside(), nullptr);
    EXPECT_EQ(Settings().GridNavigationHint(), c.FlagAfter);
  }
}

TEST_F(HTMLTip, TheBoxDecidesHoweverTheWindowIsClosed) {
  struct TCase {
    const char* What;
    bool Untick;
    std::function<void(THTMLTipWnd&)> Close;
    bool FlagAfter;
  };
  const std::vector<TCase> cases = {
      {"OK, box ticked", false, [](THTMLTipWnd& w) { TGuiDriver::Click(w.BClose); }, false},
      {"OK, box unticked", true, [](THTMLTipWnd& w) { TGuiDriver::Click(w.BClose); }, true},
      {"Escape, box unticked", true, [](THTMLTipWnd& w) { TGuiDriver::Key(&w, Qt::Key_Escape); }, true},
      {"title bar, box ticked", false, [](THTMLTipWnd& w) { TGuiDriver::CloseByTitleBar(&w); }, false},
      {"title bar, box unticked", true, [](THTMLTipWnd& w) { TGuiDriver::CloseByTitleBar(&w); }, true},
  };
  for (const TCase& c : cases) {
    Settings().SetKPHint(true);
    HTMLTipWnd().CBDontShow->setChecked(true);
    FDriver.ExpectModal<THTMLTipWnd>([&c](THTMLTipWnd& wnd) {
      if (c.Untick) TGuiDriver::Click(wnd.CBDontShow);
      c.Close(wnd);
    });
    EXPECT_EQ(ShowKPHint(), 1) << c.What;
    EXPECT_EQ(Settings().KPHint(), c.FlagAfter) << c.What;
  }
}

// The page offers the automatic numbers: a company that has them (mode 2) or that chose to number
// by hand (mode 0, "nie ingeruj, sam dopilnuję") is not told it.
TEST_F(HTMLTip, TheAutonumberingHintShowsOnlyWhereTheLastNumberIsShown) {
  Settings().SetAutonumberingHint(true);
  for (const uint32_t mode : {0u, 2u}) {
    Settings().SetSeqNoMode(mode);
    EXPECT_EQ(ShowAutonumberingHint(), 0) << "mode " << mode;
    EXPECT_EQ(HintShownBeside(), nullptr) << "mode " << mode;
    EXPECT_TRUE(Settings().AutonumberingHint());
  }
  Settings().SetSeqNoMode(1);
  EXPECT_EQ(ShowAutonumberingHint(), 1);
  ASSERT_NE(HintShownBeside(), nullptr);
  TGuiDriver::Click(HintShownBeside()->BClose);
}

TEST_F(HTMLTip, LinksLeadingAwayOpenOnTheDesktopAndThePageStays) {
  THTMLTipWnd& wnd = HTMLTipWnd();
  const std::string page = PageUrl("welcome_pl.html");
  wnd.SetURL(page);
  wnd.show();
  ASSERT_TRUE(ClickLinkText(wnd.Browser, QStringLiteral("Pierwsze kroki")));
  ASSERT_TRUE(ClickLinkText(wnd.Browser, QStringLiteral("Na początek")));
  // An anchor of the page itself is not part of the page's address either.
  EXPECT_EQ(FFakes.Shell->Opened,
            (std::vector<std::string>{"https://www.tarvenix.pl/pierwsze-kroki", page + "#start"}));
  EXPECT_EQ(wnd.GetURL(), page);
  // An address that is part of the page's own address is shown in the window.
  FFakes.Shell->Opened.clear();
  wnd.BrowserBeforeNavigate(QUrl(QString::fromStdString(page)));
  EXPECT_TRUE(FFakes.Shell->Opened.empty());
  EXPECT_EQ(wnd.GetURL(), page);
  TGuiDriver::SaveScreenshot(&wnd, "html_tip_wnd.png");
  wnd.hide();
}

TEST_F(HTMLTip, ALinkNoBrowserOpensIsToldWithItsAddress) {
  THTMLTipWnd& wnd = HTMLTipWnd();
  wnd.SetURL(PageUrl("welcome_pl.html"));
  wnd.show();
  FFakes.Shell->Succeeds = false;
  FFakes.Boxes->Expect(IDOK, "https://www.tarvenix.pl/pierwsze-kroki");
  ASSERT_TRUE(ClickLinkText(wnd.Browser, QStringLiteral("Pierwsze kroki")));
  ASSERT_EQ(FFakes.Boxes->Shown().size(), 1u);
  EXPECT_NE(FFakes.Boxes->Shown()[0].Text.find("przeglądarki"), std::string::npos) << FFakes.Boxes->Shown()[0].Text;
  EXPECT_TRUE(wnd.isVisible());
  wnd.hide();
}

TEST_F(HTMLTip, AMissingPageShowsAnErrorPageNamingIt) {
  THTMLTipWnd& wnd = HTMLTipWnd();
  const std::string page = PageUrl("missing_pl.html");
  wnd.SetURL(page);
  EXPECT_TRUE(
      wnd.Browser->toPlainText().contains(QString::fromStdString(MyApp().HintsDirectory() + "missing_pl.html")));
}

TEST_F(HTMLTip, ClientWidthFollowsTheScreensPixelsPerInch) {
  EXPECT_EQ(THTMLTipWnd::ClientWidthForPpi(96), 733);
  EXPECT_EQ(THTMLTipWnd::ClientWidthForPpi(120), 917);
  THTMLTipWnd& wnd = HTMLTipWnd();
  wnd.SetClientWidthForScreen(); // the test screen has 96 logical pixels per inch
  wnd.show();
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(wnd.width(), 733);
  EXPECT_GE(wnd.height(), 480);
  wnd.hide();
}

// A hint beside a window covers none of its buttons: beside it where the screen has room, else
// in a corner, else made lower so that the row of buttons stays free; Escape typed in the window
// closes the hint as its OK does, and reaches nothing else.
TEST_F(HTMLTip, AHintBesideLeavesTheWindowsButtonsFreeAndEscapeClosesIt) {
  struct TCase {
    const char* What;
    QRect Window;
    bool Beside; // the hint stands clear of the whole window
  };
  const QRect area(0, 0, 1280, 1024);
  const std::vector<TCase> cases = {
      {"room beside the window", QRect(40, 300, 400, 300), true},
      {"a window in the middle, too little room around it", QRect(150, 110, 980, 860), false},
      {"a window over the whole screen", QRect(0, 0, 1280, 1024), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Settings().SetGridNavigationHint(true);
    TButtonsWnd owner;
    owner.setMinimumSize(c.Window.size());
    owner.setGeometry(c.Window);
    ASSERT_TRUE(ActivateAndWait(&owner));
    owner.Field->setFocus();
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(ShowGridNavigationHint(), 1);
    THTMLTipWnd* hint = HintShownBeside();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(hint));
    const QRect placed = hint->frameGeometry();
    EXPECT_TRUE(area.contains(placed));
    for (QWidget* kept : std::vector<QWidget*>{owner.Field, owner.BOK, owner.BCancel})
      EXPECT_FALSE(placed.intersects(QRect(kept->mapToGlobal(QPoint(0, 0)), kept->size())))
          << kept->objectName().toStdString() << " is covered";
    EXPECT_EQ(placed.intersects(owner.frameGeometry()), !c.Beside);

    TDesktopUser user;
    user.Press(Qt::Key_Escape);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    EXPECT_EQ(HintShownBeside(), nullptr) << "Escape closes the hint";
    EXPECT_FALSE(Settings().GridNavigationHint()) << "as its OK does, with its box ticked";
    EXPECT_EQ(owner.Cancelled, 0) << "the window's own Escape is not reached";
    EXPECT_TRUE(owner.isVisible());
    user.Press(Qt::Key_Escape);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    EXPECT_EQ(owner.Cancelled, 1) << "with no hint shown Escape is the window's";
  }
}

// Beside a window that fills most of the screen a short hint is a strip as high as its page, over
// the grid's empty rows: it covers neither the buttons nor the spot typed into (the grid's current
// cell, a field), nor the grid's filled rows; a cell the user moves to under it, it leaves.
TEST_F(HTMLTip, AShortHintOverAWindowFillingTheScreenStandsInItsEmptySpace) {
  struct TCase {
    const char* What;
    bool InTheGrid; // the user works in the grid's second cell, else in the number
  };
  for (const TCase& c : {TCase{"a cell of the grid", true}, TCase{"the number", false}}) {
    SCOPED_TRACE(c.What);
    Settings().SetGridNavigationHint(true);
    TGridWnd owner;
    owner.setGeometry(QRect(20, 20, 1240, 960));
    ASSERT_TRUE(ActivateAndWait(&owner));
    TDesktopUser user;
    if (c.InTheGrid)
      user.ClickCell(owner.Grid, 0, 1);
    else
      user.Click(owner.Field);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    EXPECT_EQ(ShowGridNavigationHint(), 1);
    THTMLTipWnd* hint = HintShownBeside();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(hint));
    TGuiDriver::ProcessEvents();
    const QRect placed = hint->frameGeometry();
    EXPECT_LT(placed.height(), 300) << "two lines of text are a strip";
    EXPECT_LE(placed.width(), 760);
    EXPECT_EQ(hint->Browser->verticalScrollBar()->maximum(), 0) << "the page shows whole";
    const QRect spot =
        c.InTheGrid ? owner.CellOnScreen(0, 1) : QRect(owner.Field->mapToGlobal(QPoint(0, 0)), owner.Field->size());
    EXPECT_FALSE(placed.intersects(spot)) << "the spot typed into is covered";
    for (QWidget* kept : std::vector<QWidget*>{owner.Field, owner.BOK, owner.BCancel})
      EXPECT_FALSE(placed.intersects(QRect(kept->mapToGlobal(QPoint(0, 0)), kept->size())))
          << kept->objectName().toStdString() << " is covered";
    for (int column = 0; column < owner.Grid->columnCount(); ++column)
      EXPECT_FALSE(placed.intersects(owner.CellOnScreen(1, column))) << "a filled row is covered";
    EXPECT_TRUE(
        QRect(owner.Grid->viewport()->mapToGlobal(QPoint(0, 0)), owner.Grid->viewport()->size()).contains(placed))
        << "it stands in the grid's empty space";

    if (c.InTheGrid) {
      // The rows grow under the hint and the user clicks there.
      owner.Grid->setRowCount(12);
      int under = -1;
      for (int row = 2; row < owner.Grid->rowCount() && under < 0; ++row)
        if (owner.CellOnScreen(row, 1).intersects(hint->frameGeometry())) under = row;
      ASSERT_GE(under, 0) << "no row under the hint";
      user.ClickCell(owner.Grid, under, 1);
      EXPECT_EQ(user.Play(), std::vector<std::string>{});
      EXPECT_EQ(owner.Grid->currentIndex().row(), under);
      EXPECT_FALSE(hint->frameGeometry().intersects(owner.CellOnScreen(under, 1))) << "the new current cell is covered";
      EXPECT_FALSE(hint->frameGeometry().intersects(QRect(owner.BOK->mapToGlobal(QPoint(0, 0)), owner.BOK->size())));
    }
    TGuiDriver::Click(hint->BClose);
    EXPECT_EQ(HintShownBeside(), nullptr);
  }
}
