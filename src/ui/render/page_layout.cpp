// Layout of a parsed markup document into pages of drawing items, in device-independent dots.
//
// Rules of this layout, beyond what the writers of the markup state:
// - Whitespace: text made only of whitespace is ignored in structural elements (document, body,
//   div, table, columns, trow) and in a table cell that holds child elements. Inside other text a
//   run of blanks counts as one blank; CR LF (or a lone CR or LF) is a line break, and blanks
//   beside a line break are dropped. Line breaks at the very end of a paragraph are dropped; a
//   text holding only line breaks gives one empty line per break.
// - A percentage width of a table, paragraph, text box or div is a percentage of the width
//   available to it; "left" and "top" in percent refer to the container's width and height.
// - Column widths are weights: they are scaled to the table width whatever their sum; a column
//   without a width gets the mean of the given ones (an equal share when none is given).
// - "ln" is the height of one line of the element's font (without the extra line spacing); "px"
//   is 1/96 inch; a bare number is points for font sizes and pixels for borders.
// - Extra line spacing (interln above 100%) stands between the lines of one text: below every line
//   but its last.
// - An absolutely placed element without a width reaches to its container's right edge; with
//   a rotation it turns about the centre of its box.
// - An absolutely placed element written directly in the body is drawn on every page of its
//   section: the pages between the forced page breaks around it (a list report's page fields
//   thus show on all pages, each copy of an invoice keeps its own page footer).
// - The page size is the markup's; the device is asked only when the markup gives none, so
//   preview, print and PDF break pages identically. "autodimensions" and "adjustpadding" change
//   nothing.
// - Pages break between table row groups (rows joined by a rowspan stay together) and between
//   the lines of paragraphs; a margin that would open a page is dropped; a band taller than a
//   page is put alone on a page. A table's top border is repeated at the top of every page.
//   An element with keepwithprevious="on" goes to a new page only together with the band before
//   it (a document's totals and signatures with the last rows of its table), unless that group
//   began its page or is taller than a page.
// - A number in a table cell stays on one line, and so does each word of a column of numbers (its
//   heading); a table too narrow for them widens their columns at the cost of the others and then
//   draws its text smaller (see Table). A text that
//   overflows its column on one line takes the room the other columns of text leave beyond their
//   lines, when that room suffices.
// - The blank bottom padding of a table's rows (no border, background or placed element down
//   there) may run into the page's bottom margin: only what a row draws must fit the page.
#include "ui/render/page_layout.h"

#include "core/basics/ascii_text.h"
#include "ui/render/image_lib.h"
#include "ui/render/markup_parser.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace tvx::render {

void TDrawItem::Move(double dx, double dy) {
  Rect.translate(dx, dy);
  P1 += QPointF(dx, dy);
  P2 += QPointF(dx, dy);
  Pivot += QPointF(dx, dy);
}

size_t TableColumnCount(const TMarkupNode& table) {
  size_t declared = 0;
  if (const TMarkupNode* columns = table.Child("columns"))
    for (const auto& c : columns->Children) declared += c->Name == "col";
  if (declared) return declared;
  size_t most = 1;
  for (const auto& row : table.Children) {
    if (row->Name != "trow") continue;
    size_t k = 0;
    for (const auto& c : row->Children)
      if (c->Name == "tcell" && k <= kMaxTableColumns) {
        const std::string* v = c->Attr("colspan");
        k += v ? ParseSpan(*v, kMaxTableColumns + 1) : 1;
      }
    most = std::max(most, std::min(k, kMaxTableColumns + 1));
  }
  return most;
}

std::string MarkupLimitsError(const TMarkupNode& root) {
  // Without recursion: the depth of the markup is the input's to choose.
  std::vector<const TMarkupNode*> open{&root};
  while (!open.empty()) {
    const TMarkupNode* n = open.back();
    open.pop_back();
    if (n->Name == "table" && TableColumnCount(*n) > kMaxTableColumns)
      return "a table needs more than " + std::to_string(kMaxTableColumns) + " columns";
    for (const auto& c : n->Children) open.push_back(c.get());
  }
  return {};
}

bool IsNumberText(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+' || t[i] == QChar(0x2212))) ++i;
  qsizetype end = t.size();
  if (end > i && t[end - 1] == u'%') --end;
  if (i >= end || !t[i].isDigit() || !t[end - 1].isDigit()) return false;
  for (qsizetype k = i; k < end; ++k) {
    const QChar c = t[k];
    if (c.isDigit()) continue;
    const bool separator =
        c == u',' || c == u'.' || c == u'-' || c == u':' || c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
    // A separator stands between digits, one at a time.
    if (!separator || !t[k + 1].isDigit()) return false;
  }
  return true;
}

