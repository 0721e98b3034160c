// The text filter panels: TListFilterWnd (a value chosen from the column's values, or typed
// text looked for inside them) and TListAutoSearchFilterWnd (filters while the user types).
#pragma once

#include "gui/lists/filters/list_filter_base_frame.h"

#include <QStringList>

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
  void LoadDistinctValues(const TSelectResult& result, uint32_t columnId) override;
  void SelectValue(const std::string& text) override;
  void ClearSelection() override;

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
