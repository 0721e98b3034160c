// The registries of the document outputs, the remembered secrets and the temporary attachment.
#include "ui/kit/document_output.h"

#include "core/base/text_lookup.h"
#include "ui/kit/app_services.h"
#include "ui/kit/message_boxes.h"

#include <QDir>

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace tvx::kit {

namespace {

class TNoPrinting : public IDocumentPrinting {
public:
  bool CanMakePdf() override { return false; }
  bool Print(const std::vector<std::string>&, const std::string&) override { return false; }
  int Preview(const std::vector<std::string>&, IPrintPreview*, bool) override { return 2; }
  bool SaveToPdf(const std::vector<std::string>&, const std::string&, TPdfOutput&) override { return false; }
  QPrinter& Printer() override { throw std::logic_error("no document printing registered"); }
};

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
  ~TSecretsHolder() { WipeOutputSecrets(); }
};

TSecretsHolder& Holder() {
  static TSecretsHolder holder;
  return holder;
}

} // namespace

TPrintToFile& PrintToFileChoice() {
  static TPrintToFile choice;
  return choice;
}

IDocumentPrinting& DocumentPrinting() {
  static TNoPrinting none;
  static IDocumentPrinting* const nonePrinting = &none;
  return *tvx::Ports().Get(kDocumentPrintingPort, nonePrinting);
}

IDocumentMail& DocumentMail() {
  static TNoMail none;
  static IDocumentMail* const noneMail = &none;
  return *tvx::Ports().Get(kDocumentMailPort, noneMail);
}

void ReportDocumentOutputFailure(bool pdf) {
  const std::string reason = DocumentPrinting().LastError();
  if (reason.empty()) return;
  ErrorMsg(GTL_LngStrW("OBJECTBASEWND", pdf ? "ErrorPdfNotSaved" : "ErrorNotPrinted", reason));
}

void WipeSecret(std::string& secret) {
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
  for (const std::function<void()>& wipe : SecretWipers()) wipe();
}

void OnWipeOutputSecrets(std::function<void()> wipe) { SecretWipers().push_back(std::move(wipe)); }

std::string MakeTemporaryPdfFile() {
  std::string name = QDir::tempPath().toStdString() + "/tarvenix-XXXXXX.pdf";
  const int fd = mkstemps(name.data(), 4); // created for the user only (0600)
  if (fd < 0) return {};
  ::close(fd);
  return name;
}

void StoreChanged() { AppServices().StoreChanged(); }

} // namespace tvx::kit
