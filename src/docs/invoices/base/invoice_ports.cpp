// The ports of the invoice windows: their accessors and the null service and output used until
// the invoice documents' module installs the real ones.
#include "data/stock_managing_record.h"
#include "docs/invoices/base/invoice_document_service.h"
#include "docs/invoices/base/invoice_output.h"
#include "docs/invoices/base/invoice_payments_call.h"
#include "objects/object_exceptions.h"

#include <utility>

namespace tvx::invoicebase {

namespace {

// Every request fails, as a store that is not there would.
class TNoDocumentService : public IInvoiceDocumentService {
public:
  // Loading and storing throw instead of returning quietly, so a caller cannot take an unsaved
  // document for a saved one.
  void Load(TBasicDataObject&, uint32_t, bool) override { Fail(); }
  void Insert(TBasicDataObject&) override { Fail(); }
  void Update(TBasicDataObject&) override { Fail(); }
  // Questions and optional steps answer false, zero or empty instead of throwing, so a window can
  // carry on without them.
  bool Exists(TObjectType, uint32_t) override { return false; }
  bool AutoCreateTransferForm(Qmdataspace::TBasicInvoice&) override { return false; }
  bool AutoMarkPaid(Qmdataspace::TBasicInvoice&) override { return false; }
  bool AutoCreatePaymentReceipt(Qmdataspace::TBasicInvoice&) override { return false; }
  // Silent, and with no result to tell the caller that nothing was saved.
  void AutoSaveToDictionary(const TBasicDataObject&, bool) override {}
  bool SaveDataFile(bool) override { return false; }
  void ReloadListsAfterSave() override {}
  void ReloadInventoryList() override {}
  void ReloadFiscalReceiptsList() override {}
  void RefreshStock(Qmdataspace::TStockManagingRecordsListBase&) override { Fail(); }
  // Replaces the interface's default, which would refresh the lines, with the same failure as the
  // other stock requests.
  void MatchProducts(Qmdataspace::TStockManagingRecordsListBase&, bool) override { Fail(); }
  void ReleaseStock(Qmdataspace::TStockManagingRecordsListBase&, uint32_t) override { Fail(); }
  uint32_t ShowGoodsDispatchedNote(Qmdataspace::TBasicDocument&, QWidget*) override { return 0; }
  bool DocumentWindowExists(Qmdataspace::TDocumentKind) override { return false; }
  bool ShowSlipWindow(Qmdataspace::TBasicDocument&, QWidget*) override { return false; }
  bool NewFiscalReceipt(const Qmdataspace::TBasicInvoice&, QWidget*) override { return false; }
  void FillEmailer(tvx::kit::TEmailMessage&) override {}
  std::string DocumentTypeName(Qmdataspace::TDocumentKind) override { return {}; }
  std::string DocumentFileName(const Qmdataspace::TBasicDocument&) override { return {}; }

private:
  // Marked noreturn because control never comes back to the caller; the exception is the same
  // database error for each failing request.
  [[noreturn]] static void Fail() { throw EDatabaseError("The invoice windows have no document service."); }
};

// Makes the markup, outputs nothing.
class TNoOutput : public IInvoiceOutput {
public:
  // True lets a caller go on to making the markup, which works without a printer.
  bool CheckPaperSize() override { return true; }
  bool MakeMarkup(const Qmdataspace::TBasicInvoice& document, const TInvoiceCopies& copies,
                  const TInvoiceTemplate* layout, TMarkup& markup) override {
    return tvx::print::MakeInvoiceMarkup(document, copies, layout, markup);
  }
  // False tells the caller that no page was printed; preview and PDF saving answer in the same
  // way.
  bool Print(const TMarkup&, bool) override { return false; }
  bool Preview(const TMarkup&) override { return false; }
  bool SaveToPdf(const TMarkup&, const std::string&, tvx::kit::TPdfOutput&) override { return false; }
  void SignPdf(const tvx::kit::TPdfSignRequest&) override {}
  void PrintPaymentDocumentsWithParent(const Qmdataspace::TBasicInvoice&) override {}
};

} // namespace

// The default for services that do not override it: the lines refresh their own fiscal data, and
// takeRates is handed on unchanged.
void IInvoiceDocumentService::MatchProducts(Qmdataspace::TStockManagingRecordsListBase& lines, bool takeRates) {
  lines.RefreshFiscalInfo(takeRates);
}

IInvoiceDocumentService& InvoiceDocumentService() {
  // Static because a reference to it may be returned and must outlive the call. The port is looked
  // up on each call, so a service installed later is found by the next caller; code that keeps the
  // reference would miss it.
  static TNoDocumentService none;
  static IInvoiceDocumentService* const noneService = &none;
  return *tvx::Ports().Get(kInvoiceDocumentServicePort, noneService);
}

IInvoiceOutput& InvoiceOutput() {
  static TNoOutput none;
  // The fallback pointer is static as well, so it stays valid after the call returns.
  static IInvoiceOutput* const noneOutput = &none;
  return *tvx::Ports().Get(kInvoiceOutputPort, noneOutput);
}

} // namespace tvx::invoicebase
