// TObjectBaseWnd and TObjectBaseWndEx: edit modes, OK and Cancel, storing, and the outputs.
#include "ui/kit/object_base_wnd.h"

#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/basics/ascii_text.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_requests.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/control_events.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/number_field.h"
#include "ui/kit/prompter.h"
#include "ui/kit/services.h"

#include <QHideEvent>
#include <QMenu>
#include <QPushButton>

#include <filesystem>
#include <stdexcept>
#include <utility>

using namespace tvx::kit;

namespace {

bool& AutoOpenFlag() {
  static bool autoOpen = true;
  return autoOpen;
}

// The file name without its folder.
std::string BaseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

void RemoveFile(const std::string& path) {
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove(path, ignored);
}

// The unkept attachment file of one pass, deleted however the pass ends.
class TPassFile {
public:
  TPassFile(std::string path, bool keep) : FPath(std::move(path)), FKeep(keep) {}
  ~TPassFile() {
    if (!FKeep) RemoveFile(FPath);
  }
  TPassFile(const TPassFile&) = delete;
  TPassFile& operator=(const TPassFile&) = delete;
  const std::string& Path() const { return FPath; }

private:
  std::string FPath;
  bool FKeep;
};

} // namespace

void SetAutoOpenPDF(bool autoOpen) { AutoOpenFlag() = autoOpen; }
bool AutoOpenPDF() { return AutoOpenFlag(); }

// A window of an object or a document opens where the user had the last one of its kind.
TObjectBaseWnd::TObjectBaseWnd(QWidget* owner) : TBaseForm(owner) { SetKeepsPlace(true); }

TObjectBaseWnd::~TObjectBaseWnd() = default;

bool TObjectBaseWnd::EditedReadOnly() const { return EditedObject && EditedObject->ReadOnly(); }

void TObjectBaseWnd::SetEditMode(int8_t mode) {
  EditMode = mode;
  if (mode == emOwnObject) {
    EditedObject = nullptr;
    OwnObject = CreateDataObject(ObjectType, /*withoutParts=*/false);
    EditedObject = OwnObject.get();
    if (EditedObject) {
      EditedObject->SetId(static_cast<uint32_t>(ObjectId));
      InitNewObject();
    }
  } else if (mode == emExternalObject || mode == emExternalStored) {
    EditedObject = ExternalObject;
  }
  DocumentOutput = false;
  // What the store holds is known only of an object the window loads itself (TObjectBaseWndEx,
  // or a descendant that loads its own); one handed over is stored at its first output.
  FStoredImage.Forget();
}

void TObjectBaseWnd::ReleaseObject() {
  EditedObject = nullptr;
  ExternalObject = nullptr;
}

void TObjectBaseWnd::hideEvent(QHideEvent* event) {
  TBaseForm::hideEvent(event);
  if (!event->spontaneous() && (EditMode == emExternalObject || EditMode == emExternalStored)) ReleaseObject();
}

bool TObjectBaseWnd::AcceptChanges() {
  if (!EditedObject) return true;
  if (EditedObject->ReadOnly()) return false;
  return SaveObject(/*closing=*/true);
}

bool TObjectBaseWnd::CancelChanges() {
  if (EditedObject && !EditedObject->ReadOnly() && ObjectId != 0) UnlockObject(*EditedObject);
  return true;
}

void TObjectBaseWnd::EnableControls(QWidget* container, bool enabled) {
  if (!container) return;
  for (QObject* child : container->children()) {
    auto* control = qobject_cast<QWidget*>(child);
    if (!control || control->isWindow()) continue;
    const bool hasChildren = !control->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
    if (hasChildren)
      EnableControls(control, enabled);
    else
      control->setEnabled(enabled);
  }
}

bool TObjectBaseWnd::PrepareOutput(bool saveFirst, bool reload, bool print) {
  // A number field's text that is not a number goes neither into the output nor into the store.
  if (!TakeNumberFields(this)) return false;
  if (!saveFirst) return ValidateObject(/*saving=*/false);
  // What the form holds goes into the object first, to be compared with what the store holds.
  if (OutputStoresObject() && ValidateObject(/*saving=*/false) && NothingToStore()) return true;
  if (!SaveObject(/*closing=*/false)) return false;
  KeepStoredImage();
  if (reload) SetEditMode(emOwnObject);
  if (OutputStoresObject()) TellStoredForOutput(print);
  return true;
}

