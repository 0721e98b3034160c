// The values of the smart list's cells: their kinds, the id-to-caption dictionary, what typed
// number text becomes, and the text a value shows.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum TDataType {
  dtStr = 0,
  dtText = 1,
  dtBool = 2,
  dtInt = 3,
  dtBitSet = 4,
  dtFloat = 5,
  dtCurr = 6,
  dtDateTime = 7,
  dtDate = 8,
  dtTime = 9,
  dtActions = 10,
  dtCheck = 11
};

enum TEditMode { emEdit = 0, emCombo = 1, emComboList = 2, emCheckBox = 3, emDateTime = 4 };

enum TNavigationMode { nmControls = 0, nmGrid = 1 };

// A cell's value: empty, a text, a yes/no, an integer (ids and bit sets), a double (numbers and
// dates, which are day counts) or an amount. Two values are equal when kind and value are.
using TSmartValue = std::variant<std::monostate, std::string, bool, std::int32_t, double, Currency>;

// The built-in texts of the control, shown in every language.
inline constexpr const char* kSmartListYes = "TAK";
inline constexpr const char* kSmartListNo = "NIE";
inline constexpr const char* kSmartListDeleteConfirm = "Na pewno usunąć rekord?";

// A small ordered table of (id, caption); ids need not be unique, the first match wins.
class TSmartListDictionary {
public:
  struct TSmartListDictItem {
    std::int32_t Id = 0;
    std::string Value;
  };

  void Add(std::int32_t id, std::string caption) { FItems.push_back({id, std::move(caption)}); }
  // Removes the first entry with the id; nothing when there is none.
  void Delete(std::int32_t id);
  void Clear() { FItems.clear(); }
  void Copy(const TSmartListDictionary& source) { FItems = source.FItems; }
  int IndexOf(std::int32_t id) const;
  std::int32_t Ids(int index) const { return FItems[static_cast<std::size_t>(index)].Id; }
  const std::string& Captions(int index) const { return FItems[static_cast<std::size_t>(index)].Value; }
  int Count() const { return static_cast<int>(FItems.size()); }
  // The captions of the entries 2^i for the bits i set, joined by ";"; bits without an entry skipped.
  std::string GetBitSetCaption(std::int32_t bitSet) const;

private:
  std::vector<TSmartListDictItem> FItems;
};

// Typed number text in the stored form ("." as the point), read as typed (TypedNumberDot of
// locale_conv.h); an empty text is "0". Nothing for a text that is no number ("15.01.2026",
// "1,2,3", "12a"), and with `integer` for one with decimals.
std::optional<std::string> FilterNumberString(std::string_view text, bool integer);
// value × 10^digits rounded half away from zero, divided back; digits < 0 leaves the value.
double Approx(double value, int digits);
// A decimal text ("-12.345") rounded half away from zero to digits decimals on its digits, so that
// no binary fraction moves a half below the tie; digits < 0 leaves it.
std::string RoundDecimalText(std::string_view dotText, int digits);
// What typed text becomes in an integer, number and amount cell; nothing for a text that is no
// number as typed (or no 32-bit whole number).
std::optional<std::int32_t> StrToIntEx(std::string_view text);
std::optional<double> StrToDoubleEx(std::string_view text, int digits);
std::optional<Currency> StrToCurrEx(std::string_view text, int digits);

// The value as plain text, as a cell in grid mode and its in-place editor show it.
std::string ValueToText(const TSmartValue& value);
bool ValueToBool(const TSmartValue& value);
std::int32_t ValueToInt(const TSmartValue& value);
double ValueToDouble(const TSmartValue& value);
Currency ValueToCurr(const TSmartValue& value);

// "hh:nn" of the time of day.
std::string HourMinuteText(TDateTime value);

// The text a cell shows for its value (BuildValueStr).
struct TValueTextParams {
  TDataType Kind = dtStr;
  int Digits = 2;
  const TSmartListDictionary* Dictionary = nullptr;
  bool GridMode = false;
};
std::string BuildValueStr(const TSmartValue& value, const TValueTextParams& params);
