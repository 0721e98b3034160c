// Selects 88-91: the CSV lists of goods dispatched and received notes and their corrections, one
// row per note or per line; a note without lines gives one row with empty line columns.
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_ids.h"
#include "core/objects/server_errors.h"
#include "core/queries/csv_document_rows.h"
#include "core/queries/select_executor.h"
#include "core/storage/db_storage.h"

#include <array>

namespace Queries {

namespace {

using namespace Qmdataspace;

// Lists goods notes and their corrections with two column lists that serve four selects. A note
// and its correction share a table and a runner, so the select id is what separates them: the
// runner turns it into a document kind and filters by that. The columns are declared first, then
// the table is checked, and WriteCsvRows writes the rows. The column functions are static lists
// built on first use, as in the invoice lists.
const TBasicDataObject* InventoryPartOf(const TCsvRow& row) { return row.InventoryPart; }

TCsvColumn AcceptedColumn() {
  return PartColumn(INVENTORYDOCUMENTDATA_ACCEPTED, ctBoolean, "INVENTORYDOCUMENTDATA_ACCEPTED", InventoryPartOf);
}

// The recipient's ids, types and keys are three parallel groups in the order name, address, NIP,
// and must be kept in step. The note's totals and currency stand before the line columns and
// repeat on each row of the same note.
const TCsvColumns& DispatchedNoteColumns() {
  static const TCsvColumns columns = JoinColumns({
      NumberAndIssueDate(),
      IssuerColumns(),
      PartyColumns({{GDN_RECIPIENT_NAME, GDN_RECIPIENT_ADDRESS, GDN_RECIPIENT_NIP},
                    {ctVarchar, ctVarchar, ctVarchar},
                    {"GDN_RECIPIENT_NAME", "GDN_RECIPIENT_ADDRESS", "GDN_RECIPIENT_NIP"}},
                   RecipientOf),
      TotalColumns(
          {GDN_NET_VALUE, GDN_TAX_AMOUNT, GDN_GROSS_VALUE, "GDN_NET_VALUE", "GDN_TAX_AMOUNT", "GDN_GROSS_VALUE"}),
      {CurrencyColumn(GDN_CURRENCY, "GDN_CURRENCY"), AcceptedColumn()},
      InvoiceLineColumns({GDNRECORD_PRODUCT, GDNRECORD_QUANTITY, GDNRECORD_NET_AMOUNT, GDNRECORD_TAX_AMOUNT,
                          GDNRECORD_GROSS_AMOUNT, "GDNRECORD_PRODUCT", "GDNRECORD_QUANTITY", "GDNRECORD_NET_AMOUNT",
                          "GDNRECORD_TAX_AMOUNT", "GDNRECORD_GROSS_AMOUNT"}),
  });
  return columns;
}

// Carries no amounts: the line columns are product, quantity and unit. The supplier's address is
// declared ctText, where the dispatched list declares its recipient's address ctVarchar.
const TCsvColumns& ReceivedNoteColumns() {
  static const TCsvColumns columns = JoinColumns({
      NumberAndIssueDate(),
      IssuerColumns(),
      // The supplier is held in the recipient's place.
      PartyColumns({{GRN_SUPPLIER_NAME, GRN_SUPPLIER_ADDRESS, GRN_SUPPLIER_NIP},
                    {ctVarchar, ctText, ctVarchar},
                    {"GRN_SUPPLIER_NAME", "GRN_SUPPLIER_ADDRESS", "GRN_SUPPLIER_NIP"}},
                   RecipientOf),
      {
          AcceptedColumn(),
          ProductNameColumn(GRNSIMPLERECORD_PRODUCT, "GRNSIMPLERECORD_PRODUCT"),
          QuantityColumn(GRNSIMPLERECORD_QUANTITY, "GRNSIMPLERECORD_QUANTITY"),
          UnitColumn(),
      },
  });
  return columns;
}

// The notes of the select's kind, numbered or not; a store without the notes' table fails.
template <const TCsvColumns& (*Columns)(), TObjectType Table>
void RunInventoryCsvList(TSelectContext& context) {
  const TDeclaredColumns<TCsvRow> columns(context, Columns());
  // A null container means the store lacks the table. The request then ends with
  // ERROR_DBQUERY_FAILED, which a client can tell apart from a list that merely has no rows.
  if (!context.Storage.ContainerByType(Table)) throw EServerError(ERROR_DBQUERY_FAILED);
  // Without the kind, the list of notes and the list of their corrections would return the same
  // documents, as both read the same table.
  const TDataPartFilter filter{{SelectIdToDocumentKind(ToNumber(context.SelectId()))}};
  WriteCsvRows(context, Table, filter, TNoLinesRow::EmptyLine, columns);
}

// The correction entries repeat the instantiations of the plain notes, so the function can't know
// from its template arguments which list it serves. A new entry also needs a kind in
// SelectIdToDocumentKind.
const std::array<TSelectBlock, 4> kCsvInventoryBlocks = {{
    {siDispatchedNotesCsv, RunInventoryCsvList<DispatchedNoteColumns, otGoodsDispatchedNote>},
    {siReceivedNotesCsv, RunInventoryCsvList<ReceivedNoteColumns, otGoodsReceivedNote>},
    {siDispatchedNoteCorrectionsCsv, RunInventoryCsvList<DispatchedNoteColumns, otGoodsDispatchedNote>},
    {siReceivedNoteCorrectionsCsv, RunInventoryCsvList<ReceivedNoteColumns, otGoodsReceivedNote>},
}};

} // namespace

// Refers to the static array above, so the span stays valid after the call.
std::span<const TSelectBlock> InventoryCsvSelectBlocks() { return kCsvInventoryBlocks; }

} // namespace Queries
