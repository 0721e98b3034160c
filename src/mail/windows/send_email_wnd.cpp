// The send window and its descendant with the e-mail settings.
#include "mail/windows/send_email_wnd.h"

#include "base/settings.h"
#include "base/text_lookup.h"
#include "basics/ascii_text.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/document_output.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/message_boxes.h"
#include "gui/kit/core/popup_parent.h"
#include "gui/kit/core/services.h"
#include "gui/kit/core/window_catalog.h"
#include "mail/compose/compose_email_frame.h"
#include "mail/windows/send_email_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

using namespace tvx::kit;
using tvx::mailwindows::TSendEntryFault;

namespace {

// Lets the user complete an e-mail carrying a PDF document and hands the result back as values.
// PrepareForDocument fills the window, the user edits it, and a send click checks the entries and
// closes it with mrOk; StoreValues then copies the fields out. Nothing is sent here. The base
// window holds the fields and their checks, while the descendant adds mail settings, message
// templates and the test that mail is configured. Subject, body and font live in the compose
// frame, and the accessors pass them through.
constexpr const char* kSection = "SENDEMAILWND";
constexpr const char* kSectionEx = "SENDEMAILWNDEX";
constexpr const char* kEmailSettingsWnd = "TEmailSettingsWnd";

std::string Trimmed(const QLineEdit* edit) { return std::string(TrimControl(edit->text().toStdString())); }

// A disabled or hidden control is passed over and the focus stays where it was.
void FocusIfPossible(QWidget* control) {
  if (control->isEnabled() && control->isVisible()) control->setFocus();
}

// The recipient's address.
void MakeAddressRow(TSendEmailWnd& w) {
  // The child controls belong to Panel1, so the row moves in the window's layout as one item.
  w.Panel1 = MakeControl<QFrame>(&w, "Panel1");
  w.LAddress = MakeControl<QLabel>(w.Panel1, "LAddress");
  w.EAddress = MakeControl<QLineEdit>(w.Panel1, "EAddress");
  w.LAddress->setBuddy(w.EAddress);
  auto* addressRow = new QHBoxLayout(w.Panel1);
  addressRow->setContentsMargins(0, 0, 0, 0);
  addressRow->addWidget(w.LAddress);
  addressRow->addWidget(w.EAddress, 1);
}

// The attachment's settings: keeping its file, signing it, and the note on both.
void MakeSettingsGroup(TSendEmailWnd& w) {
  w.GBSettings = MakeControl<QGroupBox>(&w, "GBSettings");
  w.CBStoreAttachment = MakeControl<QCheckBox>(w.GBSettings, "CBStoreAttachment");
  w.EAttachmentPath = MakeControl<QLineEdit>(w.GBSettings, "EAttachmentPath");
  w.SBAttachmentPath = MakeControl<QToolButton>(w.GBSettings, "SBAttachmentPath");
  w.SBAttachmentPath->setText(QStringLiteral("..."));
  w.CBSign = MakeControl<QCheckBox>(w.GBSettings, "CBSign");
  w.LStoreAttachment = MakeControl<QLabel>(w.GBSettings, "LStoreAttachment");
  w.LStoreAttachment->setWordWrap(true);
  auto* settings = new QGridLayout(w.GBSettings);
  settings->addWidget(w.CBStoreAttachment, 0, 0);
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(w.EAttachmentPath, 1);
  pathRow->addWidget(w.SBAttachmentPath);
  settings->addLayout(pathRow, 0, 1);
  // The tick box and the note below take both columns; only the path row shares its line with a
  // tick box.
  settings->addWidget(w.CBSign, 1, 0, 1, 2);
  settings->addWidget(w.LStoreAttachment, 2, 0, 1, 2);
  settings->setColumnStretch(1, 1);
}

} // namespace