std::string DocumentTitle(const TMarkupNode& root) {
  const TMarkupNode* head = root.Child("head");
  const TMarkupNode* title = head ? head->Child("title") : root.Child("title");
  if (!title) return {};
  std::string t = title->InnerText();
  const auto notSpace = [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
  t.erase(t.begin(), std::find_if(t.begin(), t.end(), notSpace));
  t.erase(std::find_if(t.rbegin(), t.rend(), notSpace).base(), t.end());
  return t;
}

namespace {

struct TStyle {
  TFontSpec Font;
  QColor Color = Qt::black;
  double Interln = 1.0;
  QColor BorderColor = Qt::black;
  THAlign TextAlign = THAlign::Left;
  double FontScale = 1.0; // a table too narrow for its numbers draws its text smaller
  bool NoWrap = false;    // the text stays on one line (a cell holding a number)
};

// A horizontal slice of the flow that is never split across pages.
struct TBand {
  double Height = 0;
  std::vector<TDrawItem> Items;       // x from the flow's left edge, y from the band's top
  std::vector<TDrawItem> FirstOnPage; // drawn only when the band opens a page
  bool ForcedBreak = false;
  bool Spacer = false;
  bool KeepWithPrevious = false; // goes to a new page only together with the band before it
  double Trailing = 0;           // blank padding at its bottom, which may run into the page's bottom margin
  std::optional<TVAlign> VAlign;
};

// An absolutely placed element, laid out once its container's size is known.
struct TDeferred {
  const TMarkupNode* Node;
  TStyle Style;
  size_t BandIndex;
};

struct TFlow {
  std::vector<TBand> Bands;
  std::vector<TDeferred> Absolutes;
};

struct TBox {
  std::vector<TDrawItem> Items;
  double Height = 0;
};

struct TRun {
  TStyle Style;
  QString Text;
  bool IsField = false;
  TFieldType Field = TFieldType::PageNum;
};

struct TEdge {
  double Width = 0;
  QColor Color;
  Qt::PenStyle Style = Qt::SolidLine;
};

bool IsAbsolute(const TMarkupNode& n) {
  const std::string* p = n.Attr("position");
  return p && *p == "absolute";
}

bool IsBlank(const std::string& s) { return TrimAsciiBlanks(s).empty(); }

bool HasElementChildren(const TMarkupNode& n) {
  return std::any_of(n.Children.begin(), n.Children.end(), [](const auto& c) { return !c->IsText(); });
}

double AlignOffset(THAlign a, double room) {
  room = std::max(room, 0.0);
  switch (a) {
  case THAlign::Left: return 0;
  case THAlign::Center: return room / 2;
  case THAlign::Right: return room;
  }
  return 0;
}

std::optional<TFieldType> ParseFieldType(const std::string* s) {
  if (!s) return std::nullopt;
  struct TName {
    std::string_view Name;
    TFieldType Type;
  };
  static constexpr TName kNames[] = {{"pagenum", TFieldType::PageNum},   {"pagecount", TFieldType::PageCount},
                                     {"date", TFieldType::Date},         {"time", TFieldType::Time},
                                     {"datetime", TFieldType::DateTime}, {"sectionpages", TFieldType::SectionPages}};
  for (const auto& n : kNames)
    if (n.Name == *s) return n.Type;
  return std::nullopt;
}

// The text a field reserves in an inline flow (its value is known only when a page is drawn).
QString FieldPlaceholder(TFieldType t) {
  switch (t) {
  case TFieldType::PageNum:
  case TFieldType::PageCount:
  case TFieldType::SectionPages: return QStringLiteral("888");
  case TFieldType::Date: return QStringLiteral("88.88.8888");
  case TFieldType::Time: return QStringLiteral("88:88:88");
  case TFieldType::DateTime: return QStringLiteral("88.88.8888 88:88:88");
  }
  return {};
}

// A table shrinks its font to fit its numbers down to this share of the font's size.
constexpr double kMinTableFontScale = 0.7;
constexpr double kTableFontScaleStep = 0.05;

bool IsBlankChar(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The cell's text as lines when it is made only of text (with line breaks), nullopt when it holds
// other elements.
std::optional<std::vector<QString>> CellLines(const TMarkupNode& cell) {
  std::vector<QString> lines(1);
  std::vector<const TMarkupNode*> open{&cell};
  // Depth-first in document order: children pushed in reverse.
  while (!open.empty()) {
    const TMarkupNode* n = open.back();
    open.pop_back();
    if (n->IsText()) {
      const QString t = QString::fromStdString(n->Text);
      for (QChar c : t) {
        if (c == u'\n')
          lines.emplace_back();
        else if (c != u'\r')
          lines.back() += c;
      }
      continue;
    }
    if (n != &cell) {
      if (n->Name == "br") {
        lines.emplace_back();
        continue;
      }
      if (n->Name != "text" && n->Name != "p") return std::nullopt;
      if (IsAbsolute(*n)) return std::nullopt;
    }
    for (auto it = n->Children.rbegin(); it != n->Children.rend(); ++it) open.push_back(it->get());
  }
  std::vector<QString> kept;
  for (QString& l : lines) {
    l = l.simplified();
    if (!l.isEmpty()) kept.push_back(std::move(l));
  }
  return kept;
}

// The words of the cell's text, for the narrowest width it takes without cutting a word.
std::vector<QString> CellWords(const TMarkupNode& cell) {
  std::vector<QString> words;
  const QString t = QString::fromStdString(cell.InnerText());
  qsizetype i = 0;
  while (i < t.size()) {
    while (i < t.size() && IsBlankChar(t[i])) ++i;
    const qsizetype start = i;
    while (i < t.size() && !IsBlankChar(t[i])) ++i;
    if (i > start) words.push_back(t.mid(start, i - start));
  }
  return words;
}

class TLayoutEngine {
public:
  explicit TLayoutEngine(TFontCatalog& fonts) : FFonts(fonts) {}

  TLaidOutDocument Layout(const TMarkupNode& root, const TPageSetup& setup);

private:
  TFontCatalog& FFonts;
  std::map<std::string, std::shared_ptr<const QImage>> FImages;

  const TMeasuredFont& Font(const TStyle& s) {
    if (s.FontScale == 1.0) return FFonts.Get(s.Font);
    TFontSpec scaled = s.Font;
    scaled.SizePt *= s.FontScale;
    return FFonts.Get(scaled);
  }
  double LineHeight(const TStyle& s) { return Font(s).Height * s.Interln; }

  std::optional<double> Len(const TMarkupNode& n, std::string_view name, const TStyle& s, double percentBase) {
    const std::string* v = n.Attr(name);
    if (!v) return std::nullopt;
    auto len = ParseLength(*v);
    if (!len || len->Unit == TUnit::Deg) return std::nullopt;
    return ToDots(*len, TLengthBase{Font(s).Height, percentBase}); // a line without its spacing
  }
  double LenOr(const TMarkupNode& n, std::string_view name, const TStyle& s, double base, double def) {
    return Len(n, name, s, base).value_or(def);
  }

  TStyle Derive(const TStyle& parent, const TMarkupNode& n);
  void Flow(const TMarkupNode& container, const TStyle& style, double width, TFlow& out);
  void Element(const TMarkupNode& n, const TStyle& style, double width, bool placed, std::vector<TRun>& runs,
               TFlow& out);
  void CollectRuns(const TMarkupNode& n, const TStyle& style, std::vector<TRun>& runs);
  void Inline(const std::vector<TRun>& runs, THAlign align, double width, std::vector<TBand>& out);
  void TextBlock(const TMarkupNode& n, const TStyle& style, double width, bool placed, std::vector<TBand>& out);
  void FieldBlock(const TMarkupNode& n, const TStyle& style, double width, std::vector<TBand>& out);
  void Div(const TMarkupNode& n, const TStyle& style, double width, bool placed, TFlow& out);
  void Table(const TMarkupNode& n, const TStyle& style, double width, bool placed, std::vector<TBand>& out);
  void Image(const TMarkupNode& n, const TStyle& style, double width, bool placed, std::vector<TBand>& out);
  void Line(const TMarkupNode& n, const TStyle& style, double width, bool placed, std::vector<TBand>& out);
  void Ellipse(const TMarkupNode& n, const TStyle& style, std::vector<TBand>& out);
  std::vector<TDrawItem> Absolute(const TMarkupNode& n, const TStyle& style, double cw, double ch, bool crossing);
  void AddAbsolutes(const std::vector<TDeferred>& abs, double cw, double ch, bool crossing,
                    std::vector<TDrawItem>& items);
  TEdge Edge(const TMarkupNode& n, std::string_view name, const TStyle& s, QColor color);
};

TStyle TLayoutEngine::Derive(const TStyle& parent, const TMarkupNode& n) {
  TStyle s = parent;
  if (const std::string* v = n.Attr("fontface"); v && !v->empty()) s.Font.Face = *v;
  if (const std::string* v = n.Attr("fontsize")) {
    if (auto len = ParseLength(*v)) {
      double pt = parent.Font.SizePt;
      switch (len->Unit) {
      case TUnit::None:
      case TUnit::Pt: pt = len->Value; break;
      case TUnit::Percent: pt = parent.Font.SizePt * len->Value / 100; break;
      case TUnit::Ln: pt = parent.Font.SizePt * len->Value; break;
      case TUnit::Deg: break;
      default: pt = ToDots(*len, {}) * 72.0 / kLayoutDpi; break;
      }
      if (pt > 0.5 && pt < 2000) s.Font.SizePt = pt;
    }
  }
  if (const std::string* v = n.Attr("fontcolor")) s.Color = ParseColor(*v).value_or(s.Color);
  if (const std::string* v = n.Attr("fontbold")) s.Font.Bold = ParseSwitch(*v).value_or(s.Font.Bold);
  if (const std::string* v = n.Attr("fontitalic")) s.Font.Italic = ParseSwitch(*v).value_or(s.Font.Italic);
  if (const std::string* v = n.Attr("fontunderline")) s.Font.Underline = ParseSwitch(*v).value_or(s.Font.Underline);
  if (const std::string* v = n.Attr("interln")) {
    if (auto len = ParseLength(*v); len && len->Value > 0) {
      if (len->Unit == TUnit::Percent)
        s.Interln = len->Value / 100;
      else if (len->Unit == TUnit::None)
        s.Interln = len->Value;
    }
  }
  if (const std::string* v = n.Attr("bordercolor")) s.BorderColor = ParseColor(*v).value_or(s.BorderColor);
  if (const std::string* v = n.Attr("textalign")) s.TextAlign = ParseHAlign(*v).value_or(s.TextAlign);
  return s;
}

void TLayoutEngine::CollectRuns(const TMarkupNode& n, const TStyle& style, std::vector<TRun>& runs) {
  for (const auto& c : n.Children) {
    if (c->IsText()) {
      runs.push_back({style, QString::fromStdString(c->Text)});
      continue;
    }
    const TStyle s = Derive(style, *c);
    if (c->Name == "textfield") {
      if (auto f = ParseFieldType(c->Attr("filltype"))) runs.push_back({s, {}, true, *f});
      continue;
    }
    if (c->Name == "br") {
      runs.push_back({s, QStringLiteral("\n")});
      continue;
    }
    CollectRuns(*c, s, runs);
  }
}

void TLayoutEngine::Flow(const TMarkupNode& container, const TStyle& style, double width, TFlow& out) {
  std::vector<TRun> runs;
  const bool structural = container.Name != "tcell" || HasElementChildren(container);
  auto flush = [&] {
    if (!runs.empty()) Inline(runs, style.TextAlign, width, out.Bands);
    runs.clear();
  };
  for (const auto& c : container.Children) {
    if (c->IsText()) {
      if (structural && IsBlank(c->Text)) continue;
      runs.push_back({style, QString::fromStdString(c->Text)});
      continue;
    }
    if (IsAbsolute(*c)) {
      flush();
      out.Absolutes.push_back({c.get(), style, out.Bands.size()});
      continue;
    }
    // A text with a width, an alignment of its own, a rotation or a vertical alignment is a box.
    const bool inlineText =
        c->Name == "text" && !c->Attr("width") && !c->Attr("rotation") && !c->Attr("valign") && !c->Attr("textalign");
    if (inlineText || c->Name == "textfield" || c->Name == "br") {
      const TStyle s = Derive(style, *c);
      if (c->Name == "text")
        CollectRuns(*c, s, runs);
      else if (c->Name == "br")
        runs.push_back({s, QStringLiteral("\n")});
      else if (auto f = ParseFieldType(c->Attr("filltype")))
        runs.push_back({s, {}, true, *f});
      continue;
    }
    flush();
    const size_t before = out.Bands.size();
    Element(*c, style, width, /*placed=*/false, runs, out);
    if (const std::string* keep = c->Attr("keepwithprevious"); keep && ParseSwitch(*keep).value_or(false))
      for (size_t i = before; i < out.Bands.size(); ++i) out.Bands[i].KeepWithPrevious = true;
  }
  flush();
}

// Lays out one element as a block of the flow. `placed` is set for an absolutely placed
// element, whose box is already where it belongs (no alignment, no margins around it).
void TLayoutEngine::Element(const TMarkupNode& n, const TStyle& style, double width, bool placed,
                            std::vector<TRun>& runs, TFlow& out) {
  const std::string& name = n.Name;
  if (name == "p" || name == "text") {
    TextBlock(n, style, width, placed, out.Bands);
  } else if (name == "textfield") {
    FieldBlock(n, style, width, out.Bands);
  } else if (name == "div") {
    Div(n, style, width, placed, out);
  } else if (name == "table") {
    Table(n, style, width, placed, out.Bands);
  } else if (name == "img") {
    Image(n, style, width, placed, out.Bands);
  } else if (name == "line") {
    Line(n, style, width, placed, out.Bands);
  } else if (name == "ellipse") {
    Ellipse(n, style, out.Bands);
  } else if (name == "pagebreak") {
    TBand b;
    b.ForcedBreak = true;
    out.Bands.push_back(std::move(b));
  } else {
    // An element of no known kind: its text flows as it stands.
    CollectRuns(n, Derive(style, n), runs);
    Inline(runs, style.TextAlign, width, out.Bands);
    runs.clear();
  }
}

enum class TTokKind { Word, Space, Break, Field };
struct TToken {
  TTokKind Kind;
  int Run;
  QString Text;
};

std::vector<TToken> Tokenize(const std::vector<TRun>& runs) {
  std::vector<TToken> raw;
  for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
    const TRun& run = runs[static_cast<size_t>(r)];
    if (run.IsField) {
      raw.push_back({TTokKind::Field, r, {}});
      continue;
    }
    const QString& t = run.Text;
    qsizetype i = 0;
    while (i < t.size()) {
      const QChar c = t[i];
      if (c == u'\r' || c == u'\n') {
        i += (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') ? 2 : 1;
        raw.push_back({TTokKind::Break, r, {}});
      } else if (c == u' ' || c == u'\t') {
        while (i < t.size() && (t[i] == u' ' || t[i] == u'\t')) ++i;
        raw.push_back({TTokKind::Space, r, {}});
      } else {
        const qsizetype start = i;
        while (i < t.size() && t[i] != u' ' && t[i] != u'\t' && t[i] != u'\r' && t[i] != u'\n') ++i;
        raw.push_back({TTokKind::Word, r, t.mid(start, i - start)});
      }
    }
  }
  // One blank between words, none beside a line break, at the start or at the end.
  std::vector<TToken> toks;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i].Kind != TTokKind::Space) {
      toks.push_back(std::move(raw[i]));
      continue;
    }
    if (toks.empty() || toks.back().Kind == TTokKind::Space || toks.back().Kind == TTokKind::Break) continue;
    size_t j = i + 1;
    while (j < raw.size() && raw[j].Kind == TTokKind::Space) ++j;
    if (j >= raw.size() || raw[j].Kind == TTokKind::Break) continue;
    toks.push_back(std::move(raw[i]));
  }
  return toks;
}

