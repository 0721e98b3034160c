// The application's own server requests: each clears the client's one request, writes "action" 51,
// "exaction" and its own items in order, sends it and reads the answer.
#include "app/main/app_requests.h"

#include "base/locale_conv.h"
#include "base/settings.h"
#include "base/text_split.h"
#include "basics/ascii_text.h"
#include "data/basic_document.h"
#include "network/database_client.h"
#include "objects/data_object.h"
#include "objects/request_actions.h"

#include <string_view>
#include <utility>
#include <vector>

using Qmdataspace::TBasicDocument;
using Qmdataspace::TBasicDocumentData;

namespace {

// Null stands for the database client. Another client is held here by plain pointer and never
// deleted in this code, so its owner must keep it alive until a different one, or null, is set.
Network::TNetworkClient* gRequestClient = nullptr;

using TItems = std::vector<std::pair<std::string_view, std::string>>;

std::string Dec(uint32_t value) { return std::to_string(value); }

// Fills the request object that belongs to the client itself, so there is one request at a time:
// whatever is started here must be sent before the next call, which wipes it. AskText and AskLines
// ignore the returned reference and send through RequestClient(), so the client must not be
// switched between the two steps.
Network::TRequest& StartRequest(TExtendedAction exaction, const TItems& items) {
  Network::TRequest& request = RequestClient().FRequest;
  request.Clear();
  request.AddItem("action", Dec(raExtendedAction));
  request.AddItem("exaction", Dec(static_cast<uint32_t>(exaction)));
  // The items go in the order of the caller's list, after the two fixed ones; names are neither
  // checked nor merged here.
  for (const auto& [name, value] : items) request.AddItem(name, value);
  return request;
}

std::string AskText(TExtendedAction exaction, const TItems& items = {}) {
  StartRequest(exaction, items);
  return RequestClient().SendForText(nullptr);
}

// The lines come back as the client filled them, possibly none, so the caller has to check their
// number before indexing.
std::vector<std::string> AskLines(TExtendedAction exaction, const TItems& items = {}) {
  StartRequest(exaction, items);
  std::vector<std::string> lines;
  RequestClient().SendForLines(lines, nullptr);
  return lines;
}

// For requests whose answer nobody needs: the text is dropped, so a refusal written in it does not
// reach the caller.
void Tell(TExtendedAction exaction, const TItems& items) { (void)AskText(exaction, items); }

// The comparison is exact, so an empty answer or one with a blank around the word counts as no.
bool AnswersYes(TExtendedAction exaction, const TItems& items) { return AskText(exaction, items) == "YES"; }

// Exactly two lines give the dates of their first ten characters; any other answer two empty dates.
void ReadDateRange(const std::vector<std::string>& lines, TDateTime& first, TDateTime& last) {
  // Both outputs are emptied before the shape is checked, so a bad answer cannot leave the caller
  // with dates from an earlier call.
  first = EmptyDate;
  last = EmptyDate;
  if (lines.size() != 2) return;
  // Only the day is parsed: "2024-03-15 08:30:00" is cut to "2024-03-15". A line shorter than ten
  // characters, even an empty one, is passed on whole, since substr from position 0 does not
  // throw.
  first = IsoStrToDate(std::string_view(lines[0]).substr(0, 10));
  last = IsoStrToDate(std::string_view(lines[1]).substr(0, 10));
}

// Shared by the check for a number in use and the deletion, so both describe the document to the
// server in the same way. A document without data sends an empty number but still its id and type.
TItems NumberItems(const TBasicDocument& document) {
  const TBasicDocumentData* data = document.Data();
  return {{"referentialseqno", data ? data->SerialNo.Value() : std::string()},
          {"referentialdocumentid", Dec(document.Id())},
          {"referentialobjecttype", Dec(document.ObjectType())}};
}

TItems ObjectItems(const TBasicDataObject& object) {
  std::vector<std::string> lines;
  object.WriteXML(lines, /*asDocument=*/true, /*extended=*/false);
  return {{"objectxml", JoinXmlLines(lines)}, {"objecttype", Dec(object.ObjectType())}};
}

TItems ObjectOfTypeItems(uint32_t objectType, uint32_t id) {
  return {{"id", Dec(id)}, {"objecttype", Dec(objectType)}};
}

// Every column is stored when the changed set is empty or holds column 0 and no column is skipped.
bool StoresEveryColumn(const TBasicDataObject& object) {
  // Changed columns {3, 5} give false, {0, 3} give true, and an empty set gives true; a single
  // skipped column turns each of these into false.
  const TSmartColsRange& changed = object.ChangedColumns();
  return (changed.IsEmpty() || changed.Contains(0)) && object.StoreSkipColumns().IsEmpty();
}

} // namespace

