// Fuzz target: the national bank's rate tables (XML) and table lists.
#include "core/rates/rate_table.h"
#include "core/rates/table_list.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    (void)tvx::rates::ParseRateTable(text);
  } catch (const std::exception&) {
  }
  try {
    (void)tvx::rates::ParseTableList(text);
  } catch (const std::exception&) {
  }
  return 0;
}
