// Selects 82-86: the lists of goods dispatched and received notes and their corrections, one row
// per note with its parties, its product names and whether it was accepted.
#include "core/queries/inventory_selects.h"

#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/data/product.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_ids.h"
#include "core/objects/server_errors.h"
#include "core/queries/document_columns.h"
#include "core/queries/document_walk.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/list_readings.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_frame.h"
#include "core/queries/select_texts.h"
#include "core/queries/stored_goods_note.h"
#include "core/storage/db_storage.h"

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Queries {

namespace {

using namespace Qmdataspace;

// Builds the result rows of five list selects over goods dispatched and received notes. One
// routine serves them all: the select id picks a list entry that gives the tables to walk and the
// document kind to keep, and the same id decides which columns apply. Notes come through the
// context's readings, table by table, and each one passes an emit callback that drops other kinds
// before a row is appended. A second path walks the store directly, turns each stored note into a
// row and hands it to the caller's callback.
constexpr std::array<TObjectType, 1> kDispatchedNotes = {otGoodsDispatchedNote};
constexpr std::array<TObjectType, 1> kReceivedNotes = {otGoodsReceivedNote};
constexpr std::array<TObjectType, 2> kBothNoteTables = {otGoodsDispatchedNote, otGoodsReceivedNote};

// A plain list and its correction list share one table and differ only in the kind kept; the
// combined list names no kind. The predicates below recognise a list by the address of its table
// array, so an entry must refer to one of the named arrays above, not to an equal copy.
const std::array<TDocumentList, 5> kNoteLists = {{
    {siInventoryDocumentsList, kBothNoteTables, std::nullopt},
    {siDispatchedNotesList, kDispatchedNotes, dkGoodsDispatchedNote},
    {siDispatchedNoteCorrectionsList, kDispatchedNotes, dkGoodsDispatchedNoteCorrection},
    {siReceivedNotesList, kReceivedNotes, dkGoodsReceivedNote},
    {siReceivedNoteCorrectionsList, kReceivedNotes, dkGoodsReceivedNoteCorrection},
}};

// Compares addresses, not contents. It holds for the received notes list and its corrections, but
// not for the combined list, which has its own array although that includes the received table.
bool ReceivedNotesOnly(const TSelectContext& c) {
  return DocumentListOf(kNoteLists, c.SelectId()).Tables.data() == kReceivedNotes.data();
}
// Also decides whether totals are read. The dispatched corrections list gives true because it
// shares the array with the plain list; the combined list gives false and so shows no totals or
// currency.
bool DispatchedNotesOnly(const TSelectContext& c) {
  return DocumentListOf(kNoteLists, c.SelectId()).Tables.data() == kDispatchedNotes.data();
}
// True for the combined list as well as both received lists, which therefore share the general
// issuer caption.
bool NotDispatchedNotesOnly(const TSelectContext& c) { return !DispatchedNotesOnly(c); }
bool AllDocuments(const TSelectContext& c) { return c.SelectId() == siInventoryDocumentsList; }

std::string PartyName(const TCustomer* party) { return PartyPropertyText(party, CUSTOMER_NAME); }

using TInventoryColumn = TColumn<TInventoryRow>;

// One table for the three column sets: the recipient's caption and the totals by the select.
const std::array<TInventoryColumn, 16> kInventoryColumns = {{
    {LISTED_OBJECT_TYPE, ctUnsigned, "", [](const TInventoryRow& r) { return UnsignedText(ToNumber(r.ObjectType)); }},
    {INVENTORYDOCUMENT_ID, ctUnsigned, "", [](const TInventoryRow& r) { return UnsignedText(r.Id); }},
    {BASICDOCUMENTDATA_DOCUMENT_TYPE, ctUnsigned, "",
     [](const TInventoryRow& r) { return UnsignedText(ToNumber(r.Kind)); }},
    {BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO",
     [](const TInventoryRow& r) { return PropertyText(r.Header.SerialNo); }},
    {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE",
     [](const TInventoryRow& r) { return DateText(r.Header.DateOfIssue.Value()); }},
    {BASICDOCUMENTDATA_RECIPIENT, ctVarchar, "INVENTORYDOCUMENT_CUSTOMER",
     [](const TInventoryRow& r) { return PartyName(r.Recipient); }, AllDocuments},
    {BASICDOCUMENTDATA_RECIPIENT, ctVarchar, "GDN_RECIPIENT",
     [](const TInventoryRow& r) { return PartyName(r.Recipient); }, DispatchedNotesOnly},
    {BASICDOCUMENTDATA_RECIPIENT, ctVarchar, "GRN_SUPPLIER",
     [](const TInventoryRow& r) { return PartyName(r.Recipient); }, ReceivedNotesOnly},
    {BASICDOCUMENTDATA_ISSUER, ctVarchar, "INVENTORYDOCUMENT_ISSUER",
     [](const TInventoryRow& r) { return PartyName(r.Issuer); }, NotDispatchedNotesOnly},
    {BASICDOCUMENTDATA_ISSUER, ctVarchar, "GDN_ISSUER", [](const TInventoryRow& r) { return PartyName(r.Issuer); },
     DispatchedNotesOnly},
    {GDN_NET_VALUE, ctCurrency, "GDN_NET_VALUE", [](const TInventoryRow& r) { return AmountText(r.Totals.Net); },
     DispatchedNotesOnly},
    {GDN_TAX_AMOUNT, ctCurrency, "GDN_TAX_AMOUNT", [](const TInventoryRow& r) { return AmountText(r.Totals.Tax); },
     DispatchedNotesOnly},
    {GDN_GROSS_VALUE, ctCurrency, "GDN_GROSS_VALUE", [](const TInventoryRow& r) { return AmountText(r.Totals.Gross); },
     DispatchedNotesOnly},
    {REGULARINVOICE_CURRENCY, ctSelectText, "GDN_CURRENCY",
     [](const TInventoryRow& r) { return CurrencyCodeText(r.Header.BaseCurrency.Value()); }, DispatchedNotesOnly},
    {INVENTORYDOCUMENT_PRODUCTS, ctText, "INVENTORYDOCUMENT_PRODUCTS",
     [](const TInventoryRow& r) { return r.Products; }},
    // Written "1" or "-1", not as a flag.
    {INVENTORYDOCUMENTDATA_ACCEPTED, ctInteger, "INVENTORYDOCUMENTDATA_ACCEPTED",
     [](const TInventoryRow& r) { return SignedText(r.Accepted ? 1 : -1); }},
}};

// The row of a note read where the store keeps it; the values are those a fetched copy gives.
void ReadStoredNote(const TSelectContext& context, const TBasicDataObject& stored, const TNewNotes& fresh,
                    bool withTotals, TStoredNote& note, const TEmitInventoryRow& emit) {
  // A false result means no row for this note. A true one must leave the header, the inventory
  // part and the product of each line set, because they are dereferenced below.
  if (!ReadStoredGoodsNote(context, stored, fresh, withTotals, note)) return;
  // The row is local to this call, so a callback that needs it later must copy what it keeps
  // before returning.
  TInventoryRow row{stored.ObjectType(), stored.Id(), *note.Header, note.Kind, note.Issuer, note.Recipient};
  row.Totals = note.Totals;
  std::vector<std::string> names;
  names.reserve(note.Lines.size());
  // Gathers one name per line, repeats included: three lines with two different products give
  // three names here, and the joining is left to the next call.
  for (const TStoredLine& line : note.Lines) names.push_back(line.Product->Name.Value());
  row.Products = UniqueNamesText(names);
  row.Accepted = note.InventoryPart->Accepted.Value();
  emit(row);
}

// Shared by all five selects; everything that differs between them is derived from the select id
// in the context.
void RunInventoryDocuments(TSelectContext& context) {
  const TDocumentList& list = DocumentListOf(kNoteLists, context.SelectId());
  const TDeclaredColumns<TInventoryRow> columns(context, kInventoryColumns);
  const TDateRange period = TDateRange::Read(context.Params);
  // The same predicate governs the net, tax, gross and currency columns, so totals are asked for
  // exactly when their columns are shown.
  const bool withTotals = DispatchedNotesOnly(context);
  // The kind is tested on the finished row, since one table serves both notes and corrections. For
  // the dispatched corrections list, a row of the plain dispatched kind ends here.
  const TEmitInventoryRow emit = [&](const TInventoryRow& row) {
    if (list.Keeps(row.Kind)) columns.AppendRow(row);
  };
  // Tables are taken in array order, so the combined list handles dispatched notes before received
  // ones.
  for (TObjectType table : list.Tables) {
    // Each table is looked up when its turn comes: a missing second table fails the select after
    // the rows of the first.
    if (!context.Storage.ContainerByType(table)) throw EServerError(ERROR_DBQUERY_FAILED);
    context.Readings.InventoryDocuments(context, table, period, withTotals, emit);
  }
}

// A new list needs an entry here as well as in the list table above, because the shared routine
// looks its select id up there.
constexpr std::array<TSelectBlock, 5> kInventoryBlocks = {{
    {siInventoryDocumentsList, RunInventoryDocuments},
    {siDispatchedNotesList, RunInventoryDocuments},
    {siReceivedNotesList, RunInventoryDocuments},
    {siDispatchedNoteCorrectionsList, RunInventoryDocuments},
    {siReceivedNoteCorrectionsList, RunInventoryDocuments},
}};

} // namespace

// Passes on notes without filtering by kind, so a caller that wants only corrections must filter
// in its own callback.
void ListStoredInventoryDocuments(TSelectContext& context, TObjectType table, const TDateRange& period, bool withTotals,
                                  const TEmitInventoryRow& emit) {
  const TNewNotes fresh;
  // One note object is reused for the whole walk, so its contents are good only until the next
  // document is read.
  TStoredNote note;
  ListStoredDocumentRows(context, table, period, {}, [&](const TBasicDataObject& stored, TSelectValues&) {
    ReadStoredNote(context, stored, fresh, withTotals, note, emit);
  });
}

// The span views a constant with static lifetime, so it stays valid after the call.
std::span<const TSelectBlock> InventorySelectBlocks() { return kInventoryBlocks; }

} // namespace Queries
