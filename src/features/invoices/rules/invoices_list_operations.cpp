// Deleting, marking documents as paid and drawing goods dispatched notes for the invoices list.
#include "features/invoices/rules/invoices_list_operations.h"

#include "core/base/prompter.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/data/sale_document.h"
#include "core/data/stock_managing_record.h"
#include "core/docrules/document_defaults.h"
#include "core/network/client.h"
#include "core/objects/cols_range.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_requests.h"
#include "core/objects/program_services.h"
#include "features/invoices/rules/batch_output.h"

#include <exception>
#include <memory>
#include <utility>

using namespace Qmdataspace;

namespace tvx::invoiceslist {

namespace {

// The store's access mode that reads an object for editing: it stays locked until unlocked.
constexpr uint32_t kLoadLocked = 1;

std::vector<Network::TDocumentRef> DocumentRefs(const std::vector<TListedRef>& documents) {
  std::vector<Network::TDocumentRef> refs;
  refs.reserve(documents.size());
  for (const TListedRef& d : documents) refs.push_back({d.Kind, d.Id});
  return refs;
}

// Unlocks the object on a way out that a failure already takes: the failure goes on, not the
// unlock's own.
void UnlockQuietly(const TBasicDataObject& object) noexcept {
  try {
    UnlockObject(object);
  } catch (...) {
  }
}

// The steps of drawing a note on the loaded, locked sale document.
bool DrawFromLoaded(TSaleDocument& document, TGoodsDispatchedNote& note, tvx::IPrompter& prompter, QWidget* parent) {
  tvx::IProgramServices& program = tvx::ProgramServices();
  TBasicInvoiceData& part = *document.InvoiceData();
  if (part.SourceId.Value() != 0 && part.SourceKind.Value() != 0) {
    prompter.Error(kInvoicesListSection, "ErrorInvoiceAlreadyAttachedToInventory");
    return false;
  }
  if (part.DispatchAccepted.Value()) {
    prompter.Error(kInvoicesListSection, "ErrorInvoiceWithAcceptedDispatch");
    return false;
  }
  auto* lines = dynamic_cast<TStockManagingRecordsListBase*>(document.Lines());
  if (lines) lines->RefreshStockInfo();
  if (!lines || lines->CountStockManaged() == 0) {
    prompter.Error(kInvoicesListSection, "ErrorNoStockManagedProducts");
    return false;
  }
  lines->RefreshStockInfo();
  tvx::rules::InitGoodsDispatchedNote(note, /*customer=*/nullptr, /*products=*/nullptr);
  document.FillGoodsDispatchedNote(note);
  program.ShowDocumentWindow(note, parent);
  if (note.Id() == 0 || DocumentKindOf(note.Data()->DocumentType.Value()) != dkGoodsDispatchedNote) return false;
  part.SourceKind.SetValue(ToNumber(dkGoodsDispatchedNote));
  part.SourceId.SetValue(note.Id());
  TSmartColsRange all;
  all.Include(0);
  document.SetChangedColumns(all);
  UpdateObject(document);
  // The link is in the store; the storage file is written at once, as after the other operations
  // that change stored documents (a failure warns the user there).
  program.SaveDataFile(/*silent=*/false);
  return true;
}

} // namespace

void DeleteListedDocuments(const std::vector<TListedRef>& documents, bool withSlips,
                           const std::function<void()>& afterwards) {
  Network::TClient& client = Network::Client();
  try {
    for (const TListedRef& d : documents) {
      // The cash slips and transfer forms (unless deleted with it) and the fiscal receipts of the
      // document are unlinked and stay stored.
      if (!withSlips) client.DetachPaymentDocuments(d.ObjectType, d.Id);
      client.DetachFiscalReceipts(d.ObjectType, d.Id);
      DeleteDataObjects(d.ObjectType, {d.Id}, 1);
    }
  } catch (...) {
    if (afterwards) afterwards();
    throw;
  }
  if (afterwards) afterwards();
}

std::vector<std::pair<std::string, std::string>> MakeFullyPaidItems(const std::vector<TListedRef>& documents) {
  return Network::FullyPaidItems(DocumentRefs(documents));
}

void MakeDocumentsFullyPaid(const std::vector<TListedRef>& documents) {
  (void)Network::Client().MakeFullyPaid(DocumentRefs(documents));
}

bool DrawGoodsDispatchedNote(const TListedRef& ref, tvx::IPrompter& prompter, QWidget* parent) {
  TGoodsDispatchedNote note;
  note.Data()->DocumentType.SetValue(ToNumber(dkGoodsDispatchedNote));
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(ref.ObjectType, /*withoutParts=*/false);
  auto* document = dynamic_cast<TSaleDocument*>(made.get());
  if (!document || !document->InvoiceData()) return false;
  document->SetId(ref.Id);
  bool drawn = false;
  try {
    LoadObject(*document, kLoadLocked);
    drawn = DrawFromLoaded(*document, note, prompter, parent);
  } catch (...) {
    UnlockQuietly(*document);
    throw;
  }
  UnlockObject(*document);
  return drawn;
}

} // namespace tvx::invoiceslist
