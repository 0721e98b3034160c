// The wrapper frames through which a list window places a filter panel on its filter area: each
// makes its panel filling the frame and hands it out; the window binds the panel, not the frame.
#pragma once

#include <QVBoxLayout>
#include <QWidget>

class TListFilterWnd;
class TListAutoSearchFilterWnd;
class TListMultifilterWnd;
class TPanelPeriodFilterWnd;

template <class Panel>
class TFilterFrameOf : public QWidget {
public:
  explicit TFilterFrameOf(QWidget* parent = nullptr) : QWidget(parent), FPanel(new Panel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPanel);
    setFocusProxy(FPanel);
  }
  Panel* GetFilterWnd() const { return FPanel; }

private:
  Panel* FPanel;
};

using TListFilterFrame = TFilterFrameOf<TListFilterWnd>;
// Entering the frame gives its panel the focus (the focus proxy).
using TListAutoSearchFilterFrame = TFilterFrameOf<TListAutoSearchFilterWnd>;
using TListMultifilterFrame = TFilterFrameOf<TListMultifilterWnd>;
using TPanelPeriodFilterFrame = TFilterFrameOf<TPanelPeriodFilterWnd>;
