// TListHeaderMultifilterWnd: the small button of a column header that shows whether the column's
// value filter is active and opens the value picker for it.
#pragma once

#include <QToolButton>

class TListHeaderMultifilter;

class TListHeaderMultifilterWnd : public QToolButton {
  Q_OBJECT

public:
  TListHeaderMultifilterWnd(TListHeaderMultifilter* filter, QWidget* parent);
  ~TListHeaderMultifilterWnd() override;

  TListHeaderMultifilter* Filter() const { return FFilter; }
  void UpdateGlyph();
  // Opens the picker below the button; with OK the filter takes the new marks and refilters.
  void SpeedButtonClick();

private:
  TListHeaderMultifilter* FFilter;
};
