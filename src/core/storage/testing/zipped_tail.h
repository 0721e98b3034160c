// ZIP archives of one DEFLATE entry that goes on far past its first bytes: a stream's bytes, then
// gigabytes of a pattern that packs about 150:1, written to a file while they are packed; and
// archives whose headers declare far more than their bytes hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tvx::storage::testing {

// The pattern's piece: zeros with 5 KiB of fixed noise in the middle of every MiB.
inline constexpr std::size_t kTailPiece = std::size_t{1} << 20;

// Writes the archive: one entry of `prefix` followed by `tailBytes` bytes of the pattern, named as
// the program names its entries (32 hexadecimal digits), sizes and CRC declared truly. The
// pattern's piece is packed once and its packed bytes repeated, so an entry of 2 GiB takes a few
// milliseconds and little memory. The entry stays below 4 GiB (no ZIP64 fields).
void WriteZipWithTail(const std::string& path, std::string_view prefix, std::uint64_t tailBytes);

// An archive of 105 bytes whose headers declare an entry of `unpacked` bytes packed into `packed`,
// over the five packed bytes of "hey": what a forged file claims, not what it holds.
std::string ForgedZip(std::uint32_t unpacked, std::uint32_t packed);

} // namespace tvx::storage::testing
