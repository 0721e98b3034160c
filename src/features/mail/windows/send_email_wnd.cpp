// The send window and its descendant with the e-mail settings.
#include "features/mail/windows/send_email_wnd.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "features/mail/rules/send_email_rules.h"
#include "features/mail/windows/compose_email_frame.h"
#include "ui/kit/control_events.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/layout_builder.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/services.h"
#include "ui/kit/window_catalog.h"
#include "ui/kit/window_door.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <filesystem>

using namespace tvx::kit;
using tvx::mailwindows::TSendEntryFault;

namespace {

constexpr const char* kSendEmailSection = "SENDEMAILWND";
constexpr const char* kSectionEx = "SENDEMAILWNDEX";
constexpr const char* kEmailSettingsWnd = "TEmailSettingsWnd";

// The recipient and the attachment path are both read through here, so the checks and the stored
// values see the same trimmed text.
std::string Trimmed(const QLineEdit* edit) { return std::string(TrimControl(edit->text().toStdString())); }

// A disabled or hidden control cannot usefully take the focus, so it then stays where it is.
void FocusIfPossible(QWidget* control) {
  if (control->isEnabled() && control->isVisible()) control->setFocus();
}

} // namespace

// Makes the controls first and arranges them afterwards: the layout below refers to them by the
// names given here, so a control renamed in one place must be renamed in the other.
TSendEmailWnd::TSendEmailWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "SendEmailWnd");
  SetBorderStyle(TBorderStyle::bsSizeable);
  SetFormPosition(TPosition::poDesktopCenter);
  Panel1 = MakeControl<QFrame>(this, "Panel1");
  LAddress = MakeControl<QLabel>(Panel1, "LAddress");
  EAddress = MakeControl<QLineEdit>(Panel1, "EAddress");
  LAddress->setBuddy(EAddress);
  GBMessage = MakeControl<QGroupBox>(this, "GBMessage");
  ComposeFrame = new TComposeEmailFrame(GBMessage);
  GBSettings = MakeControl<QGroupBox>(this, "GBSettings");
  CBStoreAttachment = MakeControl<QCheckBox>(GBSettings, "CBStoreAttachment");
  EAttachmentPath = MakeControl<QLineEdit>(GBSettings, "EAttachmentPath");
  SBAttachmentPath = MakeControl<QToolButton>(GBSettings, "SBAttachmentPath");
  CBSign = MakeControl<QCheckBox>(GBSettings, "CBSign");
  LStoreAttachment = MakeControl<QLabel>(GBSettings, "LStoreAttachment");
  LStoreAttachment->setWordWrap(true);
  Bevel1 = MakeControl<QFrame>(this, "Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  BSend = MakeControl<QPushButton>(this, "BSend");
  BCancel = MakeControl<QPushButton>(this, "BCancel");
  // Kept as a member because the descendant adds its settings button to this row.
  FButtonRow = new QWidget(this);

  using namespace tvx::kit::layout;
  Row{"LAddress", Stretched("EAddress")}.Margin(0).Attach(*this, *Panel1);
  Row{Stretch{}, "BSend", "BCancel"}.Margin(0).Attach(*this, *FButtonRow);
  Column{"Panel1", Stretched(Group{"GBMessage", Column{"ComposeFrame"}}),
         Group{"GBSettings", Form{{"CBStoreAttachment", Row{Stretched("EAttachmentPath"), "SBAttachmentPath"}},
                                  {Span("CBSign", 2)},
                                  {Span("LStoreAttachment", 2)}}},
         "Bevel1", FButtonRow}
      .Margin(kDialogMargin)
      .Attach(*this);
  SetClientSize(660, 560);
  // Only Cancel has a fixed modal result. Send gets none, since it may close the window only after
  // SendClicked has checked the entries.
  SetButtonModalResult(BCancel, mrCancel);
  SetCancelButton(BCancel);

  OnClick(CBStoreAttachment, [this] { UpdateControls(); });
  OnClick(SBAttachmentPath, TCommandKind::Acts, [this] { ChooseAttachmentPath(); });
  OnClick(BSend, TCommandKind::Outputs, [this] { SendClicked(); });
}

void TSendEmailWnd::SetRecipient(const std::string& recipient) { EAddress->setText(QString::fromStdString(recipient)); }
std::string TSendEmailWnd::GetRecipient() const { return Trimmed(EAddress); }
void TSendEmailWnd::SetSubject(const std::string& subject) { ComposeFrame->SetTitle(subject); }
std::string TSendEmailWnd::GetSubject() const { return ComposeFrame->GetTitle(); }
void TSendEmailWnd::SetBody(const std::string& body) { ComposeFrame->SetBody(body); }
std::string TSendEmailWnd::GetBody() const { return ComposeFrame->GetBody(); }
bool TSendEmailWnd::GetStoreAttachment() const { return CBStoreAttachment->isChecked(); }
void TSendEmailWnd::SetStoreAttachment(bool store) { CBStoreAttachment->setChecked(store); }
std::string TSendEmailWnd::GetAttachmentPath() const { return Trimmed(EAttachmentPath); }

