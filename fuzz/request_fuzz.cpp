// Fuzz target: the request lines a server receives, read through every typed getter.
#include "core/network/request.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Network::TPostArray post;
  post.ParseStream(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const std::string& name : post.Names()) {
    (void)post.GetInt(name);
    (void)post.GetFloat(name);
    (void)post.GetDateTime(name);
  }
  return 0;
}
