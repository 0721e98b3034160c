// The stock event editor's quantities and checks.
#include "features/products/rules/stock_event_logic.h"

#include "core/base/prompter.h"
#include "core/basics/ascii_text.h"
#include "core/data/product_quantity.h"
#include "core/data/stock.h"

#include <cmath>
#include <optional>

namespace tvx::products {

using Qmdataspace::TProductQuantity;
using Qmdataspace::TStockItemEvent;

namespace {

// The change as the user typed it: a number read by the typed-number reader, 0 while nothing is
// typed; none for a text that reads as no number.
std::optional<double> TypedChange(std::string_view text) {
  // Blank text counts as a change of 0, so an empty edit still shows the quantity the event holds
  // and not an empty text.
  if (TrimAsciiBlanks(text).empty()) return 0.0;
  TProductQuantity quantity;
  if (!quantity.TakeTyped(text, /*setDigits=*/false)) return std::nullopt;
  return quantity.Value.Value();
}

} // namespace

// The id alone does not decide: an event still marked as inserted is new whatever id it carries.
bool IsStoredEvent(const TStockItemEvent& event) { return event.Id() != 0 && !event.Inserted(); }

bool IsQuantityChangeText(std::string_view text) { return TypedChange(text).has_value(); }

TStockEventEntries LoadEventEntries(const TStockItemEvent& event) {
  TStockEventEntries entries;
  entries.Date = event.Time.Value();
  if (IsStoredEvent(event)) {
    entries.Change = event.Change()->ToText();
    entries.Updated = event.UpdatedQuantity()->ToText();
  } else {
    // An empty change adds 0, so a new event shows the quantity before the change, written the
    // same way as after typing.
    entries.Updated = UpdatedQuantityText(event, "");
  }
  entries.Description = event.Description.AsText();
  return entries;
}

std::string UpdatedQuantityText(const TStockItemEvent& event, std::string_view changeText) {
  const std::optional<double> change = TypedChange(changeText);
  if (!change) return {};
  TProductQuantity after;
  // The kind and decimals come from the event, so the sum is written like the quantity before it.
  // With 5 held and a change of -7 the value is -2; the event itself stays untouched.
  after.Decimal.SetValue(event.UpdatedQuantity()->Decimal.Value());
  after.Digits.SetValue(event.UpdatedQuantity()->Digits.Value());
  after.Value.SetValue(event.UpdatedQuantity()->Value.Value() + *change);
  return after.ToText();
}

// Only blank text is held back here; text that is no number passes and is refused by
// ValidateEvent.
bool CanSaveEvent(const TStockEventEntries& entries) { return !TrimAsciiBlanks(entries.Change).empty(); }

tvx::customers::TCheckResult ValidateEvent(TStockItemEvent& event, const TStockEventEntries& entries, TDateTime now,
                                           tvx::IPrompter& prompter) {
  if (!IsStoredEvent(event)) {
    // Text that reads as no number would be recorded as a change of 0.
    if (!IsQuantityChangeText(entries.Change)) {
      prompter.Error(kStockItemEventWndSection, "ErrorInvalidQuantityChange");
      return {"EQuantityChange"};
    }
    const double change = TypedChange(entries.Change).value_or(0);
    // Until the write below, the updated quantity is the quantity before the change, so this may
    // succeed only once for an event: a second pass would add the change again.
    const double after = event.UpdatedQuantity()->Value.Value() + change;
    if (after < 0 && !prompter.Ask(kStockItemEventWndSection, "NegativeQuantityPrompt")) return {"EQuantityChange"};
    // Whole days are the integer part and the time of day the fraction: a date of 45000 with a
    // clock at 45010.75 gives 45000.75. Nothing is written above this line, so a refused event
    // keeps its values.
    event.Time.SetValue(std::floor(entries.Date) + (now - std::floor(now)));
    if (!event.Change()->TakeTyped(entries.Change, /*setDigits=*/false)) event.Change()->Value.SetValue(0);
    event.UpdatedQuantity()->Value.SetValue(after);
  }
  event.Description.SetAsText(tvx::customers::Trimmed(entries.Description));
  return {};
}

} // namespace tvx::products
