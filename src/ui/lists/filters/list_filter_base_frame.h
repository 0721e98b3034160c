// TListFilterBaseFrame: the base of every filter panel that sits on a list window: a widget
// with the filter side of a panel; a label with the panel's description.
#pragma once

#include "ui/lists/filters/list_filter.h"

#include <QWidget>

class QLabel;

class TListFilterBaseFrame : public QWidget, public TListFilterPanel {
  Q_OBJECT

public:
  explicit TListFilterBaseFrame(QWidget* parent = nullptr);

  std::string GetDescription() const override;
  void SetDescription(const std::string& text) override;

  QLabel* LDescription;
};
