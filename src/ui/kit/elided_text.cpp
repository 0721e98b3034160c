// Texts cut to their room with the ellipsis at the cut side.
#include "ui/kit/elided_text.h"

namespace tvx::kit {

Qt::TextElideMode ElideModeFor(Qt::Alignment alignment) {
  return (alignment & Qt::AlignRight) ? Qt::ElideLeft : Qt::ElideRight;
}

QString ElidedToWidth(const QFontMetrics& metrics, const QString& text, Qt::Alignment alignment, int width) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  return metrics.elidedText(text, ElideModeFor(alignment), std::max(width, 0));
}

} // namespace tvx::kit
