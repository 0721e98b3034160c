// Tests of the base form: centring, parent lookup, modal results, closing, keys.
#include "ui/kit/base_form.h"

#include "core/base/settings.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/testing/gui_driver.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tvx::kit;
using namespace tvx::kit::testing;

// The expected points come from halving the area and the window separately and then holding the
// result at or above the desktop's left and top edge. An MDI child is centred in its area's client
// size but still held by the desktop's edge, not by the area's.
TEST(CenteredTopLeft, CentresOnTheVirtualDesktopAndNeverAboveOrLeftOfIt) {
  struct TCase {
    const char* what;
    std::vector<QRect> screens;
    QSize window;
    std::optional<QSize> mdiClient;
    QPoint expected;
  };
  const std::vector<QRect> one = {QRect(0, 0, 1280, 1024)};
  // A second monitor left of the primary one: the virtual screen starts at x = -1280.
  const std::vector<QRect> leftSecond = {QRect(0, 0, 1920, 1080), QRect(-1280, 0, 1280, 1024)};
  // Each half is truncated by itself: for width 401, 1280 / 2 - 401 / 2 = 640 - 200 = 440, where
  // (1280 - 401) / 2 would give 439. With the left monitor the desktop is 3200 wide from -1280, so
  // a width of 400 gives -1280 + 1600 - 200 = 120. In the last row 150 - 200 = -50 stays, since
  // the desktop starts further left, while the y of 100 - 150 = -50 is raised to 0.
  const TCase cases[] = {
      {"one screen", one, QSize(400, 300), std::nullopt, QPoint(440, 362)},
      {"odd width truncates", one, QSize(401, 301), std::nullopt, QPoint(440, 362)},
      {"larger than the desktop", one, QSize(2000, 1500), std::nullopt, QPoint(0, 0)},
      {"second monitor on the left", leftSecond, QSize(400, 300), std::nullopt, QPoint(120, 390)},
      {"larger than the virtual screen", leftSecond, QSize(4000, 1200), std::nullopt, QPoint(-1280, 0)},
      {"MDI child", one, QSize(400, 300), QSize(800, 600), QPoint(200, 150)},
      {"MDI child larger than the area", one, QSize(401, 301), QSize(300, 200), QPoint(0, 0)},
      {"MDI child, negative desktop left", leftSecond, QSize(401, 301), QSize(300, 200), QPoint(-50, 0)},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CenteredTopLeft(c.window, VirtualDesktop(c.screens), c.mdiClient), c.expected) << c.what;
}

TEST(BaseForm, CenterOnDesktopUsesTheScreensService) {
  TFakeServices fakes;
  TGuiDriver driver;
  fakes.Screens->Set({QRect(0, 0, 1920, 1080), QRect(-1280, 0, 1280, 1024)});
  TBaseForm form;
  // Without a border the frame is exactly the client size, so the expected point can be worked out
  // from 400 x 300 whatever the window decorations are.
  form.SetBorderStyle(TBorderStyle::bsNone);
  form.SetClientSize(400, 300);
  form.show();
  form.CenterOnDesktop();
  EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(120, 390));
}

// The form sits in a QMdiSubWindow, so centring has to move that wrapper, and it is the wrapper's
// position that is checked.
TEST(BaseForm, CenterOnDesktopPlacesAnMdiChildInTheArea) {
  TFakeServices fakes;
  TGuiDriver driver;
  QMdiArea area;
  area.resize(800, 600);
  auto* form = new TBaseForm;
  QMdiSubWindow* sub = area.addSubWindow(form);
  sub->resize(400, 300);
  area.show();
  form->CenterOnDesktop();
  // The area's own frame may take some pixels, so the expected point comes from the viewport and
  // not from 800 x 600. The window's even size makes halving the difference equal to the
  // difference of the halves.
  const QSize client = area.viewport()->size();
  EXPECT_EQ(sub->pos(), QPoint((client.width() - 400) / 2, (client.height() - 300) / 2));
}

