// The output road of every printed document: document markup to the printer, to the preview
// window or into a PDF file, under a progress window whose cancel button ends the run.
#pragma once

#include "core/basics/port_registry.h"
#include "ui/render/doc_renderer.h"

#include <QIODevice>
#include <QStringList>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QPrinter;
class QWidget;

// Parameters of PDF output, filled by the caller.
struct TPDFParams {
  std::uint8_t Orientation = 0;   // 0 portrait, 1 landscape (swaps the page's width and height)
  std::uint32_t PageHeight = 297; // mm, in portrait terms
  std::uint32_t PageWidth = 210;
  std::uint32_t Resolution = 300; // dots per inch of the page canvases and page images
  bool AsGraphics = false;        // every page as one image instead of as PDF drawing
  bool AskForPath = false;        // ask for the output file in the save dialog
  std::string UsersPath;          // out: the file chosen in the save dialog
  bool Staged = false;            // written to a new file beside the chosen one (out: StagedPath)
  std::string StagedPath;
  unsigned FileMode = 0644; // the written file's permissions
};

// Page images of graphics mode are made at this resolution when the parameters give none.
constexpr std::uint32_t kDefaultGraphicsResolution = 200;

// What the pipeline needs of the preview window: it hands over the paginated renderer object,
// which the window draws from until it closes.
class IPrintPreview {
public:
  virtual ~IPrintPreview() = default;
  virtual void SetPrecisePreview(bool precise) = 0;
  // The page's size on the screen, in screen pixels.
  virtual void SetPage(int width, int height) = 0;
  // The painter the window's page image is drawn with (valid while the window lives).
  virtual QPainter* GetPageCanvas() = 0;
  // The run's parameters (markup, resolution and sheet the document was paginated for).
  virtual void SetRenderParams(tvx::DOCRENDER* params) = 0;
  virtual void SetRendObj(unsigned renderer) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // The markup as lines, when the caller gave it so (empty otherwise).
  virtual void SetScript(const std::vector<std::string>& script) = 0;
  // Shows the window modally: 1 print, 2 cancel.
  virtual int ShowModal() = 0;
};

// The shared preview window used when a call names none, the port under kPrintPreviewPort (the
// print windows provide theirs when it is made; none until then).
inline constexpr tvx::TPortKey<IPrintPreview*> kPrintPreviewPort{"PrintPreview"};
IPrintPreview* PrintPreviewWnd();

// The current printer: the port under kCurrentPrinterPort (not owned), else a default printer,
// which takes the choice kept in the settings (tvx::kit::SetUpPrinter): the PDF file it prints
// into, or the kept printer, or the system's default printer when the kept one is gone.
inline constexpr tvx::TPortKey<QPrinter*> kCurrentPrinterPort{"CurrentPrinter"};
QPrinter& CurrentPrinter();
// Drops the default printer; the next CurrentPrinter makes it anew, as at a start (tests).
void ForgetCurrentPrinter();
// The printer a kept choice prints on: the kept printer when the system has it, else the system's
// default (empty when it has none).
std::string PrinterToUse(const std::string& kept, const QStringList& available, const QString& systemDefault);

// One job for the system's print service: the job's pages as a PDF file, sent as one copy, so
// that the pages the program made (an original and its copies) are what comes out.
struct TPrintJob {
  std::string Printer;
  std::string File;
  std::string Title;      // the job's name in the queue
  std::string Media;      // the sheet's name ("A4")
  std::string Sides;      // "one-sided", "two-sided-long-edge" or "two-sided-short-edge"
  bool Landscape = false; // the pages are laid out on the turned sheet
  // The printer dialog's other choices the service applies (pages per sheet, the page set, the
  // job's hold and priority, ...), as the service names them.
  std::vector<std::pair<std::string, std::string>> Options;
};

// Whether a printer's queue prints: a stopped (paused) queue takes jobs and keeps them until it is
// started again; Reason is what the service says about it (empty when it says nothing).
struct TQueueState {
  bool Stopped = false;
  std::string Reason;
};

// The system's print service: the printers it has, its default printer and the jobs it takes.
class IPrintService {
public:
  virtual ~IPrintService() = default;
  // The printers of the service (none while it does not run).
  virtual QStringList Printers() = 0;
  // The service's default printer; empty when it has none.
  virtual QString DefaultPrinter() = 0;
  // Sends the job: true when the service accepted it, else false with `error` saying why (empty
  // when the service did not say).
  virtual bool Submit(const TPrintJob& job, std::string& error) = 0;
  // The state of the printer's queue (a queue the service does not report on prints).
  virtual TQueueState QueueState(const std::string& printer) {
    static_cast<void>(printer);
    return {};
  }
};

