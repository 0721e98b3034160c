// The HTML tip window and the one-time hints shown in it.
#include "ui/kit/html_tip_wnd.h"

#include "core/base/application.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/resources/resource_store.h"
#include "ui/kit/app_services.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/services.h"
#include "ui/kit/window_frame.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace tvx::kit;

static constexpr int kTipMinWidth = 680;
static constexpr int kTipMinHeight = 480;
static constexpr int kTipMargin = 8;
// The smallest hint beside a window, made so to leave the window's buttons free, and the steps by
// which it is made smaller.
static constexpr int kBesideMinWidth = 360;
static constexpr int kBesideMinHeight = 200;
static constexpr int kBesideStep = 20;
// How often a modal hint is placed again after the window manager moved it.
static constexpr int kMostPlacedAgain = 3;
// The border a window manager may give the hint on a side where the window explained has none.
static constexpr int kBorderAllowance = 4;
// Room for the rounding of the page's layout, that no scroll bar comes for a page that fits.
static constexpr int kPageSlack = 4;
// The largest page file read from the disk.
static constexpr qint64 kMaxPageBytes = 4 * 1024 * 1024;

namespace {

THTMLTipWnd* GHTMLTipWnd = nullptr;
// The hint shown beside the user's window; it deletes itself when closed.
QPointer<THTMLTipWnd> GHintBeside;

// The embedded page for a local file below the hints folder ("Hints/welcome_pl.html").
std::optional<std::string_view> EmbeddedHintPage(const QString& localFile) {
  const QString folder = Q(MyApp().HintsDirectory());
  if (!localFile.startsWith(folder)) return std::nullopt;
  const QString relative = localFile.mid(folder.size());
  if (relative.isEmpty() || relative.contains(QStringLiteral(".."))) return std::nullopt;
  return tvx::FindResource(("Hints/" + relative).toStdString());
}

// A text of the window's section in the GUI language; its design text while no language gives it.
std::string TipText(const char* key, const std::string& arg = {}) {
  std::string text = GTL_LngStr("HTMLTIPWND", key, arg);
  if (!text.empty()) return text;
  text = tvx::DesignText("HTMLTIPWND", key);
  if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, arg);
  return text;
}

QByteArray MissingPage(const QString& localFile) {
  return (QStringLiteral("<html><body><h3>") + Q(TipText("ErrorMissingPage")).toHtmlEscaped() +
          QStringLiteral("</h3><p>") + localFile.toHtmlEscaped() + QStringLiteral("</p></body></html>"))
      .toUtf8();
}

} // namespace

TTipBrowser::TTipBrowser(QWidget* parent) : QTextBrowser(parent) {
  // Every click goes to the window's guard; the view itself follows no link.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setContextMenuPolicy(Qt::NoContextMenu);
}

QVariant TTipBrowser::loadResource(int type, const QUrl& name) {
  if (!name.isLocalFile()) return QTextBrowser::loadResource(type, name);
  const QString localFile = name.toLocalFile();
  if (const auto page = EmbeddedHintPage(localFile))
    return QByteArray(page->data(), static_cast<qsizetype>(page->size()));
  QFile file(localFile);
  if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxPageBytes) return file.read(kMaxPageBytes);
  if (type == QTextDocument::HtmlResource) return MissingPage(localFile);
  return QVariant();
}

THTMLTipWnd::THTMLTipWnd(QWidget* owner) : TBaseForm(owner) {
  // The caption is set when the window is shown; the design has none.
  setObjectName(QStringLiteral("HTMLTipWnd"));
  SetBorderStyle(TBorderStyle::bsDialog);
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  SetFormPosition(TPosition::poDesktopCenter);
  Browser = MakeControl<TTipBrowser>(this, "Browser");
  BottomPanel = MakeControl<QWidget>(this, "BottomPanel");
  CBDontShow = MakeControl<QCheckBox>(BottomPanel, "CBDontShow");
  CBDontShow->setChecked(true);
  BClose = MakeButton(this, BottomPanel, "BClose", mrNone);
  auto* row = ButtonRow({CBDontShow}, {BClose});
  row->setContentsMargins(kTipMargin, kTipMargin, kTipMargin, kTipMargin);
  BottomPanel->setLayout(row);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Browser, 1);
  layout->addWidget(BottomPanel);
  SetClientSize(kTipMinWidth, kTipMinHeight);
  setMinimumSize(kTipMinWidth, kTipMinHeight);
  SetDefaultButton(BClose);
  SetCancelButton(BClose);
  OnClick(BClose, TCommandKind::Acts, [this] {
    if (FBeside)
      close();
    else
      SetModalResult(mrOk);
  });
  connect(Browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { BrowserBeforeNavigate(url); });
}