// The frame is first matched to the area it overlaps most, then shrunk if it may be, then pushed
// inside.
TEST(KeptPlaceInside, BringsTheFrameWhollyIntoTheAreaItLiesMostIn) {
  struct TCase {
    const char* what;
    QRect frame;
    std::optional<QSize> least; // none: a window of fixed size
    QRect expected;
  };
  const QSize small(300, 200);
  // Past the right and bottom, the far edges are brought flush: 1280 - 800 = 480 and 1024 - 600 =
  // 424. A sizeable window is cut down to the area but not below its least size, so least width
  // 1400 on a 1280 screen stays 1400 and starts at the left edge. A fixed window keeps its size
  // and only moves, so its title bar corner remains reachable.
  const TCase cases[] = {
      {"inside stays", QRect(100, 80, 800, 600), small, QRect(100, 80, 800, 600)},
      {"past the right and bottom", QRect(1000, 900, 800, 600), small, QRect(480, 424, 800, 600)},
      {"past the left and top", QRect(-100, -40, 800, 600), small, QRect(0, 0, 800, 600)},
      {"far off the screens", QRect(9000, -9000, 800, 600), small, QRect(480, 0, 800, 600)},
      {"on the second screen", QRect(-1200, 500, 800, 600), small, QRect(-1200, 424, 800, 600)},
      {"larger than the screen, sizeable", QRect(-20, 40, 1500, 1200), small, QRect(0, 0, 1280, 1024)},
      {"larger than the screen, not below its least", QRect(10, 10, 1500, 1200), QSize(1400, 300),
       QRect(0, 0, 1400, 1024)},
      {"larger than the screen, fixed", QRect(-20, 40, 1500, 1200), std::nullopt, QRect(0, 0, 1500, 1200)},
  };
  // The order matters for a frame that touches neither area: the row at (9000, -9000) is expected
  // in the first one.
  const std::vector<QRect> areas = {QRect(0, 0, 1280, 1024), QRect(-1280, 0, 1280, 1024)};
  for (const TCase& c : cases) EXPECT_EQ(KeptPlaceInside(c.frame, areas, c.least), c.expected) << c.what;
  // With no areas there is nothing to fit into, and the frame comes back unchanged.
  EXPECT_EQ(KeptPlaceInside(QRect(5, 6, 7, 8), {}, small), QRect(5, 6, 7, 8)) << "no screens known";
}

// A window class of its own, whose place nothing else keeps.
class TPlacedWnd : public TBaseForm {
  Q_OBJECT
};

// The place is handed from one window to the next through the settings, so they are recreated at
// the start and again at the end. Otherwise a place left by another test would decide where the
// first window opens, or this one's would leak onwards.
TEST(BaseForm, AWindowThatKeepsItsPlaceOpensWhereTheLastOfItsClassClosed) {
  TFakeServices fakes;
  TGuiDriver driver;
  RecreateSettings();
  // Returns where the window opened, read before the move. Hiding comes last because the place
  // that the next window finds is the one held at closing.
  const auto openAndMove = [](TBaseForm& form, QPoint to) {
    form.show();
    TGuiDriver::ProcessEvents();
    const QPoint opened = form.pos();
    form.move(to);
    form.hide();
    return opened;
  };
  // The first window lives in a scope of its own and is destroyed before the next is made, so what
  // the next one knows can't come from a living window.
  QPoint centred;
  {
    TPlacedWnd first;
    first.SetKeepsPlace(true);
    first.SetFormPosition(TPosition::poDesktopCenter);
    first.SetClientSize(400, 300);
    centred = openAndMove(first, QPoint(30, 50));
    EXPECT_EQ(centred, CenteredTopLeft(first.frameGeometry().size(), QRect(0, 0, 1280, 1024), std::nullopt))
        << "the first one where its position puts it";
  }
  TPlacedWnd next;
  next.SetKeepsPlace(true);
  next.SetFormPosition(TPosition::poDesktopCenter);
  // Deliberately another size than the first window's, so that 400 x 300 below can only come from
  // the kept place.
  next.SetClientSize(200, 100);
  EXPECT_EQ(openAndMove(next, QPoint(2000, 2000)), QPoint(30, 50));
  EXPECT_EQ(next.size(), QSize(400, 300)) << "at the size the last one had";
  next.show();
  // QRect's bottom right is left + width - 1 and top + height - 1, so a frame flush with a 1280 x
  // 1024 screen ends at (1279, 1023).
  EXPECT_EQ(next.frameGeometry().bottomRight(), QPoint(1279, 1023)) << "left off the screen, it comes back onto it";
  next.hide();

  // A window that does not keep its place, a tool window and one without border open where their
  // own position puts them.
  for (const TBorderStyle style : {TBorderStyle::bsSizeable, TBorderStyle::bsToolWindow, TBorderStyle::bsNone}) {
    TPlacedWnd other;
    // Only the sizeable round has the keeping switched off; the other two have it on, so there the
    // border style alone must make the window ignore the place the settings hold by now.
    other.SetKeepsPlace(style != TBorderStyle::bsSizeable);
    other.SetBorderStyle(style);
    other.SetFormPosition(TPosition::poDesktopCenter);
    other.SetClientSize(400, 300);
    other.show();
    EXPECT_EQ(other.pos(), CenteredTopLeft(other.frameGeometry().size(), QRect(0, 0, 1280, 1024), std::nullopt))
        << static_cast<int>(style);
  }
  RecreateSettings();
}

