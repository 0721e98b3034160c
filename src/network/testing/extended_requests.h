// The server's tests ask extended actions as the database client writes them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace networktest {

using TRequestItems = std::vector<std::pair<std::string, std::string>>;

// The answer of the server to the extended action with the items, without its digest line.
std::string AskExtended(int32_t exaction, const TRequestItems& items = {});
// A FAIL answer's word and code, without the message text; any other answer as it is.
std::string WithoutFailureText(const std::string& answer);

} // namespace networktest
