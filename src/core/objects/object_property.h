// Typed persistent properties of data objects: their neutral text, UTF-8 and binary stream forms.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"
#include "core/objects/property_index.h"
#include "core/objects/shared_text.h"
#include "core/objects/unaligned_value.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class TBasicDataObject;
class TBinaryReader;
class TBinaryWriter;

// The byte limits of the two text kinds.
inline constexpr size_t kVarcharMaxBytes = 255;
inline constexpr size_t kTextMaxBytes = 65535;

// The kinds of property, one for each class below that a property is made of. A property keeps its
// kind beside its id instead of a pointer to a table of virtual functions: the base's operations
// switch over the kind. The kinds a class and the classes derived from it hold are neighbours, so
// that each class holds one range of them (see PropertyCast).
enum class TPropertyKind : uint8_t {
  Boolean,
  HookedBoolean,
  Integer,
  Unsigned,
  HookedUnsigned,
  Byte,
  Double,
  HookedDouble,
  Currency,
  HookedCurrency,
  DateTime,
  Date,
  Time,
  Varchar,
  Text,
};

// The kinds from First to Last.
template <TPropertyKind First, TPropertyKind Last = First>
struct TPropertyKindRange {
  static constexpr TPropertyKind kFirst = First;
  static constexpr bool Holds(TPropertyKind kind) { return kind >= First && kind <= Last; }
};

// The kinds a property class holds: its own and those of the classes derived from it. Given for
// each class of this file after the classes; there is none for another class.
template <typename TClass>
struct TKindsOfClass;

// The base of every property kind. A property is a member of its owning data object and registers
// itself with the owner on construction; its type code and version tags live in
// TObjectPropertiesIndex under its id. Neutral text is UTF-8. The operations below do what the
// property's kind does; called on a kind's own class they reach that kind's directly.
class TObjectProperty {
public:
  TObjectProperty(const TObjectProperty&) = delete;
  TObjectProperty& operator=(const TObjectProperty&) = delete;

  uint16_t Id() const { return FId; }
  TPropertyKind Kind() const { return FKind; }

  int TypeCode() const { return Meta().TypeCode(); }
  const std::string& SinceStorageVersion() const { return Meta().SinceStorageVersion(); }
  const std::string& SinceProtocolVersion() const { return Meta().SinceProtocolVersion(); }
  std::string AsText() const;
  std::string AsUtf8() const { return AsText(); }
  void SetAsText(std::string_view text);
  void SetAsUtf8(std::string_view bytes) { SetAsText(bytes); }
  void WriteToStream(TBinaryWriter& stream) const;
  // Reads the value written under the stream's storage tag; a property newer than the stream
  // reads nothing and keeps its value. A short stream raises ECorruptedStorage.
  void ReadFromStream(TBinaryReader& stream, std::string_view streamTag);
  // Takes the value of another property: raw from the same kind, else through text.
  void Assign(const TObjectProperty& other);
  void Clear();

protected:
  TObjectProperty(TBasicDataObject* owner, uint16_t id, TPropertyKind kind, int typeCode, std::string_view sinceStorage,
                  std::string_view sinceProtocol);
  // Not virtual: a property is a member of its object, never deleted through this base.
  ~TObjectProperty() = default;
  // Adds the property to its owner's list; each kind calls it once its default is stored.
  void RegisterWithOwner(TBasicDataObject* owner);
  // Whether a stream written under this tag holds the property.
  bool StreamHolds(std::string_view streamTag) const { return Meta().PresentInStream(streamTag); }

private:
  template <typename, typename>
  friend class THookedProperty;

  // The record of the id, looked up rather than held: a property is as small as its kind's value
  // allows (a store holds millions of them).
  const TObjectMetaProperty& Meta() const { return TObjectPropertiesIndex::Instance().Registered(FId); }

  // Of alignment 1, as every kind's value is: a property takes its id, its kind and its value's
  // bytes, with no padding inside it or between it and the next one.
  TUnaligned<uint16_t> FId;
  TPropertyKind FKind;
};

