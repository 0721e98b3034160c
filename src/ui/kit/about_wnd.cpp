// About, licence agreement and splash windows.
#include "ui/kit/about_wnd.h"

#include "core/base/application.h"
#include "core/base/text_lookup.h"
#include "core/resources/resource_store.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/services.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace tvx::kit;

static constexpr int kLicenceResource = 1001;
static constexpr int kAboutMargin = 16;
static constexpr int kAboutButtonWidth = 100;
static constexpr int kLicenceMargin = 8;
static constexpr int kSplashWidth = 533;
static constexpr int kSplashHeight = 201;
static constexpr int kSplashBandHeight = 72; // the blue band of the splash picture

namespace {

// The program's mark: a blue rounded square holding its initial.
QPixmap AboutLogo() {
  QPixmap p(64, 64);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 0, 0, 64);
  fill.setColorAt(0, QColor(52, 120, 196));
  fill.setColorAt(1, QColor(20, 62, 122));
  g.setBrush(fill);
  g.setPen(Qt::NoPen);
  g.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  QFont f(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
  g.setFont(f);
  // The pen was switched off to draw the square without an outline; text is drawn with the pen, so
  // it has to be set again.
  g.setPen(Qt::white);
  g.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, QStringLiteral("T"));
  return p;
}

// The 64-pixel logo at y = 4 is centred in the 72-pixel band and ends at x = 88, so the title
// starts at 100. At a width of 533 the title gets 423 pixels and ends 10 short of the right edge.
QPixmap SplashPicture(int width, int height) {
  QPixmap p(width, height);
  p.fill(Qt::white);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  QLinearGradient band(0, 0, width, 0);
  band.setColorAt(0, QColor(20, 62, 122));
  band.setColorAt(1, QColor(52, 120, 196));
  g.fillRect(0, 0, width, kSplashBandHeight, band);
  g.drawPixmap(24, 4, AboutLogo());
  g.setPen(Qt::white);
  g.setFont(QFont(QStringLiteral("DejaVu Sans"), 22, QFont::Bold));
  g.drawText(QRect(100, 0, width - 110, kSplashBandHeight), Qt::AlignVCenter | Qt::AlignLeft,
             QString::fromStdString(MyApp().ProductName().empty() ? MyApp().Title() : MyApp().ProductName()));
  return p;
}

// The colour is kept in the label's own palette, so a link stays purple for as long as its window
// exists, even if it is closed and shown again.
void MarkVisited(QLabel* link) {
  QPalette palette = link->palette();
  palette.setColor(QPalette::WindowText, QColor(128, 0, 128));
  link->setPalette(palette);
}

} // namespace

// A missing resource gives an empty text, and the licence window then opens with an empty memo.
std::string LicenceText() {
  auto text = tvx::FindResource(kLicenceResource);
  return text ? std::string(*text) : std::string();
}

TAboutWnd::TAboutWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "AboutWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  // The labels and the three buttons must exist before LayOut, which puts their pointers into the
  // layouts.
  MakeTexts();
  BHelp = MakeButton(this, this, "BHelp", mrNone);
  BLicence = MakeButton(this, this, "BLicence", mrNone);
  BClose = MakeButton(this, this, "BClose", mrNone);
  for (QPushButton* button : {BHelp, BLicence, BClose}) button->setMinimumWidth(kAboutButtonWidth);

  LayOut();
  SetClientSize(420, 300);

  SetCancelButton(BClose);
  OnClick(LWWW, [this] { LWWWClick(); });
  OnClick(LMail, [this] { LMailClick(); });
  OnClick(BHelp, TCommandKind::Acts, [this] { BHelpClick(); });
  OnClick(BLicence, TCommandKind::Acts, [this] { BLicenceClick(); });
  OnClick(BClose, TCommandKind::Acts, [this] { close(); });
}

// The logo beside the title and version, the texts below, the buttons at the bottom.
void TAboutWnd::LayOut() {
  auto* titles = new QVBoxLayout;
  titles->addWidget(LTitle);
  titles->addWidget(LVersion);
  titles->addStretch(1);
  auto* head = new QHBoxLayout;
  head->setSpacing(kAboutMargin);
  head->addWidget(Image1, 0, Qt::AlignTop);
  head->addLayout(titles, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kAboutMargin, kAboutMargin, kAboutMargin, kAboutMargin);
  layout->addLayout(head);
  layout->addSpacing(kAboutMargin);
  for (QLabel* label : {LAuthor, LInfo, LWWW, LMail}) layout->addWidget(label);
  layout->addStretch(1);
  layout->addSpacing(kAboutMargin);
  layout->addLayout(ButtonRow({BHelp, BLicence}, {BClose}));
}

// The logo, the title, the version, the author, the description and the two links.
void TAboutWnd::MakeTexts() {
  Image1 = MakeControl<QLabel>(this, "Image1");
  Image1->setFixedSize(64, 64);
  Image1->setPixmap(AboutLogo());
  LTitle = MakeControl<QLabel>(this, "LTitle");
  LTitle->setWordWrap(true);
  QFont titleFont = LTitle->font();
  // Relative to the form's font, so the title grows with it: 9 points become 14.
  titleFont.setPointSize(titleFont.pointSize() + 5);
  titleFont.setBold(true);
  LTitle->setFont(titleFont);
  LVersion = MakeControl<QLabel>(this, "LVersion");
  LAuthor = MakeControl<QLabel>(this, "LAuthor");
  LAuthor->setAlignment(Qt::AlignCenter);
  LInfo = MakeControl<QLabel>(this, "LInfo");
  LInfo->setWordWrap(true);
  LInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  LWWW = MakeControl<QLabel>(this, "LWWW");
  LWWW->setAlignment(Qt::AlignCenter);
  LWWW->setCursor(Qt::PointingHandCursor);
  QFont linkFont = LWWW->font();
  linkFont.setUnderline(true);
  LWWW->setFont(linkFont);
  QPalette linkPalette = LWWW->palette();
  linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 204));
  LWWW->setPalette(linkPalette);
  LMail = MakeControl<QLabel>(this, "LMail");
  LMail->setAlignment(Qt::AlignCenter);
  LMail->setCursor(Qt::PointingHandCursor);
  LMail->setText(Q(MyApp().MyMail()));
  // A hidden label takes no room in the layout, so no gap is left below LWWW.
  LMail->hide();
}

