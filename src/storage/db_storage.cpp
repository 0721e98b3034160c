// The program's store: its tables in registration order, captions, numbering and the built-in tables.
#include "storage/db_storage.h"

#include "base/seqno_expansion.h"
#include "base/text_lookup.h"
#include "objects/data_object.h"
#include "base/locale_conv.h"
#include "objects/object_exceptions.h"
#include "storage/caption_keys.h"

#include <cmath>
#include <optional>

namespace Dbstorage {

namespace {

// Builds the one store of the process on first use, registering its tables in the fixed order of
// kTables, and adds to the storage core the old archive format, captions, serial number templates
// and a date filter for documents. Selects and old archives are handled by functions installed
// from outside; these are kept apart from the store, so they stay in place when ResetDBStorage
// drops it. FillDefaultTables then fills two tables from resources, each only while it is empty.
constexpr std::string_view kOldArchiveSignature = "QM150KWZ06BCK";

// The constant arguments of one RegisterContainer call, plus the indexes to add to the table once
// it is registered.
struct TTableRow {
  uint16_t type;
  const char* since;
  const char* fileName;
  bool directoryFlag;
  uint16_t directoryType;
  // Property ids; slots left out are zero and the constructor skips them.
  uint16_t multiIndexes[2];
};

// The tables in registration order: the order of the sections in the storage stream.
constexpr TTableRow kTables[] = {
    {16, "", "Data\\customers.dat", true, 18, {}},
    {18, "", "Data\\customersdir.dat", false, 0, {}},
    {17, "", "Data\\products.dat", true, 19, {}},
    {19, "", "Data\\productsdir.dat", false, 0, {}},
    {31, "", "Data\\currencies.dat", false, 0, {}},
    {11, "", "Data\\remarks.dat", false, 0, {}},
    {20, "", "Data\\basicdocumentdata.dat", false, 0, {}},
    {21, "", "Data\\basicdocuments.dat", false, 0, {}},
    {22, "", "Data\\basicinvoicedata.dat", false, 0, {}},
    {23, "", "Data\\basicinvoices.dat", false, 0, {}},
    {24, "", "Data\\paymentterms.dat", false, 0, {}},
    {25, "", "Data\\saledocumentdata.dat", false, 0, {}},
    {26, "", "Data\\saledocuments.dat", false, 0, {}},
    {27, "", "Data\\reginvoicerecords.dat", false, 0, {212}},
    {28, "", "Data\\regularinvoices.dat", false, 0, {}},
    {29, "", "Data\\regularinvoicedata.dat", false, 0, {}},
    {30, "", "Data\\productquantity.dat", false, 0, {}},
    {34, "", "Data\\receiptrecords.dat", false, 0, {452}},
    {32, "", "Data\\receipts.dat", false, 0, {}},
    {33, "", "Data\\receiptdata.dat", false, 0, {}},
    {37, "", "Data\\margininvoicerecords.dat", false, 0, {562}},
    {35, "", "Data\\margininvoices.dat", false, 0, {}},
    {36, "", "Data\\margininvoicedata.dat", false, 0, {}},
    {39, "", "Data\\dailyreportdata.dat", true, 0, {}},
    {38, "", "Data\\dailyreports.dat", false, 0, {}},
    {40, "", "Data\\dailyrecords.dat", false, 0, {582}},
    {41, "", "Data\\crtdocuments.dat", false, 0, {}},
    {42, "", "Data\\crtdocumentdata.dat", false, 0, {}},
    {44, "", "Data\\crtnotes.dat", false, 0, {}},
    {43, "", "Data\\crtnotedata.dat", false, 0, {}},
    {45, "", "Data\\rrinvoices.dat", false, 0, {}},
    {46, "", "Data\\rrinvoicedata.dat", false, 0, {}},
    {47, "", "Data\\rrinvoicerecords.dat", false, 0, {1942}},
    {48, "", "Data\\paymentdocuments.dat", false, 0, {}},
    {49, "", "Data\\paymentdocumentdata.dat", false, 0, {}},
    {50, "", "Data\\remittanceformdata.dat", false, 0, {}},
    {51, "", "Data\\remittanceforms.dat", false, 0, {823}},
    {52, "", "Data\\paymentreceipts.dat", false, 0, {842}},
    {55, "", "Data\\crtsubrecord.dat", false, 0, {}},
    {56, "", "Data\\crtinvoicerecord.dat", false, 0, {1126}},
    {57, "", "Data\\crtinvoicedata.dat", false, 0, {}},
    {58, "", "Data\\crtinvoice.dat", false, 0, {}},
    {59, "QM191XAR11_BCK", "Data\\payments.dat", false, 0, {1192, 1193}},
    {60, "QM193XAR12_BCK", "Data\\reminderrecords.dat", false, 0, {1230}},
    {61, "QM193XAR12_BCK", "Data\\reminders.dat", false, 0, {}},
    {62, "QM193XAR12_BCK", "Data\\reminderdata.h", false, 0, {}},
    {64, "QM193XAR12_BCK", "Data\\interestrecords.dat", false, 0, {1320}},
    {66, "QM193XAR12_BCK", "Data\\interestnotes.dat", false, 0, {}},
    {65, "QM193XAR12_BCK", "Data\\interestnotedata.dat", false, 0, {}},
    {68, "QM193XAR12_BCK", "Data\\vindicationdocuments.dat", false, 0, {}},
    {67, "QM193XAR12_BCK", "Data\\vindicationdocumentdata.dat", false, 0, {}},
    {63, "QM193XAR12_BCK", "Data\\appointeddates.dat", false, 0, {}},
    {69, "QM200XAR12_BCK", "Data\\invoicecycles.dat", false, 0, {}},
    {70, "QM200XAR12_BCK", "Data\\customertocycleassignments.dat", false, 0, {1443}},
    {71, "QM220XAR12_BCK", "Data\\accountingnotedata.dat", false, 0, {}},
    {72, "QM220XAR12_BCK", "Data\\accountingnotes.dat", false, 0, {}},
    {73, "QM220XAR12_BCK", "Data\\accountingnoterecords.dat", false, 0, {1495}},
    {74, "QM230XAR12_BCK", "Data\\stockitems.dat", false, 0, {1512}},
    {75, "QM230XAR12_BCK", "Data\\stocks.dat", false, 0, {}},
    {76, "QM230XAR12_BCK", "Data\\stockitemevents.dat", false, 0, {1552}},
    {77, "QM230XAR12_BCK", "Data\\inventorydocumentdata.dat", false, 0, {}},
    {78, "QM230XAR12_BCK", "Data\\inventorydocuments.dat", false, 0, {}},
    {79, "QM230XAR12_BCK", "Data\\gdnrecords.dat", false, 0, {1612}},
    {80, "QM230XAR12_BCK", "Data\\gdndata.dat", false, 0, {}},
    {81, "QM230XAR12_BCK", "Data\\gdns.dat", false, 0, {}},
    {82, "QM230XAR12_BCK", "Data\\grnsimplerecords.dat", false, 0, {1734}},
    {83, "QM230XAR12_BCK", "Data\\grndata.dat", false, 0, {}},
    {84, "QM230XAR12_BCK", "Data\\grns.dat", false, 0, {}},
    {87, "QM260XAR13_BCK", "Data\\fiscalreceiptrecords.dat", false, 0, {1782}},
    {86, "QM260XAR13_BCK", "Data\\fiscalreceipts.dat", false, 0, {1762}},
    {85, "QM260XAR13_BCK", "Data\\fiscalreceiptdata.dat", false, 0, {1753}},
    {90, "QM261XAR14_BCK", "", false, 0, {}},
    {91, "QM262XAR15_BCK", "Data\\actualissuers.dat", false, 0, {2062}},
    {92, "QM270XAR16_BCK", "Data\\actualrecipients.dat", false, 0, {2082}},
    {93, "QM271XAR16_BCK", "Data\\orderitems.dat", false, 0, {2102}},
    {94, "QM271XAR16_BCK", "Data\\materials.dat", false, 0, {2135}},
    {95, "QM271XAR16_BCK", "Data\\orderdata.dat", false, 0, {}},
    {96, "QM271XAR16_BCK", "Data\\orders.dat", false, 0, {}},
};
// A row added or lost by accident stops the build here; a new table needs this count raised with
// it. The order of the rows is not checked.
static_assert(std::size(kTables) == 78);

// A local static is made on the first call, so a loader can be installed before the store exists,
// even during static initialization.
TLegacyArchiveLoader& LegacyLoader() {
  static TLegacyArchiveLoader loader;
  return loader;
}

// Held outside TDBStorage, so an executor set once also serves the store that is made after a
// reset.
TDBStorage::TSelectExecutor& SelectExecutor() {
  static TDBStorage::TSelectExecutor executor;
  return executor;
}

// Null until DBStorage is first called, and again after ResetDBStorage.
std::unique_ptr<TDBStorage>& Instance() {
  static std::unique_ptr<TDBStorage> storage;
  return storage;
}

// The four caption methods below turn a number into a section and key and end here; a number
// without a key gives the empty text instead of a lookup.
std::string Caption(const std::optional<TCaptionKey>& key) {
  return key ? GTL_LngStr(key->section, key->key) : std::string();
}

} // namespace

// Replaces the earlier loader; an empty function removes it, and old archives are then refused by
// LoadFromStream.
void SetLegacyArchiveLoader(TLegacyArchiveLoader loader) { LegacyLoader() = std::move(loader); }

// Takes effect for the whole process, not for one store object.
void TDBStorage::SetSelectExecutor(TSelectExecutor executor) { SelectExecutor() = std::move(executor); }

TDBStorage::TDBStorage() {
  // Only tables 16 and 17 are registered with a set of key columns; the others pass null.
  TColumnSet customerKeys;
  customerKeys.Include(422);
  TColumnSet productKeys;
  productKeys.Include(462);
  productKeys.Include(464);
  for (const TTableRow& row : kTables) {
    const TColumnSet* keys = row.type == 16 ? &customerKeys : row.type == 17 ? &productKeys : nullptr;
    TGlobalContainer* table =
        RegisterContainer(row.type, row.since, row.fileName, row.directoryFlag, row.directoryType, keys);
    // The entry {212} is stored as 212 and 0 and adds one index; table 59 fills both slots and
    // gets two.
    for (uint16_t property : row.multiIndexes)
      if (property) table->AddMultiIndex(property);
  }
}

TDBStorage::~TDBStorage() = default;

void TDBStorage::ExecuteSelect(TSelectRequest& request) {
  // Until an executor is installed, each request is refused as a query that does not exist.
  if (!SelectExecutor()) throw EServerError(ERROR_QUERY_DOESNT_EXIST);
  SelectExecutor()(*this, request);
}

bool TDBStorage::IsOldFormat(std::string_view stream) const {
  // The 13 characters of the signature start at offset 2, so at least 15 bytes are needed. The
  // size is tested first because substr throws when its start lies past the end.
  return stream.size() >= 2 + kOldArchiveSignature.size() && stream.substr(2, kOldArchiveSignature.size()) == kOldArchiveSignature;
}

// Reads what identifies an archive without loading its tables; streams not in the old format go to
// the core's reader.
TArchiveInformation TDBStorage::ReadHeader(std::string_view stream) {
  if (!IsOldFormat(stream)) return TDBStorageCore::ReadHeader(stream);
  TArchiveInformation info;
  info.Signature = std::string(kOldArchiveSignature);
  // The save time is the eight-byte double in bytes 19 to 26, hence the 27. A shorter stream still
  // gives its signature, with SaveTime left at its default.
  if (stream.size() >= 27) {
    TBinaryReader reader(stream.substr(19, 8));
    info.SaveTime = reader.ReadDouble();
  }
  return info;
}

void TDBStorage::LoadFromStream(std::string_view stream) {
  // Declared out here because the view returned by Unwrapped may point into it, so it has to live
  // until the loading below has ended.
  std::string buffer;
  stream = Unwrapped(stream, buffer);
  if (!IsOldFormat(stream)) return TDBStorageCore::LoadFromStream(stream);
  // An old archive with no loader installed is reported as corrupted and never reaches the core's
  // loader, which handles the other format.
  if (!LegacyLoader()) throw ECorruptedStorage();
  LegacyLoader()(stream);
}

std::string TDBStorage::TableCaption(uint32_t type) const { return Caption(TableCaptionKey(type)); }
std::string TDBStorage::QueryCaption(uint32_t selectId) const { return Caption(QueryCaptionKey(selectId)); }
std::string TDBStorage::PropertyCaption(uint32_t propertyId) const { return Caption(PropertyCaptionKey(propertyId)); }
std::string TDBStorage::DocumentTypeCaption(uint32_t kind) const { return Caption(DocumentKindCaptionKey(kind)); }

std::string TDBStorage::ExpandSerialTemplate(std::string_view templ, TDateTime date) const {
  // Only the calendar day reaches the template; the time of day is dropped.
  const TDateParts parts = DecodeDate(date);
  return tvx::ExpandSeqNoTemplate(templ, parts.Year, parts.Month, parts.Day);
}

// The counter is limited to 32 bits here, while the numbering index compares counters as text of
// any length.
int32_t TDBStorage::ExtractSerialNumber(std::string_view number, std::string_view prefix, std::string_view suffix) const {
  return tvx::SeqNoCounter(number, prefix, suffix);
}

bool TDBStorage::SerialMatchesTemplate(std::string_view number, std::string_view prefix, std::string_view suffix) const {
  return tvx::SeqNoMatches(number, prefix, suffix);
}

void TDBStorage::ReplacePlaceholder(std::string& text, std::string_view placeholder, std::string_view replacement) const {
  tvx::ReplacePlaceholder(text, placeholder, replacement);
}

// Follows property 1832 of the document to its row in table 20 and tests the day in that row's
// property 1795, both bounds included. A missing link, row or date property gives false.
bool TDBStorage::IsDocumentInDateRange(const TBasicDataObject& document, const TDateTime& from, const TDateTime& to) const {
  // Two zeros mean no limit and accept even a document without a date. One zero alone is an
  // ordinary bound: with to = 0, days after day 0 are refused.
  if (from == 0 && to == 0) return true;
  const TObjectProperty* link = document.PropertyById(1832);
  if (!link) return false;
  const auto id = static_cast<uint32_t>(StrToIntSafe(link->AsText()));
  // Id 0 stands for no link, so the table is not searched for it.
  const TGlobalContainer* data = id ? ContainerByType(20) : nullptr;
  const TBasicDataObject* part = data ? data->FindById(id) : nullptr;
  const auto* issued = part ? dynamic_cast<const TDateTimeValueProperty*>(part->PropertyById(1795)) : nullptr;
  if (!issued) return false;
  // Whole days are compared: a document at 45000.25 is inside the range 45000.5 to 45000.5, since
  // all three become 45000. Without the floors it would be left out.
  const double day = std::floor(issued->Value());
  return day >= std::floor(from) && day <= std::floor(to);
}

// The reference holds until ResetDBStorage; a call after that makes a new store with the same
// tables registered and none of the earlier contents.
TDBStorage& DBStorage() {
  auto& storage = Instance();
  if (!storage) storage = std::make_unique<TDBStorage>();
  return *storage;
}

// References and pointers into the store dangle afterwards, so they must be fetched again through
// DBStorage.
void ResetDBStorage() { Instance().reset(); }

// Makes the store if there is none yet. The count checks let it be called repeatedly: a table that
// already has rows is left as it is, and a missing one is skipped.
void FillDefaultTables() {
  TDBStorage& storage = DBStorage();
  if (TGlobalContainer* currencies = storage.ContainerByType(31); currencies && currencies->Count() == 0)
    currencies->LoadFromResource(kCurrenciesResource, /*idsGenerated=*/true);
  // This is the one table that kTables registers with an empty file name.
  TGlobalContainer* rates = storage.ContainerByType(90);
  if (rates && rates->Count() == 0) rates->LoadFromResource(kInterestRatesResource, /*idsGenerated=*/true);
}

} // namespace Dbstorage
