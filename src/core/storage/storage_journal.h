// The storage file with its journal: each save appends only what changed since the last one, and
// the whole file is rewritten at closing and when the journal has grown large.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Dbstorage {

class TDBStorageCore;

// What loading found in the journal beside the storage file.
struct TJournalReplay {
  uint32_t Batches = 0;     // changes replayed over the file
  bool Cut = false;         // a torn or damaged tail was cut off at the last whole change
  bool Refused = false;     // it belonged to another storage file, or the file did not load: nothing replayed
  std::string SetAside;     // where the refused journal, or the whole of a cut one, lies now; empty when
                            // nothing was set aside (or setting it aside failed)
  std::string SetAsideBase; // the copy of the storage file a refused journal was found beside, kept
                            // next to it (BaseFileOf); empty when none was made
  std::string Note;         // what the debug log was told; empty when there was nothing to say
};

// What the bytes of a journal held for a store just loaded from the storage file `stream`.
struct TJournalReading {
  enum class TVerdict { Replayed, Folded, Refused };
  TVerdict Verdict = TVerdict::Replayed; // Folded: the file beside it already holds all of it
  std::string Why;                       // why it was refused, or why the replay stopped short of its end
  uint32_t Batches = 0;                  // changes replayed
  std::size_t End = 0;                   // the end of the last whole change
  uint32_t NextChange = 1;               // the number the next change appended gets
};
// Replays the journal's whole changes into the store (each checked whole before any of it is
// applied) and stops at the first that is cut short, damaged or does not read; a journal that
// does not belong to `stream` changes nothing. The one reader of a journal's bytes.
TJournalReading ReplayJournal(TDBStorageCore& storage, std::string_view stream, std::string_view journal);

class TStorageJournal {
public:
  TStorageJournal() = default;
  TStorageJournal(const TStorageJournal&) = delete;
  TStorageJournal& operator=(const TStorageJournal&) = delete;
  ~TStorageJournal();

  // The journal's name beside a storage file, the name a refused journal is set aside under and
  // the name a cut journal is kept whole under (a name already taken gets ".1", ".2" ... added).
  static std::string JournalFileOf(const std::string& dataFile);
  static std::string RefusedFileOf(const std::string& dataFile);
  static std::string CutFileOf(const std::string& dataFile);
  // The name the copy of the storage file a journal was refused beside is kept under: the set-aside
  // journal's name followed by ".base", so that the two are seen to belong together.
  static std::string BaseFileOf(const std::string& setAsideJournal);

  // Loads the storage file into the store (a missing file leaves the store as it is) and replays
  // its journal; after a replay the whole file is rewritten and the journal removed. Errors of
  // the storage file itself pass on as LoadFromFile's do, with the store unchanged; its journal is
  // then set aside, as LastLoad() tells. Nothing is ever deleted: a refused journal is renamed
  // (beside a loaded file, which the next whole save replaces, with a copy of that file as its
  // base), and a cut one is kept whole before its tail is cut off.
  TJournalReplay Load(TDBStorageCore& storage, const std::string& dataFile);
  // What the last Load found in the journal, also when the storage file itself did not load.
  const TJournalReplay& LastLoad() const { return FLastLoad; }
  // Makes the store's changes since the last save durable: appended to the journal and synced.
  // Writes the whole file instead when there is no file yet, when the file on disk is not the one
  // the journal belongs to, when the changes are large, when the journal has grown large, when
  // the store's data file is another one, and after a whole save that failed. Raises EFileError
  // (or what the store raises); the changes then stay due for the next save.
  void Save(TDBStorageCore& storage, const std::string& dataFile);
  // Rewrites the whole storage file and removes the journal. A journal beside the file that is not
  // this one's (never replayed: the file was missing or did not load when it was found) is set
  // aside first, with a copy of the file it lay beside, and never removed.
  void SaveWhole(TDBStorageCore& storage, const std::string& dataFile);
  // Forgets the file (the journal is closed, not removed).
  void Detach();

  const std::string& DataFile() const { return FDataFile; }
  // The bytes of whole changes in the journal (0 without one).
  uint64_t JournalSize() const { return FJournalSize; }
  // Counts of the two kinds of write, for the tests and the benchmark.
  uint64_t Appends() const { return FAppends; }
  uint64_t WholeSaves() const { return FWholeSaves; }

private:
  struct TFileStamp {
    uint64_t Device = 0, Inode = 0, Size = 0;
    int64_t ModifiedNs = 0;
    bool operator==(const TFileStamp&) const = default;
  };
  static std::optional<TFileStamp> StampOf(const std::string& path);
  void Attach(const std::string& dataFile, std::string_view identity);
  bool FileUnchanged() const;
  void OpenJournal();
  // Sets a journal lying beside dataFile that this one did not write or replay aside (with a copy of
  // the file as its base); false when one lies there still.
  bool SetAsideForeignJournal(const std::string& dataFile);
  void CloseJournal();
  void Append(std::string_view batch);

  std::string FDataFile;
  std::string FIdentity; // the journal head that names the storage file on disk
  TFileStamp FStamp;
  int FJournalFd = -1;
  uint64_t FJournalSize = 0; // the end of the last whole change in the journal file
  uint32_t FNextBatch = 1;
  bool FWholeOwed = false;
  uint64_t FAppends = 0;
  uint64_t FWholeSaves = 0;
  TJournalReplay FLastLoad;
};

// The program's one journal (of the store DBStorage() returns), made on first use.
TStorageJournal& StorageJournal();
// Drops it (tests).
void ResetStorageJournal();

} // namespace Dbstorage
