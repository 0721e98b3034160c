// Tests: fresh empty folders for a test's files, below the system's temporary folder ($TMPDIR, else
// /tmp) and under names no other test, run or user shares, removed with all they hold.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace tvx::testing {

// A fresh empty folder named `prefix` and six random characters, removed when the object goes, also
// when the test failed. Only by the process that made it: a death test's child that ends through
// exit() leaves its parent's folders alone. A death test's child started afresh makes its own and
// ends without removing it: a fixture whose death tests start one makes its folder when a test
// first asks for it.
class TTempFolder {
public:
  explicit TTempFolder(std::string_view prefix = "tvx_test") {
    std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "_XXXXXX";
    if (::mkdtemp(pattern.data()))
      FPath = pattern;
    else
      ADD_FAILURE() << "no temporary folder could be made from " << pattern;
  }
  ~TTempFolder() {
    if (FPath.empty() || ::getpid() != FMaker) return;
    std::error_code error;
    if (std::filesystem::remove_all(FPath, error) != static_cast<std::uintmax_t>(-1)) return;
    // A test that took a folder's permissions away (to show a refused write) gets them back here.
    ::chmod(FPath.c_str(), 0700);
    for (auto it = std::filesystem::recursive_directory_iterator(FPath, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
      if (it->symlink_status(error).type() == std::filesystem::file_type::directory) ::chmod(it->path().c_str(), 0700);
    std::filesystem::remove_all(FPath, error);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::string& Path() const { return FPath; }
  // The path of `name` in the folder.
  std::string File(std::string_view name) const { return FPath + "/" + std::string(name); }
  std::filesystem::path operator/(std::string_view name) const { return std::filesystem::path(FPath) / name; }

private:
  std::string FPath;
  pid_t FMaker = ::getpid();
};

// A fresh empty folder that lives until the test program ends.
inline std::string TempFolder() {
  static std::deque<TTempFolder> made;
  return made.emplace_back().Path();
}

} // namespace tvx::testing
