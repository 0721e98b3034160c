// The invoices list's batch output on the print pipeline, the output windows and the signature
// windows' signing.
#include "features/invoices/windows/list/printed_batch_output.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/data/basic_invoice.h"
#include "core/markup/document_markup.h"
#include "core/markup/generator_helpers.h"
#include "features/documents/rules/document_sending.h"
#include "features/documents/windows/document_factory.h"
#include "features/documents/windows/payment_document_factory.h"
#include "features/invoices/rules/batch_output.h"
#include "ui/kit/document_output.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"
#include "ui/kit/services.h"
#include "ui/print/windows/print_docs_dialogs.h"
#include "ui/print/windows/save_docs_wnd.h"
#include "ui/print/windows/signing_document_mail.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <filesystem>

namespace tvx::invoiceslist {

namespace {

// The progress window of a run with the list window as its popup parent.
class TWindowProgress : public IBatchProgress {
public:
  // Aims the progress at a window and its parent, neither of them owned. It must come before
  // Start, as FWindow is null until then.
  void Use(TProgressWnd& window, QWidget* parent) {
    FWindow = &window;
    FParent = parent;
  }
  void Start() override {
    // The run is opened before anything is shown and closed last in Finish, so it encloses all the
    // printing between the two.
    FRun.emplace();
    // The progress windows are shared by all runs, so the state of the last one is cleared before
    // the window shows.
    FWindow->Reset();
    FPopup.emplace(FWindow, FParent);
    FWindow->show();
    // Painted, and its button working, before the first document is made.
    ::ProcessMessages();
  }
  void ProcessMessages() override { ::ProcessMessages(); }
  // Polled from the window. A click on its button arrives while messages are processed, so a long
  // run has to call ProcessMessages between its checks.
  bool Aborted() const override { return FWindow->Aborted; }
  void SetText(const std::string& text) override { FWindow->SetText(text); }
  void SetPosition(int position) override { FWindow->SetPosition(position); }
  // Undoes Start in reverse: the window closes while its popup parent is still set, then the
  // parent link goes, then the run.
  void Finish() override {
    FWindow->close();
    FPopup.reset();
    FRun.reset();
  }

private:
  TProgressWnd* FWindow = nullptr;
  QWidget* FParent = nullptr;
  // Engaged just between Start and Finish.
  std::optional<TPopupParent> FPopup;
  std::optional<tvx::kit::TOutputRun> FRun; // the run's prints, one after another
};

// Joins the batch rules to the shared dialogs, the print pipeline and the signer. The methods that
// ask the user return false on Cancel and leave their output argument as it was, so a caller's
// earlier choice survives.
class TPrintedBatchOutput final : public IBatchOutput {
public:
  bool CanMakePdf() override { return tvx::kit::DocumentPrinting().CanMakePdf(); }
  bool CheckPaperSize() override { return CheckInvoicePaperSize(); }