void THTMLTipWnd::SetURL(const std::string& url) {
  FURL = url;
  Browser->setSource(QUrl(Q(url)));
}

std::string THTMLTipWnd::GetURL() const { return Browser->source().toString().toStdString(); }

bool THTMLTipWnd::DoBeforeNavigate(std::string& /*url*/) { return true; }

void THTMLTipWnd::DoProcessClickedURL(std::string& /*url*/) {}

void THTMLTipWnd::BrowserBeforeNavigate(const QUrl& clicked) {
  // A relative link counts from the page shown.
  const QUrl resolved = Browser->source().resolved(clicked);
  std::string url = resolved.toString().toStdString();
  if (Q(FURL).toLower().contains(Q(url).toLower())) {
    Browser->setSource(resolved);
    return;
  }
  DoProcessClickedURL(url);
  if (!DoBeforeNavigate(url) || KitServices().Shell().Open(url)) return;
  // Without a browser the link would do nothing visible: the user gets its address instead.
  WarnMsg(TipText("ErrorCannotOpenLink", url));
}

int THTMLTipWnd::ClientWidthForPpi(int ppi) { return ppi * 917 / 120; }

void THTMLTipWnd::SetClientWidthForPpi(int ppi) {
  const int width = ClientWidthForPpi(ppi);
  SetClientSize(width, height());
}

void THTMLTipWnd::SetClientWidthForScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  SetClientWidthForPpi(screen ? static_cast<int>(screen->logicalDotsPerInchX()) : 96);
}

void THTMLTipWnd::FormShow() {
  setWindowTitle(Q(MyApp().ShortName()));
  raise();
  if (FBeside) return;
  FPlacedAgain = 0;
  if (FExplained) {
    // The window explained may be placed by the window manager after the hint came: the hint
    // follows it.
    FFollowedOwner = FExplained->window();
    FFollowedOwner->installEventFilter(this);
    PlaceBeside();
  }
  BClose->setFocus();
  activateWindow();
}

bool THTMLTipWnd::CloseQuery() {
  SetModalResult(CBDontShow->isChecked() ? mrCancel : mrOk);
  return true;
}

void THTMLTipWnd::FormClose(TCloseAction& /*action*/) {
  if (FFollowedOwner) FFollowedOwner->removeEventFilter(this);
  FFollowedOwner = nullptr;
  if (!FBeside) return;
  if (FClosesWith) FClosesWith->removeEventFilter(this);
  qApp->removeEventFilter(this);
  disconnect(FCurrentWatch);
  disconnect(FFocusWatch);
  FWatchedView = nullptr;
  FBeside = false;
  if (auto closed = std::exchange(FOnBesideClosed, {})) closed(ModalResult());
}

