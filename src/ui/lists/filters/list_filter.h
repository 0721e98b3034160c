// The binding of a filter panel to one result column (TListFilter) with its match rule, the
// filter side of every panel (TListFilterPanel) and the distinct values of a column.
#pragma once

#include "ui/lists/filters/text_run.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TSelectRecord;
class TSelectResult;
class TListFilter;

// Value kinds of a binding.
enum TListFilterKind : int32_t {
  fkText = 0,
  fkInteger = 1,
  fkFloat = 2,
  fkBoolean = 3,
  fkDate = 4,
  fkFirstRange = 21,
  fkDateRange = 23,
  fkLastRange = 25,
};

// How the active bindings of a group combine: all must match, at least one, exactly one.
enum TListFilterGroup : uint8_t { fgAll = 0, fgAny = 1, fgExactlyOne = 2 };

// Where a partial value must stand in the row's text.
enum TMatchPosition : uint8_t { mpAnywhere = 0, mpStart = 1, mpEnd = 2 };

// The distinct values of a column: the texts in the locale's order, one per value regardless of
// letter case (the form met first in result order is kept), and for every result row the index
// of its value in that list.
struct TDistinctValues {
  std::vector<std::string> Texts;
  std::vector<uint32_t> RowValues;
};

// Raw values (the value text trimmed) are taken for every kind but text and for date and time
// columns; otherwise the display text when the field has one.
bool IsRawDistinctMode(int32_t kind, uint32_t columnType);
void CollectDistinctValues(const TSelectResult& result, int32_t columnIndex, bool raw, TDistinctValues& out);

// What the result frame asks of a filter panel. The window panels derive from it through
// TListFilterBaseFrame; the header value filter is one without a window of its own.
class TListFilterPanel {
public:
  using TChangeEvent = std::function<void(TListFilterPanel& sender)>;

  virtual ~TListFilterPanel() = default;

  virtual bool IsActive() const = 0;
  virtual void SetActive(bool on) = 0;
  virtual int GetValueCount() const = 0;
  virtual std::string GetValue(int index) const = 0;
  virtual int GetExcludedCount() const = 0;
  virtual std::string GetExcludedValue(int index) const = 0;
  // Empties the list and fills it with the column's distinct values; empty when the result has
  // no such column.
  virtual void GetDistinctValues(const TSelectResult& result, uint32_t columnId, std::vector<std::string>& list) const;
  virtual void SetLocked(bool locked) = 0;
  virtual std::string GetDescription() const = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual void LoadDistinctValues(const TSelectResult& result, uint32_t columnId) = 0;
  // Makes the values LoadDistinctValues left to be made when the panel is first used, before
  // the answer they come from changes; nothing for a panel that makes them at once.
  virtual void EnsureValues() {}
  // The panel's LoadDistinctValues leaves its values to EnsureValues, which calls FPrepareValues
  // first (the result frame writes the shown texts the values are made of there).
  virtual bool MakesValuesWhenUsed() const { return false; }
  virtual void SelectValue(const std::string& text) = 0;
  virtual void ClearSelection() = 0;

  // Panels that keep their values in a value dictionary answer the folded (lower-case) values
  // they test from hash sets, and the tick of a value by its place in the dictionary.
  virtual const std::unordered_map<std::string, uint32_t>* FoldedValueIndex() const { return nullptr; }
  virtual bool IsValueChecked(uint32_t /*index*/) const { return false; }
  // Changes whenever the dictionary's values are replaced; 0 for panels without one.
  virtual uint64_t ValuesGeneration() const { return 0; }
  // The distinct values of the last LoadDistinctValues, when the panel keeps them (so that the
  // result frame needs not collect them twice).
  virtual const TDistinctValues* LoadedDistinctValues() const { return nullptr; }

  void FireChange() {
    if (FOnChange) FOnChange(*this);
  }

  TChangeEvent FOnChange;
  std::function<void()> FPrepareValues;
  bool FLocked = false;
  bool FPartialMatch = false;
  bool FCanExclude = false;
  bool FExcludeEnabled = true;
  uint8_t FMatchPosition = mpAnywhere;
  bool FValuesFolded = false;
  // The panel refilters at every keystroke: while it is active its rows' folded texts are made
  // with each refill, so that the first keystroke after it does not wait for them.
  bool FFoldRowsOnRefill = false;
  TListFilter* FFilter = nullptr;
};

class TListFilter {
public:
  virtual ~TListFilter() = default;

  virtual bool Matches(const TSelectRecord& row) const;
  // The same answer for the row at that position of the result; panels with a value dictionary
  // answer from the value indexes noted by NoteRowValues while they are current.
  bool MatchesAt(const TSelectRecord& row, uint32_t rowIndex) const;
  bool MatchesValue(std::string_view text) const;
  // The text that stands for the row (the field's own string, an empty one without the field).
  std::string_view RowText(const TSelectRecord& row) const;
  // Notes the dictionary index of every row's text (after the panel loaded its values), and
  // forgets the folded row texts of the last refill (folding the new ones for a panel that
  // folds them on refill).
  void NoteRowValues(const TSelectResult& result);
  // A pass over the rows of the result (ApplyFilters) between the two: the panel's values are
  // read and folded once for the pass, and a partial text match tests them against the row
  // texts folded once per refill (at the first pass that needs them) instead of folding every
  // row's text again. The panel must not change during the pass.
  void BeginPass(const TSelectResult& result);
  void EndPass();
  // Forgets the folded row texts (the rows' texts or places changed without a refill).
  void ForgetRowTexts();

  TListFilterPanel* FPanel = nullptr;
  int32_t FKind = fkText;
  uint32_t FColumnId = 0;
  int32_t FColumnIndex = -1;
  uint8_t FGroup = fgAll;

private:
  static constexpr uint32_t kNoValue = UINT32_MAX;
  bool UsesValueIndex() const;
  // The panel tests parts of the text against its values, with no exclusion list.
  bool UsesPartialText() const;
  bool PartialTextMatches(std::string_view folded) const;
  // Folds the text of every row of the result unless they are folded already.
  void FoldRowTexts(const TSelectResult& result);
  // The folded text of the row at that position of the result, noted by BeginPass.
  std::vector<uint32_t> FRowValues;
  uint64_t FRowValuesGeneration = 0;
  // The folded text of every row of the result, in one buffer, and the record it was read from.
  TTextRun FFoldedTexts;
  std::vector<const TSelectRecord*> FFoldedOf;
  // What the panel tests during a pass.
  bool FInPass = false;
  bool FPassPartial = false;
  bool FPassExclusionTest = false;
  std::vector<std::string> FPassValues; // folded
};
