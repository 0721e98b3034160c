// Fonts of the renderer: the face substitution table and text measuring at one fixed resolution.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <memory>
#include <string>
#include <unordered_map>

namespace tvx::render {

struct TFontSpec {
  std::string Face = "Times New Roman";
  double SizePt = 12;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;

  bool operator==(const TFontSpec&) const = default;
};

// Installs, once per process, the substitutions of the document fonts by the installed ones
// (Arial by Liberation Sans, Times by Liberation Serif, Courier by Liberation Mono, Tahoma and
// Verdana by DejaVu Sans).
void InstallFontSubstitutions();

// One font ready for measuring and drawing. Its size is a pixel size in layout dots (1200 dpi)
// and hinting is off, so its measures do not depend on the device drawn on later.
struct TMeasuredFont {
  QFont Font;
  QFontMetricsF Metrics;
  double Ascent;
  double Descent;
  double Height; // ascent + descent
  double SpaceWidth;

  explicit TMeasuredFont(const QFont& font);
  // The advance of a text, remembered per text (documents repeat their words and numbers).
  double Width(const QString& text) const;

private:
  mutable QHash<QString, double> FWidths;
};

// The fonts of one document, each made once.
class TFontCatalog {
public:
  const TMeasuredFont& Get(const TFontSpec& wanted);

private:
  struct THash {
    size_t operator()(const TFontSpec& s) const;
  };
  std::unordered_map<TFontSpec, std::unique_ptr<TMeasuredFont>, THash> FFonts;
};

} // namespace tvx::render