namespace {

QRect OnScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The item view the widget is or lies in (a cell's editor lies in its view); a header is none.
QAbstractItemView* ItemViewOf(QWidget* widget) {
  for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
    if (auto* view = qobject_cast<QAbstractItemView*>(w); view && !qobject_cast<QHeaderView*>(view)) return view;
  return nullptr;
}

// Where the user looks while typing: the current cell of an item view (with its editor), else the
// focused widget; a view without a current cell whole.
QRect CurrentSpot(QWidget* focused) {
  if (!focused) return {};
  if (const QAbstractItemView* view = ItemViewOf(focused)) {
    const QRect cell = view->visualRect(view->currentIndex());
    if (cell.isEmpty()) return OnScreen(view);
    const QRect spot(view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    return focused == view ? spot : spot | OnScreen(focused);
  }
  return OnScreen(focused);
}

// The rows of an item view and the empty space below them, on the screen.
struct TViewSpace {
  QRect Rows;
  QRect Empty;
};

TViewSpace SpaceOf(const QAbstractItemView& view) {
  const QRect viewport = OnScreen(view.viewport());
  const QAbstractItemModel* model = view.model();
  const int rows = model ? model->rowCount(view.rootIndex()) : 0;
  if (rows == 0) return {QRect(), viewport};
  QRect last;
  for (int column = 0; column < model->columnCount(view.rootIndex()) && last.isEmpty(); ++column)
    last = view.visualRect(model->index(rows - 1, column, view.rootIndex()));
  // A last row out of sight (scrolled away) leaves no empty space.
  if (last.isEmpty() || last.bottom() + 1 >= view.viewport()->height()) return {viewport, QRect()};
  const int split = viewport.top() + last.bottom() + 1;
  return {QRect(QPoint(viewport.left(), viewport.top()), QPoint(viewport.right(), split - 1)),
          QRect(QPoint(viewport.left(), split), viewport.bottomRight())};
}

bool ShowsSomething(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QHeaderView*>(w);
}

// What a hint beside a window must leave free and what it had better leave free.
struct TScene {
  QRect Area;                // the screen's work area
  QRect Window;              // the window the user works in, with its frame; none for no owner
  std::vector<QRect> Kept;   // its buttons and the spot typed into: never covered
  std::vector<QRect> Filled; // its controls and rows: covered as little as may be
  std::vector<QRect> Empty;  // the empty space of its item views: the places to look at first
};

// What a hint explains of the form: the sub-window the form lies in, in the multi-window view;
// else the whole window, with the buttons that close it (a page of the settings is explained with
// the window's OK and Cancel).
const QWidget* ExplainedPart(const QWidget* form) {
  for (const QWidget* w = form; w && !w->isWindow(); w = w->parentWidget())
    if (qobject_cast<const QMdiSubWindow*>(w)) return w;
  return form ? form->window() : nullptr;
}

TScene SceneOf(const QWidget* form, QWidget* focused) {
  TScene scene;
  if (focused) scene.Kept.push_back(CurrentSpot(focused));
  const QWidget* part = ExplainedPart(form);
  if (!part) return scene;
  for (const QWidget* w : part->findChildren<QWidget*>()) {
    // The hint itself is a child of the window, and so are the other windows it owns.
    if (!w->isVisible() || w->size().isEmpty() || w->window() != part->window()) continue;
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w)) scene.Kept.push_back(OnScreen(w));
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && !qobject_cast<const QHeaderView*>(w)) {
      const TViewSpace space = SpaceOf(*view);
      if (!space.Rows.isEmpty()) scene.Filled.push_back(space.Rows);
      if (!space.Empty.isEmpty()) scene.Empty.push_back(space.Empty);
    } else if (ShowsSomething(w)) {
      scene.Filled.push_back(OnScreen(w));
    }
  }
  return scene;
}

bool CoversNone(const QRect& tip, const std::vector<QRect>& kept) {
  return std::none_of(kept.begin(), kept.end(), [&tip](const QRect& r) { return tip.intersects(r); });
}

qint64 CoveredArea(const QRect& tip, const std::vector<QRect>& filled) {
  qint64 covered = 0;
  for (const QRect& r : filled) {
    const QRect both = tip & r;
    covered += static_cast<qint64>(both.width()) * both.height();
  }
  return covered;
}

struct TPlace {
  QPoint At;
  qint64 Covered = 0; // of the window's filled parts
};

