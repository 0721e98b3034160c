// What the edit windows need of the outside for their document outputs: printing, preview and
// PDF files (filled by the print library at start-up), the unkept e-mail attachment file and the
// "store changed" hook. The PDF switches of an output are the core's (core/base/pdf_output.h), as
// are the send, signature and password windows with the sender and the PDF signer, and the secrets
// remembered for the run (core/base/document_mail.h).
#pragma once

#include "core/base/document_mail.h"
#include "core/base/pdf_output.h"
#include "core/basics/port_registry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class IPrintPreview;
class QPrinter;
class QWidget;

namespace tvx::kit {

// The PDF switches of one output (the core's, core/base/pdf_output.h).
using tvx::TPdfOutput;

// Whether the user chose, in the printer setup dialog, to print into a file (the printer's output
// file then names the folder). The file the dialog took (after its own question about replacing
// one there) is the file the next print writes, without asking again; each document printed after
// it asks for its own file.
struct TPrintToFile {
  bool Chosen = false;
  std::string Taken; // the dialog's file, not yet printed into
};
TPrintToFile& PrintToFileChoice();
// The file the printer dialog took for the print that follows it, given up once: empty when the
// print is to ask for its file (none taken, or the printer prints into another one now).
std::string TakePrintFile(const std::string& printersFile);

// The copies set in the printer dialog hold for the prints made from the window it was opened for,
// while that window is open; once it closed, every print starts from its document's own copies
// (one of the printer's). False once that window closed (the dialog's copies are then to be
// given up); true while it is open or no dialog set copies for a window.
bool PrinterDialogCopiesHold();
// Forgets the window the dialog's copies were set for (the printer made anew).
void ForgetPrinterDialogCopies();
// Once the window the printer dialog was opened for has closed, gives up what the dialog set for
// its prints: the copies (one again), the page range (every page) and the choices the print
// service applies (pages per sheet, ...).
void DropEndedPrinterDialogChoices(QPrinter& printer);
// A run of pages the printer dialog chose, 1-based.
struct TPrinterPages {
  unsigned First = 0, Last = 0;
};
// The pages the printer dialog chose ("od 2 do 3", or "1-2, 5"), in order; none: every page.
std::vector<TPrinterPages> PrinterDialogPages(const QPrinter& printer);
// Gives up the dialog's page range: the next print prints every page, and the dialog shows so.
void ForgetPrinterDialogPages(QPrinter& printer);
// The choices of the printer dialog that the system's print service applies to the job (pages per
// sheet, the page set, the job's hold, priority and banners, the printer's own options), as the
// service names them; those the program sets itself (copies, sheet, sides, range) left out.
std::vector<std::pair<std::string, std::string>> PrinterDialogServiceOptions(const QPrinter& printer);

// A run of prints, one document after another (a list's batch): while one lives, a page range
// chosen in the printer dialog serves every print of the run, and what the print service tells
// of a printer is told once. The run ends with the last one alive.
class TOutputRun {
public:
  TOutputRun();
  ~TOutputRun();
  TOutputRun(const TOutputRun&) = delete;
  TOutputRun& operator=(const TOutputRun&) = delete;
};
bool InOutputRun();

// The printer setup dialog on the printer; when the user confirms it, the choice (the printer,
// or printing into a file) is the print-to-file choice and is kept in the settings, so that the
// next start prints where the user chose. True when confirmed. A print into a file chosen there
// is proposed under `fileName` (the document's file name, without ".pdf"; empty: the printer's
// document name), a name of its own: never the folders a number's slashes would make.
// The copies set there hold for the prints of `copiesFor`'s window (the owner's when null): a
// command's own dialog that closes before its prints names the window they are made from.
bool SetUpPrinter(QWidget* owner, QPrinter& printer, const std::string& fileName = {}, QWidget* copiesFor = nullptr);
// The window a command's dialog is shown over (its transient parent, TPopupParent), the dialog's
// own window when none.
QWidget* WindowShownOver(QWidget* dialog);
// Keeps the printer's choice as SetUpPrinter does.
void KeepPrinterChoice(const QPrinter& printer);

// The print library's document outputs as the kit reaches them.
class IDocumentPrinting {
public:
  virtual ~IDocumentPrinting() = default;
  // Whether PDF files can be made on this system.
  virtual bool CanMakePdf() = 0;
  // Prints every page under a progress window; false when not printed to the end. A print into a
  // file proposes `fileName` (the document's file name, without ".pdf"; empty: the title's).
  virtual bool Print(const std::vector<std::string>& script, const std::string& fileName) = 0;
  bool Print(const std::vector<std::string>& script) { return Print(script, {}); }
  // Prints as Print does, the job named `jobTitle` in the print queue (empty: the document's title)
  // and its pages going out `sets` times one after the other (0: as many times as the printer
  // dialog's copies). The print service always gets one copy.
  virtual bool PrintJob(const std::vector<std::string>& script, const std::string& fileName,
                        const std::string& jobTitle, unsigned sets) {
    static_cast<void>(jobTitle);
    static_cast<void>(sets);
    return Print(script, fileName);
  }
  // The copies the printer dialog asks for ("Liczba kopii"), at least 1.
  virtual unsigned PrinterCopies() { return 1; }
  // Whether the last Print failed because no printer took its job (the printer is gone, the
  // print service does not run or refused the job).
  virtual bool PrintNotTaken() { return false; }
  // Whether the last Print printed nothing because the user cancelled it (a run of prints ends).
  virtual bool PrintCancelled() { return false; }
  // A run of prints (TOutputRun) ended: what served the run alone is given up.
  virtual void RunEnded() {}
  // The preview under a progress window: 1 when the user chose to print from it.
  virtual int Preview(const std::vector<std::string>& script, IPrintPreview* window, bool precise) = 0;
  // Writes the PDF under a progress window; false when not written (a cancelled save dialog too).
  virtual bool SaveToPdf(const std::vector<std::string>& script, const std::string& fileName, TPdfOutput& params) = 0;
  // The printer the documents go to.
  virtual QPrinter& Printer() = 0;
  // Why the last Print, Preview or SaveToPdf failed; empty when it did not or the user cancelled.
  virtual std::string LastError() { return {}; }
};

// The outputs provided (the print pipeline's; not owned).
inline constexpr tvx::TPortKey<IDocumentPrinting*> kDocumentPrintingPort{"DocumentPrinting"};
// The outputs provided; until then (and in place of null), a null output that outputs nothing and
// fails.
IDocumentPrinting& DocumentPrinting();
// After a failed Print (pdf false) or SaveToPdf (pdf true) of a document: its reason in an error
// box; nothing when the user cancelled. A print no printer took offers the printer dialog
// ("Drukarka..."), in which the user may choose another.
void ReportDocumentOutputFailure(bool pdf, QWidget* owner = nullptr);

// The user's documents folder, which the program proposes for the files it keeps.
std::string DocumentsFolder();
// Makes the folder (for the user only) when it is missing and is the documents folder the
// program proposed: a folder the user typed, and mistyped, is never made. Empty when the folder
// is there or was made, else why it could not be made (the system's text).
std::string MakeProposedFolder(const std::string& folder);

// The next name free in the file's folder: the file itself when it is not there, else its name
// with " (1)", " (2)", ... before the extension.
std::string NextFreeFileName(const std::string& file);

// A new empty file of the user's temporary folder for an attachment that is not kept, readable
// by the user only; empty when none could be made.
std::string MakeTemporaryPdfFile();

// Called after a window stored or deleted objects: the program services' StoreChanged (the
// program writes the storage file).
void StoreChanged();

} // namespace tvx::kit
