// Fuzz target: CSV records read from a text and from its lines.
#include "core/textconv/csv.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The decoder moves the offset past each record it reads, so the next turn starts where the last
  // one ended.
  for (std::size_t offset = 0; offset < text.size();) {
    const std::size_t before = offset;
    (void)tvx::textconv::CsvDecodeRecord(text, offset, ";");
    // A call that does not move the offset forward ends the pass, as the loop could otherwise run
    // forever on one input.
    if (offset <= before) break;
  }
  std::vector<std::string> lines;
  // The bound is <= so that an empty text still gives one empty line, and "a\n" gives "a" and an
  // empty line.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  for (std::size_t position = 0; position < lines.size(); ++position)
    (void)tvx::textconv::CsvDecodeLines(lines, position, ",");
  return 0;
}
