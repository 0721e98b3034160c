// The filter side shared by the multi-value filters (a value dictionary with exclusion), and
// TListHeaderMultifilter, the value filter of one column header.
#pragma once

#include "core/objects/select_result.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/multifilter_dict.h"

#include <functional>

// Base is TListFilterPanel or a window panel derived from it; the derived panel sets
// FCanExclude.
template <class Base>
class TMultifilterPanelOf : public Base {
public:
  using Base::Base;

  int GetValueCount() const override { return static_cast<int>(FDict.CheckedCount()); }
  std::string GetValue(int i) const override { return FDict.CheckedAt(static_cast<uint32_t>(i))->FValue; }
  int GetExcludedCount() const override { return static_cast<int>(FDict.UncheckedCount()); }
  std::string GetExcludedValue(int i) const override { return FDict.UncheckedAt(static_cast<uint32_t>(i))->FValue; }
  void LoadDistinctValues(const TSelectResult& result, uint32_t columnId) override {
    const int32_t column = result.IndexOfColumn(columnId);
    const int32_t kind = this->FFilter ? this->FFilter->FKind : fkText;
    const uint32_t type = column < 0 ? 0 : result.ColumnType(static_cast<uint32_t>(column));
    CollectDistinctValues(result, column, IsRawDistinctMode(kind, type), FLoaded);
    FillValues(FLoaded.Texts);
  }
  void SelectValue(const std::string& text) override {
    FDict.CheckValue(text);
    FDict.RebuildIndex();
    ChoiceChanged();
    this->FireChange();
  }
  void ClearSelection() override {
    FDict.UncheckAll();
    FDict.RebuildIndex();
    ChoiceChanged();
  }
  const std::unordered_map<std::string, uint32_t>* FoldedValueIndex() const override { return &FDict.FoldedIndex(); }
  bool IsValueChecked(uint32_t index) const override { return FDict.IsCheckedAt(index); }
  uint64_t ValuesGeneration() const override { return FDict.Generation(); }
  const TDistinctValues* LoadedDistinctValues() const override { return &FLoaded; }

  virtual void FillValues(const std::vector<std::string>& values) = 0;
  // After the marks changed: the summary or the header button's image follows them.
  virtual void ChoiceChanged() {}

  TMultifilterDict& Dictionary() { return FDict; }
  const TMultifilterDict& Dictionary() const { return FDict; }

protected:
  TMultifilterDict FDict;
  TDistinctValues FLoaded;
};

// The value filter of a column header: every value ticked at first (no filtering); active
// while some value is unticked. Its button in the header is a separate widget that shows it.
class TListHeaderMultifilter : public TMultifilterPanelOf<TListFilterPanel> {
public:
  TListHeaderMultifilter() { FCanExclude = true; }
  bool IsActive() const override { return FDict.UncheckedCount() != 0; }
  void SetActive(bool) override {}
  void SetLocked(bool) override {}
  std::string GetDescription() const override { return FDescription; }
  void SetDescription(const std::string& text) override { FDescription = text; }
  void FillValues(const std::vector<std::string>& values) override {
    FDict.Fill(values, /*defaultCheck=*/true);
    FDict.RebuildIndex();
    ChoiceChanged();
  }
  // A saved state; fires nothing (the result frame refilters once after the whole state).
  virtual void LoadValues(const std::vector<std::string>& values, uint32_t rows, bool positive) {
    FDict.LoadChecked(values, rows, positive, /*defaultCheck=*/true);
    FDict.RebuildIndex();
    ChoiceChanged();
  }
  // The picker closed with OK after changing the marks.
  void PickerAccepted() {
    FDict.RebuildIndex();
    ChoiceChanged();
    FireChange();
  }
  void ChoiceChanged() override {
    if (OnGlyphChanged) OnGlyphChanged(IsActive());
  }
  // 0 for the inactive image, 1 for the active one.
  int GlyphIndex() const { return IsActive() ? 1 : 0; }

  std::function<void(bool active)> OnGlyphChanged;

private:
  std::string FDescription;
};