// The print service a print on a printer goes to: the port under kPrintServicePort (not owned),
// else the system's own.
inline constexpr tvx::TPortKey<IPrintService*> kPrintServicePort{"PrintService"};
IPrintService& PrintService();

// What a print sends besides the pages.
struct TPrintOptions {
  std::string FileName; // a print into a file proposes it (as PrintDocument's fileName)
  std::string JobTitle; // the job's name in the queue; empty: the document's title
  unsigned Sets = 0;    // how many times the pages go out, one after the other, in the one job;
                        // 0: as many as the printer dialog's copies
};

// The copies the printer dialog asks for ("Liczba kopii"), at least 1.
unsigned PrinterCopies();

// Whether the last print failed because no printer took its job (the printer is gone, the print
// service does not run or refused it): the user may then choose another in the printer dialog.
bool LastPrintNotTaken();
// Whether the last print printed nothing because the user said so (a question or a file dialog
// answered with "Anuluj", the progress window's cancel): a run of prints then ends there.
bool LastPrintCancelled();
// A run of prints ended (tvx::kit::TOutputRun): the printer dialog's page range and what was told
// of stopped printers served it alone.
void EndPrintRun();

// Makes the document generators read the current printer's physical sheet and resolution.
void InstallPrinterSheetSource();

// Prints pages first..last (1-based; 0 and 0: the pages the printer dialog chose, else every
// page; a range chosen there serves the one print that follows it, or every print of a run of
// prints, tvx::kit::TOutputRun). True when printed to the end and, on a printer, accepted by the
// print service; false when the printer cannot print or is gone, the service refused the job, the
// markup does not load, or the run was cancelled (nothing is then sent). A job sent to a stopped
// queue is told: the printer, the service's reason, and that the job waits in the queue (once a
// run of prints for each printer). A printer the system no longer has gives way to the system's
// default printer, which the user is told first. The pages go out as many times as the printer
// dialog's copies, in one job of one copy. A print into a file proposes `fileName` + ".pdf" in the
// folder the print dialog chose (the title's name when it is blank, as ProposedPDFFileName); in a
// run of prints only the first asks, the others take their names in its folder, never over a file
// there.
bool PrintDocument(QIODevice& markup, bool showProgress, unsigned firstPage = 0, unsigned lastPage = 0,
                   const std::string& fileName = {});
bool PrintDocument(const std::vector<std::string>& markup, bool showProgress, unsigned firstPage = 0,
                   unsigned lastPage = 0, const std::string& fileName = {});
bool PrintDocument(const std::string& markup, bool showProgress, unsigned firstPage = 0, unsigned lastPage = 0);
// Prints every page as PrintDocument does, with the job's options.
bool PrintDocument(const std::vector<std::string>& markup, bool showProgress, const TPrintOptions& options);

// Paginates for the preview and shows the window modally: its modal result (1 print, 2 cancel).
// 2 also when the printer has no page, the markup does not load or the run was cancelled.
int PreviewDocument(QIODevice& markup, bool showProgress, IPrintPreview* wnd = nullptr, bool precise = false);
int PreviewDocument(const std::vector<std::string>& markup, bool showProgress, IPrintPreview* wnd = nullptr,
                    bool precise = false);
int PreviewDocument(const std::string& markup, bool showProgress, IPrintPreview* wnd = nullptr, bool precise = false);

// Writes the document as a PDF file: vector pages, or one image per page with AsGraphics.
// With AskForPath the save dialog chooses the file (into params.UsersPath). True when the file
// is written; an existing file is replaced only by a complete new one, and a cancel or failure
// leaves neither output nor temporary files.
bool SaveDocumentToPDF(QIODevice& markup, const std::string& fileName, TPDFParams& params, bool showProgress);
bool SaveDocumentToPDF(const std::vector<std::string>& markup, const std::string& fileName, TPDFParams& params,
                       bool showProgress);
bool SaveDocumentToPDF(const std::string& markup, const std::string& fileName, TPDFParams& params, bool showProgress);

// Portrait A4 (210 x 297 mm), 300 dpi, both switches off.
void InitPDFParams(TPDFParams& params);
// The current printer's orientation and sheet, 300 dpi, both switches off; UsersPath untouched.
void InitPDFParamsFromPrinter(TPDFParams& params);

// The name the save dialog proposes: fileName + ".pdf" when it is not blank, otherwise the
// document title with "/", "\" and ":" made "_", + ".pdf".
std::string ProposedPDFFileName(const std::string& fileName, const std::string& title);

// Why the last run failed (empty after a run that succeeded or was cancelled).
const std::string& LastPrintError();
