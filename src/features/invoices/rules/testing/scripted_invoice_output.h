// Tests: an invoice output that makes the real markup, answers the paper check and the outputs as
// a test sets them and keeps what it was asked to print; it is the provided output for its lifetime.
#pragma once

#include "features/invoices/rules/invoice_output.h"

#include <string>
#include <vector>

namespace tvx::invoicebase::testing {

class TScriptedInvoiceOutput : public IInvoiceOutput {
public:
  TScriptedInvoiceOutput() { tvx::Ports().Provide<IInvoiceOutput*>(kInvoiceOutputPort, this); }
  ~TScriptedInvoiceOutput() override { tvx::Ports().Withdraw(kInvoiceOutputPort); }
  TScriptedInvoiceOutput(const TScriptedInvoiceOutput&) = delete;
  TScriptedInvoiceOutput& operator=(const TScriptedInvoiceOutput&) = delete;

  bool CheckPaperSize() override { return PaperFits; }
  bool MakeMarkup(const Qmdataspace::TBasicInvoice& document, const TInvoiceCopies& copies,
                  const TInvoiceTemplate* layout, TMarkup& markup) override {
    ++Markups;
    return tvx::print::MakeInvoiceMarkup(document, copies, layout, markup);
  }
  bool Print(const TMarkup& markup, bool, const std::string& fileName) override {
    Printed.push_back(markup);
    PrintedNames.push_back(fileName);
    return PrintResult;
  }
  bool Preview(const TMarkup& markup) override {
    Previewed.push_back(markup);
    return PrintFromPreview;
  }
  bool SaveToPdf(const TMarkup&, const std::string& fileName, tvx::TPdfOutput&) override {
    Pdfs.push_back(fileName);
    return PdfResult;
  }
  void SignPdf(const tvx::TPdfSignRequest&) override { ++Signed; }
  void PrintPaymentDocumentsWithParent(const Qmdataspace::TBasicInvoice&) override { ++PaymentDocumentPrints; }

  bool PaperFits = true;
  bool PrintResult = true;
  bool PrintFromPreview = false;
  bool PdfResult = true;
  int Markups = 0;
  int Signed = 0;
  int PaymentDocumentPrints = 0;
  std::vector<TMarkup> Printed;
  std::vector<std::string> PrintedNames; // the file name each print proposed
  std::vector<TMarkup> Previewed;
  std::vector<std::string> Pdfs;
};

} // namespace tvx::invoicebase::testing
