// Whole-file writing and reading over the POSIX calls.
#include "core/basics/whole_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// `what` is a literal, so that no string is made among the arguments: the order in which a call's
// arguments are evaluated is unspecified, and an allocation may change errno before it is read. For
// the same reason the message is made before the reason takes the system's text, which it moves.
[[noreturn]] void Fail(TFileFailure fault, const char* what, const std::string& path, int error) {
  std::string system = std::strerror(error);
  std::string message = std::string(what) + " " + path + ": " + system;
  throw EFileError(std::move(message), {fault, path, 0, std::move(system), error});
}

// The mkostemp pattern of a temporary file beside a target: in its folder, named after it.
std::string PatternBeside(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::size_t leaf = slash == std::string::npos ? 0 : slash + 1;
  return target.substr(0, leaf) + "." + target.substr(leaf) + ".XXXXXX";
}

// A temporary file of a target file, open for writing; removed unless it was renamed.
class TTemporaryFile {
public:
  explicit TTemporaryFile(const std::string& target) : FPath(PatternBeside(target)) {
    FFd = ::mkostemp(FPath.data(), O_CLOEXEC);
    if (FFd < 0) Fail(TFileFailure::CannotWrite, "Cannot create a temporary file for", target, errno);
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;
  ~TTemporaryFile() {
    if (FFd >= 0) ::close(FFd);
    if (!FRenamed) ::unlink(FPath.c_str());
  }
  int Fd() const { return FFd; }
  const std::string& Path() const { return FPath; }
  // Closes the descriptor; false with errno set when the close reports a failure.
  bool Close() {
    const int fd = FFd;
    FFd = -1;
    return ::close(fd) == 0;
  }
  void Renamed() { FRenamed = true; }

private:
  std::string FPath;
  int FFd = -1;
  bool FRenamed = false;
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return path.substr(0, slash == 0 ? 1 : slash);
}

[[noreturn]] void FailTooLarge(const std::string& path, std::size_t limit) {
  throw EFileTooLarge("Cannot read " + path + ": it is larger than " + std::to_string(limit) + " bytes",
                      {TFileFailure::TooLarge, path, limit, {}});
}

// A file open for reading, closed when it goes. Opened without waiting, so that a named pipe with
// no writer or a device answers at once, and refused unless it is a regular file; the descriptor
// then blocks again for the reading. The check is made on the open descriptor, so the file read is
// the file checked.
class TReadFile {
public:
  explicit TReadFile(const std::string& path) {
    const int fd = FileOps().Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) Fail(TFileFailure::CannotOpen, "Cannot open", path, errno);
    // Closed unless the checks let the file be read: a constructor that raises has no destructor.
    const auto refuse = [&](TFileFailure fault, const std::string& why, std::string system) {
      ::close(fd);
      throw EFileError("Cannot read " + path + ": " + why, {fault, path, 0, std::move(system)});
    };
    const auto refuseErrno = [&] {
      const std::string system = std::strerror(errno);
      refuse(TFileFailure::CannotRead, system, system);
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) refuseErrno();
    if (!S_ISREG(info.st_mode)) refuse(TFileFailure::NotRegular, "it is not a regular file", {});
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) refuseErrno();
    FFd = fd;
    if (info.st_size > 0) FSize = static_cast<std::size_t>(info.st_size);
  }
  TReadFile(const TReadFile&) = delete;
  TReadFile& operator=(const TReadFile&) = delete;
  ~TReadFile() {
    if (FFd >= 0) ::close(FFd);
  }
  // The size the file had when it was opened (0 for one that tells none, as the system's own files).
  std::size_t Size() const { return FSize; }
  // Refuses a file whose size alone shows it larger than `limit`, before any of it is read.
  void CheckSize(const std::string& path, std::size_t limit) const {
    if (FSize > limit) FailTooLarge(path, limit);
  }
  // Reads into the buffer, going on after interruptions: the bytes read, 0 at the end.
  std::size_t Read(const std::string& path, char* into, std::size_t room) const {
    for (;;) {
      const ssize_t n = ::read(FFd, into, room);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) Fail(TFileFailure::CannotRead, "Cannot read", path, errno);
    }
  }

private:
  int FFd = -1;
  std::size_t FSize = 0;
};

} // namespace

