// A test's helper process that serves on loopback (a stand-in server in Python): it tells its port
// on the first line of its standard output, and goes when the test is done with it.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace tvx::testing {

class THelperProcess {
public:
  // Starts the program `args[0]` (a full path) with the rest as its arguments and reads the first
  // line it writes, waiting at most `wait` for it.
  explicit THelperProcess(std::vector<std::string> args, std::chrono::milliseconds wait = std::chrono::seconds(20)) {
    int out[2];
    if (::pipe(out) != 0) {
      FFirstLine = "no pipe";
      return;
    }
    FPid = ::fork();
    if (FPid == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    pollfd p{out[0], POLLIN, 0};
    while (FPid > 0 && FFirstLine.find('\n') == std::string::npos &&
           ::poll(&p, 1, static_cast<int>(wait.count())) > 0) {
      char buffer[64];
      const ssize_t n = ::read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      FFirstLine.append(buffer, static_cast<size_t>(n));
    }
    ::close(out[0]);
    FPort = std::atoi(FFirstLine.c_str());
  }
  // Stops the process (SIGTERM) and waits for it.
  ~THelperProcess() {
    if (FPid <= 0) return;
    ::kill(FPid, SIGTERM);
    int status = 0;
    ::waitpid(FPid, &status, 0);
  }
  THelperProcess(const THelperProcess&) = delete;
  THelperProcess& operator=(const THelperProcess&) = delete;

  // The port the first line names; 0 when the process told none.
  int Port() const { return FPort; }
  // What the process wrote before its port, or instead of it.
  const std::string& FirstLine() const { return FFirstLine; }

private:
  pid_t FPid = -1;
  int FPort = 0;
  std::string FFirstLine;
};

} // namespace tvx::testing
