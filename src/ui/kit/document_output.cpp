// The registries of the document outputs, the remembered secrets and the temporary attachment.
#include "ui/kit/document_output.h"

#include "core/base/file_names.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "ui/kit/app_services.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/services.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QPageLayout>
#include <QPageRanges>
#include <QPointer>
#include <QPrintEngine>
#include <QPrinter>
#include <QStandardPaths>
#include <QVariant>
#include <QWindow>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>

namespace tvx::kit {

namespace {

// Keeps the state around printing a document: the chosen printer or file, the choices made in the
// printer dialog and how long they hold, and the number of output runs in progress. SetUpPrinter
// shows the dialog, puts the printer back on a cancel, and on a confirmation stores the choice and
// ties the copies to a window through a watch. Once that window is hidden or gone, the next
// DropEndedPrinterDialogChoices takes copies, pages and service options off the printer. The
// printing itself is reached through a port, with a stand-by that refuses each job when none is
// registered. Helpers for folders and file names complete it.
class TNoPrinting : public IDocumentPrinting {
public:
  bool CanMakePdf() override { return false; }
  bool Print(const std::vector<std::string>&, const std::string&) override { return false; }
  int Preview(const std::vector<std::string>&, IPrintPreview*, bool) override { return 2; }
  bool SaveToPdf(const std::vector<std::string>&, const std::string&, TPdfOutput&) override { return false; }
  // A reference cannot say "none", so asking for the printer throws where the other calls just
  // report failure.
  QPrinter& Printer() override { throw std::logic_error("no document printing registered"); }
};

} // namespace

TPrintToFile& PrintToFileChoice() {
  static TPrintToFile choice;
  return choice;
}

// Works once for each choice: the remembered file is emptied even when the names differ. After a
// choice of "/d/a.pdf" the first call with that name returns it and a second returns an empty
// string.
std::string TakePrintFile(const std::string& printersFile) {
  const std::string taken = std::exchange(PrintToFileChoice().Taken, {});
  return taken == printersFile ? taken : std::string();
}

namespace {

// Watches the window the printer dialog's copies were set for: once it is hidden (closed; a window
// of the catalog is shown again for the next document), the copies have ended.
class TDialogCopiesWatch : public QObject {
public:
  explicit TDialogCopiesWatch(QWidget* window) : FWindow(window) {
    if (window) window->installEventFilter(this);
  }
  ~TDialogCopiesWatch() override {
    if (FWindow) FWindow->removeEventFilter(this);
  }
  // A destroyed window counts as ended too, since the QPointer is null by then. Showing a hidden
  // window again does not bring the copies back, as FEnded is never cleared.
  bool Ended() const { return FEnded || !FWindow; }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == FWindow && event->type() == QEvent::Hide) FEnded = true;
    // The event is only observed; returning true would keep the window from handling it.
    return false;
  }

private:
  QPointer<QWidget> FWindow;
  bool FEnded = false;
};

std::unique_ptr<TDialogCopiesWatch>& DialogCopies() {
  static std::unique_ptr<TDialogCopiesWatch> copies;
  return copies;
}

} // namespace

// Goes by the native window's transient parent and finds the widget that owns it. Falls back to
// the dialog's own window when there is no native window yet, no transient parent, or no widget
// that belongs to it.
QWidget* WindowShownOver(QWidget* dialog) {
  if (!dialog) return nullptr;
  QWidget* window = dialog->window();
  const QWindow* handle = window->windowHandle();
  const QWindow* over = handle ? handle->transientParent() : nullptr;
  if (!over) return window;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == over) return top;
  return window;
}

void ForgetPrinterDialogCopies() { DialogCopies().reset(); }

// True also when no watch is set. The end is reported just once: the call that finds it removes
// the watch and returns false, and the next returns true again. Whoever gets false therefore has
// to drop the choices at once, as DropEndedPrinterDialogChoices does.
bool PrinterDialogCopiesHold() {
  std::unique_ptr<TDialogCopiesWatch>& copies = DialogCopies();
  if (!copies || !copies->Ended()) return true;
  copies.reset();
  return false;
}

