// Single-entry ZIP archives over minizip, written and read entirely in memory.
#include "core/storage/zip_stream.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <ctime>

namespace Dbstorage {

namespace {

// A memory area that minizip reads and writes through its I/O callbacks.
struct TMemoryFile {
  std::string* data;
  std::uint64_t pos = 0;
  bool failed = false;
};

voidpf ZCALLBACK MemOpen(voidpf, const void* filename, int) { return const_cast<void*>(filename); }

uLong ZCALLBACK MemRead(voidpf, voidpf stream, void* buf, uLong size) {
  auto* f = static_cast<TMemoryFile*>(stream);
  if (f->pos >= f->data->size()) return 0;
  const std::uint64_t n = std::min<std::uint64_t>(size, f->data->size() - f->pos);
  std::memcpy(buf, f->data->data() + f->pos, n);
  f->pos += n;
  return static_cast<uLong>(n);
}

uLong ZCALLBACK MemWrite(voidpf, voidpf stream, const void* buf, uLong size) {
  auto* f = static_cast<TMemoryFile*>(stream);
  try {
    if (f->pos + size > f->data->size()) f->data->resize(f->pos + size);
    std::memcpy(f->data->data() + f->pos, buf, size);
  } catch (...) {
    f->failed = true;
    return 0;
  }
  f->pos += size;
  return size;
}

ZPOS64_T ZCALLBACK MemTell(voidpf, voidpf stream) { return static_cast<TMemoryFile*>(stream)->pos; }

long ZCALLBACK MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* f = static_cast<TMemoryFile*>(stream);
  std::uint64_t base = 0;
  switch (origin) {
  case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
  case ZLIB_FILEFUNC_SEEK_CUR: base = f->pos; break;
  case ZLIB_FILEFUNC_SEEK_END: base = f->data->size(); break;
  default: return -1;
  }
  if (base + offset > f->data->size()) return -1;
  f->pos = base + offset;
  return 0;
}

int ZCALLBACK MemClose(voidpf, voidpf) { return 0; }
int ZCALLBACK MemError(voidpf, voidpf stream) { return static_cast<TMemoryFile*>(stream)->failed ? 1 : 0; }

zlib_filefunc64_def MemoryFileFunctions() {
  zlib_filefunc64_def def{};
  def.zopen64_file = MemOpen;
  def.zread_file = MemRead;
  def.zwrite_file = MemWrite;
  def.ztell64_file = MemTell;
  def.zseek64_file = MemSeek;
  def.zclose_file = MemClose;
  def.zerror_file = MemError;
  def.opaque = nullptr;
  return def;
}

[[noreturn]] void Fail(const char* what) { throw EZipStreamError(std::string("ZIP archive: ") + what); }

std::string TwoDigits(int v) {
  return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

struct TLocalNow {
  std::tm tm{};
  int msec = 0;
};

TLocalNow Now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  TLocalNow now;
  localtime_r(&ts.tv_sec, &now.tm);
  now.msec = static_cast<int>(ts.tv_nsec / 1000000);
  return now;
}

} // namespace

