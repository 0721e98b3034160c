// Whether a document's lines make totals the program can hold, and the line with which they stop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class TBasicObjectList;

namespace Qmdataspace {

// The totals of the lines of an invoice, a correcting invoice or a gross-only document can be
// held (TInvoiceTotals::Held, TGrossOnlyRecordsListBase::HeldGrossValue); true for another list.
bool LineTotalsHeld(const TBasicObjectList& lines);

// The first line, among those not marked deleted in list order, whose values or whose sum with the
// lines before it cannot be held: its position in the list and its name. None when the totals are
// held.
struct TLineNotHeld {
  uint32_t Index = 0;
  std::string Name;
};
std::optional<TLineNotHeld> FirstLineNotHeld(const TBasicObjectList& lines);

} // namespace Qmdataspace
