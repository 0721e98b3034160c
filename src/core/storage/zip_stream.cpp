// Single-entry ZIP archives over minizip, written and read entirely in memory.
#include "core/storage/zip_stream.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace Dbstorage {

namespace {

// A memory area that minizip reads and writes through its I/O callbacks: an archive being written
// into `data`, or one being read from `bytes`.
struct TMemoryFile {
  std::string* data = nullptr;
  std::string_view bytes;
  std::uint64_t pos = 0;
  bool failed = false;

  std::string_view View() const { return data ? std::string_view(*data) : bytes; }
};

voidpf ZCALLBACK MemOpen(voidpf, const void* filename, int) { return const_cast<void*>(filename); }

uLong ZCALLBACK MemRead(voidpf, voidpf stream, void* buf, uLong size) {
  auto* f = static_cast<TMemoryFile*>(stream);
  const std::string_view view = f->View();
  if (f->pos >= view.size()) return 0;
  const std::uint64_t n = std::min<std::uint64_t>(size, view.size() - f->pos);
  std::memcpy(buf, view.data() + f->pos, n);
  f->pos += n;
  return static_cast<uLong>(n);
}

uLong ZCALLBACK MemWrite(voidpf, voidpf stream, const void* buf, uLong size) {
  auto* f = static_cast<TMemoryFile*>(stream);
  if (!f->data) {
    f->failed = true;
    return 0;
  }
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
  case ZLIB_FILEFUNC_SEEK_END: base = f->View().size(); break;
  default: return -1;
  }
  if (base + offset > f->View().size()) return -1;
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

// Unpacked this much at a time.
constexpr std::size_t kUnzipChunk = std::size_t{1} << 20;

// The first entry of an archive in memory, open for reading within the caps. Its output grows with
// the bytes inflated, never with what the headers declare: a bomb stops at the ratio of bytes
// produced to bytes consumed. The library gives no more than the declared size; an entry that
// holds more fails its CRC check at Close.
class TEntry {
public:
  TEntry(std::string_view archive, std::uint64_t maxSize) {
    maxSize = std::min(maxSize, kMaxUnzippedSize);
    if (archive.size() > kMaxUnzippedSize) Fail("too large");
    FFile.bytes = archive;
    zlib_filefunc64_def io = MemoryFileFunctions();
    FZip.File = unzOpen2_64(&FFile, &io);
    if (!FZip.File) Fail("not readable");
    if (unzGoToFirstFile(FZip.File) != UNZ_OK) Fail("no entry");
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(FZip.File, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) Fail("damaged entry");
    if (info.uncompressed_size > maxSize) throw EZipTooLarge("ZIP archive: entry too large");
    if (info.flag & 1) Fail("encrypted entry");
    if (unzOpenCurrentFile(FZip.File) != UNZ_OK) Fail("cannot open the entry");
    FZip.EntryOpen = true;
    FPackedStart = unzGetCurrentFileZStreamPos64(FZip.File);
    // The sizes the headers declare are only claims; what the entry can hold is bounded by the
    // bytes really there after its data begins. A small entry may compress far better than any
    // real data; the ratio cap guards the large ones. Both are checked before anything is reserved
    // for the entry, so forged headers over a few bytes cost nothing.
    const std::uint64_t there = FPackedStart < archive.size() ? archive.size() - FPackedStart : 0;
    const std::uint64_t packed = std::min<std::uint64_t>(info.compressed_size, there);
    if (info.uncompressed_size > kUnzipChunk && info.uncompressed_size / kMaxUnzipRatio > packed)
      Fail("damaged entry: it declares more than its bytes can hold (entry too large)");
    if (info.compressed_size > there) Fail("damaged entry: its packed data is cut");
    FSize = static_cast<std::size_t>(info.uncompressed_size);
  }
  TEntry(const TEntry&) = delete;
  TEntry& operator=(const TEntry&) = delete;

  // The size the entry declares.
  std::size_t Size() const { return FSize; }

  // Inflates up to `room` more bytes into `into`; fewer only at the entry's end.
  std::size_t Read(char* into, std::size_t room) {
    std::size_t got = 0;
    while (got < room) {
      const auto n = static_cast<unsigned>(std::min(room - got, kUnzipChunk));
      const int r = unzReadCurrentFile(FZip.File, into + got, n);
      if (r < 0) Fail("damaged data");
      if (r == 0) break;
      got += static_cast<unsigned>(r);
      FProduced += static_cast<unsigned>(r);
      const std::uint64_t consumed = unzGetCurrentFileZStreamPos64(FZip.File) - FPackedStart;
      if (FProduced > kUnzipChunk && FProduced / kMaxUnzipRatio > consumed) Fail("entry too large");
    }
    return got;
  }

