// The fiscal receipt window's rules: its interface and the goods dispatched note of a receipt.
#include "features/fiscal/rules/fiscal_receipt_rules.h"

#include "core/base/text_lookup.h"
#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/goods_notes.h"
#include "core/data/product.h"
#include "core/docrules/document_defaults.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"

namespace tvx::fiscalwindows {

using namespace Qmdataspace;

namespace {

// True for empty text as well, since no other character is found in either case.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

} // namespace

// Pads to six digits, so 42 gives "000042", while 1234567 stays whole. The length test also keeps
// the unsigned subtraction from wrapping round.
std::string PaddedReceiptNumber(int64_t number) {
  std::string text = std::to_string(number);
  if (text.size() < 6) text.insert(0, 6 - text.size(), '0');
  return text;
}

TReceiptInterface ReceiptInterface(const TFiscalReceipt& receipt, const std::string& invoiceNumber, bool printedUnsaved,
                                   bool noteWindowShowing) {
  TReceiptInterface state;
  // A receipt without data is treated as unprinted, unnumbered and not linked to an invoice.
  const TFiscalReceiptData* data = receipt.ReceiptData();
  const bool printed = data && data->Printed.Value();
  const int32_t number = data ? data->OrdinalNumber.Value() : 0;
  state.SeqNo = number != 0 ? PaddedReceiptNumber(number) : "???";
  state.Printed = GTL_LngStr("NUMBERS", printed ? "Yes" : "No");
  state.Invoice = invoiceNumber.empty() ? GTL_LngStr("NUMBERS", "No") : invoiceNumber;
  state.Editable = !printed;
  // Printing locks editing, yet saving stays possible while the printed state itself is not
  // stored.
  state.SaveEnabled = !printed || printedUnsaved;
  state.InvoiceEnabled = (!data || data->DocumentId.Value() == 0) && !noteWindowShowing;
  state.CancelKey = printed ? "BClose" : "BCancel";
  return state;
}

// True for a receipt with no lines or only deleted ones, so HasProducts has to answer whether
// there is anything to print.
bool AllProductsFiscal(const TFiscalReceipt& receipt) {
  const TFiscalReceiptRecordsList* lines = receipt.Records();
  if (!lines) return true;
  for (uint32_t i = 0; i < lines->Count(); ++i) {
    const TRegInvoiceRecordBase* line = lines->RecordAt(i);
    if (!line || line->Deleted()) continue;
    const TProduct* product = line->Product();
    // A line without a product fails too, as does a fiscal product whose fiscal name is only white
    // space.
    if (!product || !product->Fiscal.Value() || Blank(product->FiscalName.Value())) return false;
  }
  return true;
}

// Null means the note may be made. The first matching reason wins, so a linked invoice is reported
// even when a note exists as well.
const char* GoodsNoteRefusal(const TFiscalReceipt& receipt) {
  const TFiscalReceiptData* data = receipt.ReceiptData();
  if (data && data->DocumentId.Value() != 0) return "ErrorReceiptInvoiceAssociated";
  const TBasicInvoiceData* part = receipt.InvoiceData();
  if (part && part->SourceId.Value() != 0) return "ErrorGDNAlreadyExists";
  if (part && part->DispatchAccepted.Value()) return "ErrorStocksAlreadyUpdated";
  return nullptr;
}

// The note gets its type before its defaults, and the receipt's content only after they succeed;
// on false nothing has been copied from the receipt.
bool PrepareGoodsDispatchedNote(TFiscalReceipt& receipt, TGoodsDispatchedNote& note) {
  if (!note.Data()) return false;
  if (TFiscalReceiptRecordsList* lines = receipt.Records()) lines->RefreshStockInfo();
  note.Data()->DocumentType.SetValue(ToNumber(dkGoodsDispatchedNote));
  if (!tvx::rules::InitGoodsDispatchedNote(note, nullptr, nullptr)) return false;
  receipt.FillGoodsDispatchedNote(note);
  return true;
}

void LinkGoodsDispatchedNote(TFiscalReceipt& receipt, const TGoodsDispatchedNote& note) {
  TBasicInvoiceData* part = receipt.InvoiceData();
  // An id of 0 would read as no link, so such a note leaves the receipt untouched.
  if (!part || note.Id() == 0) return;
  // The old pair is kept for the failure path below.
  const TDocumentKind kind = DocumentKindOf(part->SourceKind.Value());
  const uint32_t id = part->SourceId.Value();
  part->SourceKind.SetValue(ToNumber(dkGoodsDispatchedNote));
  part->SourceId.SetValue(note.Id());
  TSmartColsRange columns;
  columns.Include(BASICINVOICEDATA_SOURCE_ID);
  columns.Include(BASICINVOICEDATA_SOURCE_KIND);
  part->SetChangedColumns(columns);
  try {
    UpdateObject(*part);
  } catch (...) {
    // Without restoring the pair, a failed update would leave a source id in memory and
    // GoodsNoteRefusal would reject the next attempt.
    part->SourceKind.SetValue(ToNumber(kind));
    part->SourceId.SetValue(id);
    throw;
  }
}

bool HasProducts(const TFiscalReceipt& receipt) {
  const TFiscalReceiptRecordsList* lines = receipt.Records();
  return lines && lines->CountNotDeleted() > 0;
}

} // namespace tvx::fiscalwindows