// Where a hint of that size stands: beside the window where the area has room; else, of the
// places that cover none of the kept rectangles (over an item view's empty space, then the
// corners of the area, the lower right first), the one that covers least of what the window
// shows; none.
std::optional<TPlace> PlaceFor(QSize tip, const TScene& scene) {
  const QRect& area = scene.Area;
  const auto within = [&area, &tip](int x, int y) {
    return QPoint(std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - tip.width())),
                  std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - tip.height())));
  };
  const QRect& window = scene.Window;
  if (window.isValid()) {
    const QPoint beside[] = {
        within(window.right() + 1, window.top()), within(window.left() - tip.width(), window.top()),
        within(window.left(), window.bottom() + 1), within(window.left(), window.top() - tip.height())};
    for (const QPoint& corner : beside) {
      const QRect placed(corner, tip);
      if (area.contains(placed) && !placed.intersects(window) && CoversNone(placed, scene.Kept)) return TPlace{corner};
    }
  }
  std::vector<QPoint> places;
  for (const QRect& empty : scene.Empty)
    for (const QPoint& corner : {empty.topLeft(), QPoint(empty.right() + 1 - tip.width(), empty.top()),
                                 QPoint(empty.left(), empty.bottom() + 1 - tip.height()),
                                 QPoint(empty.right() + 1 - tip.width(), empty.bottom() + 1 - tip.height())})
      places.push_back(within(corner.x(), corner.y()));
  places.insert(places.end(), {within(area.right() + 1 - tip.width(), area.bottom() + 1 - tip.height()),
                               within(area.right() + 1 - tip.width(), area.top()),
                               within(area.left(), area.bottom() + 1 - tip.height()), area.topLeft()});
  std::optional<TPlace> best;
  for (const QPoint& corner : places) {
    const QRect placed(corner, tip);
    if (!CoversNone(placed, scene.Kept)) continue;
    const qint64 covered = CoveredArea(placed, scene.Filled);
    if (!best || covered < best->Covered) best = TPlace{corner, covered};
  }
  return best;
}

} // namespace

int THTMLTipWnd::PageHeightFor(int width) const {
  std::unique_ptr<QTextDocument> page(Browser->document()->clone());
  const int chrome = 2 * Browser->frameWidth();
  page->setTextWidth(width - chrome);
  return chrome + static_cast<int>(std::ceil(page->size().height())) + BottomPanel->sizeHint().height() + kPageSlack;
}

int THTMLTipWnd::PageWidth() const {
  std::unique_ptr<QTextDocument> page(Browser->document()->clone());
  page->setTextWidth(-1); // its lines unbroken
  return 2 * Browser->frameWidth() + static_cast<int>(std::ceil(page->idealWidth())) + kPageSlack;
}

void THTMLTipWnd::PlaceBeside() {
  QWidget* focused = QApplication::focusWidget();
  // A modal hint takes the focus: the spot is the field focused when it was asked for.
  if (!focused || focused->window() == this) focused = FExplainedFocus;
  const QWidget* form = FExplained ? FExplained.data() : focused ? focused->window() : nullptr;
  TScene scene = SceneOf(form, focused);
  const QRect spot = focused ? scene.Kept.front() : QRect();
  const std::vector<QRect> areas = KitServices().Screens().WorkAreas();
  if (areas.empty()) return;
  scene.Area = areas.front();
  const QPoint inArea = focused ? spot.center() : form ? OnScreen(form).center() : QPoint();
  for (const QRect& a : areas)
    if (a.contains(inArea)) scene.Area = a;
  // The window manager frames the window as it framed the window it explains.
  QMargins frame;
  const QWidget* owner = form ? form->window() : parentWidget() ? parentWidget()->window() : nullptr;
  if (owner) {
    frame = FrameOf(*owner);
    const QRect outer = owner->geometry().marginsAdded(frame);
    // A maximised or full-screen window has no borders where the hint will have them: a border's
    // allowance on those sides keeps the framed hint on the screen.
    if (owner->isMaximized() || owner->isFullScreen())
      frame = QMargins(std::max(frame.left(), kBorderAllowance), std::max(frame.top(), kBorderAllowance),
                       std::max(frame.right(), kBorderAllowance), std::max(frame.bottom(), kBorderAllowance));
    // Framed already, the window has its own frame (a maximised window has none of its borders).
    if (const QMargins own = FrameOf(*this); isVisible() && !own.isNull()) frame = own;
    // The part explained: in the multi-window view a sub-window of the window.
    const QWidget* part = ExplainedPart(form);
    scene.Window = part && !part->isWindow() ? OnScreen(part) : outer;
  }
  if (FMostSize.isEmpty()) FMostSize = size().expandedTo(minimumSize());
  const QSize most = FMostSize;
  const int least = std::max(kBesideMinWidth, BottomPanel->minimumSizeHint().width());
  // The window is never smaller than its layout needs (its showing would make it so).
  const auto fitted = [this](QSize client) { return client.expandedTo(layout()->totalMinimumSize()); };
  // As wide as its lines need, and as high as its page at that width, within the largest size.
  std::vector<QSize> sizes;
  for (int width = std::clamp(PageWidth(), least, most.width()); width >= least; width -= kBesideStep)
    sizes.push_back(fitted(QSize(width, std::min(PageHeightFor(width), most.height()))));
  const auto place = [this, &frame](QSize client, QPoint at) {
    // A window of fixed size keeps its design size when shown: that is the size placed.
    setFixedSize(client);
    SetClientSize(client.width(), client.height());
    // Shown, but not yet framed by the window manager, the window is moved by its inside.
    if (isVisible() && frameGeometry() == geometry()) at += QPoint(frame.left(), frame.top());
    move(at);
  };
  // The whole page where it covers nothing the window shows, made narrower where that helps;
  for (const QSize& client : sizes)
    if (const auto at = PlaceFor(client.grownBy(frame), scene); at && at->Covered == 0) return place(client, at->At);
  // else covering as little as may be of it at the widest size that leaves the kept ones free,
  // made lower, then narrower, down to the smallest page that still reads.
  for (const QSize& client : sizes)
    for (int height = client.height(); height >= std::min(kBesideMinHeight, client.height()); height -= kBesideStep)
      if (const auto at = PlaceFor(fitted(QSize(client.width(), height)).grownBy(frame), scene))
        return place(fitted(QSize(client.width(), height)), at->At);
  const QSize client = sizes.empty() ? most : sizes.front();
  const QSize tip = client.grownBy(frame);
  place(client, QPoint(scene.Area.right() + 1 - tip.width(), scene.Area.bottom() + 1 - tip.height()));
}

