// The document windows' mail over the sender.
#include "features/mail/windows/mail_document_mail.h"

#include "core/base/settings.h"
#include "features/mail/rules/emailer.h"
#include "features/mail/windows/mail_windows.h"
#include "features/mail/windows/send_email_wnd.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/popup_parent.h"
#include "ui/print/windows/signing_document_mail.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QThread>

#include <algorithm>

using namespace tvx::kit;

namespace tvx::mailwindows {

namespace {

// Sends a document's e-mail: the message is copied into a TEmailer, PrepareSender may change it,
// and the send runs on the calling thread while a waiter keeps events going. Signing and the send
// window's stored values are passed on to the printing windows' object. ShowSendProgress must come
// before Send, which reports progress only if it finds that window visible; Send does not hide it,
// so the caller ends with CloseSendProgress.
tvx::IDocumentMail& Signing() { return tvx::printwindows::SigningDocumentMail(); }

// The wait of the GUI thread: the events run (only the progress window takes input while it is
// application-modal), its abort flag, the kit's clock.
class TProgressWaiter final : public tvx::mail::ISendWaiter {
public:
  // A null window is allowed: texts and positions are dropped and no abort is reported, but Pause
  // still runs the events.
  explicit TProgressWaiter(TProgressWnd* window) : FWindow(window) {}
  void Reset() override {
    if (FWindow) FWindow->Reset();
  }
  void SetText(const std::string& text) override {
    if (FWindow) FWindow->SetText(text);
  }
  void SetPosition(int percent) override {
    if (FWindow) FWindow->SetPosition(percent);
  }
  bool AbortRequested() override { return FWindow && FWindow->Aborted; }
  TDateTime Now() override { return KitNow(); }
  void Pause() override {
    // Events get up to about 20 ms, then the thread sleeps 10 ms so that a waiting loop does not
    // keep a processor core busy. Without the events an abort click would not arrive.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }

private:
  TProgressWnd* FWindow;
};

} // namespace

TSendEmailValues& TMailDocumentMail::SendEmailValues() { return Signing().SendEmailValues(); }
int TMailDocumentMail::ShowSendEmailWnd(QWidget* owner) {
  // A reference, so what is written after the window closes is there for the next showing.
  TSendEmailValues& values = SendEmailValues();
  TSendEmailWndEx& window = SendEmailWndEx();
  window.PrepareForDocument(values);
  TPopupParent popup(&window, owner);
  const int result = window.ShowModal();
  // The settings' list is the window's only while it is shown.
  window.SetTemplates(nullptr);
  if (result == mrOk)
    window.StoreValues(values);
  else
    values.AttachmentPath = window.GetAttachmentPath(); // its folder stays in use for the run
  return result;
}
TSignatureOptions& TMailDocumentMail::SignatureOptions() { return Signing().SignatureOptions(); }
int TMailDocumentMail::ShowDigitalSignatureWnd(QWidget* owner) { return Signing().ShowDigitalSignatureWnd(owner); }
int TMailDocumentMail::ShowCertificatePasswordWnd(QWidget* owner) {
  return Signing().ShowCertificatePasswordWnd(owner);
}
std::string TMailDocumentMail::CertificatePasswordText() { return Signing().CertificatePasswordText(); }
void TMailDocumentMail::SignPdf(const TPdfSignRequest& request) { Signing().SignPdf(request); }

int TMailDocumentMail::ShowSMTPPasswordWnd(QWidget* owner) {
  TSMTPPasswordWnd& window = SMTPPasswordWnd();
  TPopupParent popup(&window, owner);
  return window.ShowModal();
}

std::string TMailDocumentMail::SMTPPasswordText() {
  TSMTPPasswordWnd& window = SMTPPasswordWnd();
  // Taken before the field is cleared; the caller has to keep the returned text.
  std::string password = window.GetPassword();
  window.EPassword->clear();
  return password;
}

void TMailDocumentMail::ShowSendProgress(QWidget* owner) {
  TSendEmailProgressWnd& window = SendEmailProgressWnd();
  TPopupParent popup(&window, owner);
  window.Reset();
  window.setWindowModality(Qt::ApplicationModal);
  window.show();
  // Lets the window paint now, as the caller may go on to work that does not return to the event
  // loop.
  QCoreApplication::processEvents();
}

bool TMailDocumentMail::SendProgressVisible() { return SendEmailProgressWnd().isVisible(); }

void TMailDocumentMail::CloseSendProgress() { SendEmailProgressWnd().hide(); }

void TMailDocumentMail::Send(const TEmailMessage& message) {
  tvx::mail::TEmailer emailer;
  FillEmailer(emailer, message);
  PrepareSender(emailer);
  TSendEmailProgressWnd& window = SendEmailProgressWnd();
  try {
    SendWithProgress(emailer, window.isVisible() ? &window : nullptr);
  } catch (const tvx::mail::EEmailLoginRefused& refused) {
    // Only a refused login changes its type, so callers can tell it from other errors without
    // knowing tvx::mail; the others pass through unchanged.
    throw tvx::ESendLoginRefused(refused.Message());
  }
}

TMailDocumentMail& MailDocumentMail() {
  static TMailDocumentMail mail;
  return mail;
}

void FillEmailer(tvx::mail::TEmailer& e, const TEmailMessage& m) {
  const TMySettings& s = Settings();
  e.FFontFace = m.FontFace.empty() ? s.EmailDefaultFontFace() : m.FontFace;
  // The settings' size is raised to at least 1 before the cast: a stored -3 gives 1, not a huge
  // unsigned number.
  e.FFontSize = m.FontSize > 0 ? m.FontSize : static_cast<uint32_t>(std::max(1, s.EmailDefaultFontSize()));
  // Clamped before narrowing: 300 becomes 2, where the cast alone would make it 44.
  e.FPriority = static_cast<uint8_t>(std::clamp(m.Priority, 0, 2));
  e.FReturnReceipt = m.ReadReceipt;
  e.FBody = m.Body;
  e.FSubject = m.Subject;
  e.FRecipient = m.Recipient;
  // An empty file name means no attachment entry. Add is called on each fill, so fill a sender
  // once.
  if (!m.AttachmentFile.empty()) {
    tvx::mail::TEmailerAttachment* attachment = e.FAttachments.Add();
    attachment->FFileName = m.AttachmentFile;
    attachment->FDisplayName = m.AttachmentName;
    attachment->FDeleteAfterSending = m.AttachmentTemporary;
    // The document windows send their documents as PDF files.
    attachment->FContentType = "application/pdf";
  }
  e.FLogin = m.Login;
  e.FPassword = m.Password;
  e.FFrom = m.Sender;
  e.FReplyTo = m.ReplyTo;
  e.FDisplayName = m.DisplayName;
  e.FHost = m.Host;
  e.FPort = m.Port;
  e.FUseSSL = m.Security != 0;
  e.FMailAgent = m.MailAgent;
}

void SendWithProgress(tvx::mail::TEmailer& emailer, TProgressWnd* window) {
  // The sender holds the address of this local, valid only until the function returns; send again
  // through here, not on the emailer directly.
  TProgressWaiter waiter(window);
  emailer.FWaiter = &waiter;
  emailer.FShowProgress = window != nullptr;
  emailer.Send();
}

} // namespace tvx::mailwindows
