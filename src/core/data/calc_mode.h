// How a document's amounts are calculated (BASICINVOICEDATA_CALC_MODE and the other documents'
// calculation modes): from the net prices, from the gross prices, or line by line as each line's
// calc-by says. The numbers are stored and never change.
#pragma once

#include <cstdint>

namespace Qmdataspace {

enum class TCalcMode : uint32_t {
  icmNone = 0, // what a document without a part that has a mode answers
  icmFromNet = 1,
  icmFromGross = 2,
  icmMixed = 3,
};
using enum TCalcMode;

// The stored number of a mode; the mode of a stored number (any number is taken).
constexpr uint32_t ToNumber(TCalcMode mode) { return static_cast<uint32_t>(mode); }
constexpr TCalcMode CalcModeOf(uint32_t number) { return static_cast<TCalcMode>(number); }

} // namespace Qmdataspace
