// The server's tests send requests and ask extended actions as the database client writes them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Network {
class TDBServerCore;
} // namespace Network

namespace tvx::network::testing {

using TRequestItems = std::vector<std::pair<std::string, std::string>>;

// The answer of the server (the program's one unless another is given) to the request of the
// items, without its digest line.
std::string SendRequest(const TRequestItems& items);
std::string SendRequest(Network::TDBServerCore& server, const TRequestItems& items);
// The answer of the server to the extended action with the items, without its digest line.
std::string AskExtended(int32_t exaction, const TRequestItems& items = {});
// A FAIL answer's word and code, without the message text; any other answer as it is.
std::string WithoutFailureText(const std::string& answer);

} // namespace tvx::network::testing
