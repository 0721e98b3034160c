// The print, preview and PDF roads over the document renderer.
#include "ui/print/pipeline/print_pipeline.h"

#include "core/base/file_names.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/basics/whole_file.h"
#include "core/markup/renderer_script.h"
#include "ui/kit/document_output.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/services.h"
#include "ui/print/pipeline/preview_progress_wnd.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <set>

using tvx::DOCRENDER;

namespace {

// Why an output failed, in the program's language.
// Without the language's text the key itself tells why, so that a failure never reads as none.
std::string Reason(const char* key) {
  std::string text = GTL_LngStr(kPreviewProgressSection, key);
  return text.empty() ? std::string(key) : text;
}
std::string Reason(const char* key, const std::string& detail) {
  std::string text = GTL_LngStr(kPreviewProgressSection, key, detail);
  return text.empty() ? std::string(key) + " (" + detail + ")" : text;
}

// The print service's own text after the program's sentence: in brackets, without its closing
// full stop and line breaks; nothing when it said nothing.
std::string ServiceDetail(std::string_view error) {
  std::string_view text = TrimControl(error);
  while (!text.empty() && (text.back() == '.' || static_cast<unsigned char>(text.back()) <= ' ')) text.remove_suffix(1);
  if (text.empty()) return {};
  std::string detail(text);
  std::replace_if(
      detail.begin(), detail.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return " (" + detail + ")";
}

// The shared state of the output runs: one run at a time.
DOCRENDER GRender;
bool GRunning = false;
bool GShowProgress = false;
std::string GTitle;
std::string GLastError;
std::string GLastSaveName; // the save dialog's last file, whose folder it opens in next time
std::unique_ptr<QPrinter> GDefaultPrinter;
bool GNotTaken = false;             // the last print failed because no printer took its job
bool GCancelled = false;            // the last print printed nothing because the user said so
std::set<std::string> GToldStopped; // the stopped printers told of in the run of prints
std::string GRunFolder;             // the folder the run's prints into files go to
std::string GToldReplacement;       // the kept printer whose replacement by the default the user was told
std::string GReplacedBy;            // the printer its jobs went to instead

// The printer choice kept in the settings (SetUpPrinter keeps it).
struct TKeptPrinter {
  std::string Name;
  bool ToFile = false;
  std::string File;
  bool operator==(const TKeptPrinter&) const = default;
};
std::optional<TKeptPrinter> GAppliedChoice; // what the default printer was last given

TKeptPrinter KeptPrinter() {
  const TMySettings& s = Settings();
  return {s.PrinterName(), s.PrintToFile(), s.PrintFileName()};
}

// Gives the default printer the kept choice: the file it prints into, or the kept printer while
// the system has it, else the system's default printer. What the printer has already is left.
void ApplyKeptPrinter(QPrinter& printer, const TKeptPrinter& kept, bool replacing) {
  if (kept.ToFile && !kept.File.empty()) {
    const QString file = QString::fromStdString(kept.File);
    if (printer.outputFormat() != QPrinter::PdfFormat) printer.setOutputFormat(QPrinter::PdfFormat);
    if (printer.outputFileName() != file) printer.setOutputFileName(file);
    tvx::kit::PrintToFileChoice().Chosen = true;
    return;
  }
  // A company that prints on a printer (a new one: on the system's default) takes nothing of the
  // printer or the file another company's choice gave it.
  if (replacing) {
    tvx::kit::PrintToFileChoice() = {};
    if (!printer.outputFileName().isEmpty()) printer.setOutputFileName({});
  }
  if (kept.Name.empty() && !replacing) return;
  const QString name = kept.Name.empty()
                           ? QPrinterInfo::defaultPrinterName()
                           : QString::fromStdString(PrinterToUse(kept.Name, QPrinterInfo::availablePrinterNames(),
                                                                 QPrinterInfo::defaultPrinterName()));
  if (name.isEmpty()) return;
  if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName() == name) return;
  printer.setPrinterName(name);
}

// A new printer with the settings of the given one: the printer, or the file it prints into,
// the sheet and margins, copies, colour and duplex.
std::unique_ptr<QPrinter> PrinterLike(QPrinter& old) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (old.outputFormat() == QPrinter::PdfFormat) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(old.outputFileName());
  } else {
    printer->setPrinterName(old.printerName());
  }
  printer->setPageLayout(old.pageLayout());
  printer->setFullPage(old.fullPage());
  printer->setCopyCount(old.copyCount());
  printer->setCollateCopies(old.collateCopies());
  printer->setColorMode(old.colorMode());
  printer->setDuplex(old.duplex());
  printer->setPageOrder(old.pageOrder());
  printer->setPrintRange(old.printRange());
  printer->setFromTo(old.fromPage(), old.toPage());
  printer->setDocName(old.docName());
  return printer;
}

// The printer a caller provided, null while the default serves.
QPrinter* ProvidedPrinter() {
  const auto* printer = tvx::Ports().Find(kCurrentPrinterPort);
  return printer ? *printer : nullptr;
}

// A printer whose job could not start or was broken off can stay active: it then refuses every
// later job and any change of its printer or file. After every job the default printer is made
// anew when it is not idle, with the same settings, so that the next print works.
void ReleasePrinter() {
  if (ProvidedPrinter() || !GDefaultPrinter || GDefaultPrinter->printerState() == QPrinter::Idle) return;
  GDefaultPrinter = PrinterLike(*GDefaultPrinter);
}

// Answers whether the run may go on; with a progress window the pending window events run
// first, so that the window paints and its button works.
bool Poll() {
  if (!GShowProgress) return true;
  QCoreApplication::processEvents();
  return PreviewProgressWnd().Status();
}

bool Cancelled() { return GShowProgress && !PreviewProgressWnd().Status(); }