namespace {

// Where the toolkit's printer keeps the choices of its dialog that the print service applies: a
// list of names and values, one after the other.
const QPrintEngine::PrintEnginePropertyKey kServiceOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QStringList ServiceOptionsOf(const QPrinter& printer) {
  const QPrintEngine* engine = printer.printEngine();
  // A printer without an engine, or an engine without this property, gives an empty list.
  return engine ? engine->property(kServiceOptionsProperty).toStringList() : QStringList();
}

// What the printer dialog may change on the printer, to be put back when the user cancels it.
struct TPrinterState {
  QPrinter::OutputFormat Format = QPrinter::NativeFormat;
  QString Name, File;
  QPageLayout Layout;
  bool FullPage = false;
  int Copies = 1;
  bool Collate = true;
  QPrinter::DuplexMode Duplex = QPrinter::DuplexNone;
  QPrinter::ColorMode Color = QPrinter::Color;
  QPrinter::PageOrder Order = QPrinter::FirstPageFirst;
  QPrinter::PrintRange Range = QPrinter::AllPages;
  int From = 0, To = 0;
  QStringList ServiceOptions;
};

// Counterpart of RestoreState: a setting added to TPrinterState has to be handled in both, or a
// cancelled dialog would leave it changed.
TPrinterState StateOf(const QPrinter& printer) {
  TPrinterState s;
  s.Format = printer.outputFormat();
  s.Name = printer.printerName();
  s.File = printer.outputFileName();
  s.Layout = printer.pageLayout();
  s.FullPage = printer.fullPage();
  s.Copies = printer.copyCount();
  s.Collate = printer.collateCopies();
  s.Duplex = printer.duplex();
  s.Color = printer.colorMode();
  s.Order = printer.pageOrder();
  s.Range = printer.printRange();
  s.From = printer.fromPage();
  s.To = printer.toPage();
  s.ServiceOptions = ServiceOptionsOf(printer);
  return s;
}

void SetServiceOptions(QPrinter& printer, const QStringList& options) {
  if (QPrintEngine* engine = printer.printEngine(); engine && ServiceOptionsOf(printer) != options)
    engine->setProperty(kServiceOptionsProperty, options);
}

// Format, file and printer come first, because a change of format can put another print engine
// behind the printer; the layout and the other settings then go to the engine that stays.
void RestoreState(QPrinter& printer, const TPrinterState& s) {
  if (s.Format == QPrinter::PdfFormat) {
    if (printer.outputFormat() != QPrinter::PdfFormat) printer.setOutputFormat(QPrinter::PdfFormat);
    if (printer.outputFileName() != s.File) printer.setOutputFileName(s.File);
  } else {
    if (printer.outputFormat() != s.Format) printer.setOutputFormat(s.Format);
    // The file name has to be emptied, as a printer that still has one goes on printing to that
    // file.
    if (!printer.outputFileName().isEmpty()) printer.setOutputFileName({});
    if (printer.printerName() != s.Name) printer.setPrinterName(s.Name);
  }
  printer.setPageLayout(s.Layout);
  printer.setFullPage(s.FullPage);
  printer.setCopyCount(s.Copies);
  printer.setCollateCopies(s.Collate);
  printer.setDuplex(s.Duplex);
  printer.setColorMode(s.Color);
  printer.setPageOrder(s.Order);
  printer.setPrintRange(s.Range);
  printer.setFromTo(s.From, s.To);
  SetServiceOptions(printer, s.ServiceOptions);
}

// The options the program sets on every job itself.
bool ProgramsOwnOption(const QString& name) {
  static const QStringList own{QStringLiteral("copies"),      QStringLiteral("media"),
                               QStringLiteral("sides"),       QStringLiteral("landscape"),
                               QStringLiteral("page-ranges"), QStringLiteral("orientation-requested"),
                               QStringLiteral("collate")};
  return own.contains(name);
}

int GOutputRuns = 0;

} // namespace

