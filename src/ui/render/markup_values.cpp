// Value forms of the document markup: lengths with their units, percentages, angles, colours, switches.
#include "ui/render/markup_values.h"

#include "core/basics/ascii_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace tvx::render {

namespace {

std::string LowerTrim(std::string_view s) {
  return LowerAscii(TrimIf(s, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }));
}

struct TUnitName {
  std::string_view Name;
  TUnit Unit;
};
constexpr TUnitName kUnits[] = {{"mm", TUnit::Mm}, {"cm", TUnit::Cm},     {"pt", TUnit::Pt},   {"px", TUnit::Px},
                                {"ln", TUnit::Ln}, {"%", TUnit::Percent}, {"deg", TUnit::Deg}, {"", TUnit::None}};

struct TColorName {
  std::string_view Name;
  unsigned Rgb;
};
constexpr TColorName kColors[] = {
    {"black", 0x000000},    {"white", 0xffffff},     {"gray", 0x808080},    {"grey", 0x808080},   {"ltgray", 0xc0c0c0},
    {"ltgrey", 0xc0c0c0},   {"lightgray", 0xd3d3d3}, {"silver", 0xc0c0c0},  {"dkgray", 0x808080}, {"dkgrey", 0x808080},
    {"darkgray", 0xa9a9a9}, {"red", 0xff0000},       {"green", 0x008000},   {"lime", 0x00ff00},   {"blue", 0x0000ff},
    {"navy", 0x000080},     {"yellow", 0xffff00},    {"maroon", 0x800000},  {"olive", 0x808000},  {"purple", 0x800080},
    {"teal", 0x008080},     {"aqua", 0x00ffff},      {"fuchsia", 0xff00ff}, {"orange", 0xffa500},
};

} // namespace

std::size_t ParseSpan(std::string_view text, std::size_t limit) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  std::size_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<std::size_t>(text[i] - '0');
    if (value >= limit) return std::max<std::size_t>(limit, 1);
  }
  return std::clamp<std::size_t>(value, 1, std::max<std::size_t>(limit, 1));
}

std::optional<TLength> ParseLength(std::string_view text) {
  const std::string s = LowerTrim(text);
  if (s.empty()) return std::nullopt;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if (*first == '+') ++first;
  double value = 0;
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed); // untyped: a layout's markup
  if (ec != std::errc() || end == first) return std::nullopt;
  std::string_view unit(end, static_cast<size_t>(last - end));
  while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
  for (const auto& u : kUnits)
    if (u.Name == unit) return TLength{value, u.Unit};
  return std::nullopt;
}

double ToDots(const TLength& length, const TLengthBase& base, bool barePoints) {
  switch (length.Unit) {
  case TUnit::Mm: return MmToDots(length.Value);
  case TUnit::Cm: return MmToDots(length.Value * 10);
  case TUnit::Pt: return PtToDots(length.Value);
  case TUnit::Px: return length.Value * kLayoutDpi / 96.0;
  case TUnit::Ln: return length.Value * base.LineHeight;
  case TUnit::Percent: return length.Value * base.Percent / 100.0;
  case TUnit::Deg: return 0;
  case TUnit::None: return barePoints ? PtToDots(length.Value) : length.Value * kLayoutDpi / 96.0;
  }
  return 0;
}

std::optional<QColor> ParseColor(std::string_view text) {
  const std::string s = LowerTrim(text);
  if (s.size() == 7 && s[0] == '#') {
    unsigned rgb = 0;
    auto [end, ec] = std::from_chars(s.data() + 1, s.data() + 7, rgb, 16); // untyped: a layout's colour
    if (ec != std::errc() || end != s.data() + 7) return std::nullopt;
    return QColor::fromRgb(static_cast<QRgb>(rgb));
  }
  if (s.size() == 4 && s[0] == '#') {
    unsigned rgb = 0;
    auto [end, ec] = std::from_chars(s.data() + 1, s.data() + 4, rgb, 16); // untyped: a layout's colour
    if (ec != std::errc() || end != s.data() + 4) return std::nullopt;
    const int r = (rgb >> 8) & 0xF, g = (rgb >> 4) & 0xF, b = rgb & 0xF;
    return QColor(r * 17, g * 17, b * 17);
  }
  for (const auto& c : kColors)
    if (c.Name == s) return QColor::fromRgb(static_cast<QRgb>(c.Rgb));
  return std::nullopt;
}

std::optional<bool> ParseSwitch(std::string_view text) {
  const std::string s = LowerTrim(text);
  if (s == "on" || s == "true" || s == "yes" || s == "1") return true;
  if (s == "off" || s == "false" || s == "no" || s == "0") return false;
  return std::nullopt;
}

std::optional<THAlign> ParseHAlign(std::string_view text) {
  const std::string s = LowerTrim(text);
  if (s == "left") return THAlign::Left;
  if (s == "center" || s == "centre" || s == "middle") return THAlign::Center;
  if (s == "right") return THAlign::Right;
  return std::nullopt;
}

std::optional<TVAlign> ParseVAlign(std::string_view text) {
  const std::string s = LowerTrim(text);
  if (s == "top") return TVAlign::Top;
  if (s == "middle" || s == "center" || s == "centre") return TVAlign::Middle;
  if (s == "bottom") return TVAlign::Bottom;
  return std::nullopt;
}

} // namespace tvx::render
