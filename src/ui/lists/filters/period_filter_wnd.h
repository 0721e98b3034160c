// The period filter panels: TListMonthFilterWnd (a list of months), TListPeriodFilterWnd (months
// or quarters) and TPanelPeriodFilterWnd (a tree of years, quarters, months and named periods).
// Each hands out the first and the last day of the chosen period.
#pragma once

#include "ui/lists/filters/list_filter_base_frame.h"
#include "ui/lists/filters/period_ranges.h"

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// Today by the kit's clock.
TDateTime KitToday();

// The first and last day a period panel hands a list's select: the chosen period's while the panel
// is active, two empty texts (no period, every document passes) while it is switched off.
std::vector<std::string> ActivePeriodValues(const TListFilterBaseFrame& period);

class TListMonthFilterWnd : public TListFilterBaseFrame {
  Q_OBJECT

public:
  explicit TListMonthFilterWnd(QWidget* parent = nullptr);

  bool IsActive() const override;
  void SetActive(bool on) override;
  int GetValueCount() const override { return 2; }
  std::string GetValue(int index) const override;
  int GetExcludedCount() const override { return 0; }
  std::string GetExcludedValue(int) const override { return {}; }
  void SetLocked(bool locked) override;
  void LoadDistinctValues(const TSelectResult& result, uint32_t columnId) override;
  void SelectValue(const std::string& text) override;
  void ClearSelection() override;

  virtual void FillPeriods(const std::vector<std::string>& dates);
  virtual void SetIncludeCurrentMonth(bool on);
  virtual void SetIncludeAll(bool on);
  virtual void SelectCurrentPeriod();
  // Chooses the "all" entry when it is listed, telling the owner as SelectCurrentPeriod does.
  void SelectAllPeriods();
  void RefreshPeriods() { FillPeriods({}); }

  QComboBox* CBMonths;
  QToolButton* SBCheck;
  std::vector<TPeriodEntry> FMonths;
  bool FFromColumn = true;
  TDateTime FRangeFrom;
  TDateTime FRangeTo;
  bool FIncludeCurrentMonth = false;
  bool FIncludeAll = false;
  bool FBusy = false;

protected:
  // The entries of the current type and the type's number of a date.
  virtual std::vector<TPeriodEntry>& Entries() { return FMonths; }
  virtual const std::vector<TPeriodEntry>& Entries() const { return FMonths; }
  virtual int NumberOf(TDateTime date) const { return MonthOf(date); }
  virtual std::string Caption(const TPeriodEntry& entry) const;
  void ShowEntries(int rememberedNumber, int rememberedYear, int fallback);
  int IndexOfPeriod(int number, int year) const;
};

class TListPeriodFilterWnd : public TListMonthFilterWnd {
  Q_OBJECT

public:
  explicit TListPeriodFilterWnd(QWidget* parent = nullptr);

  void FillPeriods(const std::vector<std::string>& dates) override;
  void SetPeriodType(TPeriodType type);
  void SetLocked(bool locked) override;

  QToolButton* SBPeriodType;
  std::vector<TPeriodEntry> FQuarters;
  TPeriodType FPeriodType = TPeriodType::Months;
  TPeriodType FFilledType = TPeriodType::Months;
  std::function<void(TListFilterPanel&)> FOnPeriodTypeChange;

protected:
  std::vector<TPeriodEntry>& Entries() override { return FPeriodType == TPeriodType::Quarters ? FQuarters : FMonths; }
  const std::vector<TPeriodEntry>& Entries() const override {
    return FPeriodType == TPeriodType::Quarters ? FQuarters : FMonths;
  }
  int NumberOf(TDateTime date) const override {
    return FPeriodType == TPeriodType::Quarters ? QuarterOfMonth(MonthOf(date)) : MonthOf(date);
  }
  std::string Caption(const TPeriodEntry& entry) const override;

private:
  void ChangeType(TPeriodType type);
};

class TPanelPeriodFilterWnd : public TListFilterBaseFrame {
  Q_OBJECT

public:
  explicit TPanelPeriodFilterWnd(QWidget* parent = nullptr);

  bool IsActive() const override;
  void SetActive(bool on) override;
  int GetValueCount() const override { return 2; }
  std::string GetValue(int index) const override;
  int GetExcludedCount() const override { return 0; }
  std::string GetExcludedValue(int) const override { return {}; }
  void SetLocked(bool) override {}
  std::string GetDescription() const override { return {}; }
  void SetDescription(const std::string&) override {}
  void LoadDistinctValues(const TSelectResult& result, uint32_t columnId) override;
  void SelectValue(const std::string&) override {}
  void ClearSelection() override {}

  QTreeWidgetItem* AddYearNode(uint16_t year);
  void BuildTree();
  // The tree as wide as its longest period name needs.
  void FitTreeWidth();
  uint8_t GetSelectedPeriodKind() const;
  void SelectPeriodKind(uint8_t kind);
  void RefreshPeriods();
  void ClearTree();

  QTreeWidget* TreeView;
  QTreeWidgetItem* FAllNode = nullptr;
  QTreeWidgetItem* FTodayNode = nullptr;
  QTreeWidgetItem* FYearNode = nullptr;
  bool FTreeBuilt = false;
  std::vector<uint16_t> FYears;
  std::vector<TPeriod> FPeriods;
  bool FFromColumn = true;
  TDateTime FRangeFrom;
  TDateTime FRangeTo;
  bool FBusy = false;

private:
  QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& caption, const TPeriod& period);
  const TPeriod* SelectedPeriod() const;
};