  // Checks the entry read to its end: its declared length and its CRC.
  void Close() {
    FZip.EntryOpen = false;
    if (unzCloseCurrentFile(FZip.File) != UNZ_OK || FProduced != FSize) Fail("damaged data (CRC)");
  }

private:
  struct TZipHandle {
    unzFile File = nullptr;
    bool EntryOpen = false;
    ~TZipHandle() {
      if (EntryOpen) unzCloseCurrentFile(File);
      if (File) unzClose(File);
    }
  };
  TMemoryFile FFile;
  TZipHandle FZip;
  std::size_t FSize = 0;
  std::size_t FProduced = 0;
  ZPOS64_T FPackedStart = 0;
};

std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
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
  TMemoryFile file;
  file.data = &archive;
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
  TEntry entry(stream, maxSize);
  // Room for what the entry declares, taken once; its memory is touched only as it is filled.
  std::string content;
  content.reserve(entry.Size());
  std::string piece(std::min(entry.Size(), kUnzipChunk), '\0');
  while (content.size() < entry.Size()) {
    const std::size_t n = entry.Read(piece.data(), std::min(piece.size(), entry.Size() - content.size()));
    if (n == 0) break;
    content.append(piece.data(), n);
  }
  entry.Close();
  stream.swap(content);
}

std::string ZipEntryHead(std::string_view archiveHead, std::size_t count) {
  constexpr std::size_t kLocalHeader = 30;
  if (archiveHead.size() < kLocalHeader) Fail("cut in its local header");
  const std::uint32_t flags = Little(archiveHead, 6, 2);
  const std::uint32_t method = Little(archiveHead, 8, 2);
  const std::size_t data = kLocalHeader + Little(archiveHead, 26, 2) + Little(archiveHead, 28, 2);
  if ((flags & 1) != 0) Fail("encrypted entry");
  if (data > archiveHead.size()) Fail("cut before the entry's data");
  const std::string_view packed = archiveHead.substr(data);
  if (method == 0) return std::string(packed.substr(0, count));
  if (method != Z_DEFLATED) Fail("neither stored nor DEFLATE");
  std::string head(count, '\0');
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) Fail("cannot unpack");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = reinterpret_cast<Bytef*>(head.data());
  z.avail_out = static_cast<uInt>(head.size());
  int rc = Z_OK;
  while (rc == Z_OK && z.avail_out > 0 && z.avail_in > 0) rc = inflate(&z, Z_NO_FLUSH);
  const std::size_t produced = head.size() - z.avail_out;
  inflateEnd(&z);
  if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) Fail("damaged data");
  head.resize(produced);
  return head;
}

struct TZipEntryReader::TState {
  TState(std::string_view archive, std::uint64_t maxSize)
      : Entry(archive, maxSize), Buffer(std::make_unique_for_overwrite<char[]>(Entry.Size()), Entry.Size()) {}
  TEntry Entry;
  TFileBytes Buffer; // of the declared size, filled up to Filled
  std::size_t Filled = 0;
  bool Closed = false;
};

TZipEntryReader::TZipEntryReader(std::string_view archive, std::uint64_t maxSize)
    : F(std::make_unique<TState>(archive, maxSize)) {}

TZipEntryReader::~TZipEntryReader() = default;

std::size_t TZipEntryReader::Bound() const { return F->Entry.Size(); }

TFileBytes& TZipEntryReader::Buffer() { return F->Buffer; }

std::string_view TZipEntryReader::Extend(std::size_t size) {
  const std::size_t declared = F->Entry.Size();
  if (size > F->Filled && F->Filled < declared) {
    // A piece at least, so that a reader asking for a few bytes at a time is not served so.
    const std::size_t target = std::min(declared, std::max(size, F->Filled + kUnzipChunk));
    F->Filled += F->Entry.Read(F->Buffer.Data() + F->Filled, target - F->Filled);
  }
  return {F->Buffer.Data(), F->Filled};
}

void TZipEntryReader::Finish(std::size_t used, std::size_t most) {
  if (F->Closed) return;
  const std::size_t declared = F->Entry.Size();
  if (used > declared || declared - used > most) Fail("entry goes on past what is read of it");
  Extend(declared);
  F->Closed = true;
  F->Entry.Close();
}

std::string_view TZipEntryReader::All() {
  Finish(0, SIZE_MAX);
  return {F->Buffer.Data(), F->Filled};
}

} // namespace Dbstorage
