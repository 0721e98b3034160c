// The typed client of the server's extended actions: one function per action, each sending one
// request through a request client and reading its answer once into a value.
#pragma once

#include "core/basics/date_time.h"
#include "core/basics/port_registry.h"
#include "core/data/document_kinds.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TBasicDataObject;
class TSeqNoTemplate;

namespace Qmdataspace {
class TBasicDocument;
} // namespace Qmdataspace

namespace Network {

class TNetworkClient;

// The first and last date of a range; both the empty date when the answer gave none.
struct TDateRange {
  TDateTime First = EmptyDate;
  TDateTime Last = EmptyDate;
};

// A stored object named by its object type and id.
struct TObjectRef {
  TObjectType ObjectType = otNone;
  uint32_t Id = 0;
};

// A stored document named by its kind and id, as the payment requests take it.
struct TDocumentRef {
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone;
  uint32_t Id = 0;
};

// The answer of marking documents fully paid.
enum class TFullyPaidAnswer : uint8_t {
  Marked,   // the server answered "OK"
  Refused,  // it answered anything else
  NotAsked, // there was nothing to mark, nothing was sent
};

// The items of the request that marks documents fully paid: action 51, exaction 13, their ids and
// their kinds, each ";"-joined in order.
std::vector<std::pair<std::string, std::string>> FullyPaidItems(const std::vector<TDocumentRef>& documents);

// One CSV import of customers or products as the server takes it (action 15).
struct TCsvImport {
  TObjectType ObjectType = otNone;
  std::string Columns; // the property ids in file order, joined with ";"
  char FieldSeparator = ',';
  char DecimalSeparator = '.';
  std::string DateFormat;
  uint32_t ImportMode = 1; // 1 replace all, 2 add new, 3 update existing, 4 add and update
  bool HeadingRow = true;
  std::string Data; // UTF-8 lines, each ended by CR LF
};

// What a CSV import stored, and the lines of the file (counted from 1, where each row starts) of
// the rows it left out, by the reason.
struct TCsvImportResult {
  uint32_t Stored = 0;            // the records stored or updated
  std::vector<uint32_t> Repeated; // an earlier row of the file has the same key
  std::vector<uint32_t> Existing; // "add new": the dictionary has an entry of the key
  std::vector<uint32_t> Missing;  // "update existing": the dictionary has no entry of the key
  std::size_t Skipped() const { return Repeated.size() + Existing.size() + Missing.size(); }
};
// The request item that asks the import to answer the skipped rows after the count: without it
// the answer is the count alone, as it always was.
inline constexpr std::string_view kCsvSkippedRowsKey = "csvskippedrows";
// The answer of an import that was asked for the skipped rows: the count, then a line for each
// reason with rows ("repeated=3;7", "existing=2", "missing=5"), each line ended by CR LF.
std::string CsvImportAnswer(const TCsvImportResult& result);
// The result read from an answer: the digits of its first line, then the lines of the reasons;
// what reads as neither is passed over.
TCsvImportResult ReadCsvImportAnswer(std::string_view answer);

// The numbering template of the settings for the kind; null when the kind has none.
const TSeqNoTemplate* SettingsNumbering(Qmdataspace::TDocumentKind kind);

class TClient {
public:
  // Sends through `through`; null: through the database client.
  explicit TClient(TNetworkClient* through = nullptr) : FThrough(through) {}
  TClient(const TClient&) = delete;
  TClient& operator=(const TClient&) = delete;
  virtual ~TClient() = default;

  // --- numbering
  // The next number of the kind's series for the date; the numbering's prefix and suffix go
  // unexpanded (the server expands them), a null numbering sends none and no padding.
  virtual std::string NextDocumentNumber(Qmdataspace::TDocumentKind kind, TDateTime date,
                                         const TSeqNoTemplate* numbering);
  // The latest number of the kind; empty when there is none.
  virtual std::string LastDocumentNumber(Qmdataspace::TDocumentKind kind);
  virtual bool OtherDocumentWithNumberExists(const Qmdataspace::TBasicDocument& document);
  virtual void DeleteOtherDocumentsWithNumber(const Qmdataspace::TBasicDocument& document);

