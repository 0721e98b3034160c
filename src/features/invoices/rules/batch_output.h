// The batch output of the invoices list: printing the listed documents, or saving each as a PDF
// file into one folder (optionally signed), one document at a time, behind a narrow output port
// that the list's module fills with the print pipeline, the signer and the output dialogs.
#pragma once

#include "core/basics/port_registry.h"
#include "core/objects/document_kind.h"
#include "core/objects/object_types.h"
#include "features/invoices/rules/invoice_output.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Qmdataspace {
class TBasicInvoice;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx {
struct TPdfSignRequest;
struct TSignatureOptions;
} // namespace tvx

class QWidget;

namespace tvx::invoiceslist {

using TMarkup = std::vector<std::string>;

// What the print dialog gives a run.
struct TBatchPrintChoice {
  bool AllRows = false;
  int32_t CopiesMode = 0; // 0..6
  uint32_t CopyCount = 0;
  bool NoKP = true, NoKW = true, NoTransfers = true;
};

// What the save dialog gives a run (also as it was last left, for the marking actions).
struct TBatchSaveChoice {
  bool AllRows = false;
  int32_t CopiesMode = 0;
  uint32_t CopyCount = 0;
  std::string Folder;
  bool OverwritePrompt = true;
  bool Sign = false;
};

// The progress window of a run, with the list window disabled meanwhile.
class IBatchProgress {
public:
  virtual ~IBatchProgress() = default;
  virtual void Start() = 0;
  virtual void ProcessMessages() = 0;
  virtual bool Aborted() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetPosition(int position) = 0;
  virtual void Finish() = 0;
};

// The user's answer to a signing error: end the run, try again, go on unsigned.
enum class TSignErrorChoice { Abort, Retry, Ignore };

class IBatchOutput {
public:
  virtual ~IBatchOutput() = default;
  virtual bool CanMakePdf() = 0;
  // The current printer's page is at least A5; otherwise its error was shown and false.
  virtual bool CheckPaperSize() = 0;
  // The dialogs; false unless closed with OK.
  virtual bool ShowPrintDialog(TBatchPrintChoice& choice, QWidget* parent) = 0;
  virtual bool ShowSaveDialog(TBatchSaveChoice& choice, QWidget* parent) = 0;
  // The save dialog's choices as the user last left them (its initial folder before any use).
  virtual TBatchSaveChoice LastSaveChoice() = 0;
  virtual bool ShowSignatureWnd(tvx::TSignatureOptions& options, QWidget* parent) = 0;
  virtual bool AskCertificatePassword(std::string& password, QWidget* parent) = 0;
  // The document's markup with the copies; false when it could not be made.
  virtual bool MakeMarkup(const Qmdataspace::TBasicInvoice& document, int32_t copiesMode, uint32_t copyCount,
                          TMarkup& markup) = 0;
  // False when not printed to the end; a print into a file proposes `fileName`.
  virtual bool Print(const TMarkup& markup, const std::string& fileName) = 0;
  // Prints as Print does, the job named by the document's kind and number and its pages going out
  // `sets` times in the one job.
  virtual bool PrintJob(const TMarkup& markup, const tvx::invoicebase::TInvoicePrintJob& job) {
    return Print(markup, job.FileName);
  }
  // The copies the printer dialog asks for ("Liczba kopii"), at least 1.
  virtual unsigned PrinterCopies() { return 1; }
  // Whether the last PrintJob printed nothing because the user cancelled it: the run ends there.
  virtual bool PrintCancelled() { return false; }
  // The PDF file, its pages as images; written whole or not at all (an old file stays as it was
  // when the new one cannot be written); false when not written.
  virtual bool SaveToPdf(const TMarkup& markup, const std::string& fileName) = 0;
  // Signs the file in place; a failure raises an exception with its message.
  virtual void SignPdf(const tvx::TPdfSignRequest& request) = 0;
  // The signing error's text in the error box with Abort, Retry and Ignore.
  virtual TSignErrorChoice AskAfterSignError(const std::string& message, QWidget* parent) = 0;
  // The document's KP slips, KW slips and transfer forms marked to print with it, those asked.
  virtual void PrintPaymentDocuments(const Qmdataspace::TBasicInvoice& document, bool kp, bool kw, bool transfers) = 0;
  // The default file name (without folder and extension) of the document's PDF.
  virtual std::string DocumentFileName(const Qmdataspace::TBasicInvoice& document) = 0;
  virtual bool FileExists(const std::string& path) = 0;
  virtual IBatchProgress& Progress(bool toPdf, QWidget* parent) = 0;
  // Why the last Print or SaveToPdf failed, in the GUI language; empty when not told.
  virtual std::string LastError() { return {}; }
  // The folder of a save without the dialog: the one last used while it exists, else the one the
  // user chooses now (the documents folder proposed, and made when missing); false when the user
  // cancelled or the folder could not be made (told).
  virtual bool ChooseSaveFolder(std::string& folder, QWidget* parent) {
    (void)folder;
    (void)parent;
    return true;
  }
};

// The port (not owned) in the program's registry; a null output that outputs nothing until the
// list's module provides its own (and in place of null).
inline constexpr tvx::TPortKey<IBatchOutput*> kBatchOutputPort{"BatchOutput"};
IBatchOutput& BatchOutput();

// One listed row.
struct TBatchRow {
  TObjectType ObjectType = otNone;
  uint32_t Id = 0;
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone;
  bool Selected = false;
  std::string Number; // as the list shows it, for a document that cannot be loaded
};

// One run's output per document.
struct TBatchRequest {
  bool ToPdf = false;
  bool AllRows = false;
  int32_t CopiesMode = 0;
  uint32_t CopyCount = 0;
  // Printing: the payment documents printed after each invoice.
  bool PrintKP = false, PrintKW = false, PrintTransfers = false;
  // Saving.
  std::string Folder;
  bool OverwritePrompt = true;
  bool Sign = false;
  std::string CertificateFile, Reason, Location, ContactInfo;
};

struct TBatchResult {
  uint32_t Processed = 0;
  bool Incomplete = false;
  bool Aborted = false;
  bool Cancelled = false;                     // the user's "Anuluj" (the progress window's, a print's) ended the run
  std::vector<std::string> Kept;              // the files there before, left as they were (the user's answer)
  std::string FailureReason;                  // why the first document not saved was not saved, when told
  std::vector<std::string> Failed;            // the documents not printed or not saved: the number, why in brackets
  std::vector<std::string> IncompleteNumbers; // the documents left out as incomplete
  std::vector<std::string> Written;           // the PDF files written, in order
  std::vector<std::string> NotPrinted;        // a print run the user ended: the documents it left
};

// The language section of the list.
inline constexpr const char* kInvoicesListSection = "INVOICESLISTWND";

class TBatchRunner {
public:
  TBatchRunner(IBatchOutput& output, tvx::IPrompter& prompter);

