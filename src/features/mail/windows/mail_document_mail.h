// The document windows' mail: the sender over the SMTP session with the sending progress window
// and the SMTP password prompt; the send window, the signature windows and the signer of the
// printing windows.
#pragma once

#include "ui/kit/document_output.h"

namespace tvx::mail {
class TEmailer;
} // namespace tvx::mail

class TProgressWnd;

namespace tvx::mailwindows {

class TMailDocumentMail : public tvx::IDocumentMail {
public:
  tvx::TSendEmailValues& SendEmailValues() override;
  int ShowSendEmailWnd(QWidget* owner) override;
  tvx::TSignatureOptions& SignatureOptions() override;
  int ShowDigitalSignatureWnd(QWidget* owner) override;
  int ShowCertificatePasswordWnd(QWidget* owner) override;
  std::string CertificatePasswordText() override;
  int ShowSMTPPasswordWnd(QWidget* owner) override;
  // What was typed; the prompt keeps nothing of it.
  std::string SMTPPasswordText() override;
  void ShowSendProgress(QWidget* owner) override;
  bool SendProgressVisible() override;
  void CloseSendProgress() override;
  // Raises tvx::mail::EEmailError with the text for the user.
  void Send(const tvx::TEmailMessage& message) override;
  void SignPdf(const tvx::TPdfSignRequest& request) override;

protected:
  // The last word on the sender before it sends (a test trusts its own certificate here).
  virtual void PrepareSender(tvx::mail::TEmailer& /*emailer*/) {}
};

// The single instance.
TMailDocumentMail& MailDocumentMail();

// A sender of the message: its texts, attachment, account and font (the settings' default font
// where the message names none).
void FillEmailer(tvx::mail::TEmailer& emailer, const tvx::TEmailMessage& message);

// Sends, showing the stages in the window when it is given, with the kit's clock as the
// watchdog's.
void SendWithProgress(tvx::mail::TEmailer& emailer, TProgressWnd* window);

} // namespace tvx::mailwindows