// A change hook: gets the new value before it is stored and may change it. The hooks the classes
// set are small lambdas (an object pointer, a kind): such a callable is held inline, so setting a
// hook on each of a million stored objects allocates nothing; a larger one is held on the heap.
// What calls the callable is named by a number of 2 bytes into a table of the callers of such
// types, made as they are first used, rather than by a pointer of 8: a hook takes 10 bytes.
template <typename T>
class TChangeHook {
public:
  using TFunction = std::function<void(T*)>;

  TChangeHook() = default;
  TChangeHook(std::nullptr_t) {}
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TChangeHook> &&
                                                    std::is_constructible_v<TFunction, F>>>
  TChangeHook(F&& function) {
    using TCallable = std::decay_t<F>;
    if constexpr (std::is_class_v<TCallable> && std::is_trivially_copyable_v<TCallable> &&
                  sizeof(TCallable) <= sizeof(FStorage)) {
      if (const uint16_t caller = CallerOf<TCallable>(); caller != kNone) {
        const TCallable callable(std::forward<F>(function));
        std::memcpy(FStorage, &callable, sizeof callable);
        FCaller = caller;
        return;
      }
    }
    TFunction held(std::forward<F>(function));
    if (!held) return;
    SetHeld(new TFunction(std::move(held)));
  }
  TChangeHook(const TChangeHook& other) { CopyFrom(other); }
  TChangeHook(TChangeHook&& other) noexcept { TakeFrom(other); }
  TChangeHook& operator=(TChangeHook other) noexcept {
    Release();
    TakeFrom(other);
    return *this;
  }
  ~TChangeHook() { Release(); }

  explicit operator bool() const { return FCaller.Get() != kNone; }
  void operator()(T* value) const {
    const uint16_t caller = FCaller;
    if (caller == kHeld) return (*Held(FStorage))(value);
    Callers()[caller].load(std::memory_order_acquire)(FStorage, value);
  }

private:
  using TInvoke = void (*)(const unsigned char* storage, T* value);
  // The callers' numbers: none, a function held on the heap, then those of the table.
  static constexpr uint16_t kNone = 0, kHeld = 1, kFirstCaller = 2;
  // Room for more lambda types than the program hooks with; one beyond it is held on the heap.
  static constexpr uint16_t kMaxCallers = 64;
  static std::atomic<TInvoke>* Callers() {
    static std::atomic<TInvoke> callers[kMaxCallers]{};
    return callers;
  }
  // The number of the caller of TCallable, entered in the table on the first call; kNone when the
  // table is full.
  template <typename TCallable>
  static uint16_t CallerOf() {
    static const uint16_t number = [] {
      const uint16_t taken = NextCallers().fetch_add(1, std::memory_order_relaxed);
      if (taken >= kMaxCallers) return kNone;
      Callers()[taken].store(&CallInline<TCallable>, std::memory_order_release);
      return taken;
    }();
    return number;
  }
  // The first free entry of the table, one counter for all the callable types.
  static std::atomic<uint16_t>& NextCallers() {
    static std::atomic<uint16_t> next{kFirstCaller};
    return next;
  }
  template <typename TCallable>
  static void CallInline(const unsigned char* storage, T* value) {
    // Held in bytes of alignment 1: called as an aligned copy (it is trivially copyable).
    alignas(TCallable) unsigned char aligned[sizeof(TCallable)];
    std::memcpy(aligned, storage, sizeof(TCallable));
    (*std::launder(reinterpret_cast<const TCallable*>(aligned)))(value);
  }
  static TFunction* Held(const unsigned char* storage) {
    TFunction* held;
    std::memcpy(&held, storage, sizeof held);
    return held;
  }
  void SetHeld(TFunction* held) {
    std::memcpy(FStorage, &held, sizeof held);
    FCaller = kHeld;
  }
  void CopyFrom(const TChangeHook& other) {
    if (other.FCaller.Get() == kHeld) return SetHeld(new TFunction(*Held(other.FStorage)));
    std::memcpy(FStorage, other.FStorage, sizeof FStorage);
    FCaller = other.FCaller;
  }
  void TakeFrom(TChangeHook& other) {
    std::memcpy(FStorage, other.FStorage, sizeof FStorage);
    FCaller = other.FCaller;
    other.FCaller = kNone;
  }
  void Release() {
    if (FCaller.Get() == kHeld) delete Held(FStorage);
    FCaller = kNone;
  }