void TLayoutEngine::Inline(const std::vector<TRun>& runs, THAlign align, double width, std::vector<TBand>& out) {
  if (runs.empty()) return;
  std::vector<TToken> toks = Tokenize(runs);
  const bool hasContent = std::any_of(
      toks.begin(), toks.end(), [](const TToken& t) { return t.Kind == TTokKind::Word || t.Kind == TTokKind::Field; });
  if (!hasContent) {
    // Only line breaks: one empty line for each.
    for (const TToken& t : toks) {
      if (t.Kind != TTokKind::Break) continue;
      TBand b;
      b.Height = LineHeight(runs[static_cast<size_t>(t.Run)].Style);
      out.push_back(std::move(b));
    }
    return;
  }
  while (!toks.empty() && toks.back().Kind == TTokKind::Break) toks.pop_back();

  struct TFrag {
    int Run;
    QString Text;
    double X, W;
    bool IsField;
  };
  std::vector<TFrag> line;
  double x = 0, ascent = 0, height = 0;
  bool pendingSpace = false;
  int lastRun = 0;

  auto emitLine = [&] {
    TBand b;
    if (line.empty()) {
      b.Height = LineHeight(runs[static_cast<size_t>(lastRun)].Style);
      out.push_back(std::move(b));
      return;
    }
    b.Height = height;
    const double off = AlignOffset(align, width - x);
    for (TFrag& f : line) {
      const TRun& run = runs[static_cast<size_t>(f.Run)];
      TDrawItem it;
      it.Font = &Font(run.Style);
      it.Color = run.Style.Color;
      it.P1 = QPointF(f.X + off, ascent);
      if (f.IsField) {
        it.Kind = TDrawItem::TKind::Field;
        it.Field = run.Field;
        it.Rect = QRectF(f.X + off, 0, f.W, height);
      } else {
        it.Kind = TDrawItem::TKind::Text;
        it.Text = std::move(f.Text);
      }
      b.Items.push_back(std::move(it));
    }
    out.push_back(std::move(b));
    line.clear();
    x = ascent = height = 0;
  };
  auto place = [&](int r, const QString& text, double w, const TMeasuredFont& font, bool isField) {
    double sp = (pendingSpace && !line.empty()) ? font.SpaceWidth : 0;
    if (!line.empty() && x + sp + w > width + 0.01 && !runs[static_cast<size_t>(r)].Style.NoWrap) {
      emitLine();
      sp = 0;
    }
    if (!isField && !line.empty() && !line.back().IsField && line.back().Run == r) {
      TFrag& f = line.back();
      if (sp > 0) f.Text += u' ';
      f.Text += text;
      f.W += sp + w;
    } else {
      line.push_back({r, text, x + sp, w, isField});
    }
    x += sp + w;
    ascent = std::max(ascent, font.Ascent);
    height = std::max(height, LineHeight(runs[static_cast<size_t>(r)].Style));
    pendingSpace = false;
  };

  for (const TToken& t : toks) {
    lastRun = t.Run;
    const TRun& run = runs[static_cast<size_t>(t.Run)];
    const TMeasuredFont& font = Font(run.Style);
    switch (t.Kind) {
    case TTokKind::Space: pendingSpace = true; break;
    case TTokKind::Break:
      emitLine();
      pendingSpace = false;
      break;
    case TTokKind::Field: {
      const QString ph = FieldPlaceholder(run.Field);
      place(t.Run, ph, font.Width(ph), font, true);
      break;
    }
    case TTokKind::Word: {
      const double w = font.Width(t.Text);
      // A number is never cut: a part of it on the next line would read as another amount.
      if (w <= width || width <= 0 || run.Style.NoWrap || IsNumberText(t.Text)) {
        place(t.Run, t.Text, w, font, false);
        break;
      }
      // A word wider than the line is cut where the line ends.
      if (!line.empty()) emitLine();
      // Advances are summed character by character, so a very long word costs linear time.
      const QString& word = t.Text;
      qsizetype start = 0;
      double pieceW = 0;
      for (qsizetype i = 0; i < word.size(); ++i) {
        const bool pair = word[i].isHighSurrogate() && i + 1 < word.size();
        const double cw = font.Metrics.horizontalAdvance(word.mid(i, pair ? 2 : 1));
        if (pieceW + cw > width && i > start) {
          place(t.Run, word.mid(start, i - start), pieceW, font, false);
          emitLine();
          start = i;
          pieceW = 0;
        }
        pieceW += cw;
        if (pair) ++i;
      }
      place(t.Run, word.mid(start), pieceW, font, false);
      break;
    }
    }
  }
  if (line.empty()) return;
  // The last line takes no extra spacing below it.
  double lastHeight = 0;
  for (const TFrag& f : line) lastHeight = std::max(lastHeight, Font(runs[static_cast<size_t>(f.Run)].Style).Height);
  emitLine();
  out.back().Height = lastHeight;
}

// Stacks bands into one box; a band with a vertical alignment is placed in the fixed height.
TBox Flatten(std::vector<TBand>& bands, double fixedHeight) {
  TBox box;
  double y = 0;
  bool first = true;
  for (TBand& b : bands) {
    if (b.ForcedBreak) continue;
    double by = y;
    if (b.VAlign && fixedHeight > 0) {
      if (*b.VAlign == TVAlign::Middle)
        by = (fixedHeight - b.Height) / 2;
      else if (*b.VAlign == TVAlign::Bottom)
        by = fixedHeight - b.Height;
    }
    if (first) {
      for (TDrawItem& it : b.FirstOnPage) b.Items.push_back(std::move(it));
      first = false;
    }
    for (TDrawItem& it : b.Items) {
      it.Move(0, by);
      box.Items.push_back(std::move(it));
    }
    y = std::max(y, by + b.Height);
  }
  box.Height = y;
  return box;
}

