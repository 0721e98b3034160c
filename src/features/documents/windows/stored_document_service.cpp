// The document windows' service over the store, the server's client, the rules of a save and the
// document factory.
#include "features/documents/windows/stored_document_service.h"

#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/sale_document.h"
#include "core/data/stock_managing_record.h"
#include "core/docrules/auto_payments.h"
#include "core/objects/object_requests.h"
#include "features/documents/rules/document_sending.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_factory.h"
#include "ui/kit/app_services.h"
#include "ui/kit/object_base_wnd.h"

using namespace Qmdataspace;

namespace tvx::docshared {

namespace {

// Carries out what the document windows ask for by handing each request to the object requests,
// the rules of a save, the document factory or the program's services. It keeps no data of its
// own, so calls do not depend on each other through it; changes happen in the objects passed in or
// behind the functions called. What it adds is translation: narrowing an invoice to a sale
// document, choosing the lock of a load, and turning a window's result into yes or no. Windows see
// only the interface, and StoredDocumentService hands out the one instance.
class TStoredDocumentService final : public IDocumentService {
public:
  void Load(TBasicDataObject& object, uint32_t id, bool forEditing) override {
    // The id goes into the object first, because LoadObject gets no id and takes the object alone.
    object.SetId(id);
    LoadObject(object, forEditing ? kLoadForEditing : kLoadWithoutLock);
  }
  void Insert(TBasicDataObject& object) override { InsertObject(object); }
  void Update(TBasicDataObject& object) override { UpdateObject(object); }
  // Id 0 stands for no object and is answered without asking the store.
  bool Exists(TObjectType objectType, uint32_t id) override { return id != 0 && DataObjectExists(objectType, id); }

  // A document that is not a sale document (a correction, a daily report) gets none of them.
  bool AutoCreateTransferForm(TBasicInvoice& document) override {
    // The cast gives null for an invoice that is not a sale document; the answer is then false and
    // the rule is not called.
    auto* sale = dynamic_cast<TSaleDocument*>(&document);
    return sale && tvx::rules::AutoCreateTransferForm(*sale);
  }
  bool AutoMarkPaid(TBasicInvoice& document) override {
    auto* sale = dynamic_cast<TSaleDocument*>(&document);
    return sale && tvx::rules::AutoMarkSaleDocumentPaid(*sale);
  }
  bool AutoCreatePaymentReceipt(TBasicInvoice& document) override {
    auto* sale = dynamic_cast<TSaleDocument*>(&document);
    return sale && tvx::rules::AutoCreatePaymentReceipt(*sale);
  }

  void AutoSaveToDictionary(const TBasicDataObject& object, bool add) override {
    tvx::kit::AppServices().AutoSaveToDictionary(object, add);
  }
  bool SaveDataFile(bool silent) override { return tvx::kit::AppServices().SaveDataFile(silent); }

  void RefreshStock(TStockManagingRecordsListBase& lines) override { lines.RefreshStockInfo(); }
  void ReleaseStock(TStockManagingRecordsListBase& lines, uint32_t historyLimit) override {
    lines.ApplyToStock(/*receive=*/false, historyLimit);
  }
  uint32_t ShowGoodsDispatchedNote(TBasicDocument& note, QWidget* parent) override {
    return tvx::factory::ShowDocumentWindow(note, tvx::factory::DocumentWindow(dkGoodsDispatchedNote), parent);
  }

  bool DocumentWindowExists(TDocumentKind kind) override { return tvx::kit::AppServices().HasDocumentWindow(kind); }
  bool ShowSlipWindow(TBasicDocument& slip, QWidget* parent) override {
    const TBasicDocumentData* data = slip.Data();
    // A slip without data, or a kind without a window, gives null here and false below; a result
    // of 0 from the window is false as well.
    TObjectBaseWnd* window = data ? tvx::factory::DocumentWindow(DocumentKindOf(data->DocumentType.Value())) : nullptr;
    return window && tvx::factory::ShowDocumentWindow(slip, window, parent) != 0;
  }
  bool NewFiscalReceipt(const TBasicInvoice& invoice, QWidget* parent) override {
    return tvx::factory::NewFiscalReceipt(&invoice, nullptr, parent) != 0;
  }

  void FillEmailer(tvx::TEmailMessage& message) override { tvx::factory::FillEmailerFromSettings(message); }
  std::string DocumentTypeName(TDocumentKind kind) override { return tvx::factory::DocumentTypeName(kind); }
  std::string DocumentFileName(const TBasicDocument& document) override {
    return tvx::factory::DocumentFileName(document);
  }
};

} // namespace

IDocumentService& StoredDocumentService() {
  // Built at the first call, once even if threads race for it, and kept until the program ends, so
  // the returned reference stays valid.
  static TStoredDocumentService service;
  return service;
}

} // namespace tvx::docshared
