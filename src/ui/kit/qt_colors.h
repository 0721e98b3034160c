// The program's colours (TColor, the red in the low byte) as Qt's.
#pragma once

#include "core/base/colors.h"

#include <QColor>

// The colour as Qt draws it, a system colour resolved first.
inline QColor ResolvedQColor(TColor color) {
  const TColor rgb = ResolveColor(color);
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}
