// The tests' fixture files: the folder they lie in, and reading one whole.
#pragma once

#include "core/basics/whole_file.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace tvx::testing {

// The fixture folder of the test executable: $TVX_TESTDATA_DIR (set by CTest), otherwise the
// folder TVX_TESTDATA_SUBDIR (relative to the source tree, given at build time) above the
// executable, for a test started by hand from a build folder inside the tree.
inline std::string TestDataDir() {
  if (const char* dir = std::getenv("TVX_TESTDATA_DIR"); dir && *dir) return dir;
#ifdef TVX_TESTDATA_SUBDIR
  namespace fs = std::filesystem;
  std::error_code error;
  for (fs::path p = fs::read_symlink("/proc/self/exe", error); !error && p.has_relative_path(); p = p.parent_path()) {
    std::error_code missing;
    if (fs::is_directory(p / TVX_TESTDATA_SUBDIR, missing)) return (p / TVX_TESTDATA_SUBDIR).string();
  }
#endif
  return "testdata";
}

// The path of a fixture file.
inline std::string TestDataPath(std::string_view name) { return TestDataDir() + "/" + std::string(name); }

// The whole content of a file. A file that cannot be read raises EFileError naming it, which fails
// the test at once.
inline std::string ReadFile(const std::string& path) { return ReadWholeFile(path); }

// The whole content of a fixture file, failing the test at once when it cannot be read.
inline std::string ReadFixture(std::string_view name) { return ReadFile(TestDataPath(name)); }

} // namespace tvx::testing
