// The server's tests ask extended actions as the database client writes them.
#include "network/testing/extended_requests.h"

#include "network/db_server.h"
#include "network/request.h"

namespace networktest {

// Builds a request for action 51, writes it with batch index -1 so that names get no prefix, and
// passes the lines straight to the server object. The reply is cut at its last line break.
std::string AskExtended(int32_t exaction, const TRequestItems& items) {
  Network::TRequest request;
  request.AddItem("action", "51");
  request.AddItem("exaction", std::to_string(exaction));
  for (const auto& [key, value] : items) request.AddItem(key, value);
  std::vector<std::string> lines;
  request.WriteLines(lines, -1);
  std::string reply;
  Network::DBServer().HandleRequest(lines, reply);
  return reply.substr(0, reply.rfind("\r\n"));
}

std::string WithoutFailureText(const std::string& answer) {
  if (answer.rfind("FAIL\r\n", 0) != 0) return answer;
  // The search starts at 6, just past "FAIL\r\n".
  return answer.substr(0, answer.find("\r\n", 6));
}

} // namespace networktest
