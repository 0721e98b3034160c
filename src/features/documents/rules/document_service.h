// What the document windows ask of the store and the application shell: loading and storing their
// document, the number clash, the automatic payment documents, the dictionary copies, the stock and
// fiscal requests and the storage file. A port of the program's registry: the invoice documents'
// module provides it; tests provide their own.
#pragma once

#include "core/basics/date_time.h"
#include "core/basics/port_registry.h"
#include "core/objects/document_kind.h"
#include "core/objects/object_types.h"
#include "core/objects/program_services.h"

#include <cstdint>
#include <string>

class QWidget;
class TBasicDataObject;

namespace Qmdataspace {
class TBasicDocument;
class TBasicInvoice;
class TStockManagingRecordsListBase;
} // namespace Qmdataspace

namespace tvx {
struct TEmailMessage;
} // namespace tvx

namespace tvx::docshared {

class IDocumentService {
public:
  virtual ~IDocumentService() = default;

  // --- the document in the store (failures raise the store's exceptions)
  // Loads the stored object of its type with the id into `object`; `forEditing` locks it for
  // this window (the lock goes when the window is cancelled or stores it).
  virtual void Load(TBasicDataObject& object, uint32_t id, bool forEditing) = 0;
  // Stores a new object; its id is set.
  virtual void Insert(TBasicDataObject& object) = 0;
  // Updates the stored object by its changed columns (column 0: every column).
  virtual void Update(TBasicDataObject& object) = 0;
  virtual bool Exists(TObjectType objectType, uint32_t id) = 0;

  // --- the automatic payment documents of a new document; each answers whether it added one
  // (never for a document that is not a sale document: it has no payment terms to follow)
  virtual bool AutoCreateTransferForm(Qmdataspace::TBasicInvoice& document) = 0;
  virtual bool AutoMarkPaid(Qmdataspace::TBasicInvoice& document) = 0;
  virtual bool AutoCreatePaymentReceipt(Qmdataspace::TBasicInvoice& document) = 0;

  // --- after a save
  // A copy of the customer or product (its changed columns say which) in its dictionary; `add`
  // stores the object alone, without its parts.
  virtual void AutoSaveToDictionary(const TBasicDataObject& object, bool add) = 0;
  // Writes the storage file; unless silent a failure warns the user. False on a failure.
  virtual bool SaveDataFile(bool silent) = 0;
  // A window or an editor stored or deleted objects: the program writes the storage file (the
  // program services' StoreChanged unless a test says otherwise). After each write the open lists
  // follow what the store changed; no window names them.
  virtual void StoreChanged();

  // --- stock
  // The lines' stock data from the server.
  virtual void RefreshStock(Qmdataspace::TStockManagingRecordsListBase& lines) = 0;
  // The lines' products matched by name with the stored products: their fiscal flag and fiscal
  // name, with `takeRates` also their VAT rate. By default the lines ask the server themselves.
  virtual void MatchProducts(Qmdataspace::TStockManagingRecordsListBase& lines, bool takeRates);
  // Takes the lines' goods out of stock; `historyLimit` 0: no limit. A failure raises and moves
  // nothing.
  virtual void ReleaseStock(Qmdataspace::TStockManagingRecordsListBase& lines, uint32_t historyLimit) = 0;
  // Shows the goods dispatched note in its window as a document it stores on OK; its id after
  // OK, else 0.
  virtual uint32_t ShowGoodsDispatchedNote(Qmdataspace::TBasicDocument& note, QWidget* parent) = 0;

  // --- payment documents
  // Whether the program has an edit window for documents of the kind (a cash slip, a transfer
  // form, a fiscal receipt): a command that would open one is offered only while it has.
  virtual bool DocumentWindowExists(Qmdataspace::TDocumentKind kind) = 0;
  // Shows a cash slip or transfer form of the document in its edit window (by its kind), which
  // stores it on OK; true after OK.
  virtual bool ShowSlipWindow(Qmdataspace::TBasicDocument& slip, QWidget* parent) = 0;

  // Shows the document (a fiscal receipt made elsewhere, a document from outside) in the edit
  // window of its kind, which stores it on OK; its id after OK, else 0 (the program services' by
  // default).
  virtual uint32_t ShowDocumentWindow(Qmdataspace::TBasicDocument& document, QWidget* parent);

  // --- fiscal receipts
  // Opens the fiscal receipt window on a receipt made from the invoice; true when it was stored.
  virtual bool NewFiscalReceipt(const Qmdataspace::TBasicInvoice& invoice, QWidget* parent) = 0;

  // --- mail
  // The SMTP account, read receipt and priority of the settings.
  virtual void FillEmailer(tvx::TEmailMessage& message) = 0;

  // --- texts
  // The kind's name in the GUI language.
  virtual std::string DocumentTypeName(Qmdataspace::TDocumentKind kind) = 0;
  // The document's PDF file name (number and buyer's NIP, made safe).
  virtual std::string DocumentFileName(const Qmdataspace::TBasicDocument& document) = 0;
};

// The service provided (not owned).
inline constexpr tvx::TPortKey<IDocumentService*> kDocumentServicePort{"DocumentService"};
// The service the windows use; until one is provided (and in place of null), a null service whose
// every request fails with EDatabaseError (and whose queries answer nothing).
IDocumentService& DocumentService();

} // namespace tvx::docshared
