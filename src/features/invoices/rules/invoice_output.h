// What the invoice windows, and the batch output of the invoices list, ask of the printing:
// the paper check, an invoice-family document's markup, printing, preview, PDF files, signing,
// and the payment documents printed with their invoice. The invoice documents' module fills it over
// the print pipeline; tests fill their own.
#pragma once

#include "core/basics/port_registry.h"
#include "core/markup/document_markup.h"
#include "core/markup/printed_copies.h"
#include "core/objects/document_kind.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qmdataspace {
class TBasicInvoice;
} // namespace Qmdataspace

namespace tvx {
struct TPdfOutput;
struct TPdfSignRequest;
} // namespace tvx

class TInvoiceTemplate;

namespace tvx::invoicebase {

using TMarkup = std::vector<std::string>;

// How an invoice-family document is printed: the copies mode (0 to 6) and further copies.
using TInvoiceCopies = tvx::print::TInvoiceCopies;

// A print of an invoice-family document: its job (the kind and number name it) and the copies it
// makes of those the document and the printer dialog ask for (one original).
using TInvoicePrintJob = tvx::print::TDocumentPrintJob;
using tvx::print::PrintedCopies;
using tvx::print::TPrintedCopies;

class IInvoiceOutput {
public:
  virtual ~IInvoiceOutput() = default;
  // The current printer's page is at least A5; otherwise its error was shown and false.
  virtual bool CheckPaperSize() = 0;
  // The document's markup in its print language with the layout template (null: the settings'
  // invoice template); false, with `markup` empty, when it could not be made.
  virtual bool MakeMarkup(const Qmdataspace::TBasicInvoice& document, const TInvoiceCopies& copies,
                          const TInvoiceTemplate* layout, TMarkup& markup) = 0;
  // Prints every page (a progress window when asked); false when not printed to the end. A print
  // into a file proposes `fileName` (the document's file name; empty: its number).
  virtual bool Print(const TMarkup& markup, bool showProgress, const std::string& fileName) = 0;
  // Prints as Print does, the job named and its pages going out as the job says.
  virtual bool PrintJob(const TMarkup& markup, const TInvoicePrintJob& job) {
    return Print(markup, /*showProgress=*/true, job.FileName);
  }
  // The copies the printer dialog asks for ("Liczba kopii"), at least 1.
  virtual unsigned PrinterCopies() { return 1; }
  // The preview; true when the user asked to print from it.
  virtual bool Preview(const TMarkup& markup) = 0;
  // Writes the PDF file; false when it was not written.
  virtual bool SaveToPdf(const TMarkup& markup, const std::string& fileName, tvx::TPdfOutput& params) = 0;
  // Signs the PDF file of the request; a failure raises an exception with its message.
  virtual void SignPdf(const tvx::TPdfSignRequest& request) = 0;
  // The document's cash slips and transfer forms marked to print with it.
  virtual void PrintPaymentDocumentsWithParent(const Qmdataspace::TBasicInvoice& document) = 0;
};

// The output provided (not owned).
inline constexpr tvx::TPortKey<IInvoiceOutput*> kInvoiceOutputPort{"InvoiceOutput"};
// The output the windows use; until one is provided (and in place of null), a null output that
// makes the markup, passes the paper check and outputs nothing (every output answers false).
IInvoiceOutput& InvoiceOutput();

} // namespace tvx::invoicebase
