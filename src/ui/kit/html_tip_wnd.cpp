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

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

using namespace tvx::kit;

static constexpr int kTipMinWidth = 680;
static constexpr int kTipMinHeight = 480;
static constexpr int kTipMargin = 8;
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
  PlaceBeside();
  show();
}

void THTMLTipWnd::PlaceBeside() {
  // The corner of the work area that leaves the field being typed into in sight.
  QWidget* focused = QApplication::focusWidget();
  const QRect field = focused ? QRect(focused->mapToGlobal(QPoint(0, 0)), focused->size()) : QRect();
  const std::vector<QRect> areas = KitServices().Screens().WorkAreas();
  if (areas.empty()) return;
  QRect area = areas.front();
  for (const QRect& a : areas)
    if (a.contains(field.center())) area = a;
  // The window manager frames the window as it framed its owner's window.
  QMargins frame;
  if (const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
    const QRect outer = owner->frameGeometry();
    const QRect inner = owner->geometry();
    frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
  }
  const QSize tip = size().expandedTo(minimumSize()).grownBy(frame);
  const QPoint corners[] = {{area.right() - tip.width(), area.bottom() - tip.height()},
                            {area.right() - tip.width(), area.top()},
                            {area.left(), area.bottom() - tip.height()},
                            {area.left(), area.top()}};
  for (const QPoint& corner : corners)
    if (!QRect(corner, tip).intersects(field)) {
      move(corner);
      return;
    }
  move(corners[0]);
}

bool THTMLTipWnd::event(QEvent* event) {
  // A window system that activates the window all the same: the keys go back to the owner's.
  if (FBeside && event->type() == QEvent::WindowActivate)
    if (QWidget* owner = parentWidget(); owner && owner->window()->isVisible()) owner->window()->activateWindow();
  return TBaseForm::event(event);
}

bool THTMLTipWnd::eventFilter(QObject* watched, QEvent* event) {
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
  if (Settings().SeqNoMode() == 2) return 0;
  return ShowHintBeside({TVX_HINT(AutonumberingHint), "Autonumbering"});
}
