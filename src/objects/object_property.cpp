// The fixed-width property kinds: boolean, integers, byte, double, currency, dates and times.
#include "objects/object_property.h"

#include "base/locale_conv.h"
#include "objects/binary_stream.h"
#include "objects/data_object.h"
#include "objects/neutral_text.h"
#include "objects/object_exceptions.h"
#include "objects/property_kind.h"

#include <bit>
#include <cmath>

using tvx::neutral_text::IsValidDateTimeValue;

namespace {

// A day count that no date can have is written as the empty date.
TDateTime Writable(TDateTime value) { return IsValidDateTimeValue(value) ? value : EmptyDateTime; }

} // namespace

// The base constructor only records the id's metadata and leaves the owner unused. The kinds below
// append themselves from their own constructor bodies, so the owner is handed a property whose
// value is already set.
TObjectProperty::TObjectProperty(TBasicDataObject*, uint16_t id, int typeCode, std::string_view sinceStorage,
                                 std::string_view sinceProtocol)
    : FId(id) {
  TObjectPropertiesIndex::Instance().Register(id, typeCode, sinceStorage, sinceProtocol);
}

// A null owner is allowed and leaves the property in no object's list. If this were called from
// the base constructor instead, a virtual call on the property would not yet reach the derived
// class.
void TObjectProperty::RegisterWithOwner(TBasicDataObject* owner) {
  if (owner) owner->AppendNewProperty(this);
}

// --- boolean

TBooleanProperty::TBooleanProperty(TBasicDataObject* owner, bool defaultValue, uint16_t id,
                                   std::string_view sinceStorage, std::string_view sinceProtocol)
    : TObjectProperty(owner, id, ctBoolean, sinceStorage, sinceProtocol), FValue(defaultValue ? 1 : 0) {
  RegisterWithOwner(owner);
}

std::string TBooleanProperty::AsText() const { return std::to_string(FValue); }

// The text is read as a number, so any number other than 0 gives true, 2 as well as 1.
void TBooleanProperty::SetAsText(std::string_view text) { SetValue(StrToIntSafe(text) != 0); }

void TBooleanProperty::SetValue(bool value) {
  // Changing runs before the store, so FValue still holds the old value during the call; the other
  // setters here that call it keep this order.
  Changing(&value);
  FValue = value ? 1 : 0;
}

void TBooleanProperty::WriteToStream(TBinaryWriter& stream) const { stream.WriteU8(FValue); }

void TBooleanProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  // When the stream does not hold this property, nothing may be consumed, or the fields after it
  // would be read from the wrong place. FValue then keeps what it had, which for a newly built
  // property is the default.
  if (StreamHolds(streamTag)) FValue = stream.ReadU8();
}

// The same kind is copied raw, without Changing or a trip through text; another kind is turned
// into text and parsed by SetAsText, with that method's conversions. The integer, byte, double and
// currency kinds follow the same pattern.
void TBooleanProperty::Assign(const TObjectProperty& other) {
  if (auto* same = SameKindAs<TBooleanProperty>(*this, other))
    FValue = same->FValue;
  else
    SetAsText(other.AsText());
}

// --- integer

TIntegerProperty::TIntegerProperty(TBasicDataObject* owner, int32_t defaultValue, uint16_t id,
                                   std::string_view sinceStorage, std::string_view sinceProtocol)
    : TObjectProperty(owner, id, ctInteger, sinceStorage, sinceProtocol), FValue(defaultValue) {
  RegisterWithOwner(owner);
}

std::string TIntegerProperty::AsText() const { return std::to_string(FValue); }

void TIntegerProperty::SetAsText(std::string_view text) { SetValue(StrToIntSafe(text)); }

void TIntegerProperty::WriteToStream(TBinaryWriter& stream) const { stream.WriteI32(FValue); }

void TIntegerProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  if (StreamHolds(streamTag)) FValue = stream.ReadI32();
}