bool TObjectBaseWnd::OutputStoresObject() const { return EditMode == emOwnObject || EditMode == emExternalStored; }

void TObjectBaseWnd::TellStoredForOutput(bool print) {
  DefaultPrompter().Information("OBJECTBASEWND", print ? "DocumentSavedBeforePrint" : "DocumentSavedBeforePdf");
}

unsigned TObjectBaseWnd::MakePrintScript(std::vector<std::string>& lines, unsigned /*printerCopies*/) {
  MakeDocumentScript(lines);
  return 0;
}

void TObjectBaseWnd::PrintDocument(bool saveFirst, bool reload) {
  // What was typed is taken, or refused, before the form goes into the document.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  if (!PrepareOutput(saveFirst, reload, /*print=*/true)) return;
  IDocumentPrinting& printing = DocumentPrinting();
  std::vector<std::string> lines;
  const unsigned sets = MakePrintScript(lines, printing.PrinterCopies());
  // A print that did not reach its end is no output.
  if (printing.PrintJob(lines, OutputFileName(), PrintJobTitle(), sets))
    DocumentOutput = true;
  else
    ReportDocumentOutputFailure(/*pdf=*/false, this);
}

void TObjectBaseWnd::PreviewDocument(bool saveFirst, bool reload) {
  // What was typed is taken, or refused, before the form goes into the document.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  if (!ValidateObject(/*saving=*/false)) return;
  std::vector<std::string> lines;
  MakeDocumentScript(lines);
  if (DocumentPrinting().Preview(lines, PreviewWnd, PrecisePreview) == 1) PrintDocument(saveFirst, reload);
}

bool TObjectBaseWnd::CheckPdfSupport(bool forEmail) {
  if (DocumentPrinting().CanMakePdf()) return true;
  ErrorMsg(GTL_LngStrW("OBJECTBASEWND", forEmail ? "ErrorDoEmail" : "ErrorDoPDF"));
  return false;
}

void TObjectBaseWnd::PrinterSetup() { SetUpPrinter(this, DocumentPrinting().Printer(), OutputFileName()); }

void TObjectBaseWnd::PopupAtControl(QWidget* control, QMenu* menu) {
  if (!control || !menu) return;
  menu->popup(control->mapToGlobal(QPoint(0, 0)));
}

bool TObjectBaseWnd::MakeProposedFolder(const std::string& target) {
  const std::string folder = std::filesystem::path(target).parent_path().string();
  const std::string reason = tvx::kit::MakeProposedFolder(folder);
  if (reason.empty()) return true;
  ErrorMsg(GTL_LngStrW("OBJECTBASEWND", "ErrorAttachmentFolder", GTL_StrArgsW(folder, reason), 2));
  return false;
}

void TObjectBaseWnd::EmailDocument(bool saveFirst, bool reload, bool asGraphics, bool sign, bool sendByEmail) {
  // What was typed is taken, or refused, before the form goes into the document.
  if (!tvx::kit::WindowTextsTaken(this)) return;
  if (!CheckPdfSupport(sendByEmail)) return;
  bool firstPass = true;
  while (EmailPass(saveFirst, reload, asGraphics, sign, sendByEmail, firstPass) == TPass::Retry) {
  }
}

