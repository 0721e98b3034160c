// Tests: the texts a view's cells are painted with, as their delegate paints them, each with the
// horizontal span it takes, so that a test reads what the user reads: a whole text, one cut with
// an ellipsis, or one that runs past its cell and is clipped there.
#pragma once

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionViewItem>
#include <QTextItem>

#include <memory>
#include <vector>

namespace tvx::kit::testing {

struct TPaintedText {
  QString Text;
  double Left = 0;
  double Right = 0;
};

namespace detail {

// Keeps every text drawn, in the device's coordinates; draws nothing.
class TTextRecordingEngine : public QPaintEngine {
public:
  TTextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    const QTransform transform = painter()->combinedTransform();
    const QPointF left = transform.map(at);
    const QPointF right = transform.map(at + QPointF(item.width(), 0));
    Texts.push_back({item.text(), left.x(), right.x()});
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<TPaintedText> Texts;
};

class TTextRecordingDevice : public QPaintDevice {
public:
  explicit TTextRecordingDevice(QSize size) : FSize(size) {}
  QPaintEngine* paintEngine() const override { return &FEngine; }
  std::vector<TPaintedText>& Texts() { return FEngine.Texts; }

protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
    case PdmWidth: return FSize.width();
    case PdmHeight: return FSize.height();
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
  }

private:
  QSize FSize;
  mutable TTextRecordingEngine FEngine;
};

// Opens the view's own option of its items.
struct TViewOptions : QAbstractItemView {
  using QAbstractItemView::initViewItemOption;
};

} // namespace detail

// The texts the cell is painted with by the view's delegate, in the coordinates of the view's
// viewport, drawn as the view draws the cell (its option, its rectangle, its selection state).
inline std::vector<TPaintedText> PaintedCellTexts(QAbstractItemView* view, const QModelIndex& index) {
  QStyleOptionViewItem option;
  (view->*(&detail::TViewOptions::initViewItemOption))(&option);
  option.rect = view->visualRect(index);
  if (view->selectionModel() && view->selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
  detail::TTextRecordingDevice device(view->viewport()->size());
  {
    QPainter painter(&device);
    painter.setFont(view->font());
    view->itemDelegateForIndex(index)->paint(&painter, option, index);
  }
  return std::move(device.Texts());
}

} // namespace tvx::kit::testing
