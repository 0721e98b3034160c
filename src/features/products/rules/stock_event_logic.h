// The rules of the stock event editor without its controls: the quantity after a typed change,
// and the checks that write a new event (or only a stored event's description).
#pragma once

#include "core/basics/date_time.h"
#include "features/customers/rules/check_result.h"

#include <string>
#include <string_view>

namespace Qmdataspace {
class TStockItemEvent;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::products {

inline constexpr const char* kStockItemEventWndSection = "STOCKITEMEVENTWND";

// What the editor's controls hold: TimeFrame's date, EQuantityChange, EUpdatedQuantity and
// MDescription.
struct TStockEventEntries {
  TDateTime Date = 0;
  std::string Change;
  std::string Updated;
  std::string Description;
};

// A stored event: its change and quantity after it are fixed, only the description is edited.
bool IsStoredEvent(const Qmdataspace::TStockItemEvent& event);
// A change the user may give: empty (Save stays disabled) or a number as typed (TypedNumberDot).
bool IsQuantityChangeText(std::string_view text);
// The entries of the event; a new one shows no change and the quantity it holds.
TStockEventEntries LoadEventEntries(const Qmdataspace::TStockItemEvent& event);
// A new event's quantity after the change: the quantity before (what its updated quantity holds
// while it is edited) plus the typed change; empty for a change that reads as no number, which
// Save refuses.
std::string UpdatedQuantityText(const Qmdataspace::TStockItemEvent& event, std::string_view changeText);
// Save is offered once a change is typed.
bool CanSaveEvent(const TStockEventEntries& entries);
// For a new event: a change without a digit refused, the time the chosen day at the clock's time
// of day, a quantity below 0 only after the user confirms it, then the change and the quantity
// after it written; for every event the trimmed description. The failed check's control.
tvx::customers::TCheckResult ValidateEvent(Qmdataspace::TStockItemEvent& event, const TStockEventEntries& entries,
                                           TDateTime now, tvx::IPrompter& prompter);

} // namespace tvx::products
