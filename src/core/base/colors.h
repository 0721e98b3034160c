// Conversions between the platform colour value, the RGBQUAD of images and HTML colour texts.
#pragma once

#include "core/basics/port_registry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A colour as 0x00BBGGRR; a negative value names a system colour (0xFF000000 | index).
using TColor = int32_t;
// Blue in bits 0-7, green in 8-15, red in 16-23, a reserved byte in 24-31.
using TRGBQuad = uint32_t;

// System colours: 0xFF000000 with the index of the colour (window background 5, window text
// 8, button face 15, highlight 13, ...).
constexpr TColor kSystemColorFlag = static_cast<TColor>(0xFF000000u);
constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<uint32_t>(index)); }

// The current RGB value (0x00BBGGRR) of a system-colour index, the port under
// kSystemColorResolverPort (the windows may provide the desktop's palette); without it the classic
// defaults apply.
using TSystemColorResolver = std::function<TColor(int index)>;
inline constexpr tvx::TPortKey<TSystemColorResolver> kSystemColorResolverPort{"SystemColorResolver"};
// The colour as plain RGB: a system colour becomes its current value, the high byte is dropped.
TColor ResolveColor(TColor color);

TColor RGBQUADToColor(TRGBQuad quad);
TRGBQuad ColorToRGBQUAD(TColor color);
// "#" and two upper-case hexadecimal digits each for red, green and blue.
std::string RGBQUADToHTMLColor(TRGBQuad quad);
// A text of exactly 7 characters: red, green and blue from the pairs at characters 2-3, 4-5
// and 6-7, a pair that is not hexadecimal giving 0 (the first character is not checked); any
// other length gives 0 (black).
TRGBQuad HTMLColorToRGBQUAD(std::string_view text);
std::string ColorToHTMLColor(TColor color);
TColor HTMLColorToColor(std::string_view text);

// A darker shade of the same colour: each channel lowered by `ratio` per cent of itself.
TRGBQuad ImageLib_DarkenColor(TRGBQuad quad, uint32_t ratio);