bool IsZipStream(std::string_view bytes) {
  return bytes.size() >= 4 && bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

std::string ZipEntryName(int year, int month, int day, int hour, int minute, int second, int msec) {
  std::string text = TwoDigits(day) + TwoDigits(month) + TwoDigits(year / 100) + TwoDigits(year) + ' ' +
                     TwoDigits(hour) + TwoDigits(minute) + TwoDigits(second) +
                     static_cast<char>('0' + msec / 100 % 10) + TwoDigits(msec);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &len, EVP_md5(), nullptr) != 1) Fail("cannot digest the entry name");
  static const char kHex[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned int i = 0; i < len; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

std::string ZipStream(std::string_view source) {
  std::string archive;
  archive.reserve(source.size() < 10000 ? 20000 : source.size() + source.size() / 8 + 1024);
  TMemoryFile file{&archive};
  zlib_filefunc64_def io = MemoryFileFunctions();
  zipFile zf = zipOpen2_64(&file, APPEND_STATUS_CREATE, nullptr, &io);
  if (!zf) Fail("cannot create");

  const TLocalNow now = Now();
  zip_fileinfo info{};
  info.tmz_date.tm_sec = static_cast<uInt>(now.tm.tm_sec);
  info.tmz_date.tm_min = static_cast<uInt>(now.tm.tm_min);
  info.tmz_date.tm_hour = static_cast<uInt>(now.tm.tm_hour);
  info.tmz_date.tm_mday = static_cast<uInt>(now.tm.tm_mday);
  info.tmz_date.tm_mon = static_cast<uInt>(now.tm.tm_mon);
  info.tmz_date.tm_year = static_cast<uInt>(now.tm.tm_year + 1900);
  const std::string name = ZipEntryName(now.tm.tm_year + 1900, now.tm.tm_mon + 1, now.tm.tm_mday, now.tm.tm_hour,
                                        now.tm.tm_min, now.tm.tm_sec, now.msec);

  bool ok = zipOpenNewFileInZip64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, /*zip64=*/0) == ZIP_OK;
  for (std::size_t pos = 0; ok && pos < source.size();) {
    const std::size_t n = std::min<std::size_t>(source.size() - pos, 1u << 30);
    ok = zipWriteInFileInZip(zf, source.data() + pos, static_cast<unsigned>(n)) == ZIP_OK;
    pos += n;
  }
  if (ok) ok = zipCloseFileInZip(zf) == ZIP_OK;
  const bool closed = zipClose(zf, nullptr) == ZIP_OK;
  if (!ok || !closed || file.failed) Fail("cannot write");
  return archive;
}

void ZipStreamInPlace(std::string& stream) { stream = ZipStream(stream); }

void UnzipStream(std::string& stream, std::uint64_t maxSize) {
  maxSize = std::min(maxSize, kMaxUnzippedSize);
  if (stream.size() > kMaxUnzippedSize) Fail("too large");
  TMemoryFile file{&stream};
  zlib_filefunc64_def io = MemoryFileFunctions();
  unzFile uf = unzOpen2_64(&file, &io);
  if (!uf) Fail("not readable");
  struct TCloser {
    unzFile f;
    ~TCloser() { unzClose(f); }
  } closer{uf};

  if (unzGoToFirstFile(uf) != UNZ_OK) Fail("no entry");
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) Fail("damaged entry");
  const std::uint64_t size = info.uncompressed_size;
  // A small entry may compress far better than any real data; the ratio cap guards the large ones.
  if (size > maxSize) throw EZipTooLarge("ZIP archive: entry too large");
  if (size > (1u << 20) && size / kMaxUnzipRatio > info.compressed_size) Fail("entry too large");
  if (info.flag & 1) Fail("encrypted entry");
  if (unzOpenCurrentFile(uf) != UNZ_OK) Fail("cannot open the entry");

  // The output grows with the bytes inflated, never with what the headers declare: a forged header
  // costs nothing, and a bomb stops at the ratio of bytes produced to bytes consumed. The library
  // gives no more than the declared size; an entry that holds more fails its CRC check below.
  const ZPOS64_T packedStart = unzGetCurrentFileZStreamPos64(uf);
  std::string content;
  std::uint64_t filled = 0;
  constexpr std::uint64_t kChunk = std::uint64_t{1} << 20;
  while (filled < size) {
    if (content.size() - filled < kChunk)
      content.resize(std::min<std::uint64_t>(size, std::max<std::uint64_t>(content.size() * 2, filled + kChunk)));
    const auto room = static_cast<unsigned>(std::min<std::uint64_t>(content.size() - filled, kChunk));
    const int r = unzReadCurrentFile(uf, content.data() + filled, room);
    if (r < 0) {
      unzCloseCurrentFile(uf);
      Fail("damaged data");
    }
    if (r == 0) break;
    filled += static_cast<unsigned>(r);
    const std::uint64_t consumed = unzGetCurrentFileZStreamPos64(uf) - packedStart;
    if (filled > kChunk && filled / kMaxUnzipRatio > consumed) {
      unzCloseCurrentFile(uf);
      Fail("entry too large");
    }
  }
  if (unzCloseCurrentFile(uf) != UNZ_OK || filled != size) Fail("damaged data (CRC)");
  content.resize(filled);
  stream.swap(content);
}

} // namespace Dbstorage
