// A text cut to the room it has, with the ellipsis at the side that is cut: an amount or a number
// aligned right loses its left part and shows "…" there, any other text loses its end.
#pragma once

#include <QFontMetrics>
#include <QString>

#include <algorithm>

namespace tvx::kit {

// Where a text of this alignment is cut when it does not fit.
Qt::TextElideMode ElideModeFor(Qt::Alignment alignment);
// The text whole when it fits the width, else cut with the ellipsis at the cut side.
QString ElidedToWidth(const QFontMetrics& metrics, const QString& text, Qt::Alignment alignment, int width);

} // namespace tvx::kit
