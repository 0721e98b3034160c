// The extended-action dispatch of the program's request server.
#include "core/network/db_server.h"

#include <array>

namespace Network {

namespace {

using THandlerTable = std::array<TExtendedActionHandler, kLastExtendedAction + 1>;

// The handlers of the program's own extended actions.
void FillProgramHandlers(THandlerTable& handlers) {
  // Wraps a method so that it runs on the server passed at dispatch; the table itself is tied to
  // no server. The action number is the index, which is why the table has one slot more than the
  // last number and slot 0 stays empty.
  const auto entry = [&](TExtendedAction exaction, void (TDBServer::*handler)()) {
    handlers[static_cast<std::size_t>(exaction)] = [handler](TDBServer& server) { (server.*handler)(); };
  };
  entry(eaStockItemOfProduct, &TDBServer::StockItemOfProduct);
  entry(eaStockByProductNames, &TDBServer::StockByProductNames);
  entry(eaProductsByNames, &TDBServer::ProductsByNames);
  entry(eaDetachPaymentDocuments, &TDBServer::DetachPaymentDocuments);
  entry(eaMakeFullyPaid, &TDBServer::MakeFullyPaid);
  entry(eaDetachFiscalReceipts, &TDBServer::DetachFiscalReceipts);
  entry(eaHasFiscalReceipt, &TDBServer::HasFiscalReceipt);
  entry(eaNextSerialNumber, &TDBServer::HandleNextSerialNumber);
  entry(eaLastSerialNumber, &TDBServer::HandleLastSerialNumber);
  entry(eaSerialNumberInUse, &TDBServer::HandleSerialNumberInUse);
  entry(eaDeleteDocumentsWithSerialNumber, &TDBServer::HandleDeleteDocumentsWithSerialNumber);
  // One method serves all the statistics, and IsDocumentStatisticsAction alone decides which
  // numbers belong to it.
  for (int32_t exaction = 1; exaction <= kLastExtendedAction; ++exaction)
    if (TDBServer::IsDocumentStatisticsAction(exaction))
      entry(static_cast<TExtendedAction>(exaction), &TDBServer::HandleDocumentStatistics);
  entry(eaStockEventsDateRange, &TDBServer::HandleStockEventsDateRange);
  entry(eaInvoiceOfInvoiceData, &TDBServer::HandleInvoiceOfInvoiceData);
  entry(eaRestoreCurrencies, &TDBServer::RestoreCurrencies);
  entry(eaUpdateExchangeRates, &TDBServer::UpdateExchangeRates);
  entry(eaDictionaryDuplicateCheck, &TDBServer::DictionaryDuplicateCheck);
  // Written out because `entry` takes only methods without arguments; the two numbers share one
  // method and differ in the flag.
  handlers[eaSaveToDictionaryAlone] = [](TDBServer& server) { server.SaveToDictionary(/*storeAlone=*/true); };
  handlers[eaSaveToDictionaryWithParts] = [](TDBServer& server) { server.SaveToDictionary(/*storeAlone=*/false); };
  entry(eaIsFiscalNameTaken, &TDBServer::IsFiscalNameTaken);
  entry(eaHasInvoiceFromDocument, &TDBServer::HasInvoiceFromDocument);
  entry(eaClearInventoryHistory, &TDBServer::ClearInventoryHistory);
}

THandlerTable& Handlers() {
  // Built on first use, so handlers can be registered during static initialization too. Slots that
  // are not filled hold empty functions, which the dispatch reads as unknown actions.
  static THandlerTable handlers = [] {
    THandlerTable table;
    FillProgramHandlers(table);
    return table;
  }();
  return handlers;
}

} // namespace

void TDBServer::SetExtendedActionHandler(int32_t exaction, TExtendedActionHandler handler) {
  // A number outside the table is ignored without an error.
  if (exaction < 1 || exaction > kLastExtendedAction) return;
  Handlers()[static_cast<std::size_t>(exaction)] = std::move(handler);
}

// Overwrites only the slots the program fills; a handler registered under another number stays.
void TDBServer::InstallProgramHandlers() { FillProgramHandlers(Handlers()); }

// The views point to constants and literals, so they outlive the returned vector. Actions that
// need nothing give an empty list.
std::vector<std::string_view> TDBServer::RequiredParameters(int32_t exaction) {
  switch (exaction) {
  case eaNextSerialNumber:
    return {kParamDocumentType, kParamDocumentDate, kParamSeqNoPrefix, kParamSeqNoSuffix, kParamSeqNoPadding};
  case eaLastSerialNumber: return {kParamDocumentType};
  case eaUpdateExchangeRates: return {kParamRatesDate};
  case eaSerialNumberInUse:
  case eaDeleteDocumentsWithSerialNumber:
    return {kParamReferentialSeqNo, kParamReferentialObjectType, kParamReferentialDocumentId};
  case eaInvoiceOfInvoiceData:
  case eaStockItemOfProduct:
  case eaStockEventsDateRange: return {"id"};
  case eaDetachPaymentDocuments:
  case eaDetachFiscalReceipts:
  case eaHasFiscalReceipt: return {"id", "objecttype"};
  case eaMakeFullyPaid:
  case eaHasInvoiceFromDocument: return {"id", kParamDocumentType};
  case eaStockByProductNames:
  case eaProductsByNames: return {kParamProductNames};
  case eaClearInventoryHistory: return {kParamInventoryHistoryItemLimit};
  case eaIsFiscalNameTaken: return {kParamReferentialProductId, kParamFiscalName};
  case eaDictionaryDuplicateCheck:
  case eaSaveToDictionaryAlone:
  case eaSaveToDictionaryWithParts: return {"objectxml", "objecttype"};
  default: return {};
  }
}

void TDBServer::ExecuteExtendedAction() {
  if (!FPost.HasKey("exaction")) throw EServerError(ERROR_UNKNOWN_ACTION_TYPE);
  const int32_t exaction = FPost.GetInt("exaction");
  // Checked before the conversion to an index, where a negative number would become a huge one.
  if (exaction < 1 || exaction > kLastExtendedAction) throw EServerError(ERROR_UNKNOWN_ACTION_TYPE);
  const TExtendedActionHandler& handler = Handlers()[static_cast<std::size_t>(exaction)];
  if (!handler) throw EServerError(ERROR_UNKNOWN_ACTION_TYPE);
  // Runs before the handler, which can therefore count on its keys being present, though not on
  // their values. Marking a document fully paid with "id" but no "documenttype" ends here.
  for (std::string_view key : RequiredParameters(exaction))
    if (!FPost.HasKey(key)) throw EServerError(ERROR_INVALID_REQUEST);
  handler(*this);
}

TDBServer& DBServer() {
  // Constructed at the first call, and the same object is returned from then on.
  static TDBServer server;
  return server;
}

} // namespace Network
