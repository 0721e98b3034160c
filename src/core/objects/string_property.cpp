// The text property kinds: short (varchar) and long texts held as UTF-8.
#include "core/basics/ascii_text.h"
#include "core/objects/binary_stream.h"
#include "core/objects/neutral_text.h"
#include "core/objects/object_property.h"
#include "core/textconv/codepage.h"

#include <locale.h>

#include <clocale>
#include <cwctype>

namespace {

// One decoded character: its code point and its byte count; an invalid byte decodes as itself
// with a count of 1 and `valid` false.
struct TUtf8Char {
  char32_t Code;
  size_t Bytes;
  bool Valid;
};

// The lead byte gives the length and the first bits of the code, and each following byte adds six
// bits. For example C5 82 gives 5 from the lead, then 5 * 64 + 2 = 0x142, with a count of 2. The
// index must lie inside the text.
TUtf8Char DecodeAt(std::string_view s, size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return {b0, 1, true};
  size_t n = 0;
  char32_t code = 0;
  if ((b0 & 0xE0) == 0xC0) {
    n = 2;
    code = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3;
    code = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4;
    code = b0 & 0x07;
  } else {
    return {b0, 1, false};
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (i + n > s.size()) return {b0, 1, false};
  for (size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    // A count of 1 makes the caller go on at the very next byte, which may itself start a good
    // character.
    if ((b & 0xC0) != 0x80) return {b0, 1, false};
    code = (code << 6) | (b & 0x3F);
  }
  return {code, n, true};
}

// The reverse of DecodeAt: 0x142 is below 0x800, so it becomes 0xC0 | 5 and 0x80 | 2, the bytes C5
// 82.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The UTF-8 locale whose Unicode case tables the case conversions use.
locale_t CaseLocale() {
  // Made once, on first use, and kept for the life of the process. Where the system has no C.UTF-8
  // locale, the plain C one stands in.
  static locale_t locale = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l != static_cast<locale_t>(0) ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  return locale;
}

// Maps one character to one character, so a letter whose other case needs several keeps to what
// the locale's single mapping gives. The byte length may still change, hence the reserve is only
// an estimate. Invalid bytes are copied as they are, so damaged text passes through without loss.
template <typename Map>
std::string MapCase(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const TUtf8Char c = DecodeAt(s, i);
    if (c.Valid)
      AppendUtf8(out, static_cast<char32_t>(map(static_cast<wint_t>(c.Code), CaseLocale())));
    else
      out.push_back(s[i]);
    i += c.Bytes;
  }
  return out;
}

// Each CR LF pair replaced by one space.
std::string JoinCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the full pair is replaced; a CR or LF standing alone stays. "a\r\nb" becomes "a b", one
    // byte shorter.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out.push_back(' ');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

} // namespace

std::string CutUtf8(std::string_view text, size_t limit) {
  return std::string(text.substr(0, tvx::neutral_text::Utf8PrefixLength(text, limit)));
}

// Another text property's value is taken over as it is, sharing its block and passing by
// SetAsText. Any other kind goes through its text form, and so through the joining and cutting of
// SetAsText.
void TStringProperty::Assign(const TObjectProperty& other) {
  if (auto* text = PropertyCast<TStringProperty>(&other))
    FValue = text->FValue;
  else
    SetAsText(other.AsText());
}

std::string LowerCaseUtf8(std::string_view text) { return MapCase(text, towlower_l); }

std::string TStringProperty::AsLowerCase() const { return LowerCaseUtf8(Value()); }

std::string TStringProperty::AsUpperCase() const { return MapCase(Value(), towupper_l); }

std::string TStringProperty::AsAnsiString() const {
  try {
    return tvx::textconv::FromUtf8(Value(), tvx::textconv::kWindows1250).bytes;
  } catch (const tvx::textconv::ConversionError&) {
    // Without the code page only ASCII can be given.
    const std::string& value = Value();
    std::string ascii;
    for (size_t i = 0; i < value.size();) {
      const TUtf8Char c = DecodeAt(value, i);
      // One question mark stands for a whole character, not for each of its bytes: C5 82 gives a
      // single one. An invalid byte decodes to 0x80 or more and gets its own.
      ascii.push_back(c.Code < 0x80 ? static_cast<char>(c.Code) : '?');
      i += c.Bytes;
    }
    return ascii;
  }
}

std::string TStringProperty::AsTrimmed() const { return std::string(TrimControl(Value())); }

bool TStringProperty::IsBlank() const { return TrimControl(Value()).empty(); }

