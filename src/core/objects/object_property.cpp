// The base's operations dispatched over the kinds, and the fixed-width property kinds: boolean,
// integers, byte, double, currency, dates and times.
#include "core/objects/object_property.h"

#include "core/base/locale_conv.h"
#include "core/objects/binary_stream.h"
#include "core/objects/data_object.h"
#include "core/objects/neutral_text.h"
#include "core/objects/object_exceptions.h"

#include <bit>
#include <cmath>
#include <type_traits>

using tvx::neutral_text::IsValidDateTimeValue;

namespace {

// A day count that no date can have is written as the empty date.
TDateTime Writable(TDateTime value) { return IsValidDateTimeValue(value) ? value : EmptyDateTime; }

// What a property costs: its id, its kind and its value, with no pointer beside them and no
// padding; each one follows the one before it directly.
static_assert(sizeof(TBooleanProperty) == 4 && sizeof(TByteProperty) == 4);
// Two bytes of id, one of kind and four of value make 7; the eight-byte values below make 11.
static_assert(sizeof(TIntegerProperty) == 7 && sizeof(TUnsignedIntegerProperty) == 7);
static_assert(sizeof(TDoubleProperty) == 11 && sizeof(TCurrencyProperty) == 11);
static_assert(sizeof(TDateTimeProperty) == 11 && sizeof(TDateProperty) == 11 && sizeof(TTimeProperty) == 11);
static_assert(sizeof(TVarcharProperty) == 11 && sizeof(TTextProperty) == 11);
// Alignment 1 lets a property of 7 or 11 bytes start at any address, right behind its neighbour. A
// field that needs alignment of its own would break this.
static_assert(alignof(THookedDoubleProperty) == 1 && alignof(TTextProperty) == 1);
// A virtual function would add a table pointer to every property. For this reason the kind byte
// selects the class in WithKindClass.
static_assert(!std::is_polymorphic_v<TObjectProperty> && !std::is_polymorphic_v<TTextProperty>);

// Carries the constness of the property over to the class it is cast to, so one dispatcher serves
// reading and writing operations.
template <typename TClass, typename TProperty>
using TLike = std::conditional_t<std::is_const_v<TProperty>, const TClass, TClass>;

// The class declaring a member function.
template <typename TMember>
struct TDeclaringClass;
// Two forms are needed because constness is part of a member function's type. Since C++17 noexcept
// is too, so an operation declared noexcept would match neither form and fail to compile.
template <typename R, typename C, typename... A>
struct TDeclaringClass<R (C::*)(A...)> {
  using Type = C;
};
template <typename R, typename C, typename... A>
struct TDeclaringClass<R (C::*)(A...) const> {
  using Type = C;
};
// A pointer to an inherited member has the type of the class that declares it, not of the class
// named. Naming AsText through a kind that lacks its own thus yields TObjectProperty and gives
// false; a shared base between the two, such as TDateTimeValueProperty, is accepted.
template <auto Member>
constexpr bool kDeclaredByAKind = !std::is_same_v<typename TDeclaringClass<decltype(Member)>::Type, TObjectProperty>;

// The operations a kind's class must give itself, so that the dispatch does not reach the base's
// dispatching ones again.
template <typename TClass>
constexpr bool kGivesItsOperations = kDeclaredByAKind<&TClass::AsText>&& kDeclaredByAKind<&TClass::SetAsText>&&
    kDeclaredByAKind<&TClass::WriteToStream>&& kDeclaredByAKind<&TClass::ReadFromStream>&&
        kDeclaredByAKind<&TClass::Assign>&& kDeclaredByAKind<&TClass::Clear>;

// Calls `operation` with the property as the class of its kind (a hooked kind as its plain class,
// whose setters find the hook by the kind).
template <typename TProperty, typename F>
decltype(auto) WithKindClass(TProperty& property, F&& operation) {
  // The cast relies on the kind byte matching the object's real class. A new kind needs its case
  // in the switch below, since a kind without one reaches the unreachable mark, which is undefined
  // behaviour.
  const auto as = [&]<typename TClass>(std::type_identity<TClass>) -> decltype(auto) {
    static_assert(kGivesItsOperations<TClass>);
    return operation(static_cast<TLike<TClass, TProperty>&>(property));
  };
  switch (property.Kind()) {
  case TPropertyKind::Boolean:
  case TPropertyKind::HookedBoolean: return as(std::type_identity<TBooleanProperty>());
  case TPropertyKind::Integer: return as(std::type_identity<TIntegerProperty>());
  case TPropertyKind::Unsigned:
  case TPropertyKind::HookedUnsigned: return as(std::type_identity<TUnsignedIntegerProperty>());
  case TPropertyKind::Byte: return as(std::type_identity<TByteProperty>());
  case TPropertyKind::Double:
  case TPropertyKind::HookedDouble: return as(std::type_identity<TDoubleProperty>());
  case TPropertyKind::Currency:
  case TPropertyKind::HookedCurrency: return as(std::type_identity<TCurrencyProperty>());
  case TPropertyKind::DateTime: return as(std::type_identity<TDateTimeProperty>());
  case TPropertyKind::Date: return as(std::type_identity<TDateProperty>());
  case TPropertyKind::Time: return as(std::type_identity<TTimeProperty>());
  case TPropertyKind::Varchar: return as(std::type_identity<TVarcharProperty>());
  case TPropertyKind::Text: return as(std::type_identity<TTextProperty>());
  }
  // Only the constructors set a kind, each one of the above.
  __builtin_unreachable();
}

// A setter's new value passed to the hook of a property of the hooked kind THooked.
template <typename THooked, typename T>
void PassToHook(const TObjectProperty& property, T* value) {
  // The kind must be checked before the cast, as a plain property has no OnChange member behind
  // its value. The hook gets a pointer to the setter's local value and can alter it before it is
  // stored.
  if (property.Kind() != THooked::kKind) return;
  if (const auto& hook = static_cast<const THooked&>(property).OnChange) hook(value);
}

} // namespace

