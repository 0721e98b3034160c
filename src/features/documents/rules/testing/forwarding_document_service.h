// Tests: a document service that hands every request to another one (the stored one, a fake), so
// that a test overrides the few it scripts or makes fail; it is the provided service for its lifetime.
#pragma once

#include "core/objects/document_kind.h"
#include "features/documents/rules/document_service.h"

namespace tvx::docshared::testing {

// Puts itself into the port registry on construction, takes itself out on destruction, and in
// between passes each call with its arguments and result unchanged to the service it wraps. The
// wrapped service is held by reference and not owned, so it must outlive this object. Callers that
// look the service up through the port reach the overrides of a derived class, because the
// registered pointer has the interface type and the calls are virtual. SaveDataFile also keeps a
// count that a test can read.
class TForwardingDocumentService : public tvx::docshared::IDocumentService {
public:
  explicit TForwardingDocumentService(tvx::docshared::IDocumentService& inner) : FInner(inner) {
    // Registration happens while the base part is being built. A call arriving before the derived
    // constructor has started would therefore run the plain forwarding version and not the
    // override.
    tvx::Ports().Provide<tvx::docshared::IDocumentService*>(tvx::docshared::kDocumentServicePort, this);
  }
  // This runs after the derived class's destructor, so the port still points here while the
  // derived members are being destroyed.
  ~TForwardingDocumentService() override { tvx::Ports().Withdraw(tvx::docshared::kDocumentServicePort); }
  // A copy would not be registered itself, yet its destructor would withdraw the port while the
  // original is still in use.
  TForwardingDocumentService(const TForwardingDocumentService&) = delete;
  TForwardingDocumentService& operator=(const TForwardingDocumentService&) = delete;

  void Load(TBasicDataObject& object, uint32_t id, bool forEditing) override { FInner.Load(object, id, forEditing); }
  void Insert(TBasicDataObject& object) override { FInner.Insert(object); }
  void Update(TBasicDataObject& object) override { FInner.Update(object); }
  bool Exists(TObjectType objectType, uint32_t id) override { return FInner.Exists(objectType, id); }
  bool AutoCreateTransferForm(Qmdataspace::TBasicInvoice& document) override {
    return FInner.AutoCreateTransferForm(document);
  }
  bool AutoMarkPaid(Qmdataspace::TBasicInvoice& document) override { return FInner.AutoMarkPaid(document); }
  bool AutoCreatePaymentReceipt(Qmdataspace::TBasicInvoice& document) override {
    return FInner.AutoCreatePaymentReceipt(document);
  }
  void AutoSaveToDictionary(const TBasicDataObject& object, bool add) override {
    FInner.AutoSaveToDictionary(object, add);
  }
  bool SaveDataFile(bool silent) override {
    // Counted before the call, so a save that returns false or throws is counted too. An override
    // that does not call this version leaves the count as it was.
    ++DataFileSaves;
    return FInner.SaveDataFile(silent);
  }
  void RefreshStock(Qmdataspace::TStockManagingRecordsListBase& lines) override { FInner.RefreshStock(lines); }
  void MatchProducts(Qmdataspace::TStockManagingRecordsListBase& lines, bool takeRates) override {
    FInner.MatchProducts(lines, takeRates);
  }
  void ReleaseStock(Qmdataspace::TStockManagingRecordsListBase& lines, uint32_t historyLimit) override {
    FInner.ReleaseStock(lines, historyLimit);
  }
  uint32_t ShowGoodsDispatchedNote(Qmdataspace::TBasicDocument& note, QWidget* parent) override {
    return FInner.ShowGoodsDispatchedNote(note, parent);
  }
  bool DocumentWindowExists(Qmdataspace::TDocumentKind kind) override { return FInner.DocumentWindowExists(kind); }
  bool ShowSlipWindow(Qmdataspace::TBasicDocument& slip, QWidget* parent) override {
    return FInner.ShowSlipWindow(slip, parent);
  }
  bool NewFiscalReceipt(const Qmdataspace::TBasicInvoice& invoice, QWidget* parent) override {
    return FInner.NewFiscalReceipt(invoice, parent);
  }
  void FillEmailer(tvx::TEmailMessage& message) override { FInner.FillEmailer(message); }
  std::string DocumentTypeName(Qmdataspace::TDocumentKind kind) override { return FInner.DocumentTypeName(kind); }
  std::string DocumentFileName(const Qmdataspace::TBasicDocument& document) override {
    return FInner.DocumentFileName(document);
  }

  int DataFileSaves = 0;

private:
  tvx::docshared::IDocumentService& FInner;
};

} // namespace tvx::docshared::testing
