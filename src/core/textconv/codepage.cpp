// 8-bit code pages of the CSV character-set choice, converted to and from UTF-8 through iconv.
#include "core/textconv/codepage.h"

#include "core/textconv/utf.h"

#include <iconv.h>

#include <array>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace tvx::textconv {

namespace {

// Converts text between UTF-8 and the encodings listed in one table, and maps encoding codes to
// and from names, code-page numbers and Windows character sets. For a single-byte encoding, iconv
// is used once to decode all 256 byte values into a pair of lookup maps, and conversions then work
// from those maps alone. The maps are shared by all callers, built on first use under a once flag,
// and only read afterwards. UTF-8 bypasses them: the conversions hand it to SanitizeUtf8 instead.
struct TEncoding {
  int code;
  const char* name;      // canonical name
  const char* iconvName; // glibc iconv name
  int codePage;          // Windows code-page number
};

constexpr TEncoding kEncodings[] = {
    {kIso8859_1, "ISO-8859-1", "ISO-8859-1", 28591},
    {kIso8859_2, "ISO-8859-2", "ISO-8859-2", 28592},
    {kWindows1258, "Windows-1258", "CP1258", 1258},
    {kWindows1257, "Windows-1257", "CP1257", 1257},
    {kWindows1256, "Windows-1256", "CP1256", 1256},
    {kWindows1255, "Windows-1255", "CP1255", 1255},
    {kWindows1254, "Windows-1254", "CP1254", 1254},
    {kWindows1253, "Windows-1253", "CP1253", 1253},
    {kWindows1252, "Windows-1252", "CP1252", 1252},
    {kWindows1251, "Windows-1251", "CP1251", 1251},
    {kWindows1250, "Windows-1250", "CP1250", 1250},
    {kUtf8, "UTF-8", "UTF-8", 65001},
    {kKoi8R, "KOI8-R", "KOI8-R", 20866},
    {kKoi8U, "KOI8-U", "KOI8-U", 21866},
    {kIso8859_3, "ISO-8859-3", "ISO-8859-3", 28593},
    {kIso8859_4, "ISO-8859-4", "ISO-8859-4", 28594},
    {kIso8859_5, "ISO-8859-5", "ISO-8859-5", 28595},
    {kIso8859_6, "ISO-8859-6", "ISO-8859-6", 28596},
    {kIso8859_7, "ISO-8859-7", "ISO-8859-7", 28597},
    {kIso8859_8I, "ISO-8859-8-I", "ISO-8859-8", 38598},
    {kIso8859_9, "ISO-8859-9", "ISO-8859-9", 28599},
    {kIso8859_10, "ISO-8859-10", "ISO-8859-10", 28600},
    {kIso8859_11, "ISO-8859-11", "ISO-8859-11", 28601},
    {kIso8859_13, "ISO-8859-13", "ISO-8859-13", 28603},
    {kIso8859_14, "ISO-8859-14", "ISO-8859-14", 28604},
    {kIso8859_15, "ISO-8859-15", "ISO-8859-15", 28605},
    {kIso8859_16, "ISO-8859-16", "ISO-8859-16", 28606},
};
// The highest code in the table above. TableOf indexes arrays of kMaxCode + 1 slots directly by
// code, so this must grow with any higher code.
constexpr int kMaxCode = 27;

const TEncoding* Find(int code) {
  for (const TEncoding& e : kEncodings)
    if (e.code == code) return &e;
  return nullptr;
}

// Lower case without blanks, "-" and "_": the form in which names are compared.
std::string NormalizedName(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '-' || c == '_' || c == ' ' || c == '\t') continue;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

// The two directions of one single-byte code page, built once from iconv.
struct TSingleByteTable {
  bool available = false;
  std::array<char32_t, 256> toUnicode{}; // U+FFFD where the byte has no character
  std::unordered_map<char32_t, unsigned char> fromUnicode;
};

// Decodes one byte with a fresh conversion state (some code pages, such as Windows-1258,
// hold a base letter back until the state is flushed).
std::optional<char32_t> DecodeByte(iconv_t cd, unsigned char b) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in = static_cast<char>(b);
  char* src = &in;
  size_t srcLeft = 1;
  char32_t out[4] = {};
  char* dst = reinterpret_cast<char*>(out);
  size_t dstLeft = sizeof out;
  if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) return std::nullopt;
  // Flushing writes out a letter the converter held back; without it such a byte would yield no
  // output and be taken as having no character.
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  if (sizeof out - dstLeft != sizeof(char32_t)) return std::nullopt;
  return out[0];
}

void BuildTable(TSingleByteTable& table, const char* iconvName) {
  // The explicit byte order keeps iconv from writing a byte-order mark, and the output lands
  // straight in char32_t units, which presumes a little-endian host.
  iconv_t cd = iconv_open("UTF-32LE", iconvName);
  if (cd == reinterpret_cast<iconv_t>(-1)) return;
  for (int b = 0; b < 256; ++b) {
    const std::optional<char32_t> cp = DecodeByte(cd, static_cast<unsigned char>(b));
    table.toUnicode[b] = cp ? *cp : 0xFFFD;
    // emplace keeps the first entry, so if two bytes decode to one character the lower byte is
    // used for encoding. Bytes without a character get no entry here.
    if (cp) table.fromUnicode.emplace(*cp, static_cast<unsigned char>(b));
  }
  iconv_close(cd);
  table.available = true;
}

