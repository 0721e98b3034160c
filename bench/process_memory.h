// The benchmarks' readings of this process's memory (resident size and its peak) and of elapsed
// time, for the figures they print beside Google Benchmark's.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

namespace tvx::bench {

// A line "<key>: <n> kB" of /proc/self/status ("VmRSS", "VmHWM"), in bytes; 0 when it is not there.
inline double StatusBytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) * 1024;
  return 0;
}

// Makes the peak resident size the current one, so that the next peak is the next step's own;
// false where the system does not let it.
inline bool ResetPeakResident() {
  const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool done = ::write(fd, "5", 1) == 1;
  ::close(fd);
  return done;
}

// Milliseconds since `start`.
inline double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace tvx::bench
