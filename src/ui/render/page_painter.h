// Drawing of laid-out pages with QPainter, scaled from layout dots to the device.
#pragma once

#include "ui/render/page_layout.h"

#include <QDateTime>

class QPainter;

namespace tvx::render {

struct TFieldValues {
  int PageNumber = 1; // 1-based
  int PageCount = 1;
  QDateTime Now;
  int SectionPageNumber = 1; // 1-based, within the page's section
  int SectionPageCount = 1;
};

// The text a field shows; `format` places the numbers of a SectionPages field (%1 the page, %2 the
// pages; without one, "1/2").
QString FieldText(TFieldType type, const TFieldValues& values, const QString& format = {});

// Draws page `index` of the document with the sheet's top-left corner at the painter's origin,
// scaled so that one inch of the layout is `deviceDpi` device pixels.
void PaintPage(QPainter& painter, const TLaidOutDocument& doc, size_t index, double deviceDpi,
               const TFieldValues& values);

} // namespace tvx::render
