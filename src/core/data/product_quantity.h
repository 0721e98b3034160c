// The quantity of a document line (TProductQuantity) and its text forms: decimal numbers, and
// durations written as hours and minutes.
#pragma once

#include "core/objects/data_object.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Qmdataspace {

// The text holds exactly one ":".
bool IsHoursMinutesText(std::string_view text);
// A decimal text by the regional settings, or "h:mm": the minutes carry into the hours ("1:75" is
// 2.25) and a leading "-" makes the whole duration negative ("-1:30" is -1.5).
double ParseQuantityText(std::string_view text);
// With `decimal` clear the value is a duration "h:mm" (minutes rounded, 60 carried into the hours,
// a leading "-" when negative). Otherwise digits -1 gives at most four decimals with trailing
// zeros cut, digits >= 0 exactly that many, grouped by thousands. `useUserLocale` takes the
// regional settings' separators, otherwise those of the active language.
std::string FormatQuantity(double value, int digits, bool useUserLocale, bool decimal);

class TProductQuantity : public TBasicDataObject {
public:
  // The owner deletes the quantity; `linkId` is the owner's property that holds its id.
  explicit TProductQuantity(TBasicDataObject* owner = nullptr, uint16_t linkId = 0);
  ~TProductQuantity() override;

  // The quantity's text with the separators of the active language and of the regional settings.
  virtual std::string ToLanguageText() const;
  virtual std::string ToText() const;
  // Takes the value of a typed text (ParseQuantityText); the decimal flag clears for an "h:mm"
  // text; the digits become those typed after the decimal separator with `setDigits`, else -1.
  virtual double FromText(std::string_view text, bool setDigits);
  // Takes a quantity the user typed into a cell or a field, read by the typed-number reader
  // (TypedNumberDot): a decimal quantity whose digits become those typed after the decimal
  // separator with `setDigits`, else -1. A text that reads as no number ("15.01.2026", "abc",
  // "1,2,3", "1:30") changes nothing: false.
  bool TakeTyped(std::string_view text, bool setDigits);

  TBooleanProperty Decimal{this, true, PRODUCTQUANTITY_DECIMAL};
  TDoubleProperty Value{this, 1.0, PRODUCTQUANTITY_VALUE};
  // -1: at most four decimals, trailing zeros cut.
  TIntegerProperty Digits{this, -1, PRODUCTQUANTITY_DIGITS, "QM251XAR13"};
};

} // namespace Qmdataspace