  // --- date ranges and counts of the lists; an answer of another shape gives the empty range
  virtual TDateRange InvoicesDateRange();
  virtual TDateRange PaymentDocumentsDateRange();
  virtual TDateRange RemindersDateRange();
  virtual TDateRange InterestNotesDateRange();
  virtual TDateRange AccountingNotesDateRange();
  virtual TDateRange InventoryDocumentsDateRange();
  virtual TDateRange FiscalReceiptsDateRange();
  // A count that is not a number is 0. All invoice-family documents, or those of one of their
  // kinds (the one a list of that kind shows).
  virtual int32_t CountInvoices(Qmdataspace::TDocumentKind kind = Qmdataspace::dkNone);
  // All payment documents, or those of one of their kinds (KP, KW or transfer forms).
  virtual int32_t CountPaymentDocuments(Qmdataspace::TDocumentKind kind = Qmdataspace::dkNone);
  virtual int32_t CountReminders(Qmdataspace::TDocumentKind kind = Qmdataspace::dkNone);
  virtual int32_t CountInterestNotes();
  virtual int32_t CountAccountingNotes();
  virtual int32_t CountInventoryDocuments(Qmdataspace::TDocumentKind kind = Qmdataspace::dkNone);
  virtual int32_t CountFiscalReceipts();

  // --- links between documents
  // Nothing unless the answer holds exactly an object type and an id, neither negative.
  virtual std::optional<TObjectRef> PaymentDocumentParent(uint32_t paymentDocumentId);
  virtual void DetachPaymentDocuments(TObjectType objectType, uint32_t id);
  virtual void DetachFiscalReceipts(TObjectType objectType, uint32_t id);
  // False without a request for id 0 or object type 0.
  virtual bool HasFiscalReceipt(TObjectType objectType, uint32_t id);
  // Marks the documents fully paid in one request (the server skips the kinds without payments);
  // a failure raises the client's error.
  virtual TFullyPaidAnswer MakeFullyPaid(const std::vector<TDocumentRef>& documents);
  virtual bool HasInventoryDocumentOfType(Qmdataspace::TDocumentKind kind, uint32_t documentId);

  // --- stock
  // 0 without a request for product 0.
  virtual int32_t StockItemOfProduct(uint32_t productId);
  // Nothing, and no request, for stock item 0.
  virtual std::optional<TDateRange> StockEventsDateRange(uint32_t stockItemId);
  // Keeps at most `limit` stock events of every stock item, the oldest deleted first.
  virtual void ClearInventoryHistory(uint32_t limit);

  // --- dictionary copies of customers and products
  virtual bool FiscalNameInUse(uint32_t productId, const std::string& fiscalName);
  // True when no other stored entry duplicates the object (the server's "OK").
  virtual bool IsDictionaryEntryUnique(const TBasicDataObject& object);
  // `add` stores the object alone, otherwise with its owned parts.
  virtual void SaveObjectToDictionary(const TBasicDataObject& object, bool add);

  // --- exchange rates
  // Asks the server to download the national bank's rates valid on the day; the answer is not read.
  virtual void UpdateExchangeRates(TDateTime ratesDate);

  // --- CSV exchange (actions 15, 16 and 21, sent without "exaction")
  // What the server stored (the digits of the answer's first line, 0 when it holds none) and the
  // rows it left out.
  virtual TCsvImportResult ImportCsv(TCsvImport import);
  // The key columns of the type's table; none when the server answers "OK".
  virtual std::vector<int32_t> KeyColumns(TObjectType objectType);
  // The capability XML of the CSV exchange, as lines.
  virtual std::vector<std::string> CsvCapabilities();

private:
  TNetworkClient& Through() const;
  // The answer of a count action: every document of its group, or those of one kind.
  int32_t CountOfKind(int32_t exaction, Qmdataspace::TDocumentKind kind);
  TNetworkClient* FThrough;
};

// The client the program's requests go through: the port under kClientPort (not owned; tests
// provide theirs), else one over the database client.
inline constexpr tvx::TPortKey<TClient*> kClientPort{"Client"};
TClient& Client();

} // namespace Network
