// The header button of a column's value filter.
#include "ui/lists/filters/header_multifilter_button.h"

#include "ui/kit/control_events.h"
#include "ui/lists/filters/multifilter_panel.h"
#include "ui/lists/filters/multifilter_picker_wnd.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The 9 x 9 images: an outlined funnel when inactive, a filled one when active.
QIcon FilterImage(bool active) {
  QPixmap pixmap(9, 9);
  // A new pixmap holds undefined pixels. Without this the area around the funnel would not be
  // see-through.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  const QPolygon funnel({QPoint(0, 0), QPoint(8, 0), QPoint(5, 4), QPoint(5, 8), QPoint(3, 8), QPoint(3, 4)});
  p.setPen(active ? Qt::darkBlue : Qt::gray);
  p.setBrush(active ? QBrush(Qt::darkBlue) : Qt::NoBrush);
  p.drawPolygon(funnel);
  return QIcon(pixmap);
}

} // namespace

TListHeaderMultifilterWnd::TListHeaderMultifilterWnd(TListHeaderMultifilter* filter, QWidget* parent)
    : QToolButton(parent), FFilter(filter) {
  setObjectName(QStringLiteral("SpeedButton"));
  setFixedSize(16, 16);
  setIconSize(QSize(9, 9));
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  // The callback holds a plain pointer to this button, which is why the destructor has to remove
  // it.
  FFilter->OnGlyphChanged = [this](bool) { UpdateGlyph(); };
  tvx::kit::OnClick(this, tvx::kit::TCommandKind::Acts, [this] { SpeedButtonClick(); });
  UpdateGlyph();
}

TListHeaderMultifilterWnd::~TListHeaderMultifilterWnd() {
  // The filter is used here without being owned, so it must still exist when the button is
  // destroyed. Left in place, the callback would call into a deleted button at the next glyph
  // change.
  if (FFilter) FFilter->OnGlyphChanged = nullptr;
}

void TListHeaderMultifilterWnd::UpdateGlyph() {
  setIcon(FilterImage(FFilter->IsActive()));
  setProperty("glyphIndex", FFilter->GlyphIndex());
}

void TListHeaderMultifilterWnd::SpeedButtonClick() {
  // The filter is told only when the picker returns true, so a cancelled picker causes no
  // refiltering.
  if (PickValues(FFilter->Dictionary(), this)) FFilter->PickerAccepted();
}
