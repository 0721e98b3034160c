// The old data files' field encodings read from a bounded stream, and their version signatures.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"
#include "core/basics/exceptions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Bytes that do not form the record or file they should; the message names where and why.
TVX_DECLARE_EXCEPTION(ELegacy_InvalidStreamFormat, Exception)
// A whole file that is not an old data file.
TVX_DECLARE_EXCEPTION(ELegacy_InvalidFileFormat, ELegacy_InvalidStreamFormat)
// A file whose documents hold more lines than kLegacyFileLineLimit: not damaged, but more than
// the readers take.
TVX_DECLARE_EXCEPTION(ELegacy_TooManyLines, ELegacy_InvalidStreamFormat)

// The signature the readers hand on after a successful read: the newest known one.
inline constexpr std::string_view kLegacyNewestSignature = "QM182XAR09";
// The signature of an old backup archive (not a file version).
inline constexpr std::string_view kLegacyArchiveSignature = "QM150KWZ06BCK";

// The most lines one document may hold, and the most document lines one file (or archive) may
// hold: far above what a real company's documents carry (65 535 of them at 15 lines each), and a
// bound on what a reader builds of a file the record counts would let it fill with 80 times more.
inline constexpr std::uint16_t kLegacyDocumentLineLimit = 10000;
inline constexpr std::size_t kLegacyFileLineLimit = 1000000;

// The position of a signature in the order of the known versions, oldest first; -1 when unknown.
int Legacy_SignaturePosition(std::string_view versign);
// True when `versign` is the required version or a later one (signed comparison of positions).
bool Legacy_RequireFileVersion(std::string_view required, std::string_view versign);
// True when `versign` is exactly one of the known signatures.
bool Legacy_KnownFileVersion(std::string_view versign);
// The signature at the start of a file whose first 16-bit length equals `length`; `currentSign`
// (the running program's own) when the file is missing, empty, unreadable or starts otherwise.
// Never raises.
std::string ReadVersionSignature(const std::string& fileName, std::size_t length, const std::string& currentSign);

// Reads the fields of old records from bytes in memory, checking every read against what remains:
// a read that runs past the end raises ELegacy_InvalidStreamFormat naming the byte offset, and
// nothing is allocated from a declared length before the bytes are known to be there.
class TLegacy_Stream {
public:
  explicit TLegacy_Stream(std::string_view bytes) : FBytes(bytes) {}
  // The stream only looks at the bytes: they must outlive it.
  explicit TLegacy_Stream(std::string&&) = delete;

  std::size_t Position() const { return FPosition; }
  std::size_t Size() const { return FBytes.size(); }
  std::size_t Remaining() const { return FBytes.size() - FPosition; }
  bool AtEnd() const { return FPosition >= FBytes.size(); }

  // A 16-bit byte count and that many bytes (8-bit text, kept as it is).
  std::string ReadText();
  std::int32_t ReadInteger();
  std::uint16_t ReadCount();
  std::uint32_t ReadUInt32();
  // A signed 64-bit count of 1/10 000 units.
  Currency ReadAmount();
  // An IEEE 754 binary64; NaN and the infinities are refused.
  double ReadReal();
  // Days since 1899-12-30; NaN, the infinities and dates outside the years 1 to 9999 are refused.
  TDateTime ReadDate();
  std::uint8_t ReadByte();
  // One byte, true unless it is 0.
  bool ReadFlag() { return ReadByte() != 0; }
  void Skip(std::size_t count);
  // Takes a document's announced line count: refuses one above kLegacyDocumentLineLimit, or one
  // that would take the stream's document lines past kLegacyFileLineLimit (ELegacy_TooManyLines).
  void ClaimLines(std::uint16_t count);

  // Raises ELegacy_InvalidStreamFormat with the fault and the current byte offset.
  [[noreturn]] void Fail(std::string_view fault) const;
  // The same for a fault found at `offset`.
  [[noreturn]] void FailAt(std::size_t offset, std::string_view fault) const;

private:
  const char* Take(std::size_t count, std::string_view what);

  std::string_view FBytes;
  std::size_t FPosition = 0;
  std::size_t FLines = 0;
};
