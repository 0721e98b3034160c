// The signing options window, its extended form and the certificate password prompt.
#include "ui/print/windows/signature_windows.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "ui/kit/control_events.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/services.h"
#include "ui/pdf/pdf_signing.h"
#include "ui/print/windows/print_docs_dialogs.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tvx::kit;

namespace {

constexpr const char* kSignatureSection = "DIGITALSIGNATUREWND";

std::string Trimmed(const QLineEdit* edit) { return edit->text().trimmed().toStdString(); }
void SetText(QLineEdit* edit, const std::string& text) { edit->setText(QString::fromStdString(text)); }

} // namespace

TDigitalSignatureWnd::TDigitalSignatureWnd(QWidget* owner) : TDigitalSignatureWnd(owner, "DigitalSignatureWnd") {}

TDigitalSignatureWnd::TDigitalSignatureWnd(QWidget* owner, const char* name) : TBaseForm(owner) {
  SetFormDesign(this, name);
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  GBCertificateFile = MakeControl<QGroupBox>(this, "GBCertificateFile");
  ECertificateFile = MakeControl<QLineEdit>(GBCertificateFile, "ECertificateFile");
  SBFile = MakeControl<QToolButton>(GBCertificateFile, "SBFile");
  LNoCertificate = MakeControl<QLabel>(GBCertificateFile, "LNoCertificate");
  LNoCertificate->setWordWrap(true);
  auto* file = new QGridLayout(GBCertificateFile);
  file->addWidget(ECertificateFile, 0, 0);
  file->addWidget(SBFile, 0, 1);
  file->addWidget(LNoCertificate, 1, 0, 1, 2);
  file->setColumnStretch(0, 1);

  GBSignatureOptions = MakeControl<QGroupBox>(this, "GBSignatureOptions");
  auto* options = new QGridLayout(GBSignatureOptions);
  const struct {
    QLabel*& Label;
    QLineEdit*& Edit;
    const char* LabelName;
    const char* EditName;
  } rows[] = {{LSignatureReason, ESignatureReason, "LSignatureReason", "ESignatureReason"},
              {LSignatureLocation, ESignatureLocation, "LSignatureLocation", "ESignatureLocation"},
              {LSignatureContact, ESignatureContact, "LSignatureContact", "ESignatureContact"}};
  int row = 0;
  for (const auto& r : rows) {
    r.Label = MakeControl<QLabel>(GBSignatureOptions, r.LabelName);
    r.Edit = MakeControl<QLineEdit>(GBSignatureOptions, r.EditName);
    r.Label->setBuddy(r.Edit);
    options->addWidget(r.Label, row, 0);
    options->addWidget(r.Edit, row, 1);
    ++row;
  }
  options->setColumnStretch(1, 1);

  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  BNext = MakeButton(this, this, "BNext", mrOk);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(GBCertificateFile);
  layout->addWidget(GBSignatureOptions);
  layout->addStretch(1);
  FButtons = ButtonRow({}, {BNext, BCancel});
  layout->addLayout(FButtons);
  SetClientSize(420, 220);
  SetDefaultButton(BNext);
  SetCancelButton(BCancel);
  OnChange(ECertificateFile, [this] { UpdateControls(); });
  OnClick(SBFile, TCommandKind::Acts, [this] { SBFileClick(); });
  UpdateControls();
}

std::string TDigitalSignatureWnd::GetCertificateFile() const { return Trimmed(ECertificateFile); }
std::string TDigitalSignatureWnd::GetSignatureReason() const { return Trimmed(ESignatureReason); }
std::string TDigitalSignatureWnd::GetSignatureLocation() const { return Trimmed(ESignatureLocation); }
std::string TDigitalSignatureWnd::GetSignatureContact() const { return Trimmed(ESignatureContact); }
void TDigitalSignatureWnd::SetCertificateFile(const std::string& file) { SetText(ECertificateFile, file); }
void TDigitalSignatureWnd::SetSignatureReason(const std::string& reason) { SetText(ESignatureReason, reason); }
void TDigitalSignatureWnd::SetSignatureLocation(const std::string& location) { SetText(ESignatureLocation, location); }
void TDigitalSignatureWnd::SetSignatureContact(const std::string& contact) { SetText(ESignatureContact, contact); }

