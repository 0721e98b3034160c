// The window kit's document outputs on the print pipeline.
#include "ui/print/pipeline/kit_printing.h"

#include "ui/kit/document_output.h"
#include "ui/print/pipeline/print_pipeline.h"

namespace {

// Forwards the window kit's output requests to the print pipeline. It keeps no state: the printer,
// last error and outcome flags live in the pipeline, so PrintNotTaken and PrintCancelled speak of
// the latest print. InstallKitPrinting registers the one instance.
class TPipelinePrinting : public tvx::kit::IDocumentPrinting {
public:
  bool CanMakePdf() override { return true; }
  bool Print(const std::vector<std::string>& script, const std::string& fileName) override {
    // Pages 0 and 0 leave the choice to the printer dialog's page ranges, if it has some.
    return PrintDocument(script, /*showProgress=*/true, 0, 0, fileName);
  }
  bool PrintJob(const std::vector<std::string>& script, const std::string& fileName, const std::string& jobTitle,
                unsigned sets) override {
    // With sets 0 the pipeline uses PrinterCopies(); 2 draws the pages twice in one job.
    return PrintDocument(script, /*showProgress=*/true, TPrintOptions{fileName, jobTitle, sets});
  }
  unsigned PrinterCopies() override { return ::PrinterCopies(); }
  bool PrintNotTaken() override { return LastPrintNotTaken(); }
  bool PrintCancelled() override { return LastPrintCancelled(); }
  void RunEnded() override { EndPrintRun(); }
  int Preview(const std::vector<std::string>& script, IPrintPreview* window, bool precise) override {
    return PreviewDocument(script, /*showProgress=*/true, window, precise);
  }
  bool SaveToPdf(const std::vector<std::string>& script, const std::string& fileName,
                 tvx::kit::TPdfOutput& output) override {
    TPDFParams params;
    // Must come before the caller's choices, because it sets AsGraphics and AskForPath to false.
    InitPDFParamsFromPrinter(params);
    params.AsGraphics = output.AsGraphics;
    params.AskForPath = output.AskForPath;
    params.Staged = output.Staged;
    const bool saved = SaveDocumentToPDF(script, fileName, params, output.ShowProgress);
    // Copied back after a failure too: UsersPath is set before the drawing starts, StagedPath only
    // after a successful write.
    output.UsersPath = params.UsersPath;
    output.StagedPath = params.StagedPath;
    return saved;
  }
  QPrinter& Printer() override { return CurrentPrinter(); }
  std::string LastError() override { return LastPrintError(); }
};

} // namespace

void InstallKitPrinting() {
  static TPipelinePrinting printing;
  tvx::Ports().Provide<tvx::kit::IDocumentPrinting*>(tvx::kit::kDocumentPrintingPort, &printing);
  InstallPrinterSheetSource();
}