void MoveBands(std::vector<TBand>& bands, size_t from, double dx) {
  if (dx == 0) return;
  for (size_t i = from; i < bands.size(); ++i) {
    for (TDrawItem& it : bands[i].Items) it.Move(dx, 0);
    for (TDrawItem& it : bands[i].FirstOnPage) it.Move(dx, 0);
  }
}

TDrawItem FillItem(const QRectF& r, const QColor& c) {
  TDrawItem it;
  it.Kind = TDrawItem::TKind::Fill;
  it.Rect = r;
  it.Color = c;
  return it;
}

void AddLine(std::vector<TDrawItem>& items, QPointF a, QPointF b, const TEdge& e) {
  if (e.Width <= 0) return;
  TDrawItem it;
  it.Kind = TDrawItem::TKind::Line;
  it.P1 = a;
  it.P2 = b;
  it.Color = e.Color;
  it.PenWidth = e.Width;
  it.PenStyle = e.Style;
  items.push_back(std::move(it));
}

// Edges in the order left, top, right, bottom.
void AddBorders(std::vector<TDrawItem>& items, const QRectF& r, const TEdge (&e)[4]) {
  AddLine(items, r.topLeft(), r.bottomLeft(), e[0]);
  AddLine(items, r.topLeft(), r.topRight(), e[1]);
  AddLine(items, r.topRight(), r.bottomRight(), e[2]);
  AddLine(items, r.bottomLeft(), r.bottomRight(), e[3]);
}

std::optional<QColor> Background(const TMarkupNode& n) {
  const std::string* t = n.Attr("transparent");
  if (t && ParseSwitch(*t).value_or(false)) return std::nullopt;
  const std::string* c = n.Attr("bcgcolor");
  if (!c) return std::nullopt;
  return ParseColor(*c);
}

Qt::PenStyle PenStyleOf(const std::string* s) {
  if (!s) return Qt::SolidLine;
  if (*s == "dot" || *s == "dotted") return Qt::DotLine;
  if (*s == "dash" || *s == "dashed") return Qt::DashLine;
  return Qt::SolidLine;
}

TEdge TLayoutEngine::Edge(const TMarkupNode& n, std::string_view name, const TStyle& s, QColor color) {
  TEdge e;
  const std::string* v = n.Attr(name);
  if (!v) return e;
  if (auto len = ParseLength(*v); len && len->Unit != TUnit::Percent && len->Unit != TUnit::Deg)
    e.Width = std::max(0.0, ToDots(*len, {LineHeight(s), 0}));
  e.Color = color;
  return e;
}

void TLayoutEngine::TextBlock(const TMarkupNode& n, const TStyle& style, double width, bool placed,
                              std::vector<TBand>& out) {
  const TStyle s = Derive(style, n);
  const double m = placed ? 0 : LenOr(n, "margin", s, width, 0);
  const double mT = placed ? 0 : LenOr(n, "margin-top", s, width, m);
  const double mB = placed ? 0 : LenOr(n, "margin-bottom", s, width, m);
  const double mL = placed ? 0 : LenOr(n, "margin-left", s, width, m);
  const double mR = placed ? 0 : LenOr(n, "margin-right", s, width, m);
  const double pad = LenOr(n, "padding", s, width, 0);
  const double pL = LenOr(n, "padding-left", s, width, pad);
  const double pR = LenOr(n, "padding-right", s, width, pad);
  const double pT = LenOr(n, "padding-top", s, width, pad);
  const double pB = LenOr(n, "padding-bottom", s, width, pad);
  const double room = std::max(0.0, width - mL - mR);
  const double boxW = std::max(0.0, LenOr(n, "width", s, room, room));
  const std::string* al = n.Attr("align");
  const double x0 =
      mL + (placed ? 0 : AlignOffset(al ? ParseHAlign(*al).value_or(THAlign::Left) : THAlign::Left, room - boxW));

  std::vector<TRun> runs;
  CollectRuns(n, s, runs);
  std::vector<TBand> lines;
  Inline(runs, s.TextAlign, std::max(1.0, boxW - pL - pR), lines);
  if (lines.empty() && (pT + pB) > 0) lines.emplace_back();
  if (lines.empty()) return;
  MoveBands(lines, 0, x0 + pL);
  if (pT > 0) {
    lines.front().Height += pT;
    for (TDrawItem& it : lines.front().Items) it.Move(0, pT);
  }
  lines.back().Height += pB;
  if (auto bg = Background(n)) {
    for (TBand& b : lines) b.Items.insert(b.Items.begin(), FillItem(QRectF(x0, 0, boxW, b.Height), *bg));
  }

  const std::string* rot = n.Attr("rotation");
  const std::string* va = n.Attr("valign");
  std::optional<double> angle;
  if (rot)
    if (auto len = ParseLength(*rot); len && len->Value != 0) angle = len->Value;
  if (angle || va || placed) {
    TBox box = Flatten(lines, -1);
    TBand b;
    b.Height = box.Height;
    b.Items = std::move(box.Items);
    if (angle) {
      const QPointF pivot(x0 + boxW / 2, box.Height / 2);
      for (TDrawItem& it : b.Items) {
        it.Rotation = *angle;
        it.Pivot = pivot;
      }
    }
    if (va) b.VAlign = ParseVAlign(*va);
    lines.clear();
    lines.push_back(std::move(b));
  }
  if (mT > 0) {
    TBand sp;
    sp.Height = mT;
    sp.Spacer = true;
    out.push_back(std::move(sp));
  }
  for (TBand& b : lines) out.push_back(std::move(b));
  if (mB > 0) {
    TBand sp;
    sp.Height = mB;
    sp.Spacer = true;
    out.push_back(std::move(sp));
  }
}

void TLayoutEngine::FieldBlock(const TMarkupNode& n, const TStyle& style, double width, std::vector<TBand>& out) {
  const TStyle s = Derive(style, n);
  auto f = ParseFieldType(n.Attr("filltype"));
  if (!f) return;
  const TMeasuredFont& font = Font(s);
  TBand b;
  b.Height = LineHeight(s);
  const double w = LenOr(n, "width", s, width, width);
  TDrawItem it;
  it.Kind = TDrawItem::TKind::Field;
  it.Field = *f;
  it.Font = &font;
  it.Color = s.Color;
  it.Align = s.TextAlign;
  if (const std::string* format = n.Attr("format")) it.Text = QString::fromStdString(*format);
  it.Rect = QRectF(0, 0, w, b.Height);
  it.P1 = QPointF(0, font.Ascent);
  b.Items.push_back(std::move(it));
  out.push_back(std::move(b));
}

void TLayoutEngine::AddAbsolutes(const std::vector<TDeferred>& abs, double cw, double ch, bool crossing,
                                 std::vector<TDrawItem>& items) {
  for (const TDeferred& d : abs) {
    auto placed = Absolute(*d.Node, d.Style, cw, ch, crossing);
    for (TDrawItem& it : placed) items.push_back(std::move(it));
  }
}

std::vector<TDrawItem> TLayoutEngine::Absolute(const TMarkupNode& n, const TStyle& style, double cw, double ch,
                                               bool crossing) {
  const TStyle s = Derive(style, n);
  const std::string* mode = n.Attr("negativecoordinatesmode");
  crossing = crossing || (mode && *mode == "crossing");
  double x = LenOr(n, "left", s, cw, 0);
  double y = LenOr(n, "top", s, ch, 0);
  if (x < 0 && !crossing) x += cw;
  if (y < 0 && !crossing) y += ch;
  // A width in percent refers to the container; without a width the box reaches its right edge.
  const double avail = n.Attr("width") ? cw : std::max(1.0, cw - x);
  TFlow flow;
  std::vector<TRun> runs;
  Element(n, style, avail, /*placed=*/true, runs, flow);
  const double fixedH = LenOr(n, "height", s, ch, -1);
  TBox box = Flatten(flow.Bands, fixedH);
  for (TDrawItem& it : box.Items) it.Move(x, y);
  return std::move(box.Items);
}