// One run: the renderer object, the markup buffer and the progress window, released however
// the run ends.
class TRun {
public:
  TRun() = default;
  TRun(const TRun&) = delete;
  TRun& operator=(const TRun&) = delete;
  ~TRun() {
    if (FObj) tvx::DocRend_FreeObject(FObj);
    GRender.lpXMLBuffer = nullptr;
    GRender.nXMLBufferSize = 0;
    GRender.lpPageBreakProc = nullptr;
    GRender.hCanvas = nullptr;
    GRender.hDevice = nullptr;
    if (GShowProgress) PreviewProgressWnd().hide();
    GShowProgress = false;
    if (FOwnsLock) GRunning = false;
  }

  // Steps common to every road: false when another run is active, the markup does not load
  // (LastPrintError tells why) or the user cancelled.
  bool Start(QIODevice& markup, bool showProgress, void (TPreviewProgressWnd::*setFor)()) {
    GLastError.clear();
    if (GRunning) {
      GLastError = Reason("ReasonBusy");
      return false;
    }
    GRunning = true;
    FOwnsLock = true;
    FObj = tvx::DocRend_CreateObject();
    GShowProgress = showProgress;
    if (showProgress) {
      TPreviewProgressWnd& wnd = PreviewProgressWnd();
      wnd.SetStatus(true);
      (wnd.*setFor)();
      wnd.show();
    }
    if (!markup.isOpen() && !markup.open(QIODevice::ReadOnly)) return Fail(Reason("ReasonUnreadable"));
    markup.seek(0);
    FBuffer = markup.readAll();
    GRender = DOCRENDER{};
    GRender.lpXMLBuffer = FBuffer.constData();
    GRender.nXMLBufferSize = static_cast<size_t>(FBuffer.size());
    if (!tvx::DocRend_LoadXML(FObj, GRender)) return Fail(Reason("ReasonNotLoaded", tvx::DocRend_GetLastError(FObj)));
    if (!Poll()) return false;
    if (!tvx::DocRend_BuildTree(FObj, GRender))
      return Fail(Reason("ReasonNotLaidOut", tvx::DocRend_GetLastError(FObj)));
    if (!Poll()) return false;
    GTitle = TrimControl(tvx::DocRend_GetDocTitle(FObj));
    GRender.bSavePagesToFiles = false;
    return true;
  }

  // Records why a step failed, unless the user cancelled it.
  bool Fail(const std::string& error) {
    if (!Cancelled()) {
      GLastError = error;
      const std::string detail = FObj ? tvx::DocRend_GetLastError(FObj) : std::string();
      if (!detail.empty() && error.find(detail) == std::string::npos) GLastError += ": " + detail;
    }
    return false;
  }

  // Paginates with the shared record; false when that fails or the user cancels.
  bool Paginate() {
    if (!tvx::DocRend_Paginate(FObj, GRender)) return Fail(Reason("ReasonNotPaginated"));
    return Poll();
  }

  unsigned Obj() const { return FObj; }

private:
  unsigned FObj = 0;
  bool FOwnsLock = false;
  QByteArray FBuffer;
};

// The markup lines, each followed by CR LF, as one stream.
QByteArray JoinLines(const std::vector<std::string>& lines) {
  QByteArray bytes;
  size_t size = 0;
  for (const std::string& l : lines) size += l.size() + 2;
  bytes.reserve(static_cast<qsizetype>(size));
  for (const std::string& l : lines) {
    bytes.append(l.data(), static_cast<qsizetype>(l.size()));
    bytes.append("\r\n", 2);
  }
  return bytes;
}

// The printer's whole sheet in device pixels.
QRect SheetPixels(QPrinter& printer) { return printer.pageLayout().fullRectPixels(printer.resolution()); }

