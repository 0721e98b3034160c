// TListSearch: finds the next visible row whose text in a chosen column holds a phrase, for the
// list search frame, over the rows of a result frame.
#pragma once

#include <cstdint>
#include <string>

class TSelectRecord;

// What the search needs of the result frame.
class IListSearchRows {
public:
  virtual ~IListSearchRows() = default;
  virtual int GetVisibleRowCount() const = 0;
  virtual TSelectRecord* GetVisibleRecord(int index) const = 0;
  virtual int GetSelectedCount() const = 0;
  virtual TSelectRecord* GetSelectedRecord(int index) const = 0;
  virtual int IndexOfRecord(const TSelectRecord* record) const = 0;
  // Selects and focuses the row alone and scrolls it into view.
  virtual void SelectRow(int index) = 0;
  virtual void FocusList() = 0;
  // Before the rows' shown texts of the result column are read.
  virtual void PrepareColumnTexts(uint32_t /*columnIndex*/) {}
};

// What the search needs of the search frame.
class IListSearchInput {
public:
  virtual ~IListSearchInput() = default;
  virtual std::string GetPhrase() const = 0;
  virtual uint32_t GetColumnId() const = 0;
};

class TListSearch {
public:
  explicit TListSearch(IListSearchRows* rows) : FRows(rows) {}
  virtual ~TListSearch() = default;

  virtual bool FindFrom(int start);
  virtual bool FindFirst();
  virtual bool FindNext();
  // The field's display text when it has one, else its value text, in lower case, holds the
  // (lower-case) phrase; an empty phrase is in no text.
  virtual bool RowMatches(const TSelectRecord& row, uint32_t columnIndex, const std::string& phrase) const;

  IListSearchRows* FRows;
  IListSearchInput* FFrame = nullptr;
};
