// Layout of a parsed markup document into pages of drawing items, in device-independent dots.
#pragma once

#include "ui/render/font_catalog.h"
#include "ui/render/markup_values.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace tvx::render {

struct TMarkupNode;

// PageNum and PageCount count the document's pages; SectionPages is the page's place among those of
// the run of pages between forced page breaks (one copy of a printed document), written by the
// field's format ("Strona %1 z %2": the page, then the pages).
enum class TFieldType { PageNum, PageCount, Date, Time, DateTime, SectionPages };

// One thing to draw. Coordinates are dots (kLayoutDpi) from the sheet's top-left corner.
struct TDrawItem {
  enum class TKind { Fill, Line, Ellipse, Text, Field, Image };
  TKind Kind = TKind::Fill;
  QRectF Rect;    // Fill, Ellipse and Image: the area; Field: the box the value is aligned in
  QPointF P1, P2; // Line: the ends; Text and Field: P1 is the start of the baseline
  QColor Color;
  double PenWidth = 0;
  Qt::PenStyle PenStyle = Qt::SolidLine;
  QString Text;                        // Text: the text; Field: the field's format, when it has one
  const TMeasuredFont* Font = nullptr; // owned by the document's font catalog
  THAlign Align = THAlign::Left;
  TFieldType Field = TFieldType::PageNum;
  std::shared_ptr<const QImage> Image;
  bool SmoothScaling = true;
  double Rotation = 0; // degrees, clockwise on the page, about Pivot
  QPointF Pivot;
  // An absolute element drawn on the pages of its section after the first only (pages="following").
  bool FollowingPagesOnly = false;

  void Move(double dx, double dy);
};

struct TLaidOutPage {
  std::vector<TDrawItem> Items;
  int Section = 0;      // the run of pages between forced page breaks this page belongs to
  int InSection = 0;    // its place in that run, 0-based
  int SectionPages = 1; // the pages of that run
};

// The result of a layout: page size, pages, and the absolutely placed elements written directly
// in the body, which are drawn on every page of their section.
struct TLaidOutDocument {
  double Width = 0, Height = 0; // sheet, dots
  std::vector<TLaidOutPage> Pages;
  std::vector<std::vector<TDrawItem>> SectionItems;
};

struct TPageSetup {
  double WidthMm = 0, HeightMm = 0; // the sheet when the markup gives none; 0: A4
};

// Lays a document out. The fonts live in the catalog, which must outlive the result.
TLaidOutDocument LayoutDocument(const TMarkupNode& root, const TPageSetup& setup, TFontCatalog& fonts);

// The columns a table element lays out: its <col> entries, else the widest row's cells with
// their spans (at least 1). Stops counting past kMaxTableColumns.
std::size_t TableColumnCount(const TMarkupNode& table);

// Why the document cannot be laid out within the renderer's limits (a table needing more than
// kMaxTableColumns columns), empty when it can.
std::string MarkupLimitsError(const TMarkupNode& root);

// Whether a text is a number as the printouts write it: an amount, a quantity, a rate with "%",
// a date or a time, with blanks or no-break spaces between groups of digits and an optional sign.
// The layout never breaks such a text across lines.
bool IsNumberText(const QString& text);

// The document's title: the text of head/title.
std::string DocumentTitle(const TMarkupNode& root);

} // namespace tvx::render
