// Tests: fresh empty folders for a test's files, removed when the test program ends.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace tvx::testing {

// A fresh empty folder below the system's temporary folder.
inline std::string TempFolder() {
  static struct TMadeFolders {
    std::vector<std::string> Paths;
    ~TMadeFolders() {
      std::error_code ignored;
      for (const std::string& path : Paths) std::filesystem::remove_all(path, ignored);
    }
  } made;
  std::string pattern = (std::filesystem::temp_directory_path() / "tvx_test_XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    ADD_FAILURE() << "no temporary folder could be made from " << pattern;
    return {};
  }
  made.Paths.push_back(pattern);
  return pattern;
}

} // namespace tvx::testing
