// Fuzz target: the database client reading what the server sends back (a compressed answer
// unpacked, the digest line checked, a meta block read, a failure's code and message). The first
// byte chooses the form: 0, the reply as it stands; 1, the bytes after it as the body, followed by
// their valid digest line, so that what lies past the digest check is reached.
#include "core/base/md5.h"
#include "core/basics/ascii_text.h"
#include "core/network/database_client.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string reply(input);
  if (data[0] == 1) reply += "\r\n" + Md5Hex(TrimControl(input));
  try {
    (void)Network::DatabaseClient().CheckAnswer(std::move(reply));
  } catch (const Network::EDatabaseError&) {
  }
  return 0;
}
