// The numbering index of the document headers.
#include "storage/numbering_index.h"

#include "basics/ascii_text.h"
#include "objects/data_object.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "storage/global_container.h"
#include "storage/storage_core.h"

#include <algorithm>

namespace Dbstorage {

namespace {

// Answers numbering questions from prepared lookups instead of a scan of the headers: the largest
// counter used between a prefix and a suffix, the last numbered header of a kind, and the headers
// bearing a number. Each header has an entry with its order, kind and number as they were when
// entered, and the lookups by number, kind and frame (the text around a digit run) are filled from
// it. Removal also goes by the entry, so it works after the header itself has changed. Entries are
// keyed by address, so a header must be removed before it is destroyed.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "0042" gives "42"; zeros alone give the empty text, which the callers treat as zero.
std::string_view WithoutLeadingZeros(std::string_view digits) {
  std::size_t zeros = 0;
  while (zeros < digits.size() && digits[zeros] == '0') ++zeros;
  return digits.substr(zeros);
}

// The key of the text before and after a digit run; the length keeps the two parts apart.
std::string FrameKey(std::string_view before, std::string_view after) {
  // Before "A1" and after "B" give "2:A1B", but "A" and "1B" give "1:A1B"; without the length both
  // would share one key.
  std::string key = std::to_string(before.size());
  key += ':';
  key += before;
  key += after;
  return key;
}

// A header without the property, or whose number is empty once trimmed, counts as unnumbered: it
// gets an entry but appears in none of the lookups.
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

} // namespace

// "FV/12/2024" gives the runs {3, 2} and {6, 4}. They are positions, not text, and so are valid
// only with the same number.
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

// Compares digit texts by value without converting them, so their length cannot overflow: once
// leading zeros are gone the longer one is larger, and equal lengths compare as text. "9" is less
// than "10", and "007" equals "7".
bool TCounterLess::operator()(std::string_view a, std::string_view b) const {
  a = WithoutLeadingZeros(a);
  b = WithoutLeadingZeros(b);
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// Orders runs of equal value by their text, "007" before "7", so that a binary search in Forget
// can find the exact run.
bool TNumberingIndex::RunBefore(std::string_view a, std::string_view b) {
  const TCounterLess less;
  if (less(a, b)) return true;
  if (less(b, a)) return false;
  return a < b;
}

std::unique_ptr<TObjectIndex> TNumberingIndex::CloneEmpty() const { return std::make_unique<TNumberingIndex>(); }

TNumberingIndex::TEntry TNumberingIndex::EntryOf(const TBasicDataObject& header, uint64_t order) const {
  return TEntry{order, KindOf(header), NumberOf(header)};
}

// A header already entered is left alone even if its number is new; that is the work of Changed. A
// new header gets the highest order so far and so comes last.
void TNumberingIndex::Add(const TBasicDataObject& header) {
  if (FEntries.count(&header)) return;
  Enter(header, FNextOrder++);
}

// Fills an empty index in bulk by appending and sorting each frame once, rather than inserting
// every run in its place. An index with entries leaves the batch to the base class.
void TNumberingIndex::AddAll(const std::vector<const TBasicDataObject*>& headers) {
  if (!FEntries.empty()) return TObjectIndex::AddAll(headers);
  try {
    FEntries.reserve(headers.size());
    FByNumber.reserve(headers.size());
    // A number has a few digit runs; most runs have a frame of their own.
    FRunsByFrame.reserve(headers.size() * 2);
    for (const TBasicDataObject* header : headers) {
      if (FEntries.count(header)) continue;
      TEntry entry = EntryOf(*header, FNextOrder++);
      if (!entry.Number.empty()) {
        // The orders rise, so every list stays in table order by appending.
        FByNumber[entry.Number].emplace_back(entry.Order, header);
        FNumberedByKind[entry.Kind].emplace_back(entry.Order, header);
        const std::string_view number(entry.Number);
        for (const TRun& run : DigitRuns(number))
          FRunsByFrame[FrameKey(number.substr(0, run.At), number.substr(run.At + run.Length))].emplace_back(
              number.substr(run.At, run.Length));
      }
      // The entry is moved only here because the views used above point into its number.
      FEntries.emplace(header, std::move(entry));
    }
    // Until now the runs stand in order of arrival; the binary searches and LargestCounter need
    // them sorted.
    for (auto& [frame, runs] : FRunsByFrame)
      std::sort(runs.begin(), runs.end(), [](const std::string& a, const std::string& b) { return RunBefore(a, b); });
  } catch (...) {
    // Some frames may still be unsorted, so everything is dropped. The index was empty at the
    // start, so no earlier entry is lost.
    Clear();
    throw;
  }
}

void TNumberingIndex::Remove(const TBasicDataObject& header) {
  const auto found = FEntries.find(&header);
  if (found == FEntries.end()) return;
  const TEntry entry = std::move(found->second);
  FEntries.erase(found);
  Forget(header, entry);
}

// A header not yet entered is added. An unchanged kind and number return early, which spares the
// lookups when some other property was edited.
void TNumberingIndex::Changed(const TBasicDataObject& header) {
  const auto found = FEntries.find(&header);
  if (found == FEntries.end()) return Add(header);
  if (found->second.Kind == KindOf(header) && found->second.Number == NumberOf(header)) return;
  // The old entry goes first, because Enter would not replace it. If Enter then throws, the header
  // is left out of the index.
  const TEntry entry = std::move(found->second);
  FEntries.erase(found);
  Forget(header, entry);
  // The header keeps its place in the table, hence its order.
  Enter(header, entry.Order);
}

// FNextOrder is not set back, so orders keep rising after a clear.
void TNumberingIndex::Clear() {
  FEntries.clear();
  FByNumber.clear();
  FNumberedByKind.clear();
  FRunsByFrame.clear();
}

// Puts the header in its sorted place instead of at the end, since Changed passes an order older
// than those of later headers.
void TNumberingIndex::Enter(const TBasicDataObject& header, uint64_t order) {
  TEntry entry = EntryOf(header, order);
  std::vector<TRun> runs = DigitRuns(entry.Number);
  // What is entered so far is taken out again when a later step raises, so that a failed entry
  // leaves nothing behind.
  std::size_t runsDone = 0;
  try {
    if (!entry.Number.empty()) {
      TOrdered& same = FByNumber[entry.Number];
      const auto item = std::make_pair(order, &header);
      same.insert(std::lower_bound(same.begin(), same.end(), item), item);
      TOrdered& ofKind = FNumberedByKind[entry.Kind];
      ofKind.insert(std::lower_bound(ofKind.begin(), ofKind.end(), item), item);
      const std::string_view number(entry.Number);
      for (; runsDone < runs.size(); ++runsDone) {
        const TRun& run = runs[runsDone];
        TRuns& frame = FRunsByFrame[FrameKey(number.substr(0, run.At), number.substr(run.At + run.Length))];
        const std::string_view digits = number.substr(run.At, run.Length);
        frame.emplace(std::lower_bound(frame.begin(), frame.end(), digits,
                                       [](const std::string& a, std::string_view b) { return RunBefore(a, b); }),
                      digits);
      }
    }
    FEntries.emplace(&header, entry);
  } catch (...) {
    // Headers with the same number hold equal runs in the same frame. Taking out a run this call
    // had not yet put in would remove another header's copy.
    runs.resize(runsDone);
    Forget(header, entry, runs);
    throw;
  }
}

void TNumberingIndex::Forget(const TBasicDataObject& header, const TEntry& entry) {
  Forget(header, entry, DigitRuns(entry.Number));
}

// Accepts missing parts, since it also undoes a half-done Enter. Lists that become empty are
// erased with their keys; the entry in FEntries is the caller's concern.
void TNumberingIndex::Forget(const TBasicDataObject& header, const TEntry& entry, const std::vector<TRun>& runs) {
  if (entry.Number.empty()) return;
  const std::string_view number(entry.Number);
  if (auto same = FByNumber.find(entry.Number); same != FByNumber.end()) {
    std::erase(same->second, std::make_pair(entry.Order, &header));
    if (same->second.empty()) FByNumber.erase(same);
  }
  if (auto kind = FNumberedByKind.find(entry.Kind); kind != FNumberedByKind.end()) {
    TOrdered& ofKind = kind->second;
    const auto own = std::lower_bound(ofKind.begin(), ofKind.end(), std::make_pair(entry.Order, &header));
    // lower_bound only tells where the pair would stand, so it is compared before erasing;
    // otherwise a neighbour could be removed.
    if (own != ofKind.end() && own->first == entry.Order && own->second == &header) ofKind.erase(own);
    if (ofKind.empty()) FNumberedByKind.erase(kind);
  }
  for (const TRun& run : runs) {
    auto frame = FRunsByFrame.find(FrameKey(number.substr(0, run.At), number.substr(run.At + run.Length)));
    if (frame == FRunsByFrame.end()) continue;
    const std::string_view digits = number.substr(run.At, run.Length);
    TRuns& runsOfFrame = frame->second;
    const auto exact = std::lower_bound(runsOfFrame.begin(), runsOfFrame.end(), digits,
                                        [](const std::string& a, std::string_view b) { return RunBefore(a, b); });
    // Removes one copy only, as another header with the same number may own an equal run.
    if (exact != runsOfFrame.end() && *exact == digits) runsOfFrame.erase(exact);
    if (runsOfFrame.empty()) FRunsByFrame.erase(frame);
  }
}

// With "FV/9/2024" and "FV/10/2024" entered, prefix "FV/" and suffix "/2024" lead to the frame
// "3:FV//2024" and the result "10". The result has no leading zeros, and is "0" when no number
// fits.
std::string TNumberingIndex::LargestCounter(std::string_view prefix, std::string_view suffix) const {
  // A prefix ending in digits and a suffix starting with digits share the digit run of the
  // number: the run's frame is the prefix without its last digits and the suffix without its first.
  std::size_t tail = 0;
  while (tail < prefix.size() && IsDigit(prefix[prefix.size() - 1 - tail])) ++tail;
  std::size_t head = 0;
  while (head < suffix.size() && IsDigit(suffix[head])) ++head;
  // Prefix "A20" and suffix "/B" give runStart "20", an empty runEnd and the frame "1:A/B"; the
  // run "2015" then holds the counter "15".
  const std::string_view runStart = prefix.substr(prefix.size() - tail);
  const std::string_view runEnd = suffix.substr(0, head);
  const auto frame = FRunsByFrame.find(FrameKey(prefix.substr(0, prefix.size() - tail), suffix.substr(head)));
  if (frame == FRunsByFrame.end() || frame->second.empty()) return "0";
  std::string_view best;
  if (runStart.empty() && runEnd.empty()) {
    // The runs are sorted by RunBefore, so the last one has the largest value.
    best = *frame->second.rbegin();
  } else {
    // Rare templates that end or start with digits: the runs of this one frame are compared.
    TCounterLess less;
    for (const std::string& run : frame->second) {
      // With runStart "1" and runEnd "1", the run "1" would pass both tests below using the same
      // digit, and the length of the counter would wrap below zero.
      if (run.size() < runStart.size() + runEnd.size()) continue;
      const std::string_view text(run);
      if (!text.starts_with(runStart) || !text.ends_with(runEnd)) continue;
      const std::string_view counter = text.substr(runStart.size(), text.size() - runStart.size() - runEnd.size());
      if (less(best, counter)) best = counter;
    }
  }
  best = WithoutLeadingZeros(best);
  return best.empty() ? "0" : std::string(best);
}

// The latest is the last in table order, not the one with the largest number; renumbering an older
// header does not make it the latest. Null when the kind has no numbered header.
const TBasicDataObject* TNumberingIndex::LatestNumbered(Qmdataspace::TDocumentKind kind) const {
  const auto found = FNumberedByKind.find(kind);
  if (found == FNumberedByKind.end() || found->second.empty()) return nullptr;
  return found->second.back().second;
}

// Matches the exact text and returns the headers in table order. An empty number finds nothing,
// since unnumbered headers are not listed.
std::vector<const TBasicDataObject*> TNumberingIndex::WithNumber(std::string_view number) const {
  std::vector<const TBasicDataObject*> headers;
  const auto found = FByNumber.find(std::string(number));
  if (found == FByNumber.end()) return headers;
  for (const auto& [order, header] : found->second) headers.push_back(header);
  return headers;
}

// Null when the store has no header table or that table has no numbering index, so callers must
// check.
const TNumberingIndex* NumberingIndexOf(const TDBStorageCore& storage) {
  const TGlobalContainer* table = storage.ContainerByType(otBasicDocumentData);
  return table ? table->FindObjectIndex<TNumberingIndex>() : nullptr;
}

// Adds one on the text itself, so the length is unbounded and leading zeros stay: "0099" becomes
// "0100", and empty text becomes "1". The text must hold digits only.
std::string IncrementedCounter(std::string_view digits) {
  std::string result(digits.empty() ? "0" : digits);
  for (std::size_t i = result.size(); i-- > 0;) {
    if (result[i] != '9') {
      ++result[i];
      return result;
    }
    result[i] = '0';
  }
  // Reached only when every digit was 9: "99" is now "00" and becomes "100".
  result.insert(result.begin(), '1');
  return result;
}

} // namespace Dbstorage
