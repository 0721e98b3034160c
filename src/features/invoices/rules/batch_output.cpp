// The batch output of the invoices list.
#include "features/invoices/rules/batch_output.h"

#include "core/base/batch_failures.h"
#include "core/base/document_mail.h"
#include "core/base/failure_text.h"
#include "core/base/file_names.h"
#include "core/base/message_parts.h"
#include "core/base/prompter.h"
#include "core/basics/exceptions.h"
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_requests.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

using namespace Qmdataspace;

namespace tvx::invoiceslist {

namespace {

// Outputs nothing until the list's module installs its printed output.
class TNoBatchOutput : public IBatchOutput, public IBatchProgress {
public:
  bool CanMakePdf() override { return false; }
  bool CheckPaperSize() override { return false; }
  bool ShowPrintDialog(TBatchPrintChoice&, QWidget*) override { return false; }
  bool ShowSaveDialog(TBatchSaveChoice&, QWidget*) override { return false; }
  TBatchSaveChoice LastSaveChoice() override { return {}; }
  bool ShowSignatureWnd(tvx::TSignatureOptions&, QWidget*) override { return false; }
  bool AskCertificatePassword(std::string&, QWidget*) override { return false; }
  bool MakeMarkup(const TBasicInvoice&, int32_t, uint32_t, TMarkup&) override { return false; }
  bool Print(const TMarkup&, const std::string&) override { return false; }
  bool SaveToPdf(const TMarkup&, const std::string&) override { return false; }
  void SignPdf(const tvx::TPdfSignRequest&) override {}
  TSignErrorChoice AskAfterSignError(const std::string&, QWidget*) override { return TSignErrorChoice::Abort; }
  void PrintPaymentDocuments(const TBasicInvoice&, bool, bool, bool) override {}
  std::string DocumentFileName(const TBasicInvoice&) override { return {}; }
  bool FileExists(const std::string&) override { return false; }
  IBatchProgress& Progress(bool, QWidget*) override { return *this; }
  void Start() override {}
  void ProcessMessages() override {}
  bool Aborted() const override { return true; }
  void SetText(const std::string&) override {}
  void SetPosition(int) override {}
  void Finish() override {}
};

// The document's number as loaded, else the one the list showed.
std::string NumberOf(const TBasicInvoice& document, const TBatchRow& row) {
  const std::string number = document.Data() ? document.Data()->SerialNo.Value() : std::string();
  return number.empty() ? row.Number : number;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// A listed row's document, made empty in the kind the row is listed as and named by its id (no
// document for a kind that is no invoice); the store fills it.
struct TRowDocument {
  std::unique_ptr<TBasicDataObject> Made;
  TBasicInvoice* Document = nullptr;
};
TRowDocument RowDocument(TDocumentKind listKind, const TBatchRow& row) {
  const TDocumentKind kind = listKind != dkNone ? listKind : row.Kind;
  TRowDocument made;
  made.Made = CreateDataObject(DocumentKindToObjectType(kind), /*withoutParts=*/false);
  made.Document = dynamic_cast<TBasicInvoice*>(made.Made.get());
  if (made.Document) made.Document->SetId(row.Id);
  return made;
}

} // namespace

IBatchOutput& BatchOutput() {
  static TNoBatchOutput none;
  static IBatchOutput* const noneOutput = &none;
  return *tvx::Ports().Get(kBatchOutputPort, noneOutput);
}

TBatchRunner::TBatchRunner(IBatchOutput& output, tvx::IPrompter& prompter) : FOutput(output), FPrompter(prompter) {}

TBatchResult TBatchRunner::Run(const TBatchRequest& request, TDocumentKind listKind,
                               const std::function<int()>& rowCount, const std::function<TBatchRow(int)>& rowAt,
                               const std::function<int()>& countOfRun, QWidget* parent) {
  TBatchResult result;
  FReasons.clear();
  FBatchFileNames.clear();
  FKeptFiles.clear();
  FTakenNames.clear();
  // A folder that cannot take the files is told once, naming it and why, before any document.
  if (request.ToPdf) {
    if (const std::string reason = tvx::FolderRefusalReason(request.Folder); !reason.empty()) {
      FPrompter.Error(kInvoicesListSection, "CantSaveInFolder", {request.Folder, reason});
      result.Aborted = true;
      return result;
    }
  }
  // The files already in the folder are asked about once, before any document: replaced, kept, or
  // nothing saved. The question's buttons answer no letter typed while it comes up.
  if (request.ToPdf && request.OverwritePrompt) {
    const std::vector<std::string> present = PresentFiles(request, listKind, rowCount, rowAt);
    if (!present.empty()) {
      const int answer = FPrompter.Choose(
          kInvoicesListSection, "ExistingFilesPrompt",
          {request.Folder, tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedFiles, present.size())},
          {"ReplaceExistingFiles", "SkipExistingFiles", "CancelSaving"});
      if (answer == 2) {
        result.Aborted = true;
        return result;
      }
      if (answer == 1) FKeptFiles.insert(present.begin(), present.end());
    }
  }
  IBatchProgress& progress = FOutput.Progress(request.ToPdf, parent);
  progress.Start();
  // The end steps run also when an error leaves the run early.
  struct TFinish {
    IBatchProgress& Progress;
    ~TFinish() { Progress.Finish(); }
  } finish{progress};
  int left = -1; // the first row the user's "Anuluj" left
  for (int i = 0; i < rowCount(); ++i) {
    if (progress.Aborted()) {
      result.Cancelled = true;
      left = i;
      break;
    }
    if (result.Aborted || result.Cancelled) break;
    const TBatchRow row = rowAt(i);
    if (!row.Selected && !request.AllRows) continue;
    ++result.Processed;
    struct TStep {
      IBatchProgress& Progress;
      const TBatchResult& Result;
      const std::function<int()>& Count;
      ~TStep() {
        const int count = Count();
        Progress.SetPosition(count > 0 ? static_cast<int>(std::trunc(100.0 * Result.Processed / count)) : 0);
        Progress.ProcessMessages();
      }
    } step{progress, result, countOfRun};
    const TRowDocument made = RowDocument(listKind, row);
    TBasicInvoice* document = made.Document;
    if (!document) continue;
    // A document the store cannot give, or whose markup it cannot complete, is one that failed;
    // the run goes on with the next.
    try {
      LoadObject(*document, 0);
      progress.SetText(NumberOf(*document, row));
      if (document->MissingParts() != 0) {
        result.Incomplete = true;
        result.IncompleteNumbers.push_back(NumberOf(*document, row));
        continue;
      }
      OutputOne(*document, request, result, parent);
      if (result.Cancelled && !request.ToPdf) {
        result.NotPrinted.push_back(NumberOf(*document, row));
        left = i + 1;
      }
    } catch (const Exception&) {
      result.Failed.push_back(NumberOf(*document, row));
      FReasons.emplace_back();
    }
  }
  if (result.Incomplete)
    FPrompter.Warning(kInvoicesListSection, "CantPrintIncomplete", {tvx::JoinedOutputNames(result.IncompleteNumbers)});
  if (request.ToPdf && !result.Failed.empty()) {
    // One reason for all of them is said once; otherwise each document is named with its own.
    const bool oneReason =
        !result.FailureReason.empty() &&
        std::all_of(FReasons.begin(), FReasons.end(), [&](const std::string& r) { return r == result.FailureReason; });
    std::vector<std::string> named;
    for (std::size_t i = 0; i < result.Failed.size(); ++i)
      named.push_back(oneReason || i >= FReasons.size() ? result.Failed[i]
                                                        : tvx::OutputFailure(result.Failed[i], FReasons[i]));
    const std::string joined = tvx::JoinedOutputNames(named);
    if (!oneReason)
      FPrompter.Warning(kInvoicesListSection, "CantSaveSome", {request.Folder, joined});
    else
      FPrompter.Warning(kInvoicesListSection, "CantSaveSomeBecause", {request.Folder, joined, result.FailureReason});
  } else {
    tvx::WarnFailedOutputs(FPrompter, kInvoicesListSection, result.Failed);
  }
  if (result.Cancelled && request.ToPdf)
    FPrompter.Information(kInvoicesListSection, "SaveCancelled",
                          {request.Folder, std::to_string(result.Written.size()), std::to_string(countOfRun())});
  // A print run the user ended names the documents it did not print (into a file, not saved).
  if (result.Cancelled && !request.ToPdf && left >= 0) {
    for (int i = left; i < rowCount(); ++i)
      if (const TBatchRow row = rowAt(i); row.Selected || request.AllRows) result.NotPrinted.push_back(row.Number);
    tvx::TellLeftOutputs(FPrompter, kInvoicesListSection, result.NotPrinted);
  }
  return result;
}

void TBatchRunner::OutputOne(const TBasicInvoice& document, const TBatchRequest& request, TBatchResult& result,
                             QWidget* parent) {
  const std::string number = document.Data() ? document.Data()->SerialNo.Value() : std::string();
  const TDocumentKind kind = document.Data() ? DocumentKindOf(document.Data()->DocumentType.Value()) : dkNone;
  // A print makes the printer dialog's copies as copies: one original whatever it says.
  const tvx::invoicebase::TPrintedCopies printed = tvx::invoicebase::PrintedCopies(
      kind, {request.CopiesMode, request.CopyCount}, request.ToPdf ? 1 : FOutput.PrinterCopies());
  TMarkup markup;
  if (!FOutput.MakeMarkup(document, printed.Copies.Mode, printed.Copies.Count, markup)) {
    result.Failed.push_back(number);
    FReasons.emplace_back();
    return;
  }
  if (!request.ToPdf) {
    // The payment documents follow only an invoice that was printed. A print the user cancelled
    // ends the run: what was not printed then was the user's choice, not a failure.
    if (!FOutput.PrintJob(markup, {FOutput.DocumentFileName(document), kind, number, printed.Sets})) {
      if (FOutput.PrintCancelled()) {
        result.Cancelled = true;
        return;
      }
      result.Failed.push_back(tvx::OutputFailure(number, FOutput.LastError()));
      return;
    }
    if (request.PrintKP || request.PrintKW || request.PrintTransfers)
      FOutput.PrintPaymentDocuments(document, request.PrintKP, request.PrintKW, request.PrintTransfers);
    return;
  }
  // A name written earlier in this run gets " (n)" with the smallest n not written in this run;
  // a file that was there before the run is replaced only after the question, when asked.
  const std::string file = FreeName(request.Folder, GetSafeFileName(FOutput.DocumentFileName(document)), FTakenNames);
  FTakenNames.insert(file);
  if (FKeptFiles.count(file)) {
    result.Kept.push_back(file);
    return;
  }
  // The old file is not deleted first: the output replaces it only with a complete new one.
  if (!FOutput.SaveToPdf(markup, file)) {
    result.Failed.push_back(number);
    FReasons.push_back(FOutput.LastError());
    if (result.FailureReason.empty()) result.FailureReason = FReasons.back();
    return;
  }
  FBatchFileNames.insert(file);
  result.Written.push_back(file);
  if (request.Sign) SignFile(file, request, result, parent);
}

std::string TBatchRunner::FreeName(const std::string& folder, const std::string& base,
                                   const std::set<std::string>& taken) {
  std::string candidate = InFolder(folder, base + ".pdf");
  for (int n = 1; taken.count(candidate); ++n) candidate = InFolder(folder, base + " (" + std::to_string(n) + ").pdf");
  return candidate;
}

std::vector<std::string> TBatchRunner::PresentFiles(const TBatchRequest& request, TDocumentKind listKind,
                                                    const std::function<int()>& rowCount,
                                                    const std::function<TBatchRow(int)>& rowAt) {
  std::vector<std::string> present;
  std::set<std::string> planned;
  for (int i = 0; i < rowCount(); ++i) {
    const TBatchRow row = rowAt(i);
    if (!row.Selected && !request.AllRows) continue;
    const TRowDocument made = RowDocument(listKind, row);
    TBasicInvoice* document = made.Document;
    if (!document) continue;
    try {
      LoadObject(*document, 0);
    } catch (const Exception&) {
      continue; // the run names it as one that failed
    }
    if (document->MissingParts() != 0) continue;
    const std::string file = FreeName(request.Folder, GetSafeFileName(FOutput.DocumentFileName(*document)), planned);
    planned.insert(file);
    if (FOutput.FileExists(file)) present.push_back(file);
  }
  return present;
}

void TBatchRunner::SignFile(const std::string& file, const TBatchRequest& request, TBatchResult& result,
                            QWidget* parent) {
  tvx::TOutputSecrets& secrets = tvx::OutputSecrets();
  for (;;) {
    if (secrets.PDFCertificateFile != request.CertificateFile) tvx::WipeSecret(secrets.PDFCertificatePassword);
    std::string password = secrets.PDFCertificatePassword;
    if (password.empty() && !FOutput.AskCertificatePassword(password, parent)) return;
    tvx::TPdfSignRequest sign;
    sign.InputFile = sign.OutputFile = file;
    sign.FieldName = "Digital signature";
    sign.CertificateFile = request.CertificateFile;
    sign.CertificatePassword = password;
    sign.Reason = request.Reason;
    sign.Location = request.Location;
    sign.ContactInfo = request.ContactInfo;
    try {
      FOutput.SignPdf(sign);
      secrets.PDFCertificatePassword = password;
      secrets.PDFCertificateFile = request.CertificateFile;
      tvx::WipeSecret(password);
      tvx::WipeSecret(sign.CertificatePassword);
      return;
    } catch (const std::exception& e) {
      tvx::WipeSecret(password);
      tvx::WipeSecret(sign.CertificatePassword);
      // A password that failed is not offered again.
      tvx::WipeSecret(secrets.PDFCertificatePassword);
      switch (FOutput.AskAfterSignError(e.what(), parent)) {
      case TSignErrorChoice::Retry: continue;
      case TSignErrorChoice::Abort: result.Aborted = true; return;
      case TSignErrorChoice::Ignore: return;
      }
    }
  }
}

} // namespace tvx::invoiceslist
