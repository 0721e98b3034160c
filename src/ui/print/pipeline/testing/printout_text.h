// Tests: the text of a printout, as a PDF's text tool lays it out.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace tvx::print::testing {

// Each text in order, from where the previous one ended.
inline void ExpectInOrder(const std::string& text, const std::vector<std::string>& parts) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    const std::size_t found = text.find(part, at);
    ASSERT_NE(found, std::string::npos) << "\"" << part << "\" missing after byte " << at << " of:\n" << text;
    at = found + part.size();
  }
}

} // namespace tvx::print::testing
