// A folder of its own for a fuzz target's files, in memory (/dev/shm) where the system has it, so
// that writing an input for every run costs no disk.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tvx::fuzz {

// A new folder "tvx_<name>_XXXXXX"; ends the process when none can be made.
inline std::string MakeScratchFolder(const std::string& name) {
  for (const char* root : {"/dev/shm/", "/tmp/"}) {
    std::string pattern = root + ("tvx_" + name + "_XXXXXX");
    if (::mkdtemp(pattern.data())) return pattern;
  }
  std::abort();
}

} // namespace tvx::fuzz
