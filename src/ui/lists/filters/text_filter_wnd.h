// The text filter panels: TListFilterWnd (a value chosen from the column's values, or typed
// text looked for inside them) and TListAutoSearchFilterWnd (filters while the user types).
#pragma once

#include "ui/lists/filters/list_filter_base_frame.h"

#include <QStringList>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QToolButton;

class TListFilterWnd : public TListFilterBaseFrame {
  Q_OBJECT

public:
  explicit TListFilterWnd(QWidget* parent = nullptr);

  bool IsActive() const override;
  void SetActive(bool on) override;
  int GetValueCount() const override { return 1; }
  std::string GetValue(int index) const override;
  int GetExcludedCount() const override { return 0; }
  std::string GetExcludedValue(int) const override { return {}; }
  void SetLocked(bool locked) override;
  // Notes the answer and the box's choice; the items are made from them when the box is first
  // opened, focused or read (EnsureValues), exactly as they would have been now.
  void LoadDistinctValues(const TSelectResult& result, uint32_t columnId) override;
  void SelectValue(const std::string& text) override;
  void ClearSelection() override;
  void EnsureValues() override;
  bool MakesValuesWhenUsed() const override { return true; }

  // Replaces the items keeping the choice of an active panel without refiltering.
  virtual void FillValueCombo(const std::vector<std::string>& list);
  // The same with the items as they go into the box.
  void FillValueItems(const QStringList& items);
  virtual void SetFreeTextMode(bool on);
  virtual bool IsFreeTextMode() const;
  // The typed text occurs in some item, letter case ignored.
  virtual bool TextMatchesItem() const;

  QComboBox* CBDictionary;
  QToolButton* SBCheck;
  bool FBusy = false;

protected:
  // The items of the column's distinct values in the answer.
  virtual QStringList ValueItems(const TSelectResult& result, uint32_t columnId) const;

private:
  // What the last LoadDistinctValues left to be made: the answer and column, and the box's
  // choice and state at that moment.
  struct TPendingValues {
    const TSelectResult* Result = nullptr;
    uint32_t ColumnId = 0;
    int Index = -1;
    std::string Text;
    bool Active = false;
  };
  void FillValueItems(const QStringList& items, int index, const std::string& text, bool active);
  bool eventFilter(QObject* watched, QEvent* event) override;
  std::optional<TPendingValues> FPending;
};

class TListAutoSearchFilterWnd : public TListFilterBaseFrame {
  Q_OBJECT

public:
  explicit TListAutoSearchFilterWnd(QWidget* parent = nullptr);

  bool IsActive() const override { return !FText.empty() && FActive; }
  void SetActive(bool on) override { FActive = on; }
  int GetValueCount() const override { return 1; }
  std::string GetValue(int index) const override { return index == 0 ? FText : std::string(); }
  int GetExcludedCount() const override { return 0; }
  std::string GetExcludedValue(int) const override { return {}; }
  void SetLocked(bool locked) override;
  void LoadDistinctValues(const TSelectResult&, uint32_t) override {}
  void SelectValue(const std::string& text) override;
  void ClearSelection() override {}

  QLineEdit* EValue;
  bool FActive = true;
  bool FUpdating = false;
  std::string FText;

private:
  void EValueChange();
};