// One pass of EmailDocument: Retry starts again at the send window (e-mail only).
TObjectBaseWnd::TPass TObjectBaseWnd::EmailPass(bool saveFirst, bool reload, bool asGraphics, bool& sign,
                                                bool sendByEmail, bool& firstPass) {
  tvx::IDocumentMail& mail = tvx::DocumentMail();
  const bool wasFirst = std::exchange(firstPass, false);
  // What a cancelled or failed step does: back to the send window, or the end of a plain save.
  const TPass again = sendByEmail ? TPass::Retry : TPass::Done;
  if (sendByEmail) {
    if (wasFirst) PrepareSendEmailWnd();
    if (mail.ShowSendEmailWnd(this) != mrOk) return TPass::Done;
    const tvx::TSendEmailValues& values = mail.SendEmailValues();
    sign = values.AllowSign && values.Sign;
    AfterSendEmailWnd();
  }
  TWaitCursor wait;
  std::vector<std::string> lines;
  if (wasFirst && !PrepareOutput(saveFirst, reload, /*print=*/false)) return TPass::Done;
  if (sign) {
    if (mail.ShowDigitalSignatureWnd(this) != mrOk) return again;
    if (mail.SignatureOptions().CertificateFile.empty()) return TPass::Done;
  }
  MakeDocumentScript(lines);
  TPdfOutput params;
  params.AsGraphics = asGraphics;
  params.AskForPath = !sendByEmail;
  // A signed file gets its name only once signed: until then the PDF lies beside it.
  params.Staged = sign;
  std::string target = OutputFileName();
  bool keep = true;
  if (sendByEmail) {
    const tvx::TSendEmailValues& values = mail.SendEmailValues();
    keep = values.StoreAttachment;
    target = keep ? values.AttachmentPath : MakeTemporaryPdfFile();
    if (target.empty()) {
      ErrorMsg(GTL_LngStrW("OBJECTBASEWND", "ErrorTempFile"));
      return again;
    }
    if (keep && !MakeProposedFolder(target)) return again;
    // A kept file is replaced only when the user says so; otherwise the send window comes back
    // with the next free name.
    std::error_code error;
    if (keep && std::filesystem::exists(target, error) &&
        !DefaultPrompter().Ask("OBJECTBASEWND", "AttachmentOverwritePrompt", {target}, /*defaultNo=*/true)) {
      mail.SendEmailValues().AttachmentPath = NextFreeFileName(target);
      return again;
    }
  }
  TPassFile file(target, keep);
  if (!DocumentPrinting().SaveToPdf(lines, target, params)) {
    ReportDocumentOutputFailure(/*pdf=*/true);
    return again;
  }
  const TPassFile staged(params.StagedPath, /*keep=*/false);
  const std::string written = sendByEmail ? target : params.UsersPath;
  if (sign) {
    tvx::TOutputSecrets& secrets = tvx::OutputSecrets();
    const tvx::TSignatureOptions& options = mail.SignatureOptions();
    if (options.CertificateFile != secrets.PDFCertificateFile) tvx::WipeSecret(secrets.PDFCertificatePassword);
    std::string password = secrets.PDFCertificatePassword;
    if (password.empty()) {
      if (mail.ShowCertificatePasswordWnd(this) != mrOk) return again;
      password = mail.CertificatePasswordText();
    }
    tvx::TPdfSignRequest request;
    request.InputFile = params.StagedPath;
    request.OutputFile = written;
    request.FieldName = kSignatureFieldName;
    request.CertificateFile = options.CertificateFile;
    request.CertificatePassword = password;
    request.Reason = options.Reason;
    request.Location = options.Location;
    request.ContactInfo = options.ContactInfo;
    try {
      mail.SignPdf(request);
    } catch (const std::exception& e) {
      tvx::WipeSecret(request.CertificatePassword);
      tvx::WipeSecret(password);
      ErrorMsg(e.what());
      return again;
    }
    tvx::WipeSecret(request.CertificatePassword);
    secrets.PDFCertificatePassword = password;
    secrets.PDFCertificateFile = options.CertificateFile;
    tvx::WipeSecret(password);
  }
  DocumentOutput = true;
  AfterDocumentOutput();
  if (!sendByEmail) {
    // Without a viewer the file stays saved: the user is told where it is.
    if (AutoOpenPDF() && !written.empty() && !KitServices().Shell().Open(written))
      WarnMsg(GTL_LngStrW("OBJECTBASEWND", "WarnPdfNotOpened", written));
    return TPass::Done;
  }
  return SendMessage(target, keep);
}

