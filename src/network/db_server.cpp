// The extended-action dispatch of the program's request server.
#include "network/db_server.h"

#include <array>

namespace Network {

namespace {

// Routes an extended action of a request to its handler. The table is indexed directly by action
// number, so slot 0 stays unused, and it is built on first use, which lets handlers be registered
// during static initialisation. ExecuteExtendedAction checks the number, the handler and the
// required parameters, in that order, before the handler runs.
std::array<TExtendedActionHandler, kLastExtendedAction + 1>& Handlers() {
  static std::array<TExtendedActionHandler, kLastExtendedAction + 1> handlers;
  return handlers;
}

} // namespace

void TDBServer::SetExtendedActionHandler(int32_t exaction, TExtendedActionHandler handler) {
  // Numbers outside the table are ignored without an error.
  if (exaction < 1 || exaction > kLastExtendedAction) return;
  Handlers()[static_cast<std::size_t>(exaction)] = std::move(handler);
}

std::vector<std::string_view> TDBServer::RequiredParameters(int32_t exaction) {
  switch (exaction) {
  case 1: return {kParamDocumentType, kParamDocumentDate, kParamSeqNoPrefix, kParamSeqNoSuffix, kParamSeqNoPadding};
  case 2: return {kParamDocumentType};
  case 4: return {kParamRatesDate};
  case 5:
  case 6: return {kParamReferentialSeqNo, kParamReferentialObjectType, kParamReferentialDocumentId};
  case 11:
  case 20:
  case 21: return {"id"};
  case 12:
  case 31:
  case 32: return {"id", "objecttype"};
  case 13:
  case 25: return {"id", kParamDocumentType};
  case 22:
  case 30: return {kParamProductNames};
  case 26: return {kParamInventoryHistoryItemLimit};
  case 29: return {kParamReferentialProductId, kParamFiscalName};
  case 33:
  case 34:
  case 35: return {"objectxml", "objecttype"};
  // An action not listed above has no required parameters.
  default: return {};
  }
}

void TDBServer::ExecuteExtendedAction() {
  if (!FPost.HasKey("exaction")) throw ERROR_UNKNOWN_ACTION_TYPE;
  const int32_t exaction = FPost.GetInt("exaction");
  if (exaction < 1 || exaction > kLastExtendedAction) throw ERROR_UNKNOWN_ACTION_TYPE;
  const TExtendedActionHandler& handler = Handlers()[static_cast<std::size_t>(exaction)];
  // An empty slot is reported just like a number out of range.
  if (!handler) throw ERROR_UNKNOWN_ACTION_TYPE;
  // Only the presence of a key is checked; judging its value is left to the handler.
  for (std::string_view key : RequiredParameters(exaction))
    if (!FPost.HasKey(key)) throw ERROR_INVALID_REQUEST;
  handler(*this);
}

TDBServer& DBServer() {
  static TDBServer server;
  return server;
}

} // namespace Network