  // Of alignment 1, as the property holding the hook is.
  unsigned char FStorage[sizeof(void*)] = {};
  TUnaligned<uint16_t> FCaller = kNone;
};

class TBooleanProperty : public TObjectProperty {
public:
  TBooleanProperty(TBasicDataObject* owner, bool defaultValue, uint16_t id, std::string_view sinceStorage = {},
                   std::string_view sinceProtocol = {});

  std::string AsText() const;
  void SetAsText(std::string_view text);
  void WriteToStream(TBinaryWriter& stream) const;
  void ReadFromStream(TBinaryReader& stream, std::string_view streamTag);
  void Assign(const TObjectProperty& other);
  void Clear() { FValue = 0; }

  bool Value() const { return FValue != 0; }
  void SetValue(bool value);
  bool IsFalse() const { return FValue == 0; }

protected:
  // What a setter does with the new value before it is stored: a property of the hooked kind
  // passes it to its hook.
  void Changing(bool* value) const;

private:
  uint8_t FValue;
};

class TIntegerProperty : public TObjectProperty {
public:
  TIntegerProperty(TBasicDataObject* owner, int32_t defaultValue, uint16_t id, std::string_view sinceStorage = {},
                   std::string_view sinceProtocol = {});

  std::string AsText() const;
  void SetAsText(std::string_view text);
  void WriteToStream(TBinaryWriter& stream) const;
  void ReadFromStream(TBinaryReader& stream, std::string_view streamTag);
  void Assign(const TObjectProperty& other);
  void Clear() { FValue = 0; }

  int32_t Value() const { return FValue; }
  void SetValue(int32_t value) { FValue = value; }
  bool Equals(int32_t v) const { return FValue == v; }
  bool NotEquals(int32_t v) const { return FValue != v; }
  bool Greater(int32_t v) const { return FValue > v; }
  bool Less(int32_t v) const { return FValue < v; }

private:
  TUnaligned<int32_t> FValue;
};

class TUnsignedIntegerProperty : public TObjectProperty {
public:
  TUnsignedIntegerProperty(TBasicDataObject* owner, uint32_t defaultValue, uint16_t id,
                           std::string_view sinceStorage = {}, std::string_view sinceProtocol = {});

  std::string AsText() const;
  void SetAsText(std::string_view text);
  void WriteToStream(TBinaryWriter& stream) const;
  void ReadFromStream(TBinaryReader& stream, std::string_view streamTag);
  void Assign(const TObjectProperty& other);
  void Clear() { FValue = 0; }

  uint32_t Value() const { return FValue; }
  void SetValue(uint32_t value);
  bool Equals(uint32_t v) const { return FValue == v; }
  bool NotEquals(uint32_t v) const { return FValue != v; }

protected:
  void Changing(uint32_t* value) const;

private:
  TUnaligned<uint32_t> FValue;
};

class TByteProperty : public TObjectProperty {
public:
  TByteProperty(TBasicDataObject* owner, uint8_t defaultValue, uint16_t id, std::string_view sinceStorage = {},
                std::string_view sinceProtocol = {});

  std::string AsText() const;
  void SetAsText(std::string_view text);
  void WriteToStream(TBinaryWriter& stream) const;
  void ReadFromStream(TBinaryReader& stream, std::string_view streamTag);
  void Assign(const TObjectProperty& other);
  void Clear() { FValue = 0; }

  uint8_t Value() const { return FValue; }
  void SetValue(uint8_t value) { FValue = value; }

private:
  uint8_t FValue;
};

class TDoubleProperty : public TObjectProperty {
public:
  TDoubleProperty(TBasicDataObject* owner, double defaultValue, uint16_t id, std::string_view sinceStorage = {},
                  std::string_view sinceProtocol = {});

  std::string AsText() const;
  void SetAsText(std::string_view text);
  void WriteToStream(TBinaryWriter& stream) const;
  void ReadFromStream(TBinaryReader& stream, std::string_view streamTag);
  void Assign(const TObjectProperty& other);
  void Clear() { FValue = 0.0; }
  // Half away from zero to `decimals` places.
  void Round(int decimals);

