// TObjListSidePanelFrame: the narrow decorative strip beside a modal list window's contents, with
// three grey bars lined up with its filter panel, result list and search frame.
#pragma once

#include <QFrame>
#include <QPixmap>
#include <QRect>

#include <vector>

class QPainter;

class TObjListSidePanelFrame : public QFrame {
  Q_OBJECT

public:
  // One painted bar (or image) of the strip, in the strip's coordinates.
  struct TBar {
    QRect Rect;
    bool Visible = true;
  };

  explicit TObjListSidePanelFrame(QWidget* parent = nullptr);

  virtual void PaintBar(QPainter& canvas, const QRect& bar);
  virtual void UpdateLayout();
  // The lines up with the areas of the list window (FrameResize).
  void FrameResize();

  // The white squares of a result bar of the size, in the bar's coordinates.
  static std::vector<QRect> ResultBarSquares(int width, int height);

  // The areas the strip follows (not owned; set by the list window).
  QWidget* SearchFrame = nullptr;
  QWidget* FilterPanel = nullptr;
  QWidget* ResultFrame = nullptr;

  TBar FilterBar;
  TBar ResultBar;
  TBar SearchBar;
  TBar FilterImage;
  TBar SearchImage;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // The top of the area in the strip's coordinates.
  int TopOf(const QWidget* area) const;

  QPixmap FFilterPicture;
  QPixmap FSearchPicture;
};