void TLayoutEngine::Div(const TMarkupNode& n, const TStyle& style, double width, bool placed, TFlow& out) {
  const TStyle s = Derive(style, n);
  const double w = std::max(0.0, LenOr(n, "width", s, width, width));
  const std::optional<double> h = Len(n, "height", s, 0);
  const double pad = LenOr(n, "padding", s, w, 0);
  const double pL = LenOr(n, "padding-left", s, w, pad);
  const double pR = LenOr(n, "padding-right", s, w, pad);
  const double pT = LenOr(n, "padding-top", s, w, pad);
  const double pB = LenOr(n, "padding-bottom", s, w, pad);
  const std::string* al = n.Attr("align");
  const double x0 = placed ? 0 : AlignOffset(al ? ParseHAlign(*al).value_or(THAlign::Left) : THAlign::Left, width - w);
  const auto bg = Background(n);
  const std::string* mode = n.Attr("negativecoordinatesmode");
  const bool crossing = mode && *mode == "crossing";
  TEdge edges[4];
  const char* names[4] = {"border-left", "border-top", "border-right", "border-bottom"};
  const TEdge all = Edge(n, "border", s, s.BorderColor);
  bool anyBorder = false;
  for (int i = 0; i < 4; ++i) {
    edges[i] = n.Attr(names[i]) ? Edge(n, names[i], s, s.BorderColor) : all;
    anyBorder = anyBorder || edges[i].Width > 0;
  }

  TFlow inner;
  Flow(n, s, std::max(1.0, w - pL - pR), inner);
  const std::string* keep = n.Attr("keepwithprevious");
  const bool keeps = keep && ParseSwitch(*keep).value_or(false);
  if (!placed && !h && !bg && !anyBorder && pT == 0 && pB == 0 && (inner.Absolutes.empty() || keeps)) {
    // A plain grouping div: its bands join the outer flow, so it may break across pages. One that
    // only keeps its content with what precedes it also hands its absolutely placed elements to
    // its container, as if they were written there.
    const size_t first = out.Bands.size();
    for (TBand& b : inner.Bands) out.Bands.push_back(std::move(b));
    MoveBands(out.Bands, first, x0 + pL);
    for (const TDeferred& d : inner.Absolutes) out.Absolutes.push_back({d.Node, d.Style, first + d.BandIndex});
    return;
  }
  TBox box = Flatten(inner.Bands, h ? *h - pT - pB : -1);
  const double height = h ? *h : box.Height + pT + pB;
  TBand b;
  b.Height = height;
  if (bg) b.Items.push_back(FillItem(QRectF(0, 0, w, height), *bg));
  for (TDrawItem& it : box.Items) {
    it.Move(pL, pT);
    b.Items.push_back(std::move(it));
  }
  AddAbsolutes(inner.Absolutes, w, height, crossing, b.Items);
  AddBorders(b.Items, QRectF(0, 0, w, height), edges);
  for (TDrawItem& it : b.Items) it.Move(x0, 0);
  out.Bands.push_back(std::move(b));
}