  double Value() const { return FValue; }
  double AsVariant() const { return FValue; }
  void SetValue(double value);
  void Add(double v) { FValue = FValue + v; }
  void Subtract(double v) { FValue = FValue - v; }
  double Plus(double v) const { return FValue + v; }
  double Minus(double v) const { return FValue - v; }
  double Times(double v) const { return FValue * v; }
  double Negative() const { return -FValue; }
  bool Equals(double v) const { return FValue == v; }
  bool NotEquals(double v) const { return FValue != v; }
  bool Greater(double v) const { return FValue > v; }
  bool Less(double v) const { return FValue < v; }

protected:
  void Changing(double* value) const;

private:
  TUnaligned<double> FValue;
};

class TCurrencyProperty : public TObjectProperty {
public:
  TCurrencyProperty(TBasicDataObject* owner, Currency defaultValue, uint16_t id, std::string_view sinceStorage = {},
                    std::string_view sinceProtocol = {});

  std::string AsText() const;
  void SetAsText(std::string_view text);
  void WriteToStream(TBinaryWriter& stream) const;
  void ReadFromStream(TBinaryReader& stream, std::string_view streamTag);
  void Assign(const TObjectProperty& other);
  void Clear() { FValue = Currency(); }
  // The amount rounded half away from zero to `decimals` places.
  void Round(int decimals);

  Currency Value() const { return FValue; }
  void SetValue(Currency value);
  Currency Minus(Currency v) const { return FValue - v; }
  bool Equals(Currency v) const { return FValue == v; }
  bool Greater(Currency v) const { return FValue > v; }
  bool Less(Currency v) const { return FValue < v; }
  bool LessOrEqual(Currency v) const { return FValue <= v; }

protected:
  void Changing(Currency* value) const;

private:
  TUnaligned<Currency> FValue;
};

// A kind whose setters (SetValue, SetAsText) pass the new value to its change hook before it is
// stored; raw copies (Assign), reads from a stream and Clear do not. Only the few properties that
// restrict their values are declared hooked, so that the other properties of the store's millions
// of objects do not carry an unused hook each.
template <typename TKind, typename T>
class THookedProperty : public TKind {
public:
  THookedProperty(TBasicDataObject* owner, T defaultValue, uint16_t id, std::string_view sinceStorage = {},
                  std::string_view sinceProtocol = {})
      : TKind(owner, defaultValue, id, sinceStorage, sinceProtocol) {
    static_cast<TObjectProperty&>(*this).FKind = kKind;
  }

  // The kind of the hooked properties of this class.
  static constexpr TPropertyKind kKind = TKindsOfClass<THookedProperty>::kFirst;

  TChangeHook<T> OnChange;
};

using THookedBooleanProperty = THookedProperty<TBooleanProperty, bool>;
using THookedUnsignedIntegerProperty = THookedProperty<TUnsignedIntegerProperty, uint32_t>;
using THookedDoubleProperty = THookedProperty<TDoubleProperty, double>;
using THookedCurrencyProperty = THookedProperty<TCurrencyProperty, Currency>;

// The common part of the three date and time kinds: an 8-byte TDateTime.
class TDateTimeValueProperty : public TObjectProperty {
public:
  void WriteToStream(TBinaryWriter& stream) const;
  void ReadFromStream(TBinaryReader& stream, std::string_view streamTag);
  void Assign(const TObjectProperty& other);
  void Clear() { FValue = EmptyDateTime; }
  // The value written with a date-time format (yyyy, mm, dd, hh, nn, ss, zzz).
  std::string Format(std::string_view format) const;

  TDateTime Value() const { return FValue; }

protected:
  TDateTimeValueProperty(TBasicDataObject* owner, uint16_t id, TPropertyKind kind, int typeCode,
                         std::string_view sinceStorage, std::string_view sinceProtocol)
      : TObjectProperty(owner, id, kind, typeCode, sinceStorage, sinceProtocol) {}
  // What a read from a stream does with the value before it is stored: a date keeps only its
  // date, a time only its time of day.
  void NormalizeValue(TDateTime& value) const;
  TUnaligned<TDateTime> FValue = 0.0;
};

class TDateTimeProperty : public TDateTimeValueProperty {
public:
  TDateTimeProperty(TBasicDataObject* owner, TDateTime defaultValue, uint16_t id, std::string_view sinceStorage = {},
                    std::string_view sinceProtocol = {});

