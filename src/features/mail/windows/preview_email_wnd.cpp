// The message preview window.
#include "features/mail/windows/preview_email_wnd.h"

#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/services.h"
#include "ui/kit/window_door.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace tvx::kit;

namespace {

// The warning panel, once hidden, stays hidden for the rest of the run.
bool& WarningHidden() {
  // Belongs to the function and not to a window, so a preview window made later finds the panel's
  // state as the user left it.
  static bool hidden = false;
  return hidden;
}

} // namespace

TPreviewBrowser::TPreviewBrowser(QWidget* parent) : TTipBrowser(parent) {}

// An empty variant tells Qt that there is no such resource, whatever its type or address. The page
// itself is not affected, because FormShow hands its text over directly.
QVariant TPreviewBrowser::loadResource(int /*type*/, const QUrl& /*name*/) { return {}; }

TPreviewEmailWnd::TPreviewEmailWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "PreviewEmailWnd");
  SetBorderStyle(TBorderStyle::bsSizeable);
  SetFormPosition(TPosition::poDesktopCenter);
  TopPanel = MakeControl<QFrame>(this, "TopPanel");
  TopPanel->setFrameShape(QFrame::StyledPanel);
  LWarning = MakeControl<QLabel>(TopPanel, "LWarning");
  LWarning->setWordWrap(true);
  SpeedButton1 = MakeControl<QToolButton>(TopPanel, "SpeedButton1");
  SpeedButton1->setText(QStringLiteral("✕"));
  SpeedButton1->setAutoRaise(true);
  auto* top = new QHBoxLayout(TopPanel);
  top->addWidget(LWarning, 1);
  top->addWidget(SpeedButton1, 0, Qt::AlignTop);
  Browser = MakeControl<TPreviewBrowser>(this, "Browser");
  BottomPanel = MakeControl<QFrame>(this, "BottomPanel");
  BClose = MakeButton(this, BottomPanel, "BClose", mrOk);
  auto* bottom = new QHBoxLayout(BottomPanel);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->addStretch(1);
  bottom->addWidget(BClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(TopPanel);
  layout->addWidget(Browser, 1);
  layout->addWidget(BottomPanel);
  SetClientSize(640, 480);
  // One button serves as both default and cancel button, so Enter and Escape close the preview
  // alike.
  SetDefaultButton(BClose);
  SetCancelButton(BClose);
  // Both steps are needed: the flag keeps the panel away at later shows, while hide() removes it
  // from the one now open.
  OnClick(SpeedButton1, TCommandKind::Acts, [this] {
    WarningHidden() = true;
    TopPanel->hide();
  });
  connect(Browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { LinkClicked(url); });
}

// A link such as "#totals" has no scheme and no path, only a fragment, and scrolls within the
// page. One such as "page.html#totals" has a path, so it falls through to the scheme test, where
// its empty scheme matches nothing.
void TPreviewEmailWnd::LinkClicked(const QUrl& url) {
  if (url.isRelative() && !url.fragment().isEmpty() && url.path().isEmpty()) {
    Browser->scrollToAnchor(url.fragment());
    return;
  }
  // The schemes are a list of what may leave the window, so a new kind of link stays without
  // effect until it is added here. The address is passed on fully encoded, a blank as %20 for
  // example.
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
    KitServices().Shell().Open(url.toString(QUrl::FullyEncoded).toStdString());
}

// Runs at each show and loads FHtml anew, so the reused instance shows the current message. A
// change to FHtml while the window is open has no effect until the next show.
void TPreviewEmailWnd::FormShow() {
  TopPanel->setVisible(!WarningHidden());
  Browser->setHtml(QString::fromStdString(FHtml));
}

TPreviewEmailWnd& PreviewEmailWnd() { return tvx::kit::DoorWindowAs<TPreviewEmailWnd>("TPreviewEmailWnd"); }