void TIntegerProperty::Assign(const TObjectProperty& other) {
  if (auto* same = SameKindAs<TIntegerProperty>(*this, other))
    FValue = same->FValue;
  else
    SetAsText(other.AsText());
}

// --- unsigned integer

TUnsignedIntegerProperty::TUnsignedIntegerProperty(TBasicDataObject* owner, uint32_t defaultValue, uint16_t id,
                                                   std::string_view sinceStorage, std::string_view sinceProtocol)
    : TObjectProperty(owner, id, ctUnsigned, sinceStorage, sinceProtocol), FValue(defaultValue) {
  RegisterWithOwner(owner);
}

std::string TUnsignedIntegerProperty::AsText() const { return std::to_string(FValue); }

// The number is parsed as signed and then converted modulo 2^32: a parsed -1 becomes 4294967295.
void TUnsignedIntegerProperty::SetAsText(std::string_view text) { SetValue(static_cast<uint32_t>(StrToIntSafe(text))); }

void TUnsignedIntegerProperty::SetValue(uint32_t value) {
  Changing(&value);
  FValue = value;
}

void TUnsignedIntegerProperty::WriteToStream(TBinaryWriter& stream) const { stream.WriteU32(FValue); }

void TUnsignedIntegerProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  if (StreamHolds(streamTag)) FValue = stream.ReadU32();
}

void TUnsignedIntegerProperty::Assign(const TObjectProperty& other) {
  if (auto* same = SameKindAs<TUnsignedIntegerProperty>(*this, other))
    FValue = same->FValue;
  else
    SetAsText(other.AsText());
}

// --- byte

TByteProperty::TByteProperty(TBasicDataObject* owner, uint8_t defaultValue, uint16_t id, std::string_view sinceStorage,
                             std::string_view sinceProtocol)
    : TObjectProperty(owner, id, ctByte, sinceStorage, sinceProtocol), FValue(defaultValue) {
  RegisterWithOwner(owner);
}

std::string TByteProperty::AsText() const { return std::to_string(FValue); }

void TByteProperty::SetAsText(std::string_view text) {
  // Only the low eight bits are kept, so a large number wraps and does not stop at 255: a parsed
  // 300 is 0x12C and gives 0x2C, which is 44, and -1 gives 255.
  SetValue(static_cast<uint8_t>(static_cast<uint32_t>(StrToIntSafe(text)) & 0xFF));
}

void TByteProperty::WriteToStream(TBinaryWriter& stream) const { stream.WriteU8(FValue); }

void TByteProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  if (StreamHolds(streamTag)) FValue = stream.ReadU8();
}

void TByteProperty::Assign(const TObjectProperty& other) {
  if (auto* same = SameKindAs<TByteProperty>(*this, other))
    FValue = same->FValue;
  else
    SetAsText(other.AsText());
}

// --- double

TDoubleProperty::TDoubleProperty(TBasicDataObject* owner, double defaultValue, uint16_t id,
                                 std::string_view sinceStorage, std::string_view sinceProtocol)
    : TObjectProperty(owner, id, ctDouble, sinceStorage, sinceProtocol), FValue(defaultValue) {
  RegisterWithOwner(owner);
}

std::string TDoubleProperty::AsText() const { return FormatFloatDigits(FValue, -1); }

void TDoubleProperty::SetAsText(std::string_view text) { SetValue(ParseFloatDot(text)); }

void TDoubleProperty::SetValue(double value) {
  Changing(&value);
  FValue = value;
}

void TDoubleProperty::WriteToStream(TBinaryWriter& stream) const { stream.WriteDouble(FValue); }

void TDoubleProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  if (StreamHolds(streamTag)) FValue = stream.ReadDouble();
}

