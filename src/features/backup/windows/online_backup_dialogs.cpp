// The online backup's small windows.
#include "features/backup/windows/online_backup_dialogs.h"

#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "features/backup/rules/online_backup.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/window_catalog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tvx::backup {

using namespace tvx::kit;

namespace {

// The language section of the access password dialog: its rules text and both of its error
// messages are looked up here.
constexpr const char* kPasswordSection = "CREATEONLINEBACKUPPASSWORDWND";

// The page view of the service's message: it loads nothing the page names (no image, no style
// sheet, no frame), from the disk or from anywhere else.
class TMessageBrowser : public TTipBrowser {
public:
  using TTipBrowser::TTipBrowser;
  // Qt calls this for the images and style sheets a page names. An invalid QVariant means there is
  // nothing to show for them, and the text itself is still laid out.
  QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

} // namespace

bool IsDesktopLink(const std::string& url) {
  const QString scheme = QUrl(QString::fromStdString(url)).scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

// --- the account password prompt

TOnlineBackupPasswordWnd::TOnlineBackupPasswordWnd(QWidget* owner) : TPasswordWnd(owner, "OnlineBackupPasswordWnd") {
  // The edit starts empty and no change has been reported yet, so OK must be disabled here.
  UpdateControls();
}

std::string TOnlineBackupPasswordWnd::GetPassword() const { return TrimmedTextOf(EPassword); }

// Trims the same way as GetPassword, so OK cannot hand over an empty password.
void TOnlineBackupPasswordWnd::UpdateControls() { BOK->setEnabled(!TrimmedTextOf(EPassword).empty()); }

// --- the access password dialog

TCreateOnlineBackupPasswordWnd::TCreateOnlineBackupPasswordWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "CreateOnlineBackupPasswordWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  LPassword = MakeControl<QLabel>(this, "LPassword");
  LPassword->setWordWrap(true);
  EPassword1 = MakeControl<QLineEdit>(this, "EPassword1");
  LRepeatPassword = MakeControl<QLabel>(this, "LRepeatPassword");
  EPassword2 = MakeControl<QLineEdit>(this, "EPassword2");
  CBShowPassword = MakeControl<QCheckBox>(this, "CBShowPassword");
  LEmail = MakeControl<QLabel>(this, "LEmail");
  EEmail = MakeControl<QLineEdit>(this, "EEmail");
  // Both stay in the layout, but Qt gives hidden widgets no room there.
  LEmail->hide();
  EEmail->hide();
  // With mrNone a press does not close the dialog by itself. BOKClick sets mrOk once the passwords
  // have passed its checks, while Cancel closes at once.
  BOK = MakeButton(this, this, "BOK", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  LPassword->setBuddy(EPassword1);
  LRepeatPassword->setBuddy(EPassword2);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(LPassword);
  layout->addWidget(EPassword1);
  layout->addWidget(LRepeatPassword);
  layout->addWidget(EPassword2);
  layout->addWidget(CBShowPassword);
  layout->addWidget(LEmail);
  layout->addWidget(EEmail);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(380, 300);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);

  OnChange(EPassword1, [this] { UpdateControls(); });
  OnChange(EPassword2, [this] { UpdateControls(); });
  OnChange(EEmail, [this] { UpdateControls(); });
  OnClick(CBShowPassword, [this] { UpdateControls(); });
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
  EPassword1->clear();
  EPassword2->clear();
  UpdateControls();
}

void TCreateOnlineBackupPasswordWnd::OnShellLoaded() {
  // The rules stand in five lines; "||" breaks a line in the language file.
  QString rules = QString::fromStdString(GTL_LngStr(kPasswordSection, "LPassword"));
  // "a||b" is shown as two lines, "a" and "b".
  LPassword->setText(rules.replace(QStringLiteral("||"), QStringLiteral("\n")));
}

void TCreateOnlineBackupPasswordWnd::UpdateControls() {
  // Only the length is watched while typing: " Abcdef1 " has 7 characters once trimmed and keeps
  // OK disabled. Whether both texts match and are strong enough is checked on the click, so that
  // no error box comes up in the middle of typing.
  BOK->setEnabled(TrimmedTextOf(EPassword1).size() >= 8 && TrimmedTextOf(EPassword2).size() >= 8);
  // One check box rules both edits, so they are shown or masked together.
  const QLineEdit::EchoMode mode = CBShowPassword->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
  EPassword1->setEchoMode(mode);
  EPassword2->setEchoMode(mode);
}

// Not trimmed, unlike the account password prompt: a blank typed at either end stays part of the
// password and is seen by the strength check.
std::string TCreateOnlineBackupPasswordWnd::GetPassword() const { return EPassword1->text().toStdString(); }

std::string TCreateOnlineBackupPasswordWnd::GetEmail() const { return {}; }

void TCreateOnlineBackupPasswordWnd::FormShow() {
  // Each showing starts from empty edits and masked text, so a password typed at an earlier
  // showing does not come back.
  EPassword1->clear();
  EPassword2->clear();
  EEmail->clear();
  CBShowPassword->setChecked(false);
  // Clearing an edit that is already empty reports no change, so the button and the masking are
  // brought up to date here.
  UpdateControls();
  EPassword1->setFocus();
}

void TCreateOnlineBackupPasswordWnd::BOKClick() {
  // OK is disabled for an empty edit; this guard keeps an empty password out however the click
  // arrives.
  if (EPassword1->text().isEmpty()) return;
  // The texts are compared as typed, so "Abcdefg1" and "Abcdefg1 " differ although both are long
  // enough. This check comes before the strength check, which then needs to look at one password
  // only.
  if (EPassword1->text() != EPassword2->text()) {
    ErrorMsg(GTL_LngStr(kPasswordSection, "DifferentPasswordsError"));
    return;
  }
  if (!IsStrongBackupPassword(GetPassword())) {
    ErrorMsg(GTL_LngStr(kPasswordSection, "VerifyPasswordError"));
    return;
  }
  // The only place where this dialog ends with mrOk.
  SetModalResult(mrOk);
}

// --- the description dialog

TOnlineBackupFileDescriptionWnd::TOnlineBackupFileDescriptionWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "OnlineBackupFileDescriptionWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  // No close button in the title bar: the user leaves by OK or Cancel.
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  SetFormPosition(TPosition::poDesktopCenter);
  LDescription = MakeControl<QLabel>(this, "LDescription");
  EDescription = MakeControl<QLineEdit>(this, "EDescription");
  // The limit also holds for text set by the program: of a description of 300 characters,
  // SetDescription keeps the first 255.
  EDescription->setMaxLength(255);
  LDescription->setBuddy(EDescription);
  // mrNone keeps the dialog open after clearing, so the empty description still has to be
  // confirmed with OK and can be dropped with Cancel.
  BClear = MakeButton(this, this, "BClear", mrNone);
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(LDescription);
  layout->addWidget(EDescription);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({BClear}, {BOK, BCancel}));
  SetClientSize(460, 110);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnClick(BClear, TCommandKind::Acts, [this] { EDescription->clear(); });
}

