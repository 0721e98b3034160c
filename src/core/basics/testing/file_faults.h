// Failures of the whole-file writer's file-system calls, and a record of the permissions of the
// files it writes into, installed for the life of a test object.
#pragma once

#include "core/basics/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <vector>

namespace tvx::testing {

enum class TFileFault {
  WriteStoresNothing, // every write returns 0
  WriteFailsHalfWay,  // the first write stores half of what it is given, the next one fails
  ShortWrites,        // every write stores at most 1000 bytes
  InterruptedWrite,   // the first write is interrupted before it stores anything
  FsyncFails,
  RenameFails,
};

// The faults each of which makes a whole-file write fail.
constexpr TFileFault kFailingWrites[] = {TFileFault::WriteStoresNothing, TFileFault::WriteFailsHalfWay,
                                         TFileFault::FsyncFails, TFileFault::RenameFails};

// Makes the file-system calls of FileOps() fail as asked until destroyed, then puts the previous
// calls back.
class TFileFaults {
public:
  explicit TFileFaults(std::initializer_list<TFileFault> faults) : FSaved(FileOps()) {
    TState& s = State();
    s = TState{};
    for (TFileFault f : faults) s.Faults |= Bit(f);
    FileOps().Write = [](int fd, const void* data, std::size_t size) -> ssize_t {
      TState& state = State();
      ++state.Writes;
      if (Has(TFileFault::InterruptedWrite) && state.Writes == 1) return Failed(EINTR);
      if (Has(TFileFault::WriteStoresNothing)) return 0;
      if (Has(TFileFault::WriteFailsHalfWay)) {
        if (state.Writes > 1) return Failed(EIO);
        size = std::max<std::size_t>(size / 2, 1);
      }
      if (Has(TFileFault::ShortWrites)) size = std::min<std::size_t>(size, 1000);
      return ::write(fd, data, size);
    };
    if (Has(TFileFault::FsyncFails)) FileOps().Fsync = [](int) { return static_cast<int>(Failed(EIO)); };
    if (Has(TFileFault::RenameFails))
      FileOps().Rename = [](const char*, const char*) { return static_cast<int>(Failed(EIO)); };
  }
  TFileFaults(const TFileFaults&) = delete;
  TFileFaults& operator=(const TFileFaults&) = delete;
  ~TFileFaults() {
    FileOps() = FSaved;
    State() = TState{};
  }

private:
  struct TState {
    unsigned Faults = 0;
    int Writes = 0;
  };
  static TState& State() {
    static TState state;
    return state;
  }
  static unsigned Bit(TFileFault f) { return 1u << static_cast<unsigned>(f); }
  static bool Has(TFileFault f) { return (State().Faults & Bit(f)) != 0; }
  static ssize_t Failed(int error) {
    errno = error;
    return -1;
  }

  TFileOps FSaved;
};

// Notes, for every write of the whole-file writer, the permission bits its file has at that moment
// (what another user could read while the bytes go in), until destroyed.
class TWrittenModes {
public:
  TWrittenModes() : FSaved(FileOps()) {
    Modes().clear();
    Previous() = FSaved.Write;
    FileOps().Write = [](int fd, const void* data, std::size_t size) -> ssize_t {
      struct stat st {};
      if (::fstat(fd, &st) == 0) Modes().push_back(st.st_mode & 07777);
      return Previous()(fd, data, size);
    };
  }
  TWrittenModes(const TWrittenModes&) = delete;
  TWrittenModes& operator=(const TWrittenModes&) = delete;
  ~TWrittenModes() { FileOps() = FSaved; }

  static std::vector<mode_t>& Modes() {
    static std::vector<mode_t> modes;
    return modes;
  }

private:
  using TWrite = ssize_t (*)(int, const void*, std::size_t);
  static TWrite& Previous() {
    static TWrite write = nullptr;
    return write;
  }
  TFileOps FSaved;
};

} // namespace tvx::testing
