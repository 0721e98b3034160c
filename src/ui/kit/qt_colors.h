// The program's colours (TColor, the red in the low byte) as Qt's, and back.
#pragma once

#include "core/base/colors.h"

#include <QColor>

#include <cstdint>

// The colour's red, green and blue as Qt's colour (a system colour is not resolved).
inline QColor ToQColor(TColor color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

inline TColor FromQColor(const QColor& color) {
  return static_cast<TColor>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

// The colour as Qt draws it, a system colour resolved first.
inline QColor ResolvedQColor(TColor color) { return ToQColor(ResolveColor(color)); }

// A colour of the image helpers (TRGBQuad: the red in the high byte) as Qt's.
inline QColor QuadToQColor(TRGBQuad quad) { return QColor((quad >> 16) & 0xFF, (quad >> 8) & 0xFF, quad & 0xFF); }

// The background of a list's row: white, every second row darker by `darkerBy` percent, so that
// the rows of a long list stay apart.
inline QColor BandedRowColor(int row, uint32_t darkerBy) {
  return row % 2 == 0 ? QColor(255, 255, 255) : QuadToQColor(ImageLib_DarkenColor(0xFFFFFF, darkerBy));
}

// The background of a row of a list whose rows the user ticks: yellow while ticked, else banded.
inline QColor TickedRowColor(bool ticked, int row) { return ticked ? QColor(251, 224, 117) : BandedRowColor(row, 5); }
