// The invoice windows' output over the print pipeline and the signer.
#include "features/invoices/windows/kinds/printed_invoice_output.h"

#include "core/base/document_mail.h"
#include "core/data/basic_invoice.h"
#include "core/markup/document_markup.h"
#include "core/markup/generator_helpers.h"
#include "features/documents/windows/document_factory.h"
#include "features/documents/windows/payment_document_factory.h"
#include "features/invoices/rules/invoice_output.h"
#include "ui/kit/document_output.h"

using namespace Qmdataspace;
using namespace tvx::invoicebase;

namespace tvx::invoicewindows {

namespace {

// Adapts the invoice windows' output interface to the markup builder, the document printing
// service, the payment document factory and the mail service's signer. It keeps no state: markup
// made by MakeMarkup is handed back by the caller to be printed, previewed or saved. The two
// printing methods report a failure to the user themselves before returning false, while the
// others pass their result on without a report.
class TPrintedInvoiceOutput final : public IInvoiceOutput {
public:
  bool CheckPaperSize() override { return CheckInvoicePaperSize(); }
  bool MakeMarkup(const TBasicInvoice& document, const TInvoiceCopies& copies, const TInvoiceTemplate* layout,
                  TMarkup& markup) override {
    return tvx::print::MakeInvoiceMarkup(document, copies, layout, markup);
  }
  // The progress flag is ignored; the printing service gets only the markup and the file name. On
  // false the user has already been told, so a caller that reports again would show the failure
  // twice.
  bool Print(const TMarkup& markup, bool /*showProgress*/, const std::string& fileName) override {
    if (tvx::kit::DocumentPrinting().Print(markup, fileName)) return true;
    tvx::kit::ReportDocumentOutputFailure(/*pdf=*/false);
    return false;
  }
  bool PrintJob(const TMarkup& markup, const TInvoicePrintJob& job) override {
    if (tvx::factory::PrintDocumentJob(tvx::kit::DocumentPrinting(), markup, job)) return true;
    tvx::kit::ReportDocumentOutputFailure(/*pdf=*/false);
    return false;
  }
  unsigned PrinterCopies() override { return tvx::kit::DocumentPrinting().PrinterCopies(); }
  bool Preview(const TMarkup& markup) override {
    // Only a result of exactly 1 counts as success; any other value becomes false.
    return tvx::kit::DocumentPrinting().Preview(markup, nullptr, false) == 1;
  }
  bool SaveToPdf(const TMarkup& markup, const std::string& fileName, tvx::TPdfOutput& params) override {
    return tvx::kit::DocumentPrinting().SaveToPdf(markup, fileName, params);
  }
  void SignPdf(const tvx::TPdfSignRequest& request) override { tvx::DocumentMail().SignPdf(request); }
  void PrintPaymentDocumentsWithParent(const TBasicInvoice& document) override {
    tvx::factory::PrintPaymentDocumentsWithParent(document);
  }
};

} // namespace

IInvoiceOutput& PrintedInvoiceOutput() {
  // Built on the first call and kept until the program ends; callers share it by reference and
  // must not delete it.
  static TPrintedInvoiceOutput output;
  return output;
}

} // namespace tvx::invoicewindows
