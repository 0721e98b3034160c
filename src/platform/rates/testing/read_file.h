// Reads a whole fixture file for the tests.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace tvx::rates::testing {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

} // namespace tvx::rates::testing