std::string TOnlineBackupFileDescriptionWnd::GetDescription() const { return TrimmedTextOf(EDescription); }

void TOnlineBackupFileDescriptionWnd::SetDescription(const std::string& text) {
  EDescription->setText(QString::fromStdString(text));
}

// Sets the focus only. The text must stay, because the caller may have put it there with
// SetDescription before the window is shown.
void TOnlineBackupFileDescriptionWnd::FormShow() { EDescription->setFocus(); }

// --- the information page and the service's message

TOnlineBackupInfoWnd::TOnlineBackupInfoWnd(QWidget* owner) : THTMLTipWnd(owner) {
  SetFormDesign(this, "OnlineBackupInfoWnd");
  setWindowFlag(Qt::WindowCloseButtonHint, true);
  // No hint to turn off here; the button only closes the window.
  CBDontShow->hide();
  BClose->setText(DesignText(this, "BClose"));
}

// The decision rests on the scheme alone; the address itself is left unchanged.
bool TOnlineBackupInfoWnd::DoBeforeNavigate(std::string& url) { return IsDesktopLink(url); }

// Left empty on purpose of the override: the base window's own FormShow does not run for this
// page.
void TOnlineBackupInfoWnd::FormShow() {}

TOnlineBackupUserMessageWnd::TOnlineBackupUserMessageWnd(QWidget* owner) : THTMLTipWnd(owner) {
  SetFormDesign(this, "OnlineBackupUserMessageWnd");
  SetBorderStyle(TBorderStyle::bsSizeable);
  setWindowFlag(Qt::WindowCloseButtonHint, true);
  setMinimumSize(480, 240);
  // No hint to turn off here; the button only closes the window.
  CBDontShow->hide();
  BClose->setText(DesignText(this, "BClose"));
  // The page view that loads nothing takes the place of the base window's.
  auto* browser = new TMessageBrowser(this);
  browser->setObjectName(QStringLiteral("Browser"));
  // replaceWidget hands back the layout item of the old view, which then belongs to the caller and
  // is deleted here. The old view itself is not deleted by it, hence the next line.
  delete layout()->replaceWidget(Browser, browser);
  delete Browser;
  // The base window's pointer has to follow at once, since ShowLines and ShownHtml work through it
  // and the old view is gone.
  Browser = browser;
  // The old view's connections went with it, so clicks on links must be connected anew for this
  // one.
  connect(Browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { BrowserBeforeNavigate(url); });
}

