// TListMultifilterWnd: the multi-value filter panel of a list window: a switch, a summary of the
// ticked values and a button that opens the value picker.
#pragma once

#include "ui/lists/filters/list_filter_base_frame.h"
#include "ui/lists/filters/multifilter_panel.h"

class QLineEdit;
class QToolButton;

class TListMultifilterWnd : public TMultifilterPanelOf<TListFilterBaseFrame> {
  Q_OBJECT

public:
  explicit TListMultifilterWnd(QWidget* parent = nullptr);

  bool IsActive() const override;
  void SetActive(bool on) override;
  void SetLocked(bool locked) override;
  void FillValues(const std::vector<std::string>& values) override;
  void ChoiceChanged() override { UpdateSummary(); }
  void UpdateSummary();
  void SBSelectClick();

  QToolButton* SBCheck;
  QToolButton* SBSelect;
  QLineEdit* EValues;
};