TObjectBaseWnd::TPass TObjectBaseWnd::SendMessage(const std::string& target, bool keep) {
  tvx::IDocumentMail& mail = tvx::DocumentMail();
  const tvx::TSendEmailValues& values = mail.SendEmailValues();
  tvx::TEmailMessage message;
  message.Recipient = values.Recipient;
  message.Subject = values.Subject;
  message.Body = values.Body;
  message.BodyFormat = values.BodyFormat;
  message.Charset = values.Charset;
  message.FontFace = values.FontFace;
  message.FontSize = values.FontSize;
  message.Priority = values.Priority;
  message.ReadReceipt = values.ReadReceipt;
  message.AttachmentFile = target;
  message.AttachmentName = BaseName(keep ? target : values.AttachmentPath);
  message.AttachmentTemporary = !keep;
  BeforeSendEmail(message);
  bool cancelled = false;
  bool passwordRefused = false;
  tvx::TOutputSecrets& secrets = tvx::OutputSecrets();
  if (message.Password.empty()) {
    if (!secrets.SmtpPassword.empty() && secrets.SmtpLogin == message.Login && secrets.SmtpHost == message.Host)
      message.Password = secrets.SmtpPassword;
    else if (mail.ShowSMTPPasswordWnd(this) == mrOk)
      message.Password = mail.SMTPPasswordText();
    else
      cancelled = true;
  }
  if (!cancelled) {
    setEnabled(false);
    mail.ShowSendProgress(this);
    try {
      mail.Send(message);
    } catch (const tvx::ESendAborted& e) {
      // The user stopped it: nothing went wrong.
      NotifyMsg(e.what());
      cancelled = true;
    } catch (const tvx::ESendLoginRefused& e) {
      ErrorMsg(e.what());
      cancelled = passwordRefused = true;
    } catch (const std::exception& e) {
      ErrorMsg(e.what());
      cancelled = true;
    }
  }
  // The password stands unless the server refused the login: a refused recipient or a lost
  // connection asks for it no more; a refused one is asked for again.
  if (passwordRefused) {
    tvx::WipeSecret(secrets.SmtpPassword);
    secrets.SmtpPassword.clear();
  } else if (!message.Password.empty()) {
    secrets.SmtpPassword = message.Password;
    secrets.SmtpLogin = message.Login;
    secrets.SmtpHost = message.Host;
  }
  tvx::WipeSecret(message.Password);
  if (!isEnabled()) setEnabled(true);
  if (mail.SendProgressVisible()) mail.CloseSendProgress();
  if (cancelled) return TPass::Retry;
  NotifyMsg(GTL_LngStrW("OBJECTBASEWND", "EmailSent", std::string(TrimControl(message.Recipient))));
  return TPass::Done;
}

TObjectBaseWndEx::TObjectBaseWndEx(QWidget* owner) : TObjectBaseWnd(owner) {
  BSave = MakeButton(this, this, "BSave", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrNone);
  OnClick(BSave, TCommandKind::Stores, [this] { BSaveClick(); });
  OnClick(BCancel, TCommandKind::Cancels, [this] { BCancelClick(); });
  SetCancelButton(BCancel);
  TakeTextsBefore(BSave);
}

void TObjectBaseWndEx::BSaveClick() { SetModalResult(mrOk); }
void TObjectBaseWndEx::BCancelClick() { SetModalResult(mrCancel); }

bool TObjectBaseWndEx::CloseQuery() {
  TWaitCursor wait;
  if (ModalResult() == mrOk) return AcceptChanges();
  return CancelChanges();
}

bool TObjectBaseWndEx::SaveObject(bool /*closing*/) {
  if (!ValidateObject(/*saving=*/true)) return false;
  if (EditMode != emOwnObject && EditMode != emExternalStored) return true;
  if (!EditedObject) return true;
  if (ObjectId == 0) {
    ObjectId = static_cast<int32_t>(InsertObject(*EditedObject));
  } else {
    TSmartColsRange columns = EditedObject->ChangedColumns();
    columns.Include(0); // every column
    EditedObject->SetChangedColumns(columns);
    UpdateObject(*EditedObject);
  }
  StoreChanged();
  return true;
}

void TObjectBaseWndEx::SetEditMode(int8_t mode) {
  TObjectBaseWnd::SetEditMode(mode);
  if (mode == emOwnObject && ObjectId != 0 && EditedObject)
    LoadObject(*EditedObject, LoadWithoutLock ? kLoadWithoutLock : kLoadForEditing);
  BSave->setEnabled(!EditedReadOnly());
  LoadControls(/*initial=*/true);
  if (mode == emOwnObject) KeepStoredImage();
  if (EditedReadOnly())
    setWindowTitle(
        QString::fromStdString(GTL_LngStrW("OBJECTBASEWNDEX", "ReadOnlyCaption", BaseCaption.toStdString())));
  else
    setWindowTitle(BaseCaption);
}