// Copying the double itself keeps its exact value; the text path depends on how FormatFloatDigits
// and ParseFloatDot round.
void TDoubleProperty::Assign(const TObjectProperty& other) {
  if (auto* same = SameKindAs<TDoubleProperty>(*this, other))
    FValue = same->FValue;
  else
    SetAsText(other.AsText());
}

void TDoubleProperty::Round(int decimals) { FValue = RoundToDecimals(FValue, decimals); }

// --- currency

TCurrencyProperty::TCurrencyProperty(TBasicDataObject* owner, Currency defaultValue, uint16_t id,
                                     std::string_view sinceStorage, std::string_view sinceProtocol)
    : TObjectProperty(owner, id, ctCurrency, sinceStorage, sinceProtocol), FValue(defaultValue) {
  RegisterWithOwner(owner);
}

std::string TCurrencyProperty::AsText() const {
  // Raw counts units of 1/10 000, so raw 12345 is handed on as 1.2345. The casts keep this from
  // being an integer division, which would drop the fraction.
  return FormatFloatDigits(static_cast<double>(FValue.Raw()) / static_cast<double>(Currency::Scale), -1);
}

void TCurrencyProperty::SetAsText(std::string_view text) {
  // The value times 10 000 in extended precision, to the nearest unit with ties to even.
  SetValue(Currency(static_cast<long double>(ParseFloatDot(text))));
}

void TCurrencyProperty::SetValue(Currency value) {
  Changing(&value);
  FValue = value;
}

// The stream carries the raw 64-bit unit count, so no floating-point rounding is involved.
// ReadFromStream has to use FromRaw for the same reason: the count is already scaled.
void TCurrencyProperty::WriteToStream(TBinaryWriter& stream) const { stream.WriteI64(FValue.Raw()); }

void TCurrencyProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  if (StreamHolds(streamTag)) FValue = Currency::FromRaw(stream.ReadI64());
}

void TCurrencyProperty::Assign(const TObjectProperty& other) {
  if (auto* same = SameKindAs<TCurrencyProperty>(*this, other))
    FValue = same->FValue;
  else
    SetAsText(other.AsText());
}

void TCurrencyProperty::Round(int decimals) {
  // The amount is rounded as a double and then scaled back to whole units: raw 12345 with 2
  // decimals is 1.2345, becomes 1.23 and is stored as raw 12300. The conversion back goes to the
  // nearest unit, which absorbs the binary error of 1.23.
  const double rounded = RoundToDecimals(static_cast<double>(FValue.Raw()) / Currency::Scale, decimals);
  FValue = Currency(static_cast<long double>(rounded));
}

// --- dates and times

void TDateTimeValueProperty::WriteToStream(TBinaryWriter& stream) const { stream.WriteDouble(FValue); }

void TDateTimeValueProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  if (!StreamHolds(streamTag)) return;
  TDateTime value = stream.ReadDouble();
  // No program writes a day count outside the years 1..9999: such a value is damage.
  if (!IsValidDateTimeValue(value)) throw ECorruptedStorage();
  // Normalizing comes after the range check, so it works only on a day count that a date can have,
  // and before the store, so that FValue takes its outcome.
  NormalizeValue(value);
  FValue = value;
}

// The exact class is required here, unlike in SameKindAs: the date-time, date and time kinds share
// this method, and a cast to their common base would succeed between them. A raw copy could then
// put a time of day into a date, so differing kinds go through text.
void TDateTimeValueProperty::Assign(const TObjectProperty& other) {
  if (typeid(other) == typeid(*this))
    FValue = static_cast<const TDateTimeValueProperty&>(other).FValue;
  else
    SetAsText(other.AsText());
}

std::string TDateTimeValueProperty::Format(std::string_view format) const {
  return tvx::neutral_text::FormatDateTime(format, FValue);
}

TDateTimeProperty::TDateTimeProperty(TBasicDataObject* owner, TDateTime defaultValue, uint16_t id,
                                     std::string_view sinceStorage, std::string_view sinceProtocol)
    : TDateTimeValueProperty(owner, id, ctDateTime, sinceStorage, sinceProtocol) {
  FValue = defaultValue;
  RegisterWithOwner(owner);
}