// Looked up anew at every call and not cached, so a client set by SetRequestClient serves from the
// next request on.
Network::TNetworkClient& RequestClient() {
  if (gRequestClient) return *gRequestClient;
  return Network::DatabaseClient();
}

void SetRequestClient(Network::TNetworkClient* client) { gRequestClient = client; }

// --- numbering

std::string GetNextDocumentNumber(uint32_t kind, TDateTime date, const std::string& prefix, const std::string& suffix,
                                  uint32_t padding) {
  return AskText(eaNextSerialNumber, {{"documenttype", Dec(kind)},
                                      {"documentdate", DateToIsoStr(date)},
                                      {"seqnoprefix", prefix},
                                      {"seqnosuffix", suffix},
                                      {"seqnopadding", Dec(padding)}});
}

std::string NextDocumentNumber(uint32_t kind, TDateTime date) {
  // A kind without a template still gets a number: the request then goes out with empty prefix and
  // suffix and padding 0.
  const TSeqNoTemplate* numbering = Settings().SeqNoTemplates().FindByType(kind);
  if (!numbering) return GetNextDocumentNumber(kind, date, "", "", 0);
  return GetNextDocumentNumber(kind, date, numbering->Prefix, numbering->Suffix, numbering->Padding);
}

std::string GetLastDocumentNumber(uint32_t kind) {
  std::string number = AskText(eaLastSerialNumber, {{"documenttype", Dec(kind)}});
  // The server's word for no number is turned into an empty string here, so callers test for empty
  // and never see "NULL".
  if (number == "NULL") return {};
  return number;
}

bool OtherDocumentWithNumberExists(const TBasicDocument& document) {
  // Blanks around the answer are trimmed before the exact comparison, which AnswersYes would not
  // do.
  return TrimAsciiBlanks(AskText(eaSerialNumberInUse, NumberItems(document))) == "YES";
}

void DeleteOtherDocumentsWithNumber(const TBasicDocument& document) {
  Tell(eaDeleteDocumentsWithSerialNumber, NumberItems(document));
}

// --- date ranges and counts

void GetDocumentsDateRange(int32_t exaction, TDateTime& first, TDateTime& last) {
  // The action arrives as a plain integer and is cast without a check, so the caller must pass one
  // that answers with a date range; the functions below differ only in that action.
  ReadDateRange(AskLines(static_cast<TExtendedAction>(exaction)), first, last);
}

void GetInvoicesDateRange(TDateTime& first, TDateTime& last) {
  GetDocumentsDateRange(eaInvoicesDateRange, first, last);
}
void GetPaymentDocumentsDateRange(TDateTime& first, TDateTime& last) {
  GetDocumentsDateRange(eaPaymentDocumentsDateRange, first, last);
}
void GetRemindersDateRange(TDateTime& first, TDateTime& last) {
  GetDocumentsDateRange(eaRemindersDateRange, first, last);
}
void GetInterestNotesDateRange(TDateTime& first, TDateTime& last) {
  GetDocumentsDateRange(eaInterestNotesDateRange, first, last);
}
void GetAccountingNotesDateRange(TDateTime& first, TDateTime& last) {
  GetDocumentsDateRange(eaAccountingNotesDateRange, first, last);
}
void GetInventoryDocumentsDateRange(TDateTime& first, TDateTime& last) {
  GetDocumentsDateRange(eaInventoryDocumentsDateRange, first, last);
}
void GetFiscalReceiptsDateRange(TDateTime& first, TDateTime& last) {
  GetDocumentsDateRange(eaFiscalReceiptsDateRange, first, last);
}

