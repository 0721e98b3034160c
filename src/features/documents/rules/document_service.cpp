// The document service port: its accessor and the null service used until the invoice documents'
// module installs the real one.
#include "features/documents/rules/document_service.h"

#include "core/data/stock_managing_record.h"
#include "core/objects/object_exceptions.h"

namespace tvx::docshared {

namespace {

// Every request fails, as a store that is not there would.
class TNoDocumentService : public IDocumentService {
public:
  // Loading and storing raise instead of returning quietly, so a caller cannot take an unfilled or
  // unsaved object for a finished one.
  void Load(TBasicDataObject&, uint32_t, bool) override { Fail(); }
  void Insert(TBasicDataObject&) override { Fail(); }
  void Update(TBasicDataObject&) override { Fail(); }
  bool Exists(TObjectType, uint32_t) override { return false; }
  bool AutoCreateTransferForm(Qmdataspace::TBasicInvoice&) override { return false; }
  bool AutoMarkPaid(Qmdataspace::TBasicInvoice&) override { return false; }
  bool AutoCreatePaymentReceipt(Qmdataspace::TBasicInvoice&) override { return false; }
  void AutoSaveToDictionary(const TBasicDataObject&, bool) override {}
  // Reports the failure by its result alone: no warning is shown here, even when silent is false.
  bool SaveDataFile(bool) override { return false; }
  // Overrides the forwarding default, so without a provided service the program services are not
  // told of the change.
  void StoreChanged() override {}
  uint32_t ShowDocumentWindow(Qmdataspace::TBasicDocument&, QWidget*) override { return 0; }
  void RefreshStock(Qmdataspace::TStockManagingRecordsListBase&) override { Fail(); }
  // Replaces the base version as well, which would otherwise let the lines refresh themselves.
  void MatchProducts(Qmdataspace::TStockManagingRecordsListBase&, bool) override { Fail(); }
  void ReleaseStock(Qmdataspace::TStockManagingRecordsListBase&, uint32_t) override { Fail(); }
  uint32_t ShowGoodsDispatchedNote(Qmdataspace::TBasicDocument&, QWidget*) override { return 0; }
  // No kind has a window here, so commands that depend on this answer are not offered.
  bool DocumentWindowExists(Qmdataspace::TDocumentKind) override { return false; }
  bool ShowSlipWindow(Qmdataspace::TBasicDocument&, QWidget*) override { return false; }
  bool NewFiscalReceipt(const Qmdataspace::TBasicInvoice&, QWidget*) override { return false; }
  void FillEmailer(tvx::TEmailMessage&) override {}
  std::string DocumentTypeName(Qmdataspace::TDocumentKind) override { return {}; }
  std::string DocumentFileName(const Qmdataspace::TBasicDocument&) override { return {}; }

private:
  [[noreturn]] static void Fail() { throw EDatabaseError("The invoice windows have no document service."); }
};

} // namespace

void IDocumentService::MatchProducts(Qmdataspace::TStockManagingRecordsListBase& lines, bool takeRates) {
  lines.RefreshFiscalInfo(takeRates);
}

void IDocumentService::StoreChanged() { tvx::ProgramServices().StoreChanged(); }

uint32_t IDocumentService::ShowDocumentWindow(Qmdataspace::TBasicDocument& document, QWidget* parent) {
  return tvx::ProgramServices().ShowDocumentWindow(document, parent);
}

// The port is looked up on every call, so a service provided later is used from the next call on,
// while a reference kept from before still points to the earlier one. The null service is static,
// so a reference to it outlives the call. The fallback is held as a pointer because the port's
// value type is a pointer.
IDocumentService& DocumentService() {
  static TNoDocumentService none;
  static IDocumentService* const noneService = &none;
  return *tvx::Ports().Get(kDocumentServicePort, noneService);
}

} // namespace tvx::docshared