// The search climbs the parent chain from the control's parent, which is why a form asked about
// itself without a parent gives null. FindParentForm stops at the nearest dialog of whatever
// class, FindParentBaseForm goes on until it meets a TBaseForm.
TEST(BaseForm, FindParentFormStartsAboveTheControl) {
  TGuiDriver driver;
  TBaseForm outer;
  auto* direct = new QLineEdit(&outer);
  auto* frame = new QWidget(&outer);
  auto* inFrame = new QLineEdit(frame);
  // A plain dialog docked inside the window, holding a control of its own.
  auto* host = new QDialog(&outer, Qt::Widget);
  // The host has the Qt::Widget flag, so it is a child inside the window, yet still a QDialog: the
  // two searches must differ for this edit.
  auto* inHost = new QLineEdit(host);
  QLineEdit loose;

  EXPECT_EQ(TBaseForm::FindParentForm(direct), &outer);
  EXPECT_EQ(TBaseForm::FindParentForm(inFrame), &outer);
  EXPECT_EQ(TBaseForm::FindParentForm(&outer), nullptr) << "never the form itself";
  EXPECT_EQ(TBaseForm::FindParentForm(&loose), nullptr);
  EXPECT_EQ(TBaseForm::FindParentForm(inHost), host);
  EXPECT_EQ(TBaseForm::FindParentBaseForm(inHost), &outer) << "skips the plain dialog";
  EXPECT_EQ(TBaseForm::FindParentBaseForm(&outer), nullptr);
  // A null control is allowed and has no parent form.
  EXPECT_EQ(TBaseForm::FindParentBaseForm(nullptr), nullptr);
}

// A small dialog: OK (modal result OK), Cancel (cancel button), an edit; CloseQuery and the
// OK click handler can be told to keep it open.
class TTwoButtonWnd : public TBaseForm {
public:
  // The buttons carry their modal results from MakeButton; the default and cancel roles, which
  // Enter and Escape use, are set apart from them, so a test can take one role away and leave the
  // button working.
  TTwoButtonWnd() {
    SetFormDesign(this, "TwoButtonWnd");
    setWindowTitle(QStringLiteral("Dialog")); // a test window with no design caption
    Edit = MakeControl<QLineEdit>(this, "Edit");
    BOK = MakeButton(this, this, "BOK", mrOk);
    BOK->move(0, 40);
    BCancel = MakeButton(this, this, "BCancel", mrCancel);
    BCancel->move(100, 40);
    SetDefaultButton(BOK);
    SetCancelButton(BCancel);
    // The button's modal result is in place before this handler runs, so setting mrNone here takes
    // it back and the window stays open.
    OnClick(BOK, TCommandKind::Stores, [this] {
      if (RefuseOK) SetModalResult(mrNone);
    });
  }
  // These switches are read at the moment of a click or a close, so a test can change them while
  // the modal run is under way.
  bool RefuseOK = false;
  bool AllowClose = true;
  int Keys = 0;
  TCloseAction Action = TCloseAction::caHide;
  QLineEdit* Edit;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  bool CloseQuery() override { return AllowClose; }
  // Hands the test's chosen action to the closing code; caNone refuses the close.
  void FormClose(TCloseAction& action) override { action = Action; }
  // Counts and consumes F5 only. False lets a key go on to the focused control.
  bool FormKeyDown(QKeyEvent* event) override {
    if (event->key() != Qt::Key_F5) return false;
    ++Keys;
    return true;
  }
};