void TLayoutEngine::Table(const TMarkupNode& n, const TStyle& style, double width, bool placed,
                          std::vector<TBand>& out) {
  const TStyle s = Derive(style, n);
  const double tw = std::max(0.0, LenOr(n, "width", s, width, width));
  const std::string* al = n.Attr("align");
  const double x0 = placed ? 0 : AlignOffset(al ? ParseHAlign(*al).value_or(THAlign::Left) : THAlign::Left, width - tw);

  // Columns: weights scaled to the table width.
  struct TCol {
    std::optional<double> Weight;
    std::optional<THAlign> Align;
  };
  std::vector<TCol> cols;
  if (const TMarkupNode* columns = n.Child("columns")) {
    for (const auto& c : columns->Children) {
      if (c->Name != "col") continue;
      TCol col;
      if (const std::string* v = c->Attr("width"))
        if (auto len = ParseLength(*v); len && len->Value > 0)
          col.Weight = len->Unit == TUnit::Percent ? len->Value : ToDots(*len, {});
      if (const std::string* v = c->Attr("textalign")) col.Align = ParseHAlign(*v);
      cols.push_back(col);
    }
  }
  std::vector<const TMarkupNode*> rows;
  for (const auto& c : n.Children)
    if (c->Name == "trow") rows.push_back(c.get());
  if (cols.empty()) cols.resize(std::min(TableColumnCount(n), kMaxTableColumns));
  const size_t ncols = cols.size();
  double given = 0;
  int givenCount = 0;
  for (const TCol& c : cols)
    if (c.Weight) {
      given += *c.Weight;
      ++givenCount;
    }
  const double fallback = givenCount ? given / givenCount : 1.0;
  double total = 0;
  for (const TCol& c : cols) total += c.Weight.value_or(fallback);
  std::vector<double> colX(ncols + 1, 0);
  for (size_t i = 0; i < ncols; ++i) colX[i + 1] = colX[i] + tw * cols[i].Weight.value_or(fallback) / total;

  // Table-wide cell settings.
  const double cp = LenOr(n, "cellpadding", s, tw, 0);
  const double cpL = LenOr(n, "cellpadding-left", s, tw, cp);
  const double cpR = LenOr(n, "cellpadding-right", s, tw, cp);
  const double cpT = LenOr(n, "cellpadding-top", s, tw, cp);
  const double cpB = LenOr(n, "cellpadding-bottom", s, tw, cp);
  QColor cellColor = s.BorderColor;
  if (const std::string* v = n.Attr("cellbordercolor")) cellColor = ParseColor(*v).value_or(cellColor);
  const char* sides[4] = {"left", "top", "right", "bottom"};
  TEdge tableEdge[4], tableCellEdge[4];
  {
    const TEdge all = Edge(n, "border", s, s.BorderColor);
    const TEdge cellAll = Edge(n, "cellborder", s, cellColor);
    for (int i = 0; i < 4; ++i) {
      const std::string b = std::string("border-") + sides[i];
      const std::string cb = std::string("cellborder-") + sides[i];
      tableEdge[i] = n.Attr(b) ? Edge(n, b, s, s.BorderColor) : all;
      tableCellEdge[i] = n.Attr(cb) ? Edge(n, cb, s, cellColor) : cellAll;
    }
  }

  // Numbers keep to one line, and the words over them (a column's heading) are not cut. A column
  // narrower than its widest number or word takes the width from the columns of text (down to
  // their longest word), then from the spare room of the other columns of numbers; when that is
  // not enough the table's font shrinks (down to kMinTableFontScale), and only at that size may
  // words be cut.
  struct TMeasured {
    size_t Col;
    TStyle Style;
    double Pad;
    std::vector<QString> Numbers, Words, Lines;
    bool Opaque = false; // holds more than text: its width cannot be told
  };
  std::vector<TMeasured> measured;
  bool anyNumber = false;
  {
    std::vector<std::vector<bool>> used(rows.size(), std::vector<bool>(ncols, false));
    for (size_t r = 0; r < rows.size(); ++r) {
      const TStyle rs = Derive(s, *rows[r]);
      size_t c = 0;
      for (const auto& cellNode : rows[r]->Children) {
        if (cellNode->Name != "tcell") continue;
        while (c < ncols && used[r][c]) ++c;
        if (c >= ncols) break;
        const TMarkupNode& cn = *cellNode;
        const std::string* cs = cn.Attr("colspan");
        const std::string* rsp = cn.Attr("rowspan");
        const size_t colSpan = cs ? ParseSpan(*cs, ncols - c) : 1;
        const size_t rowSpan = rsp ? ParseSpan(*rsp, rows.size() - r) : 1;
        for (size_t rr = r; rr < r + rowSpan; ++rr)
          for (size_t cc = c; cc < c + colSpan; ++cc) used[rr][cc] = true;
        if (colSpan == 1) {
          TStyle st = rs;
          if (cols[c].Align) st.TextAlign = *cols[c].Align;
          st = Derive(st, cn);
          const double w = colX[c + 1] - colX[c];
          const double pad = LenOr(cn, "padding", st, w, -1);
          TMeasured m{c, st, 0, {}, {}, {}};
          m.Pad = LenOr(cn, "padding-left", st, w, pad >= 0 ? pad : cpL) +
                  LenOr(cn, "padding-right", st, w, pad >= 0 ? pad : cpR);
          if (auto lines = CellLines(cn)) {
            if (!lines->empty() && std::all_of(lines->begin(), lines->end(), IsNumberText)) {
              m.Numbers = std::move(*lines);
              anyNumber = true;
            } else {
              m.Words = CellWords(cn);
              m.Lines = std::move(*lines);
            }
          } else {
            m.Opaque = true;
          }
          measured.push_back(std::move(m));
        }
        c += colSpan;
      }
    }
  }
  double fontScale = 1.0;
  if (anyNumber) {
    std::vector<double> colW(ncols), num, word, em;
    for (size_t i = 0; i < ncols; ++i) colW[i] = colX[i + 1] - colX[i];
    const auto needs = [&](double k) {
      num.assign(ncols, 0);
      word.assign(ncols, 0);
      em.assign(ncols, 0);
      for (const TMeasured& m : measured) {
        TStyle st = m.Style;
        st.FontScale = k;
        const TMeasuredFont& f = Font(st);
        for (const QString& q : m.Numbers) num[m.Col] = std::max(num[m.Col], f.Width(q) + m.Pad);
        for (const QString& q : m.Words) word[m.Col] = std::max(word[m.Col], f.Width(q) + m.Pad);
        em[m.Col] = std::max(em[m.Col], f.Width(QStringLiteral("MM")) + m.Pad);
      }
      // The heading of a column of numbers is whole too: its words need the room its numbers do,
      // and a hair more, so that the sums of the columns' edges cannot leave a word a rounding
      // short of its width (a number is kept on its line whatever the rounding).
      for (size_t i = 0; i < ncols; ++i)
        if (num[i] > 0 && word[i] > 0) num[i] = std::max(num[i], word[i] + 0.05);
    };
    const auto short_ = [&] {
      for (size_t i = 0; i < ncols; ++i)
        if (num[i] > colW[i] + 0.01) return true;
      return false;
    };
    // Widens the columns narrower than their numbers, taking the width from the other columns'
    // room above `floor`: first from the columns without numbers, then from the rest.
    const auto widen = [&](const std::vector<double>& floor) {
      double missing = 0;
      std::vector<bool> widened(ncols, false);
      for (size_t i = 0; i < ncols; ++i)
        if (num[i] > colW[i]) {
          missing += num[i] - colW[i];
          colW[i] = num[i];
          widened[i] = true;
        }
      for (const bool numbers : {false, true}) {
        std::vector<double> spare(ncols, 0);
        double total = 0;
        for (size_t i = 0; i < ncols; ++i)
          if (!widened[i] && (num[i] > 0) == numbers) total += spare[i] = std::max(0.0, colW[i] - floor[i]);
        if (total <= 0 || missing <= 0) continue;
        const double take = std::min(missing, total);
        for (size_t i = 0; i < ncols; ++i) colW[i] -= spare[i] * take / total;
        missing -= take;
      }
      // Numbers that cannot fit even so: the columns keep their proportions within the table.
      if (missing > 0.01)
        for (double& w : colW) w *= tw / (tw + missing);
    };
    needs(1.0);
    if (short_()) {
      bool fitted = false;
      for (int step = 0; !fitted; ++step) {
        const double k = 1.0 - step * kTableFontScaleStep;
        if (k < kMinTableFontScale - 1e-9) break;
        needs(k);
        std::vector<double> soft(ncols);
        double sum = 0;
        for (size_t i = 0; i < ncols; ++i) sum += soft[i] = std::max(num[i], word[i]);
        if (!short_() || sum <= tw + 0.01) {
          fontScale = k;
          widen(soft);
          fitted = true;
        }
      }
      if (!fitted) {
        fontScale = kMinTableFontScale;
        needs(fontScale);
        std::vector<double> hard(ncols);
        for (size_t i = 0; i < ncols; ++i) hard[i] = num[i] > 0 ? num[i] : std::min(colW[i], em[i]);
        widen(hard);
      }
      for (size_t i = 0; i < ncols; ++i) colX[i + 1] = colX[i] + colW[i];
    }
  }
  // A text that fits its column on one line keeps to it, and a short one that does not takes the
  // room the other columns of text leave: a column of text narrower than its widest line is
  // widened to it from the columns of text whose lines all fit with room to spare (down to their
  // widest line that fits and their longest word), the smallest need first. Only columns of text
  // give and take here, so the columns of numbers keep their places and tables drawn on one scale
  // still line up. A word that would be cut (a document number in a narrow column) may take the
  // spare room of the columns of numbers too, beyond their widest number and heading.
  {
    std::vector<double> colW(ncols), line(ncols, 0), word(ncols, 0);
    std::vector<bool> text(ncols, false), numbers(ncols, false), unmeasured(ncols, false);
    for (size_t i = 0; i < ncols; ++i) colW[i] = colX[i + 1] - colX[i];
    for (const TMeasured& m : measured) {
      unmeasured[m.Col] = unmeasured[m.Col] || m.Opaque;
      numbers[m.Col] = numbers[m.Col] || !m.Numbers.empty();
      text[m.Col] = text[m.Col] || !m.Lines.empty();
    }
    const auto floorOf = [&](size_t col) {
      double f = 0;
      for (const TMeasured& m : measured) {
        if (m.Col != col) continue;
        TStyle st = m.Style;
        st.FontScale = fontScale;
        const TMeasuredFont& font = Font(st);
        for (const QString& q : m.Words) f = std::max(f, font.Width(q) + m.Pad);
        for (const QString& q : m.Numbers) f = std::max(f, font.Width(q) + m.Pad);
        for (const QString& q : m.Lines)
          if (const double w = font.Width(q) + m.Pad; w <= colW[col] + 0.01) f = std::max(f, w);
      }
      return f;
    };
    for (const TMeasured& m : measured) {
      TStyle st = m.Style;
      st.FontScale = fontScale;
      const TMeasuredFont& font = Font(st);
      for (const QString& q : m.Lines) line[m.Col] = std::max(line[m.Col], font.Width(q) + m.Pad);
      if (m.Numbers.empty())
        for (const QString& q : m.Words) word[m.Col] = std::max(word[m.Col], font.Width(q) + m.Pad);
    }
    const auto plainText = [&](size_t i) { return text[i] && !numbers[i] && !unmeasured[i]; };
    bool changed = false;
    // Widens each column short of its need from the donors' room above their floor, the smallest
    // need first; a need the room cannot meet whole is left.
    const auto share = [&](const std::vector<double>& need, const std::function<bool(size_t)>& donor) {
      std::vector<size_t> short_;
      for (size_t i = 0; i < ncols; ++i)
        if (plainText(i) && need[i] > colW[i] + 0.01) short_.push_back(i);
      std::sort(short_.begin(), short_.end(),
                [&](size_t a, size_t b) { return need[a] - colW[a] < need[b] - colW[b]; });
      for (const size_t i : short_) {
        // A hair more than the text's width, so that the sums of the columns' edges cannot leave
        // the line a rounding short of its text.
        const double target = need[i] + 0.05;
        const double missing = target - colW[i];
        if (missing <= 0.01) continue;
        std::vector<double> spare(ncols, 0);
        double total = 0;
        for (size_t j = 0; j < ncols; ++j)
          if (j != i && donor(j)) total += spare[j] = std::max(0.0, colW[j] - floorOf(j));
        if (total < missing) continue;
        for (size_t j = 0; j < ncols; ++j) colW[j] -= spare[j] * missing / total;
        colW[i] = target;
        changed = true;
      }
    };
    share(line, plainText);
    share(word, [&](size_t j) { return !unmeasured[j] && (text[j] || numbers[j]); });
    if (changed)
      for (size_t i = 0; i < ncols; ++i) colX[i + 1] = colX[i] + colW[i];
  }
  TStyle ts = s;
  ts.FontScale *= fontScale;

  struct TCell {
    const TMarkupNode* Node;
    size_t Row, Col, RowSpan, ColSpan;
    double W, H;
    double PadL, PadT, PadB;
    TBox Box;
    std::vector<TDeferred> Abs;
    std::optional<QColor> Bg;
    TEdge Edges[4];
  };
  std::vector<TCell> cells;
  std::vector<std::vector<bool>> taken(rows.size(), std::vector<bool>(ncols, false));
  std::vector<double> rowH(rows.size(), 0);
  for (size_t r = 0; r < rows.size(); ++r) {
    const TMarkupNode& row = *rows[r];
    const TStyle rs = Derive(ts, row);
    const auto rowBg = Background(row);
    const double rowPadB = LenOr(row, "cellpadding-bottom", rs, tw, cpB);
    TEdge rowEdge[4];
    for (int i = 0; i < 4; ++i) {
      const std::string cb = std::string("cellborder-") + sides[i];
      rowEdge[i] = row.Attr(cb) ? Edge(row, cb, rs, cellColor) : tableCellEdge[i];
    }
    size_t c = 0;
    for (const auto& cellNode : row.Children) {
      if (cellNode->Name != "tcell") continue;
      while (c < ncols && taken[r][c]) ++c;
      if (c >= ncols) break;
      const TMarkupNode& cn = *cellNode;
      const auto span = [&](const char* a, size_t edge) {
        const std::string* v = cn.Attr(a);
        return v ? ParseSpan(*v, edge) : size_t{1};
      };
      TCell cell{};
      cell.Node = &cn;
      cell.Row = r;
      cell.Col = c;
      cell.ColSpan = span("colspan", ncols - c);
      cell.RowSpan = span("rowspan", rows.size() - r);
      for (size_t rr = r; rr < r + cell.RowSpan; ++rr)
        for (size_t cc = c; cc < c + cell.ColSpan; ++cc) taken[rr][cc] = true;
      TStyle cs = rs;
      if (cols[c].Align) cs.TextAlign = *cols[c].Align;
      cs = Derive(cs, cn);
      if (const auto lines = CellLines(cn);
          lines && !lines->empty() && std::all_of(lines->begin(), lines->end(), IsNumberText))
        cs.NoWrap = true;
      cell.W = colX[c + cell.ColSpan] - colX[c];
      const double pad = LenOr(cn, "padding", cs, cell.W, -1);
      cell.PadL = LenOr(cn, "padding-left", cs, cell.W, pad >= 0 ? pad : cpL);
      const double padR = LenOr(cn, "padding-right", cs, cell.W, pad >= 0 ? pad : cpR);
      cell.PadT = LenOr(cn, "padding-top", cs, cell.W, pad >= 0 ? pad : cpT);
      const double padB = cell.PadB = LenOr(cn, "padding-bottom", cs, cell.W, pad >= 0 ? pad : rowPadB);
      const std::optional<double> fixedH = Len(cn, "height", cs, 0);
      TFlow flow;
      Flow(cn, cs, std::max(1.0, cell.W - cell.PadL - padR), flow);
      cell.Box = Flatten(flow.Bands, fixedH ? *fixedH - cell.PadT - padB : -1);
      cell.Abs = std::move(flow.Absolutes);
      cell.H = std::max(cell.Box.Height + cell.PadT + padB, fixedH.value_or(0));
      cell.Bg = Background(cn);
      const std::string* tr = cn.Attr("transparent");
      if (!cell.Bg && !(tr && ParseSwitch(*tr).value_or(false))) cell.Bg = rowBg;
      const TEdge cellAll = Edge(cn, "border", cs, cellColor);
      for (int i = 0; i < 4; ++i) {
        const std::string b = std::string("border-") + sides[i];
        cell.Edges[i] = cn.Attr(b) ? Edge(cn, b, cs, cellColor) : cn.Attr("border") ? cellAll : rowEdge[i];
      }
      if (cn.Attr("borderstyle-bottom")) cell.Edges[3].Style = PenStyleOf(cn.Attr("borderstyle-bottom"));
      if (cell.RowSpan == 1) rowH[r] = std::max(rowH[r], cell.H);
      cells.push_back(std::move(cell));
      c += cells.back().ColSpan;
    }
  }
  // A cell spanning rows that holds more than they do enlarges the last of them.
  for (const TCell& cell : cells) {
    if (cell.RowSpan == 1) continue;
    double sum = 0;
    for (size_t r = cell.Row; r < cell.Row + cell.RowSpan; ++r) sum += rowH[r];
    if (cell.H > sum) rowH[cell.Row + cell.RowSpan - 1] += cell.H - sum;
  }
  std::vector<double> rowTop(rows.size() + 1, 0);
  for (size_t r = 0; r < rows.size(); ++r) rowTop[r + 1] = rowTop[r] + rowH[r];

  auto spacer = [&](const char* attr) {
    const double m = placed ? 0 : LenOr(n, attr, s, width, 0);
    if (m <= 0) return;
    TBand b;
    b.Height = m;
    b.Spacer = true;
    out.push_back(std::move(b));
  };
  spacer("margin-top");
  const auto tableBg = Background(n);
  // Rows joined by a rowspan form one group, which is one band.
  std::vector<size_t> groupEnd(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) groupEnd[r] = r;
  for (const TCell& cell : cells) groupEnd[cell.Row] = std::max(groupEnd[cell.Row], cell.Row + cell.RowSpan - 1);
  size_t cellIdx = 0;
  for (size_t r = 0; r < rows.size();) {
    size_t end = groupEnd[r];
    for (size_t k = r; k <= end; ++k) end = std::max(end, groupEnd[k]);
    const double top = rowTop[r];
    TBand b;
    b.Height = rowTop[end + 1] - top;
    if (tableBg) b.Items.push_back(FillItem(QRectF(0, 0, tw, b.Height), *tableBg));
    std::vector<TDrawItem> lines;
    // The padding below the last row's contents is blank when nothing is drawn down to its bottom.
    std::optional<double> trailing;
    if (!tableBg && (end + 1 < rows.size() || tableEdge[3].Width <= 0)) trailing = b.Height;
    for (; cellIdx < cells.size() && cells[cellIdx].Row <= end; ++cellIdx) {
      TCell& cell = cells[cellIdx];
      const double cx = colX[cell.Col], cy = rowTop[cell.Row] - top;
      const double ch = rowTop[cell.Row + cell.RowSpan] - rowTop[cell.Row];
      if (trailing && cell.Row + cell.RowSpan == end + 1) {
        if (cell.Bg || cell.Edges[3].Width > 0 || !cell.Abs.empty())
          trailing.reset();
        else
          trailing = std::min(*trailing, std::min(cell.PadB, ch - cell.PadT - cell.Box.Height));
      }
      if (cell.Bg) b.Items.push_back(FillItem(QRectF(cx, cy, cell.W, ch), *cell.Bg));
      for (TDrawItem& it : cell.Box.Items) {
        it.Move(cx + cell.PadL, cy + cell.PadT);
        b.Items.push_back(std::move(it));
      }
      std::vector<TDrawItem> abs;
      AddAbsolutes(cell.Abs, cell.W, ch, false, abs);
      for (TDrawItem& it : abs) {
        it.Move(cx, cy);
        b.Items.push_back(std::move(it));
      }
      AddBorders(lines, QRectF(cx, cy, cell.W, ch), cell.Edges);
    }
    for (TDrawItem& it : lines) b.Items.push_back(std::move(it));
    AddLine(b.Items, {0, 0}, {0, b.Height}, tableEdge[0]);
    AddLine(b.Items, {tw, 0}, {tw, b.Height}, tableEdge[2]);
    if (r == 0)
      AddLine(b.Items, {0, 0}, {tw, 0}, tableEdge[1]);
    else
      AddLine(b.FirstOnPage, {0, 0}, {tw, 0}, tableEdge[1]);
    if (end + 1 == rows.size()) AddLine(b.Items, {0, b.Height}, {tw, b.Height}, tableEdge[3]);
    b.Trailing = std::max(0.0, trailing.value_or(0));
    out.push_back(std::move(b));
    MoveBands(out, out.size() - 1, x0);
    r = end + 1;
  }
  spacer("margin-bottom");
}