void THTMLTipWnd::ShowBeside(QWidget* closesWith, std::function<void(int result)> closed) {
  FBeside = true;
  FOnBesideClosed = std::move(closed);
  FClosesWith = closesWith;
  FExplained = closesWith;
  // A tool window of the owner's stays above it; the window system is asked neither to activate
  // it when it appears nor to give it the keyboard.
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  SetFormPosition(TPosition::poDesigned);
  if (FClosesWith) FClosesWith->installEventFilter(this);
  // Escape typed in the window the user works in closes the hint first, as its OK does.
  qApp->installEventFilter(this);
  PlaceBeside();
  // A view entered with the mouse has its cell only after the click, and the user may move to a
  // cell or a field under the hint, or a line added may come under it: the hint is placed again.
  QWidget* focused = QApplication::focusWidget();
  FCellUnknown = ItemViewOf(focused) && !ItemViewOf(focused)->currentIndex().isValid();
  WatchCurrentCell(focused);
  FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    WatchCurrentCell(now);
    FollowSpot();
  });
  show();
}

void THTMLTipWnd::WatchCurrentCell(QWidget* focused) {
  QAbstractItemView* view = ItemViewOf(focused);
  if (!view || view == FWatchedView || !view->selectionModel()) return;
  disconnect(FCurrentWatch);
  FWatchedView = view;
  FCurrentWatch = connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { FollowSpot(); });
}

void THTMLTipWnd::FollowSpot() {
  QWidget* focused = QApplication::focusWidget();
  if (!FBeside || !isVisible() || !focused || focused->window() == this) return;
  const QWidget* form = FExplained ? FExplained.data() : nullptr;
  if (form && focused->window() != form->window()) return;
  // Placed while the view had no current cell, the hint kept the whole view free: now it has one.
  const QAbstractItemView* view = ItemViewOf(focused);
  const bool known = FCellUnknown && view && view->currentIndex().isValid();
  if (known) FCellUnknown = false;
  if (known || frameGeometry().intersects(CurrentSpot(focused))) PlaceBeside();
}

void THTMLTipWnd::Explain(QWidget* form, QWidget* focused) {
  FExplained = form;
  FExplainedFocus = focused;
}

