// A named pipe in a test's folder, for the readers that must refuse it at once.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

namespace tvx::testing {

// Makes a named pipe at the path (removed again when the object goes). While it lives, a helper
// thread keeps opening the pipe's writing end without waiting, writing `offered` (at most a pipe's
// buffer of it) and closing it again: a reader that wrongly waits for a writer on the pipe is let
// go and reads those bytes as the file, so that a test of a reader that does not refuse the pipe
// fails instead of hanging for ever.
class TNamedPipe {
public:
  explicit TNamedPipe(std::string path, std::string offered = {})
      : FPath(std::move(path)), FOffered(std::move(offered)) {
    if (::mkfifo(FPath.c_str(), 0600) != 0)
      throw std::runtime_error("Cannot make the named pipe " + FPath + ": " + std::strerror(errno));
    FReleaser = std::thread([this] {
      while (!FStop.load()) {
        const int fd = ::open(FPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          if (!FOffered.empty()) (void)!::write(fd, FOffered.data(), FOffered.size());
          ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  TNamedPipe(const TNamedPipe&) = delete;
  TNamedPipe& operator=(const TNamedPipe&) = delete;
  ~TNamedPipe() {
    FStop.store(true);
    FReleaser.join();
    ::unlink(FPath.c_str());
  }
  const std::string& Path() const { return FPath; }

private:
  std::string FPath;
  std::string FOffered;
  std::atomic<bool> FStop{false};
  std::thread FReleaser;
};

} // namespace tvx::testing