TFileOps& FileOps() {
  static TFileOps ops{[](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
                      [](int fd) { return ::fsync(fd); },
                      [](const char* from, const char* to) { return std::rename(from, to); },
                      [](const char* path, int flags) { return ::open(path, flags); }};
  return ops;
}

bool WriteAll(int fd, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = FileOps().Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void WriteWholeFile(const std::string& path, std::string_view bytes, mode_t mode) {
  // The temporary file stays the user's own (0600) while the bytes go in; the file's mode comes
  // when it is complete.
  TTemporaryFile temp(path);
  if (!WriteAll(temp.Fd(), bytes)) Fail(TFileFailure::CannotWrite, "Cannot write", path, errno);
  if (FileOps().Fsync(temp.Fd()) != 0) Fail(TFileFailure::CannotWrite, "Cannot sync", path, errno);
  if (::fchmod(temp.Fd(), mode) != 0) Fail(TFileFailure::CannotWrite, "Cannot set the mode of", path, errno);
  if (!temp.Close()) Fail(TFileFailure::CannotWrite, "Cannot close", path, errno);
  if (FileOps().Rename(temp.Path().c_str(), path.c_str()) != 0)
    Fail(TFileFailure::CannotWrite, "Cannot replace", path, errno);
  temp.Renamed();
  SyncFolder(FolderOf(path));
}

bool TryWriteWholeFile(const std::string& path, std::string_view bytes, mode_t mode, std::string* error) {
  try {
    WriteWholeFile(path, bytes, mode);
    return true;
  } catch (const EFileError& e) {
    if (error) *error = e.Message();
    return false;
  }
}

std::string CreateFileBeside(const std::string& target) {
  std::string path = PatternBeside(target);
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return {};
  ::close(fd);
  return path;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string ReadWholeFile(const std::string& path, std::size_t limit) {
  const TReadFile file(path);
  file.CheckSize(path, limit);
  std::string bytes;
  if (file.Size() > 0) bytes.reserve(file.Size() + 1);
  std::size_t filled = 0;
  constexpr std::size_t kChunk = 65536;
  for (;;) {
    // One byte more than the limit allows shows that the file is larger.
    const std::size_t room = limit - filled < kChunk ? limit - filled + 1 : kChunk;
    if (bytes.size() < filled + room) bytes.resize(std::max(bytes.capacity(), filled + room));
    const std::size_t n = file.Read(path, bytes.data() + filled, room);
    if (n == 0) break;
    filled += n;
    if (filled > limit) FailTooLarge(path, limit);
  }
  bytes.resize(filled);
  return bytes;
}

namespace {

std::size_t PageSize() {
  static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

// Hands the memory back this much at a time at least, so that a reader telling of every record it
// passes costs a system call per megabyte, not per record.
constexpr std::size_t kReleaseStep = std::size_t{1} << 20;

thread_local TPassedBytesRelease* tPassedBytesRelease = nullptr;

} // namespace

void TFileBytes::ReleaseBefore(std::size_t end) {
  if (FSize < kReleasableBytes) return;
  const std::size_t page = PageSize();
  const auto begin = reinterpret_cast<std::uintptr_t>(FData.get());
  // Whole pages inside the buffer only: the allocator's bytes around it stay untouched.
  const std::uintptr_t first = (begin + FReleased + page - 1) / page * page;
  const std::uintptr_t last = (begin + std::min(end, FSize)) / page * page;
  if (last <= first || (last - first < kReleaseStep && end < FSize)) return;
  ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
  FReleased = last - begin;
}

TPassedBytesRelease::TPassedBytesRelease(TFileBytes& bytes) : FBytes(bytes), FOuter(tPassedBytesRelease) {
  tPassedBytesRelease = this;
}

TPassedBytesRelease::TPassedBytesRelease(TFileBytes& bytes, const std::atomic<std::size_t>& otherReaderAt)
    : TPassedBytesRelease(bytes) {
  FOtherReaderAt = &otherReaderAt;
}

TPassedBytesRelease::~TPassedBytesRelease() { tPassedBytesRelease = FOuter; }

void BytesPassed(const char* at) {
  const TPassedBytesRelease* scope = tPassedBytesRelease;
  if (!scope) return;
  const std::string_view bytes = scope->FBytes.View();
  // Compared as addresses: `at` may point into any other buffer.
  const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
  const auto position = reinterpret_cast<std::uintptr_t>(at);
  if (position < begin || position > begin + bytes.size()) return;
  std::size_t passed = position - begin;
  // Acquired: the other reader is done with the bytes before what it tells.
  if (scope->FOtherReaderAt) passed = std::min(passed, scope->FOtherReaderAt->load(std::memory_order_acquire));
  scope->FBytes.ReleaseBefore(passed);
}

TFileBytes ReadWholeFileBytes(const std::string& path, std::size_t limit) {
  return ReadWholeFileBytes(path, limit, nullptr);
}

TFileBytes ReadWholeFileBytes(const std::string& path, std::size_t limit, const TReadPieceWatch& watch) {
  const TReadFile file(path);
  file.CheckSize(path, limit);
  // One byte more than the file shows at once whether it holds more than expected.
  std::size_t capacity = file.Size() + 1;
  auto data = std::make_unique_for_overwrite<char[]>(capacity);
  std::size_t filled = 0;
  for (;;) {
    if (filled == capacity) {
      if (filled > limit) FailTooLarge(path, limit);
      // The file grew since it was measured (or could not be measured): room for more.
      const std::size_t most = limit == SIZE_MAX ? SIZE_MAX : limit + 1;
      const std::size_t larger =
          std::min(capacity > SIZE_MAX / 2 ? SIZE_MAX : std::max<std::size_t>(capacity * 2, 65536), most);
      auto grown = std::make_unique_for_overwrite<char[]>(larger);
      std::memcpy(grown.get(), data.get(), filled);
      data = std::move(grown);
      capacity = larger;
    }
    const std::size_t room = watch ? std::min(capacity - filled, kWatchedPieceBytes) : capacity - filled;
    const std::size_t n = file.Read(path, data.get() + filled, room);
    if (n == 0) break;
    // The bytes past the limit are not the file's to show.
    if (watch && filled < limit) watch(std::string_view(data.get() + filled, std::min(n, limit - filled)));
    filled += n;
  }
  if (filled > limit) FailTooLarge(path, limit);
  return TFileBytes(std::move(data), filled);
}

std::string ReadFileHead(const std::string& path, std::size_t count) {
  const TReadFile file(path);
  std::string bytes(count, '\0');
  std::size_t filled = 0;
  while (filled < count) {
    const std::size_t n = file.Read(path, bytes.data() + filled, count - filled);
    if (n == 0) break;
    filled += n;
  }
  bytes.resize(filled);
  return bytes;
}

std::optional<std::string> TryReadWholeFile(const std::string& path, std::size_t limit) {
  try {
    return ReadWholeFile(path, limit);
  } catch (const EFileError&) {
    return std::nullopt;
  }
}
