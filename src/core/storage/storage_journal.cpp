// The storage file and its journal.
//
// Why a journal: the whole store is one stream, and writing it after every stored change costs
// the window a pause that grows with the company (about half a second at a hundred thousand
// invoices). So a save appends only the objects stored, changed or deleted since the last save to
// a journal beside the storage file ("zk.dat.journal"), as one change with its own checksum, and
// syncs it: a few kilobytes and milliseconds, whatever the size of the store, and durable before
// the window goes on. A snapshot written by a worker thread was the other way; it was not taken,
// because a consistent snapshot of a million objects costs the GUI thread a copy that grows with
// the store, and a second change would wait for the first write.
//
// The storage file itself stays exactly what the whole-store writer makes. It is rewritten whole
// (temporary file, sync, rename) at closing, before another company is opened, after a journal was
// replayed, when a change is too large for the journal and when the journal has grown as large as
// the file; the journal is removed after each such rewrite. Loading reads the file, then replays
// the journal's changes over it in order.
//
// The journal file: a head of 56 bytes naming the storage file it belongs to, then the changes.
//   head:   "TVXJRNL1", the storage-format signature of its records (10), the file's first 22 bytes
//           (backup signature and save time), the file's size (u64), the CRC-32 of the whole file
//           (u32), the CRC-32 of the 52 bytes before it (u32)
//   change: "TVJB", its number (u32, from 1), the length of its body (u32), the CRC-32 of number,
//           length and body (u32), the body: operations, each a kind (u8) and a table (u16), then
//           put: length (u32) and the object's binary record; remove: id (u32); clear: nothing;
//           last id: the table's last id (u32)
// Integers are little-endian. A journal whose head does not match the file beside it, or whose file
// does not load, is never replayed (it is renamed to "zk.dat.journal.refused"); a change that is
// cut short or fails its checksum ends the replay there, and the journal is cut at the last whole
// change after a copy of all of it was kept as "zk.dat.journal.cut". A name already taken gets a
// number added, so nothing set aside earlier is replaced. Both go to the debug log, and the load's
// result says where the journal lies, for the user to be told.
#include "core/storage/storage_journal.h"

#include "core/base/application.h"
#include "core/base/file_names.h"
#include "core/basics/whole_file.h"
#include "core/objects/binary_stream.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/version_signatures.h"
#include "core/storage/storage_core.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Dbstorage {