TSendEmailWnd::TSendEmailWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "SendEmailWnd", QStringLiteral("Wyślij dokument PDF e-mailem"));
  SetBorderStyle(TBorderStyle::bsSizeable);
  SetFormPosition(TPosition::poDesktopCenter);

  MakeAddressRow(*this);
  GBMessage = MakeControl<QGroupBox>(this, "GBMessage");
  ComposeFrame = new TComposeEmailFrame(GBMessage);
  auto* message = new QVBoxLayout(GBMessage);
  message->addWidget(ComposeFrame);

  MakeSettingsGroup(*this);
  Bevel1 = MakeControl<QFrame>(this, "Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  // mrNone keeps the button from closing the window by itself: SendClicked sets mrOk only after
  // the entries pass. BCancel needs no check and carries its result directly.
  BSend = MakeButton(this, this, "BSend", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  // The row is kept as a member widget because the descendant adds its settings button to this
  // row's layout.
  FButtonRow = new QWidget(this);
  auto* buttons = new QHBoxLayout(FButtonRow);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addStretch(1);
  buttons->addWidget(BSend);
  buttons->addWidget(BCancel);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(Panel1);
  layout->addWidget(GBMessage, 1);
  layout->addWidget(GBSettings);
  layout->addWidget(Bevel1);
  layout->addWidget(FButtonRow);
  SetClientSize(660, 560);
  SetCancelButton(BCancel);

  OnClick(CBStoreAttachment, [this] { UpdateControls(); });
  OnClick(SBAttachmentPath, [this] { ChooseAttachmentPath(); });
  OnClick(BSend, [this] { SendClicked(); });
}

void TSendEmailWnd::SetRecipient(const std::string& recipient) { EAddress->setText(QString::fromStdString(recipient)); }
// Trimming happens on reading, so the field keeps what was typed while the checks and the stored
// values see no outer blanks.
std::string TSendEmailWnd::GetRecipient() const { return Trimmed(EAddress); }
void TSendEmailWnd::SetSubject(const std::string& subject) { ComposeFrame->SetTitle(subject); }
std::string TSendEmailWnd::GetSubject() const { return ComposeFrame->GetTitle(); }
void TSendEmailWnd::SetBody(const std::string& body) { ComposeFrame->SetBody(body); }
std::string TSendEmailWnd::GetBody() const { return ComposeFrame->GetBody(); }
bool TSendEmailWnd::GetStoreAttachment() const { return CBStoreAttachment->isChecked(); }
// Sets only the tick. The path controls follow at the next UpdateControls, which
// PrepareForDocument and FormShow both call.
void TSendEmailWnd::SetStoreAttachment(bool store) { CBStoreAttachment->setChecked(store); }
std::string TSendEmailWnd::GetAttachmentPath() const { return Trimmed(EAttachmentPath); }

void TSendEmailWnd::SetAttachmentPath(const std::string& path) {
  EAttachmentPath->setText(QString::fromStdString(path));
  // Puts the cursor at the end without selecting, so a path longer than the field shows its file
  // name rather than its first folders.
  EAttachmentPath->end(/*mark=*/false);
}

// Both conditions count: a tick set through SetSignAttachment while signing is not allowed still
// reads as false.
bool TSendEmailWnd::GetSignAttachment() const { return FSignAllowed && CBSign->isChecked(); }
void TSendEmailWnd::SetSignAttachment(bool sign) { CBSign->setChecked(sign); }

void TSendEmailWnd::SetSignAllowed(bool allowed) {
  FSignAllowed = allowed;
  // The tick is dropped, not just disabled, so allowing signing again later starts from an
  // unticked box.
  if (!allowed) CBSign->setChecked(false);
  UpdateControls();
}

TMessageTemplates* TSendEmailWnd::GetTemplates() const { return ComposeFrame->Templates(); }
void TSendEmailWnd::SetTemplates(TMessageTemplates* templates) { ComposeFrame->SetTemplates(templates); }

// Derives the enabled states from FSignAllowed and the store tick alone, so it can be called at
// any time and repeatedly. The path text survives unticking, it just cannot be edited.
void TSendEmailWnd::UpdateControls() {
  CBSign->setEnabled(FSignAllowed);
  EAttachmentPath->setEnabled(CBStoreAttachment->isChecked());
  SBAttachmentPath->setEnabled(CBStoreAttachment->isChecked());
}

std::string TSendEmailWnd::GetFontFace() const { return ComposeFrame->FFontFace; }
void TSendEmailWnd::SetFontFace(const std::string& face) { ComposeFrame->FFontFace = face; }
int32_t TSendEmailWnd::GetFontSize() const { return ComposeFrame->FFontSize; }
void TSendEmailWnd::SetFontSize(int32_t size) { ComposeFrame->FFontSize = size; }
void TSendEmailWnd::SelectTemplate(const TMessageTemplate* t) { ComposeFrame->SelectTemplate(t); }

// The rules report one fault at a time. Its key selects the message, and after the message the
// focus goes to the field to correct. Returns true only when there is no fault.
bool TSendEmailWnd::CheckEntries() {
  const TSendEntryFault fault =
      tvx::mailwindows::CheckSendEntries(GetRecipient(), GetSubject(), GetStoreAttachment(), GetAttachmentPath());
  if (fault == TSendEntryFault::None) return true;
  ErrorMsg(GTL_LngStrW(kSection, tvx::mailwindows::SendEntryFaultKey(fault)));
  switch (fault) {
  case TSendEntryFault::NoRecipient: FocusIfPossible(EAddress); break;
  case TSendEntryFault::NoSubject: FocusIfPossible(ComposeFrame->ETitle); break;
  case TSendEntryFault::NoAttachmentPath: FocusIfPossible(EAttachmentPath); break;
  case TSendEntryFault::None: break;
  }
  return false;
}

void TSendEmailWnd::SendClicked() {
  // With a fault no modal result is set, so the window stays open with the entries intact.
  if (CheckEntries()) SetModalResult(mrOk);
}

void TSendEmailWnd::ChooseAttachmentPath() {
  // Qt separates the filters with two semicolons; each has a translated label followed by its
  // pattern in brackets.
  const std::string filter =
      GTL_LngStrW(kSection, "FilterPdf") + " (*.pdf);;" + GTL_LngStrW(kSection, "FilterAll") + " (*)";
  // The dialog starts from the path now in the field and does not ask about overwriting an
  // existing file.
  const std::optional<std::string> chosen = KitServices().FileDialogs().SaveFileName(
      this, GTL_LngStrW(kSection, "SaveAttachmentTitle"), GetAttachmentPath(), filter, /*askOverwrite=*/false);
  // A cancelled dialog leaves the earlier path untouched.
  if (!chosen) return;
  // Only a name without any extension is completed: "faktura" becomes "faktura.pdf", while
  // "faktura.v2" stays, since ".v2" already counts as an extension.
  std::string path = *chosen;
  // The dialog's default extension.
  if (!path.empty() && std::filesystem::path(path).extension().empty()) path += ".pdf";
  SetAttachmentPath(path);
  UpdateControls();
}

// Copies the current state without checking it; the checks belong to SendClicked. DocumentNumber
// is not written, so the caller's value remains.
void TSendEmailWnd::StoreValues(TSendEmailValues& values) const {
  values.Recipient = GetRecipient();
  values.Subject = GetSubject();
  values.Body = GetBody();
  values.FontFace = GetFontFace();
  // The target is unsigned, so a negative size is raised to 0 first; a plain cast would turn -1
  // into 4294967295.
  values.FontSize = static_cast<uint32_t>(std::max(0, GetFontSize()));
  values.Priority = FPriority;
  values.ReadReceipt = FReturnReceipt;
  values.AllowSign = FSignAllowed;
  // Uses the getter rather than the tick box, so Sign can never be true while AllowSign is false.
  values.Sign = GetSignAttachment();
  values.StoreAttachment = GetStoreAttachment();
  values.AttachmentPath = GetAttachmentPath();
}

void TSendEmailWnd::FormShow() {
  UpdateControls();
  ComposeFrame->UpdateControls();
  // A recipient of blanks only counts as missing and gets the focus; otherwise typing starts in
  // the message body.
  if (EAddress->text().trimmed().isEmpty())
    EAddress->setFocus();
  else
    ComposeFrame->MMessage->setFocus();
}

TSendEmailWndEx::TSendEmailWndEx(QWidget* owner) : TSendEmailWnd(owner) {
  // The base constructor has already applied its own design name; this call replaces it with the
  // descendant's.
  SetFormDesign(this, "SendEmailWndEx", QStringLiteral("Wyślij dokument PDF e-mailem"));
  BSettings = MakeButton(this, FButtonRow, "BSettings", mrNone);
  // The cast relies on the base constructor having given FButtonRow a QHBoxLayout. Index 0 lies
  // before the stretch, so this button stands at the left edge and the other two stay at the
  // right.
  static_cast<QHBoxLayout*>(FButtonRow->layout())->insertWidget(0, BSettings);
  OnClick(BSettings, [this] { OpenSettings(); });
  // After the frame has loaded the picked template: one without a subject leaves the document's
  // number there, as the window's preparation does with a default template.
  connect(ComposeFrame->CBTemplates, qOverload<int>(&QComboBox::activated), this, [this] {
    // QComboBox emits activated for a user's choice, not for a selection made in code, so
    // PrepareForDocument does not trigger this.
    if (GetSubject().empty()) SetSubject(FDocumentNumber);
  });
}

// Call this before showing the window for a document. The window is reused, so fields from the
// previous document are overwritten here. A priority outside 0 to 2 is the exception: it is
// ignored and FPriority keeps its earlier value.
void TSendEmailWndEx::PrepareForDocument(const TSendEmailValues& prepared) {
  // The order of the window's own preparation: the priority, the font, the recipient, the
  // templates with the default one, the prepared subject and body, signing, the path.
  if (prepared.Priority >= 0 && prepared.Priority <= 2) FPriority = static_cast<uint8_t>(prepared.Priority);
  FReturnReceipt = prepared.ReadReceipt;
  SetFontFace(prepared.FontFace);
  SetFontSize(static_cast<int32_t>(prepared.FontSize));
  SetRecipient(prepared.Recipient);
  // Kept for later: it becomes the subject when the user picks a template that leaves the subject
  // empty.
  FDocumentNumber = prepared.DocumentNumber;
  SetTemplates(&Settings().EmailTemplates());
  if (const TMessageTemplate* preset = Settings().EmailTemplates().GetDefault()) SelectTemplate(preset);
  // Subject and body come after the template selection, so the prepared texts replace whatever it
  // put there, even when they are empty.
  SetSubject(prepared.Subject);
  SetBody(prepared.Body);
  SetSignAllowed(prepared.AllowSign);
  // Must follow SetSignAllowed, which clears the tick when signing is not allowed. With AllowSign
  // false and Sign true the box stays unticked.
  SetSignAttachment(prepared.AllowSign && prepared.Sign);
  SetStoreAttachment(prepared.StoreAttachment);
  SetAttachmentPath(prepared.AttachmentPath);
  // SetSignAllowed refreshed the controls before the store tick was set, so the path controls need
  // another pass.
  UpdateControls();
}

// Returns true when a message was shown, meaning that mail is not configured; SendClicked uses
// this to stop. The flag changes only the kind of message, not the result.
bool TSendEmailWndEx::WarnWhenNotConfigured(bool asError) {
  if (Settings().ConfigureSMTP()) return false;
  const std::string text = GTL_LngStrW(kSectionEx, "ConfigurePrompt");
  if (asError)
    ErrorMsg(text);
  else
    WarnMsg(text);
  return true;
}

void TSendEmailWndEx::OpenSettings() {
  auto* window = CatalogWindowAs<TBaseForm>(kEmailSettingsWnd);
  // The settings window comes from the catalog by name; when it is not available there, the click
  // does nothing.
  if (!window) return;
  {
    // The inner block limits the popup parent to the modal run, so it is released before the
    // templates are reloaded and a warning may appear.
    TPopupParent popup(window, this);
    window->ShowModal();
  }
  // The templates may have changed there: the list is shown anew, the texts stay as typed.
  SetTemplates(&Settings().EmailTemplates());
  WarnWhenNotConfigured(/*asError=*/false);
}

void TSendEmailWndEx::SendClicked() {
  // Configuration is tested before the entries, so the user is not asked to correct fields for a
  // message that could not be sent yet.
  if (WarnWhenNotConfigured(/*asError=*/true)) return;
  TSendEmailWnd::SendClicked();
}

void TSendEmailWndEx::FormShow() {
  TSendEmailWnd::FormShow();
  // Checked at each show, because the class may be registered after this window was built.
  BSettings->setEnabled(IsWindowClassRegistered(kEmailSettingsWnd));
  // Once the window is up (the warning stands over it).
  QPointer<TSendEmailWndEx> self(this);
  QTimer::singleShot(0, this, [self] {
    // The window may have been destroyed or closed before the event loop runs the timer; in either
    // case no warning appears.
    if (self && self->isVisible()) self->WarnWhenNotConfigured(/*asError=*/false);
  });
}

TSendEmailWndEx& SendEmailWndEx() {
  // The window is allocated once and not deleted, so no widget destructor runs during static
  // teardown, when the Qt application may already be gone.
  static auto* window = new TSendEmailWndEx();
  return *window;
}