TEST(BaseForm, ModalResultsOfButtonsKeysAndTitleBar) {
  struct TCase {
    const char* what;
    std::function<void(TTwoButtonWnd&)> act;
    int expected;
  };
  // The title bar and Escape click no button of their own accord, yet must end the run with
  // mrCancel; Enter in the edit goes to the default button, OK.
  const TCase cases[] = {
      {"OK button", [](TTwoButtonWnd& w) { TGuiDriver::Click(w.BOK); }, mrOk},
      {"Cancel button", [](TTwoButtonWnd& w) { TGuiDriver::Click(w.BCancel); }, mrCancel},
      {"title bar", [](TTwoButtonWnd& w) { TGuiDriver::CloseByTitleBar(&w); }, mrCancel},
      {"Escape", [](TTwoButtonWnd& w) { TGuiDriver::Key(w.Edit, Qt::Key_Escape); }, mrCancel},
      {"Enter in the edit", [](TTwoButtonWnd& w) { TGuiDriver::Key(w.Edit, Qt::Key_Return); }, mrOk},
  };
  // A new driver and window for each case, so no result or visibility is carried over from the
  // case before.
  for (const TCase& c : cases) {
    TGuiDriver driver;
    TTwoButtonWnd wnd;
    // ShowModal blocks until the window closes, so the actions have to be registered before it is
    // called; they run inside the modal loop.
    driver.ExpectModal<TTwoButtonWnd>([&](TTwoButtonWnd& w) { c.act(w); });
    EXPECT_EQ(wnd.ShowModal(), c.expected) << c.what;
    EXPECT_FALSE(wnd.isVisible()) << c.what;
  }
}

