// Single-entry ZIP archives: wrapping a whole byte stream into one DEFLATE entry and back.
#pragma once

#include "core/basics/exceptions.h"
#include "core/basics/whole_file.h"
#include "core/objects/binary_stream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Dbstorage {

// An archive that cannot be written or read: damaged data, a CRC mismatch, an entry over the cap.
TVX_DECLARE_EXCEPTION(EZipStreamError, Exception)
// The entry declares more bytes than the caller accepts.
TVX_DECLARE_EXCEPTION(EZipTooLarge, EZipStreamError)

// Largest entry that UnzipStream unpacks, and the largest unpacked/packed ratio it accepts.
inline constexpr std::uint64_t kMaxUnzippedSize = std::uint64_t{2} << 30;
inline constexpr std::uint64_t kMaxUnzipRatio = 200;

// True when the bytes begin with the ZIP local-file-header signature 50 4B 03 04.
bool IsZipStream(std::string_view bytes);
// The entry name of an archive made at this local time: the upper-case MD5 hex digest of
// "ddmmyyyy hhnnsszzz".
std::string ZipEntryName(int year, int month, int day, int hour, int minute, int second, int msec);
// An archive holding `source` as its one entry, named after the current local time.
std::string ZipStream(std::string_view source);
// Replaces `stream` by an archive holding its former content.
void ZipStreamInPlace(std::string& stream);
// Replaces `stream` (an archive) by the content of its first entry, unpacked once into room of the
// size the entry declares; raises EZipStreamError and leaves `stream` unchanged when the archive is
// damaged or the entry exceeds the caps (EZipTooLarge when it declares more than `maxSize`).
void UnzipStream(std::string& stream, std::uint64_t maxSize = kMaxUnzippedSize);

// How many of an archive's first bytes ZipEntryHead takes at most: the local header (30 bytes, the
// entry's name and extra field of at most 64 KiB each) and enough packed bytes for a short head.
inline constexpr std::size_t kZipHeadBytes = std::size_t{192} << 10;

// The first `count` bytes of the first entry of an archive (fewer when the entry is shorter), from
// the archive's first bytes alone (its local header and the packed bytes after it): only as much
// is unpacked as the head needs, however large the entry is. Raises EZipStreamError for an
// encrypted entry, one neither stored nor DEFLATE, a head cut before the entry's data, or packed
// data that does not unpack.
std::string ZipEntryHead(std::string_view archiveHead, std::size_t count);

// The first entry of an archive in memory, unpacked once and only as far as its reader asks: into
// one buffer of the size the entry declares (within the caps, as UnzipStream takes it), whose
// memory nothing touches before the unpacking fills it, so an entry that declares more than it
// holds costs only what it holds, and one that holds more than it declares fails its check. The
// archive's bytes must outlive it. Every step raises EZipStreamError for what UnzipStream refuses.
class TZipEntryReader final : public TBinaryReaderSource {
public:
  explicit TZipEntryReader(std::string_view archive, std::uint64_t maxSize = kMaxUnzippedSize);
  ~TZipEntryReader() override;
  TZipEntryReader(const TZipEntryReader&) = delete;
  TZipEntryReader& operator=(const TZipEntryReader&) = delete;

  std::string_view Extend(std::size_t size) override;
  // The size the entry declares.
  std::size_t Bound() const override;
  // The whole entry, checked.
  std::string_view All();
  // Checks the entry whole (its length and CRC) once a reader took its first `used` bytes: the
  // rest is unpacked when no more than `most` bytes follow them; EZipStreamError when more do (the
  // entry goes on past what its reader takes) or the entry is damaged.
  void Finish(std::size_t used, std::size_t most);
  // The unpacked bytes' buffer, for a reader that hands back the memory of what it has passed
  // (TPassedBytesRelease).
  TFileBytes& Buffer();

private:
  struct TState;
  std::unique_ptr<TState> F;
};

} // namespace Dbstorage
