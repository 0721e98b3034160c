// What the edit windows need of the outside for their document outputs: printing, preview and
// PDF files (filled by the print library at start-up), the send, signature and password windows
// with the sender and the PDF signer (filled by the mail and signing subsystems), the secrets
// remembered for the run, the unkept e-mail attachment file and the "store changed" hook.
#pragma once

#include "core/basics/port_registry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class IPrintPreview;
class QPrinter;
class QWidget;

namespace tvx::kit {

// The PDF switches of one output; the page comes from the current printer at 300 dpi.
struct TPdfOutput {
  bool AsGraphics = false;
  bool AskForPath = false; // the save dialog chooses the file, proposing the given name
  std::string UsersPath;   // out: the file chosen in the save dialog
  // The PDF goes to a new file beside the chosen one (out: StagedPath), which the caller signs
  // into the chosen name and removes: a signing that does not happen leaves no file under it.
  bool Staged = false;
  std::string StagedPath;
};

// Whether the user chose, in the printer setup dialog, to print into a file (the printer's output
// file then names the folder). Each document printed so asks for its own file.
struct TPrintToFile {
  bool Chosen = false;
};
TPrintToFile& PrintToFileChoice();

// The print library's document outputs as the kit reaches them.
class IDocumentPrinting {
public:
  virtual ~IDocumentPrinting() = default;
  // Whether PDF files can be made on this system.
  virtual bool CanMakePdf() = 0;
  // Prints every page under a progress window; false when not printed to the end. A print into a
  // file proposes `fileName` (the document's file name, without ".pdf"; empty: the title's).
  virtual bool Print(const std::vector<std::string>& script, const std::string& fileName) = 0;
  bool Print(const std::vector<std::string>& script) { return Print(script, {}); }
  // The preview under a progress window: 1 when the user chose to print from it.
  virtual int Preview(const std::vector<std::string>& script, IPrintPreview* window, bool precise) = 0;
  // Writes the PDF under a progress window; false when not written (a cancelled save dialog too).
  virtual bool SaveToPdf(const std::vector<std::string>& script, const std::string& fileName, TPdfOutput& params) = 0;
  // The printer the documents go to.
  virtual QPrinter& Printer() = 0;
  // Why the last Print, Preview or SaveToPdf failed; empty when it did not or the user cancelled.
  virtual std::string LastError() { return {}; }
};

// The outputs provided (the print pipeline's; not owned).
inline constexpr tvx::TPortKey<IDocumentPrinting*> kDocumentPrintingPort{"DocumentPrinting"};
// The outputs provided; until then (and in place of null), a null output that outputs nothing and
// fails.
IDocumentPrinting& DocumentPrinting();
// After a failed Print (pdf false) or SaveToPdf (pdf true) of a document: its reason in an error
// box; nothing when the user cancelled.
void ReportDocumentOutputFailure(bool pdf);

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

// A new empty file of the user's temporary folder for an attachment that is not kept, readable
// by the user only; empty when none could be made.
std::string MakeTemporaryPdfFile();

// Called after a window stored or deleted objects: the program services' StoreChanged (the
// program writes the storage file).
void StoreChanged();

} // namespace tvx::kit
