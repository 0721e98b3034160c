// TRecordsTable: a document's records frame described by a table of its columns. Each column is
// its name, the key of its caption in the frame's language section, its layout, the getter that
// makes its cell from the record and the editor that takes the typed cell into the record's edit
// (the record itself, or the edit its rules store). The frame sets its list up, shows a record and
// collects a row by the table, in the table's order. TRecordsFrame: the frame whose buttons follow
// every change of its records.
#pragma once

#include "ui/lists/base/objects_frame.h"
#include "ui/smartlist/smart_list_view.h"

#include <Qt>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace tvx::docshared {

template <class Record, class Edit = Record>
struct TRecordColumn {
  const char* Name;                 // what the column shows
  const char* CaptionKey = nullptr; // none or empty: a column without caption (the ticks)
  TDataType Type = dtStr;
  Qt::Alignment Alignment = Qt::AlignLeft;
  double Share = 0;                                 // of the list's width
  TSmartValue (*Get)(const Record&) = nullptr;      // none: the frame fills the cell (or none does)
  void (*Put)(Edit&, const TSmartValue&) = nullptr; // none: not typed into
  int Digits = -1;                                  // -1: the list's own
  bool DateEditor = false;                          // the calendar edits the cell
  TNumberKind Number = TNumberKind::None;           // the numbers the cell takes as typed; None: any text
};

// The caption of a key in the frame's language section, empty where it has none.
using TCaptionText = std::function<std::string(const char* key)>;

template <class Record, class Edit = Record>
class TRecordsTable {
public:
  using TColumn = TRecordColumn<Record, Edit>;

  TRecordsTable(std::initializer_list<TColumn> columns) : FColumns(columns) {}

  int Count() const { return static_cast<int>(FColumns.size()); }
  const TColumn& operator[](int column) const { return FColumns[static_cast<std::size_t>(column)]; }

  // The first `count` columns (every one when negative) made in the list, the typed ones and the
  // ticks editable unless `readOnly`.
  void SetUp(TSmartListColumns& columns, const TCaptionText& text, int count = -1, bool readOnly = false) const {
    for (int i = 0; i < Shown(count); ++i) {
      const TColumn& design = (*this)[i];
      TSmartListColumn* column = columns.Add();
      column->SetDataType(design.Type);
      column->SetAlignment(design.Alignment);
      if (design.Digits >= 0) column->Digits = design.Digits;
      if (design.DateEditor) column->EditMode = emDateTime;
      column->NumberKind = design.Number;
      column->SetCaption(design.CaptionKey && *design.CaptionKey && text ? text(design.CaptionKey) : std::string());
      column->Editable = !readOnly && (design.Put || design.Type == dtCheck);
    }
  }

  // The shares of the first `count` columns (every one when negative).
  std::vector<double> Shares(int count = -1) const {
    std::vector<double> shares;
    for (int i = 0; i < Shown(count); ++i) shares.push_back((*this)[i].Share);
    return shares;
  }

  // The cells of the row's columns that have a getter; `computedOnly`: only those not typed into
  // (they follow a cell while it is stored).
  void Show(TSmartListItem& item, const Record& record, bool computedOnly = false) const {
    for (int i = 0; i < Shown(item.CellCount()); ++i) {
      const TColumn& design = (*this)[i];
      if (design.Get && !(computedOnly && design.Put)) item.SetValues(i, design.Get(record));
    }
  }

  // The typed cells of the row into the edit.
  void Collect(const TSmartListItem& item, Edit& edit) const {
    for (int i = 0; i < Shown(item.CellCount()); ++i)
      if (const TColumn& design = (*this)[i]; design.Put) design.Put(edit, item.Values(i));
  }

  // The row into the edit as Collect takes it, the column's cell holding `text`.
  void CollectTyped(const TSmartListItem& item, int column, const std::string& text, Edit& edit) const {
    Collect(item, edit);
    if (column >= 0 && column < Count())
      if (const TColumn& design = (*this)[column]; design.Put) design.Put(edit, TSmartValue(text));
  }

  // Whether the row (its item), its column's cell holding the text, keeps the document's sums held.
  using THeldRow = std::function<bool(const TSmartListItem& item, int column, const std::string& text)>;
  // Each number column made in the list refuses a number with which `held` says the row would not
  // keep them (TSmartListColumn::HeldWith).
  void HoldNumbers(TSmartListColumns& columns, const THeldRow& held) const {
    for (int i = 0; i < std::min(columns.Count(), Count()); ++i)
      if ((*this)[i].Number != TNumberKind::None)
        columns[i]->HeldWith = [held, i](const TSmartListItem& item, const std::string& text) {
          return held(item, i, text);
        };
  }

private:
  int Shown(int count) const { return count < 0 || count > Count() ? Count() : count; }

  std::vector<TColumn> FColumns;
};

} // namespace tvx::docshared

// A document's records frame: after a record is changed or added and after the records change,
// its buttons are enabled again (UpdateButtons, the frame's own).
class TRecordsFrame : public TObjectsFrame {
  Q_OBJECT

public:
  explicit TRecordsFrame(QWidget* parent = nullptr);

  void DoObjectChanged(TBasicDataObject* obj, int column) override;
  void DoObjectAdded(TBasicDataObject* obj) override;
  void DoObjectsChanged() override;

  virtual void UpdateButtons() = 0;
};
