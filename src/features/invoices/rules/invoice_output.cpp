// The invoice output port: its accessor and the null output used until the invoice documents'
// module installs the real one.
#include "features/invoices/rules/invoice_output.h"

#include "core/data/stock_managing_record.h"
#include "core/objects/object_exceptions.h"

#include <utility>

namespace tvx::invoicebase {

namespace {

// Makes the markup, outputs nothing.
class TNoOutput : public IInvoiceOutput {
public:
  bool CheckPaperSize() override { return true; }
  bool MakeMarkup(const Qmdataspace::TBasicInvoice& document, const TInvoiceCopies& copies,
                  const TInvoiceTemplate* layout, TMarkup& markup) override {
    return tvx::print::MakeInvoiceMarkup(document, copies, layout, markup);
  }
  bool Print(const TMarkup&, bool, const std::string&) override { return false; }
  bool Preview(const TMarkup&) override { return false; }
  bool SaveToPdf(const TMarkup&, const std::string&, tvx::TPdfOutput&) override { return false; }
  void SignPdf(const tvx::TPdfSignRequest&) override {}
  void PrintPaymentDocumentsWithParent(const Qmdataspace::TBasicInvoice&) override {}
};

} // namespace

IInvoiceOutput& InvoiceOutput() {
  static TNoOutput none;
  static IInvoiceOutput* const noneOutput = &none;
  return *tvx::Ports().Get(kInvoiceOutputPort, noneOutput);
}

} // namespace tvx::invoicebase