void TOnlineBackupUserMessageWnd::ShowLines(const std::vector<std::string>& lines) {
  std::string html;
  // The lines are taken as HTML. The break between them counts as a blank there, so "<p>a" and
  // "b</p>" are shown as "a b" in one paragraph.
  for (const std::string& line : lines) {
    html += line;
    html += '\n';
  }
  Browser->setHtml(QString::fromStdString(html));
}

// Goes through ShowLines as a single line, so both ways of showing a message replace the page
// alike.
void TOnlineBackupUserMessageWnd::ShowUserMessage(const std::string& text) { ShowLines({text}); }

bool TOnlineBackupUserMessageWnd::DoBeforeNavigate(std::string& url) { return IsDesktopLink(url); }

// Returns the text without its markup: "<b>Hi</b>" gives "Hi".
std::string TOnlineBackupUserMessageWnd::ShownHtml() const { return Browser->toPlainText().toStdString(); }

// Empty, so showing the window leaves the page that ShowLines has set.
void TOnlineBackupUserMessageWnd::FormShow() {}

// --- the progress windows

TOnlineBackupStoreProgressWnd::TOnlineBackupStoreProgressWnd(QWidget* owner) : TProgressWnd(owner) {
  // The three progress windows differ only in the design they load; their behaviour is that of
  // TProgressWnd.
  SetFormDesign(this, "OnlineBackupStoreProgressWnd");
}

TOnlineBackupRetrieveProgressWnd::TOnlineBackupRetrieveProgressWnd(QWidget* owner) : TProgressWnd(owner) {
  SetFormDesign(this, "OnlineBackupRetrieveProgressWnd");
}

TOnlineBackupConnectProgressWnd::TOnlineBackupConnectProgressWnd(QWidget* owner) : TProgressWnd(owner) {
  SetFormDesign(this, "OnlineBackupConnectProgressWnd");
}

void RegisterOnlineBackupDialogs() {
  // Each entry ties a class name to a function that makes a new window without an owner. The name
  // is plain text the compiler does not check against the class, so renaming a class means
  // changing both.
  RegisterWindowClass("TOnlineBackupPasswordWnd", [] { return new TOnlineBackupPasswordWnd; });
  RegisterWindowClass("TCreateOnlineBackupPasswordWnd", [] { return new TCreateOnlineBackupPasswordWnd; });
  RegisterWindowClass("TOnlineBackupFileDescriptionWnd", [] { return new TOnlineBackupFileDescriptionWnd; });
  RegisterWindowClass("TOnlineBackupInfoWnd", [] { return new TOnlineBackupInfoWnd; });
  RegisterWindowClass("TOnlineBackupUserMessageWnd", [] { return new TOnlineBackupUserMessageWnd; });
  RegisterWindowClass("TOnlineBackupStoreProgressWnd", [] { return new TOnlineBackupStoreProgressWnd; });
  RegisterWindowClass("TOnlineBackupRetrieveProgressWnd", [] { return new TOnlineBackupRetrieveProgressWnd; });
  RegisterWindowClass("TOnlineBackupConnectProgressWnd", [] { return new TOnlineBackupConnectProgressWnd; });
}

} // namespace tvx::backup
