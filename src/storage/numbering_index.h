// The numbering index of the document headers: their numbers, the latest numbered header of each
// kind, and the largest counter of a numbering series (expanded prefix + digits + suffix).
#pragma once

#include "objects/document_kind.h"
#include "storage/indexes.h"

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
  struct TEntry {
    uint64_t Order = 0;
    Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone;
    std::string Number; // empty for a blank number
  };
  using TOrdered = std::vector<std::pair<uint64_t, const TBasicDataObject*>>;
  // A maximal run of decimal digits in a number: its position and length.
  struct TRun {
    std::size_t At;
    std::size_t Length;
  };
  static std::vector<TRun> DigitRuns(std::string_view number);

  void Enter(const TBasicDataObject& header, uint64_t order);
  void Forget(const TBasicDataObject& header, const TEntry& entry);
  // Takes out the entry's number with only the given runs of it.
  void Forget(const TBasicDataObject& header, const TEntry& entry, const std::vector<TRun>& runs);

  // The digit runs of one frame, ordered by their value (TCounterLess), equal values by their
  // text; a run may be there more than once.
  using TRuns = std::vector<std::string>;
  static bool RunBefore(std::string_view a, std::string_view b);
  // The entry of a header and the digit runs of its number, without entering anything.
  TEntry EntryOf(const TBasicDataObject& header, uint64_t order) const;

  std::unordered_map<const TBasicDataObject*, TEntry> FEntries;
  std::unordered_map<std::string, TOrdered> FByNumber;
  // The numbered headers of each kind in table order.
  std::unordered_map<Qmdataspace::TDocumentKind, TOrdered> FNumberedByKind;
  // The digit runs of the numbers by the text before and after them (the run's frame): a number
  // matches a prefix and suffix only through one of its maximal digit runs.
  std::unordered_map<std::string, TRuns> FRunsByFrame;
  uint64_t FNextOrder = 1;
};

// The numbering index of the store's header table; null when the store has no header table or
// the table no numbering index.
const TNumberingIndex* NumberingIndexOf(const TDBStorageCore& storage);

// The decimal digit string plus one ("" counts as 0).
std::string IncrementedCounter(std::string_view digits);

} // namespace Dbstorage
