// The program's store: its tables in registration order, captions, numbering and the built-in tables.
#include "core/storage/db_storage.h"

#include "core/base/locale_conv.h"
#include "core/base/seqno_expansion.h"
#include "core/base/text_lookup.h"
#include "core/objects/data_object.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/storage/caption_keys.h"
#include "core/storage/numbering_index.h"

#include <cmath>
#include <optional>

namespace Dbstorage {

namespace {

// 13 characters, looked for after the first two bytes of a stream. IsOldFormat takes the length
// from here, while ReadHeader uses fixed positions behind it.
constexpr std::string_view kOldArchiveSignature = "QM150KWZ06BCK";

// What the constructor needs to register one table. A 0 in multiIndexes is an empty slot, so {}
// means no index from this list; a table with more than two needs the others added in the
// constructor.
struct TTableRow {
  TObjectType type;
  const char* since;
  const char* fileName;
  bool directoryFlag;
  TObjectType directoryType;
  uint16_t multiIndexes[2];
};

// The tables in registration order: the order of the sections in the storage stream.
constexpr TTableRow kTables[] = {
    {otCustomer, "", "Data\\customers.dat", true, otCustomersDirItem, {}},
    {otCustomersDirItem, "", "Data\\customersdir.dat", false, otNone, {}},
    {otProduct, "", "Data\\products.dat", true, otProductsDirItem, {}},
    {otProductsDirItem, "", "Data\\productsdir.dat", false, otNone, {}},
    {otCurrency, "", "Data\\currencies.dat", false, otNone, {}},
    {otMemoDictItem, "", "Data\\remarks.dat", false, otNone, {}},
    {otBasicDocumentData, "", "Data\\basicdocumentdata.dat", false, otNone, {BASICDOCUMENTDATA_DOCUMENT_TYPE}},
    {otBasicDocument, "", "Data\\basicdocuments.dat", false, otNone, {}},
    {otBasicInvoiceData, "", "Data\\basicinvoicedata.dat", false, otNone, {}},
    {otBasicInvoice, "", "Data\\basicinvoices.dat", false, otNone, {}},
    {otPaymentTerms, "", "Data\\paymentterms.dat", false, otNone, {}},
    {otSaleDocumentData, "", "Data\\saledocumentdata.dat", false, otNone, {}},
    {otSaleDocument, "", "Data\\saledocuments.dat", false, otNone, {}},
    {otRegInvoiceRecord, "", "Data\\reginvoicerecords.dat", false, otNone, {REGINVOICERECORD_INVOICE_DATA}},
    {otRegularInvoice, "", "Data\\regularinvoices.dat", false, otNone, {BASICDOCUMENT_DATA, BASICINVOICE_DATA}},
    {otRegularInvoiceData, "", "Data\\regularinvoicedata.dat", false, otNone, {}},
    {otProductQuantity, "", "Data\\productquantity.dat", false, otNone, {}},
    {otReceiptRecord, "", "Data\\receiptrecords.dat", false, otNone, {RECEIPTRECORD_DATA}},
    {otReceipt, "", "Data\\receipts.dat", false, otNone, {BASICDOCUMENT_DATA, BASICINVOICE_DATA}},
    {otReceiptData, "", "Data\\receiptdata.dat", false, otNone, {}},
    {otMarginInvoiceRecord, "", "Data\\margininvoicerecords.dat", false, otNone, {MARGININVOICERECORD_DATA}},
    {otMarginInvoice, "", "Data\\margininvoices.dat", false, otNone, {BASICDOCUMENT_DATA, BASICINVOICE_DATA}},
    {otMarginInvoiceData, "", "Data\\margininvoicedata.dat", false, otNone, {}},
    {otDailyReportData, "", "Data\\dailyreportdata.dat", true, otNone, {}},
    {otDailyReport, "", "Data\\dailyreports.dat", false, otNone, {BASICDOCUMENT_DATA, BASICINVOICE_DATA}},
    {otDailyRecord, "", "Data\\dailyrecords.dat", false, otNone, {DAILYRECORD_DATA}},
    {otCrtDocument, "", "Data\\crtdocuments.dat", false, otNone, {}},
    {otCrtDocumentData, "", "Data\\crtdocumentdata.dat", false, otNone, {}},
    {otCrtNote, "", "Data\\crtnotes.dat", false, otNone, {BASICDOCUMENT_DATA}},
    {otCrtNoteData, "", "Data\\crtnotedata.dat", false, otNone, {}},
    {otRRInvoice, "", "Data\\rrinvoices.dat", false, otNone, {BASICDOCUMENT_DATA, BASICINVOICE_DATA}},
    {otRRInvoiceData, "", "Data\\rrinvoicedata.dat", false, otNone, {}},
    {otRRInvoiceRecord, "", "Data\\rrinvoicerecords.dat", false, otNone, {RRINVOICERECORD_DATA}},
    {otPaymentDocument, "", "Data\\paymentdocuments.dat", false, otNone, {}},
    {otPaymentDocumentData, "", "Data\\paymentdocumentdata.dat", false, otNone, {}},
    {otRemittanceFormData, "", "Data\\remittanceformdata.dat", false, otNone, {}},
    {otRemittanceForm,
     "",
     "Data\\remittanceforms.dat",
     false,
     otNone,
     {REMITTANCEFORM_INVOICE_DATA, BASICDOCUMENT_DATA}},
    {otPaymentReceipt,
     "",
     "Data\\paymentreceipts.dat",
     false,
     otNone,
     {PAYMENTRECEIPT_INVOICE_DATA, BASICDOCUMENT_DATA}},
    {otCrtSubrecord, "", "Data\\crtsubrecord.dat", false, otNone, {}},
    {otCrtInvoiceRecord, "", "Data\\crtinvoicerecord.dat", false, otNone, {CRTINVOICERECORD_INVOICE_DATA}},
    {otCrtInvoiceData, "", "Data\\crtinvoicedata.dat", false, otNone, {}},
    {otCrtInvoice, "", "Data\\crtinvoice.dat", false, otNone, {BASICDOCUMENT_DATA, BASICINVOICE_DATA}},
    {otPayment, "QM191XAR11_BCK", "Data\\payments.dat", false, otNone, {PAYMENT_DOCUMENT_ID, PAYMENT_DOCUMENT_TYPE}},
    {otReminderRecord, "QM193XAR12_BCK", "Data\\reminderrecords.dat", false, otNone, {REMINDERRECORD_REMINDER}},
    {otReminder, "QM193XAR12_BCK", "Data\\reminders.dat", false, otNone, {BASICDOCUMENT_DATA}},
    {otReminderData, "QM193XAR12_BCK", "Data\\reminderdata.h", false, otNone, {}},
    {otInterestNoteRecord,
     "QM193XAR12_BCK",
     "Data\\interestrecords.dat",
     false,
     otNone,
     {INTERESTNOTERECORD_INTEREST_NOTE}},
    {otInterestNote, "QM193XAR12_BCK", "Data\\interestnotes.dat", false, otNone, {BASICDOCUMENT_DATA}},
    {otInterestNoteData, "QM193XAR12_BCK", "Data\\interestnotedata.dat", false, otNone, {}},
    {otVindicationDocument, "QM193XAR12_BCK", "Data\\vindicationdocuments.dat", false, otNone, {}},
    {otVindicationDocumentData, "QM193XAR12_BCK", "Data\\vindicationdocumentdata.dat", false, otNone, {}},
    {otAppointedDate, "QM193XAR12_BCK", "Data\\appointeddates.dat", false, otNone, {}},
    {otInvoiceCycle, "QM200XAR12_BCK", "Data\\invoicecycles.dat", false, otNone, {}},
    {otCustomerToCycleAssignment,
     "QM200XAR12_BCK",
     "Data\\customertocycleassignments.dat",
     false,
     otNone,
     {CUSTOMERTOCYCLEASSIGNMENT_INVOICE_CYCLE}},
    {otAccountingNoteData, "QM220XAR12_BCK", "Data\\accountingnotedata.dat", false, otNone, {}},
    {otAccountingNote, "QM220XAR12_BCK", "Data\\accountingnotes.dat", false, otNone, {BASICDOCUMENT_DATA}},
    {otAccountingNoteRecord,
     "QM220XAR12_BCK",
     "Data\\accountingnoterecords.dat",
     false,
     otNone,
     {ACCOUNTINGNOTERECORD_ACCOUNTING_NOTE}},
    {otStockItem, "QM230XAR12_BCK", "Data\\stockitems.dat", false, otNone, {STOCKITEM_PRODUCT}},
    {otStock, "QM230XAR12_BCK", "Data\\stocks.dat", false, otNone, {}},
    {otStockItemEvent, "QM230XAR12_BCK", "Data\\stockitemevents.dat", false, otNone, {STOCKITEMEVENT_STOCK_ITEM}},
    {otInventoryDocumentData, "QM230XAR12_BCK", "Data\\inventorydocumentdata.dat", false, otNone, {}},
    {otInventoryDocument, "QM230XAR12_BCK", "Data\\inventorydocuments.dat", false, otNone, {}},
    {otGoodsDispatchedNoteRecord, "QM230XAR12_BCK", "Data\\gdnrecords.dat", false, otNone, {GDNRECORD_DATA}},
    {otGoodsDispatchedNoteData, "QM230XAR12_BCK", "Data\\gdndata.dat", false, otNone, {}},
    {otGoodsDispatchedNote, "QM230XAR12_BCK", "Data\\gdns.dat", false, otNone, {BASICDOCUMENT_DATA}},
    {otGoodsReceivedNoteSimpleRecord,
     "QM230XAR12_BCK",
     "Data\\grnsimplerecords.dat",
     false,
     otNone,
     {GRNSIMPLERECORD_DATA}},
    {otGoodsReceivedNoteData, "QM230XAR12_BCK", "Data\\grndata.dat", false, otNone, {}},
    {otGoodsReceivedNote, "QM230XAR12_BCK", "Data\\grns.dat", false, otNone, {BASICDOCUMENT_DATA}},
    {otFiscalReceiptRecord,
     "QM260XAR13_BCK",
     "Data\\fiscalreceiptrecords.dat",
     false,
     otNone,
     {FISCALRECEIPTRECORD_DATA}},
    {otFiscalReceipt, "QM260XAR13_BCK", "Data\\fiscalreceipts.dat", false, otNone, {FISCALRECEIPT_DATA}},
    {otFiscalReceiptData,
     "QM260XAR13_BCK",
     "Data\\fiscalreceiptdata.dat",
     false,
     otNone,
     {FISCALRECEIPTDATA_DOCUMENT_ID}},
    {otInterestRate, "QM261XAR14_BCK", "", false, otNone, {}},
    {otActualIssuer, "QM262XAR15_BCK", "Data\\actualissuers.dat", false, otNone, {ACTUALISSUER_DOCUMENT_DATA}},
    {otActualRecipient, "QM270XAR16_BCK", "Data\\actualrecipients.dat", false, otNone, {ACTUALRECIPIENT_OWNER}},
    {otOrderItem, "QM271XAR16_BCK", "Data\\orderitems.dat", false, otNone, {ORDERITEM_DATA}},
    {otMaterial, "QM271XAR16_BCK", "Data\\materials.dat", false, otNone, {MATERIAL_ORDER_DATA}},
    {otOrderData, "QM271XAR16_BCK", "Data\\orderdata.dat", false, otNone, {}},
    {otOrder, "QM271XAR16_BCK", "Data\\orders.dat", false, otNone, {}},
};
// Adding or dropping a row stops the build until the count is changed too, a reminder that the
// rows also fix the order of the stream's sections.
static_assert(std::size(kTables) == 78);

// The one owner of the program's store. It is empty until DBStorage or InstallDBStorage fills it,
// and it is returned by reference so that those two and ResetDBStorage change the same pointer.
std::unique_ptr<TDBStorage>& Instance() {
  static std::unique_ptr<TDBStorage> storage;
  return storage;
}

// An id or type without a key gives an empty text, and the language file is not asked.
std::string Caption(const std::optional<TCaptionKey>& key) {
  return key ? GTL_LngStr(key->section, key->key) : std::string();
}

} // namespace

TDBStorage::TDBStorage() {
  // The key columns handed over at registration: a customer's name, and for a product the name
  // together with the unit type. The other tables get a null pointer instead of a set.
  TColumnSet customerKeys;
  customerKeys.Include(CUSTOMER_NAME);
  TColumnSet productKeys;
  productKeys.Include(PRODUCT_NAME);
  productKeys.Include(PRODUCT_UNIT_TYPE);
  // Each table is registered before its indexes are added, in the order of kTables. The two period
  // indexes after the loop use the result of ContainerByType without a check, so the rows of
  // otBasicDocumentData and otBasicInvoiceData must stay in the list.
  for (const TTableRow& row : kTables) {
    const TColumnSet* keys = row.type == otCustomer ? &customerKeys : row.type == otProduct ? &productKeys : nullptr;
    TGlobalContainer* table =
        RegisterContainer(row.type, row.since, row.fileName, row.directoryFlag, row.directoryType, keys);
    // For example, otRegularInvoice gets two indexes, otStockItem one and otStock none.
    for (uint16_t property : row.multiIndexes)
      if (property) table->AddMultiIndex(property);
    // This index comes on top of the one by document type from kTables; the table takes ownership
    // of it.
    if (row.type == otBasicDocumentData) table->AddObjectIndex(std::make_unique<TNumberingIndex>());
  }
  // The document data parts by issue day, for the lists of a period.
  ContainerByType(otBasicDocumentData)->AddMultiIndex(BASICDOCUMENTDATA_DATE_OF_ISSUE);
  // The invoice parts by VAT day, for the sales register of a period.
  ContainerByType(otBasicInvoiceData)->AddMultiIndex(BASICINVOICEDATA_VAT_DATE);
}

TDBStorage::~TDBStorage() = default;

void TDBStorage::ExecuteSelect(TSelectRequest& request) {
  // Run for every select: found again only when the ports change.
  thread_local tvx::TCachedPort<TSelectExecutor> tExecutor(kSelectExecutorPort);
  // The store does not know the selects itself: the executor registered at the port gets the store
  // and the request. Both a missing entry and an empty executor are refused, as calling either
  // would fail; the caller then gets the same error as for an unknown query.
  const TSelectExecutor* executor = tExecutor.Find();
  if (!executor || !*executor) throw EServerError(ERROR_QUERY_DOESNT_EXIST);
  (*executor)(*this, request);
}

// The signature fills bytes 2 to 14, so a stream needs at least 15 bytes. The length is tested
// first because substr throws when its start lies behind the end, as with a stream of one byte.
// The first two bytes are not looked at.
bool TDBStorage::IsOldFormat(std::string_view stream) const {
  return stream.size() >= 2 + kOldArchiveSignature.size() &&
         stream.substr(2, kOldArchiveSignature.size()) == kOldArchiveSignature;
}

TArchiveInformation TDBStorage::ReadHeader(std::string_view stream) {
  // Other streams go to the base class; only the old layout is read here.
  if (!IsOldFormat(stream)) return TDBStorageCore::ReadHeader(stream);
  TArchiveInformation info;
  info.Signature = std::string(kOldArchiveSignature);
  // The save time is a double in bytes 19 to 26, hence the 27 bytes. A shorter stream still
  // returns its signature, with SaveTime left at its default.
  if (stream.size() >= 27) {
    TBinaryReader reader(stream.substr(19, 8));
    info.SaveTime = reader.ReadDouble();
  }
  return info;
}

// False means "not this format" and leaves the stream to the caller; true means that the loader
// has run to its end. An exception from the loader passes through to the caller.
bool TDBStorage::LoadOtherFormat(std::string_view head, const std::function<std::string_view()>& whole) {
  if (!IsOldFormat(head)) return false;
  const TLegacyArchiveLoader* loader = tvx::Ports().Find(kLegacyArchiveLoaderPort);
  // An old archive without a loader is an error and not a false, since the format has already been
  // recognised. The check comes before whole(), so the complete stream is asked for only when
  // there is something to load it.
  if (!loader || !*loader) throw ECorruptedStorage();
  (*loader)(whole());
  return true;
}

// This caption and the three below work alike: the id is turned into a section and key, and the
// text is looked up at each call, so the store keeps no caption of its own.
std::string TDBStorage::TableCaption(TObjectType type) const { return Caption(TableCaptionKey(type)); }
std::string TDBStorage::QueryCaption(uint32_t selectId) const { return Caption(QueryCaptionKey(selectId)); }
std::string TDBStorage::PropertyCaption(uint32_t propertyId) const { return Caption(PropertyCaptionKey(propertyId)); }
std::string TDBStorage::DocumentTypeCaption(Qmdataspace::TDocumentKind kind) const {
  return Caption(DocumentKindCaptionKey(kind));
}

std::string TDBStorage::ExpandSerialTemplate(std::string_view templ, TDateTime date) const {
  // Only year, month and day go into the template; two times on the same day give the same text.
  const TDateParts parts = DecodeDate(date);
  return tvx::ExpandSeqNoTemplate(templ, parts.Year, parts.Month, parts.Day);
}

int32_t TDBStorage::ExtractSerialNumber(std::string_view number, std::string_view prefix,
                                        std::string_view suffix) const {
  // The store adds no rule of its own to the counter or to the match below; number, prefix and
  // suffix are passed on unchanged.
  return tvx::SeqNoCounter(number, prefix, suffix);
}

bool TDBStorage::SerialMatchesTemplate(std::string_view number, std::string_view prefix,
                                       std::string_view suffix) const {
  return tvx::SeqNoMatches(number, prefix, suffix);
}

void TDBStorage::ReplacePlaceholder(std::string& text, std::string_view placeholder,
                                    std::string_view replacement) const {
  // The tvx:: is needed: without it the name would mean this method, which would call itself
  // without end. The text is changed in place.
  tvx::ReplacePlaceholder(text, placeholder, replacement);
}

// The issue date is not in the document itself: its BASICDOCUMENT_DATA property holds, as text,
// the id of a row in the otBasicDocumentData table, and that row has the date. If a step of this
// path finds nothing, the document counts as outside the range.
bool TDBStorage::IsDocumentInDateRange(const TBasicDataObject& document, const TDateTime& from,
                                       const TDateTime& to) const {
  // Both bounds at 0 mean no range, and then even a document without a date is let in. A single 0
  // is an ordinary bound: from 0 to 46000 takes the days up to 46000, while from 46000 to 0 takes
  // none.
  if (from == 0 && to == 0) return true;
  const TObjectProperty* link = document.PropertyById(BASICDOCUMENT_DATA);
  if (!link) return false;
  const auto id = static_cast<uint32_t>(StrToIntSafe(link->AsText()));
  // Id 0 stands for no data part, so the table is not searched for it.
  const TGlobalContainer* data = id ? ContainerByType(otBasicDocumentData) : nullptr;
  const TBasicDataObject* part = data ? data->FindById(id) : nullptr;
  const auto* issued =
      part ? PropertyCast<TDateTimeValueProperty>(part->PropertyById(BASICDOCUMENTDATA_DATE_OF_ISSUE)) : nullptr;
  if (!issued) return false;
  // Whole days are compared, both ends included. A document issued at 46000.75 is inside a range
  // from 46000.9 to 46000.1, as all three are cut to 46000.
  const double day = std::floor(issued->Value());
  return day >= std::floor(from) && day <= std::floor(to);
}

// The store is built at the first call. The reference holds only until ResetDBStorage or
// InstallDBStorage, which destroy the store it refers to, so it should not be kept across them.
TDBStorage& DBStorage() {
  auto& storage = Instance();
  if (!storage) storage = std::make_unique<TDBStorage>();
  return *storage;
}

// The next call of DBStorage builds a new store with its tables registered; the built-in rows come
// back only with FillDefaultTables.
void ResetDBStorage() { Instance().reset(); }

// Takes ownership and destroys the store that was there before. A null pointer has the effect of
// ResetDBStorage.
void InstallDBStorage(std::unique_ptr<TDBStorage> storage) { Instance() = std::move(storage); }

void FillDefaultTables() {
  TDBStorage& storage = DBStorage();
  // Only an empty table is filled, so rows that are already there stay as they are and a second
  // call adds nothing to a filled table.
  if (TGlobalContainer* currencies = storage.ContainerByType(otCurrency); currencies && currencies->Count() == 0)
    currencies->LoadFromResource(kCurrenciesResource, /*idsGenerated=*/true);
  TGlobalContainer* rates = storage.ContainerByType(otInterestRate);
  // Tested apart from the currencies: a store that has its currencies but no interest rates still
  // gets the rates.
  if (rates && rates->Count() == 0) rates->LoadFromResource(kInterestRatesResource, /*idsGenerated=*/true);
}

} // namespace Dbstorage
