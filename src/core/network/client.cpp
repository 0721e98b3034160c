// The typed client: each action clears the request client's one request, writes "action" 51,
// "exaction" and its own items in order, sends it and reads the answer.
#include "core/network/client.h"

#include "core/base/locale_conv.h"
#include "core/base/seqno_templates.h"
#include "core/base/settings.h"
#include "core/base/text_split.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_document.h"
#include "core/network/database_client.h"
#include "core/objects/data_object.h"
#include "core/objects/request_actions.h"

#include <string_view>
#include <utility>
#include <vector>

using Qmdataspace::TBasicDocument;
using Qmdataspace::TBasicDocumentData;

namespace Network {

namespace {

using TItems = std::vector<std::pair<std::string_view, std::string>>;

std::string Dec(uint32_t value) { return std::to_string(value); }

void StartRequest(TNetworkClient& client, TExtendedAction exaction, const TItems& items) {
  TRequest& request = client.FRequest;
  request.Clear();
  request.AddItem("action", Dec(raExtendedAction));
  request.AddItem("exaction", Dec(static_cast<uint32_t>(exaction)));
  for (const auto& [name, value] : items) request.AddItem(name, value);
}

std::string AskText(TNetworkClient& client, TExtendedAction exaction, const TItems& items = {}) {
  StartRequest(client, exaction, items);
  return client.SendForText(nullptr);
}

std::vector<std::string> AskLines(TNetworkClient& client, TExtendedAction exaction, const TItems& items = {}) {
  StartRequest(client, exaction, items);
  std::vector<std::string> lines;
  client.SendForLines(lines, nullptr);
  return lines;
}

// Exactly two lines give the dates of their first ten characters; any other answer two empty dates.
TDateRange ReadDateRange(const std::vector<std::string>& lines) {
  if (lines.size() != 2) return {};
  return {IsoStrToDate(std::string_view(lines[0]).substr(0, 10)),
          IsoStrToDate(std::string_view(lines[1]).substr(0, 10))};
}

TItems NumberItems(const TBasicDocument& document) {
  const TBasicDocumentData* data = document.Data();
  return {{"referentialseqno", data ? data->SerialNo.Value() : std::string()},
          {"referentialdocumentid", Dec(document.Id())},
          {"referentialobjecttype", Dec(ToNumber(document.ObjectType()))}};
}

TItems ObjectItems(const TBasicDataObject& object) {
  std::vector<std::string> lines;
  object.WriteXML(lines, /*asDocument=*/true, /*extended=*/false);
  return {{"objectxml", JoinXmlLines(lines)}, {"objecttype", Dec(ToNumber(object.ObjectType()))}};
}

TItems ObjectOfTypeItems(TObjectType objectType, uint32_t id) {
  return {{"id", Dec(id)}, {"objecttype", Dec(ToNumber(objectType))}};
}

// Every column is stored when the changed set is empty or holds column 0 and no column is skipped.
bool StoresEveryColumn(const TBasicDataObject& object) {
  const TSmartColsRange& changed = object.ChangedColumns();
  return (changed.IsEmpty() || changed.Contains(0)) && object.StoreSkipColumns().IsEmpty();
}

} // namespace

const TSeqNoTemplate* SettingsNumbering(Qmdataspace::TDocumentKind kind) {
  return Settings().SeqNoTemplates().FindByType(ToNumber(kind));
}

TNetworkClient& TClient::Through() const { return FThrough ? *FThrough : DatabaseClient(); }

// --- numbering

std::string TClient::NextDocumentNumber(Qmdataspace::TDocumentKind kind, TDateTime date,
                                        const TSeqNoTemplate* numbering) {
  return AskText(Through(), eaNextSerialNumber,
                 {{"documenttype", Dec(ToNumber(kind))},
                  {"documentdate", DateToIsoStr(date)},
                  {"seqnoprefix", numbering ? numbering->Prefix : std::string()},
                  {"seqnosuffix", numbering ? numbering->Suffix : std::string()},
                  {"seqnopadding", Dec(numbering ? numbering->Padding : 0)}});
}

std::string TClient::LastDocumentNumber(Qmdataspace::TDocumentKind kind) {
  std::string number = AskText(Through(), eaLastSerialNumber, {{"documenttype", Dec(ToNumber(kind))}});
  if (number == "NULL") return {};
  return number;
}

bool TClient::OtherDocumentWithNumberExists(const TBasicDocument& document) {
  return TrimAsciiBlanks(AskText(Through(), eaSerialNumberInUse, NumberItems(document))) == "YES";
}

void TClient::DeleteOtherDocumentsWithNumber(const TBasicDocument& document) {
  (void)AskText(Through(), eaDeleteDocumentsWithSerialNumber, NumberItems(document));
}

// --- date ranges and counts

TDateRange TClient::InvoicesDateRange() { return ReadDateRange(AskLines(Through(), eaInvoicesDateRange)); }
TDateRange TClient::PaymentDocumentsDateRange() {
  return ReadDateRange(AskLines(Through(), eaPaymentDocumentsDateRange));
}
TDateRange TClient::RemindersDateRange() { return ReadDateRange(AskLines(Through(), eaRemindersDateRange)); }
TDateRange TClient::InterestNotesDateRange() { return ReadDateRange(AskLines(Through(), eaInterestNotesDateRange)); }
TDateRange TClient::AccountingNotesDateRange() {
  return ReadDateRange(AskLines(Through(), eaAccountingNotesDateRange));
}
TDateRange TClient::InventoryDocumentsDateRange() {
  return ReadDateRange(AskLines(Through(), eaInventoryDocumentsDateRange));
}
TDateRange TClient::FiscalReceiptsDateRange() { return ReadDateRange(AskLines(Through(), eaFiscalReceiptsDateRange)); }

int32_t TClient::CountOfKind(int32_t exaction, Qmdataspace::TDocumentKind kind) {
  const auto action = static_cast<TExtendedAction>(exaction);
  if (kind == Qmdataspace::dkNone) return StrToIntSafe(AskText(Through(), action));
  return StrToIntSafe(AskText(Through(), action, {{"documenttype", Dec(ToNumber(kind))}}));
}
int32_t TClient::CountInvoices(Qmdataspace::TDocumentKind kind) { return CountOfKind(eaCountInvoices, kind); }
int32_t TClient::CountPaymentDocuments(Qmdataspace::TDocumentKind kind) {
  return CountOfKind(eaCountPaymentDocuments, kind);
}
int32_t TClient::CountReminders(Qmdataspace::TDocumentKind kind) { return CountOfKind(eaCountReminders, kind); }
int32_t TClient::CountInterestNotes() { return StrToIntSafe(AskText(Through(), eaCountInterestNotes)); }
int32_t TClient::CountAccountingNotes() { return StrToIntSafe(AskText(Through(), eaCountAccountingNotes)); }
int32_t TClient::CountInventoryDocuments(Qmdataspace::TDocumentKind kind) {
  return CountOfKind(eaCountInventoryDocuments, kind);
}
int32_t TClient::CountFiscalReceipts() { return StrToIntSafe(AskText(Through(), eaCountFiscalReceipts)); }

// --- links between documents

std::optional<TObjectRef> TClient::PaymentDocumentParent(uint32_t paymentDocumentId) {
  std::vector<int32_t> values;
  SplitToInts(';', AskText(Through(), eaInvoiceOfInvoiceData, {{"id", Dec(paymentDocumentId)}}), values);
  // Our server answers a type and an id; anything else (also a negative number, or a type number
  // above 0xFFFF, which no type has) names no document.
  if (values.size() != 2 || values[0] < 0 || values[0] > 0xFFFF || values[1] < 0) return std::nullopt;
  return TObjectRef{ObjectTypeOf(static_cast<uint32_t>(values[0])), static_cast<uint32_t>(values[1])};
}

void TClient::DetachPaymentDocuments(TObjectType objectType, uint32_t id) {
  (void)AskText(Through(), eaDetachPaymentDocuments, ObjectOfTypeItems(objectType, id));
}

void TClient::DetachFiscalReceipts(TObjectType objectType, uint32_t id) {
  (void)AskText(Through(), eaDetachFiscalReceipts, ObjectOfTypeItems(objectType, id));
}

std::vector<std::pair<std::string, std::string>> FullyPaidItems(const std::vector<TDocumentRef>& documents) {
  std::string ids;
  std::string kinds;
  for (const TDocumentRef& document : documents) {
    if (!ids.empty()) {
      ids += ';';
      kinds += ';';
    }
    ids += Dec(document.Id);
    kinds += Dec(ToNumber(document.Kind));
  }
  return {{"action", Dec(raExtendedAction)},
          {"exaction", Dec(static_cast<uint32_t>(eaMakeFullyPaid))},
          {"id", ids},
          {"documenttype", kinds}};
}

TFullyPaidAnswer TClient::MakeFullyPaid(const std::vector<TDocumentRef>& documents) {
  if (documents.empty()) return TFullyPaidAnswer::NotAsked;
  TRequest& request = Through().FRequest;
  request.Clear();
  for (const auto& [name, value] : FullyPaidItems(documents)) request.AddItem(name, value);
  return Through().SendForText(nullptr) == "OK" ? TFullyPaidAnswer::Marked : TFullyPaidAnswer::Refused;
}

bool TClient::HasFiscalReceipt(TObjectType objectType, uint32_t id) {
  if (id == 0 || objectType == otNone) return false;
  return AskText(Through(), eaHasFiscalReceipt, ObjectOfTypeItems(objectType, id)) == "YES";
}

bool TClient::HasInventoryDocumentOfType(Qmdataspace::TDocumentKind kind, uint32_t documentId) {
  return SameAsciiText(
      AskText(Through(), eaHasInvoiceFromDocument, {{"id", Dec(documentId)}, {"documenttype", Dec(ToNumber(kind))}}),
      "YES");
}

// --- stock

int32_t TClient::StockItemOfProduct(uint32_t productId) {
  if (productId == 0) return 0;
  return StrToIntSafe(AskText(Through(), eaStockItemOfProduct, {{"id", Dec(productId)}}));
}

std::optional<TDateRange> TClient::StockEventsDateRange(uint32_t stockItemId) {
  if (stockItemId == 0) return std::nullopt;
  return ReadDateRange(AskLines(Through(), eaStockEventsDateRange, {{"id", Dec(stockItemId)}}));
}

void TClient::ClearInventoryHistory(uint32_t limit) {
  (void)AskText(Through(), eaClearInventoryHistory, {{"inventoryhistoryitemlimit", Dec(limit)}});
}

// --- dictionary copies

bool TClient::FiscalNameInUse(uint32_t productId, const std::string& fiscalName) {
  return AskText(Through(), eaIsFiscalNameTaken,
                 {{"referentialproductid", Dec(productId)}, {"fiscalname", fiscalName}}) == "YES";
}

bool TClient::IsDictionaryEntryUnique(const TBasicDataObject& object) {
  return AskText(Through(), eaDictionaryDuplicateCheck, ObjectItems(object)) == "OK";
}

void TClient::SaveObjectToDictionary(const TBasicDataObject& object, bool add) {
  TItems items = ObjectItems(object);
  if (!StoresEveryColumn(object)) {
    std::vector<uint32_t> columns;
    std::vector<TObjectType> types;
    object.CollectStoreColumns(columns, types);
    items.emplace_back("columns", JoinUniqueInts(std::vector<int32_t>(columns.begin(), columns.end()), ';'));
  }
  (void)AskText(Through(), add ? eaSaveToDictionaryAlone : eaSaveToDictionaryWithParts, items);
}

void TClient::UpdateExchangeRates(TDateTime ratesDate) {
  (void)AskText(Through(), eaUpdateExchangeRates, {{"ratesdate", DateToIsoStr(ratesDate)}});
}

TClient& Client() {
  static TClient database;
  static TClient* const fallback = &database;
  return *tvx::Ports().Get(kClientPort, fallback);
}

// --- CSV exchange

namespace {

// The reasons of the skipped rows as the answer names them, with the result's list of each.
struct TSkippedReason {
  std::string_view Name;
  std::vector<uint32_t> TCsvImportResult::*Lines;
};
constexpr TSkippedReason kSkippedReasons[] = {{"repeated", &TCsvImportResult::Repeated},
                                              {"existing", &TCsvImportResult::Existing},
                                              {"missing", &TCsvImportResult::Missing}};

uint32_t LeadingCount(std::string_view line) {
  std::string digits;
  for (char c : line)
    if (c >= '0' && c <= '9') digits += c;
  return digits.empty() ? 0 : static_cast<uint32_t>(StrToIntSafe(digits.substr(0, 9)));
}

} // namespace

std::string CsvImportAnswer(const TCsvImportResult& result) {
  std::string answer = std::to_string(result.Stored) + "\r\n";
  for (const TSkippedReason& reason : kSkippedReasons) {
    const std::vector<uint32_t>& lines = result.*reason.Lines;
    if (lines.empty()) continue;
    answer += reason.Name;
    answer += '=';
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) answer += ';';
      answer += std::to_string(lines[i]);
    }
    answer += "\r\n";
  }
  return answer;
}

