// The document windows' signing on the signature windows and the PDF signer; the e-mail members
// refuse until the mail module puts its own sender in front of them.
#include "ui/print/windows/signing_document_mail.h"

#include "core/base/text_lookup.h"
#include "ui/kit/base_form.h"
#include "ui/kit/document_output.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/popup_parent.h"
#include "ui/print/windows/signature_windows.h"

#include <stdexcept>
#include <string>

using namespace tvx::kit;

namespace tvx::printwindows {

namespace {

class TSigningDocumentMail final : public IDocumentMail {
public:
  TSendEmailValues& SendEmailValues() override { return FValues; }
  int ShowSendEmailWnd(QWidget*) override { return mrCancel; }
  TSignatureOptions& SignatureOptions() override { return FOptions; }
  int ShowDigitalSignatureWnd(QWidget* owner) override {
    TDigitalSignatureWndEx& window = DigitalSignatureWndEx();
    TPopupParent popup(&window, owner);
    const int result = window.ShowModal();
    FOptions = result == mrOk ? window.Options() : TSignatureOptions{};
    return result;
  }
  int ShowCertificatePasswordWnd(QWidget* owner) override {
    TCertificatePasswordWnd& window = CertificatePasswordWnd();
    TPopupParent popup(&window, owner);
    return window.ShowModal();
  }
  std::string CertificatePasswordText() override { return CertificatePasswordWnd().GetPassword(); }
  int ShowSMTPPasswordWnd(QWidget*) override { return mrCancel; }
  std::string SMTPPasswordText() override { return {}; }
  void ShowSendProgress(QWidget*) override {}
  bool SendProgressVisible() override { return false; }
  void CloseSendProgress() override {}
  void Send(const TEmailMessage&) override { throw std::runtime_error("no e-mail sender"); }
  void SignPdf(const TPdfSignRequest& request) override { SignPdfRequest(request); }

private:
  TSendEmailValues FValues;
  TSignatureOptions FOptions;
};

} // namespace

IDocumentMail& SigningDocumentMail() {
  static TSigningDocumentMail mail;
  return mail;
}

} // namespace tvx::printwindows