// Three refusals are tried in turn in one run: the click handler, CloseQuery, then FormClose. Each
// step first lifts the refusal before it, so that only the one being tested can hold the window
// open.
TEST(BaseForm, AClickHandlerOrCloseQueryKeepsTheModalWindowOpen) {
  TGuiDriver driver;
  TTwoButtonWnd wnd;
  driver.ExpectModal<TTwoButtonWnd>([](TTwoButtonWnd& w) {
    w.RefuseOK = true;
    TGuiDriver::Click(w.BOK);
    EXPECT_TRUE(w.isVisible()) << "the handler took the result back";
    EXPECT_EQ(w.ModalResult(), mrNone);
    w.RefuseOK = false;
    w.AllowClose = false;
    TGuiDriver::Click(w.BOK);
    EXPECT_TRUE(w.isVisible()) << "CloseQuery refused";
    w.AllowClose = true;
    w.Action = TCloseAction::caNone;
    TGuiDriver::CloseByTitleBar(&w);
    EXPECT_TRUE(w.isVisible()) << "FormClose refused";
    w.Action = TCloseAction::caHide;
    // With nothing refusing any more, this click ends the run. Its mrOk is what ShowModal returns,
    // so the refused title bar close leaves no mrCancel behind.
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(wnd.ShowModal(), mrOk);
}

// Shown again while its modal run has not returned (the same window opened a second time, as a
// double click handled twice on a busy machine does): the second show does nothing and returns no
// result, and the run under way keeps its buttons and its result.
TEST(BaseForm, AModalWindowShownAgainDuringItsRunKeepsThatRunAndItsButtons) {
  tvx::kit::testing::EnsureApplication();
  TTwoButtonWnd wnd;
  // Starts at -1 so that mrNone below shows the second call really returned.
  int again = -1;
  bool inModal = false;
  // The timer fires once the event loop of the ShowModal below is running, so the inner call
  // happens in the middle of that run. Having wnd as context also drops a timer still pending when
  // the window is destroyed.
  QTimer::singleShot(0, &wnd, [&] {
    again = wnd.ShowModal();
    // Read here, inside the run, because after the outer call returns the window is no longer
    // modal in any case.
    inModal = wnd.InModal();
    TGuiDriver::Click(wnd.BOK);
  });
  // A run whose buttons no longer answer would hold the test: it is ended after a while.
  QTimer::singleShot(10000, &wnd, [&] { wnd.hide(); });
  EXPECT_EQ(wnd.ShowModal(), mrOk);
  EXPECT_EQ(again, mrNone);
  EXPECT_TRUE(inModal) << "the run under way stays modal";
  EXPECT_FALSE(wnd.isVisible());
}

TEST(BaseForm, EscapeWithoutACancelButtonDoesNothing) {
  TGuiDriver driver;
  TTwoButtonWnd wnd;
  // Only the Escape role is removed. BCancel keeps its mrCancel, so clicking it can still end the
  // run below.
  wnd.SetCancelButton(nullptr);
  driver.ExpectModal<TTwoButtonWnd>([](TTwoButtonWnd& w) {
    TGuiDriver::Key(w.Edit, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(wnd.ShowModal(), mrCancel);
}

// A window whose buttons declare no default, as the invoice window's.
class TNoDefaultButtonWnd : public TBaseForm {
public:
  // No SetDefaultButton here. BMore is made before BOK, so it is the button a plain QDialog would
  // pick for Enter, and its counter would give that away.
  TNoDefaultButtonWnd() {
    SetFormDesign(this, "NoDefaultButtonWnd");
    setWindowTitle(QStringLiteral("Dialog")); // a test window with no design caption
    Edit = MakeControl<QLineEdit>(this, "Edit");
    // With mrNone a click leaves the window open, so a wrong click shows in MoreClicks and not as
    // a closed window.
    BMore = MakeButton(this, this, "BMore", mrNone);
    BOK = MakeButton(this, this, "BOK", mrOk);
    OnClick(BMore, TCommandKind::Acts, [this] { ++MoreClicks; });
  }
  QLineEdit* Edit;
  QPushButton* BMore;
  QPushButton* BOK;
  int MoreClicks = 0;
};

// Enter in a field of a window without a default button clicks none of its buttons (the dialog
// would have chosen its first); a focused button still takes Enter.
TEST(BaseForm, EnterInAFieldOfAWindowWithoutADefaultButtonClicksNone) {
  TGuiDriver driver;
  TNoDefaultButtonWnd wnd;
  driver.ExpectModal<TNoDefaultButtonWnd>([](TNoDefaultButtonWnd& w) {
    // Qt has separate codes for the main Return key and the keypad's Enter; both must leave the
    // buttons alone.
    TGuiDriver::Key(w.Edit, Qt::Key_Return);
    TGuiDriver::Key(w.Edit, Qt::Key_Enter);
    EXPECT_EQ(w.MoreClicks, 0);
    EXPECT_TRUE(w.isVisible());
    w.BOK->setFocus();
    TGuiDriver::Key(w.BOK, Qt::Key_Return);
  });
  EXPECT_EQ(wnd.ShowModal(), mrOk);
}

// A form laid inside another window, as a page, with an edit of its own.
class TPageForm : public TBaseForm {
public:
  // Qt::Widget turns the form from a window of its own into a child drawn inside the owner.
  explicit TPageForm(QWidget* owner) : TBaseForm(owner) {
    setWindowFlags(Qt::Widget);
    Edit = MakeControl<QLineEdit>(this, "PageEdit");
  }
  QLineEdit* Edit;
};

// A window without a cancel button that closes on Escape, as a list does.
class TClosingOnEscapeWnd : public TTwoButtonWnd {
protected:
  // Makes Escape close the window even when no cancel button is set.
  bool EscapeCloses() const override { return true; }
};

TEST(BaseForm, EscapeInAPageReachesTheWindowThatHoldsIt) {
  TGuiDriver driver;
  TTwoButtonWnd wnd;
  // Made before the window is shown, so it appears together with it; the window owns it as its
  // parent. The page has no cancel button, so Escape must travel on to the window's.
  auto* page = new TPageForm(&wnd);
  page->move(0, 80);
  driver.ExpectModal<TTwoButtonWnd>([page](TTwoButtonWnd&) { TGuiDriver::Key(page->Edit, Qt::Key_Escape); });
  EXPECT_EQ(wnd.ShowModal(), mrCancel);
}

TEST(BaseForm, EscapeClosesAWindowThatAsksForItAsItsTitleBarDoes) {
  TGuiDriver driver;
  TClosingOnEscapeWnd wnd;
  // Without the cancel button, EscapeCloses is all that can answer the key.
  wnd.SetCancelButton(nullptr);
  driver.ExpectModal<TClosingOnEscapeWnd>([](TClosingOnEscapeWnd& w) {
    w.AllowClose = false;
    TGuiDriver::Key(w.Edit, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible()) << "CloseQuery refused";
    w.AllowClose = true;
    TGuiDriver::Key(w.Edit, Qt::Key_Escape);
  });
  EXPECT_EQ(wnd.ShowModal(), mrCancel);
  // The same window is used again outside a modal run. AllowClose was left true and Action is
  // still caHide, so Escape hides it.
  wnd.show();
  TGuiDriver::Key(wnd.Edit, Qt::Key_Escape);
  EXPECT_FALSE(wnd.isVisible()) << "not modal: closed by its close action";
}

TEST(BaseForm, ClosingAWindowThatIsNotModalFollowsTheCloseAction) {
  TGuiDriver driver;
  TTwoButtonWnd wnd;
  wnd.show();
  wnd.Action = TCloseAction::caNone;
  TGuiDriver::CloseByTitleBar(&wnd);
  EXPECT_TRUE(wnd.isVisible());
  wnd.Action = TCloseAction::caHide;
  TGuiDriver::CloseByTitleBar(&wnd);
  EXPECT_FALSE(wnd.isVisible());

  // On the heap, because caFree makes the window delete itself; the QPointer turns null when that
  // happens.
  QPointer<TTwoButtonWnd> freed = new TTwoButtonWnd;
  freed->show();
  freed->Action = TCloseAction::caFree;
  TGuiDriver::CloseByTitleBar(freed);
  // The deletion is deferred to the event loop, which does not run here, so it is delivered by
  // hand before the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(freed.isNull());
}

// F5 is tried with the preview off and then on; the count of exactly 1 shows that one key press is
// not previewed twice on its way through the edit and the form.
TEST(BaseForm, KeyPreviewSeesAKeyOnceBeforeTheFocusedControl) {
  TGuiDriver driver;
  TTwoButtonWnd wnd;
  wnd.show();
  TGuiDriver::Key(wnd.Edit, Qt::Key_F5);
  EXPECT_EQ(wnd.Keys, 0) << "no preview when it is off";
  wnd.SetKeyPreview(true);
  wnd.Edit->setFocus();
  TGuiDriver::Key(wnd.Edit, Qt::Key_F5);
  EXPECT_EQ(wnd.Keys, 1);
  TGuiDriver::Type(wnd.Edit, "ab");
  EXPECT_EQ(wnd.Edit->text(), "ab") << "other keys reach the control";
  wnd.SetKeyPreview(false);
}

TEST(BaseForm, MakeActiveRestoresAMinimisedWindow) {
  TGuiDriver driver;
  TBaseForm form;
  form.showMinimized();
  form.MakeActive();
  // A minimised window still counts as visible in Qt, so the state flag is what proves the
  // restoring.
  EXPECT_FALSE(form.windowState() & Qt::WindowMinimized);
  EXPECT_TRUE(form.isVisible());
}

// A name without a path must be unique in the window: EName lies in both frames and is refused
// until FrameA/ leads to one of them. A control of another class than the one asked for counts as
// missing.
TEST(GuiDriver, FindsByPathAndRefusesMissingOrAmbiguousNames) {
  TGuiDriver driver;
  TBaseForm form;
  auto* frameA = MakeControl<QWidget>(&form, "FrameA");
  auto* frameB = MakeControl<QWidget>(&form, "FrameB");
  auto* editA = MakeControl<QLineEdit>(frameA, "EName");
  MakeControl<QLineEdit>(frameB, "EName");
  EXPECT_EQ(TGuiDriver::Find<QLineEdit>(&form, "FrameA/EName"), editA);
  EXPECT_THROW(TGuiDriver::Find<QLineEdit>(&form, "EName"), EDriverError);
  EXPECT_THROW(TGuiDriver::Find<QLineEdit>(&form, "FrameA/ECity"), EDriverError);
  EXPECT_THROW(TGuiDriver::Find<QPushButton>(&form, "FrameA/EName"), EDriverError);
  // A window owned by this one is entered by its name; its controls are not this window's.
  auto* owned = new TBaseForm(&form);
  owned->setObjectName("OwnedWnd");
  // ECity exists only here, so the refusal of the bare name below comes from the window boundary
  // and not from two matches.
  auto* inOwned = MakeControl<QLineEdit>(owned, "ECity");
  EXPECT_THROW(TGuiDriver::Find<QLineEdit>(&form, "ECity"), EDriverError);
  EXPECT_EQ(TGuiDriver::Find<QLineEdit>(&form, "OwnedWnd/ECity"), inOwned);
}

#include "base_form_test.moc"