TCsvImportResult ReadCsvImportAnswer(std::string_view answer) {
  TCsvImportResult result;
  std::size_t end = answer.find('\n');
  result.Stored = LeadingCount(answer.substr(0, end));
  while (end != std::string_view::npos) {
    const std::size_t start = end + 1;
    end = answer.find('\n', start);
    const std::string_view line =
        TrimAsciiBlanks(answer.substr(start, end == std::string_view::npos ? end : end - start));
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    for (const TSkippedReason& reason : kSkippedReasons) {
      if (line.substr(0, equals) != reason.Name) continue;
      std::vector<int32_t> numbers;
      SplitToInts(';', line.substr(equals + 1), numbers);
      for (int32_t number : numbers)
        if (number > 0) (result.*reason.Lines).push_back(static_cast<uint32_t>(number));
    }
  }
  return result;
}

TCsvImportResult TClient::ImportCsv(TCsvImport import) {
  TRequest& request = Through().FRequest;
  request.Clear();
  request.AddItem("action", Dec(raImportCsv));
  request.AddItem("objecttype", Dec(ToNumber(import.ObjectType)));
  request.AddItem("columns", import.Columns);
  request.AddItem("csvfieldseparator", std::string(1, import.FieldSeparator));
  request.AddItem("csvdecimalseparator", std::string(1, import.DecimalSeparator));
  request.AddItem("csvdateformat", import.DateFormat);
  request.AddItem("csvimportmode", Dec(import.ImportMode));
  if (import.HeadingRow) request.AddItem("csvincludesheaders", std::string());
  request.AddItem(std::string(kCsvSkippedRowsKey), std::string());
  request.Add(new TRequestItem("csvdata", std::move(import.Data)));
  return ReadCsvImportAnswer(Through().SendForText(nullptr));
}

std::vector<int32_t> TClient::KeyColumns(TObjectType objectType) {
  TRequest& request = Through().FRequest;
  request.Clear();
  request.AddItem("action", Dec(raKeyColumns));
  request.AddItem("objecttype", Dec(ToNumber(objectType)));
  const std::string answer = Through().SendForText(nullptr);
  std::vector<int32_t> ids;
  if (!SameAsciiText(TrimAsciiBlanks(answer), "OK")) SplitToInts(';', TrimAsciiBlanks(answer), ids);
  return ids;
}

std::vector<std::string> TClient::CsvCapabilities() {
  TRequest& request = Through().FRequest;
  request.Clear();
  request.AddItem("action", Dec(raCsvCapabilities));
  std::vector<std::string> lines;
  Through().SendForLines(lines, nullptr);
  return lines;
}

} // namespace Network
