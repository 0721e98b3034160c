// TObjListSidePanelFrame: the bars' layout after the list window's areas, their visibility and drawing.
#include "ui/lists/base/side_panel_frame.h"

#include <QPainter>
#include <QStyle>

namespace {

// Keeps three silver bars on a narrow strip lined up with widgets elsewhere in the same window.
// Layout turns the widgets' positions into rectangles in strip coordinates, a second step records
// which areas are shown, and painting works from these stored results. A resize refreshes the
// rectangles alone, so a change in an area's visibility needs UpdateLayout.
constexpr int kStripWidth = 20;
constexpr int kPictureSize = 16;
const QColor kSilver(192, 192, 192);

// Asks whether the area would show once its window does, so the answer also holds before the
// window is on screen; null counts as hidden.
bool Shown(const QWidget* area) { return area && area->isVisibleTo(area->window()); }

} // namespace

TObjListSidePanelFrame::TObjListSidePanelFrame(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("ObjListSidePanelFrame"));
  setFixedWidth(kStripWidth);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  FFilterPicture = style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(kPictureSize, kPictureSize);
  FSearchPicture = style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(kPictureSize, kPictureSize);
  FilterImage.Rect.setSize(FFilterPicture.deviceIndependentSize().toSize());
  SearchImage.Rect.setSize(FSearchPicture.deviceIndependentSize().toSize());
}

std::vector<QRect> TObjListSidePanelFrame::ResultBarSquares(int width, int height) {
  std::vector<QRect> squares;
  const int c = width / 2;
  if (height <= 24) return squares;
  // Both corners are inclusive, so c - 4 to c + 3 spans 8 pixels. The first square skips the room
  // check: height 25 still gets one at 24, while height 90 stops before 88, which is not below 82.
  for (int y = 24; y == 24 || y < height - 8; y += 32) squares.emplace_back(QPoint(c - 4, y), QPoint(c + 3, y + 7));
  return squares;
}

// Both origins are mapped to the shared window and subtracted; mapTo needs an ancestor as its
// target, so the area must be non-null and inside that window.
int TObjListSidePanelFrame::TopOf(const QWidget* area) const {
  const QWidget* common = window();
  return area->mapTo(common, QPoint(0, 0)).y() - mapTo(common, QPoint(0, 0)).y();
}

void TObjListSidePanelFrame::FrameResize() {
  // The search bar is measured from the result frame's bottom edge, so without that frame no
  // rectangle is changed.
  if (!ResultFrame) return;
  const int barWidth = width() - 1;
  if (FilterPanel) {
    // Leaves one pixel free above and below: a panel at 0 with height 40 gives rows 1 to 38.
    FilterBar.Rect = QRect(0, TopOf(FilterPanel) + 1, barWidth, FilterPanel->height() - 2);
    FilterImage.Rect.moveTo((barWidth - FilterImage.Rect.width()) / 2,
                            (FilterBar.Rect.height() - FilterImage.Rect.height()) / 2 + FilterBar.Rect.top());
  }
  const int resultTop = TopOf(ResultFrame);
  if (SearchFrame) {
    const int top = resultTop + ResultFrame->height() + 1;
    SearchBar.Rect = QRect(0, top, barWidth, height() - resultTop - ResultFrame->height());
    SearchImage.Rect.moveTo((barWidth - SearchImage.Rect.width()) / 2,
                            (SearchBar.Rect.height() - SearchImage.Rect.height()) / 2 + top);
  }
  ResultBar.Rect = QRect(0, resultTop + 1, barWidth, ResultFrame->height() - 2);
  update();
}

void TObjListSidePanelFrame::UpdateLayout() {
  FrameResize();
  FilterBar.Visible = FilterImage.Visible = Shown(FilterPanel);
  ResultBar.Visible = Shown(ResultFrame);
  SearchBar.Visible = SearchImage.Visible = Shown(SearchFrame);
  update();
}

void TObjListSidePanelFrame::PaintBar(QPainter& canvas, const QRect& bar) { canvas.fillRect(bar, kSilver); }

void TObjListSidePanelFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (FilterPanel && FilterBar.Visible) {
    PaintBar(painter, FilterBar.Rect);
    painter.drawPixmap(FilterImage.Rect.topLeft(), FFilterPicture);
  }
  if (ResultFrame && ResultBar.Visible) {
    PaintBar(painter, ResultBar.Rect);
    for (const QRect& square : ResultBarSquares(ResultBar.Rect.width(), ResultBar.Rect.height()))
      painter.fillRect(square.translated(ResultBar.Rect.topLeft()), Qt::white);
  }
  if (SearchFrame && SearchBar.Visible) {
    PaintBar(painter, SearchBar.Rect);
    painter.drawPixmap(SearchImage.Rect.topLeft(), FSearchPicture);
  }
}

void TObjListSidePanelFrame::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  FrameResize();
}
