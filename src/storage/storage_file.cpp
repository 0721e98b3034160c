// The storage stream of the whole store, its files, and whole-or-nothing file writing.
#include "storage/storage_core.h"

#include "objects/binary_stream.h"
#include "objects/object_exceptions.h"
#include "objects/version_signatures.h"
#include "storage/file_ops.h"
#include "storage/zip_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Dbstorage {

namespace {

// Turns the whole store into one byte stream and back: a 30-byte header, then a section for each
// table that has a file name, the lot optionally zipped. Saving builds the complete stream in
// memory before a file is touched, and the file is then replaced in one step. Loading unzips if
// needed, checks the header, reads the sections into empty copies of the tables and swaps them in
// only when all have been read, so an exception on the way leaves the live tables as they were.
// Sections are matched to tables by their order in FContainers, so saving and loading must skip
// the same tables.
constexpr std::size_t kBackupSignatureLength = 14;
constexpr std::size_t kHeaderSize = 30; // signature, save time, reserved block

bool IsBackupSignature(std::string_view text) {
  return std::find(::BackupSignature.begin(), ::BackupSignature.end(), text) != ::BackupSignature.end();
}

[[noreturn]] void FileFailure(const std::string& what, const std::string& fileName, int error) {
  throw EFileError(what + " " + fileName + ": " + std::strerror(error));
}

} // namespace

// The fields must add up to kHeaderSize, since loading skips that many bytes: 14 of signature, 8
// of the double and 8 of zeros make 30.
void TDBStorageCore::WriteHeader(TBinaryWriter& stream) const {
  stream.WriteBytes(FBackupSignature);
  stream.WriteDouble(Clock ? Clock() : ::Now());
  stream.WriteU64(0);
}

void TDBStorageCore::WriteContainers(TBinaryWriter& stream) const {
  for (const auto& table : FContainers)
    if (!table->FileName().empty()) table->WriteSection(stream, FStorageSignature);
}

void TDBStorageCore::SaveToStream(std::string& stream, bool zip) {
  TBinaryWriter writer;
  // A store changes little between saves: the last size, with some slack, is room enough.
  if (FLastStreamSize != 0) writer.Reserve(FLastStreamSize + FLastStreamSize / 16 + 4096);
  WriteHeader(writer);
  WriteContainers(writer);
  stream = writer.TakeData();
  // Taken before zipping, because the writer's buffer has to hold the unzipped bytes. After a save
  // of 1,600,000 bytes the next one reserves 1,600,000 + 100,000 + 4,096 = 1,704,096.
  FLastStreamSize = stream.size();
  if (zip) ZipStreamInPlace(stream);
}

void TDBStorageCore::SaveToFile(const std::string& fileName, bool zip) {
  std::string stream;
  SaveToStream(stream, zip);
  WriteFileAtomically(fileName, stream);
}

// The view returned points either into the caller's stream (not zipped) or into `buffer`, so both
// must outlive it. A failed unzip is reported as a corrupted storage, like a bad header.
std::string_view TDBStorageCore::Unwrapped(std::string_view stream, std::string& buffer) const {
  if (!IsZipStream(stream)) return stream;
  buffer.assign(stream);
  try {
    UnzipStream(buffer);
  } catch (const EZipStreamError&) {
    throw ECorruptedStorage();
  }
  return buffer;
}

TArchiveInformation TDBStorageCore::ReadHeader(std::string_view stream) {
  if (stream.size() < kHeaderSize) throw ECorruptedStorage();
  TBinaryReader reader(stream);
  TArchiveInformation info;
  info.Signature = std::string(reader.ReadView(kBackupSignatureLength));
  if (!IsBackupSignature(info.Signature)) throw ECorruptedStorage();
  info.SaveTime = reader.ReadDouble();
  return info;
}

TArchiveInformation TDBStorageCore::ReadHeaderFromFile(const std::string& fileName) {
  const std::string bytes = ReadWholeFile(fileName);
  std::string buffer;
  return ReadHeader(Unwrapped(bytes, buffer));
}

