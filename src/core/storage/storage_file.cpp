// The storage stream of the whole store and its files.
#include "core/objects/binary_stream.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/version_signatures.h"
#include "core/storage/storage_core.h"
#include "core/storage/zip_stream.h"

#include <algorithm>

namespace Dbstorage {

namespace {

constexpr std::size_t kBackupSignatureLength = 14;
constexpr std::size_t kHeaderSize = 30; // signature, save time, reserved block

bool IsBackupSignature(std::string_view text) {
  return std::find(::BackupSignature.begin(), ::BackupSignature.end(), text) != ::BackupSignature.end();
}

} // namespace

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
  FLastStreamSize = stream.size();
  if (zip) ZipStreamInPlace(stream);
}

void TDBStorageCore::SaveToFile(const std::string& fileName, bool zip) {
  std::string stream;
  SaveToStream(stream, zip);
  WriteWholeFile(fileName, stream, 0600);
}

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
  // The head is all that is read, unless the file is a ZIP archive, whose entry is unwrapped whole.
  const std::string head = ReadFileHead(fileName, kHeaderSize);
  if (!IsZipStream(head)) return ReadHeader(head);
  const TFileBytes bytes = ReadWholeFileBytes(fileName);
  std::string buffer;
  return ReadHeader(Unwrapped(bytes.View(), buffer));
}

TDBStorageCore::TContainerList TDBStorageCore::CloneContainers() const {
  TContainerList clones;
  for (const auto& table : FContainers) {
    if (table->FileName().empty()) continue;
    auto clone = std::make_unique<TGlobalContainer>(table->ObjectType(), nullptr, table->SinceSignature());
    clone->SetFileName(table->FileName());
    clone->SetDirectory(table->DirectoryFlag(), table->DirectoryType());
    clone->SetKeyProperties(table->KeyProperties());
    for (uint32_t i = 0; i < table->MultiIndexCount(); ++i) clone->AddMultiIndex(table->MultiIndexAt(i)->PropertyId());
    for (uint32_t i = 0; i < table->ObjectIndexCount(); ++i)
      clone->AddObjectIndex(table->ObjectIndexAt(i)->CloneEmpty());
    clones.push_back(std::move(clone));
  }
  return clones;
}

void TDBStorageCore::ReplaceContainers(TContainerList& clones) {
  std::size_t next = 0;
  for (auto& table : FContainers) {
    if (table->FileName().empty() || next >= clones.size()) continue;
    std::unique_ptr<TGlobalContainer> clone = std::move(clones[next++]);
    clone->SetStorage(this);
    FTypeIndex.Set(ToNumber(clone->ObjectType()), clone.get());
    table = std::move(clone);
  }
  clones.clear();
}

void TDBStorageCore::LoadFromStream(std::string_view stream) {
  std::string buffer;
  stream = Unwrapped(stream, buffer);
  // An empty file is a damaged one too (its company would otherwise open empty and be saved so).
  const TArchiveInformation info = ReadHeader(stream);
  TBinaryReader reader(stream);
  reader.ReadView(kHeaderSize);
  TContainerList clones = CloneContainers();
  {
    // Each table's indexes are built while the next tables are read.
    TIndexBuilder indexes;
    for (auto& clone : clones) clone->ReadSection(reader, info.Signature, &indexes);
    indexes.Finish();
  }
  ReplaceContainers(clones);
  FLastStreamSize = stream.size();
}

void TDBStorageCore::LoadFromFile(const std::string& fileName) {
  TFileBytes bytes = ReadWholeFileBytes(fileName);
  // Nothing reads the bytes after the load: their memory goes back as the sections are read.
  const TPassedBytesRelease release(bytes);
  LoadFromStream(bytes.View());
}

} // namespace Dbstorage