// Writable replaces an out-of-range value only in the text; FValue itself stays as it is.
std::string TDateTimeProperty::AsText() const { return DateTimeToIsoStr(Writable(FValue)); }

void TDateTimeProperty::SetAsText(std::string_view text) { SetValue(IsoStrToDateTime(text)); }

TDateProperty::TDateProperty(TBasicDataObject* owner, TDateTime defaultValue, uint16_t id,
                             std::string_view sinceStorage, std::string_view sinceProtocol)
    : TDateTimeValueProperty(owner, id, ctDate, sinceStorage, sinceProtocol) {
  FValue = TruncToDate(defaultValue);
  RegisterWithOwner(owner);
}

std::string TDateProperty::AsText() const { return DateToIsoStr(Writable(FValue)); }

void TDateProperty::SetAsText(std::string_view text) { SetValue(IsoStrToDate(text)); }

TDateTime TDateProperty::TruncToDate(TDateTime t) const {
  if (!IsValidDateTimeValue(t)) return EmptyDate;
  // A whole day count is a date already (+ 0.0 turns -0 into the 0 that encoding gives).
  if (t == std::trunc(t)) return t + 0.0;
  // A value with a time part is split into year, month and day and built again from these alone:
  // 45000.75 gives 45000. Should encoding fail, the empty date is returned.
  const TDateParts d = DecodeDate(t);
  TDateTime result = EmptyDate;
  return TryEncodeDate(d.Year, d.Month, d.Day, result) ? result : EmptyDate;
}

void TDateProperty::SetValue(TDateTime value) {
  Normalize(value);
  FValue = value;
}

TTimeProperty::TTimeProperty(TBasicDataObject* owner, TDateTime defaultValue, uint16_t id,
                             std::string_view sinceStorage, std::string_view sinceProtocol)
    : TDateTimeValueProperty(owner, id, ctTime, sinceStorage, sinceProtocol) {
  FValue = TruncToTime(defaultValue);
  RegisterWithOwner(owner);
}

std::string TTimeProperty::AsText() const { return TimeToIsoStr(Writable(FValue)); }

void TTimeProperty::SetAsText(std::string_view text) { SetValue(IsoStrToTime(text)); }

// The date is dropped by decoding to hour, minute, second and millisecond and encoding these
// alone: 45000.75 is 18:00 and gives 0.75. Anything finer than a millisecond is lost on the way,
// and an out-of-range value gives EmptyDateTime.
TDateTime TTimeProperty::TruncToTime(TDateTime t) const {
  // A store holds few distinct times of day, and a load truncates them one after another: the
  // last value and its result are kept, so a repeated value is not decoded and encoded again.
  struct TLastTruncation {
    uint64_t Bits;
    TDateTime Result;
  };
  // Each thread has its own entry, so no lock is needed. The starting key 0 never causes a hit,
  // since zero bits return before the key is compared.
  thread_local TLastTruncation last{0, EmptyDateTime};
  // The key is the bit pattern, not the number: a NaN, unequal even to itself, can still be found
  // again, and -0 is not taken for 0.
  const uint64_t bits = std::bit_cast<uint64_t>(t);
  // Midnight (every new property's default) is a time of day already.
  if (bits == 0) return t;
  if (bits == last.Bits) return last.Result;
  TDateTime result = EmptyDateTime;
  if (IsValidDateTimeValue(t)) {
    const TTimeParts p = DecodeTime(t);
    if (!TryEncodeTime(p.Hour, p.Minute, p.Second, p.MSec, result)) result = EmptyDateTime;
  }
  last = {bits, result};
  return result;
}

void TTimeProperty::SetValue(TDateTime value) {
  Normalize(value);
  FValue = value;
}
