// The invoice output port: its accessor and the null output used until the invoice documents'
// module installs the real one.
#include "features/invoices/rules/invoice_output.h"

#include "core/data/stock_managing_record.h"
#include "core/markup/invoice_script.h"
#include "core/objects/object_exceptions.h"

#include <algorithm>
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

TPrintedCopies PrintedCopies(const TInvoiceCopies& copies, unsigned printerCopies) {
  if (printerCopies <= 1) return {copies, 1};
  switch (copies.Mode) {
  case cmOriginalAndCopies: {
    // The original and its copies (at least one) make one set.
    const uint32_t set = 1 + std::max<uint32_t>(copies.Count, 1);
    return {{cmOriginalAndCopies, set * printerCopies - 1}, 1};
  }
  case cmOriginal: return {{cmOriginalAndCopies, printerCopies - 1}, 1};
  default: return {copies, printerCopies};
  }
}

IInvoiceOutput& InvoiceOutput() {
  static TNoOutput none;
  static IInvoiceOutput* const noneOutput = &none;
  return *tvx::Ports().Get(kInvoiceOutputPort, noneOutput);
}

} // namespace tvx::invoicebase
