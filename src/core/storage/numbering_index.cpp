// The numbering index of the document headers.
#include "core/storage/numbering_index.h"

#include "core/basics/ascii_text.h"
#include "core/objects/data_object.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/storage/global_container.h"
#include "core/storage/storage_core.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace Dbstorage {

namespace {

// Answers three questions about document headers without scanning them: the largest counter
// between a prefix and a suffix, the last numbered header of a kind, and the headers with a given
// number. An entered header gets a slot with a copy of its number and kind, and the hash tables,
// chains, kind lists and frames refer to slots by position. Add, AddAll and Changed fill these
// structures. Remove and Changed take entries out through the slot's copy, so that copy must stay
// intact until everything found by it is gone.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A string of zeros only becomes empty, so "000" and "" compare as the same value, 0.
std::string_view WithoutLeadingZeros(std::string_view digits) {
  std::size_t zeros = 0;
  while (zeros < digits.size() && digits[zeros] == '0') ++zeros;
  return digits.substr(zeros);
}

// Mixes the upper half of the hash into the lower one before the cut to 32 bits, so that both
// halves count.
uint32_t Folded(std::size_t hash) { return static_cast<uint32_t>(hash ^ (hash >> 32)); }

uint32_t TextHash(std::string_view text) { return Folded(std::hash<std::string_view>{}(text)); }

// Headers are told apart by address, not by content, so a header must stay where it is in memory
// while it is entered.
uint32_t HeaderHash(const TBasicDataObject& header) {
  return static_cast<uint32_t>((reinterpret_cast<std::uintptr_t>(&header) * 0x9E3779B97F4A7C15ull) >> 32);
}

// The hash of a frame; the length of the text before keeps the two parts apart.
uint32_t FrameHash(std::string_view before, std::string_view after) {
  // Equal hashes alone decide nothing: FindFrame compares both parts of the text as well.
  return Folded(std::hash<std::string_view>{}(before)*31 + std::hash<std::string_view>{}(after) + before.size());
}

// A missing property and a blank text both give "", the mark of a header without a number. Other
// texts keep their outer blanks, so "1/2024 " and "1/2024" are different numbers.
std::string NumberOf(const TBasicDataObject& header) {
  const TObjectProperty* property = header.PropertyById(BASICDOCUMENTDATA_SERIAL_NO);
  if (!property) return {};
  std::string number = property->AsText();
  if (TrimControl(number).empty()) number.clear();
  return number;
}

Qmdataspace::TDocumentKind KindOf(const TBasicDataObject& header) {
  return Qmdataspace::DocumentKindOf(KeyValueOf(header, BASICDOCUMENTDATA_DOCUMENT_TYPE));
}

// A place of `items` given up before (in `free`), or else a new one at the end.
template <class TItems>
uint32_t FreePlace(TItems& items, std::vector<uint32_t>& free) {
  // A place is handed out as it was left, so it must be given up clean: Forget resets the slot and
  // RemoveRun empties the frame's list first.
  if (!free.empty()) {
    const uint32_t place = free.back();
    free.pop_back();
    return place;
  }
  // UINT32_MAX is kNone, so it must not become the position of an item.
  if (items.size() >= UINT32_MAX) throw std::length_error("numbering index");
  items.emplace_back();
  return static_cast<uint32_t>(items.size() - 1);
}

} // namespace

