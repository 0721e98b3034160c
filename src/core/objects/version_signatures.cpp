// The version tags and their order test.
#include "core/objects/version_signatures.h"

#include <algorithm>
#include <string>

// The order is tied to kStorageRanks, which holds one rank per position: a new tag needs an entry
// in both at the same place.
const std::array<std::string_view, 20> StorageSignature = {
    "QM190XAR10", "QM190XAR11", "QM191XAR11", "QM1910XA11", "QM192XAR11", "QM193XAR12", "QM194XAR12",
    "QM195XAR13", "QM200XAR12", "QM210XAR12", "QM220XAR12", "QM230XAR12", "QM240XAR12", "QM250XAR13",
    "QM251XAR13", "QM260XAR13", "QM261XAR14", "QM262XAR15", "QM270XAR16", "QM271XAR16",
};

const std::array<std::string_view, 12> BackupSignature = {
    "QM190XAR10_BCK", "QM190XAR11_BCK", "QM191XAR11_BCK", "QM193XAR12_BCK", "QM200XAR12_BCK", "QM220XAR12_BCK",
    "QM230XAR12_BCK", "QM260XAR13_BCK", "QM261XAR14_BCK", "QM262XAR15_BCK", "QM270XAR16_BCK", "QM271XAR16_BCK",
};

const std::array<std::string_view, 3> ProtocolSignature = {"VH100XAR14", "VH110XAR16", "VH120XAR16"};

namespace {

// Rank per position of StorageSignature: "QM194XAR12" and "QM195XAR13" share the ranks of
// "QM240XAR12" and "QM250XAR13".
constexpr std::array<int, 20> kStorageRanks = {1, 2, 3, 4, 5, 6, 11, 12, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

// Places count from 1 so that 0 can mean "not in the table".
template <size_t N>
int PlaceIn(const std::array<std::string_view, N>& table, std::string_view tag) {
  auto it = std::find(table.begin(), table.end(), tag);
  return it == table.end() ? 0 : static_cast<int>(it - table.begin()) + 1;
}

} // namespace

int StorageSignatureRank(std::string_view tag) {
  int place = PlaceIn(StorageSignature, tag);
  // The guard keeps place 0 from indexing before the array. "QM194XAR12" is at place 7, so it
  // takes kStorageRanks[6], which is 11.
  return place == 0 ? 0 : kStorageRanks[place - 1];
}

int BackupSignatureRank(std::string_view tag) { return PlaceIn(BackupSignature, tag); }

bool IsStorageSignature(std::string_view tag) { return PlaceIn(StorageSignature, tag) != 0; }

// "TMP" is told apart by its text: its rank is 0, like that of any unknown tag, and rank 0 would
// pass for every stream.
bool IsSignatureNotOlder(std::string_view sinceTag, std::string_view streamTag) {
  return IsRankNotOlder(sinceTag == "TMP", StorageSignatureRank(sinceTag), streamTag);
}

bool IsRankNotOlder(bool sinceIsTemporary, int sinceRank, std::string_view streamTag) {
  if (sinceIsTemporary) return false;
  if (streamTag.empty()) return true;
  // A storage stream is read with one tag for all its records: remember the last rank.
  thread_local std::string lastTag;
  // Each thread has its own pair, so no lock is needed.
  thread_local int lastRank = 0;
  if (streamTag != lastTag) {
    lastTag.assign(streamTag);
    lastRank = StorageSignatureRank(streamTag);
  }
  // An unknown stream tag has rank 0 and passes only for a since rank of 0. "QM260XAR13" (14) is
  // absent from a "QM251XAR13" stream (13).
  return lastRank >= sinceRank;
}
