// The program's request server: the server core with the application's extended actions
// (action 51), dispatched by the number in "exaction" to the registered handlers.
#pragma once

#include "core/basics/port_registry.h"
#include "core/network/server_core.h"
#include "core/objects/object_types.h"
#include "core/rates/exchange_rates.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Network {

// Told of each failed download of the exchange rates (the currencies list shows the first).
inline constexpr tvx::TPortKey<TRatesFailureReporter> kRatesFailureReporterPort{"RatesFailureReporter"};

// Names of the extended actions' parameters.
inline constexpr std::string_view kParamDocumentType = "documenttype";
inline constexpr std::string_view kParamDocumentDate = "documentdate";
inline constexpr std::string_view kParamSeqNoPrefix = "seqnoprefix";
inline constexpr std::string_view kParamSeqNoSuffix = "seqnosuffix";
inline constexpr std::string_view kParamSeqNoPadding = "seqnopadding";
inline constexpr std::string_view kParamRatesDate = "ratesdate";
inline constexpr std::string_view kParamReferentialSeqNo = "referentialseqno";
inline constexpr std::string_view kParamReferentialDocumentId = "referentialdocumentid";
inline constexpr std::string_view kParamReferentialObjectType = "referentialobjecttype";
inline constexpr std::string_view kParamProductNames = "productnames";
inline constexpr std::string_view kParamInventoryHistoryItemLimit = "inventoryhistoryitemlimit";
inline constexpr std::string_view kParamReferentialProductId = "referentialproductid";
inline constexpr std::string_view kParamFiscalName = "fiscalname";

class TDBServer;
// A handler reads its parameters from Post() and writes exactly one answer; it may throw an
// EServerError, which is answered as FAIL with its code.
using TExtendedActionHandler = std::function<void(TDBServer& server)>;

class TDBServer : public TDBServerCore {
public:
  std::string ExtraErrorText(uint32_t) override { return {}; }

  // Installs the handler of an extended action 1..35 (null removes it). eaSaveToDictionaryAlone
  // and eaSaveToDictionaryWithParts store dictionary copies without and with the owned parts;
  // give each its handler.
  static void SetExtendedActionHandler(int32_t exaction, TExtendedActionHandler handler);
  // The parameters an extended action requires; the dispatch answers FAIL ERROR_INVALID_REQUEST
  // when one is missing.
  static std::vector<std::string_view> RequiredParameters(int32_t exaction);
  // Puts back the program's own handlers, which the table holds from the start.
  static void InstallProgramHandlers();

  // What handlers use.
  const TPostArray& Post() const { return FPost; }
  using TDBServerCore::AnswerFail;
  using TDBServerCore::AnswerFailWord;
  using TDBServerCore::AnswerNo;
  using TDBServerCore::AnswerNull;
  using TDBServerCore::AnswerOk;
  using TDBServerCore::AnswerXml;
  using TDBServerCore::AnswerYes;
  using TDBServerCore::WriteAnswer;

  // The stock and product-name requests: the stock item of a product (exaction 20), the stock
  // items and quantities by product names (22), the products' fiscal attributes by names (30).
  void StockItemOfProduct();
  void StockByProductNames();
  void ProductsByNames();

  // The payment-state requests: the transfer forms and cash slips of a sale document made
  // standalone (exaction 12), documents marked fully paid (13), the fiscal receipts made from a
  // document released (31) or looked for (32).
  void DetachPaymentDocuments();
  void MakeFullyPaid();
  void DetachFiscalReceipts();
  void HasFiscalReceipt();