const TSingleByteTable& TableOf(const TEncoding& e) {
  static std::array<TSingleByteTable, kMaxCode + 1> tables;
  static std::array<std::once_flag, kMaxCode + 1> once;
  // BuildTable also returns normally when iconv_open fails, so the flag is spent and the encoding
  // stays unavailable until the process ends.
  std::call_once(once[e.code], [&] { BuildTable(tables[e.code], e.iconvName); });
  return tables[e.code];
}

const TSingleByteTable& RequireTable(int code) {
  const TEncoding* e = Find(code);
  if (!e) throw ConversionError("Unknown character-set code " + std::to_string(code));
  const TSingleByteTable& table = TableOf(*e);
  if (!table.available) throw ConversionError(std::string("Character set not available: ") + e->name);
  return table;
}

} // namespace

std::string EncodingName(int code) {
  const TEncoding* e = Find(code);
  return e ? e->name : "";
}

int EncodingFromName(std::string_view name) {
  const std::string wanted = NormalizedName(name);
  if (wanted.empty()) return 0;
  for (const TEncoding& e : kEncodings) {
    const std::string cp = std::to_string(e.codePage);
    // The bare number forms apply only to the Windows pages 1250 to 1258, the only rows under
    // 2000. "Windows 1250" normalizes to "windows1250" and matches; "cp28592" does not.
    if (wanted == NormalizedName(e.name) || wanted == NormalizedName(e.iconvName) ||
        (e.codePage < 2000 && (wanted == "cp" + cp || wanted == "windows" + cp)))
      return e.code;
  }
  return 0;
}

int FindEncodingInText(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") return kUtf8;
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // Every "charset" is tried before any "encoding", wherever they stand in the text. A keyword
  // without "=" or with an unknown name does not end the search.
  for (std::string_view key : {"charset", "encoding"}) {
    size_t at = lower.find(key);
    while (at != std::string::npos) {
      size_t p = at + key.size();
      while (p < lower.size() && lower[p] == ' ') ++p;
      if (p < lower.size() && lower[p] == '=') {
        ++p;
        while (p < lower.size() && (lower[p] == ' ' || lower[p] == '"' || lower[p] == '\'')) ++p;
        size_t end = p;
        while (end < lower.size() && lower[end] != '"' && lower[end] != '\'' && lower[end] != ';' &&
               lower[end] != ' ' && lower[end] != '>' && lower[end] != '?' && lower[end] != '\r' && lower[end] != '\n')
          ++end;
        // For encoding="ISO-8859-2" the span between the quotes is iso-8859-2, which gives code 2.
        if (int code = EncodingFromName(std::string_view(lower).substr(p, end - p))) return code;
      }
      at = lower.find(key, at + 1);
    }
  }
  return 0;
}

int EncodingFromCodePage(int codePage) {
  // 28598 has no row, so without this case it would give 0; the way back through
  // CodePageOfEncoding gives 38598.
  if (codePage == 28598) return kIso8859_8I; // visual and logical Hebrew share their bytes
  for (const TEncoding& e : kEncodings)
    if (e.codePage == codePage) return e.code;
  return 0;
}

int CodePageOfEncoding(int code) {
  const TEncoding* e = Find(code);
  return e ? e->codePage : 0;
}

int EncodingFromWindowsCharset(int charset) {
  struct TCharsetPair {
    int charset, codePage;
  };
  static constexpr TCharsetPair kPairs[] = {{0, 1252},   {238, 1250}, {204, 1251}, {161, 1253}, {162, 1254},
                                            {177, 1255}, {178, 1256}, {186, 1257}, {163, 1258}};
  for (const TCharsetPair& p : kPairs)
    if (p.charset == charset) return EncodingFromCodePage(p.codePage);
  return 0;
}

bool EncodingAvailable(int code) {
  const TEncoding* e = Find(code);
  if (!e) return false;
  // UTF-8 is answered without a table; for other known codes the question itself builds the table
  // on first use.
  return code == kUtf8 || TableOf(*e).available;
}

std::string ToUtf8(std::string_view bytes, int code) {
  if (code == kUtf8) return SanitizeUtf8(bytes);
  const TSingleByteTable& table = RequireTable(code);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (unsigned char b : bytes) {
    // Shortcut for ASCII bytes the code page leaves unchanged; the comparison with the table sends
    // a byte that the page assigns differently through the general path.
    if (b < 0x80 && table.toUnicode[b] == b)
      out += static_cast<char>(b);
    else
      AppendUtf8(out, table.toUnicode[b]);
  }
  return out;
}

TEncodeResult FromUtf8(std::string_view utf8, int code) {
  TEncodeResult result;
  if (code == kUtf8) {
    result.bytes = SanitizeUtf8(utf8);
    return result;
  }
  const TSingleByteTable& table = RequireTable(code);
  result.bytes.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const size_t start = pos;
    const char32_t cp = DecodeUtf8(utf8, pos);
    // Tells a genuine U+FFFD in the input from one that DecodeUtf8 returned for other bytes, by
    // comparing the bytes consumed. The loop relies on DecodeUtf8 moving pos forward.
    const bool malformed = cp == 0xFFFD && utf8.substr(start, pos - start) != kReplacementUtf8;
    auto it = malformed ? table.fromUnicode.end() : table.fromUnicode.find(cp);
    if (it == table.fromUnicode.end()) {
      result.bytes += '?';
      result.complete = false;
    } else {
      result.bytes += static_cast<char>(it->second);
    }
  }
  return result;
}

} // namespace tvx::textconv
