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
// The head of a zipped stream unpacked to read its header (more than the header).
constexpr std::size_t kStreamHeadSize = 64;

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
  // The head is all that is read; of a ZIP archive, the head of its entry, however large it is.
  const std::string head = ReadFileHead(fileName, kZipHeadBytes);
  if (!IsZipStream(head)) return ReadHeader(head);
  std::string entryHead;
  try {
    entryHead = ZipEntryHead(head, kStreamHeadSize);
  } catch (const EZipStreamError&) {
    throw ECorruptedStorage();
  }
  return ReadHeader(entryHead);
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

TDBStorageCore::TContainerList TDBStorageCore::ReadSections(std::string_view head, TBinaryReader& reader) {
  // An empty file is a damaged one too (its company would otherwise open empty and be saved so).
  const TArchiveInformation info = ReadHeader(head);
  reader.ReadView(kHeaderSize);
  TContainerList clones = CloneContainers();
  {
    // Each table's indexes are built while the next tables are read.
    TIndexBuilder indexes;
    for (auto& clone : clones) clone->ReadSection(reader, info.Signature, &indexes);
    indexes.Finish();
  }
  return clones;
}

void TDBStorageCore::LoadFromStream(std::string_view stream) {
  if (!IsZipStream(stream)) {
    if (LoadOtherFormat(stream, [stream] { return stream; })) return;
    TBinaryReader reader(stream);
    TContainerList clones = ReadSections(stream, reader);
    ReplaceContainers(clones);
    FLastStreamSize = stream.size();
    return;
  }
  try {
    // The entry is unpacked once, as far as the sections are read, and its bytes go back to the
    // system behind them.
    TZipEntryReader entry(stream);
    if (LoadOtherFormat(entry.Extend(kStreamHeadSize), [&entry] { return entry.All(); })) return;
    const TPassedBytesRelease release(entry.Buffer());
    TBinaryReader reader(entry);
    TContainerList clones = ReadSections(entry.Extend(kHeaderSize), reader);
    // A company's stream ends with its last table: an entry that goes on far past it is damaged,
    // and what follows is not unpacked.
    entry.Finish(reader.Position(), kMostBytesAfterTables);
    ReplaceContainers(clones);
    FLastStreamSize = reader.Position();
  } catch (const EZipStreamError&) {
    throw ECorruptedStorage();
  }
}

void TDBStorageCore::LoadFromFile(const std::string& fileName) {
  TFileBytes bytes = ReadWholeFileBytes(fileName);
  // Nothing reads the bytes after the load: their memory goes back as the sections are read.
  const TPassedBytesRelease release(bytes);
  LoadFromStream(bytes.View());
}

} // namespace Dbstorage
