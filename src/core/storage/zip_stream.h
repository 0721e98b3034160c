// Single-entry ZIP archives: wrapping a whole byte stream into one DEFLATE entry and back.
#pragma once

#include "core/basics/exceptions.h"

#include <cstdint>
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
// Replaces `stream` (an archive) by the content of its first entry; raises EZipStreamError and
// leaves `stream` unchanged when the archive is damaged or the entry exceeds the caps (EZipTooLarge
// when it declares more than `maxSize`).
void UnzipStream(std::string& stream, std::uint64_t maxSize = kMaxUnzippedSize);

} // namespace Dbstorage
