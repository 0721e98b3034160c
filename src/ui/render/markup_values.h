// Value forms of the document markup: lengths with their units, percentages, angles, colours, switches.
#pragma once

#include <QColor>

#include <cstddef>
#include <optional>
#include <string_view>

namespace tvx::render {

// The layout works in dots of this resolution, whatever device the pages are drawn on later.
constexpr double kLayoutDpi = 1200.0;

constexpr double MmToDots(double mm) { return mm * kLayoutDpi / 25.4; }
constexpr double DotsToMm(double dots) { return dots * 25.4 / kLayoutDpi; }
constexpr double PtToDots(double pt) { return pt * kLayoutDpi / 72.0; }

enum class TUnit { None, Mm, Cm, Pt, Px, Ln, Percent, Deg };

struct TLength {
  double Value = 0;
  TUnit Unit = TUnit::None;
};

// "25mm", "-2.75ln", "3.703703703%", "270deg", "12"; nullopt for anything else.
std::optional<TLength> ParseLength(std::string_view text);

// What a relative length refers to.
struct TLengthBase {
  double LineHeight = 0; // dots of one line of the element's font ("ln")
  double Percent = 0;    // dots that 100% stands for
};

// A length in dots. A bare number counts as points when barePoints is set, as pixels otherwise;
// "px" is 1/96 inch.
double ToDots(const TLength& length, const TLengthBase& base, bool barePoints = false);

// A table holds at most this many columns; a markup whose table needs more is refused.
constexpr std::size_t kMaxTableColumns = 1000;

// A cell's "colspan" or "rowspan": the whole number at the start of the text (after blanks and
// an optional "+"), at least 1; no number counts as 1, and one above `limit` gives `limit`, so a
// span reaches the table's edge and never overflows.
std::size_t ParseSpan(std::string_view text, std::size_t limit);

// "#rrggbb", "#rgb" or a colour name ("gray", "ltgray", "dkgray", "black", ...); nullopt otherwise.
std::optional<QColor> ParseColor(std::string_view text);

// "on"/"off" (also "true"/"false", "yes"/"no", "1"/"0"); nullopt otherwise.
std::optional<bool> ParseSwitch(std::string_view text);

enum class THAlign { Left, Center, Right };
enum class TVAlign { Top, Middle, Bottom };
std::optional<THAlign> ParseHAlign(std::string_view text);
std::optional<TVAlign> ParseVAlign(std::string_view text);

} // namespace tvx::render