// "FV/7/2024" gives {3, 1} and {5, 4}. A run is followed to its last digit, so no run is a piece
// of a longer one; a number without digits gives no runs.
std::vector<TNumberingIndex::TRun> TNumberingIndex::DigitRuns(std::string_view number) {
  std::vector<TRun> runs;
  for (std::size_t i = 0; i < number.size();) {
    if (!IsDigit(number[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < number.size() && IsDigit(number[i])) ++i;
    runs.push_back({start, i - start});
  }
  return runs;
}

// Without leading zeros the longer string is the larger value, and equal lengths compare digit by
// digit, so no conversion can overflow. "012" is larger than "9" because "12" has two digits.
bool TCounterLess::operator()(std::string_view a, std::string_view b) const {
  a = WithoutLeadingZeros(a);
  b = WithoutLeadingZeros(b);
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// "007" and "7" have the same value, so their text decides and "007" comes first. Runs of the same
// text therefore lie side by side in a frame, which RemoveRun relies on.
bool TNumberingIndex::RunBefore(std::string_view a, std::string_view b) {
  const TCounterLess less;
  if (less(a, b)) return true;
  if (less(b, a)) return false;
  return a < b;
}

std::unique_ptr<TObjectIndex> TNumberingIndex::CloneEmpty() const { return std::make_unique<TNumberingIndex>(); }

// The view points into the slot's own string, so it holds only until that number changes or FSlots
// moves its items.
std::string_view TNumberingIndex::RunText(const TRunRef& run) const {
  return std::string_view(FSlots[run.Slot].Number).substr(run.At, run.Length);
}

// For the run "7" of "FV/7/2024" the frame is "FV/" and "/2024"; for the run "2024" it is "FV/7/"
// and "".
std::pair<std::string_view, std::string_view> TNumberingIndex::FrameOf(const TRunRef& run) const {
  const std::string_view number(FSlots[run.Slot].Number);
  return {number.substr(0, run.At), number.substr(run.At + run.Length)};
}

uint32_t TNumberingIndex::FindSlot(const TBasicDataObject& header) const {
  return FByHeader.Find(HeaderHash(header), [&](uint32_t slot) { return FSlots[slot].Header == &header; });
}

uint32_t TNumberingIndex::FindNumber(std::string_view number) const {
  return FByNumber.Find(TextHash(number), [&](uint32_t slot) { return FSlots[slot].Number == number; });
}

uint32_t TNumberingIndex::FindFrame(std::string_view before, std::string_view after) const {
  return FByFrame.Find(FrameHash(before, after), [&](uint32_t frame) {
    // The runs of a frame share the text around them, so the first one can speak for all. This
    // needs at least one run in every frame that FByFrame names.
    const auto [b, a] = FrameOf(FFrames[frame].front());
    return b == before && a == after;
  });
}

uint32_t TNumberingIndex::NewSlot() { return FreePlace(FSlots, FFreeSlots); }

uint32_t TNumberingIndex::NewFrame() { return FreePlace(FFrames, FFreeFrames); }

void TNumberingIndex::LinkNumber(uint32_t slot) {
  TSlot& entry = FSlots[slot];
  const uint32_t head = FindNumber(entry.Number);
  if (head == kNone) return FByNumber.Insert(TextHash(entry.Number), slot);
  // A header with a changed number comes with its old order, so it may belong before the present
  // head; the table must then name the new slot instead.
  if (entry.Order < FSlots[head].Order) {
    entry.NextSame = head;
    return FByNumber.Replace(TextHash(entry.Number), head, slot);
  }
  uint32_t before = head;
  // Stops at the last slot with a smaller order: in a chain of orders 2 and 9, an entry of order 5
  // goes in after 2.
  while (FSlots[before].NextSame != kNone && FSlots[FSlots[before].NextSame].Order < entry.Order)
    before = FSlots[before].NextSame;
  entry.NextSame = FSlots[before].NextSame;
  FSlots[before].NextSame = slot;
}

// Copes with a slot that never reached its chain, since Forget also runs for an entry that failed
// halfway: the walk then finds no match and the chain stays as it was.
void TNumberingIndex::UnlinkNumber(uint32_t slot) {
  TSlot& entry = FSlots[slot];
  const uint32_t head = FindNumber(entry.Number);
  // FByNumber names the first slot, so when that one goes its successor takes over, or the number
  // leaves the table with its last slot.
  if (head == slot) {
    if (entry.NextSame == kNone)
      FByNumber.Erase(TextHash(entry.Number), slot);
    else
      FByNumber.Replace(TextHash(entry.Number), slot, entry.NextSame);
  } else if (head != kNone) {
    uint32_t before = head;
    while (FSlots[before].NextSame != kNone && FSlots[before].NextSame != slot) before = FSlots[before].NextSame;
    if (FSlots[before].NextSame == slot) FSlots[before].NextSame = entry.NextSame;
  }
  entry.NextSame = kNone;
}

void TNumberingIndex::AddRun(uint32_t slot, const TRun& run) {
  const TRunRef ref{slot, static_cast<uint32_t>(run.At), static_cast<uint32_t>(run.Length)};
  // Both views point into the slot's number. A new frame may move FFrames but not FSlots, so they
  // stay good to the end.
  const auto [before, after] = FrameOf(ref);
  uint32_t frame = FindFrame(before, after);
  if (frame == kNone) {
    frame = NewFrame();
    // A frame named in the table but without runs would break FindFrame, so both steps are undone
    // before the error goes on.
    try {
      FByFrame.Insert(FrameHash(before, after), frame);
      FFrames[frame].push_back(ref);
    } catch (...) {
      FByFrame.Erase(FrameHash(before, after), frame);
      FFreeFrames.push_back(frame);
      throw;
    }
    return;
  }
  std::vector<TRunRef>& runs = FFrames[frame];
  const std::string_view digits = RunText(ref);
  runs.insert(std::lower_bound(runs.begin(), runs.end(), digits,
                               [&](const TRunRef& a, std::string_view b) { return RunBefore(RunText(a), b); }),
              ref);
}

void TNumberingIndex::RemoveRun(uint32_t slot, const TRun& run) {
  const TRunRef ref{slot, static_cast<uint32_t>(run.At), static_cast<uint32_t>(run.Length)};
  const auto [before, after] = FrameOf(ref);
  const uint32_t frame = FindFrame(before, after);
  if (frame == kNone) return;
  std::vector<TRunRef>& runs = FFrames[frame];
  const std::string_view digits = RunText(ref);
  auto own = std::lower_bound(runs.begin(), runs.end(), digits,
                              [&](const TRunRef& a, std::string_view b) { return RunBefore(RunText(a), b); });
  while (own != runs.end() && RunText(*own) == digits && (own->Slot != slot || own->At != ref.At)) ++own;
  if (own == runs.end() || own->Slot != slot || own->At != ref.At) return;
  // Several headers may have the same number and so the same digits in this frame; the search
  // above has passed those of other slots.
  runs.erase(own);
  if (!runs.empty()) return;
  // The frame is found by its text, which still stands in the slot because Forget clears the
  // number only after the runs.
  FByFrame.Erase(FrameHash(before, after), frame);
  runs.shrink_to_fit();
  FFreeFrames.push_back(frame);
}

void TNumberingIndex::Add(const TBasicDataObject& header) {
  if (FindSlot(header) != kNone) return;
  Enter(header, FNextOrder++);
}

void TNumberingIndex::AddAll(const std::vector<const TBasicDataObject*>& headers) {
  // Appending gives the right order only when no older entries exist, so a filled index takes the
  // other path.
  if (FByHeader.Count() != 0) return TObjectIndex::AddAll(headers);
  try {
    FSlots.reserve(headers.size());
    FByHeader.Reserve(headers.size());
    FByNumber.Reserve(headers.size());
    // The last slot of each number's chain while the chains are made, by the first slot.
    std::vector<uint32_t, tvx::TLargeBlockAllocator<uint32_t>> lastOf;
    lastOf.reserve(headers.size());
    for (const TBasicDataObject* header : headers) {
      // A header listed twice is entered once, at its first place.
      if (FindSlot(*header) != kNone) continue;
      const uint32_t slot = NewSlot();
      TSlot& entry = FSlots[slot];
      entry.Header = header;
      entry.Order = FNextOrder++;
      entry.Kind = KindOf(*header);
      entry.Number = NumberOf(*header);
      FByHeader.Insert(HeaderHash(*header), slot);
      // NewSlot may reuse a freed place, so the size follows FSlots and not the slot just taken.
      lastOf.resize(FSlots.size(), kNone);
      if (entry.Number.empty()) continue;
      // The orders rise, so every list stays in table order by appending.
      const uint32_t head = FindNumber(entry.Number);
      if (head == kNone) {
        FByNumber.Insert(TextHash(entry.Number), slot);
        lastOf[slot] = slot;
      } else {
        // The end of the chain is known by its head, so a number shared by many headers needs no
        // walk for each of them.
        FSlots[lastOf[head]].NextSame = slot;
        lastOf[head] = slot;
      }
      FNumberedByKind[entry.Kind].push_back(slot);
      for (const TRun& run : DigitRuns(entry.Number)) {
        const TRunRef ref{slot, static_cast<uint32_t>(run.At), static_cast<uint32_t>(run.Length)};
        const auto [before, after] = FrameOf(ref);
        uint32_t frame = FindFrame(before, after);
        if (frame == kNone) {
          frame = NewFrame();
          FFrames[frame].push_back(ref);
          FByFrame.Insert(FrameHash(before, after), frame);
          continue;
        }
        // The runs stay unsorted until all headers are in. FindFrame reads only the text around
        // the first run, so it works before the sort.
        FFrames[frame].push_back(ref);
      }
    }
    for (std::vector<TRunRef>& runs : FFrames) {
      std::sort(runs.begin(), runs.end(),
                [&](const TRunRef& a, const TRunRef& b) { return RunBefore(RunText(a), RunText(b)); });
      runs.shrink_to_fit();
    }
    FFrames.shrink_to_fit();
    for (auto& [kind, ordered] : FNumberedByKind) ordered.shrink_to_fit();
  } catch (...) {
    // Half-built lists may still be unsorted, so the index is emptied rather than left to answer
    // from them.
    Clear();
    throw;
  }
}

void TNumberingIndex::Remove(const TBasicDataObject& header) {
  const uint32_t slot = FindSlot(header);
  if (slot != kNone) Forget(slot);
}

void TNumberingIndex::Changed(const TBasicDataObject& header) {
  const uint32_t slot = FindSlot(header);
  if (slot == kNone) return Add(header);
  // The slot still holds the kind and number the header was entered with, so this tells whether
  // any entry has to move.
  if (FSlots[slot].Kind == KindOf(header) && FSlots[slot].Number == NumberOf(header)) return;
  // The header keeps its place in the table, hence its order.
  const uint64_t order = FSlots[slot].Order;
  Forget(slot);
  Enter(header, order);
}

// FNextOrder runs on, which does no harm: only the relation between orders counts.
void TNumberingIndex::Clear() {
  // The memory goes with the entries: an emptied table is mostly filled anew by a load, whose
  // index is another one.
  FSlots = {};
  FFreeSlots = {};
  FByHeader = {};
  FByNumber = {};
  FNumberedByKind.clear();
  FFrames = {};
  FFreeFrames = {};
  FByFrame = {};
}

void TNumberingIndex::Enter(const TBasicDataObject& header, uint64_t order) {
  const uint32_t slot = NewSlot();
  TSlot& entry = FSlots[slot];
  entry.Header = &header;
  entry.Order = order;
  entry.Kind = KindOf(header);
  // What is entered so far is taken out again when a later step raises, so that a failed entry
  // leaves nothing behind.
  std::size_t runsDone = 0;
  try {
    entry.Number = NumberOf(header);
    // A header with a blank number is entered here too, so that Changed finds it and keeps its
    // order when it gets a number later.
    FByHeader.Insert(HeaderHash(header), slot);
    if (entry.Number.empty()) return;
    LinkNumber(slot);
    TOrdered& ofKind = FNumberedByKind[entry.Kind];
    // A new header goes to the end, but one that comes from Changed has its old order and may
    // belong in the middle.
    ofKind.insert(std::lower_bound(ofKind.begin(), ofKind.end(), order,
                                   [&](uint32_t held, uint64_t wanted) { return FSlots[held].Order < wanted; }),
                  slot);
    const std::vector<TRun> runs = DigitRuns(entry.Number);
    for (; runsDone < runs.size(); ++runsDone) AddRun(slot, runs[runsDone]);
  } catch (...) {
    // Only the runs finished before the error are taken out here; AddRun has already undone a
    // frame it could not complete.
    Forget(slot, runsDone);
    throw;
  }
}

void TNumberingIndex::Forget(uint32_t slot, std::size_t runs) {
  TSlot& entry = FSlots[slot];
  if (!entry.Number.empty()) {
    UnlinkNumber(slot);
    if (auto kind = FNumberedByKind.find(entry.Kind); kind != FNumberedByKind.end()) {
      TOrdered& ofKind = kind->second;
      const auto own = std::lower_bound(ofKind.begin(), ofKind.end(), entry.Order,
                                        [&](uint32_t held, uint64_t wanted) { return FSlots[held].Order < wanted; });
      // The slot may be absent when the entry failed before it reached this list.
      if (own != ofKind.end() && *own == slot) ofKind.erase(own);
      if (ofKind.empty()) FNumberedByKind.erase(kind);
    }
    const std::vector<TRun> digitRuns = DigitRuns(entry.Number);
    for (std::size_t i = 0; i < digitRuns.size() && i < runs; ++i) RemoveRun(slot, digitRuns[i]);
  }
  FByHeader.Erase(HeaderHash(*entry.Header), slot);
  // The reset comes last, because the chain, the kind list and the runs were all found through the
  // values it wipes.
  entry = TSlot();
  FFreeSlots.push_back(slot);
}

std::string TNumberingIndex::LargestCounter(std::string_view prefix, std::string_view suffix) const {
  // A prefix ending in digits and a suffix starting with digits share the digit run of the
  // number: the run's frame is the prefix without its last digits and the suffix without its first.
  std::size_t tail = 0;
  while (tail < prefix.size() && IsDigit(prefix[prefix.size() - 1 - tail])) ++tail;
  std::size_t head = 0;
  while (head < suffix.size() && IsDigit(suffix[head])) ++head;
  // With prefix "2024" and no suffix, runStart is "2024" and the frame is "" and "". The run
  // "202407" then leaves "07", which gives "7".
  const std::string_view runStart = prefix.substr(prefix.size() - tail);
  const std::string_view runEnd = suffix.substr(0, head);
  const uint32_t frame = FindFrame(prefix.substr(0, prefix.size() - tail), suffix.substr(head));
  if (frame == kNone) return "0";
  const std::vector<TRunRef>& runs = FFrames[frame];
  std::string_view best;
  if (runStart.empty() && runEnd.empty()) {
    // RunBefore sorts by value first, so the last run holds the largest counter.
    best = RunText(runs.back());
  } else {
    // Rare templates that end or start with digits: the runs of this one frame are compared.
    TCounterLess less;
    for (const TRunRef& run : runs) {
      const std::string_view text = RunText(run);
      // The two parts must not overlap: the run "7" starts and ends with "7" but cannot serve as
      // both. The check also keeps the subtraction below from wrapping.
      if (text.size() < runStart.size() + runEnd.size()) continue;
      if (!text.starts_with(runStart) || !text.ends_with(runEnd)) continue;
      const std::string_view counter = text.substr(runStart.size(), text.size() - runStart.size() - runEnd.size());
      if (less(best, counter)) best = counter;
    }
  }
  // An empty result means that nothing matched or that the counter has no digit but zeros; both
  // read as "0".
  best = WithoutLeadingZeros(best);
  return best.empty() ? "0" : std::string(best);
}

// The list is in table order, so its last slot is the latest header, however small its number is.
const TBasicDataObject* TNumberingIndex::LatestNumbered(Qmdataspace::TDocumentKind kind) const {
  const auto found = FNumberedByKind.find(kind);
  if (found == FNumberedByKind.end() || found->second.empty()) return nullptr;
  return FSlots[found->second.back()].Header;
}

std::vector<const TBasicDataObject*> TNumberingIndex::WithNumber(std::string_view number) const {
  std::vector<const TBasicDataObject*> headers;
  if (number.empty()) return headers;
  // The chain is kept in table order, so the result needs no sorting.
  for (uint32_t slot = FindNumber(number); slot != kNone; slot = FSlots[slot].NextSame)
    headers.push_back(FSlots[slot].Header);
  return headers;
}

const TNumberingIndex* NumberingIndexOf(const TDBStorageCore& storage) {
  const TGlobalContainer* table = storage.ContainerByType(otBasicDocumentData);
  return table ? table->FindObjectIndex<TNumberingIndex>() : nullptr;
}

// Works on the text, so the length has no limit, and leading zeros stay: "009" gives "010". In
// "199" both nines turn to 0 and the 1 becomes 2; "99" runs out of digits and gets a 1 in front.
// The input must hold digits only.
std::string IncrementedCounter(std::string_view digits) {
  std::string result(digits.empty() ? "0" : digits);
  for (std::size_t i = result.size(); i-- > 0;) {
    if (result[i] != '9') {
      ++result[i];
      return result;
    }
    result[i] = '0';
  }
  result.insert(result.begin(), '1');
  return result;
}

} // namespace Dbstorage