// An empty result means that the dialog set no page range. The ranges 1-3 and 7 give {1, 3} and
// {7, 7}; one that starts below 1 is left out, and an end before the start is raised to the start.
std::vector<TPrinterPages> PrinterDialogPages(const QPrinter& printer) {
  if (printer.printRange() != QPrinter::PageRange) return {};
  std::vector<TPrinterPages> pages;
  for (const QPageRanges::Range& range : printer.pageRanges().toRangeList())
    if (range.from > 0)
      pages.push_back({static_cast<unsigned>(range.from), static_cast<unsigned>(std::max(range.from, range.to))});
  return pages;
}

void ForgetPrinterDialogPages(QPrinter& printer) {
  if (printer.printRange() != QPrinter::AllPages) printer.setPrintRange(QPrinter::AllPages);
  if (printer.fromPage() != 0 || printer.toPage() != 0) printer.setFromTo(0, 0);
}

// The list alternates names and values: "sides", "x", "fit", "y" gives only the pair fit and y,
// because the program sets the sides itself. The test on i + 1 leaves out a last name without a
// value.
std::vector<std::pair<std::string, std::string>> PrinterDialogServiceOptions(const QPrinter& printer) {
  const QStringList list = ServiceOptionsOf(printer);
  std::vector<std::pair<std::string, std::string>> options;
  for (qsizetype i = 0; i + 1 < list.size(); i += 2)
    if (!ProgramsOwnOption(list[i])) options.emplace_back(list[i].toStdString(), list[i + 1].toStdString());
  return options;
}

// Does nothing while the copies still hold. The printer, layout, duplex and colour settings are
// left as they are.
void DropEndedPrinterDialogChoices(QPrinter& printer) {
  if (PrinterDialogCopiesHold()) return;
  if (printer.copyCount() != 1) printer.setCopyCount(1);
  ForgetPrinterDialogPages(printer);
  SetServiceOptions(printer, {});
}

TOutputRun::TOutputRun() { ++GOutputRuns; }
TOutputRun::~TOutputRun() {
  // Runs may be nested: with two open, the first to end brings the count to 1 and only the second
  // reports the end. InOutputRun() is already false during RunEnded.
  if (--GOutputRuns == 0) DocumentPrinting().RunEnded();
}
bool InOutputRun() { return GOutputRuns > 0; }

// The output file name tells the two cases apart. Only the name that was chosen is stored, so the
// settings keep the last printer while printing goes to a file, and the other way round.
void KeepPrinterChoice(const QPrinter& printer) {
  const bool toFile = !printer.outputFileName().isEmpty();
  PrintToFileChoice().Chosen = toFile;
  PrintToFileChoice().Taken = toFile ? printer.outputFileName().toStdString() : std::string();
  TMySettings& settings = Settings();
  settings.SetPrintToFile(toFile);
  if (toFile)
    settings.SetPrintFileName(printer.outputFileName().toStdString());
  else
    settings.SetPrinterName(printer.printerName().toStdString());
}

bool SetUpPrinter(QWidget* owner, QPrinter& printer, const std::string& fileName, QWidget* copiesFor) {
  // The dialog shows what the next print will use: what it set for a window since closed is gone.
  DropEndedPrinterDialogChoices(printer);
  // The print dialog names the file it proposes after the printer's document name, dropping one
  // extension; the job's own name is given again by every print. Only this document's own name
  // is proposed: the name of the document printed last (another company's, perhaps) never is.
  const QString jobName = printer.docName();
  const bool named = !TrimControl(fileName).empty();
  // The added ".pdf" is the one extension the dialog drops: "Bill 1.2" is proposed whole, where
  // without it the ".2" would be lost.
  printer.setDocName(named ? QString::fromStdString(GetSafeFileName(fileName) + ".pdf") : QString());
  // Taken after the ended choices were dropped, so that a cancel does not bring them back.
  const TPrinterState before = StateOf(printer);
  const bool confirmed = KitServices().PrinterSetup().Setup(owner, printer);
  printer.setDocName(jobName);
  // "Anuluj" changes nothing: the printer (or the file) the dialog showed meanwhile is not kept.
  if (!confirmed) {
    RestoreState(printer, before);
    return false;
  }
  KeepPrinterChoice(printer);
  QWidget* window = copiesFor ? copiesFor : owner;
  // Without a window no watch is set, and the copies then hold until they are forgotten or set
  // anew.
  DialogCopies().reset();
  if (window) DialogCopies() = std::make_unique<TDialogCopiesWatch>(window->window());
  return true;
}