// The texts are set here and not in the constructor, so a custom title given after construction
// still counts. Without one the product name is shown.
void TAboutWnd::FormShow() {
  LTitle->setText(Q(FCustomTitle.empty() ? MyApp().ProductName() : FCustomTitle));
  LVersion->setText(Q(GTL_LngStr("ABOUTWND", "LVersion", MyApp().FileVersion())));
  LAuthor->setText(Q(MyApp().Copyright()));
  BClose->setFocus();
}

void TAboutWnd::LWWWClick() {
  KitServices().Shell().Open(MyApp().MyWWW());
  MarkVisited(LWWW);
}

void TAboutWnd::LMailClick() {
  // The subject is percent-encoded, so that the title cannot add fields to the link.
  const QByteArray subject = QUrl::toPercentEncoding(Q(MyApp().Title()));
  KitServices().Shell().Open("mailto:" + MyApp().MyMail() + "?subject=" + subject.toStdString());
  MarkVisited(LMail);
}

// The two parts are joined as they stand, so the directory has to end with its own separator.
void TAboutWnd::BHelpClick() { KitServices().Shell().Open(MyApp().Directory() + MyApp().HelpFile()); }

void TAboutWnd::BLicenceClick() {
  // The licence window is made on the first click and found again on later ones, so its text is
  // loaded once. The empty name matches any child of that class; the search relies on the owner
  // being the window's Qt parent, which also deletes it.
  auto* licence = findChild<TLicenceWnd*>(QString(), Qt::FindDirectChildrenOnly);
  if (!licence) licence = new TLicenceWnd(this);
  licence->ShowModal();
}

TLicenceWnd::TLicenceWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "LicenceWnd");
  SetBorderStyle(TBorderStyle::bsSizeable);
  SetFormPosition(TPosition::poDesktopCenter);
  Memo = MakeControl<QPlainTextEdit>(this, "Memo");
  Memo->setReadOnly(true);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setPlainText(Q(LicenceText()));
  auto* bottom = MakeControl<QWidget>(this, "Panel1");
  BClose = MakeButton(this, bottom, "BClose", mrNone);
  BClose->setMinimumWidth(kAboutButtonWidth);
  auto* row = ButtonRow({}, {BClose});
  row->setContentsMargins(kLicenceMargin, kLicenceMargin, kLicenceMargin, kLicenceMargin);
  bottom->setLayout(row);
  SetCancelButton(BClose);
  OnClick(BClose, TCommandKind::Acts, [this] { close(); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The stretch gives the memo all the extra height when the window is enlarged; the button panel
  // keeps its own.
  layout->addWidget(Memo, 1);
  layout->addWidget(bottom);
  SetClientSize(800, 600);
  // The size it was made with is its least size.
  setMinimumSize(800, 600);
}

// With the focus in the memo the text can be scrolled from the keyboard at once.
void TLicenceWnd::FormShow() { Memo->setFocus(); }

TSplashWnd::TSplashWnd(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("SplashWnd"));
  setFixedSize(kSplashWidth, kSplashHeight);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setCursor(Qt::WaitCursor);
  Image = new QLabel(this);
  Image->setObjectName(QStringLiteral("Image"));
  Image->setPixmap(SplashPicture(kSplashWidth, kSplashHeight));
  // Both lines are children of the picture label, so they are painted on top of the picture, not
  // beside it.
  Label2 = new QLabel(Image);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setText(
      Q(GTL_LngStr("SPLASHWND", "VersionInfo", GTL_StrArgsA(MyApp().Copyright(), MyApp().FileVersion()), 2)));
  Label1 = new QLabel(Image);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  // The picture fills the window; the two lines stand centred in the white below its band.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Image);
  auto* lines = new QVBoxLayout(Image);
  // The top margin keeps the lines off the band: 201 - 72 leaves 129 pixels, and the equal
  // stretches above and below centre them there.
  lines->setContentsMargins(0, kSplashBandHeight, 0, 0);
  lines->addStretch(1);
  lines->addWidget(Label2);
  lines->addWidget(Label1);
  lines->addStretch(1);
  const QRect desktop = VirtualDesktop(KitServices().Screens().ScreenRects());
  // The size was fixed at the start, so size() is already final here although the window has not
  // been shown.
  move(CenteredTopLeft(size(), desktop, std::nullopt));
}

// Meant for long work during which no event loop runs: repaint draws the new text at once instead
// of queueing it, and processEvents lets the window system's pending events through. Other
// handlers may run inside this call, so the caller's state must be consistent before it.
void TSplashWnd::SetLabel(const std::string& text) {
  Label1->setText(Q(text));
  repaint();
  QCoreApplication::processEvents();
}

// The label itself holds the text; there is no separate copy to keep in step.
std::string TSplashWnd::GetLabel() const { return Label1->text().toStdString(); }
