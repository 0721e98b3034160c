// ZIP archives whose one entry goes on past its first bytes, written while packed.
#include "core/storage/testing/zipped_tail.h"

#include <zlib.h>

#include <fstream>
#include <random>
#include <stdexcept>

namespace tvx::storage::testing {

namespace {

constexpr std::size_t kNoiseBytes = 5 * 1024;

void Put(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
}

// The headers around one entry's packed bytes: its local header, and the central directory with
// its end record after them. The sizes are what the headers declare; `packedThere` is how many
// packed bytes really lie between them.
struct TZipFrame {
  std::string Local;
  std::string Directory;
};

TZipFrame Frame(const std::string& name, std::uint32_t crc, std::uint32_t packed, std::uint32_t size,
                std::uint64_t packedThere) {
  TZipFrame frame;
  std::string& local = frame.Local;
  Put(local, 0x04034B50, 4);
  Put(local, 20, 2); // version needed
  Put(local, 0, 2);  // flags
  Put(local, 8, 2);  // DEFLATE
  Put(local, 0, 4);  // time and date
  Put(local, crc, 4);
  Put(local, packed, 4);
  Put(local, size, 4);
  Put(local, static_cast<std::uint32_t>(name.size()), 2);
  Put(local, 0, 2); // extra field
  local += name;
  std::string central;
  Put(central, 0x02014B50, 4);
  Put(central, 20, 2); // version made by
  central += local.substr(4, 26);
  Put(central, 0, 2); // comment
  Put(central, 0, 2); // disk
  Put(central, 0, 2); // internal attributes
  Put(central, 0, 4); // external attributes
  Put(central, 0, 4); // offset of the local header
  central += name;
  std::string& end = frame.Directory;
  end = central;
  Put(end, 0x06054B50, 4);
  Put(end, 0, 4); // disks
  Put(end, 1, 2);
  Put(end, 1, 2);
  Put(end, static_cast<std::uint32_t>(central.size()), 4);
  Put(end, static_cast<std::uint32_t>(local.size() + packedThere), 4);
  Put(end, 0, 2); // comment
  return frame;
}

// A raw DEFLATE stream packed piece by piece, each piece ended by a full flush (byte-aligned, no
// reference to what came before), so that equal pieces give equal packed bytes.
class TDeflater {
public:
  TDeflater() {
    if (deflateInit2(&FZ, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw std::runtime_error("deflateInit2");
  }
  ~TDeflater() { deflateEnd(&FZ); }
  TDeflater(const TDeflater&) = delete;
  TDeflater& operator=(const TDeflater&) = delete;

  std::string Pack(std::string_view bytes, int flush) {
    std::string packed;
    char out[65536];
    FZ.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    FZ.avail_in = static_cast<uInt>(bytes.size());
    do {
      FZ.next_out = reinterpret_cast<Bytef*>(out);
      FZ.avail_out = sizeof out;
      if (deflate(&FZ, flush) == Z_STREAM_ERROR) throw std::runtime_error("deflate");
      packed.append(out, sizeof out - FZ.avail_out);
    } while (FZ.avail_out == 0 || FZ.avail_in != 0);
    return packed;
  }

private:
  z_stream FZ{};
};

uLong Crc(std::string_view bytes) {
  return crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
}

} // namespace

void WriteZipWithTail(const std::string& path, std::string_view prefix, std::uint64_t tailBytes) {
  const std::uint64_t total = prefix.size() + tailBytes;
  if (total >= (std::uint64_t{1} << 32)) throw std::invalid_argument("an entry of 4 GiB or more");
  std::string piece(kTailPiece, '\0');
  std::mt19937 noise(7);
  for (std::size_t i = 0; i < kNoiseBytes; ++i) piece[kTailPiece / 2 + i] = static_cast<char>(noise());
  const std::uint64_t pieces = tailBytes / kTailPiece;
  const std::string_view rest = std::string_view(piece).substr(0, tailBytes % kTailPiece);

  TDeflater deflater;
  const std::string packedPrefix = deflater.Pack(prefix, Z_FULL_FLUSH);
  std::string packedPiece;
  if (pieces != 0) {
    packedPiece = deflater.Pack(piece, Z_FULL_FLUSH);
    if (pieces > 1 && deflater.Pack(piece, Z_FULL_FLUSH) != packedPiece)
      throw std::runtime_error("equal pieces packed differently");
  }
  const std::string packedRest = deflater.Pack(rest, Z_FINISH);
  const std::uint64_t packed = packedPrefix.size() + pieces * packedPiece.size() + packedRest.size();
  if (packed >= (std::uint64_t{1} << 32)) throw std::invalid_argument("packed to 4 GiB or more");

  uLong crc = Crc(prefix);
  const uLong pieceCrc = Crc(piece);
  for (std::uint64_t i = 0; i < pieces; ++i) crc = crc32_combine(crc, pieceCrc, static_cast<z_off_t>(kTailPiece));
  crc = crc32_combine(crc, Crc(rest), static_cast<z_off_t>(rest.size()));

  const TZipFrame frame = Frame(std::string(32, 'A'), static_cast<std::uint32_t>(crc),
                                static_cast<std::uint32_t>(packed), static_cast<std::uint32_t>(total), packed);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << frame.Local << packedPrefix;
  for (std::uint64_t i = 0; i < pieces; ++i) out << packedPiece;
  out << packedRest << frame.Directory;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ForgedZip(std::uint32_t unpacked, std::uint32_t packed) {
  // "hey", packed (5 bytes), under a one-letter name: 105 bytes in all.
  const std::string data("\xcbH\xad\x04\x00", 5);
  const TZipFrame frame = Frame("a", static_cast<std::uint32_t>(Crc("hey")), packed, unpacked, data.size());
  return frame.Local + data + frame.Directory;
}

} // namespace tvx::storage::testing