  bool ShowPrintDialog(TBatchPrintChoice& choice, QWidget* parent) override {
    TPrintDocsWnd& dialog = PrintDocsWnd();
    TPopupParent popup(&dialog, parent);
    if (dialog.ShowModal() != mrOk) return false;
    choice.AllRows = dialog.RBAll->isChecked();
    choice.CopiesMode = dialog.GetCopyHeaders();
    // A negative count becomes 0 before the cast; -1 would otherwise turn into 4294967295 copies.
    choice.CopyCount = static_cast<uint32_t>(std::max(dialog.GetCopyCount(), 0));
    choice.NoKP = dialog.GetIgnoreKP();
    choice.NoKW = dialog.GetIgnoreKW();
    choice.NoTransfers = dialog.GetIgnoreRemittances();
    return true;
  }
  bool ShowSaveDialog(TBatchSaveChoice& choice, QWidget* parent) override {
    TSaveDocsWnd& dialog = SaveDocsWnd();
    TPopupParent popup(&dialog, parent);
    if (dialog.ShowModal() != mrOk) return false;
    // Replaces the whole choice with the folder, overwrite and signing settings, so it has to
    // precede the rows and copies filled in below.
    choice = LastSaveChoice();
    choice.AllRows = dialog.IsAllVisible();
    choice.CopiesMode = dialog.GetCopyHeaders();
    choice.CopyCount = static_cast<uint32_t>(std::max(dialog.GetCopyCount(), 0));
    return true;
  }
  // Reads the shared dialog without showing it, so a save that asks nothing reuses its present
  // settings. The rows and copies keep their default values.
  TBatchSaveChoice LastSaveChoice() override {
    const TSaveDocsWnd& dialog = SaveDocsWnd();
    TBatchSaveChoice choice;
    choice.Folder = dialog.GetDirectory();
    choice.OverwritePrompt = dialog.GetOverwritePrompt();
    choice.Sign = dialog.GetSignDigitally();
    return choice;
  }
  bool ShowSignatureWnd(tvx::TSignatureOptions& options, QWidget* parent) override {
    tvx::IDocumentMail& mail = tvx::printwindows::SigningDocumentMail();
    // The options are read back after OK, from the same mail object that showed the window.
    if (mail.ShowDigitalSignatureWnd(parent) != mrOk) return false;
    options = mail.SignatureOptions();
    return true;
  }
  bool AskCertificatePassword(std::string& password, QWidget* parent) override {
    tvx::IDocumentMail& mail = tvx::printwindows::SigningDocumentMail();
    if (mail.ShowCertificatePasswordWnd(parent) != mrOk) return false;
    password = mail.CertificatePasswordText();
    return true;
  }
  bool MakeMarkup(const Qmdataspace::TBasicInvoice& document, int32_t copiesMode, uint32_t copyCount,
                  TMarkup& markup) override {
    return tvx::print::MakeInvoiceMarkup(document, {copiesMode, copyCount}, nullptr, markup);
  }
  bool Print(const TMarkup& markup, const std::string& fileName) override {
    return tvx::kit::DocumentPrinting().Print(markup, fileName);
  }
  bool PrintJob(const TMarkup& markup, const tvx::invoicebase::TInvoicePrintJob& job) override {
    tvx::kit::IDocumentPrinting& printing = tvx::kit::DocumentPrinting();
    if (tvx::factory::PrintDocumentJob(printing, markup, job)) return true;
    // A job no printer took is told once a run, with the printer dialog offered; the documents
    // after it go to the printer chosen there.
    if (printing.PrintNotTaken() && !FToldNotTaken) {
      // Remembered until Progress starts the next run, so fifty refused documents bring one
      // message, not fifty.
      FToldNotTaken = true;
      tvx::kit::ReportDocumentOutputFailure(/*pdf=*/false);
    }
    // False even if another printer was just chosen: this job is not sent again, and the choice
    // serves the documents after it.
    return false;
  }
  unsigned PrinterCopies() override { return tvx::kit::DocumentPrinting().PrinterCopies(); }
  bool PrintCancelled() override { return tvx::kit::DocumentPrinting().PrintCancelled(); }
  bool SaveToPdf(const TMarkup& markup, const std::string& fileName) override {
    tvx::TPdfOutput params;
    params.AsGraphics = true;
    // The run's own progress window shows each document: no window of the file's over it.
    params.ShowProgress = false;
    return tvx::kit::DocumentPrinting().SaveToPdf(markup, fileName, params);
  }
  void SignPdf(const tvx::TPdfSignRequest& request) override {
    tvx::printwindows::SigningDocumentMail().SignPdf(request);
  }
  TSignErrorChoice AskAfterSignError(const std::string& message, QWidget*) override {
    switch (MsgBox(message, MB_ABORTRETRYIGNORE | MB_ICONERROR)) {
    case IDRETRY: return TSignErrorChoice::Retry;
    case IDIGNORE: return TSignErrorChoice::Ignore;
    // Whatever is neither Retry nor Ignore ends the run, so an unexpected answer cannot let it go
    // on.
    default: return TSignErrorChoice::Abort;
    }
  }
  // The flags say what to print, the reverse of NoKP, NoKW and NoTransfers in the dialog's choice.
  // Each is independent, and the order is fixed.
  void PrintPaymentDocuments(const Qmdataspace::TBasicInvoice& document, bool kp, bool kw, bool transfers) override {
    if (kp) tvx::factory::PrintKpSlipsWithParent(document);
    if (kw) tvx::factory::PrintKwSlipsWithParent(document);
    if (transfers) tvx::factory::PrintTransferFormsWithParent(document);
  }
  std::string DocumentFileName(const Qmdataspace::TBasicInvoice& document) override {
    return tvx::factory::DocumentFileName(document);
  }
  bool FileExists(const std::string& path) override {
    std::error_code error;
    // The overload with an error code does not throw: a path that cannot be examined gives false.
    return std::filesystem::exists(path, error);
  }
  std::string LastError() override { return tvx::kit::DocumentPrinting().LastError(); }
  bool ChooseSaveFolder(std::string& folder, QWidget* parent) override {
    // Once confirmed, the folder serves while it exists; the first save asks for it.
    std::error_code error;
    // Both conditions matter: a stored setting shows that the user once confirmed a folder, and
    // the folder passed in must still exist. If it was removed since, the question comes again.
    if (!Settings().PDFMultipleSaveDirectory().empty() && std::filesystem::is_directory(folder, error)) return true;
    // An existing folder is proposed as it is; otherwise the documents folder is.
    const std::string proposed = std::filesystem::is_directory(folder, error) ? folder : tvx::kit::DocumentsFolder();
    // An empty reason means success. A text is the cause of the failure, shown to the user before
    // giving up.
    if (const std::string reason = tvx::kit::MakeProposedFolder(proposed); !reason.empty()) {
      DefaultPrompter().Error(kInvoicesListSection, "CantMakeFolder", {proposed, reason});
      return false;
    }
    const std::optional<std::string> chosen = tvx::kit::KitServices().FileDialogs().FolderName(
        parent, GTL_LngStr(kInvoicesListSection, "ChooseSaveFolder"), proposed);
    // Cancel and an empty name both leave the folder, the setting and the dialog untouched, so the
    // next save asks again.
    if (!chosen || chosen->empty()) return false;
    folder = *chosen;
    // From now on the check at the top succeeds without asking, as long as the folder exists.
    Settings().SetPDFMultipleSaveDirectory(folder);
    // Keeps the save dialog on the same folder, since LastSaveChoice takes its folder from that
    // dialog.
    SaveDocsWnd().EDirectory->setText(QString::fromStdString(folder));
    return true;
  }
  // Begins a run: the printer message may be told again, and the progress is aimed at the window
  // for saving or printing. Both kinds share one object, so a second call redirects a reference
  // obtained earlier.
  IBatchProgress& Progress(bool toPdf, QWidget* parent) override {
    FToldNotTaken = false;
    if (toPdf)
      FProgress.Use(SaveDocsProgressWnd(), parent);
    else
      FProgress.Use(PrintDocsProgressWnd(), parent);
    return FProgress;
  }

private:
  TWindowProgress FProgress;
  bool FToldNotTaken = false; // in this run
};

} // namespace

// Made on the first call and kept until the program ends, so the caller must not delete it. Its
// state carries over between runs, which is why Progress has to be called for each.
IBatchOutput& PrintedBatchOutput() {
  static TPrintedBatchOutput output;
  return output;
}

} // namespace tvx::invoiceslist