  std::string AsText() const;
  void SetAsText(std::string_view text);

  void SetValue(TDateTime value) { FValue = value; }
  bool Greater(TDateTime v) const { return FValue > v; }
  bool Less(TDateTime v) const { return FValue < v; }
  bool GreaterOrEqual(TDateTime v) const { return FValue >= v; }
};

class TDateProperty : public TDateTimeValueProperty {
public:
  TDateProperty(TBasicDataObject* owner, TDateTime defaultValue, uint16_t id, std::string_view sinceStorage = {},
                std::string_view sinceProtocol = {});

  std::string AsText() const;
  void SetAsText(std::string_view text);
  void Clear() { FValue = EmptyDate; }
  void Normalize(TDateTime& value) const { value = TruncToDate(value); }
  // The date of t without its time; a value outside the years 1..9999 gives the empty date.
  TDateTime TruncToDate(TDateTime t) const;

  double AsVariant() const { return FValue; }
  void SetValue(TDateTime value);
  TDateTime Plus(int days) const { return FValue + days; }
  TDateTime Minus(int days) const { return FValue - days; }
  bool Greater(TDateTime v) const { return FValue > TruncToDate(v); }
  bool Less(TDateTime v) const { return FValue < TruncToDate(v); }
  bool GreaterOrEqual(TDateTime v) const { return FValue >= TruncToDate(v); }
  bool LessOrEqual(TDateTime v) const { return FValue <= TruncToDate(v); }
};

class TTimeProperty : public TDateTimeValueProperty {
public:
  TTimeProperty(TBasicDataObject* owner, TDateTime defaultValue, uint16_t id, std::string_view sinceStorage = {},
                std::string_view sinceProtocol = {});

  std::string AsText() const;
  void SetAsText(std::string_view text);
  void Normalize(TDateTime& value) const { value = TruncToTime(value); }
  // The time of day of t (milliseconds kept) without its date.
  TDateTime TruncToTime(TDateTime t) const;

  void SetValue(TDateTime value);
  bool NotEquals(TDateTime v) const { return FValue != TruncToTime(v); }
};

// The base of the two text kinds: holds the value as UTF-8 bytes.
class TStringProperty : public TObjectProperty {
public:
  std::string AsText() const { return FValue.Get(); }
  std::string AsUtf8() const { return FValue.Get(); }
  void SetAsUtf8(std::string_view bytes) { SetAsText(bytes); }
  void Assign(const TObjectProperty& other);
  void Clear() { FValue.Clear(); }

  std::string AsLowerCase() const;
  std::string AsUpperCase() const;
  std::string AsTrimmed() const;
  bool IsEmpty() const { return FValue.IsEmpty(); }
  bool IsBlank() const;
  // The number of UTF-16 units of the text.
  int Length() const;
  // The UTF-16 unit at the 1-based position; 0 outside 1..Length.
  char16_t CharAt(int position) const;

  const std::string& Value() const { return FValue.Get(); }
  const std::string& AsUnicodeString() const { return FValue.Get(); }
  // The text in the system's 8-bit code page (Windows-1250); characters it lacks become "?".
  std::string AsAnsiString() const;
  bool Equals(std::string_view v) const { return FValue.Get() == v; }
  bool NotEquals(std::string_view v) const { return FValue.Get() != v; }
  void SetValue(std::string_view text) { SetAsText(text); }

protected:
  TStringProperty(TBasicDataObject* owner, uint16_t id, TPropertyKind kind, int typeCode, std::string_view sinceStorage,
                  std::string_view sinceProtocol)
      : TObjectProperty(owner, id, kind, typeCode, sinceStorage, sinceProtocol) {}
  void WriteBytes(TBinaryWriter& stream, size_t limit, int lengthBytes) const;
  void ReadBytes(TBinaryReader& stream, int lengthBytes);
  TSharedText FValue;
};

// A short text: at most 255 bytes of UTF-8, CR LF pairs become a space.
class TVarcharProperty : public TStringProperty {
public:
  TVarcharProperty(TBasicDataObject* owner, std::string_view defaultValue, uint16_t id,
                   std::string_view sinceStorage = {}, std::string_view sinceProtocol = {});