// The owner is not used here: this records the id with its type code and versions in the shared
// index. Joining the owner is left to RegisterWithOwner.
TObjectProperty::TObjectProperty(TBasicDataObject*, uint16_t id, TPropertyKind kind, int typeCode,
                                 std::string_view sinceStorage, std::string_view sinceProtocol)
    : FId(id), FKind(kind) {
  TObjectPropertiesIndex::Instance().Register(id, typeCode, sinceStorage, sinceProtocol);
}

// The constructors below call this from their bodies, when kind and value are set, so the owner is
// not handed a half-built property. A null owner gives a property that stands alone.
void TObjectProperty::RegisterWithOwner(TBasicDataObject* owner) {
  if (owner) owner->AppendNewProperty(this);
}

std::string TObjectProperty::AsText() const {
  // Inside the lambda p has the class of the kind, so the call reaches the function that hides
  // this one. The five operations below work the same way.
  return WithKindClass(*this, [](const auto& p) { return p.AsText(); });
}

void TObjectProperty::SetAsText(std::string_view text) {
  WithKindClass(*this, [text](auto& p) { p.SetAsText(text); });
}

void TObjectProperty::WriteToStream(TBinaryWriter& stream) const {
  WithKindClass(*this, [&stream](const auto& p) { p.WriteToStream(stream); });
}

void TObjectProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  WithKindClass(*this, [&stream, streamTag](auto& p) { p.ReadFromStream(stream, streamTag); });
}

void TObjectProperty::Assign(const TObjectProperty& other) {
  WithKindClass(*this, [&other](auto& p) { p.Assign(other); });
}

void TObjectProperty::Clear() {
  WithKindClass(*this, [](auto& p) { p.Clear(); });
}

// --- boolean

TBooleanProperty::TBooleanProperty(TBasicDataObject* owner, bool defaultValue, uint16_t id,
                                   std::string_view sinceStorage, std::string_view sinceProtocol)
    : TObjectProperty(owner, id, TPropertyKind::Boolean, ctBoolean, sinceStorage, sinceProtocol),
      FValue(defaultValue ? 1 : 0) {
  RegisterWithOwner(owner);
}

std::string TBooleanProperty::AsText() const { return std::to_string(FValue); }

// Goes through a number, so a text of 2 gives true and is stored as 1.
void TBooleanProperty::SetAsText(std::string_view text) { SetValue(StrToIntSafe(text) != 0); }

void TBooleanProperty::SetValue(bool value) {
  // The hook runs before the store, so FValue still holds the old value during the call and the
  // value the hook leaves is the one kept.
  Changing(&value);
  FValue = value ? 1 : 0;
}

void TBooleanProperty::Changing(bool* value) const { PassToHook<THookedBooleanProperty>(*this, value); }

void TBooleanProperty::WriteToStream(TBinaryWriter& stream) const { stream.WriteU8(FValue); }

void TBooleanProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  // When the stream's version does not hold this property, no byte is consumed and the present
  // value stays. Reading without this test would shift everything that follows. The byte is stored
  // directly, without calling the hook.
  if (StreamHolds(streamTag)) FValue = stream.ReadU8();
}