// Each count is a fresh request with no items of its own; nothing is remembered between calls.
int32_t CountInvoices() { return StrToIntSafe(AskText(eaCountInvoices)); }
int32_t CountPaymentDocuments() { return StrToIntSafe(AskText(eaCountPaymentDocuments)); }
int32_t CountReminders() { return StrToIntSafe(AskText(eaCountReminders)); }
int32_t CountInterestNotes() { return StrToIntSafe(AskText(eaCountInterestNotes)); }
int32_t CountAccountingNotes() { return StrToIntSafe(AskText(eaCountAccountingNotes)); }
int32_t CountInventoryDocuments() { return StrToIntSafe(AskText(eaCountInventoryDocuments)); }
int32_t CountFiscalReceipts() { return StrToIntSafe(AskText(eaCountFiscalReceipts)); }

// --- links between documents

bool FindPaymentDocumentParent(uint32_t paymentDocumentId, uint32_t& objectType, uint32_t& id) {
  // Parsed as signed numbers so that a negative one can be noticed below. "3;120" gives object
  // type 3 and id 120, while "3" or "3;120;7" is rejected for its count.
  std::vector<int32_t> values;
  SplitToInts(';', AskText(eaInvoiceOfInvoiceData, {{"id", Dec(paymentDocumentId)}}), values);
  objectType = 0;
  id = 0;
  // Our server answers two ids; anything else (also a negative number) names no document.
  if (values.size() != 2 || values[0] < 0 || values[1] < 0) return false;
  // The conversion relies on the check above: without it, -1 would turn into 4294967295 and pass
  // for an id.
  objectType = static_cast<uint32_t>(values[0]);
  id = static_cast<uint32_t>(values[1]);
  return true;
}

void DeleteAttachedPaymentDocuments(uint32_t objectType, uint32_t id) {
  Tell(eaDetachPaymentDocuments, ObjectOfTypeItems(objectType, id));
}

void DetachFiscalReceipts(uint32_t objectType, uint32_t id) {
  Tell(eaDetachFiscalReceipts, ObjectOfTypeItems(objectType, id));
}

bool HasFiscalReceipt(uint32_t objectType, uint32_t id) {
  if (id == 0 || objectType == 0) return false;
  return AnswersYes(eaHasFiscalReceipt, ObjectOfTypeItems(objectType, id));
}

bool HasInventoryDocumentOfType(uint32_t documentType, uint32_t documentId) {
  return SameAsciiText(
      AskText(eaHasInvoiceFromDocument, {{"id", Dec(documentId)}, {"documenttype", Dec(documentType)}}), "YES");
}

// --- stock

int32_t GetStockItemIdOfProduct(uint32_t productId) {
  if (productId == 0) return 0;
  return StrToIntSafe(AskText(eaStockItemOfProduct, {{"id", Dec(productId)}}));
}

void GetStockEventsDateRange(uint32_t stockItemId, TDateTime& first, TDateTime& last) {
  // The outputs keep the caller's values here, whereas an answer of the wrong shape empties them,
  // so a caller that may pass 0 should set both beforehand.
  if (stockItemId == 0) return;
  ReadDateRange(AskLines(eaStockEventsDateRange, {{"id", Dec(stockItemId)}}), first, last);
}

// --- dictionary copies

bool FiscalNameInUse(uint32_t productId, const std::string& fiscalName) {
  return AnswersYes(eaIsFiscalNameTaken, {{"referentialproductid", Dec(productId)}, {"fiscalname", fiscalName}});
}

bool IsDictionaryEntryUnique(const TBasicDataObject& object) {
  // This action answers "OK", not "YES"; any other text, an empty one included, counts as a
  // duplicate.
  return AskText(eaDictionaryDuplicateCheck, ObjectItems(object)) == "OK";
}

void SaveObjectToDictionary(const TBasicDataObject& object, bool add) {
  TItems items = ObjectItems(object);
  // The column list is sent only for a partial store; a request without "columns" is the form used
  // when every column is stored.
  if (!StoresEveryColumn(object)) {
    std::vector<uint32_t> columns;
    std::vector<uint16_t> types;
    object.CollectStoreColumns(columns, types);
    // Columns 3 and 5 go out as "3;5", converted to signed because the joining function takes
    // those. The types are collected along with the columns but not sent.
    items.emplace_back("columns", JoinUniqueInts(std::vector<int32_t>(columns.begin(), columns.end()), ';'));
  }
  Tell(add ? eaSaveToDictionaryAlone : eaSaveToDictionaryWithParts, items);
}

void UpdateExchangeRates(TDateTime ratesDate) { Tell(eaUpdateExchangeRates, {{"ratesdate", DateToIsoStr(ratesDate)}}); }