void TLayoutEngine::Image(const TMarkupNode& n, const TStyle& style, double width, bool placed,
                          std::vector<TBand>& out) {
  const TStyle s = Derive(style, n);
  std::shared_ptr<const QImage> img;
  if (const std::string* src = n.Attr("src"); src && !src->empty()) {
    auto it = FImages.find(*src);
    if (it == FImages.end()) {
      auto loaded = std::make_shared<QImage>(ReadImageFile(*src));
      it = FImages.emplace(*src, loaded->isNull() ? nullptr : std::move(loaded)).first;
    }
    img = it->second;
  }
  const double natW = img ? img->width() * kLayoutDpi / 96.0 : 0;
  const double natH = img ? img->height() * kLayoutDpi / 96.0 : 0;
  std::optional<double> w = Len(n, "width", s, width), h = Len(n, "height", s, 0);
  if (!w && h && natH > 0) w = natW * *h / natH;
  if (!h && w && natW > 0) h = natH * *w / natW;
  const double bw = std::min(w.value_or(natW), width), bh = h.value_or(natH);
  TBand b;
  b.Height = bh;
  const std::string* al = n.Attr("align");
  const std::string* va = n.Attr("valign");
  const THAlign ha = al ? ParseHAlign(*al).value_or(THAlign::Left) : THAlign::Left;
  const TVAlign v = va ? ParseVAlign(*va).value_or(TVAlign::Top) : TVAlign::Top;
  if (img && bw > 0 && bh > 0) {
    QRectF r(0, 0, bw, bh);
    const std::string* prop = n.Attr("proportions");
    if (prop && *prop == "fittoparent" && natW > 0 && natH > 0) {
      const double k = std::min(bw / natW, bh / natH);
      const double iw = natW * k, ih = natH * k;
      const double dy = v == TVAlign::Top ? 0 : v == TVAlign::Middle ? (bh - ih) / 2 : bh - ih;
      r = QRectF(AlignOffset(ha, bw - iw), dy, iw, ih);
    }
    TDrawItem it;
    it.Kind = TDrawItem::TKind::Image;
    it.Rect = r;
    it.Image = img;
    const std::string* sc = n.Attr("scaling");
    it.SmoothScaling = !(sc && *sc == "fast");
    b.Items.push_back(std::move(it));
  }
  // In a wider flow the box itself is placed by the alignment too.
  if (!placed)
    for (TDrawItem& it : b.Items) it.Move(AlignOffset(ha, width - bw), 0);
  out.push_back(std::move(b));
}