namespace {

constexpr std::string_view kJournalMagic = "TVXJRNL1";
constexpr std::string_view kChangeMagic = "TVJB";
constexpr std::string_view kFoldMagic = "TVJF";
constexpr std::size_t kFileHeadLength = 22;
constexpr std::size_t kHeadSize = 8 + StorageSignatureLength + kFileHeadLength + 8 + 4 + 4;
constexpr std::size_t kChangeHeadSize = 16;

enum TJournalOp : uint8_t { opPut = 1, opRemove = 2, opClear = 3, opLastId = 4 };

// A change larger than this (or than an eighth of the file) is written as a whole file instead;
// so is a wholly changed table of more objects than this.
constexpr std::size_t kMaxChangeBytes = std::size_t{1} << 20;
constexpr uint32_t kMaxWholeTableObjects = 4096;
// The journal is folded into the file when it would pass this or the file's size.
constexpr uint64_t kMaxJournalBytes = uint64_t{64} << 20;

uint32_t Crc32(std::string_view bytes, uint32_t crc = 0) {
  // zlib takes at most 4 GiB a call; the journal and the file stay below the readers' limit.
  return static_cast<uint32_t>(
      crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

uint32_t U32At(std::string_view bytes, std::size_t at) {
  TBinaryReader reader(bytes.substr(at, 4));
  return reader.ReadU32();
}

// What a journal's head says of the storage file it belongs to.
struct TFileIdentity {
  std::string Head; // the file's first bytes (backup signature and save time), padded with zeros
  uint64_t Size = 0;
  uint32_t Crc = 0;
};

// The identity of a stream of `size` bytes that begin with `head` (or are all of it) and whose
// CRC-32 is `crc`.
TFileIdentity IdentityOf(std::string_view head, uint64_t size, uint32_t crc) {
  TFileIdentity identity{std::string(head.substr(0, kFileHeadLength)), size, crc};
  identity.Head.resize(kFileHeadLength, '\0');
  return identity;
}

TFileIdentity IdentityOf(std::string_view stream) { return IdentityOf(stream, stream.size(), Crc32(stream)); }

// The CRC-32 of bytes, computed on a thread of its own beside their load, which goes through them
// after it: the thread is the first to touch them and tells how far it has come (Reached), so
// that the load gives back only the memory that both have passed. Without a thread (none could be
// started) the CRC is computed at once. The bytes outlive the object.
class TCrcBesideLoad {
public:
  explicit TCrcBesideLoad(std::string_view bytes) : FBytes(bytes) {
    try {
      FThread = std::thread([this] { Compute(); });
    } catch (const std::system_error&) {
      Compute();
    }
  }
  TCrcBesideLoad(const TCrcBesideLoad&) = delete;
  TCrcBesideLoad& operator=(const TCrcBesideLoad&) = delete;
  // A load that failed does not wait for the rest of the CRC.
  ~TCrcBesideLoad() {
    FStop.store(true, std::memory_order_relaxed);
    if (FThread.joinable()) FThread.join();
  }

  // How many of the bytes, from the first, the CRC has gone through.
  const std::atomic<std::size_t>& Reached() const { return FReached; }
  uint32_t Crc() {
    if (FThread.joinable()) FThread.join();
    return FCrc;
  }

private:
  // Small enough for the load to give back memory soon behind it.
  static constexpr std::size_t kStep = std::size_t{1} << 20;

  void Compute() {
    uint32_t crc = 0;
    for (std::size_t at = 0; at < FBytes.size(); at += kStep) {
      if (FStop.load(std::memory_order_relaxed)) return;
      crc = Crc32(FBytes.substr(at, kStep), crc);
      // Released: the load gives back what lies before only after the CRC has read it.
      FReached.store(std::min(at + kStep, FBytes.size()), std::memory_order_release);
    }
    FCrc = crc;
  }

  const std::string_view FBytes;
  std::atomic<std::size_t> FReached{0};
  std::atomic<bool> FStop{false};
  uint32_t FCrc = 0;
  std::thread FThread;
};

// The head of a journal that belongs to the storage file of this identity.
std::string MakeHead(std::string_view storageSignature, const TFileIdentity& file) {
  TBinaryWriter head;
  head.WriteBytes(kJournalMagic);
  std::string signature(storageSignature.substr(0, StorageSignatureLength));
  signature.resize(StorageSignatureLength, ' ');
  head.WriteBytes(signature);
  head.WriteBytes(file.Head);
  head.WriteU64(file.Size);
  head.WriteU32(file.Crc);
  const uint32_t headCrc = Crc32(head.Data());
  head.WriteU32(headCrc);
  return head.TakeData();
}

std::string Errno(const std::string& path) { return path + ": " + std::strerror(errno); }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

void ForgetAllPending(TDBStorageCore& storage) {
  for (uint32_t i = 0; i < storage.ContainerCount(); ++i) storage.ContainerAt(i)->ForgetPending();
}

// One operation of a change read back, checked before any of the change is applied.
struct TOperation {
  TJournalOp Kind = opClear;
  TGlobalContainer* Table = nullptr;
  uint32_t Value = 0;
  std::unique_ptr<TBasicDataObject> Object;
};

// The operations of a change's body; nothing when the body does not read as a whole.
std::optional<std::vector<TOperation>> DecodeChange(TDBStorageCore& storage, std::string_view body,
                                                    std::string_view signature) {
  std::vector<TOperation> ops;
  TBinaryReader reader(body);
  try {
    while (!reader.AtEnd()) {
      TOperation op;
      op.Kind = static_cast<TJournalOp>(reader.ReadU8());
      const TObjectType type = ObjectTypeOf(reader.ReadU16());
      op.Table = storage.ContainerByType(type);
      if (!op.Table || op.Table->FileName().empty()) return std::nullopt;
      switch (op.Kind) {
      case opPut: {
        const uint32_t length = reader.ReadU32();
        if (length > reader.Remaining()) return std::nullopt;
        TBinaryReader record(reader.ReadView(length));
        op.Object = CreateDataObject(type, /*withoutParts=*/true);
        if (!op.Object) return std::nullopt;
        op.Object->ReadRecord(record, signature);
        if (!record.AtEnd() || op.Object->Id() == 0 || op.Object->Id() > kMaxIndexKey) return std::nullopt;
        op.Value = op.Object->Id();
        break;
      }
      case opRemove:
      case opLastId:
        op.Value = reader.ReadU32();
        if (op.Value > kMaxIndexKey) return std::nullopt;
        break;
      case opClear: break;
      default: return std::nullopt;
      }
      ops.push_back(std::move(op));
    }
  } catch (const Exception&) {
    return std::nullopt;
  }
  // A table's last id is never below an id the change puts into it: the highest id put into each
  // table, then every last id against it.
  std::unordered_map<const TGlobalContainer*, uint32_t> highestPut;
  for (const TOperation& op : ops) {
    if (op.Kind != opPut) continue;
    uint32_t& highest = highestPut[op.Table];
    highest = std::max(highest, op.Value);
  }
  for (const TOperation& op : ops) {
    if (op.Kind != opLastId) continue;
    const auto put = highestPut.find(op.Table);
    if (put != highestPut.end() && put->second > op.Value) return std::nullopt;
  }
  return ops;
}

void ApplyChange(std::vector<TOperation>& ops) {
  for (TOperation& op : ops) {
    switch (op.Kind) {
    case opPut: op.Table->PutRecord(std::move(op.Object)); break;
    case opRemove:
      if (TBasicDataObject* stored = op.Table->FindById(op.Value)) op.Table->Delete(stored);
      break;
    case opClear: op.Table->Clear(); break;
    case opLastId: op.Table->SetLastId(op.Value); break;
    }
  }
}

void WriteOpHead(TBinaryWriter& body, TJournalOp kind, const TGlobalContainer& table) {
  body.WriteU8(kind);
  body.WriteU16(ToNumber(table.ObjectType()));
}

void WritePut(TBinaryWriter& body, const TGlobalContainer& table, const TBasicDataObject& object) {
  TBinaryWriter record;
  object.WriteRecord(record);
  WriteOpHead(body, opPut, table);
  body.WriteU32(static_cast<uint32_t>(record.Size()));
  body.WriteBytes(record.Data());
}

// The body of the change of the store since the last save; nothing when it is too large for the
// journal (a wholly changed large table).
std::optional<std::string> EncodeChange(const TDBStorageCore& storage) {
  TBinaryWriter body;
  for (uint32_t t = 0; t < storage.ContainerCount(); ++t) {
    const TGlobalContainer& table = *storage.ContainerAt(t);
    if (table.FileName().empty() || !table.HasPending()) continue;
    if (table.PendingWhole()) {
      if (table.Count() > kMaxWholeTableObjects) return std::nullopt;
      WriteOpHead(body, opClear, table);
      for (uint32_t i = 0; i < table.Count(); ++i) WritePut(body, table, *table.GetObject(i));
    } else {
      std::vector<uint32_t> ids = table.PendingIds();
      // New objects get rising ids, so this is also the order in which they were appended.
      std::sort(ids.begin(), ids.end());
      ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
      for (uint32_t id : ids) {
        if (const TBasicDataObject* object = table.FindById(id)) {
          WritePut(body, table, *object);
          continue;
        }
        WriteOpHead(body, opRemove, table);
        body.WriteU32(id);
      }
    }
    WriteOpHead(body, opLastId, table);
    body.WriteU32(table.LastId());
  }
  return body.TakeData();
}

std::string MakeChange(std::string_view magic, uint32_t number, std::string_view body) {
  TBinaryWriter change;
  change.WriteBytes(magic);
  change.WriteU32(number);
  change.WriteU32(static_cast<uint32_t>(body.size()));
  const uint32_t crc = Crc32(body, Crc32(std::string_view(change.Data()).substr(4, 8)));
  change.WriteU32(crc);
  change.WriteBytes(body);
  return change.TakeData();
}

void Log(TJournalReplay& result, const std::string& journal, const std::string& text) {
  result.Note = "Storage journal " + journal + ": " + text;
  SDL(result.Note);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

constexpr std::string_view kBaseSuffix = ".base";

// A name for setting a journal aside that neither replaces one set aside before nor the copy of
// the file kept beside one.
std::string FreeName(const std::string& name) { return FreeFileName(name, {kBaseSuffix}); }

// Sets a journal that is not to be replayed aside, where it harms nothing and can still be looked
// at. With `base` (the storage file it lay beside, which a later whole save replaces) a copy of
// that file is kept next to it first, so that the changes can still be replayed over it by hand.
void Refuse(TJournalReplay& result, const std::string& journal, const std::string& refused, const std::string& why,
            const std::string& base = {}) {
  result.Refused = true;
  const std::string target = FreeName(refused);
  std::string text = why + "; not replayed, kept as " + target;
  if (!base.empty()) {
    const std::string copy = TStorageJournal::BaseFileOf(target);
    std::string error;
    const std::optional<std::string> bytes = TryReadWholeFile(base);
    if (bytes && TryWriteWholeFile(copy, *bytes, 0600, &error)) {
      result.SetAsideBase = copy;
      text += ", the file it lay beside copied as " + copy;
    } else {
      text += " (copying the file it lay beside failed" + (error.empty() ? std::string() : ": " + error) + ")";
    }
  }
  if (::rename(journal.c_str(), target.c_str()) == 0)
    result.SetAside = target;
  else
    text += " (setting it aside failed: " + Errno(target) + ")";
  SyncFolder(FolderOf(journal));
  Log(result, journal, text);
}

// Keeps the whole of a journal whose tail is about to be cut off beside it, as `kept` (or the
// first free name after it); where no copy can be written, the journal itself is moved there. The
// name it lies under now; empty when neither worked.
std::string KeepWhole(const std::string& journal, const std::string& kept, std::string_view bytes) {
  const std::string target = FreeName(kept);
  if (TryWriteWholeFile(target, bytes, 0600)) return target;
  if (::rename(journal.c_str(), target.c_str()) == 0) {
    SyncFolder(FolderOf(journal));
    return target;
  }
  return {};
}

// One whole change of a journal as found by WalkChanges.
struct TChange {
  bool Fold = false; // the mark a whole save leaves before it renames its new file into place
  uint32_t Number = 0;
  std::string_view Body;
};

// Goes through the whole changes after the head, numbered from 1, until `visit` says stop or
// the bytes end; the offset after the last whole change visited, and why the walk stopped short
// (empty when it reached the end or `visit` stopped it).
std::size_t WalkChanges(std::string_view data, const std::function<bool(const TChange&)>& visit, std::string& cut) {
  std::size_t end = kHeadSize;
  for (uint32_t number = 1; end < data.size(); ++number) {
    const std::string_view rest = data.substr(end);
    if (rest.size() < kChangeHeadSize) {
      cut = "torn change head";
      break;
    }
    const std::string_view magic = rest.substr(0, 4);
    const uint32_t length = U32At(rest, 8);
    if (magic != kChangeMagic && magic != kFoldMagic) {
      cut = "damaged change";
      break;
    }
    if (length > rest.size() - kChangeHeadSize) {
      cut = "torn change";
      break;
    }
    const TChange change{magic == kFoldMagic, U32At(rest, 4), rest.substr(kChangeHeadSize, length)};
    if (U32At(rest, 12) != Crc32(change.Body, Crc32(rest.substr(4, 8))) || change.Number != number) {
      cut = "change failing its checksum";
      break;
    }
    if (!visit(change)) break;
    end += kChangeHeadSize + length;
  }
  return end;
}

} // namespace

namespace {

TJournalReading ReplayOver(TDBStorageCore& storage, const TFileIdentity& file, std::string_view data) {
  TJournalReading reading;
  auto refused = [&](std::string why) {
    reading.Verdict = TJournalReading::TVerdict::Refused;
    reading.Why = std::move(why);
    return reading;
  };
  if (data.size() < kHeadSize || data.substr(0, kJournalMagic.size()) != kJournalMagic ||
      U32At(data, kHeadSize - 4) != Crc32(data.substr(0, kHeadSize - 4)))
    return refused("its head is damaged");
  const std::string recordSignature(data.substr(kJournalMagic.size(), StorageSignatureLength));
  if (!IsStorageSignature(recordSignature)) return refused("its head is damaged");
  const std::string fileHead = MakeHead(recordSignature, file);
  if (data.substr(0, kHeadSize) != fileHead) {
    // A whole save that stopped between renaming its file into place and removing the journal
    // left the journal's last mark naming the file beside it: everything is in the file.
    bool folded = false;
    std::string ignored;
    WalkChanges(
        data,
        [&](const TChange& change) {
          folded = change.Fold && change.Body == fileHead;
          return true;
        },
        ignored);
    if (!folded) return refused("it belongs to another save of the storage file");
    reading.Verdict = TJournalReading::TVerdict::Folded;
    return reading;
  }
  uint32_t walked = 0;
  reading.End = WalkChanges(
      data,
      [&](const TChange& change) {
        if (change.Fold) return ++walked, true;
        std::optional<std::vector<TOperation>> ops = DecodeChange(storage, change.Body, recordSignature);
        if (!ops) {
          reading.Why = "change that does not read";
          return false;
        }
        try {
          ApplyChange(*ops);
        } catch (const Exception&) {
          reading.Why = "change that cannot be applied";
          return false;
        }
        ++reading.Batches;
        ++walked;
        return true;
      },
      reading.Why);
  reading.NextChange = walked + 1;
  return reading;
}

} // namespace

TJournalReading ReplayJournal(TDBStorageCore& storage, std::string_view stream, std::string_view data) {
  return ReplayOver(storage, IdentityOf(stream), data);
}

TStorageJournal::~TStorageJournal() { CloseJournal(); }

std::string TStorageJournal::JournalFileOf(const std::string& dataFile) { return dataFile + ".journal"; }
std::string TStorageJournal::RefusedFileOf(const std::string& dataFile) { return dataFile + ".journal.refused"; }
std::string TStorageJournal::CutFileOf(const std::string& dataFile) { return dataFile + ".journal.cut"; }
std::string TStorageJournal::BaseFileOf(const std::string& setAsideJournal) {
  return setAsideJournal + std::string(kBaseSuffix);
}

void TStorageJournal::CloseJournal() {
  if (FJournalFd >= 0) ::close(FJournalFd);
  FJournalFd = -1;
}

void TStorageJournal::Detach() {
  CloseJournal();
  FDataFile.clear();
  FIdentity.clear();
  FStamp = {};
  FJournalSize = 0;
  FNextBatch = 1;
  FWholeOwed = false;
}

std::optional<TStorageJournal::TFileStamp> TStorageJournal::StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return TFileStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                    static_cast<uint64_t>(st.st_size),
                    static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void TStorageJournal::Attach(const std::string& dataFile, std::string_view identity) {
  FDataFile = dataFile;
  FIdentity.assign(identity);
  FJournalSize = 0;
  FNextBatch = 1;
  const std::optional<TFileStamp> stamp = StampOf(dataFile);
  if (!stamp) throw EFileError(Errno(dataFile));
  FStamp = *stamp;
}

bool TStorageJournal::FileUnchanged() const { return !FIdentity.empty() && StampOf(FDataFile) == FStamp; }

TJournalReplay TStorageJournal::Load(TDBStorageCore& storage, const std::string& dataFile) {
  Detach();
  FLastLoad = {};
  TJournalReplay& result = FLastLoad;
  const std::string journal = JournalFileOf(dataFile);
  const std::string refused = RefusedFileOf(dataFile);
  if (!Exists(dataFile)) {
    FDataFile = dataFile;
    if (Exists(journal)) Refuse(result, journal, refused, "no storage file beside it");
    return result;
  }
  TFileIdentity file;
  try {
    TFileBytes bytes = ReadWholeFileBytes(dataFile);
    // What the journal's head must name is taken beside the load, which gives back the memory of
    // the bytes as it reads them: the file's first bytes before it, the CRC on its own thread.
    const std::string head(bytes.View().substr(0, kFileHeadLength));
    TCrcBesideLoad crc(bytes.View());
    {
      const TPassedBytesRelease release(bytes, crc.Reached());
      storage.LoadFromStream(bytes.View());
    }
    file = IdentityOf(head, bytes.Size(), crc.Crc());
  } catch (...) {
    // The changes cannot go over a file that does not load; the first save would write the whole
    // store and remove them. They are set aside beside the damaged file.
    if (Exists(journal)) Refuse(result, journal, refused, "the storage file beside it cannot be loaded");
    throw;
  }
  ForgetAllPending(storage);
  const std::string signature = storage.StorageSignature();
  Attach(dataFile, MakeHead(signature, file));
  if (!Exists(journal)) return result;

  const std::optional<std::string> bytes = TryReadWholeFile(journal);
  if (!bytes) {
    Refuse(result, journal, refused, "cannot be read", dataFile);
    return result;
  }
  const TJournalReading reading = ReplayOver(storage, file, *bytes);
  switch (reading.Verdict) {
  case TJournalReading::TVerdict::Refused: Refuse(result, journal, refused, reading.Why, dataFile); return result;
  case TJournalReading::TVerdict::Folded:
    ::unlink(journal.c_str());
    SyncFolder(FolderOf(journal));
    return result;
  case TJournalReading::TVerdict::Replayed: break;
  }
  result.Batches = reading.Batches;
  FNextBatch = reading.NextChange;
  FJournalSize = reading.End;
  if (!reading.Why.empty()) {
    result.Cut = true;
    // What follows the last whole change may still be worth a look: the whole journal stays.
    result.SetAside = KeepWhole(journal, CutFileOf(dataFile), *bytes);
    const bool truncated = !Exists(journal) || ::truncate(journal.c_str(), static_cast<off_t>(reading.End)) == 0;
    Log(result, journal,
        "a " + reading.Why + " at byte " + std::to_string(reading.End) + " cut off after " +
            std::to_string(result.Batches) + " whole changes" +
            (result.SetAside.empty() ? std::string(" (keeping it whole failed)")
                                     : ", kept whole as " + result.SetAside) +
            (truncated ? std::string() : " (cutting failed: " + Errno(journal) + ")"));
  }
  ForgetAllPending(storage);
  // Even a journal without changes (the writer stopped right after making it) is folded in, so
  // that after a load the folder holds the storage file alone.
  try {
    SaveWhole(storage, dataFile);
  } catch (const Exception& e) {
    // The journal still holds every change; saves go on appending to it after its last whole one.
    FWholeOwed = true;
    SDL("Storage journal " + journal + ": rewriting the storage file after the replay failed: " + e.what());
  }
  return result;
}

void TStorageJournal::SaveWhole(TDBStorageCore& storage, const std::string& dataFile) {
  // Only this journal's own changes are folded into the file; any other stays, set aside.
  const bool journalOwn = SetAsideForeignJournal(dataFile);
  std::string stream;
  storage.SaveToStream(stream, /*zip=*/false);
  const TFileIdentity identity = IdentityOf(stream);
  if (dataFile == FDataFile && FJournalSize != 0) {
    // Marks the journal as folded into the file about to take its place; without the mark (it
    // could not be written) a stop before the journal is removed leaves a journal that the next
    // load refuses, which is as safe, only noisier.
    try {
      Append(MakeChange(
          kFoldMagic, FNextBatch,
          MakeHead(std::string_view(FIdentity).substr(kJournalMagic.size(), StorageSignatureLength), identity)));
    } catch (const Exception&) {
    }
  }
  try {
    WriteWholeFile(dataFile, stream, 0600);
  } catch (...) {
    if (dataFile == FDataFile) FWholeOwed = true;
    throw;
  }
  ++FWholeSaves;
  // The file holds everything now: its journal, if it had one, is of no more use (and would be
  // refused against the new file anyway). Another file's journal stays with its own file.
  Detach();
  const std::string journal = JournalFileOf(dataFile);
  if (journalOwn && ::unlink(journal.c_str()) != 0 && errno != ENOENT)
    SDL("Storage journal " + journal + ": cannot be removed: " + Errno(journal));
  SyncFolder(FolderOf(dataFile));
  Attach(dataFile, MakeHead(storage.StorageSignature(), identity));
  ForgetAllPending(storage);
}

bool TStorageJournal::SetAsideForeignJournal(const std::string& dataFile) {
  // This one's own journal: the one it opened, wrote or replayed.
  if (dataFile == FDataFile && (FJournalFd >= 0 || FJournalSize != 0)) return true;
  const std::string journal = JournalFileOf(dataFile);
  if (!Exists(journal)) return true;
  TJournalReplay result;
  Refuse(result, journal, RefusedFileOf(dataFile), "found beside the storage file before it was written",
         Exists(dataFile) ? dataFile : std::string());
  return !result.SetAside.empty();
}

void TStorageJournal::OpenJournal() {
  if (FJournalFd >= 0) return;
  const std::string journal = JournalFileOf(FDataFile);
  if (FJournalSize == 0) {
    // A new journal never takes the place of one found there.
    if (!SetAsideForeignJournal(FDataFile)) throw EFileError(journal + ": a journal not written here lies there");
    WriteWholeFile(journal, FIdentity, 0600);
    FJournalSize = FIdentity.size();
  }
  FJournalFd = ::open(journal.c_str(), O_RDWR | O_CLOEXEC);
  if (FJournalFd < 0) throw EFileError(Errno(journal));
}

void TStorageJournal::Append(std::string_view change) {
  OpenJournal();
  const std::string journal = JournalFileOf(FDataFile);
  if (::lseek(FJournalFd, static_cast<off_t>(FJournalSize), SEEK_SET) < 0) throw EFileError(Errno(journal));
  if (!WriteAll(FJournalFd, change) || FileOps().Fsync(FJournalFd) != 0) {
    const std::string error = Errno(journal);
    // What was written of the change goes again, so that the next one follows the last whole one.
    if (::ftruncate(FJournalFd, static_cast<off_t>(FJournalSize)) != 0) CloseJournal();
    throw EFileError(error);
  }
  FJournalSize += change.size();
  ++FNextBatch;
}

void TStorageJournal::Save(TDBStorageCore& storage, const std::string& dataFile) {
  if (dataFile != FDataFile || FWholeOwed || !FileUnchanged()) return SaveWhole(storage, dataFile);
  const std::optional<std::string> body = EncodeChange(storage);
  if (!body) return SaveWhole(storage, dataFile);
  if (body->empty()) return;
  const uint64_t fileSize = FStamp.Size;
  if (body->size() > std::max<uint64_t>(kMaxChangeBytes, fileSize / 8) ||
      FJournalSize + body->size() > std::max(kMaxJournalBytes, fileSize))
    return SaveWhole(storage, dataFile);
  Append(MakeChange(kChangeMagic, FNextBatch, *body));
  ++FAppends;
  ForgetAllPending(storage);
}

TStorageJournal& StorageJournal() {
  static TStorageJournal journal;
  return journal;
}

void ResetStorageJournal() { StorageJournal().Detach(); }

} // namespace Dbstorage
