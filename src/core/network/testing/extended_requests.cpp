// The server's tests send requests and ask extended actions as the database client writes them.
#include "core/network/testing/extended_requests.h"

#include "core/network/db_server.h"
#include "core/network/request.h"

namespace tvx::network::testing {

std::string SendRequest(Network::TDBServerCore& server, const TRequestItems& items) {
  Network::TRequest request;
  for (const auto& [key, value] : items) request.AddItem(key, value);
  std::vector<std::string> lines;
  request.WriteLines(lines, -1);
  std::string reply;
  server.HandleRequest(lines, reply);
  // Cuts at the last CR LF only, so a line break that ends the answer itself stays in the text.
  return reply.substr(0, reply.rfind("\r\n"));
}

std::string SendRequest(const TRequestItems& items) { return SendRequest(Network::DBServer(), items); }

// The two action items go first, followed by the caller's in their order.
std::string AskExtended(int32_t exaction, const TRequestItems& items) {
  TRequestItems all{{"action", "51"}, {"exaction", std::to_string(exaction)}};
  all.insert(all.end(), items.begin(), items.end());
  return SendRequest(all);
}

std::string WithoutFailureText(const std::string& answer) {
  if (answer.rfind("FAIL\r\n", 0) != 0) return answer;
  // The search starts at 6, just past "FAIL" and its CR LF, and so finds the end of the code:
  // "FAIL\r\n7\r\ntext" gives "FAIL\r\n7".
  return answer.substr(0, answer.find("\r\n", 6));
}

} // namespace tvx::network::testing
