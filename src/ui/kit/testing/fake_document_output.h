// Tests: scripted fakes of the document outputs (printing, preview, PDF files) and for the
// e-mail and signing windows with the sender and the signer; each is the provided one for its lifetime.
#pragma once

#include "ui/kit/document_output.h"

#include <QPrinter>

#include <deque>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tvx::kit::testing {

class TFakePrinting : public IDocumentPrinting {
public:
  TFakePrinting() { tvx::Ports().Provide<IDocumentPrinting*>(kDocumentPrintingPort, this); }
  ~TFakePrinting() override { tvx::Ports().Withdraw(kDocumentPrintingPort); }
  TFakePrinting(const TFakePrinting&) = delete;
  TFakePrinting& operator=(const TFakePrinting&) = delete;

  bool CanMakePdf() override { return PdfSupported; }
  using IDocumentPrinting::Print;
  bool Print(const std::vector<std::string>&, const std::string& fileName) override {
    ++Prints;
    PrintedNames.push_back(fileName);
    return PrintResult;
  }
  int Preview(const std::vector<std::string>&, IPrintPreview*, bool) override {
    ++Previews;
    return PreviewAnswer;
  }
  // Writes a small file at the target; with AskForPath the scripted save dialog answers first.
  bool SaveToPdf(const std::vector<std::string>&, const std::string& fileName, TPdfOutput& params) override {
    std::string path = fileName;
    if (params.AskForPath) {
      if (SaveDialogAnswers.empty() || SaveDialogAnswers.front().empty()) {
        if (!SaveDialogAnswers.empty()) SaveDialogAnswers.pop_front();
        return false;
      }
      path = params.UsersPath = SaveDialogAnswers.front();
      SaveDialogAnswers.pop_front();
    }
    Saved.push_back(path);
    if (FailSaves > 0) return --FailSaves, false;
    if (params.Staged) path = params.StagedPath = path + ".staged";
    std::ofstream(path, std::ios::binary) << "%PDF-1.4\n";
    return true;
  }
  // Made on first use: a QPrinter needs the application, which the fixture's SetUp may make only
  // after its members (this fake among them) are constructed.
  QPrinter& Printer() override {
    if (!FPrinter) FPrinter = std::make_unique<QPrinter>();
    return *FPrinter;
  }
  std::string LastError() override { return Error; }

  bool PdfSupported = true;
  std::string Error; // the reason a failed output gives
  bool PrintResult = true;
  int PreviewAnswer = 2;
  int Prints = 0;
  int Previews = 0;
  int FailSaves = 0;
  std::deque<std::string> SaveDialogAnswers; // empty text: the user cancels
  std::vector<std::string> Saved;
  std::vector<std::string> PrintedNames; // the file name each print proposed

private:
  std::unique_ptr<QPrinter> FPrinter;
};

class TFakeMail : public IDocumentMail {
public:
  TFakeMail() { tvx::Ports().Provide<IDocumentMail*>(kDocumentMailPort, this); }
  ~TFakeMail() override { tvx::Ports().Withdraw(kDocumentMailPort); }
  TFakeMail(const TFakeMail&) = delete;
  TFakeMail& operator=(const TFakeMail&) = delete;

  TSendEmailValues& SendEmailValues() override { return Values; }
  int ShowSendEmailWnd(QWidget*) override { return Next(SendWindowAnswers, "send window"); }
  TSignatureOptions& SignatureOptions() override { return Options; }
  int ShowDigitalSignatureWnd(QWidget*) override { return Next(SignatureAnswers, "signature window"); }
  int ShowCertificatePasswordWnd(QWidget*) override {
    ++CertificatePrompts;
    return CertificateAnswer;
  }
  std::string CertificatePasswordText() override { return CertificatePassword; }
  int ShowSMTPPasswordWnd(QWidget*) override {
    ++SmtpPrompts;
    return SmtpAnswer;
  }
  std::string SMTPPasswordText() override { return SmtpPassword; }
  void ShowSendProgress(QWidget*) override { ProgressVisible = true; }
  bool SendProgressVisible() override { return ProgressVisible; }
  void CloseSendProgress() override { ProgressVisible = false; }
  void Send(const TEmailMessage& message) override {
    Sent.push_back(message);
    AttachmentExistedWhileSending.push_back(std::ifstream(message.AttachmentFile).good());
    if (FailSends > 0) {
      --FailSends;
      if (FailLogins) throw ESendLoginRefused("SMTP: login refused");
      throw std::runtime_error("SMTP: connection refused");
    }
  }
  // Records the request and writes the input's bytes as the signed output, or fails when told.
  void SignPdf(const TPdfSignRequest& request) override {
    Signed.push_back(request);
    if (FailSigns > 0) {
      --FailSigns;
      throw std::runtime_error("Nieprawidłowe hasło certyfikatu.");
    }
    if (request.InputFile == request.OutputFile) return;
    std::ifstream in(request.InputFile, std::ios::binary);
    std::ofstream(request.OutputFile, std::ios::binary) << in.rdbuf();
  }

  TSendEmailValues Values;
  TSignatureOptions Options;
  std::deque<int> SendWindowAnswers; // unscripted windows answer Cancel
  std::deque<int> SignatureAnswers;
  int CertificateAnswer = 1;
  std::string CertificatePassword = "cert-secret";
  int CertificatePrompts = 0;
  int SmtpAnswer = 1;
  std::string SmtpPassword = "smtp-secret";
  int SmtpPrompts = 0;
  bool ProgressVisible = false;
  int FailSends = 0;
  bool FailLogins = false; // the failed sends are refused logins
  int FailSigns = 0;
  std::vector<TEmailMessage> Sent;
  std::vector<bool> AttachmentExistedWhileSending;
  std::vector<TPdfSignRequest> Signed;

private:
  static int Next(std::deque<int>& answers, const char*) {
    if (answers.empty()) return 2;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
};

} // namespace tvx::kit::testing
