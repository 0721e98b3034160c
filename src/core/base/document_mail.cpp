// The null e-mail and signing subsystems and the run's remembered secrets.
#include "core/base/document_mail.h"

#include <stdexcept>
#include <vector>

namespace tvx {

namespace {

// Stands in while no subsystem is provided. Its windows answer 2, which is not the OK result 1,
// and its value structs are real members, so a caller may fill them as usual. Send and SignPdf
// throw, so that nothing passes for sent or signed.
class TNoMail : public IDocumentMail {
public:
  TSendEmailValues& SendEmailValues() override { return FValues; }
  int ShowSendEmailWnd(QWidget*) override { return 2; }
  TSignatureOptions& SignatureOptions() override { return FOptions; }
  int ShowDigitalSignatureWnd(QWidget*) override { return 2; }
  int ShowCertificatePasswordWnd(QWidget*) override { return 2; }
  std::string CertificatePasswordText() override { return {}; }
  int ShowSMTPPasswordWnd(QWidget*) override { return 2; }
  std::string SMTPPasswordText() override { return {}; }
  void ShowSendProgress(QWidget*) override {}
  bool SendProgressVisible() override { return false; }
  void CloseSendProgress() override {}
  void Send(const TEmailMessage&) override { throw std::runtime_error("no e-mail sender"); }
  void SignPdf(const TPdfSignRequest&) override { throw std::runtime_error("no PDF signer"); }

private:
  TSendEmailValues FValues;
  TSignatureOptions FOptions;
};

// Wiped at the end of the run as well.
struct TSecretsHolder {
  TOutputSecrets Secrets;
  // The body runs before the member Secrets is destroyed, so the texts can still be overwritten
  // here.
  ~TSecretsHolder() { WipeOutputSecrets(); }
};

TSecretsHolder& Holder() {
  static TSecretsHolder holder;
  return holder;
}

} // namespace

IDocumentMail& DocumentMail() {
  static TNoMail none;
  static IDocumentMail* const noneMail = &none;
  return *tvx::Ports().Get(kDocumentMailPort, noneMail);
}

void WipeSecret(std::string& secret) {
  // Writing through a volatile pointer keeps the compiler from dropping writes nobody reads. It
  // has to come before clear(), after which size() is 0 and the loop would do nothing.
  volatile char* p = secret.data();
  for (std::size_t i = 0; i < secret.size(); ++i) p[i] = 0;
  secret.clear();
  secret.shrink_to_fit();
}

TOutputSecrets& OutputSecrets() { return Holder().Secrets; }

// Never destroyed: the secrets are wiped once more as the run ends, after any static may be gone.
static std::vector<std::function<void()>>& SecretWipers() {
  static auto* wipers = new std::vector<std::function<void()>>;
  return *wipers;
}

void WipeOutputSecrets() {
  TOutputSecrets& s = Holder().Secrets;
  WipeSecret(s.PDFCertificateFile);
  WipeSecret(s.PDFCertificatePassword);
  WipeSecret(s.SmtpPassword);
  WipeSecret(s.SmtpLogin);
  WipeSecret(s.SmtpHost);
  // The callbacks stay registered and run at each wipe, in the order they were added. A callback
  // must not call OnWipeOutputSecrets, because growing the vector would break this loop.
  for (const std::function<void()>& wipe : SecretWipers()) wipe();
}

void OnWipeOutputSecrets(std::function<void()> wipe) { SecretWipers().push_back(std::move(wipe)); }

} // namespace tvx
