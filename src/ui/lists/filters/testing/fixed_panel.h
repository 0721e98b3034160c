// Tests: a filter panel that hands out fixed chosen and excluded values.
#pragma once

#include "ui/lists/filters/list_filter.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tvx::lists::testing {

class TFixedPanel : public TListFilterPanel {
public:
  TFixedPanel() = default;
  // One chosen value matched anywhere in a cell (a letter of a name).
  explicit TFixedPanel(std::string partial, bool active = true) : Values{std::move(partial)}, Active(active) {
    FPartialMatch = true;
  }

  bool IsActive() const override { return Active; }
  void SetActive(bool on) override { Active = on; }
  int GetValueCount() const override { return static_cast<int>(Values.size()); }
  std::string GetValue(int i) const override { return Values[static_cast<std::size_t>(i)]; }
  int GetExcludedCount() const override { return static_cast<int>(Excluded.size()); }
  std::string GetExcludedValue(int i) const override { return Excluded[static_cast<std::size_t>(i)]; }
  void SetLocked(bool) override {}
  std::string GetDescription() const override { return {}; }
  void SetDescription(const std::string&) override {}
  void LoadDistinctValues(const TSelectResult&, uint32_t) override {}
  void SelectValue(const std::string&) override {}
  void ClearSelection() override {}

  std::vector<std::string> Values;
  std::vector<std::string> Excluded;
  bool Active = true;
};

} // namespace tvx::lists::testing
