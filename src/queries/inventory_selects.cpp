// Selects 82-86: the lists of goods dispatched and received notes and their corrections, one row
// per note with its parties, its product names and whether it was accepted.
#include "data/document_kinds.h"
#include "data/goods_notes.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "objects/property_index.h"
#include "objects/select_ids.h"
#include "objects/server_errors.h"
#include "queries/document_columns.h"
#include "queries/document_walk.h"
#include "queries/invoice_columns.h"
#include "queries/select_executor.h"
#include "queries/select_frame.h"
#include "queries/select_texts.h"
#include "storage/db_storage.h"

#include <array>
#include <span>

namespace Queries {

namespace {

using namespace Qmdataspace;

// ReceivedNotesOnly and DispatchedNotesOnly recognise a list by the address of these arrays, not
// by what they hold. An entry of kLists therefore has to name the array itself: another array with
// the same type in it would fail the comparison and change the columns.
constexpr std::array<uint16_t, 1> kDispatchedNotes = {otGoodsDispatchedNote};
constexpr std::array<uint16_t, 1> kReceivedNotes = {otGoodsReceivedNote};
// The order matters to the output: RunInventoryDocuments walks the tables in turn, so the combined
// list gives the dispatched notes before the received ones.
constexpr std::array<uint16_t, 2> kBothTables = {otGoodsDispatchedNote, otGoodsReceivedNote};

// Notes and their corrections lie in the same table, so the kind in the third place is what
// separates siDispatchedNotesList from siDispatchedNoteCorrectionsList. The combined list names no
// kind.
const std::array<TDocumentList, 5> kLists = {{
    {siInventoryDocumentsList, kBothTables, std::nullopt},
    {siDispatchedNotesList, kDispatchedNotes, dkGoodsDispatchedNote},
    {siDispatchedNoteCorrectionsList, kDispatchedNotes, dkGoodsDispatchedNoteCorrection},
    {siReceivedNotesList, kReceivedNotes, dkGoodsReceivedNote},
    {siReceivedNoteCorrectionsList, kReceivedNotes, dkGoodsReceivedNoteCorrection},
}};

// Refers to the fetched document without owning it, so a row must not be kept after the walk's
// callback for that document returns.
struct TInventoryRow {
  const TInventoryDocument& Document;
  TInvoiceTotals Totals; // a goods dispatched note's; 0 for the others
};

// True for the received notes and their corrections. The combined list also reads that table but
// points at kBothTables, so it gives false.
bool ReceivedNotesOnly(const TSelectContext& c) {
  return DocumentListOf(kLists, c.SelectId()).Tables.data() == kReceivedNotes.data();
}
// Decides two things that must agree: whether the net, tax and gross columns are declared, and
// whether RunInventoryDocuments has the totals computed for them.
bool DispatchedNotesOnly(const TSelectContext& c) {
  return DocumentListOf(kLists, c.SelectId()).Tables.data() == kDispatchedNotes.data();
}
// The exact opposite of DispatchedNotesOnly, so each select gets one of the two issuer columns and
// never both.
bool NotDispatchedNotesOnly(const TSelectContext& c) { return !DispatchedNotesOnly(c); }
// Together with DispatchedNotesOnly and ReceivedNotesOnly this splits the five selects into three
// groups without overlap, which is why the recipient's column id can stand three times in
// kColumns.
bool AllDocuments(const TSelectContext& c) { return c.SelectId() == siInventoryDocumentsList; }

std::string PartyName(const TCustomer* party) { return PartyPropertyText(party, CUSTOMER_NAME); }

// The names of the lines' products, each once without regard to letter case.
std::string ProductsText(const TInventoryDocument& document) {
  std::vector<std::string> names;
  // Repeats are let through here because UniqueNamesText removes them afterwards, ignoring letter
  // case.
  document.ProductNames(names, /*unique=*/false);
  return UniqueNamesText(names);
}

using TRowColumn = TColumn<TInventoryRow>;

// One table for the three column sets: the recipient's caption and the totals by the select.
const std::array<TRowColumn, 16> kColumns = {{
    {LISTED_OBJECT_TYPE, ctUnsigned, "", [](const TInventoryRow& r) { return UnsignedText(r.Document.ObjectType()); }},
    {INVENTORYDOCUMENT_ID, ctUnsigned, "", [](const TInventoryRow& r) { return UnsignedText(r.Document.Id()); }},
    {BASICDOCUMENTDATA_DOCUMENT_TYPE, ctUnsigned, "",
     [](const TInventoryRow& r) { return UnsignedText(KindOf(r.Document)); }},
    {BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO",
     [](const TInventoryRow& r) { return SerialNoText(r.Document); }},
    {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE",
     [](const TInventoryRow& r) { return DateText(IssueDateOf(r.Document)); }},
    {BASICDOCUMENTDATA_RECIPIENT, ctVarchar, "INVENTORYDOCUMENT_CUSTOMER",
     [](const TInventoryRow& r) { return PartyName(RecipientOf(r.Document)); }, AllDocuments},
    {BASICDOCUMENTDATA_RECIPIENT, ctVarchar, "GDN_RECIPIENT",
     [](const TInventoryRow& r) { return PartyName(RecipientOf(r.Document)); }, DispatchedNotesOnly},
    {BASICDOCUMENTDATA_RECIPIENT, ctVarchar, "GRN_SUPPLIER",
     [](const TInventoryRow& r) {
       // The supplier goes out under the recipient's column id, with only the caption telling them
       // apart. A document of another class makes the cast null and falls back to its recipient.
       const auto* received = dynamic_cast<const TGoodsReceivedNote*>(&r.Document);
       return PartyName(received ? received->Supplier() : RecipientOf(r.Document));
     },
     ReceivedNotesOnly},
    {BASICDOCUMENTDATA_ISSUER, ctVarchar, "INVENTORYDOCUMENT_ISSUER",
     [](const TInventoryRow& r) { return PartyName(IssuerOf(r.Document)); }, NotDispatchedNotesOnly},
    {BASICDOCUMENTDATA_ISSUER, ctVarchar, "GDN_ISSUER",
     [](const TInventoryRow& r) { return PartyName(IssuerOf(r.Document)); }, DispatchedNotesOnly},
    {GDN_NET_VALUE, ctCurrency, "GDN_NET_VALUE", [](const TInventoryRow& r) { return AmountText(r.Totals.Net); },
     DispatchedNotesOnly},
    {GDN_TAX_AMOUNT, ctCurrency, "GDN_TAX_AMOUNT", [](const TInventoryRow& r) { return AmountText(r.Totals.Tax); },
     DispatchedNotesOnly},
    {GDN_GROSS_VALUE, ctCurrency, "GDN_GROSS_VALUE", [](const TInventoryRow& r) { return AmountText(r.Totals.Gross); },
     DispatchedNotesOnly},
    {REGULARINVOICE_CURRENCY, ctSelectText, "GDN_CURRENCY",
     [](const TInventoryRow& r) { return HeaderCurrencyText(r.Document); }, DispatchedNotesOnly},
    {INVENTORYDOCUMENT_PRODUCTS, ctText, "INVENTORYDOCUMENT_PRODUCTS",
     [](const TInventoryRow& r) { return ProductsText(r.Document); }},
    // Written "1" or "-1", not as a flag.
    {INVENTORYDOCUMENTDATA_ACCEPTED, ctInteger, "INVENTORYDOCUMENTDATA_ACCEPTED",
     [](const TInventoryRow& r) { return SignedText(r.Document.IsAccepted() ? 1 : -1); }},
}};

void AppendInventoryRow(const TDocumentList& list, bool withTotals, const TDeclaredColumns<TInventoryRow>& columns,
                        const TBasicDataObject& copy) {
  const auto* document = dynamic_cast<const TInventoryDocument*>(&copy);
  // The null test has to come first, since the kind is read from the document. A document of
  // another kind adds no row.
  if (!document || !list.Keeps(KindOf(*document))) return;
  TInventoryRow row{*document, {}};
  // Totals are taken only when the select shows them, so the combined list skips this work even
  // for dispatched notes. A note without records keeps the zeros set above.
  if (const auto* dispatched = dynamic_cast<const TGoodsDispatchedNote*>(document);
      withTotals && dispatched && dispatched->Records())
    row.Totals = dispatched->Records()->Totals();
  columns.AppendRow(row);
}

// Serves all five selects: the select id picks the entry of kLists, and that entry gives the
// tables to walk and the kind to keep.
void RunInventoryDocuments(TSelectContext& context) {
  const TDocumentList& list = DocumentListOf(kLists, context.SelectId());
  // Set up once before the loop, so the rows of both tables go into the same set of columns.
  const TDeclaredColumns<TInventoryRow> columns(context, kColumns);
  const TDateRange period = TDateRange::Read(context.Params);
  const bool withTotals = DispatchedNotesOnly(context);
  for (uint16_t table : list.Tables) {
    // Each table is looked up when its turn comes: a missing second table fails the select after
    // the rows of the first.
    if (!context.Storage.ContainerByType(table)) throw EServerError(ERROR_DBQUERY_FAILED);
    // The walk gets an empty filter; sorting out by kind is left to AppendInventoryRow.
    WalkDocuments(context, table, period, {},
                  [&](TBasicDataObject& document) { AppendInventoryRow(list, withTotals, columns, document); });
  }
}

// A select added here also needs its entry in kLists, where the runner and the column conditions
// look it up by id.
constexpr std::array<TSelectBlock, 5> kBlocks = {{
    {siInventoryDocumentsList, RunInventoryDocuments},
    {siDispatchedNotesList, RunInventoryDocuments},
    {siReceivedNotesList, RunInventoryDocuments},
    {siDispatchedNoteCorrectionsList, RunInventoryDocuments},
    {siReceivedNoteCorrectionsList, RunInventoryDocuments},
}};

} // namespace

// The span points at an array with static storage, so it stays valid for the life of the program.
std::span<const TSelectBlock> InventorySelectBlocks() { return kBlocks; }

} // namespace Queries