void TBooleanProperty::Assign(const TObjectProperty& other) {
  // The same kind is copied directly and past the hook; another kind goes through text and
  // SetAsText, which does call the hook of a hooked property.
  if (auto* same = PropertyCast<TBooleanProperty>(&other))
    FValue = same->FValue;
  else
    SetAsText(other.AsText());
}

// --- integer

TIntegerProperty::TIntegerProperty(TBasicDataObject* owner, int32_t defaultValue, uint16_t id,
                                   std::string_view sinceStorage, std::string_view sinceProtocol)
    : TObjectProperty(owner, id, TPropertyKind::Integer, ctInteger, sinceStorage, sinceProtocol), FValue(defaultValue) {
  RegisterWithOwner(owner);
}

std::string TIntegerProperty::AsText() const { return std::to_string(FValue.Get()); }

void TIntegerProperty::SetAsText(std::string_view text) { SetValue(StrToIntSafe(text)); }

void TIntegerProperty::WriteToStream(TBinaryWriter& stream) const { stream.WriteI32(FValue); }

void TIntegerProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  if (StreamHolds(streamTag)) FValue = stream.ReadI32();
}

// Between different kinds the text form is the common ground, so this class needs no knowledge of
// the others.
void TIntegerProperty::Assign(const TObjectProperty& other) {
  if (auto* same = PropertyCast<TIntegerProperty>(&other))
    FValue = same->FValue;
  else
    SetAsText(other.AsText());
}

// --- unsigned integer

TUnsignedIntegerProperty::TUnsignedIntegerProperty(TBasicDataObject* owner, uint32_t defaultValue, uint16_t id,
                                                   std::string_view sinceStorage, std::string_view sinceProtocol)
    : TObjectProperty(owner, id, TPropertyKind::Unsigned, ctUnsigned, sinceStorage, sinceProtocol),
      FValue(defaultValue) {
  RegisterWithOwner(owner);
}

std::string TUnsignedIntegerProperty::AsText() const { return std::to_string(FValue.Get()); }

// Parsed as a signed number and then converted, so a parsed -1 becomes 4294967295.
void TUnsignedIntegerProperty::SetAsText(std::string_view text) { SetValue(static_cast<uint32_t>(StrToIntSafe(text))); }

void TUnsignedIntegerProperty::SetValue(uint32_t value) {
  Changing(&value);
  FValue = value;
}

// Does nothing for the plain kind: PassToHook compares the kind byte first.
void TUnsignedIntegerProperty::Changing(uint32_t* value) const {
  PassToHook<THookedUnsignedIntegerProperty>(*this, value);
}

void TUnsignedIntegerProperty::WriteToStream(TBinaryWriter& stream) const { stream.WriteU32(FValue); }

// Fills FValue directly, so loading a stored object does not set off its change hook.
void TUnsignedIntegerProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  if (StreamHolds(streamTag)) FValue = stream.ReadU32();
}

void TUnsignedIntegerProperty::Assign(const TObjectProperty& other) {
  if (auto* same = PropertyCast<TUnsignedIntegerProperty>(&other))
    FValue = same->FValue;
  else
    SetAsText(other.AsText());
}

// --- byte

TByteProperty::TByteProperty(TBasicDataObject* owner, uint8_t defaultValue, uint16_t id, std::string_view sinceStorage,
                             std::string_view sinceProtocol)
    : TObjectProperty(owner, id, TPropertyKind::Byte, ctByte, sinceStorage, sinceProtocol), FValue(defaultValue) {
  RegisterWithOwner(owner);
}

std::string TByteProperty::AsText() const { return std::to_string(FValue); }

void TByteProperty::SetAsText(std::string_view text) {
  // Keeps the low eight bits: 300 becomes 44 and -1 becomes 255.
  SetValue(static_cast<uint8_t>(static_cast<uint32_t>(StrToIntSafe(text)) & 0xFF));
}

void TByteProperty::WriteToStream(TBinaryWriter& stream) const { stream.WriteU8(FValue); }

void TByteProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  if (StreamHolds(streamTag)) FValue = stream.ReadU8();
}

void TByteProperty::Assign(const TObjectProperty& other) {
  if (auto* same = PropertyCast<TByteProperty>(&other))
    FValue = same->FValue;
  else
    SetAsText(other.AsText());
}

// --- double