// Moves the cursor to the end without selecting, so that a path longer than the field shows its
// file name and not its first folders.
void TSendEmailWnd::SetAttachmentPath(const std::string& path) {
  EAttachmentPath->setText(QString::fromStdString(path));
  EAttachmentPath->end(/*mark=*/false);
}

// The tick alone is not enough: after SetSignAttachment(true) on a window where signing is not
// allowed, this still returns false.
bool TSendEmailWnd::GetSignAttachment() const { return FSignAllowed && CBSign->isChecked(); }
void TSendEmailWnd::SetSignAttachment(bool sign) { CBSign->setChecked(sign); }

// Forbidding also removes the tick, so allowing signing again later does not bring an old choice
// back. Allowing leaves the tick as it is.
void TSendEmailWnd::SetSignAllowed(bool allowed) {
  FSignAllowed = allowed;
  if (!allowed) CBSign->setChecked(false);
  UpdateControls();
}

TMessageTemplates* TSendEmailWnd::GetTemplates() const { return ComposeFrame->Templates(); }
// Hands over the list by address, not a copy, so it has to outlive its use by the frame.
void TSendEmailWnd::SetTemplates(TMessageTemplates* templates) { ComposeFrame->SetTemplates(templates); }

// Brings the enabled states in line with the ticks. SetStoreAttachment does not call this itself,
// so code that sets the tick calls it afterwards, as PrepareForDocument and FormShow do.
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

// Reports one fault at a time: the text is looked up by the fault's key with the recipient as its
// argument, and then the focus goes to the field to correct. The body is not among the checked
// entries, so an empty message passes.
bool TSendEmailWnd::CheckEntries() {
  const TSendEntryFault fault =
      tvx::mailwindows::CheckSendEntries(GetRecipient(), GetSubject(), GetStoreAttachment(), GetAttachmentPath());
  if (fault == TSendEntryFault::None) return true;
  // The message comes before the focus change, so the user returns from the box straight into the
  // field at fault.
  ErrorMsg(GTL_LngStrW(kSendEmailSection, tvx::mailwindows::SendEntryFaultKey(fault), GetRecipient()));
  switch (fault) {
  case TSendEntryFault::NoRecipient:
  case TSendEntryFault::SeveralRecipients:
  case TSendEntryFault::BadRecipient: FocusIfPossible(EAddress); break;
  case TSendEntryFault::NoSubject: FocusIfPossible(ComposeFrame->ETitle); break;
  case TSendEntryFault::NoAttachmentPath: FocusIfPossible(EAttachmentPath); break;
  case TSendEntryFault::None: break;
  }
  return false;
}

// The only place in this class that sets mrOk; on a fault the window stays open with everything as
// typed.
void TSendEmailWnd::SendClicked() {
  if (CheckEntries()) SetModalResult(mrOk);
}

void TSendEmailWnd::ChooseAttachmentPath() {
  const std::string filter =
      GTL_LngStrW(kSendEmailSection, "FilterPdf") + " (*.pdf);;" + GTL_LngStrW(kSendEmailSection, "FilterAll") + " (*)";
  // Overwriting is not asked about here, because this step only picks a path and writes no file.
  const std::optional<std::string> chosen = KitServices().FileDialogs().SaveFileName(
      this, GTL_LngStrW(kSendEmailSection, "SaveAttachmentTitle"), GetAttachmentPath(), filter, /*askOverwrite=*/false);
  // Leaving the dialog without a choice keeps the former path.
  if (!chosen) return;
  // "invoice" becomes "invoice.pdf", while "invoice.txt" keeps the extension the user gave it.
  std::string path = *chosen;
  // The dialog's default extension.
  if (!path.empty() && std::filesystem::path(path).extension().empty()) path += ".pdf";
  SetAttachmentPath(path);
  UpdateControls();
}

// Reads through the getters, so the values come out trimmed and with signing already limited by
// the permission. DocumentNumber is not written and keeps what the caller had in it.
void TSendEmailWnd::StoreValues(tvx::TSendEmailValues& values) const {
  values.Recipient = GetRecipient();
  values.Subject = GetSubject();
  values.Body = GetBody();
  values.FontFace = GetFontFace();
  // The target is unsigned: without the lower bound a size of -1 would turn into 4294967295, with
  // it the result is 0.
  values.FontSize = static_cast<uint32_t>(std::max(0, GetFontSize()));
  values.Priority = FPriority;
  values.ReadReceipt = FReturnReceipt;
  values.AllowSign = FSignAllowed;
  values.Sign = GetSignAttachment();
  values.StoreAttachment = GetStoreAttachment();
  values.AttachmentPath = GetAttachmentPath();
}

