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
#include <QPointer>
#include <QPrinter>
#include <QStandardPaths>
#include <QWindow>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>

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

} // namespace

TPrintToFile& PrintToFileChoice() {
  static TPrintToFile choice;
  return choice;
}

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
  bool Ended() const { return FEnded || !FWindow; }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == FWindow && event->type() == QEvent::Hide) FEnded = true;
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

bool PrinterDialogCopiesHold() {
  std::unique_ptr<TDialogCopiesWatch>& copies = DialogCopies();
  if (!copies || !copies->Ended()) return true;
  copies.reset();
  return false;
}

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
  // The print dialog names the file it proposes after the printer's document name, dropping one
  // extension; the job's own name is given again by every print.
  const QString jobName = printer.docName();
  const std::string name = TrimControl(fileName).empty() ? jobName.toStdString() : fileName;
  if (!TrimControl(name).empty()) printer.setDocName(QString::fromStdString(GetSafeFileName(name) + ".pdf"));
  const bool confirmed = KitServices().PrinterSetup().Setup(owner, printer);
  printer.setDocName(jobName);
  if (!confirmed) return false;
  KeepPrinterChoice(printer);
  QWidget* window = copiesFor ? copiesFor : owner;
  DialogCopies().reset();
  if (window) DialogCopies() = std::make_unique<TDialogCopiesWatch>(window->window());
  return true;
}

IDocumentPrinting& DocumentPrinting() {
  static TNoPrinting none;
  static IDocumentPrinting* const nonePrinting = &none;
  return *tvx::Ports().Get(kDocumentPrintingPort, nonePrinting);
}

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

std::string MakeProposedFolder(const std::string& folder) {
  std::error_code error;
  if (folder.empty() || std::filesystem::exists(folder, error)) return {};
  if (std::filesystem::path(folder).lexically_normal() != std::filesystem::path(DocumentsFolder()).lexically_normal())
    return {};
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return {};
  return std::strerror(errno);
}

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
  const int fd = mkstemps(name.data(), 4); // created for the user only (0600)
  if (fd < 0) return {};
  ::close(fd);
  return name;
}

void StoreChanged() { AppServices().StoreChanged(); }

} // namespace tvx::kit
