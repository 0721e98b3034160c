// The HTML tip window and the one-time hints shown in it.
#include "ui/kit/html_tip_wnd.h"

#include "core/base/application.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/resources/resource_store.h"
#include "ui/kit/app_services.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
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

QByteArray MissingPage(const QString& localFile) {
  return (QStringLiteral("<html><body><h3>Nie można wyświetlić strony</h3><p>") + localFile.toHtmlEscaped() +
          QStringLiteral("</p></body></html>"))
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
  OnClick(BClose, [this] {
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
  std::string text = GTL_LngStr("HTMLTIPWND", "ErrorCannotOpenLink", url);
  if (text.empty()) text = "Nie udało się uruchomić przeglądarki internetowej. Adres strony: " + url;
  WarnMsg(text);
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
  BClose->setFocus();
  activateWindow();
}

bool THTMLTipWnd::CloseQuery() {
  SetModalResult(CBDontShow->isChecked() ? mrCancel : mrOk);
  return true;
}

void THTMLTipWnd::FormClose(TCloseAction& /*action*/) {
  if (!FBeside) return;
  if (FClosesWith) FClosesWith->removeEventFilter(this);
  qApp->removeEventFilter(this);
  FBeside = false;
  if (auto closed = std::exchange(FOnBesideClosed, {})) closed(ModalResult());
}

void THTMLTipWnd::ShowBeside(QWidget* closesWith, std::function<void(int result)> closed) {
  FBeside = true;
  FOnBesideClosed = std::move(closed);
  FClosesWith = closesWith;
  // A tool window of the owner's stays above it; the window system is asked neither to activate
  // it when it appears nor to give it the keyboard.
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  SetFormPosition(TPosition::poDesigned);
  if (FClosesWith) FClosesWith->installEventFilter(this);
  // Escape typed in the window the user works in closes the hint first, as its OK does.
  qApp->installEventFilter(this);
  PlaceBeside();
  show();
}

namespace {

// The rectangles on the screen a hint beside a window leaves free: the window's buttons and the
// field being typed into.
std::vector<QRect> KeptInSight(const QWidget* form, const QWidget* focused) {
  std::vector<QRect> kept;
  const auto onScreen = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
  if (focused) kept.push_back(onScreen(focused));
  if (!form) return kept;
  for (const QAbstractButton* button : form->findChildren<QAbstractButton*>())
    if ((qobject_cast<const QPushButton*>(button) || qobject_cast<const QToolButton*>(button)) && button->isVisible() &&
        !button->size().isEmpty())
      kept.push_back(onScreen(button));
  return kept;
}

bool CoversNone(const QRect& tip, const std::vector<QRect>& kept) {
  return std::none_of(kept.begin(), kept.end(), [&tip](const QRect& r) { return tip.intersects(r); });
}

// Where a hint of that size stands: beside the window where the area has room, else in a corner
// of the area (the lower right first) where it covers none of the kept rectangles; none.
std::optional<QPoint> PlaceFor(QSize tip, const QRect& area, const QRect& window, const std::vector<QRect>& kept) {
  const auto within = [&area, &tip](int x, int y) {
    return QPoint(std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - tip.width())),
                  std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - tip.height())));
  };
  if (window.isValid()) {
    const QPoint beside[] = {
        within(window.right() + 1, window.top()), within(window.left() - tip.width(), window.top()),
        within(window.left(), window.bottom() + 1), within(window.left(), window.top() - tip.height())};
    for (const QPoint& corner : beside) {
      const QRect placed(corner, tip);
      if (area.contains(placed) && !placed.intersects(window) && CoversNone(placed, kept)) return corner;
    }
  }
  const QPoint corners[] = {{area.right() + 1 - tip.width(), area.bottom() + 1 - tip.height()},
                            {area.right() + 1 - tip.width(), area.top()},
                            {area.left(), area.bottom() + 1 - tip.height()},
                            {area.left(), area.top()}};
  for (const QPoint& corner : corners)
    if (CoversNone(QRect(corner, tip), kept)) return corner;
  return std::nullopt;
}

} // namespace

void THTMLTipWnd::PlaceBeside() {
  QWidget* focused = QApplication::focusWidget();
  const QWidget* form = FClosesWith ? FClosesWith.data() : focused ? focused->window() : nullptr;
  const std::vector<QRect> kept = KeptInSight(form, focused);
  const QRect field = focused ? kept.front() : QRect();
  const std::vector<QRect> areas = KitServices().Screens().WorkAreas();
  if (areas.empty()) return;
  QRect area = areas.front();
  for (const QRect& a : areas)
    if (a.contains(field.center())) area = a;
  // The window manager frames the window as it framed its owner's window.
  QMargins frame;
  QRect window;
  if (const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
    const QRect outer = owner->frameGeometry();
    const QRect inner = owner->geometry();
    frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
    // The form the user works in: in the multi-window view a part of its window.
    window = form && !form->isWindow() ? QRect(form->mapToGlobal(QPoint(0, 0)), form->size()) : outer;
  }
  const QSize full = size().expandedTo(minimumSize());
  // At its size where it covers none of them; else lower, then also narrower, down to the
  // smallest page that still reads.
  for (int width = full.width(); width >= kBesideMinWidth; width -= kBesideStep)
    for (int height = full.height(); height >= kBesideMinHeight; height -= kBesideStep)
      if (const auto corner = PlaceFor(QSize(width, height).grownBy(frame), area, window, kept)) {
        if (QSize(width, height) != full) {
          setMinimumSize(std::min(width, kTipMinWidth), std::min(height, kTipMinHeight));
          resize(width, height);
        }
        move(*corner);
        return;
      }
  const QSize tip = full.grownBy(frame);
  move(area.right() + 1 - tip.width(), area.bottom() + 1 - tip.height());
}

bool THTMLTipWnd::event(QEvent* event) {
  // A window system that activates the window all the same: the keys go back to the owner's.
  if (FBeside && event->type() == QEvent::WindowActivate)
    if (QWidget* owner = parentWidget(); owner && owner->window()->isVisible()) owner->window()->activateWindow();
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
  return TBaseForm::eventFilter(watched, event);
}

THTMLTipWnd& HTMLTipWnd() {
  if (!GHTMLTipWnd) GHTMLTipWnd = new THTMLTipWnd();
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

int ShowHint(const THint& hint) {
  if (!(Settings().*hint.Flag)()) return 0;
  HTMLTipWnd().SetURL(HintURL(hint));
  KeepDecision(hint, HTMLTipWnd().ShowModal());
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
  auto* tip = new THTMLTipWnd(window);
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
