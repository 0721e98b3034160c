// What a document's output asks of the e-mail and signing subsystems, without Qt: the send,
// signature and password windows with what they hold, the sender and the PDF signer (filled by the
// mail and signing subsystems), and the secrets the run remembers for every window.
#pragma once

#include "core/basics/exceptions.h"
#include "core/basics/port_registry.h"

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace tvx {

// The user's own stop of a send (the progress window's Abort); the message is the text for the
// user, told as information, not as an error.
TVX_DECLARE_EXCEPTION(ESendAborted, Exception)
// A send the mail server refused at its login (the login or the password); the message is the text
// for the user. Every other failure of a send leaves the password the run remembers standing.
TVX_DECLARE_EXCEPTION(ESendLoginRefused, Exception)

// What the send-by-e-mail window holds: filled by the document window before it is shown,
// read after it closed with OK.
struct TSendEmailValues {
  std::string Recipient;
  std::string Subject;
  std::string Body;
  int32_t BodyFormat = 0; // 0 plain text, 1 HTML
  std::string Charset;
  std::string FontFace;  // the body's font; empty: the settings' default
  uint32_t FontSize = 0; // in points; 0: the settings' default
  int32_t Priority = 0;
  bool ReadReceipt = false;
  bool AllowSign = false;       // the window offers signing
  bool Sign = false;            // CBSign: sign the attachment
  bool StoreAttachment = false; // CBStoreAttachment: keep the PDF file at AttachmentPath
  std::string AttachmentPath;   // the path typed in the window
  std::string DocumentNumber;   // the subject where a template gives none
};

// The options of the signature window (DigitalSignatureWnd).
struct TSignatureOptions {
  std::string CertificateFile;
  std::string Reason;
  std::string Location;
  std::string ContactInfo;
};

// One message as it goes to the sender.
struct TEmailMessage {
  std::string Recipient;
  std::string Subject;
  std::string Body; // composer markup
  int32_t BodyFormat = 0;
  std::string Charset;
  std::string FontFace;  // the body's font; empty: the settings' default
  uint32_t FontSize = 0; // in points; 0: the settings' default
  int32_t Priority = 0;
  bool ReadReceipt = false;
  std::string AttachmentFile; // the PDF file
  std::string AttachmentName; // the name the recipient sees
  bool AttachmentTemporary = false;
  // The SMTP account (BeforeSendEmail of the document window fills it).
  std::string Login;
  std::string Password;
  std::string Sender;
  std::string ReplyTo;
  std::string DisplayName;
  std::string Host;
  int32_t Port = 0;
  int32_t Security = 0;
  std::string MailAgent; // the sending program's name, sent as "X-Mailer"
};

// One signing of a PDF file in place.
struct TPdfSignRequest {
  std::string InputFile;
  std::string OutputFile;
  std::string OpenPassword;
  std::string FieldName;
  std::string CertificateFile;
  std::string CertificatePassword;
  std::string Reason;
  std::string Location;
  std::string ContactInfo;
};

// The windows, the sender and the signer of the e-mail and signing subsystems; each Show answers
// the window's modal result (1 OK).
class IDocumentMail {
public:
  virtual ~IDocumentMail() = default;
  virtual TSendEmailValues& SendEmailValues() = 0;
  virtual int ShowSendEmailWnd(QWidget* owner) = 0;
  virtual TSignatureOptions& SignatureOptions() = 0;
  virtual int ShowDigitalSignatureWnd(QWidget* owner) = 0;
  // The password window keeps what was typed last.
  virtual int ShowCertificatePasswordWnd(QWidget* owner) = 0;
  virtual std::string CertificatePasswordText() = 0;
  virtual int ShowSMTPPasswordWnd(QWidget* owner) = 0;
  virtual std::string SMTPPasswordText() = 0;
  virtual void ShowSendProgress(QWidget* owner) = 0;
  virtual bool SendProgressVisible() = 0;
  virtual void CloseSendProgress() = 0;
  // Sends and waits for the sender's worker; a failure raises an exception with its message.
  virtual void Send(const TEmailMessage& message) = 0;
  // Signs; a failure raises an exception with its message.
  virtual void SignPdf(const TPdfSignRequest& request) = 0;
};

// The subsystems provided (the mail module's or the printing module's; not owned).
inline constexpr tvx::TPortKey<IDocumentMail*> kDocumentMailPort{"DocumentMail"};
// The subsystems provided; until then (and in place of null), a null mail whose windows answer
// Cancel.
IDocumentMail& DocumentMail();

// What the run remembers for all windows, in memory only: the certificate of the last signing
// and its password, the SMTP account of the last message sent successfully.
struct TOutputSecrets {
  std::string PDFCertificateFile;
  std::string PDFCertificatePassword;
  std::string SmtpPassword;
  std::string SmtpLogin;
  std::string SmtpHost;
};
TOutputSecrets& OutputSecrets();
// Overwrites the text's characters, then empties it, so that the freed memory keeps no copy.
void WipeSecret(std::string& secret);
// Overwrites and empties every remembered secret (at a company switch and at the end), and
// calls what the subsystems registered to wipe secrets of their own.
void WipeOutputSecrets();
void OnWipeOutputSecrets(std::function<void()> wipe);

} // namespace tvx