  // The address of one stored object.
  struct TObjectCoordinates {
    TObjectType ObjectType = otNone;
    uint32_t ObjectId = 0;
  };
  // The numbering requests: the next number of a series (exaction 1), the number of the latest
  // document of a kind (2), whether another stored document carries a number (5), and deleting
  // the other documents of the same kind that carry it (6).
  void HandleNextSerialNumber();
  void HandleLastSerialNumber();
  void HandleSerialNumberInUse();
  void HandleDeleteDocumentsWithSerialNumber();
  // Fills `headers` with the headers (otBasicDocumentData) of the stored documents other than the
  // given one that carry exactly `number` and are no duplicates, in table order; false when it has
  // answered a failure itself.
  bool FindDocumentsWithSerialNumber(uint32_t documentId, uint32_t objectType, const std::string& number,
                                     std::vector<TObjectCoordinates>& headers);
  // The document whose header is `headerId`, searched in the fourteen document tables; 0 and 0
  // when there is none.
  static void FindDocumentOfData(uint32_t headerId, TObjectType& objectType, uint32_t& objectId);
  // The payment documents and the fiscal receipts of a document released, kept unlinked.
  static void DetachPaymentDocumentsOf(TObjectType objectType, uint32_t id);
  static void DetachFiscalReceiptsOf(TObjectType objectType, uint32_t id);

  // The document statistics: the count or the issue-date range of one group of document kinds,
  // by the row of the extended action (exactions 7 to 10, 14 to 19, 23, 24, 27 and 28), and the
  // date range of one stock item's events (21).
  static bool IsDocumentStatisticsAction(int32_t exaction);
  void HandleDocumentStatistics();
  void HandleStockEventsDateRange();

  // The invoice whose invoice part is "id" (exaction 11), and the search it answers from: the
  // five invoice tables' indexes on their invoice part; 0 and 0 when no invoice holds it.
  void HandleInvoiceOfInvoiceData();
  static void FindInvoiceOfInvoiceData(uint32_t invoiceDataId, TObjectType& objectType, uint32_t& objectId);

  // The currency table restored from the built-in table (exaction 3), and the rates of its
  // currencies from the national bank's tables valid on "ratesdate" (4). A failed download goes
  // to the port under kRatesFailureReporterPort (none: it is not shown) and answers NO.
  void RestoreCurrencies();
  void UpdateExchangeRates();

  // The dictionary requests: whether the dictionary holds a duplicate of the object (exaction 33),
  // the object saved into its dictionary alone (34) or with its owned parts (35), and whether
  // another fiscal product of the dictionary carries a fiscal name (29).
  void DictionaryDuplicateCheck();
  void SaveToDictionary(bool storeAlone);
  void IsFiscalNameTaken();

  // Whether an invoice-family document was made from a document (exaction 25), and the stock
  // history pruned to a number of events per stock item (26).
  void HasInvoiceFromDocument();
  void ClearInventoryHistory();

protected:
  void ExecuteExtendedAction() override;

  // The CSV import's row hooks for customers and products: the receiver and payer columns, the
  // price precision read from a price, the VAT rate given as a fraction, and the base price.
  void SetCsvValue(TBasicDataObject& object, int32_t column, std::string& value, const TCsvSeparators& separators,
                   bool& handled) override;
  void AfterCsvValue(TBasicDataObject& object, int32_t column) override;
  void EndCsvRow(TBasicDataObject& object, const std::vector<int32_t>& columns) override;
  // The receiver's and payer's use flags are flags.
  int CsvColumnType(int32_t column) const override;
  // Also the receiver and payer entries a customer row set, and a product's prices recomputed
  // from its base price with the entry's own rate.
  void CopyCsvRow(TBasicDataObject& entry, const TBasicDataObject& row, const TCsvColumnSet& set) override;

private:
  // The last answer of a document statistic, with the change stamp of the header table it was
  // made from: the headers are walked again only after the table changed (a list asks for its
  // count at every change of its rows).
  struct TStatisticsAnswer {
    uint64_t Stamp = 0;
    bool Made = false;
    int32_t Kind = 0; // the one kind of the group asked for; 0: the whole group
    std::string Text;
  };
  std::vector<TStatisticsAnswer> FStatisticsAnswers; // by statistics row
};

// The one server.
TDBServer& DBServer();

} // namespace Network