// Counts UTF-16 units, not bytes or characters: a code point from 0x10000 up counts as two, an
// invalid byte as one. CharAt numbers its positions by the same count.
int TStringProperty::Length() const {
  const std::string& value = Value();
  int units = 0;
  for (size_t i = 0; i < value.size();) {
    const TUtf8Char c = DecodeAt(value, i);
    units += c.Code >= 0x10000 ? 2 : 1;
    i += c.Bytes;
  }
  return units;
}

// Positions start at 1, and one outside 1 to Length() gives 0. Each call scans from the start of
// the text, so a loop over all positions takes quadratic time.
char16_t TStringProperty::CharAt(int position) const {
  const std::string& value = Value();
  int unit = 1;
  for (size_t i = 0; i < value.size();) {
    const TUtf8Char c = DecodeAt(value, i);
    if (c.Code >= 0x10000) {
      // The character takes two positions, a high and a low surrogate. For 0x1F600, v is 0xF600,
      // which gives 0xD83D at the first position and 0xDE00 at the second.
      const char32_t v = c.Code - 0x10000;
      if (unit == position) return static_cast<char16_t>(0xD800 + (v >> 10));
      if (unit + 1 == position) return static_cast<char16_t>(0xDC00 + (v & 0x3FF));
      unit += 2;
    } else {
      if (unit == position) return static_cast<char16_t>(c.Code);
      ++unit;
    }
    i += c.Bytes;
  }
  return 0;
}

// The stored count (cut to the limit at a character boundary), then the bytes.
void TStringProperty::WriteBytes(TBinaryWriter& stream, size_t limit, int lengthBytes) const {
  const std::string& value = Value();
  // The limit must fit the stored count, at most 255 for one byte and 65535 for two, because the
  // casts below would drop higher bits and the count would no longer match the bytes written.
  const size_t n = tvx::neutral_text::Utf8PrefixLength(value, limit);
  if (lengthBytes == 1)
    stream.WriteU8(static_cast<uint8_t>(n));
  else
    stream.WriteU16(static_cast<uint16_t>(n));
  stream.WriteBytes(value.data(), n);
}

// Must be given the same count width as WriteBytes was, or everything after it in the stream is
// read out of place. With a pool active on the thread, equal texts read become one.
void TStringProperty::ReadBytes(TBinaryReader& stream, int lengthBytes) {
  const size_t n = lengthBytes == 1 ? stream.ReadU8() : stream.ReadU16();
  FValue.AssignPooled(stream.ReadView(n));
}

TVarcharProperty::TVarcharProperty(TBasicDataObject* owner, std::string_view defaultValue, uint16_t id,
                                   std::string_view sinceStorage, std::string_view sinceProtocol)
    : TStringProperty(owner, id, TPropertyKind::Varchar, ctVarchar, sinceStorage, sinceProtocol) {
  // A default is pooled as a text read is: the objects a table read makes share theirs.
  if (defaultValue.find('\r') == std::string_view::npos)
    FValue.AssignPooled(defaultValue);
  else
    FValue.AssignPooled(JoinCrLf(defaultValue));
  RegisterWithOwner(owner);
}

// Pairs are joined before the cut, so each line break costs one byte of the limit instead of two.
void TVarcharProperty::SetAsText(std::string_view text) { FValue.Assign(CutUtf8(JoinCrLf(text), kVarcharMaxBytes)); }

void TVarcharProperty::WriteToStream(TBinaryWriter& stream) const { WriteBytes(stream, kVarcharMaxBytes, 1); }

// When the stream does not hold this property, nothing is consumed and the value stays as it was.
void TVarcharProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  if (StreamHolds(streamTag)) ReadBytes(stream, 1);
}

TTextProperty::TTextProperty(TBasicDataObject* owner, std::string_view defaultValue, uint16_t id,
                             std::string_view sinceStorage, std::string_view sinceProtocol)
    : TStringProperty(owner, id, TPropertyKind::Text, ctText, sinceStorage, sinceProtocol) {
  FValue.AssignPooled(defaultValue);
  RegisterWithOwner(owner);
}

// Unlike the varchar kind, line breaks are kept here; only the length is limited.
void TTextProperty::SetAsText(std::string_view text) { FValue.Assign(CutUtf8(text, kTextMaxBytes)); }

void TTextProperty::WriteToStream(TBinaryWriter& stream) const { WriteBytes(stream, kTextMaxBytes, 2); }

void TTextProperty::ReadFromStream(TBinaryReader& stream, std::string_view streamTag) {
  if (StreamHolds(streamTag)) ReadBytes(stream, 2);
}
