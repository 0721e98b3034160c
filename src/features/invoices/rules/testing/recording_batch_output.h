// A batch output for tests: it records what a run asks and writes each PDF file as a text file
// of the markup's first three lines; printing, saving and signing fail where a test says.
#pragma once

#include "core/base/document_mail.h"
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "features/invoices/rules/batch_output.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tvx::invoiceslist::testing {

// Records what a run asks; PDF files are text files of the markup.
class TRecordingOutput : public IBatchOutput, public IBatchProgress {
public:
  bool CanMakePdf() override { return true; }
  bool CheckPaperSize() override { return true; }
  // Answers false until a test sets PrintDialogOk, and then the caller's choice stays as it was;
  // otherwise PrintChoice replaces the whole choice.
  bool ShowPrintDialog(TBatchPrintChoice& choice, QWidget*) override {
    if (!PrintDialogOk) return false;
    choice = PrintChoice;
    return true;
  }
  bool ShowSaveDialog(TBatchSaveChoice&, QWidget*) override { return false; }
  TBatchSaveChoice LastSaveChoice() override { return {}; }
  bool ShowSignatureWnd(tvx::TSignatureOptions&, QWidget*) override { return false; }
  // Hands out the scripted passwords front to back, one per question, so a wrong one followed by
  // the accepted one plays a retry. The question is counted before the queue is looked at: an
  // empty queue means the user gave up, and that question counts too.
  bool AskCertificatePassword(std::string& password, QWidget*) override {
    ++PasswordQuestions;
    if (Passwords.empty()) return false;
    password = Passwords.front();
    Passwords.pop_front();
    return true;
  }
  // Print and SaveToPdf know the document only by the first of these three lines, so its serial
  // number is what a test puts in FailPrinting, CancelPrinting or FailSaving.
  bool MakeMarkup(const Qmdataspace::TBasicInvoice& document, int32_t mode, uint32_t count, TMarkup& markup) override {
    markup = {document.Data()->SerialNo.Value(), std::to_string(mode), std::to_string(count)};
    return true;
  }
  // The attempt is recorded before its result is decided, so failed and cancelled prints are in
  // Printed too, each at the same index as its name in PrintedNames.
  bool Print(const TMarkup& markup, const std::string& fileName) override {
    Printed.push_back(markup[0]);
    PrintedNames.push_back(fileName);
    // Set anew by each print, so PrintCancelled speaks of the last one only. A cancelled print
    // returns false like a failed one, and this flag tells the two apart.
    Cancelled = markup[0] == CancelPrinting;
    return markup[0] != FailPrinting && !Cancelled;
  }
  bool PrintCancelled() override { return Cancelled; }
  bool SaveToPdf(const TMarkup& markup, const std::string& fileName) override {
    // Refused before the file is opened, so a failed save creates no file and leaves an existing
    // one as it was.
    if (markup[0] == FailSaving) return false;
    // The stream is a temporary, closed at the end of the statement, so the text is complete when
    // SignPdf appends to it. Number FV/1, mode 0 and count 2 give "FV/1 0 2".
    std::ofstream(fileName, std::ios::binary) << markup[0] << " " << markup[1] << " " << markup[2];
    return true;
  }
  void SignPdf(const tvx::TPdfSignRequest& request) override {
    // Recorded before the password is checked, so refused attempts are in Signed as well.
    Signed.push_back(request.CertificateFile + ":" + request.CertificatePassword);
    if (request.CertificatePassword != "tajne") throw std::runtime_error("Nieprawidłowe hasło certyfikatu.");
    std::ofstream(request.OutputFile, std::ios::binary | std::ios::app) << " signed";
  }
  TSignErrorChoice AskAfterSignError(const std::string& message, QWidget*) override {
    SignErrors.push_back(message);
    // With no choice scripted the error is ignored and the run goes on.
    const TSignErrorChoice choice = Choices.empty() ? TSignErrorChoice::Ignore : Choices.front();
    if (!Choices.empty()) Choices.pop_front();
    return choice;
  }
  void PrintPaymentDocuments(const Qmdataspace::TBasicInvoice& document, bool kp, bool kw, bool transfers) override {
    PaymentPrints.push_back(document.Data()->SerialNo.Value() + (kp ? " KP" : "") + (kw ? " KW" : "") +
                            (transfers ? " PP" : ""));
  }
  std::string DocumentFileName(const Qmdataspace::TBasicInvoice& document) override {
    std::string name = document.Data()->SerialNo.Value();
    // A slash in the number would be read as a directory in the path: FV/1 becomes FV_1.
    for (char& c : name)
      if (c == '/') c = '_';
    return name;
  }
  bool FileExists(const std::string& path) override { return std::filesystem::exists(path); }
  // The output is its own progress window, so one object holds both records.
  IBatchProgress& Progress(bool, QWidget*) override { return *this; }
  std::string LastError() override { return SaveError; }
  void Start() override { ++Starts; }
  void ProcessMessages() override {
    // Passes are counted from 1: AbortAtPass = 3 aborts in the third call, and the default -1 is
    // never reached. Abort stays set afterwards.
    if (++Passes == AbortAtPass) Abort = true;
  }
  bool Aborted() const override { return Abort; }
  void SetText(const std::string& text) override { Texts.push_back(text); }
  void SetPosition(int position) override { Positions.push_back(position); }
  void Finish() override { ++Finishes; }

  std::vector<std::string> PrintedNames; // the file name each print proposed
  std::vector<std::string> Printed, PaymentPrints, Texts, Signed, SignErrors;
  std::vector<int> Positions;
  std::deque<std::string> Passwords;
  std::deque<TSignErrorChoice> Choices;
  std::string FailPrinting, FailSaving;
  std::string CancelPrinting; // the document whose print the user cancels
  bool Cancelled = false;
  std::string SaveError; // why a failed save failed, as the output tells it
  int Starts = 0, Finishes = 0, Passes = 0, AbortAtPass = -1, PasswordQuestions = 0;
  bool Abort = false;
  bool PrintDialogOk = false;
  TBatchPrintChoice PrintChoice;
};

} // namespace tvx::invoiceslist::testing