// The copies take over the settings of the named tables but none of their objects, and belong to
// no storage until ReplaceContainers attaches them.
TDBStorageCore::TContainerList TDBStorageCore::CloneContainers() const {
  TContainerList clones;
  for (const auto& table : FContainers) {
    if (table->FileName().empty()) continue;
    auto clone = std::make_unique<TGlobalContainer>(table->ObjectType(), nullptr, table->SinceSignature());
    clone->SetFileName(table->FileName());
    clone->SetDirectory(table->DirectoryFlag(), table->DirectoryType());
    clone->SetKeyProperties(table->KeyProperties());
    for (uint32_t i = 0; i < table->MultiIndexCount(); ++i) clone->AddMultiIndex(table->MultiIndexAt(i)->PropertyId());
    clones.push_back(std::move(clone));
  }
  return clones;
}

// Pairs copies with tables by position, using the same skip rule as CloneContainers: with tables
// A, an unnamed one and B, copy 0 replaces A, copy 1 replaces B and the unnamed table stays.
// Pointers to the replaced tables are no longer valid afterwards.
void TDBStorageCore::ReplaceContainers(TContainerList& clones) {
  std::size_t next = 0;
  for (auto& table : FContainers) {
    if (table->FileName().empty() || next >= clones.size()) continue;
    std::unique_ptr<TGlobalContainer> clone = std::move(clones[next++]);
    clone->SetStorage(this);
    // The type index is pointed at the new table before the assignment below destroys the old one.
    FTypeIndex.Set(clone->ObjectType(), clone.get());
    table = std::move(clone);
  }
  clones.clear();
}

void TDBStorageCore::LoadFromStream(std::string_view stream) {
  std::string buffer;
  stream = Unwrapped(stream, buffer);
  // An empty stream leaves the store unchanged; ReadHeader would reject it as corrupted.
  if (stream.empty()) return;
  const TArchiveInformation info = ReadHeader(stream);
  TBinaryReader reader(stream);
  reader.ReadView(kHeaderSize);
  TContainerList clones = CloneContainers();
  // The signature found in the stream is passed on, not the store's own, so that a section is read
  // by the format it was saved in.
  for (auto& clone : clones) clone->ReadSection(reader, info.Signature);
  ReplaceContainers(clones);
  FLastStreamSize = stream.size();
}

void TDBStorageCore::LoadFromFile(const std::string& fileName) { LoadFromStream(ReadWholeFile(fileName)); }

std::string ReadWholeFile(const std::string& fileName) {
  const int fd = ::open(fileName.c_str(), O_RDONLY);
  if (fd < 0) FileFailure("Cannot open", fileName, errno);
  std::string bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  for (;;) {
    // The file size is only a hint, and reading goes on until read gives 0. With a capacity of
    // 100,000 for a file of that size, the first round offers 100,000 bytes; the next grows the
    // buffer to 165,536 and meets the end.
    if (bytes.size() - filled < 65536) bytes.resize(std::max<std::size_t>(bytes.capacity(), filled + 65536));
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Kept first, because close may overwrite errno.
      const int error = errno;
      ::close(fd);
      FileFailure("Cannot read", fileName, error);
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(filled);
  return bytes;
}

void WriteFileAtomically(const std::string& fileName, std::string_view bytes) {
  const std::size_t slash = fileName.rfind('/');
  // The folder is needed for the sync at the end: "a/b.dat" gives "a", "b.dat" gives ".", and
  // "/b.dat" keeps its slash and gives "/".
  const std::string folder = slash == std::string::npos ? "." : fileName.substr(0, slash + (slash == 0));
  // The temporary file lies beside the target, hence on the same file system, which rename needs
  // to replace the target in one step.
  std::string temp = fileName + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) FileFailure("Cannot create a temporary file for", fileName, errno);
  // For failures while fd is still open. It does not return, since FileFailure throws.
  auto fail = [&](const char* what) {
    const int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    FileFailure(what, fileName, error);
  };
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = FileOps().Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so one is supplied for the message.
      if (n == 0) errno = ENOSPC;
      fail("Cannot write");
    }
    done += static_cast<std::size_t>(n);
  }
  // The bytes must reach the disk before the rename; otherwise a crash could leave the final name
  // on incomplete contents.
  if (::fsync(fd) != 0) fail("Cannot sync");
  // After a failed close the descriptor must not be closed again, so `fail` is not used here.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    FileFailure("Cannot close", fileName, error);
  }
  if (FileOps().Rename(temp.c_str(), fileName.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    FileFailure("Cannot replace", fileName, error);
  }
  // Syncing the folder makes the rename itself durable. The new file is already in place, so a
  // failure here is not reported.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

} // namespace Dbstorage
