// Whole files: written whole or not at all, read within a bound, with the calls tests can fail.
#pragma once

#include "core/basics/exceptions.h"

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// What went wrong with a file, for a caller that puts it into the user's words.
enum class TFileFailure {
  Other,       // a failure told by its message alone
  CannotOpen,  // the file could not be opened (the system's text tells why)
  CannotRead,  // reading it failed half way
  NotRegular,  // a folder, a pipe, a device or a socket, refused before a byte is read
  TooLarge,    // more bytes than its reader takes (Bound)
  CannotWrite, // creating, writing, syncing or renaming its new content failed
};

// The typed reason of a file's failure: the file, the bound it passed (TooLarge) and the system's
// own text (errno's), when there is one.
struct TFileRefusal {
  TFileFailure Fault = TFileFailure::Other;
  std::string Path;
  std::size_t Bound = 0;
  std::string SystemText;
  int SystemError = 0; // errno, when the system's text comes from one
};

// A file that could not be read or written; the message names the file and the reason, in
// English (for logs and the program's own checks). The readers and the writer below also give
// the typed reason, from which the language files make the user's message.
class EFileError : public Exception {
public:
  using Exception::Exception;
  EFileError(std::string message, TFileRefusal refusal) : Exception(std::move(message)), FRefusal(std::move(refusal)) {}
  const TFileRefusal& Refusal() const noexcept { return FRefusal; }

private:
  TFileRefusal FRefusal;
};
// A file that holds more bytes than its reader takes.
TVX_DECLARE_EXCEPTION(EFileTooLarge, EFileError)

// The file-system calls of whole-file writing that can fail half way, replaceable by tests.
struct TFileOps {
  ssize_t (*Write)(int fd, const void* data, std::size_t size);
  int (*Fsync)(int fd);
  int (*Rename)(const char* from, const char* to);
  int (*Open)(const char* path, int flags); // the readers' open
};

// The calls in use (the POSIX ones unless a test installed others).
TFileOps& FileOps();

// Writes every byte to the descriptor through FileOps().Write, going on after short writes and
// interruptions. A write that stores nothing counts as a full disk. False with errno set when the
// bytes could not all be written.
bool WriteAll(int fd, std::string_view bytes);

// Replaces the file with the bytes, whole or not at all: they go to a temporary file in the same
// folder, readable by the user only (0600) while it is written, which is synced, given the mode
// and renamed over the file; the folder is synced after.
// Raises EFileError naming the file; the old file then stays as it was and no temporary file is
// left behind.
void WriteWholeFile(const std::string& path, std::string_view bytes, mode_t mode);

// As WriteWholeFile, but false on failure, with the reason in *error when given.
bool TryWriteWholeFile(const std::string& path, std::string_view bytes, mode_t mode, std::string* error = nullptr);

// A new empty file beside the target, in its folder, named after it (".<name>.XXXXXX") and
// readable by the user only: for a file made in steps that takes the target's name only when all
// went well. Its path, or empty when it cannot be made.
std::string CreateFileBeside(const std::string& target);

// Syncs a folder, so that a file renamed into it stays there after a crash. Best effort.
void SyncFolder(const std::string& folder);

// The largest file the readers take unless told otherwise.
constexpr std::size_t kWholeFileLimit = std::size_t{1} << 30;

// Every reader below reads a file through one descriptor: opened without waiting (so that a named
// pipe or a device never holds the open up), then refused unless it is a regular file, then read.
// What is not a regular file (a folder, a pipe, a device, a socket) raises EFileError naming the
// file, before a byte of it is read. A file larger than a reader's limit raises EFileTooLarge.

// The whole content of a file. Raises EFileError naming the file when it cannot be opened or read,
// and EFileTooLarge when it holds more than `limit` bytes: at once when its size says so.
std::string ReadWholeFile(const std::string& path, std::size_t limit = kWholeFileLimit);

// The bytes of a whole file in a buffer of their own that nothing fills before the read does: a
// storage file of a hundred megabytes is written into memory once, not zeroed first.
class TFileBytes {
public:
  TFileBytes() = default;
  TFileBytes(std::unique_ptr<char[]> data, std::size_t size) : FData(std::move(data)), FSize(size) {}

  std::string_view View() const { return {FData.get(), FSize}; }
  char* Data() { return FData.get(); }
  std::size_t Size() const { return FSize; }
  // Hands the memory of the bytes before `end` back to the system, the whole pages of it, for a
  // reader that has passed them for good: those bytes read as zeros afterwards. A buffer below
  // kReleasableBytes keeps its memory.
  void ReleaseBefore(std::size_t end);

  // The buffers of files from this size on hand their memory back.
  static constexpr std::size_t kReleasableBytes = std::size_t{1} << 20;

private:
  std::unique_ptr<char[]> FData;
  std::size_t FSize = 0;
  std::size_t FReleased = 0; // the memory of the bytes before this was handed back
};

// While alive, a reader on this thread that goes through `bytes` once, front to back, may hand
// back the memory of what it has passed (BytesPassed): for a load that needs none of a file's
// bytes after it has read them. Scopes nest; the innermost one is told.
class TPassedBytesRelease {
public:
  explicit TPassedBytesRelease(TFileBytes& bytes);
  // As above, while another reader (on another thread) goes through the same bytes front to back
  // and tells how far it has come in `otherReaderAt`: only what both have passed goes back.
  TPassedBytesRelease(TFileBytes& bytes, const std::atomic<std::size_t>& otherReaderAt);
  TPassedBytesRelease(const TPassedBytesRelease&) = delete;
  TPassedBytesRelease& operator=(const TPassedBytesRelease&) = delete;
  ~TPassedBytesRelease();

private:
  friend void BytesPassed(const char* at);
  TFileBytes& FBytes;
  const std::atomic<std::size_t>* FOtherReaderAt = nullptr;
  TPassedBytesRelease* FOuter;
};

// A reader has passed every byte before `at` for good: when `at` lies in the bytes of the
// thread's innermost TPassedBytesRelease, the memory before it is handed back. Nothing otherwise.
void BytesPassed(const char* at);

// Shown each piece of a file as it is read, in order. It may raise to stop the reading early; the
// file is closed and the exception goes on to the caller.
using TReadPieceWatch = std::function<void(std::string_view piece)>;

// The size of the pieces a watched reading goes through.
constexpr std::size_t kWatchedPieceBytes = std::size_t{1} << 18;

// As ReadWholeFile, into a TFileBytes.
TFileBytes ReadWholeFileBytes(const std::string& path, std::size_t limit = kWholeFileLimit);
// As above, showing `watch` each piece (at most kWatchedPieceBytes) as it comes in: a reader that
// looks at the bytes as they arrive (and may refuse them) needs no second reading of the file.
TFileBytes ReadWholeFileBytes(const std::string& path, std::size_t limit, const TReadPieceWatch& watch);

// The first `count` bytes of a file, fewer when it is shorter. Raises EFileError naming the file
// when it cannot be opened or read.
std::string ReadFileHead(const std::string& path, std::size_t count);

// As ReadWholeFile, but nothing when the file cannot be read.
std::optional<std::string> TryReadWholeFile(const std::string& path, std::size_t limit = kWholeFileLimit);