TDoubleProperty::TDoubleProperty(TBasicDataObject* owner, double defaultValue, uint16_t id,
                                 std::string_view sinceStorage, std::string_view sinceProtocol)
    : TObjectProperty(owner, id, TPropertyKind::Double, ctDouble, sinceStorage, sinceProtocol), FValue(defaultValue) {
  RegisterWithOwner(owner);
}

std::string TDoubleProperty::AsText() const { return FormatFloatDigits(FValue, -1); }

void TDoubleProperty::SetAsText(std::string_view text) { SetValue(ParseFloatDot(text)); }

// The parameter is a local copy; the hook may rewrite it through the pointer, and the line after
// stores the outcome.
void TDoubleProperty::SetValue(double value) {
  Changing(&value);
  FValue = value;
}

void TDoubleProperty::Changing(double* value) const { PassToHook<THookedDoubleProperty>(*this, value); }

void TDoubleProperty::WriteToStream(TBinaryWriter& stream) const { stream.WriteDouble(FValue); }

void TDoubleProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  if (StreamHolds(streamTag)) FValue = stream.ReadDouble();
}

void TDoubleProperty::Assign(const TObjectProperty& other) {
  if (auto* same = PropertyCast<TDoubleProperty>(&other))
    FValue = same->FValue;
  else
    SetAsText(other.AsText());
}

// Writes the value directly, so rounding does not call the change hook as SetValue would.
void TDoubleProperty::Round(int decimals) { FValue = RoundToDecimals(FValue, decimals); }

// --- currency

TCurrencyProperty::TCurrencyProperty(TBasicDataObject* owner, Currency defaultValue, uint16_t id,
                                     std::string_view sinceStorage, std::string_view sinceProtocol)
    : TObjectProperty(owner, id, TPropertyKind::Currency, ctCurrency, sinceStorage, sinceProtocol),
      FValue(defaultValue) {
  RegisterWithOwner(owner);
}

// Six decimals, as printf's "%f" writes a number, but from the units: exact at every size.
std::string TCurrencyProperty::AsText() const { return AmountDotText(FValue.Get(), 6); }

void TCurrencyProperty::SetAsText(std::string_view text) {
  // The stored form read exactly; more than four decimals to the nearest unit with ties to even.
  SetValue(StrToCurrDot(text));
}

void TCurrencyProperty::SetValue(Currency value) {
  Changing(&value);
  FValue = value;
}

void TCurrencyProperty::Changing(Currency* value) const { PassToHook<THookedCurrencyProperty>(*this, value); }

// The whole number of units is written, not a floating value, so the amount comes back exactly.
// With four decimals, 12.34 is written as 123400.
void TCurrencyProperty::WriteToStream(TBinaryWriter& stream) const { stream.WriteI64(FValue.Get().Raw()); }

void TCurrencyProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  if (StreamHolds(streamTag)) FValue = Currency::FromRaw(stream.ReadI64());
}

void TCurrencyProperty::Assign(const TObjectProperty& other) {
  if (auto* same = PropertyCast<TCurrencyProperty>(&other))
    FValue = same->FValue;
  else
    SetAsText(other.AsText());
}

// Like the rounding of doubles, this bypasses SetValue and its hook.
void TCurrencyProperty::Round(int decimals) { FValue = RoundedAmount(FValue.Get(), decimals); }

// --- dates and times

void TDateTimeValueProperty::WriteToStream(TBinaryWriter& stream) const { stream.WriteDouble(FValue); }

void TDateTimeValueProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  // Must precede the read: an absent property has no eight bytes in the stream, and taking them
  // would consume the next one's data.
  if (!StreamHolds(streamTag)) return;
  TDateTime value = stream.ReadDouble();
  // No program writes a day count outside the years 1..9999: such a value is damage.
  if (!IsValidDateTimeValue(value)) throw ECorruptedStorage();
  // Brings the value to the form its kind keeps, as the setters do: a date property that reads
  // 45000.75 holds 45000.
  NormalizeValue(value);
  FValue = value;
}

void TDateTimeValueProperty::Assign(const TObjectProperty& other) {
  // The kinds must be equal, not just both dates or times: copying a date-time straight into a
  // date would leave a time of day in it. Through text, the target's own SetAsText and SetValue
  // apply its rule.
  if (other.Kind() == Kind())
    FValue = static_cast<const TDateTimeValueProperty&>(other).FValue;
  else
    SetAsText(other.AsText());
}

