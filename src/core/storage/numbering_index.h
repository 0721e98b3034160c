// The numbering index of the document headers: their numbers, the latest numbered header of each
// kind, and the largest counter of a numbering series (expanded prefix + digits + suffix).
#pragma once

#include "core/basics/large_blocks.h"
#include "core/basics/position_table.h"
#include "core/objects/document_kind.h"
#include "core/storage/indexes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TBasicDataObject;

namespace Dbstorage {

class TDBStorageCore;

// Orders decimal digit strings by their value: leading zeros do not count.
struct TCounterLess {
  bool operator()(std::string_view a, std::string_view b) const;
};

// The index the store keeps on its document headers (otBasicDocumentData). A number is blank
// when it is empty after trimming blanks and control characters; blank numbers are entered
// nowhere. Headers are ordered as the table holds them (the order they were stored or loaded).
class TNumberingIndex : public TObjectIndex {
public:
  std::unique_ptr<TObjectIndex> CloneEmpty() const override;
  void Add(const TBasicDataObject& header) override;
  // Into an empty index (a table just read), every structure is sized once and each series sorted
  // once; otherwise as Add one by one.
  void AddAll(const std::vector<const TBasicDataObject*>& headers) override;
  void Remove(const TBasicDataObject& header) override;
  void Changed(const TBasicDataObject& header) override;
  void Clear() override;

  // The largest counter of the numbers that are `prefix`, decimal digits and `suffix` (letter
  // case counting; nothing between them counts as 0), as decimal digits without leading zeros:
  // "0" when no number matches.
  std::string LargestCounter(std::string_view prefix, std::string_view suffix) const;
  // The header of the kind with a non-blank number that the table holds last; null when none.
  const TBasicDataObject* LatestNumbered(Qmdataspace::TDocumentKind kind) const;
  // The headers whose number is exactly `number` (a blank one gives none), in table order.
  std::vector<const TBasicDataObject*> WithNumber(std::string_view number) const;

private:
  static constexpr uint32_t kNone = UINT32_MAX;
  // One entered header, as it was when entered: its number and kind are what its entries are
  // found by when it changes or goes.
  struct TSlot {
    const TBasicDataObject* Header = nullptr; // null: a free slot
    uint64_t Order = 0;
    std::string Number; // empty for a blank number
    Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone;
    uint32_t NextSame = kNone; // the next slot of the same number, in order
  };
  // A maximal run of decimal digits in a number: its position and length.
  struct TRun {
    std::size_t At;
    std::size_t Length;
  };
  // A digit run of an entered number: the slot and the run's place in the slot's number.
  struct TRunRef {
    uint32_t Slot;
    uint32_t At;
    uint32_t Length;
  };
  // Slots in the order of their headers.
  using TOrdered = std::vector<uint32_t>;
  static std::vector<TRun> DigitRuns(std::string_view number);
  // Orders digit runs by their value (TCounterLess), equal values by their text.
  static bool RunBefore(std::string_view a, std::string_view b);

  std::string_view RunText(const TRunRef& run) const;
  // The text before and after a run: the frame its numbers share.
  std::pair<std::string_view, std::string_view> FrameOf(const TRunRef& run) const;
  uint32_t FindSlot(const TBasicDataObject& header) const;
  uint32_t FindNumber(std::string_view number) const;
  uint32_t FindFrame(std::string_view before, std::string_view after) const;
  uint32_t NewSlot();
  uint32_t NewFrame();
  // Enters the slot's number in its chain, in order.
  void LinkNumber(uint32_t slot);
  void UnlinkNumber(uint32_t slot);
  void AddRun(uint32_t slot, const TRun& run);
  void RemoveRun(uint32_t slot, const TRun& run);
  void Enter(const TBasicDataObject& header, uint64_t order);
  // Takes the slot out of everything it was entered in, its first `runs` runs only, and frees it.
  void Forget(uint32_t slot, std::size_t runs = SIZE_MAX);

  std::vector<TSlot, tvx::TLargeBlockAllocator<TSlot>> FSlots;
  std::vector<uint32_t> FFreeSlots;
  TPositionTable FByHeader; // the slot of each entered header
  TPositionTable FByNumber; // the first slot (in order) of each number
  // The numbered headers of each kind in table order.
  std::unordered_map<Qmdataspace::TDocumentKind, TOrdered> FNumberedByKind;
  // The digit runs of the numbers by the text before and after them (the run's frame), ordered by
  // RunBefore: a number matches a prefix and suffix only through one of its maximal digit runs.
  // A frame without runs is free.
  std::vector<std::vector<TRunRef>, tvx::TLargeBlockAllocator<std::vector<TRunRef>>> FFrames;
  std::vector<uint32_t> FFreeFrames;
  TPositionTable FByFrame; // the frames by their text
  uint64_t FNextOrder = 1;
};

// The numbering index of the store's header table; null when the store has no header table or
// the table no numbering index.
const TNumberingIndex* NumberingIndexOf(const TDBStorageCore& storage);

// The decimal digit string plus one ("" counts as 0).
std::string IncrementedCounter(std::string_view digits);

} // namespace Dbstorage