// The painter's origin moved to the sheet's top-left corner (the printer's origin is the
// printable area's unless it prints the full page).
void OriginToSheet(QPainter& painter, QPrinter& printer) {
  painter.resetTransform();
  if (!printer.fullPage()) painter.translate(-printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
}

int ScreenDpi() {
  if (const QScreen* s = QGuiApplication::primaryScreen())
    return std::max(1, static_cast<int>(std::lround(s->logicalDotsPerInch())));
  return 96;
}

int PreviewDocumentImpl(QIODevice& markup, bool showProgress, IPrintPreview* wnd, bool precise,
                        const std::vector<std::string>* script) {
  IPrintPreview* w = wnd ? wnd : PrintPreviewWnd();
  QPrinter& printer = CurrentPrinter();
  if (!w || !printer.isValid()) {
    GLastError = Reason(w ? "ReasonNoPrinter" : "ReasonNoPreview");
    return mrCancel;
  }
  TRun run;
  if (!run.Start(markup, showProgress, &TPreviewProgressWnd::SetForPreview)) return mrCancel;
  if (script) w->SetScript(*script);
  GRender.hDevice = nullptr;
  w->SetPrecisePreview(precise);
  const QRect sheet = SheetPixels(printer);
  const double logY = std::max(1, printer.logicalDpiY());
  const int screen = ScreenDpi();
  const unsigned res =
      precise ? static_cast<unsigned>(std::clamp(printer.physicalDpiX(), 1, 600)) : static_cast<unsigned>(screen);
  GRender.uResolution = res;
  GRender.uPhysicalWidth = static_cast<unsigned>(std::floor(sheet.width() * res / logY));
  GRender.uPhysicalHeight = static_cast<unsigned>(std::floor(sheet.height() * res / logY));
  w->SetPage(static_cast<int>(std::floor(sheet.width() * screen / logY)),
             static_cast<int>(std::floor(sheet.height() * screen / logY)));
  w->SetRenderParams(&GRender);
  GRender.hCanvas = w->GetPageCanvas();
  GRender.bCountPages = true;
  GRender.lpPageBreakProc = [w](tvx::PAGEBREAKPARAMS& pb) {
    if (!Poll()) return false;
    pb.hCanvas = w->GetPageCanvas();
    return true;
  };
  if (!run.Paginate()) {
    w->SetRenderParams(nullptr);
    return mrCancel;
  }
  if (showProgress) PreviewProgressWnd().hide();
  w->SetRendObj(run.Obj());
  w->SetTitle(GTitle);
  // The window draws from the renderer object until it closes; the run ends after it.
  const int result = w->ShowModal();
  w->SetRendObj(0);
  w->SetRenderParams(nullptr);
  return result;
}

// Draws the page image the renderer saved last over the whole current PDF page.
bool AddLastPageImage(unsigned obj, QPainter& painter, const QRect& page) {
  const unsigned count = tvx::DocRend_GetSavedPagesFileCount(obj);
  if (count == 0) return true;
  std::string name;
  if (!tvx::DocRend_GetSavedPagesFiles(obj, count - 1, name)) return false;
  const QImage image(QString::fromStdString(std::string(TrimControl(name))));
  if (image.isNull()) return false;
  painter.drawImage(page, image);
  return true;
}

// Deletes the page image files the renderer saved.
void DeletePageFiles(unsigned obj) {
  const unsigned count = tvx::DocRend_GetSavedPagesFileCount(obj);
  for (unsigned i = 0; i < count; ++i) {
    std::string name;
    if (tvx::DocRend_GetSavedPagesFiles(obj, i, name))
      QFile::remove(QString::fromStdString(std::string(TrimControl(name))));
  }
}

// The folder the save dialog opens in before any save: the user's documents folder, else home.
QString FirstSaveFolder() {
  const QString documents = QString::fromStdString(tvx::kit::DocumentsFolder());
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// A file chosen in a folder that is not there is refused, saying so; true when the folder is there.
bool ChosenFolderThere(const std::string& file) {
  return tvx::kit::FileFolderThere(
      nullptr, QString::fromStdString(file), GTL_LngStr(kPreviewProgressSection, "SaveCaption"),
      [](const std::string& folder) { return GTL_LngStr(kPreviewProgressSection, "FolderMissing", folder); });
}

// The output file the save dialog gives; no value when the user cancels. It opens in the folder
// of the last save, else in the user's documents folder.
std::optional<std::string> AskForPDFPath(const std::string& fileName) {
  QString proposed = QString::fromStdString(ProposedPDFFileName(fileName, GTitle));
  proposed =
      (GLastSaveName.empty() ? QDir(FirstSaveFolder()) : QFileInfo(QString::fromStdString(GLastSaveName)).absoluteDir())
          .filePath(proposed);
  tvx::kit::IFileDialogs& dialogs = tvx::kit::KitServices().FileDialogs();
  std::optional<std::string> chosen =
      dialogs.SaveFileName(nullptr, GTL_LngStr(kPreviewProgressSection, "SaveCaption"), proposed.toStdString(),
                           GTL_LngStr(kPreviewProgressSection, "PdfFilter"));
  if (!chosen || chosen->empty() || !ChosenFolderThere(*chosen)) return std::nullopt;
  // The default extension; a file that only now gets its name is asked about like the dialog asks.
  if (QFileInfo(QString::fromStdString(*chosen)).suffix().isEmpty()) {
    *chosen += ".pdf";
    if (QFileInfo::exists(QString::fromStdString(*chosen)) &&
        tvx::kit::KitServices().MessageBoxes().Show(nullptr, GTL_LngStr(kPreviewProgressSection, "SaveCaption"),
                                                    GTL_LngStr(kPreviewProgressSection, "OverwriteQuestion", *chosen),
                                                    MB_YESNO | MB_ICONQUESTION) != IDYES)
      return std::nullopt;
  }
  GLastSaveName = *chosen;
  return chosen;
}

// The file a print into a file writes: the document's own name proposed in the folder the print
// dialog chose, a file that exists replaced only when the user says so; no value when the user
// cancels.
// The file a print into a file writes, asked in the save dialog: the document's own name in the
// folder of the previous file, the next free name when that is there. A file that is there is
// replaced only when the user says so ("Nie" the default); "Nie" brings the dialog back on the
// next free name.
std::optional<std::string> AskForPrintFilePath(const QString& previous, const std::string& fileName) {
  const QString folder = QFileInfo(previous).absoluteDir().path();
  std::string proposed = tvx::kit::NextFreeFileName(
      QDir(folder).filePath(QString::fromStdString(ProposedPDFFileName(fileName, GTitle))).toStdString());
  tvx::kit::IFileDialogs& dialogs = tvx::kit::KitServices().FileDialogs();
  for (;;) {
    std::optional<std::string> chosen =
        dialogs.SaveFileName(nullptr, GTL_LngStr(kPreviewProgressSection, "SaveCaption"), proposed,
                             GTL_LngStr(kPreviewProgressSection, "PdfFilter"), /*askOverwrite=*/false);
    if (!chosen || chosen->empty() || !ChosenFolderThere(*chosen)) return std::nullopt;
    if (QFileInfo(QString::fromStdString(*chosen)).suffix().isEmpty()) *chosen += ".pdf";
    if (!QFileInfo::exists(QString::fromStdString(*chosen)) ||
        tvx::kit::KitServices().MessageBoxes().Show(nullptr, GTL_LngStr(kPreviewProgressSection, "SaveCaption"),
                                                    GTL_LngStr(kPreviewProgressSection, "OverwriteQuestion", *chosen),
                                                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
      return chosen;
    proposed = tvx::kit::NextFreeFileName(*chosen);
  }
}

bool SaveDocumentToPDFImpl(QIODevice& markup, const std::string& fileName, TPDFParams& params, bool showProgress) {
  TRun run;
  if (!run.Start(markup, showProgress, &TPreviewProgressWnd::SetForPDF)) return false;
  std::string output = fileName;
  if (params.AskForPath) {
    std::optional<std::string> chosen = AskForPDFPath(fileName);
    if (!chosen) return false;
    params.UsersPath = *chosen;
    output = *chosen;
  }
  if (TrimControl(output).empty()) return run.Fail(Reason("ReasonNoFileName"));

  const bool graphics = params.AsGraphics;
  const unsigned res = params.Resolution ? params.Resolution : kDefaultGraphicsResolution;
  const bool landscape = params.Orientation == 1;
  const double widthMm = landscape ? params.PageHeight : params.PageWidth;
  const double heightMm = landscape ? params.PageWidth : params.PageHeight;
  if (widthMm <= 0 || heightMm <= 0) return run.Fail(Reason("ReasonNoPageSize"));
  int pixW = static_cast<int>(std::floor(widthMm * res / 25.4));
  int pixH = static_cast<int>(std::floor(heightMm * res / 25.4));
  GRender.hDevice = nullptr;
  GRender.uPhysicalWidth = static_cast<unsigned>(pixW);
  GRender.uPhysicalHeight = static_cast<unsigned>(pixH);
  GRender.uResolution = res;
  GRender.bCountPages = false;
  if (!run.Paginate()) return false;
  // A document laid out on a turned sheet (a wide report) gets its sheet turned in the file.
  QSizeF sheetMm(widthMm, heightMm);
  if (tvx::DocRend_IsLandscape(run.Obj()) != (widthMm > heightMm)) {
    sheetMm.transpose();
    std::swap(pixW, pixH);
  }

  // The PDF is made in memory and written whole: a failure leaves any earlier file as it was.
  QByteArray bytes;
  QBuffer pdf(&bytes);
  pdf.open(QIODevice::WriteOnly);
  QPdfWriter writer(&pdf);
  writer.setResolution(static_cast<int>(res));
  writer.setTitle(QString::fromStdString(GTitle));
  writer.setCreator(QStringLiteral("Tarvenix"));
  writer.setPageLayout(QPageLayout(QPageSize(sheetMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  const QRect pageRect = writer.pageLayout().fullRectPixels(static_cast<int>(res));

  // Graphics mode: the renderer's page images go into a private folder that goes with the run.
  std::optional<QTemporaryDir> pageDir;
  QImage bitmap;
  QPainter bitmapPainter;
  QPainter painter;
  struct TCleanUp {
    unsigned Obj;
    QPainter& Bitmap;
    QPainter& Pdf;
    std::optional<QTemporaryDir>& Dir;
    ~TCleanUp() {
      if (Bitmap.isActive()) Bitmap.end();
      if (Pdf.isActive()) Pdf.end();
      DeletePageFiles(Obj);
      if (Dir) Dir->remove();
    }
  } cleanUp{run.Obj(), bitmapPainter, painter, pageDir};

  const auto freshBitmap = [&]() {
    if (bitmapPainter.isActive()) bitmapPainter.end();
    bitmap = QImage(); // one page bitmap at a time
    bitmap = QImage(pixW, pixH, QImage::Format_RGB32);
    if (bitmap.isNull()) return false;
    bitmap.fill(Qt::white);
    return bitmapPainter.begin(&bitmap);
  };

  if (!painter.begin(&writer)) return run.Fail(Reason("ReasonPdfNotStarted", output));
  if (graphics) {
    pageDir.emplace(QDir(QDir::tempPath()).filePath(QStringLiteral("tarvenix-pages-XXXXXX")));
    if (!pageDir->isValid()) return run.Fail(Reason("ReasonNoTempFolder"));
    GRender.bSavePagesToFiles = true;
    GRender.bPageFileFormat = 2;
    GRender.lpPageSaveDir = pageDir->path().toStdString();
    if (!freshBitmap()) return run.Fail(Reason("ReasonNoMemory"));
    GRender.hCanvas = &bitmapPainter;
  } else {
    GRender.hCanvas = &painter;
  }

  std::string stepError;
  GRender.lpPageBreakProc = [&](tvx::PAGEBREAKPARAMS& pb) {
    if (!Poll()) return false;
    if (graphics) {
      if (!AddLastPageImage(run.Obj(), painter, pageRect)) {
        stepError = Reason("ReasonPageImage");
        return false;
      }
    }
    if (!writer.newPage()) {
      stepError = Reason("ReasonNoNewPdfPage", output);
      return false;
    }
    if (graphics) {
      if (!freshBitmap()) {
        stepError = Reason("ReasonNoMemory");
        return false;
      }
      pb.hCanvas = &bitmapPainter;
    } else {
      pb.hCanvas = &painter;
    }
    return true;
  };
  if (!tvx::DocRend_Render(run.Obj(), GRender))
    return run.Fail(stepError.empty() ? Reason("ReasonNotDrawn") : stepError);
  if (!Poll()) return false;
  if (graphics && !AddLastPageImage(run.Obj(), painter, pageRect)) return run.Fail(Reason("ReasonPageImage"));
  painter.end();
  // A document the user saves is readable by others as the files of other programs are, unless
  // the caller asks for less.
  std::string written = output;
  if (params.Staged) {
    written = CreateFileBeside(output);
    if (written.empty()) return run.Fail(Reason("ReasonPdfNotStarted", output));
  }
  if (!TryWriteWholeFile(written, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                         params.FileMode)) {
    // The reason in the GUI language, the system's own words after it.
    const std::string system = std::strerror(errno);
    if (params.Staged) std::remove(written.c_str());
    return run.Fail(Reason("ReasonPdfNotWritten", output) + " (" + system + ")");
  }
  if (params.Staged) params.StagedPath = written;
  GLastError.clear(); // a run refused meanwhile does not make this one fail
  return true;
}

// The system's print service through its client library, which the toolkit's own printing loads
// too; looked up once, when the first job goes out.
class TSystemPrintService final : public IPrintService {
public:
  QStringList Printers() override { return QPrinterInfo::availablePrinterNames(); }
  QString DefaultPrinter() override { return QPrinterInfo::defaultPrinterName(); }
  bool Submit(const TPrintJob& job, std::string& error) override {
    if (!Load()) {
      error = Reason("ReasonNoPrintService");
      return false;
    }
    std::vector<TOption> options;
    std::vector<std::string> texts{"copies", "1", "media", job.Media, "sides", job.Sides};
    if (job.Landscape) texts.insert(texts.end(), {"landscape", ""});
    for (const auto& [name, value] : job.Options) texts.insert(texts.end(), {name, value});
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2)
      if (!texts[i + 1].empty() || texts[i] == "landscape") options.push_back({texts[i].data(), texts[i + 1].data()});
    const int id = FPrintFile(job.Printer.c_str(), job.File.c_str(), job.Title.c_str(),
                              static_cast<int>(options.size()), options.data());
    if (id > 0) return true;
    const char* text = FLastErrorString ? FLastErrorString() : nullptr;
    error = text ? text : "";
    return false;
  }

  TQueueState QueueState(const std::string& printer) override {
    if (!Load() || !FNewRequest || !FAddString || !FDoRequest || !FFindAttribute || !FGetInteger || !FGetString ||
        !FDelete)
      return {};
    // The printer's attributes as the service has them now (its state, what stopped it).
    void* request = FNewRequest(kGetPrinterAttributes);
    if (!request) return {};
    const std::string uri = "ipp://localhost/printers/" + printer;
    FAddString(request, kOperationGroup, kUriTag, "printer-uri", nullptr, uri.c_str());
    void* response = FDoRequest(nullptr, request, "/");
    if (!response) return {};
    TQueueState state;
    if (void* attribute = FFindAttribute(response, "printer-state", kEnumTag))
      state.Stopped = FGetInteger(attribute, 0) == kStoppedState;
    if (state.Stopped) {
      if (void* message = FFindAttribute(response, "printer-state-message", kNoTag)) {
        const char* text = FGetString(message, 0, nullptr);
        state.Reason = text ? text : "";
      }
      if (void* reasons = FFindAttribute(response, "printer-state-reasons", kNoTag); state.Reason.empty() && reasons) {
        const char* text = FGetString(reasons, 0, nullptr);
        if (text && std::strcmp(text, "none") != 0) state.Reason = text;
      }
    }
    FDelete(response);
    return state;
  }

private:
  struct TOption {
    char* Name;
    char* Value;
  };
  // The client library's request and attribute values used here.
  static constexpr int kGetPrinterAttributes = 0x000B;
  static constexpr int kOperationGroup = 0x01;
  static constexpr int kNoTag = 0x00;
  static constexpr int kEnumTag = 0x23;
  static constexpr int kUriTag = 0x45;
  static constexpr int kStoppedState = 5; // the printer states: 3 idle, 4 printing, 5 stopped
  using TPrintFile = int (*)(const char*, const char*, const char*, int, TOption*);
  using TLastErrorString = const char* (*)();
  using TNewRequest = void* (*)(int);
  using TAddString = void* (*)(void*, int, int, const char*, const char*, const char*);
  using TDoRequest = void* (*)(void*, void*, const char*);
  using TFindAttribute = void* (*)(void*, const char*, int);
  using TGetInteger = int (*)(void*, int);
  using TGetString = const char* (*)(void*, int, const char**);
  using TDelete = void (*)(void*);
  bool Load() {
    if (FPrintFile) return true;
    if (FTried) return false;
    FTried = true;
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    FPrintFile = reinterpret_cast<TPrintFile>(dlsym(library, "cupsPrintFile"));
    FLastErrorString = reinterpret_cast<TLastErrorString>(dlsym(library, "cupsLastErrorString"));
    FNewRequest = reinterpret_cast<TNewRequest>(dlsym(library, "ippNewRequest"));
    FAddString = reinterpret_cast<TAddString>(dlsym(library, "ippAddString"));
    FDoRequest = reinterpret_cast<TDoRequest>(dlsym(library, "cupsDoRequest"));
    FFindAttribute = reinterpret_cast<TFindAttribute>(dlsym(library, "ippFindAttribute"));
    FGetInteger = reinterpret_cast<TGetInteger>(dlsym(library, "ippGetInteger"));
    FGetString = reinterpret_cast<TGetString>(dlsym(library, "ippGetString"));
    FDelete = reinterpret_cast<TDelete>(dlsym(library, "ippDelete"));
    return FPrintFile != nullptr;
  }
  bool FTried = false;
  TPrintFile FPrintFile = nullptr;
  TLastErrorString FLastErrorString = nullptr;
  TNewRequest FNewRequest = nullptr;
  TAddString FAddString = nullptr;
  TDoRequest FDoRequest = nullptr;
  TFindAttribute FFindAttribute = nullptr;
  TGetInteger FGetInteger = nullptr;
  TGetString FGetString = nullptr;
  TDelete FDelete = nullptr;
};

// The printer a job goes to: the one the user chose (kept in the settings) while the service has
// it, else the service's default, of which the user is told once; none when the service has
// neither (LastPrintError names the printer).
std::optional<std::string> PrinterForJob(const QPrinter& chosen) {
  IPrintService& service = PrintService();
  const TMySettings& settings = Settings();
  const std::string kept = settings.PrintToFile() ? std::string() : settings.PrinterName();
  const std::string wanted = !kept.empty() ? kept : chosen.printerName().toStdString();
  const QStringList printers = service.Printers();
  const QString fallback = service.DefaultPrinter();
  const std::string use = PrinterToUse(wanted, printers, printers.contains(fallback) ? fallback : QString());
  if (use.empty()) {
    GNotTaken = true;
    // The jobs for a printer that is gone went to the one it gave way to: that is the printer the
    // job was for.
    const std::string jobFor = GToldReplacement == wanted && !GReplacedBy.empty() ? GReplacedBy : wanted;
    GLastError = jobFor.empty() ? Reason("ReasonNoPrinter") : Reason("ReasonPrinterGone", jobFor);
    return std::nullopt;
  }
  if (use != wanted && !wanted.empty() && (GToldReplacement != wanted || GReplacedBy != use)) {
    // The user may stop the print here: nothing is printed and nothing more is told.
    if (tvx::kit::KitServices().MessageBoxes().Show(
            nullptr, GTL_LngStr(kPreviewProgressSection, "PrintCaption"),
            GTL_LngStr(kPreviewProgressSection, "PrinterReplaced", GTL_StrArgsA(wanted, use, use), 3),
            MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
      GLastError.clear();
      return std::nullopt;
    }
    GToldReplacement = wanted;
    GReplacedBy = use;
  }
  return use;
}

// The printer a job for the print service is drawn on: a PDF file with the chosen printer's
// sheet, margins, resolution and colour, of one copy.
std::unique_ptr<QPrinter> SpoolPrinter(QPrinter& chosen, const QString& file) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(file);
  printer->setResolution(chosen.resolution());
  printer->setPageLayout(chosen.pageLayout());
  printer->setFullPage(chosen.fullPage());
  printer->setColorMode(chosen.colorMode());
  printer->setCopyCount(1);
  return printer;
}

// What the printer dialog chose that the job's pages do not hold themselves: its options for the
// service, black and white, the last page first.
std::vector<std::pair<std::string, std::string>> ServiceOptionsOf(const QPrinter& printer) {
  std::vector<std::pair<std::string, std::string>> options = tvx::kit::PrinterDialogServiceOptions(printer);
  const auto add = [&options](const char* name, const char* value) {
    if (std::none_of(options.begin(), options.end(), [name](const auto& o) { return o.first == name; }))
      options.emplace_back(name, value);
  };
  if (printer.colorMode() == QPrinter::GrayScale) add("print-color-mode", "monochrome");
  if (printer.pageOrder() == QPrinter::LastPageFirst) add("outputorder", "reverse");
  return options;
}

std::string SidesOf(const QPrinter& printer) {
  switch (printer.duplex()) {
  case QPrinter::DuplexNone: return "one-sided";
  case QPrinter::DuplexAuto:
    return printer.pageLayout().orientation() == QPageLayout::Landscape ? "two-sided-short-edge"
                                                                        : "two-sided-long-edge";
  case QPrinter::DuplexLongSide: return "two-sided-long-edge";
  case QPrinter::DuplexShortSide: return "two-sided-short-edge";
  }
  return "one-sided";
}

// Tells that the job went to a stopped queue, where it waits; once a run of prints for a printer.
void TellStoppedQueue(const std::string& printer, const std::string& reason) {
  if (tvx::kit::InOutputRun() && !GToldStopped.insert(printer).second) return;
  const std::string why =
      reason.empty() ? std::string() : GTL_LngStr(kPreviewProgressSection, "PrinterStoppedReason", reason);
  tvx::kit::KitServices().MessageBoxes().Show(
      nullptr, GTL_LngStr(kPreviewProgressSection, "PrinterStoppedCaption"),
      GTL_LngStr(kPreviewProgressSection, "PrinterStopped", GTL_StrArgsA(printer, why), 2), MB_OK | MB_ICONWARNING);
}

// The runs of pages that begin past the printout's last page, as the user types them ("5, 7-8");
// empty when every run begins within it.
std::string PagesBeyond(const std::vector<tvx::kit::TPrinterPages>& ranges, unsigned pageCount) {
  std::string beyond;
  for (const tvx::kit::TPrinterPages& run : ranges) {
    if (run.First <= pageCount) continue;
    if (!beyond.empty()) beyond += ", ";
    beyond += std::to_string(run.First);
    if (run.Last > run.First) beyond += "-" + std::to_string(run.Last);
  }
  return beyond;
}

bool PrintDocumentRun(QIODevice& markup, bool showProgress, std::vector<tvx::kit::TPrinterPages> ranges,
                      const TPrintOptions& options) {
  GNotTaken = false;
  // Runs last, after the painter and the job below have let go of the printer.
  struct TRelease {
    ~TRelease() { ReleasePrinter(); }
  } release;
  const std::string& fileName = options.FileName;
  QPrinter& chosen = CurrentPrinter();
  // A print on a printer is drawn into a job file of its own and handed to the print service,
  // which must accept it; a print into a file is drawn by the printer itself.
  const bool intoFile = chosen.outputFormat() == QPrinter::PdfFormat && !chosen.outputFileName().isEmpty();
  std::string target;
  if (intoFile && !chosen.isValid()) {
    GLastError = Reason("ReasonNoPrinter");
    return false;
  }
  std::optional<QTemporaryDir> spoolDir;
  std::unique_ptr<QPrinter> spool;
  if (!intoFile) {
    std::optional<std::string> printer = PrinterForJob(chosen);
    if (!printer) return false;
    target = std::move(*printer);
    spoolDir.emplace(QDir(QDir::tempPath()).filePath(QStringLiteral("tarvenix-job-XXXXXX")));
    if (!spoolDir->isValid()) {
      GLastError = Reason("ReasonNoJobFile");
      return false;
    }
    spool = SpoolPrinter(chosen, spoolDir->filePath(QStringLiteral("job.pdf")));
  }
  QPrinter& printer = spool ? *spool : chosen;
  TRun run;
  if (!run.Start(markup, showProgress, &TPreviewProgressWnd::SetForPrinting)) return false;
  const std::string title = options.JobTitle.empty() ? GTitle : options.JobTitle;
  printer.setDocName(QString::fromStdString(title));
  // A print into a file never writes over the file of the document printed before.
  // The file the printer dialog took just before is the file written, asked once; in a run of
  // prints its folder takes the documents after it.
  const std::string dialogsFile = intoFile && tvx::kit::PrintToFileChoice().Chosen
                                      ? tvx::kit::TakePrintFile(printer.outputFileName().toStdString())
                                      : std::string();
  if (!dialogsFile.empty() && tvx::kit::InOutputRun() && GRunFolder.empty())
    GRunFolder = QFileInfo(QString::fromStdString(dialogsFile)).absolutePath().toStdString();
  if (intoFile && tvx::kit::PrintToFileChoice().Chosen && dialogsFile.empty()) {
    // A run of prints asks once: the documents after the first go into the folder chosen for it,
    // each under its own name, never over a file that is there.
    std::optional<std::string> file;
    if (tvx::kit::InOutputRun() && !GRunFolder.empty()) {
      file = tvx::kit::NextFreeFileName(QDir(QString::fromStdString(GRunFolder))
                                            .filePath(QString::fromStdString(ProposedPDFFileName(fileName, GTitle)))
                                            .toStdString());
    } else {
      file = AskForPrintFilePath(printer.outputFileName(), fileName);
      if (!file) {
        GLastError.clear();
        return false;
      }
      if (tvx::kit::InOutputRun()) GRunFolder = QFileInfo(QString::fromStdString(*file)).absolutePath().toStdString();
    }
    printer.setOutputFileName(QString::fromStdString(*file));
  }
  GRender.hDevice = &printer;
  GRender.bCountPages = true;
  if (!run.Paginate()) return false;
  // A document laid out on a turned sheet (a wide report) turns the printer's sheet for this job.
  const QPageLayout::Orientation before = printer.pageLayout().orientation();
  const bool landscape = tvx::DocRend_IsLandscape(run.Obj());
  const QRectF sheet = printer.pageLayout().fullRect(QPageLayout::Millimeter);
  if (landscape != (sheet.width() > sheet.height()))
    printer.setPageOrientation(before == QPageLayout::Landscape ? QPageLayout::Portrait : QPageLayout::Landscape);
  struct TOrientation {
    QPrinter& Printer;
    QPageLayout::Orientation Before;
    ~TOrientation() {
      if (Printer.pageLayout().orientation() != Before) Printer.setPageOrientation(Before);
    }
  } orientation{printer, before};
  QPainter painter;
  if (!painter.begin(&printer)) return run.Fail(Reason("ReasonJobNotStarted"));
  // A job that does not print to the end is aborted, so that nothing of it prints. The
  // toolkit's file and spooler engines cannot abort a begun job: a print into a file then has
  // its partial file removed.
  struct TJob {
    QPrinter& Printer;
    QPainter& Painter;
    bool Done = false;
    ~TJob() {
      const bool aborted = !Done && Printer.abort();
      if (Painter.isActive()) Painter.end();
      if (!Done && !aborted && Printer.outputFormat() == QPrinter::PdfFormat && !Printer.outputFileName().isEmpty())
        QFile::remove(Printer.outputFileName());
    }
  } job{printer, painter};
  OriginToSheet(painter, printer);

  GRender.hCanvas = &painter;
  std::string stepError;
  GRender.lpPageBreakProc = [&](tvx::PAGEBREAKPARAMS& pb) {
    if (!Poll()) return false;
    if (!printer.newPage()) {
      stepError = Reason("ReasonNoNewPage");
      return false;
    }
    OriginToSheet(painter, printer);
    pb.hCanvas = &painter;
    return true;
  };
  GRender.bCountPages = false;
  // Pages chosen past the printout's end are refused, named, before anything is printed; a run
  // that begins within the printout ends with it.
  const unsigned pageCount = tvx::DocRend_GetPageCount(run.Obj());
  if (const std::string beyond = PagesBeyond(ranges, pageCount); !beyond.empty())
    return run.Fail(
        GTL_LngStr(kPreviewProgressSection, "ReasonPagesBeyond", GTL_StrArgsA(beyond, std::to_string(pageCount)), 2));
  // The copies the dialog asks for are the pages again, one set after the other, in this one job.
  const unsigned sets = options.Sets ? options.Sets : PrinterCopies();
  for (unsigned set = 0; set < sets; ++set) {
    for (std::size_t r = 0; r < ranges.size(); ++r) {
      if (set > 0 || r > 0) {
        if (!printer.newPage()) return run.Fail(Reason("ReasonNoNewPage"));
        OriginToSheet(painter, printer);
        GRender.hCanvas = &painter;
      }
      GRender.uFirstPage = ranges[r].First;
      GRender.uLastPage = ranges[r].Last;
      if (!tvx::DocRend_RenderRange(run.Obj(), GRender))
        return run.Fail(stepError.empty() ? Reason("ReasonNotPrinted") : stepError);
      if (!Poll()) return false;
    }
  }
  if (showProgress) PreviewProgressWnd().hide();
  job.Done = true;
  if (!painter.end()) return run.Fail(Reason("ReasonNotFinished"));
  if (spool) {
    const TPrintJob sent{target,
                         spool->outputFileName().toStdString(),
                         title,
                         chosen.pageLayout().pageSize().key().toStdString(),
                         SidesOf(chosen),
                         spool->pageLayout().orientation() == QPageLayout::Landscape,
                         ServiceOptionsOf(chosen)};
    std::string error;
    if (!PrintService().Submit(sent, error)) {
      GNotTaken = true;
      return run.Fail(Reason("ReasonJobRefused", target) + ServiceDetail(error));
    }
    if (const TQueueState queue = PrintService().QueueState(target); queue.Stopped)
      TellStoppedQueue(target, std::string(TrimControl(queue.Reason)));
  }
  GLastError.clear();
  return true;
}

bool PrintDocumentImpl(QIODevice& markup, bool showProgress, unsigned firstPage, unsigned lastPage,
                       const TPrintOptions& options) {
  GLastError.clear();
  QPrinter& chosen = CurrentPrinter();
  tvx::kit::DropEndedPrinterDialogChoices(chosen);
  // The pages the printer dialog chose, for this print (or the run of prints) alone.
  std::vector<tvx::kit::TPrinterPages> ranges{{firstPage, lastPage}};
  const bool dialogPages = firstPage == 0 && lastPage == 0 && !tvx::kit::PrinterDialogPages(chosen).empty();
  if (dialogPages) ranges = tvx::kit::PrinterDialogPages(chosen);
  const bool printed = PrintDocumentRun(markup, showProgress, std::move(ranges), options);
  GCancelled = !printed && GLastError.empty();
  if (dialogPages && !tvx::kit::InOutputRun()) tvx::kit::ForgetPrinterDialogPages(CurrentPrinter());
  return printed;
}

} // namespace

IPrintPreview* PrintPreviewWnd() {
  const auto* wnd = tvx::Ports().Find(kPrintPreviewPort);
  return wnd ? *wnd : nullptr;
}

QPrinter& CurrentPrinter() {
  if (QPrinter* printer = ProvidedPrinter()) return *printer;
  if (!GDefaultPrinter) {
    GDefaultPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    GAppliedChoice.reset();
  }
  // The settings read at the start (or of another company) give the choice once they are there.
  if (TKeptPrinter kept = KeptPrinter();
      kept != GAppliedChoice && GDefaultPrinter->printerState() != QPrinter::Active) {
    ApplyKeptPrinter(*GDefaultPrinter, kept, /*replacing=*/GAppliedChoice.has_value());
    GAppliedChoice = std::move(kept);
  }
  return *GDefaultPrinter;
}

void ForgetCurrentPrinter() {
  GDefaultPrinter.reset();
  GAppliedChoice.reset();
  GToldReplacement.clear();
  GReplacedBy.clear();
  tvx::kit::ForgetPrinterDialogCopies();
}

IPrintService& PrintService() {
  static TSystemPrintService system;
  static IPrintService* const systemService = &system;
  return *tvx::Ports().Get(kPrintServicePort, systemService);
}

unsigned PrinterCopies() {
  QPrinter& printer = CurrentPrinter();
  // The dialog's copies were for the window it was opened for, which has closed.
  tvx::kit::DropEndedPrinterDialogChoices(printer);
  return static_cast<unsigned>(std::max(1, printer.copyCount()));
}

bool LastPrintNotTaken() { return GNotTaken; }
bool LastPrintCancelled() { return GCancelled; }

void EndPrintRun() {
  GToldStopped.clear();
  GRunFolder.clear();
  tvx::kit::ForgetPrinterDialogPages(CurrentPrinter());
}

std::string PrinterToUse(const std::string& kept, const QStringList& available, const QString& systemDefault) {
  const QString name = QString::fromStdString(kept);
  if (!name.isEmpty() && available.contains(name)) return kept;
  return systemDefault.toStdString();
}

void InstallPrinterSheetSource() {
  tvx::Ports().Provide<TPrinterSheetSource>(kPrinterSheetSourcePort, [] {
    QPrinter& printer = CurrentPrinter();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const auto dpi = static_cast<uint32_t>(printer.resolution());
    return TPrinterSheet{static_cast<uint32_t>(paper.width()), static_cast<uint32_t>(paper.height()), dpi, dpi};
  });
}

bool PrintDocument(QIODevice& markup, bool showProgress, unsigned firstPage, unsigned lastPage,
                   const std::string& fileName) {
  return PrintDocumentImpl(markup, showProgress, firstPage, lastPage, {fileName, {}, 0});
}

bool PrintDocument(const std::vector<std::string>& markup, bool showProgress, unsigned firstPage, unsigned lastPage,
                   const std::string& fileName) {
  QByteArray bytes = JoinLines(markup);
  QBuffer buffer(&bytes);
  return PrintDocumentImpl(buffer, showProgress, firstPage, lastPage, {fileName, {}, 0});
}

bool PrintDocument(const std::vector<std::string>& markup, bool showProgress, const TPrintOptions& options) {
  QByteArray bytes = JoinLines(markup);
  QBuffer buffer(&bytes);
  return PrintDocumentImpl(buffer, showProgress, 0, 0, options);
}

bool PrintDocument(const std::string& markup, bool showProgress, unsigned firstPage, unsigned lastPage) {
  return PrintDocument(std::vector<std::string>{markup}, showProgress, firstPage, lastPage);
}

int PreviewDocument(QIODevice& markup, bool showProgress, IPrintPreview* wnd, bool precise) {
  return PreviewDocumentImpl(markup, showProgress, wnd, precise, nullptr);
}

int PreviewDocument(const std::vector<std::string>& markup, bool showProgress, IPrintPreview* wnd, bool precise) {
  QByteArray bytes = JoinLines(markup);
  QBuffer buffer(&bytes);
  return PreviewDocumentImpl(buffer, showProgress, wnd, precise, &markup);
}

int PreviewDocument(const std::string& markup, bool showProgress, IPrintPreview* wnd, bool precise) {
  return PreviewDocument(std::vector<std::string>{markup}, showProgress, wnd, precise);
}

bool SaveDocumentToPDF(QIODevice& markup, const std::string& fileName, TPDFParams& params, bool showProgress) {
  return SaveDocumentToPDFImpl(markup, fileName, params, showProgress);
}

bool SaveDocumentToPDF(const std::vector<std::string>& markup, const std::string& fileName, TPDFParams& params,
                       bool showProgress) {
  QByteArray bytes = JoinLines(markup);
  QBuffer buffer(&bytes);
  return SaveDocumentToPDFImpl(buffer, fileName, params, showProgress);
}

bool SaveDocumentToPDF(const std::string& markup, const std::string& fileName, TPDFParams& params, bool showProgress) {
  return SaveDocumentToPDF(std::vector<std::string>{markup}, fileName, params, showProgress);
}

void InitPDFParams(TPDFParams& params) {
  params.Orientation = 0;
  params.PageWidth = 210;
  params.PageHeight = 297;
  params.Resolution = 300;
  params.AsGraphics = false;
  params.AskForPath = false;
}

void InitPDFParamsFromPrinter(TPDFParams& params) {
  QPrinter& printer = CurrentPrinter();
  const QPageLayout layout = printer.pageLayout();
  const bool landscape = layout.orientation() == QPageLayout::Landscape;
  // The sheet as the printer reports it (turned in landscape), in whole millimetres.
  const QRectF sheet = layout.fullRect(QPageLayout::Millimeter);
  const auto w = static_cast<std::uint32_t>(std::lround(sheet.width()));
  const auto h = static_cast<std::uint32_t>(std::lround(sheet.height()));
  params.Orientation = landscape ? 1 : 0;
  params.PageWidth = landscape ? h : w;
  params.PageHeight = landscape ? w : h;
  params.Resolution = 300;
  params.AsGraphics = false;
  params.AskForPath = false;
}

std::string ProposedPDFFileName(const std::string& fileName, const std::string& title) {
  // A document's number names the file: its slashes cannot stand in a file name.
  if (!TrimControl(fileName).empty()) return GetSafeFileName(fileName) + ".pdf";
  return GetSafeFileName(title) + ".pdf";
}

const std::string& LastPrintError() { return GLastError; }