  void SetAsText(std::string_view text);
  void WriteToStream(TBinaryWriter& stream) const;
  void ReadFromStream(TBinaryReader& stream, std::string_view streamTag);
};

// A long text: at most 65535 bytes of UTF-8.
class TTextProperty : public TStringProperty {
public:
  TTextProperty(TBasicDataObject* owner, std::string_view defaultValue, uint16_t id, std::string_view sinceStorage = {},
                std::string_view sinceProtocol = {});

  void SetAsText(std::string_view text);
  void WriteToStream(TBinaryWriter& stream) const;
  void ReadFromStream(TBinaryReader& stream, std::string_view streamTag);
};

// clang-format off
template <> struct TKindsOfClass<TObjectProperty> : TPropertyKindRange<TPropertyKind::Boolean, TPropertyKind::Text> {};
template <> struct TKindsOfClass<TBooleanProperty> : TPropertyKindRange<TPropertyKind::Boolean, TPropertyKind::HookedBoolean> {};
template <> struct TKindsOfClass<THookedBooleanProperty> : TPropertyKindRange<TPropertyKind::HookedBoolean> {};
template <> struct TKindsOfClass<TIntegerProperty> : TPropertyKindRange<TPropertyKind::Integer> {};
template <> struct TKindsOfClass<TUnsignedIntegerProperty> : TPropertyKindRange<TPropertyKind::Unsigned, TPropertyKind::HookedUnsigned> {};
template <> struct TKindsOfClass<THookedUnsignedIntegerProperty> : TPropertyKindRange<TPropertyKind::HookedUnsigned> {};
template <> struct TKindsOfClass<TByteProperty> : TPropertyKindRange<TPropertyKind::Byte> {};
template <> struct TKindsOfClass<TDoubleProperty> : TPropertyKindRange<TPropertyKind::Double, TPropertyKind::HookedDouble> {};
template <> struct TKindsOfClass<THookedDoubleProperty> : TPropertyKindRange<TPropertyKind::HookedDouble> {};
template <> struct TKindsOfClass<TCurrencyProperty> : TPropertyKindRange<TPropertyKind::Currency, TPropertyKind::HookedCurrency> {};
template <> struct TKindsOfClass<THookedCurrencyProperty> : TPropertyKindRange<TPropertyKind::HookedCurrency> {};
template <> struct TKindsOfClass<TDateTimeValueProperty> : TPropertyKindRange<TPropertyKind::DateTime, TPropertyKind::Time> {};
template <> struct TKindsOfClass<TDateTimeProperty> : TPropertyKindRange<TPropertyKind::DateTime> {};
template <> struct TKindsOfClass<TDateProperty> : TPropertyKindRange<TPropertyKind::Date> {};
template <> struct TKindsOfClass<TTimeProperty> : TPropertyKindRange<TPropertyKind::Time> {};
template <> struct TKindsOfClass<TStringProperty> : TPropertyKindRange<TPropertyKind::Varchar, TPropertyKind::Text> {};
template <> struct TKindsOfClass<TVarcharProperty> : TPropertyKindRange<TPropertyKind::Varchar> {};
template <> struct TKindsOfClass<TTextProperty> : TPropertyKindRange<TPropertyKind::Text> {};
// clang-format on

// The property as one of the class TClass, null when it is of a kind the class does not hold (a
// hooked boolean is a boolean, a date a date-time value, a varchar and a text are strings).
template <typename TClass>
TClass* PropertyCast(TObjectProperty* property) {
  return property && TKindsOfClass<TClass>::Holds(property->Kind()) ? static_cast<TClass*>(property) : nullptr;
}
template <typename TClass>
const TClass* PropertyCast(const TObjectProperty* property) {
  return property && TKindsOfClass<TClass>::Holds(property->Kind()) ? static_cast<const TClass*>(property) : nullptr;
}

// `text` cut to at most `limit` bytes at a UTF-8 character boundary.
std::string CutUtf8(std::string_view text, size_t limit);
// The UTF-8 text in lower case (the same mapping as TStringProperty::AsLowerCase).
std::string LowerCaseUtf8(std::string_view text);
