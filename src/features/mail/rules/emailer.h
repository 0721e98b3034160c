// TEmailer: the sender of one e-mail message over SMTP, its owning list of attachments, and
// what the waiting thread is told and asked while the session runs on a worker of its own.
#pragma once

#include "core/base/owning_list.h"
#include "core/basics/date_time.h"
#include "core/basics/exceptions.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tvx::mail {

class TIdMessageEx;
class TMessageIdGenerator;

// A failure of Send; the message is the text for the user.
TVX_DECLARE_EXCEPTION(EEmailError, Exception)
// The failure of Send where the server refused the login or the password.
TVX_DECLARE_EXCEPTION(EEmailLoginRefused, EEmailError)

class TEmailerAttachment : public TCommonObject {
public:
  ~TEmailerAttachment() override; // deletes a temporary file
  // Both the file and the name the recipient sees are given.
  virtual bool IsFile() const;
  virtual bool HasData() const;
  // Adds the attachment to the message: false for one that has neither a file nor data. A named
  // file that cannot be read raises EEmailError ("ErrorCannotAttach").
  virtual bool AttachTo(TIdMessageEx& message) const;

  std::string FFileName;
  bool FDeleteAfterSending = false;
  std::string FData; // the content of an attachment that is not a file
  std::string FDisplayName;
  std::string FContentType; // empty: "application/octet-stream"
};

class TEmailerAttachmentsList : public TTypedCommonContainer<TEmailerAttachment> {
public:
  TEmailerAttachment* Items(int32_t index) const { return getPointer(index); }
  int32_t Count() const { return getCount(); }
  using TTypedCommonContainer<TEmailerAttachment>::Add;
  // A new, empty attachment at the end of the list.
  TEmailerAttachment* Add();
  // AttachTo of every attachment in order; true when all of them were attached.
  bool AttachAll(TIdMessageEx& message) const;
};

// What the thread that waits for the session does meanwhile: the progress it shows, the abort it
// asks for, the clock of the watchdog and the pause between two looks at the worker.
class ISendWaiter {
public:
  virtual ~ISendWaiter() = default;
  // Before the session: the abort flag cleared, no text, position 0.
  virtual void Reset() = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetPosition(int percent) = 0;
  virtual bool AbortRequested() = 0;
  virtual TDateTime Now() = 0;
  // Lets the window events run and waits a little.
  virtual void Pause() = 0;
};

// How the session secures its connection.
enum class TTlsMode : uint8_t {
  None,     // no TLS
  StartTls, // "STARTTLS" after the greeting, required
  Implicit, // TLS from the first byte
};
// STARTTLS on the submission ports 25 and 587, TLS from the first byte on any other port (where a
// server that answers the handshake in plain SMTP is then asked for STARTTLS on the same port).
TTlsMode TlsModeFor(bool useSsl, int32_t port);

// The watchdog's limit: a session whose counters have not moved for this long is given up.
constexpr double kNoReplyLimitSeconds = 60;
// The connection's own time-outs.
constexpr long kConnectTimeoutSeconds = 30;
constexpr long kReadTimeoutSeconds = 30;
// How long the STARTTLS try after a failed TLS handshake waits for the server's greeting.
constexpr long kFallbackGreetingSeconds = 5;

class TEmailer {
public:
  TEmailer();
  virtual ~TEmailer();
  TEmailer(const TEmailer&) = delete;
  TEmailer& operator=(const TEmailer&) = delete;

  virtual void ReplaceAll(std::string& text, const std::string& what, const std::string& with);
  virtual void ReplaceTagWithAttribute(std::string& text, const std::string& tag, const std::string& element,
                                       const std::string& prefix, const std::string& suffix);
  virtual std::string EmailMarkupToHtml(const std::string& markup);
  // Builds the message, runs the session on a worker thread and waits for it; raises EEmailError
  // with the text for the user on any failure.
  virtual void Send();

  // The whole message as Send writes it (FMessageSize is its length); raises EEmailError when an
  // address is refused or an attachment cannot be read.
  std::string BuildMessage();

  std::string FLogin;
  std::string FPassword; // wiped when the sender ends
  std::string FFrom;
  std::string FReplyTo;
  std::string FDisplayName;
  std::string FHost;
  int32_t FPort = 25;
  bool FUseSSL = false;
  bool FReturnReceipt = false;
  uint8_t FPriority = 1; // 0 low, 1 normal, 2 high
  std::string FFontFace = "Arial";
  uint32_t FFontSize = 10;
  std::string FBody; // composer markup
  std::string FRecipient;
  std::string FSubject;
  std::string FMailAgent;
  TEmailerAttachmentsList FAttachments;
  int32_t FMessageSize = 0;
  TDateTime FLastActivity = 0;
  bool FShowProgress = true;

  // Where Send reports and asks while it waits; null: nobody is shown anything, the system clock.
  ISendWaiter* FWaiter = nullptr;
  // The TLS mode instead of the port's choice (a test's server on a port of its own).
  std::optional<TTlsMode> FTlsMode;
  // A file of the certificates trusted instead of the system's (a test's own authority).
  std::string FTrustedCertificates;
  // How long the session waits for each reply of the server.
  long FReadTimeoutSeconds = kReadTimeoutSeconds;
  // The message's date and identifier generator instead of the clock's and the process's.
  TDateTime FDate = 0;
  int FUtcOffsetMinutes = 0;
  TMessageIdGenerator* FGenerator = nullptr;
};

// Sessions a watchdog gave up on whose worker has not ended yet; the program waits for them
// when it ends.
int RunningSendWorkers();
void JoinSendWorkers();

} // namespace tvx::mail