bool THTMLTipWnd::StandsFree() const {
  QWidget* focused = FExplainedFocus;
  const TScene scene = SceneOf(FExplained, focused);
  const QRect placed = frameGeometry();
  const std::vector<QRect> areas = KitServices().Screens().WorkAreas();
  const bool onScreen =
      std::any_of(areas.begin(), areas.end(), [&placed](const QRect& area) { return area.contains(placed); });
  return onScreen && CoversNone(placed, scene.Kept);
}

bool THTMLTipWnd::event(QEvent* event) {
  // A window system that activates the window all the same: the keys go back to the owner's.
  if (FBeside && event->type() == QEvent::WindowActivate)
    if (QWidget* owner = parentWidget(); owner && owner->window()->isVisible()) owner->window()->activateWindow();
  // A modal hint that the window manager placed otherwise as it showed it (over the window it
  // explains) is placed again; a few times only, should the window manager insist.
  if (!FBeside && FExplained && isVisible() && event->type() == QEvent::Move && FPlacedAgain < kMostPlacedAgain &&
      !StandsFree()) {
    ++FPlacedAgain;
    PlaceBeside();
  }
  return TBaseForm::event(event);
}

bool THTMLTipWnd::EscapesHere(QObject* watched, QEvent* event) const {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
  const auto* widget = qobject_cast<QWidget*>(watched);
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  return widget && (widget->window() == this || (owner && widget->window() == owner));
}

bool THTMLTipWnd::eventFilter(QObject* watched, QEvent* event) {
  if (FBeside && EscapesHere(watched, event)) {
    // Taken as a key, not as a shortcut of the window, and then it closes the hint only.
    event->accept();
    if (event->type() == QEvent::KeyPress) close();
    return true;
  }
  if (FBeside && event->type() == QEvent::Hide && watched == FClosesWith) close();
  // The window beside which it stands moved or changed its size: placed by the window manager after
  // it was shown, or by the user. The hint is placed again, so that it goes on covering nothing.
  if (FBeside && isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (owner && watched == owner) PlaceBeside();
  }
  if (!FBeside && isVisible() && watched == FFollowedOwner &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize))
    PlaceBeside();
  return TBaseForm::eventFilter(watched, event);
}

THTMLTipWnd& HTMLTipWnd() {
  if (!GHTMLTipWnd) GHTMLTipWnd = tvx::kit::WithFormTexts(new THTMLTipWnd());
  return *GHTMLTipWnd;
}

void FreeHTMLTipWnd() {
  delete GHTMLTipWnd;
  GHTMLTipWnd = nullptr;
}

THTMLTipWnd* HintShownBeside() { return GHintBeside && GHintBeside->isVisible() ? GHintBeside.data() : nullptr; }

namespace {

// One hint: its settings flag and its key of the section "HINTS".
struct THint {
  const bool& (TMySettings::*Flag)() const;
  void (TMySettings::*SetFlag)(bool);
  const char* Key;
};

std::string HintURL(const THint& hint) { return "file://" + MyApp().HintsDirectory() + GTL_LngStr("HINTS", hint.Key); }

// The flag keeps what the user decided in the tip window.
void KeepDecision(const THint& hint, int result) {
  (Settings().*hint.SetFlag)(result == mrOk);
  // A hint the user turned off stays off after a stop, not only after a closing.
  if (result != mrOk) AppServices().SaveCompanySettings(/*silent=*/true);
}

// The window a modal hint explains: the form of the focused field, else the active window, else
// the last form shown.
QWidget* ExplainedForm(QWidget* focused) {
  if (QWidget* form = focused ? TBaseForm::FindParentBaseForm(focused) : nullptr) return form;
  if (focused) return focused->window();
  if (QWidget* active = QApplication::activeWindow()) return active;
  const std::vector<TBaseForm*>& forms = TBaseForm::AllForms();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it)
    if ((*it)->isWindow() && (*it)->isVisible() && !qobject_cast<THTMLTipWnd*>(*it)) return *it;
  return nullptr;
}