// Puts the user at the first thing left to do: the address when it is empty or blank, otherwise
// the message text.
void TSendEmailWnd::FormShow() {
  UpdateControls();
  ComposeFrame->UpdateControls();
  if (EAddress->text().trimmed().isEmpty())
    EAddress->setFocus();
  else
    ComposeFrame->MMessage->setFocus();
}

// The base constructor has already built the window under its own design, so the descendant's
// design is applied over it and the row of buttons exists for the insertion below.
TSendEmailWndEx::TSendEmailWndEx(QWidget* owner) : TSendEmailWnd(owner) {
  SetFormDesign(this, "SendEmailWndEx");
  BSettings = MakeControl<QPushButton>(FButtonRow, "BSettings");
  // The button of this window's own section, at the start of the base's row of buttons.
  SetDesign(this, BSettings, nullptr, "BSettings");
  // The cast is unchecked and relies on the base's row being laid out by a QHBoxLayout; another
  // kind of layout there would break it.
  static_cast<QHBoxLayout*>(FButtonRow->layout())->insertWidget(0, BSettings);
  OnClick(BSettings, TCommandKind::Acts, [this] { OpenSettings(); });
  // After the frame has loaded the picked template: one without a subject leaves the document's
  // number there, as the window's preparation does with a default template.
  connect(ComposeFrame->CBTemplates, qOverload<int>(&QComboBox::activated), this, [this] {
    // The activated signal comes only from a choice by the user, not from SelectTemplate in
    // PrepareForDocument. With document number "12/A", a template without a subject gives the
    // subject "12/A", while one with a subject keeps its own.
    if (GetSubject().empty()) SetSubject(FDocumentNumber);
  });
}

// Fills the window for one document and must run before it is shown. A priority outside 0 to 2 is
// ignored and leaves the former FPriority, so 3 changes nothing.
void TSendEmailWndEx::PrepareForDocument(const tvx::TSendEmailValues& prepared) {
  // The order of the window's own preparation: the priority, the font, the recipient, the
  // templates with the default one, the prepared subject and body, signing, the path.
  if (prepared.Priority >= 0 && prepared.Priority <= 2) FPriority = static_cast<uint8_t>(prepared.Priority);
  FReturnReceipt = prepared.ReadReceipt;
  SetFontFace(prepared.FontFace);
  SetFontSize(static_cast<int32_t>(prepared.FontSize));
  SetRecipient(prepared.Recipient);
  FDocumentNumber = prepared.DocumentNumber;
  // The frame works on the settings' own list here, unlike the templates window, which edits a
  // copy.
  SetTemplates(&Settings().EmailTemplates());
  if (const TMessageTemplate* preset = Settings().EmailTemplates().GetDefault()) SelectTemplate(preset);
  // Subject and body come after the default template on purpose: in the other order the template's
  // texts would replace the prepared ones.
  SetSubject(prepared.Subject);
  SetBody(prepared.Body);
  SetSignAllowed(prepared.AllowSign);
  // Set for each document, because allowing signing does not clear a tick left from the previous
  // one.
  SetSignAttachment(prepared.AllowSign && prepared.Sign);
  SetStoreAttachment(prepared.StoreAttachment);
  SetAttachmentPath(prepared.AttachmentPath);
  UpdateControls();
}

// Returns true when the mail account is not configured and the user has been told so. The flag
// chooses only the kind of box; SendClicked acts on the result, the other callers ignore it.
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
  // Without the settings window there is nothing to open, and the composer stays as it is.
  if (!window) return;
  {
    // The block limits the popup parent to the modal call, so it is gone before the templates are
    // read again.
    TPopupParent popup(window, this);
    window->ShowModal();
  }
  // The templates may have changed there: the list is shown anew, the texts stay as typed.
  SetTemplates(&Settings().EmailTemplates());
  WarnWhenNotConfigured(/*asError=*/false);
}

// The account is checked before the entries, so a user without one is not first made to correct a
// subject that could not be sent anyway.
void TSendEmailWndEx::SendClicked() {
  if (WarnWhenNotConfigured(/*asError=*/true)) return;
  TSendEmailWnd::SendClicked();
}

void TSendEmailWndEx::FormShow() {
  TSendEmailWnd::FormShow();
  // Disabled when no settings window is registered, as a click would then do nothing.
  BSettings->setEnabled(IsWindowClassRegistered(kEmailSettingsWnd));
  // Once the window is up (the warning stands over it).
  QPointer<TSendEmailWndEx> self(this);
  // A delay of zero runs this once control is back in the event loop, after the show has finished.
  // By then the window may have been closed or destroyed, hence the guarded pointer and the
  // visibility test.
  QTimer::singleShot(0, this, [self] {
    if (self && self->isVisible()) self->WarnWhenNotConfigured(/*asError=*/false);
  });
}

TSendEmailWndEx& SendEmailWndEx() { return tvx::kit::DoorWindowAs<TSendEmailWndEx>("TSendEmailWndEx"); }