  // The rows are asked for again on every pass (the list may change between documents); the
  // list kind (dkNone all kinds) gives the document class unless it is 0.
  TBatchResult Run(const TBatchRequest& request, Qmdataspace::TDocumentKind listKind,
                   const std::function<int()>& rowCount, const std::function<TBatchRow(int)>& rowAt,
                   const std::function<int()>& countOfRun, QWidget* parent);

  // The files written by the last run.
  const std::set<std::string>& BatchFileNames() const { return FBatchFileNames; }

private:
  void OutputOne(const Qmdataspace::TBasicInvoice& document, const TBatchRequest& request, TBatchResult& result,
                 QWidget* parent);
  // The folder's file of the name, with " (n)" while the name is one of `taken` (written in this
  // run).
  static std::string FreeName(const std::string& folder, const std::string& base, const std::set<std::string>& taken);
  // The files the run is to write that are in the folder already, in the order of the run.
  std::vector<std::string> PresentFiles(const TBatchRequest& request, Qmdataspace::TDocumentKind listKind,
                                        const std::function<int()>& rowCount,
                                        const std::function<TBatchRow(int)>& rowAt);
  void SignFile(const std::string& file, const TBatchRequest& request, TBatchResult& result, QWidget* parent);

  IBatchOutput& FOutput;
  tvx::IPrompter& FPrompter;
  std::set<std::string> FBatchFileNames;
  // The files that were there before the run and are to be kept, as the user answered.
  std::set<std::string> FKeptFiles;
  // The names the run has taken: the files written and the files kept.
  std::set<std::string> FTakenNames;
  // Why each document of the run's Failed was not saved (empty when not told), in their order.
  std::vector<std::string> FReasons;
};

} // namespace tvx::invoiceslist