void TLayoutEngine::Line(const TMarkupNode& n, const TStyle& style, double width, bool placed,
                         std::vector<TBand>& out) {
  const TStyle s = Derive(style, n);
  const double w = LenOr(n, "width", s, width, width);
  const double h = LenOr(n, "height", s, 0, 0);
  TEdge e;
  e.Width = LenOr(n, "pensize", s, 0, kLayoutDpi / 96.0);
  e.Color = s.Color;
  if (const std::string* v = n.Attr("pencolor")) e.Color = ParseColor(*v).value_or(e.Color);
  e.Style = PenStyleOf(n.Attr("penstyle"));
  const std::string* al = n.Attr("align");
  const double x0 = placed ? 0 : AlignOffset(al ? ParseHAlign(*al).value_or(THAlign::Left) : THAlign::Left, width - w);
  TBand b;
  b.Height = h;
  AddLine(b.Items, {x0 + LenOr(n, "x1", s, w, 0), LenOr(n, "y1", s, h, 0)},
          {x0 + LenOr(n, "x2", s, w, 0), LenOr(n, "y2", s, h, 0)}, e);
  out.push_back(std::move(b));
}

void TLayoutEngine::Ellipse(const TMarkupNode& n, const TStyle& style, std::vector<TBand>& out) {
  const TStyle s = Derive(style, n);
  TBand b;
  TDrawItem it;
  it.Kind = TDrawItem::TKind::Ellipse;
  it.Rect = QRectF(QPointF(LenOr(n, "x1", s, 0, 0), LenOr(n, "y1", s, 0, 0)),
                   QPointF(LenOr(n, "x2", s, 0, 0), LenOr(n, "y2", s, 0, 0)))
                .normalized();
  it.Color = s.Color;
  if (const std::string* v = n.Attr("pencolor")) it.Color = ParseColor(*v).value_or(it.Color);
  it.PenWidth = LenOr(n, "pensize", s, 0, kLayoutDpi / 96.0);
  it.PenStyle = PenStyleOf(n.Attr("penstyle"));
  b.Items.push_back(std::move(it));
  out.push_back(std::move(b));
}

TLaidOutDocument TLayoutEngine::Layout(const TMarkupNode& root, const TPageSetup& setup) {
  TStyle base;
  static const TMarkupNode kNoPage;
  const TMarkupNode* pageNode = root.Child("page");
  if (!pageNode)
    if (const TMarkupNode* head = root.Child("head")) pageNode = head->Child("page");
  const TMarkupNode& page = pageNode ? *pageNode : kNoPage;
  base = Derive(base, page);

  TLaidOutDocument doc;
  const double defW = MmToDots(setup.WidthMm > 0 ? setup.WidthMm : 210);
  const double defH = MmToDots(setup.HeightMm > 0 ? setup.HeightMm : 297);
  doc.Width = LenOr(page, "width", base, defW, defW);
  doc.Height = LenOr(page, "height", base, defH, defH);
  if (doc.Width <= 0) doc.Width = defW;
  if (doc.Height <= 0) doc.Height = defH;
  const double pad = LenOr(page, "padding", base, doc.Width, 0);
  const double pL = LenOr(page, "padding-left", base, doc.Width, pad);
  const double pR = LenOr(page, "padding-right", base, doc.Width, pad);
  const double pT = LenOr(page, "padding-top", base, doc.Height, pad);
  const double pB = LenOr(page, "padding-bottom", base, doc.Height, pad);
  const double contentW = std::max(1.0, doc.Width - pL - pR);

  TFlow flow;
  if (const TMarkupNode* body = root.Child("body")) Flow(*body, base, contentW, flow);
  MoveBands(flow.Bands, 0, pL);

  // Sections: the runs of bands between forced page breaks.
  std::vector<size_t> sectionOfBand(flow.Bands.size() + 1, 0);
  size_t section = 0;
  for (size_t i = 0; i < flow.Bands.size(); ++i) {
    sectionOfBand[i] = section;
    if (flow.Bands[i].ForcedBreak) ++section;
  }
  sectionOfBand[flow.Bands.size()] = section;
  doc.SectionItems.resize(section + 1);
  for (const TDeferred& d : flow.Absolutes) {
    auto items = Absolute(*d.Node, d.Style, doc.Width, doc.Height, false);
    auto& list = doc.SectionItems[sectionOfBand[d.BandIndex]];
    const std::string* pages = d.Node->Attr("pages");
    const bool following = pages && *pages == "following";
    for (TDrawItem& it : items) {
      it.FollowingPagesOnly = following;
      list.push_back(std::move(it));
    }
  }

  const double bottom = doc.Height - pB;
  std::vector<TBand>& bands = flow.Bands;
  size_t band = 0;
  for (size_t sec = 0; sec <= section; ++sec) {
    const size_t start = band;
    size_t end = start;
    while (end < bands.size() && !bands[end].ForcedBreak) ++end;
    band = end < bands.size() ? end + 1 : end;
    // First the page of each band (-1: a margin dropped at the top of a page), then the drawing.
    std::vector<int> pageOf(end - start, -1);
    std::vector<double> yOf(end - start, 0);
    std::vector<bool> opens(end - start, false);
    int page = -1;
    double y = pT;
    bool pageHasBands = false;
    size_t pageFirst = start;
    const auto newPage = [&] {
      ++page;
      y = pT;
      pageHasBands = false;
    };
    const auto place = [&](size_t i) {
      const TBand& b = bands[i];
      pageOf[i - start] = -1;
      if (b.Spacer && !pageHasBands) return;
      pageOf[i - start] = page;
      yOf[i - start] = y;
      opens[i - start] = !pageHasBands;
      if (!pageHasBands) pageFirst = i;
      y += b.Height;
      pageHasBands = pageHasBands || !b.Spacer;
    };
    for (size_t i = start; i < end; ++i) {
      const TBand& b = bands[i];
      if (b.Spacer && (page < 0 || !pageHasBands)) continue;
      if (page < 0) {
        newPage();
      } else if (pageHasBands && y + b.Height - b.Trailing > bottom + 0.01) {
        // A band kept with those before it takes them along, unless they began the page or the
        // whole group is taller than a page.
        size_t g = i;
        // A margin between a kept band and the one before it belongs to the group too.
        while (g > pageFirst && (bands[g].KeepWithPrevious || (bands[g].Spacer && bands[g + 1].KeepWithPrevious))) --g;
        double group = 0;
        for (size_t k = g; k <= i; ++k) group += bands[k].Height;
        newPage();
        if (g > pageFirst && g < i && group <= bottom - pT + 0.01)
          for (size_t k = g; k < i; ++k) place(k);
      }
      place(i);
    }
    const size_t first = doc.Pages.size();
    for (int p = 0; p <= page; ++p) doc.Pages.push_back({{}, static_cast<int>(sec)});
    for (size_t i = start; i < end; ++i) {
      if (pageOf[i - start] < 0) continue;
      TBand& b = bands[i];
      if (opens[i - start])
        for (TDrawItem& it : b.FirstOnPage) b.Items.push_back(std::move(it));
      auto& items = doc.Pages[first + static_cast<size_t>(pageOf[i - start])].Items;
      for (TDrawItem& it : b.Items) {
        it.Move(0, yOf[i - start]);
        items.push_back(std::move(it));
      }
    }
    if (doc.Pages.size() == first && !doc.SectionItems[sec].empty()) doc.Pages.push_back({{}, static_cast<int>(sec)});
  }
  if (doc.Pages.empty()) doc.Pages.push_back({{}, 0});
  // Each page's place in its section, and the section's pages.
  for (size_t p = 0, first = 0; p < doc.Pages.size(); ++p) {
    if (p > 0 && doc.Pages[p].Section != doc.Pages[p - 1].Section) first = p;
    doc.Pages[p].InSection = static_cast<int>(p - first);
    size_t end = p + 1;
    while (end < doc.Pages.size() && doc.Pages[end].Section == doc.Pages[p].Section) ++end;
    doc.Pages[p].SectionPages = static_cast<int>(end - first);
  }
  return doc;
}

} // namespace

TLaidOutDocument LayoutDocument(const TMarkupNode& root, const TPageSetup& setup, TFontCatalog& fonts) {
  return TLayoutEngine(fonts).Layout(root, setup);
}

} // namespace tvx::render
