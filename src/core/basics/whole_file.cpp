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

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
  throw EFileError(what + " " + path + ": " + std::strerror(error));
}

// A temporary file of a target file, open for writing; removed unless it was renamed.
class TTemporaryFile {
public:
  explicit TTemporaryFile(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::size_t leaf = slash == std::string::npos ? 0 : slash + 1;
    FPath = target.substr(0, leaf) + "." + target.substr(leaf) + ".XXXXXX";
    FFd = ::mkostemp(FPath.data(), O_CLOEXEC);
    if (FFd < 0) Fail("Cannot create a temporary file for", target, errno);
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

} // namespace

TFileOps& FileOps() {
  static TFileOps ops{[](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
                      [](int fd) { return ::fsync(fd); },
                      [](const char* from, const char* to) { return std::rename(from, to); }};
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
  if (!WriteAll(temp.Fd(), bytes)) Fail("Cannot write", path, errno);
  if (FileOps().Fsync(temp.Fd()) != 0) Fail("Cannot sync", path, errno);
  if (::fchmod(temp.Fd(), mode) != 0) Fail("Cannot set the mode of", path, errno);
  if (!temp.Close()) Fail("Cannot close", path, errno);
  if (FileOps().Rename(temp.Path().c_str(), path.c_str()) != 0) Fail("Cannot replace", path, errno);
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
  const std::size_t slash = target.rfind('/');
  const std::size_t leaf = slash == std::string::npos ? 0 : slash + 1;
  std::string path = target.substr(0, leaf) + "." + target.substr(leaf) + ".XXXXXX";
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
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("Cannot open", path, errno);
  std::string bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), limit) + 1);
  std::size_t filled = 0;
  constexpr std::size_t kChunk = 65536;
  for (;;) {
    // One byte more than the limit allows shows that the file is larger.
    const std::size_t room = limit - filled < kChunk ? limit - filled + 1 : kChunk;
    if (bytes.size() < filled + room) bytes.resize(std::max(bytes.capacity(), filled + room));
    const ssize_t n = ::read(fd, bytes.data() + filled, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      Fail("Cannot read", path, error);
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
    if (filled > limit) {
      ::close(fd);
      throw EFileError("Cannot read " + path + ": it is larger than " + std::to_string(limit) + " bytes");
    }
  }
  ::close(fd);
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
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("Cannot open", path, errno);
  struct stat info {};
  std::size_t expected = 0;
  if (::fstat(fd, &info) == 0 && info.st_size > 0) expected = static_cast<std::size_t>(info.st_size);
  // One byte more than the file (or the limit) shows at once whether it holds more than expected.
  std::size_t capacity = std::min(expected, limit == SIZE_MAX ? SIZE_MAX - 1 : limit) + 1;
  auto data = std::make_unique_for_overwrite<char[]>(capacity);
  std::size_t filled = 0;
  for (;;) {
    if (filled == capacity) {
      if (filled > limit) {
        ::close(fd);
        throw EFileError("Cannot read " + path + ": it is larger than " + std::to_string(limit) + " bytes");
      }
      // The file grew since it was measured (or could not be measured): room for more.
      const std::size_t most = limit == SIZE_MAX ? SIZE_MAX : limit + 1;
      const std::size_t larger =
          std::min(capacity > SIZE_MAX / 2 ? SIZE_MAX : std::max<std::size_t>(capacity * 2, 65536), most);
      auto grown = std::make_unique_for_overwrite<char[]>(larger);
      std::memcpy(grown.get(), data.get(), filled);
      data = std::move(grown);
      capacity = larger;
    }
    const ssize_t n = ::read(fd, data.get() + filled, capacity - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      Fail("Cannot read", path, error);
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (filled > limit)
    throw EFileError("Cannot read " + path + ": it is larger than " + std::to_string(limit) + " bytes");
  return TFileBytes(std::move(data), filled);
}

std::size_t ReadFilePieces(const std::string& path, std::size_t limit, const TReadPieceWatch& watch) {
  // Closes the file when the reading ends, also when the watch raised.
  struct TOpenFile {
    int Fd;
    ~TOpenFile() {
      if (Fd >= 0) ::close(Fd);
    }
  } const file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.Fd < 0) Fail("Cannot open", path, errno);
  const auto piece = std::make_unique_for_overwrite<char[]>(kWatchedPieceBytes);
  std::size_t size = 0;
  for (;;) {
    const ssize_t n = ::read(file.Fd, piece.get(), kWatchedPieceBytes);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("Cannot read", path, errno);
    if (n == 0) return size;
    const auto got = static_cast<std::size_t>(n);
    // The bytes past the limit are not the file's to show: the reading refuses them.
    if (got > limit - size) {
      if (size < limit) watch(std::string_view(piece.get(), limit - size));
      throw EFileError("Cannot read " + path + ": it is larger than " + std::to_string(limit) + " bytes");
    }
    watch(std::string_view(piece.get(), got));
    size += got;
  }
}

std::string ReadFileHead(const std::string& path, std::size_t count) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("Cannot open", path, errno);
  std::string bytes(count, '\0');
  std::size_t filled = 0;
  while (filled < count) {
    const ssize_t n = ::read(fd, bytes.data() + filled, count - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      Fail("Cannot read", path, error);
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  ::close(fd);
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