void TDigitalSignatureWnd::UpdateControls() {
  const bool named = !GetCertificateFile().empty();
  BNext->setEnabled(named);
  LNoCertificate->setVisible(!named);
}

bool TDigitalSignatureWnd::CloseQuery() {
  if (ModalResult() != mrOk) return true;
  const std::string file = GetCertificateFile();
  const TSignResult result = CheckCertificateFile(file);
  if (result == srSigned) return true;
  ErrorMsg(GTL_LngStrW(kSignatureSection, "ErrorCertificateUnusable",
                       GTL_StrArgsW(file, GTL_LngStrW("PRINTING", SignPDFErrorKey(result))), 2));
  return false;
}

tvx::TSignatureOptions TDigitalSignatureWnd::Options() const {
  return {GetCertificateFile(), GetSignatureReason(), GetSignatureLocation(), GetSignatureContact()};
}

void TDigitalSignatureWnd::FormShow() { UpdateControls(); }

void TDigitalSignatureWnd::SBFileClick() {
  const std::optional<std::string> chosen =
      KitServices().FileDialogs().OpenFileName(this, windowTitle().toStdString(), GetCertificateFile(),
                                               "Certyfikaty PKCS#12 (*.p12 *.pfx);;Wszystkie pliki (*)");
  if (!chosen) return;
  SetCertificateFile(*chosen);
  UpdateControls();
}

TDigitalSignatureWndEx::TDigitalSignatureWndEx(QWidget* owner) : TDigitalSignatureWnd(owner, "DigitalSignatureWndEx") {
  BStore = MakeButton(this, this, "BStore", mrNone);
  Buttons()->insertWidget(0, BStore);
  OnClick(BStore, TCommandKind::Stores, [this] { BStoreClick(); });
}

void TDigitalSignatureWndEx::FormShow() {
  TMySettings& s = Settings();
  SetCertificateFile(s.CertificateFile());
  SetSignatureReason(s.SignatureReason());
  SetSignatureLocation(s.SignatureLocation());
  SetSignatureContact(s.SignatureContact());
  TDigitalSignatureWnd::FormShow();
}

void TDigitalSignatureWndEx::BStoreClick() {
  TMySettings& s = Settings();
  s.SetCertificateFile(GetCertificateFile());
  s.SetSignatureReason(GetSignatureReason());
  s.SetSignatureLocation(GetSignatureLocation());
  s.SetSignatureContact(GetSignatureContact());
}

TCertificatePasswordWnd::TCertificatePasswordWnd(QWidget* owner)
    : tvx::kit::TPasswordWnd(owner, "CertificatePasswordWnd") {}

TDigitalSignatureWndEx& DigitalSignatureWndEx() { return SharedOutputWindow<TDigitalSignatureWndEx>(); }
TCertificatePasswordWnd& CertificatePasswordWnd() { return SharedOutputWindow<TCertificatePasswordWnd>(); }

void SignPdfRequest(const tvx::TPdfSignRequest& request) {
  // The certificate read for this signing stays for the next ones, until the secrets are wiped.
  static const bool forgetsWithTheSecrets = [] {
    tvx::OnWipeOutputSecrets(&ForgetSigningCertificate);
    return true;
  }();
  (void)forgetsWithTheSecrets;
  TPDFSignatureParams params;
  params.InputFileName = request.InputFile;
  params.OpenPassword = request.OpenPassword;
  params.SignatureFieldName = request.FieldName;
  params.OutputFileName = request.OutputFile;
  params.PFXFileName = request.CertificateFile;
  params.PFXPassword = request.CertificatePassword;
  params.Reason = request.Reason;
  params.Location = request.Location;
  params.ContactInfo = request.ContactInfo;
  // The copy of the password goes however the signing ends.
  struct TWipe {
    std::string& Secret;
    ~TWipe() { tvx::WipeSecret(Secret); }
  } wipe{params.PFXPassword};
  SignPDF(params);
}