IDocumentPrinting& DocumentPrinting() {
  // Both statics live as long as the program, so the reference returned for the stand-by stays
  // valid. The port is asked on each call, so a printing registered later is found.
  static TNoPrinting none;
  static IDocumentPrinting* const nonePrinting = &none;
  return *tvx::Ports().Get(kDocumentPrintingPort, nonePrinting);
}

// Shows nothing when no reason was recorded. A PDF that failed, or a print that failed in another
// way than not being taken, gets a plain error. For a print not taken, Yes opens the printer
// dialog, but the document is not printed again from here.
void ReportDocumentOutputFailure(bool pdf, QWidget* owner) {
  IDocumentPrinting& printing = DocumentPrinting();
  const std::string reason = printing.LastError();
  if (reason.empty()) return;
  if (pdf || !printing.PrintNotTaken()) {
    ErrorMsg(GTL_LngStrW("OBJECTBASEWND", pdf ? "ErrorPdfNotSaved" : "ErrorNotPrinted", reason));
    return;
  }
  if (KitServices().MessageBoxes().Show(owner, GTL_LngStrW("OBJECTBASEWND", "PrintNotSentCaption"),
                                        GTL_LngStrW("OBJECTBASEWND", "ErrorNotSent", reason),
                                        MB_YESNO | MB_ICONERROR) == IDYES)
    SetUpPrinter(owner, printing.Printer());
}

std::string DocumentsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

// Returns the error text, or an empty string when the folder was made or there was nothing to do.
// Only the documents folder itself is created; any other missing folder is left alone. Its parent
// has to exist, since mkdir makes one level.
std::string MakeProposedFolder(const std::string& folder) {
  std::error_code error;
  if (folder.empty() || std::filesystem::exists(folder, error)) return {};
  if (std::filesystem::path(folder).lexically_normal() != std::filesystem::path(DocumentsFolder()).lexically_normal())
    return {};
  // EEXIST counts as success: the folder may have appeared since the check above.
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return {};
  return std::strerror(errno);
}

// If "/d/bill.pdf" exists the result is "/d/bill (1).pdf", then "(2)" and so on. The number goes
// before the last extension only, so "a.tar.gz" gives "a.tar (1).gz". The name is not reserved:
// nothing is created here.
std::string NextFreeFileName(const std::string& file) {
  const std::filesystem::path path(file);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return file;
  const std::string stem = path.stem().string();
  const std::string extension = path.extension().string();
  for (int n = 1;; ++n) {
    const std::filesystem::path candidate = path.parent_path() / (stem + " (" + std::to_string(n) + ")" + extension);
    if (!std::filesystem::exists(candidate, error)) return candidate.string();
  }
}

std::string MakeTemporaryPdfFile() {
  std::string name = QDir::tempPath().toStdString() + "/tarvenix-XXXXXX.pdf";
  // Replaces the X characters in place inside the string; 4 is the length of the ".pdf" that has
  // to stay after them. The empty file remains on disk when its path is returned.
  const int fd = mkstemps(name.data(), 4); // created for the user only (0600)
  if (fd < 0) return {};
  ::close(fd);
  return name;
}

void StoreChanged() { AppServices().StoreChanged(); }

} // namespace tvx::kit
