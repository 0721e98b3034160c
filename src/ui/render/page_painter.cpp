// Drawing of laid-out pages with QPainter, scaled from layout dots to the device.
#include "ui/render/page_painter.h"

#include <QPainter>
#include <QPen>

namespace tvx::render {

// Turns the items of a laid-out page into QPainter calls. PaintPage sets the scale from layout
// dots to device pixels, draws the page's own items and then those of its section, passing each to
// PaintItem. A field item gets its text only at this point: PaintItem asks FieldText for it, so
// one layout can be painted with other page numbers or times.
QString FieldText(TFieldType type, const TFieldValues& values, const QString& format) {
  switch (type) {
  case TFieldType::PageNum: return QString::number(values.PageNumber);
  case TFieldType::PageCount: return QString::number(values.PageCount);
  case TFieldType::SectionPages: {
    const QString page = QString::number(values.SectionPageNumber), pages = QString::number(values.SectionPageCount);
    if (format.isEmpty()) return page + QLatin1Char('/') + pages;
    // "%1 of %2" on page 2 of 5 gives "2 of 5"; a format without one of the markers leaves that
    // number out.
    return QString(format).replace(QStringLiteral("%1"), page).replace(QStringLiteral("%2"), pages);
  }
  case TFieldType::Date: return values.Now.toString(QStringLiteral("dd.MM.yyyy"));
  case TFieldType::Time: return values.Now.toString(QStringLiteral("HH:mm:ss"));
  case TFieldType::DateTime: return values.Now.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
  }
  return {};
}

namespace {

QPen PenOf(const TDrawItem& it) {
  QPen pen(it.Color);
  pen.setWidthF(it.PenWidth);
  pen.setStyle(it.PenStyle);
  // A square cap reaches half the pen width past each end, so solid lines that meet fill their
  // corner; on a dashed pen it would lengthen every dash into the gaps.
  pen.setCapStyle(it.PenStyle == Qt::SolidLine ? Qt::SquareCap : Qt::FlatCap);
  return pen;
}

void PaintItem(QPainter& p, const TDrawItem& it, const TFieldValues& values) {
  const bool rotated = it.Rotation != 0;
  // Unrotated items skip save and restore, so their pen, font and brush stay on the painter; each
  // case therefore sets what it needs itself.
  if (rotated) {
    p.save();
    p.translate(it.Pivot);
    p.rotate(it.Rotation);
    p.translate(-it.Pivot);
  }
  switch (it.Kind) {
  case TDrawItem::TKind::Fill: p.fillRect(it.Rect, it.Color); break;
  case TDrawItem::TKind::Line:
    p.setPen(PenOf(it));
    p.drawLine(it.P1, it.P2);
    break;
  case TDrawItem::TKind::Ellipse:
    p.setPen(PenOf(it));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(it.Rect);
    break;
  case TDrawItem::TKind::Text:
    p.setFont(it.Font->Font);
    p.setPen(it.Color);
    p.drawText(it.P1, it.Text);
    break;
  case TDrawItem::TKind::Field: {
    const QString text = FieldText(it.Field, values, it.Text);
    const double w = it.Font->Width(text);
    double x = it.Rect.left();
    // Text 40 wide in a box of 100 moves right by 30 when centred and by 60 when right-aligned;
    // text wider than the box gives a negative shift and sticks out on the left.
    if (it.Align == THAlign::Center)
      x += (it.Rect.width() - w) / 2;
    else if (it.Align == THAlign::Right)
      x += it.Rect.width() - w;
    p.setFont(it.Font->Font);
    p.setPen(it.Color);
    p.drawText(QPointF(x, it.P1.y()), text);
    break;
  }
  case TDrawItem::TKind::Image:
    p.setRenderHint(QPainter::SmoothPixmapTransform, it.SmoothScaling);
    p.drawImage(it.Rect, *it.Image);
    break;
  }
  if (rotated) p.restore();
}

} // namespace

void PaintPage(QPainter& painter, const TLaidOutDocument& doc, size_t index, double deviceDpi,
               const TFieldValues& values) {
  if (index >= doc.Pages.size()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.scale(deviceDpi / kLayoutDpi, deviceDpi / kLayoutDpi);
  const TLaidOutPage& page = doc.Pages[index];
  for (const TDrawItem& it : page.Items) PaintItem(painter, it, values);
  // A negative Section would become a huge number here, so the single comparison below rules it
  // out as well.
  const size_t sec = static_cast<size_t>(page.Section);
  if (sec < doc.SectionItems.size())
    for (const TDrawItem& it : doc.SectionItems[sec])
      if (!it.FollowingPagesOnly || page.InSection > 0) PaintItem(painter, it, values);
  painter.restore();
}

} // namespace tvx::render
