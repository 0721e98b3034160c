// Fonts of the renderer: the face substitution table and text measuring at one fixed resolution.
#include "ui/render/font_catalog.h"

#include "ui/render/markup_values.h"

#include <cmath>
#include <functional>
#include <mutex>

namespace tvx::render {

namespace {

// Maps document fonts to installed ones and measures text at the layout resolution.
// TFontCatalog::Get looks a TFontSpec up in its hash map and, on a miss, installs the
// substitutions, builds a QFont and keeps a TMeasuredFont made from it. Text widths then come from
// that object, which caches them per text.
struct TSubstitution {
  const char* Family;
  const char* Installed;
};

// The one place where document font names meet the fonts installed with the program.
constexpr TSubstitution kSubstitutions[] = {
    {"Arial", "Liberation Sans"},   {"Helvetica", "Liberation Sans"},
    {"Times", "Liberation Serif"},  {"Times New Roman", "Liberation Serif"},
    {"Courier", "Liberation Mono"}, {"Courier New", "Liberation Mono"},
    {"Tahoma", "DejaVu Sans"},      {"Verdana", "DejaVu Sans"},
};

} // namespace

void InstallFontSubstitutions() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const auto& s : kSubstitutions)
      QFont::insertSubstitution(QString::fromLatin1(s.Family), QString::fromLatin1(s.Installed));
  });
}

// The initialisers rely on the declaration order in the header: Metrics must exist before the
// measures taken from it, and Ascent and Descent before Height.
TMeasuredFont::TMeasuredFont(const QFont& font)
    : Font(font), Metrics(font), Ascent(Metrics.ascent()), Descent(Metrics.descent()), Height(Ascent + Descent),
      SpaceWidth(Metrics.horizontalAdvance(QLatin1Char(' '))) {}

double TMeasuredFont::Width(const QString& text) const {
  auto it = FWidths.constFind(text);
  if (it != FWidths.constEnd()) return *it;
  const double w = Metrics.horizontalAdvance(text);
  // Texts over 64 UTF-16 units, and new ones once 100000 are stored, are measured on each call,
  // which bounds the memory.
  if (text.size() <= 64 && FWidths.size() < 100000) FWidths.insert(text, w);
  return w;
}

size_t TFontCatalog::THash::operator()(const TFontSpec& s) const {
  size_t h = std::hash<std::string>()(s.Face);
  h = h * 31 + std::hash<double>()(s.SizePt);
  // Multiplying by 8 frees the low three bits for the flags: bold with underline adds 5.
  return h * 8 + (s.Bold ? 1 : 0) + (s.Italic ? 2 : 0) + (s.Underline ? 4 : 0);
}

const TMeasuredFont& TFontCatalog::Get(const TFontSpec& wanted) {
  auto it = FFonts.find(wanted);
  if (it != FFonts.end()) return *it->second;
  InstallFontSubstitutions();
  QFont font(QString::fromStdString(wanted.Face));
  // At 1200 dpi a 12 pt font becomes 200 pixels; the minimum of 1 is there because Qt rejects
  // sizes of zero or less.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(PtToDots(wanted.SizePt)))));
  font.setBold(wanted.Bold);
  font.setItalic(wanted.Italic);
  font.setUnderline(wanted.Underline);
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::ForceOutline));
  auto& slot = FFonts[wanted];
  slot = std::make_unique<TMeasuredFont>(font);
  return *slot;
}

} // namespace tvx::render
