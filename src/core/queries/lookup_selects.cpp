// The child-record lookups: the ids of the records filed under an owner in a table's key index,
// one table of members, and the payments of one document by its id and type.
#include "core/objects/data_object.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_ids.h"
#include "core/queries/select_columns.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_frame.h"
#include "core/queries/select_texts.h"
#include "core/storage/db_storage.h"

#include <array>
#include <string_view>

namespace Queries {

namespace {

using Dbstorage::TGlobalContainer;
using TKeyIndex = Dbstorage::TMultiIndex<TBasicDataObject>;

// Answers the selects that return the ids of child records filed under an owner. A row of the
// lookup table names the select, the child table, the key property that holds the owner and the
// column to declare; one shared runner serves these rows and finds its own again by the context's
// select id. The payments of a document have a separate runner, because their index covers the
// document id alone and the type must be compared as well. Both runners read their parameters,
// declare the column and only then search the index.
struct TLookup {
  TSelectId SelectId;
  TObjectType Table;
  uint16_t KeyProperty;
  uint16_t IdColumn;
  TCaptionMode Caption;
  std::string_view CaptionKey;
};

// The two modes used by rows with an empty caption key; the cash slip and transfer form rows carry
// a key of their own and use the Key mode instead.
constexpr TCaptionMode kLookup = TCaptionMode::EmptyKeyLookup;
constexpr TCaptionMode kNoCaption = TCaptionMode::EmptyText;

// A new row is enough to add a lookup, since the block list below is built from this table. Select
// ids must be unique, because the first match wins, and the key property needs a multi-index in
// the store, or the select answers with no rows.
constexpr TLookup kLookups[] = {
    {siRegularInvoiceLines, otRegInvoiceRecord, REGINVOICERECORD_INVOICE_DATA, REGINVOICERECORD_ID, kLookup, ""},
    {siReceiptLines, otReceiptRecord, RECEIPTRECORD_DATA, RECEIPTRECORD_ID, kLookup, ""},
    {siMarginInvoiceLines, otMarginInvoiceRecord, MARGININVOICERECORD_DATA, MARGININVOICERECORD_ID, kLookup, ""},
    {siDailyReportLines, otDailyRecord, DAILYRECORD_DATA, DAILYRECORD_ID, kLookup, ""},
    {siRRInvoiceLines, otRRInvoiceRecord, RRINVOICERECORD_DATA, RRINVOICERECORD_ID, kLookup, ""},
    {siCrtInvoiceLines, otCrtInvoiceRecord, CRTINVOICERECORD_INVOICE_DATA, CRTINVOICERECORD_ID, kLookup, ""},
    {siInvoiceCashSlips, otPaymentReceipt, PAYMENTRECEIPT_INVOICE_DATA, PAYMENTRECEIPT_ID, TCaptionMode::Key,
     "PAYMENTRECEIPT_ID"},
    {siInvoiceTransferForms, otRemittanceForm, REMITTANCEFORM_INVOICE_DATA, REMITTANCEFORM_ID, TCaptionMode::Key,
     "REMITTANCEFORM_ID"},
    {siReminderItems, otReminderRecord, REMINDERRECORD_REMINDER, REMINDERRECORD_ID, kLookup, ""},
    {siInterestNoteItems, otInterestNoteRecord, INTERESTNOTERECORD_INTEREST_NOTE, INTERESTNOTERECORD_ID, kLookup, ""},
    {siCycleCustomers, otCustomerToCycleAssignment, CUSTOMERTOCYCLEASSIGNMENT_INVOICE_CYCLE,
     CUSTOMERTOCYCLEASSIGNMENT_ID, kLookup, ""},
    {siAccountingNoteRecords, otAccountingNoteRecord, ACCOUNTINGNOTERECORD_ACCOUNTING_NOTE, ACCOUNTINGNOTERECORD_ID,
     kLookup, ""},
    {siStockItemEventIds, otStockItemEvent, STOCKITEMEVENT_STOCK_ITEM, STOCKITEMEVENT_ID, kNoCaption, ""},
    {siDispatchedNoteLines, otGoodsDispatchedNoteRecord, GDNRECORD_DATA, GDNRECORD_ID, kNoCaption, ""},
    {siReceivedNoteLines, otGoodsReceivedNoteSimpleRecord, GRNSIMPLERECORD_DATA, GRNSIMPLERECORD_ID, kNoCaption, ""},
    {siFiscalReceiptLines, otFiscalReceiptRecord, FISCALRECEIPTRECORD_DATA, FISCALRECEIPTRECORD_ID, kLookup, ""},
    {siActualIssuers, otActualIssuer, ACTUALISSUER_DOCUMENT_DATA, ACTUALISSUER_ID, kNoCaption, ""},
    {siActualRecipients, otActualRecipient, ACTUALRECIPIENT_OWNER, ACTUALRECIPIENT_ID, kNoCaption, ""},
};

const TLookup& LookupOf(TSelectId selectId) {
  for (const TLookup& lookup : kLookups)
    if (lookup.SelectId == selectId) return lookup;
  // Not reached through the blocks below, which pair the shared runner only with ids taken from
  // the same table.
  throw EServerError(ERROR_QUERY_DOESNT_EXIST);
}

// The table's index over the key; null when the store has no such table or index.
const TKeyIndex* KeyIndex(const TSelectContext& context, TObjectType table, uint16_t keyProperty) {
  const TGlobalContainer* container = context.Storage.ContainerByType(table);
  return container ? container->FindMultiIndex(keyProperty) : nullptr;
}

// A negative key is read as the unsigned number it stands for, which no owner has.
uint32_t OwnerKey(const TSelectContext& context, std::size_t position) {
  // For example, -1 becomes 4294967295.
  return static_cast<uint32_t>(context.Params.Integer(position));
}

void RunLookup(TSelectContext& context) {
  const TLookup& lookup = LookupOf(context.SelectId());
  // Read before the column is declared, so that a request without the parameter fails with no
  // column in its answer.
  const uint32_t owner = OwnerKey(context, 0);
  DeclareColumn(context, lookup.IdColumn, ctUnsigned, lookup.Caption, lookup.CaptionKey);
  const TKeyIndex* index = KeyIndex(context, lookup.Table, lookup.KeyProperty);
  // The column is already declared here, so a store without the table or index gives an empty list
  // and not an error.
  if (!index) return;
  // Ids come out in the order the index filed the records, which can differ from id order once a
  // record's owner has been changed.
  for (std::size_t i = 0, n = index->Count(owner); i < n; ++i)
    AppendSelectValue(context, UnsignedText(index->ItemAt(owner, i)->Id()));
}

// The payments filed under the document's id whose document type is the second parameter, in
// the order of the id index.
void RunPayments(TSelectContext& context) {
  const uint32_t owner = OwnerKey(context, 0);
  // Both parameters are read before the declaration, so a request that gives only the document id
  // also fails without a column.
  const uint32_t ownerType = OwnerKey(context, 1);
  DeclareColumn(context, PAYMENT_ID, ctUnsigned, kLookup, "");
  const TKeyIndex* index = KeyIndex(context, otPayment, PAYMENT_DOCUMENT_ID);
  if (!index) return;
  for (std::size_t i = 0, n = index->Count(owner); i < n; ++i) {
    const TBasicDataObject* payment = index->ItemAt(owner, i);
    // The index mixes document types under one id. With payments of types 22, 65, 22 and 71 filed
    // under document 5, the parameters 5 and 22 keep the first and third.
    if (Dbstorage::KeyValueOf(*payment, PAYMENT_DOCUMENT_TYPE) == ownerType)
      AppendSelectValue(context, UnsignedText(payment->Id()));
  }
}

constexpr auto kLookupBlocks = [] {
  // One slot more than the lookups: the loop fills the slots before the last, which is left for
  // the payments.
  std::array<TSelectBlock, std::size(kLookups) + 1> blocks{};
  for (std::size_t i = 0; i < std::size(kLookups); ++i) blocks[i] = {kLookups[i].SelectId, RunLookup};
  blocks.back() = {siDocumentPayments, RunPayments};
  return blocks;
}();

} // namespace

// The span points at a constant with static storage, so it stays valid after the call.
std::span<const TSelectBlock> LookupSelectBlocks() { return kLookupBlocks; }

} // namespace Queries
