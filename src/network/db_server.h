// The program's request server: the server core with the application's extended actions
// (action 51), dispatched by the number in "exaction" to the registered handlers.
#pragma once

#include "network/server_core.h"

#include <functional>
#include <string_view>

namespace Network {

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

protected:
  void ExecuteExtendedAction() override;
};

// The one server.
TDBServer& DBServer();

} // namespace Network
