// The frame the window manager drew around a top-level window.
#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>

namespace tvx::kit {

// The frame of a window around its inside, as the window manager drew it. A window the window
// manager has just mapped may not have its frame reported yet (Qt then gives a frame of 1×1 at its
// place): the window is at least its inside, and has no frame yet.
inline QMargins FrameOf(const QWidget& window) {
  const QRect inner = window.geometry();
  const QRect outer = window.frameGeometry().united(inner);
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

} // namespace tvx::kit