int ShowHint(const THint& hint) {
  if (!(Settings().*hint.Flag)()) return 0;
  THTMLTipWnd& tip = HTMLTipWnd();
  tip.SetURL(HintURL(hint));
  QPointer<QWidget> focused = QApplication::focusWidget();
  QPointer<QWidget> explained = ExplainedForm(focused);
  tip.Explain(explained, focused);
  const int result = tip.ShowModal();
  tip.Explain(nullptr, nullptr);
  KeepDecision(hint, result);
  // The window the hint explained is active again with its focus where it was, so that the next
  // click is the window's own, not the one that activates it.
  if (QWidget* window = focused     ? focused->window()
                        : explained ? explained->window()
                                    : nullptr;
      window && window->isVisible()) {
    window->activateWindow();
    if (focused && focused->isVisible()) focused->setFocus(Qt::OtherFocusReason);
  }
  return 1;
}

// The hint beside the window that holds the focus, which keeps it; shown already, it stays as it is.
int ShowHintBeside(const THint& hint) {
  if (!(Settings().*hint.Flag)()) return 0;
  const std::string url = HintURL(hint);
  if (GHintBeside && GHintBeside->isVisible() && GHintBeside->URL() == url) return 1;
  if (GHintBeside) GHintBeside->close();
  QWidget* focused = QApplication::focusWidget();
  QWidget* window = focused ? focused->window() : QApplication::activeWindow();
  // Made now, outside the window catalog: it takes the GUI language's texts as it is made.
  auto* tip = tvx::kit::WithFormTexts(new THTMLTipWnd(window));
  tip->setAttribute(Qt::WA_DeleteOnClose);
  tip->SetClientWidthForScreen();
  tip->SetURL(url);
  GHintBeside = tip;
  // The form the field lies in, which in the multi-window view is not a window of its own.
  QWidget* form = focused ? TBaseForm::FindParentBaseForm(focused) : nullptr;
  tip->ShowBeside(form ? form : window, [hint](int result) { KeepDecision(hint, result); });
  return 1;
}

#define TVX_HINT(Name) &TMySettings::Name, &TMySettings::Set##Name

} // namespace

int ShowWelcomeScreen() { return ShowHint({TVX_HINT(ShowWelcomeScreen), "WelcomeScreen"}); }
int ShowDLHint() { return ShowHint({TVX_HINT(DLHint), "DL"}); }
int ShowKPHint() { return ShowHint({TVX_HINT(KPHint), "KP"}); }
int ShowBackupHint() { return ShowHint({TVX_HINT(BackupHint), "Backup"}); }
int ShowOnlineBackupHint() { return ShowHint({TVX_HINT(OnlineBackupHint), "OnlineBackup"}); }
int ShowCyclicInvoicesHint() { return ShowHint({TVX_HINT(CyclicInvoicesHint), "CyclicInvoices"}); }
int ShowPdfHint() { return ShowHint({TVX_HINT(PdfHint), "Pdf"}); }
int ShowInternationalHint() { return ShowHint({TVX_HINT(InternationalHint), "International"}); }
int ShowAutoSaveHint() { return ShowHint({TVX_HINT(AutosaveHint), "Autosave"}); }
int ShowLayoutHint() { return ShowHint({TVX_HINT(LayoutHint), "Layout"}); }
int ShowGUIHint() { return ShowHint({TVX_HINT(GUIHint), "GUI"}); }
int ShowPaymentsHint() { return ShowHint({TVX_HINT(PaymentsHint), "Payments"}); }
int ShowGridNavigationHint() { return ShowHintBeside({TVX_HINT(GridNavigationHint), "Navigation"}); }
int ShowSerialNoTemplatesHint() { return ShowHintBeside({TVX_HINT(SerialNoTemplatesHint), "Numbering"}); }
int ShowContextMenusHint() { return ShowHint({TVX_HINT(ContextMenusHint), "ContextMenus"}); }
int ShowDocTranslHint() { return ShowHint({TVX_HINT(DocTranslHint), "DocTransl"}); }

int ShowAutonumberingHint() {
  // The page offers the automatic numbers to a company that is reminded of its last number; one
  // that numbers by itself (mode 0) or has them already (mode 2) is not told it.
  if (Settings().SeqNoMode() != 1) return 0;
  return ShowHintBeside({TVX_HINT(AutonumberingHint), "Autonumbering"});
}