// Stands in for a virtual call: the kind tells which derived class the object is, which makes the
// downcast valid. A date-time passes unchanged.
void TDateTimeValueProperty::NormalizeValue(TDateTime& value) const {
  if (Kind() == TPropertyKind::Date) static_cast<const TDateProperty*>(this)->Normalize(value);
  if (Kind() == TPropertyKind::Time) static_cast<const TTimeProperty*>(this)->Normalize(value);
}

std::string TDateTimeValueProperty::Format(std::string_view format) const {
  // Needs no Writable, unlike the AsText methods, because FormatDateTime replaces an invalid value
  // itself.
  return tvx::neutral_text::FormatDateTime(format, FValue);
}

TDateTimeProperty::TDateTimeProperty(TBasicDataObject* owner, TDateTime defaultValue, uint16_t id,
                                     std::string_view sinceStorage, std::string_view sinceProtocol)
    : TDateTimeValueProperty(owner, id, TPropertyKind::DateTime, ctDateTime, sinceStorage, sinceProtocol) {
  // FValue belongs to the base class, so it cannot stand in the initializer list; it has to be set
  // before the property joins its owner.
  FValue = defaultValue;
  RegisterWithOwner(owner);
}

// Just the text gets the empty date; an invalid FValue stays as it is in the property.
std::string TDateTimeProperty::AsText() const { return DateTimeToIsoStr(Writable(FValue)); }

void TDateTimeProperty::SetAsText(std::string_view text) { SetValue(IsoStrToDateTime(text)); }

TDateProperty::TDateProperty(TBasicDataObject* owner, TDateTime defaultValue, uint16_t id,
                             std::string_view sinceStorage, std::string_view sinceProtocol)
    : TDateTimeValueProperty(owner, id, TPropertyKind::Date, ctDate, sinceStorage, sinceProtocol) {
  // The default is truncated too, so the property holds a whole day from the start.
  FValue = TruncToDate(defaultValue);
  RegisterWithOwner(owner);
}

std::string TDateProperty::AsText() const { return DateToIsoStr(Writable(FValue)); }

void TDateProperty::SetAsText(std::string_view text) { SetValue(IsoStrToDate(text)); }

// Gives the day without its time, and EmptyDate for a value outside the valid range or a day that
// cannot be encoded.
TDateTime TDateProperty::TruncToDate(TDateTime t) const {
  if (!IsValidDateTimeValue(t)) return EmptyDate;
  // A whole day count is a date already (+ 0.0 turns -0 into the 0 that encoding gives).
  if (t == std::trunc(t)) return t + 0.0;
  // Going through the calendar date drops the time: 45000.75 decodes to 2023-03-15, which encodes
  // to 45000.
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
    : TDateTimeValueProperty(owner, id, TPropertyKind::Time, ctTime, sinceStorage, sinceProtocol) {
  // Even a default that carries a day is reduced to its time: 45000.75 becomes 0.75, which is
  // 18:00.
  FValue = TruncToTime(defaultValue);
  RegisterWithOwner(owner);
}

std::string TTimeProperty::AsText() const { return TimeToIsoStr(Writable(FValue)); }

void TTimeProperty::SetAsText(std::string_view text) { SetValue(IsoStrToTime(text)); }

TDateTime TTimeProperty::TruncToTime(TDateTime t) const {
  // A store holds few distinct times of day, and a load truncates them one after another: the
  // last value and its result are kept, so a repeated value is not decoded and encoded again.
  struct TLastTruncation {
    uint64_t Bits;
    TDateTime Result;
  };
  // One slot per thread, so no lock is needed. The starting Bits of 0 cannot produce a false
  // match, since zero bits return before the comparison.
  thread_local TLastTruncation last{0, EmptyDateTime};
  // Comparing bits instead of doubles lets a repeated NaN match, which never equals itself as a
  // number. A negative zero has its sign bit set, so it misses the midnight shortcut and is
  // decoded.
  const uint64_t bits = std::bit_cast<uint64_t>(t);
  // Midnight (every new property's default) is a time of day already.
  if (bits == 0) return t;
  if (bits == last.Bits) return last.Result;
  TDateTime result = EmptyDateTime;
  if (IsValidDateTimeValue(t)) {
    const TTimeParts p = DecodeTime(t);
    if (!TryEncodeTime(p.Hour, p.Minute, p.Second, p.MSec, result)) result = EmptyDateTime;
  }
  // Stored for failed values as well, so a repeated invalid value answers EmptyDateTime without
  // another test.
  last = {bits, result};
  return result;
}

void TTimeProperty::SetValue(TDateTime value) {
  // Normalize changes the local parameter, so FValue receives a time of day without a day count.
  Normalize(value);
  FValue = value;
}
