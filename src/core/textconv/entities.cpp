// XML/HTML character entities: escaping text for markup and resolving references back.
#include "core/textconv/entities.h"

#include "core/textconv/hex.h"
#include "core/textconv/utf.h"

#include <algorithm>
#include <optional>

namespace tvx::textconv {

namespace {

// Escapes text for markup and resolves references back, moving forward through UTF-8 bytes in both
// directions. The encoder copies runs of plain ASCII whole, sends bytes from 0x80 up through the
// UTF-8 decoder and appender, which mends malformed ones, and writes references for reserved
// characters. The decoder copies up to each ampersand, looks for a semicolon close by and hands
// the text between them to the numeric parser or the name table. When neither accepts it, the
// ampersand stays as plain text and scanning goes on right after it.
struct TNamedEntity {
  std::string_view name;
  char32_t codePoint;
};

// The XML entities and the named entities of HTML 4, sorted by name (byte order) for lookup.
constexpr TNamedEntity kNamed[] = {
    {"AElig", 0xC6},     {"Aacute", 0xC1},   {"Acirc", 0xC2},    {"Agrave", 0xC0},   {"Alpha", 0x391},
    {"Aring", 0xC5},     {"Atilde", 0xC3},   {"Auml", 0xC4},     {"Beta", 0x392},    {"Ccedil", 0xC7},
    {"Chi", 0x3A7},      {"Dagger", 0x2021}, {"Delta", 0x394},   {"ETH", 0xD0},      {"Eacute", 0xC9},
    {"Ecirc", 0xCA},     {"Egrave", 0xC8},   {"Epsilon", 0x395}, {"Eta", 0x397},     {"Euml", 0xCB},
    {"Gamma", 0x393},    {"Iacute", 0xCD},   {"Icirc", 0xCE},    {"Igrave", 0xCC},   {"Iota", 0x399},
    {"Iuml", 0xCF},      {"Kappa", 0x39A},   {"Lambda", 0x39B},  {"Mu", 0x39C},      {"Ntilde", 0xD1},
    {"Nu", 0x39D},       {"OElig", 0x152},   {"Oacute", 0xD3},   {"Ocirc", 0xD4},    {"Ograve", 0xD2},
    {"Omega", 0x3A9},    {"Omicron", 0x39F}, {"Oslash", 0xD8},   {"Otilde", 0xD5},   {"Ouml", 0xD6},
    {"Phi", 0x3A6},      {"Pi", 0x3A0},      {"Prime", 0x2033},  {"Psi", 0x3A8},     {"Rho", 0x3A1},
    {"Scaron", 0x160},   {"Sigma", 0x3A3},   {"THORN", 0xDE},    {"Tau", 0x3A4},     {"Theta", 0x398},
    {"Uacute", 0xDA},    {"Ucirc", 0xDB},    {"Ugrave", 0xD9},   {"Upsilon", 0x3A5}, {"Uuml", 0xDC},
    {"Xi", 0x39E},       {"Yacute", 0xDD},   {"Yuml", 0x178},    {"Zeta", 0x396},    {"aacute", 0xE1},
    {"acirc", 0xE2},     {"acute", 0xB4},    {"aelig", 0xE6},    {"agrave", 0xE0},   {"alefsym", 0x2135},
    {"alpha", 0x3B1},    {"amp", 0x26},      {"and", 0x2227},    {"ang", 0x2220},    {"apos", 0x27},
    {"aring", 0xE5},     {"asymp", 0x2248},  {"atilde", 0xE3},   {"auml", 0xE4},     {"bdquo", 0x201E},
    {"beta", 0x3B2},     {"brvbar", 0xA6},   {"bull", 0x2022},   {"cap", 0x2229},    {"ccedil", 0xE7},
    {"cedil", 0xB8},     {"cent", 0xA2},     {"chi", 0x3C7},     {"circ", 0x2C6},    {"clubs", 0x2663},
    {"cong", 0x2245},    {"copy", 0xA9},     {"crarr", 0x21B5},  {"cup", 0x222A},    {"curren", 0xA4},
    {"dArr", 0x21D3},    {"dagger", 0x2020}, {"darr", 0x2193},   {"deg", 0xB0},      {"delta", 0x3B4},
    {"diams", 0x2666},   {"divide", 0xF7},   {"eacute", 0xE9},   {"ecirc", 0xEA},    {"egrave", 0xE8},
    {"empty", 0x2205},   {"emsp", 0x2003},   {"ensp", 0x2002},   {"epsilon", 0x3B5}, {"equiv", 0x2261},
    {"eta", 0x3B7},      {"eth", 0xF0},      {"euml", 0xEB},     {"euro", 0x20AC},   {"exist", 0x2203},
    {"fnof", 0x192},     {"forall", 0x2200}, {"frac12", 0xBD},   {"frac14", 0xBC},   {"frac34", 0xBE},
    {"frasl", 0x2044},   {"gamma", 0x3B3},   {"ge", 0x2265},     {"gt", 0x3E},       {"hArr", 0x21D4},
    {"harr", 0x2194},    {"hearts", 0x2665}, {"hellip", 0x2026}, {"iacute", 0xED},   {"icirc", 0xEE},
    {"iexcl", 0xA1},     {"igrave", 0xEC},   {"image", 0x2111},  {"infin", 0x221E},  {"int", 0x222B},
    {"iota", 0x3B9},     {"iquest", 0xBF},   {"isin", 0x2208},   {"iuml", 0xEF},     {"kappa", 0x3BA},
    {"lArr", 0x21D0},    {"lambda", 0x3BB},  {"lang", 0x2329},   {"laquo", 0xAB},    {"larr", 0x2190},
    {"lceil", 0x2308},   {"ldquo", 0x201C},  {"le", 0x2264},     {"lfloor", 0x230A}, {"lowast", 0x2217},
    {"loz", 0x25CA},     {"lrm", 0x200E},    {"lsaquo", 0x2039}, {"lsquo", 0x2018},  {"lt", 0x3C},
    {"macr", 0xAF},      {"mdash", 0x2014},  {"micro", 0xB5},    {"middot", 0xB7},   {"minus", 0x2212},
    {"mu", 0x3BC},       {"nabla", 0x2207},  {"nbsp", 0xA0},     {"ndash", 0x2013},  {"ne", 0x2260},
    {"ni", 0x220B},      {"not", 0xAC},      {"notin", 0x2209},  {"nsub", 0x2284},   {"ntilde", 0xF1},
    {"nu", 0x3BD},       {"oacute", 0xF3},   {"ocirc", 0xF4},    {"oelig", 0x153},   {"ograve", 0xF2},
    {"oline", 0x203E},   {"omega", 0x3C9},   {"omicron", 0x3BF}, {"oplus", 0x2295},  {"or", 0x2228},
    {"ordf", 0xAA},      {"ordm", 0xBA},     {"oslash", 0xF8},   {"otilde", 0xF5},   {"otimes", 0x2297},
    {"ouml", 0xF6},      {"para", 0xB6},     {"part", 0x2202},   {"permil", 0x2030}, {"perp", 0x22A5},
    {"phi", 0x3C6},      {"pi", 0x3C0},      {"piv", 0x3D6},     {"plusmn", 0xB1},   {"pound", 0xA3},
    {"prime", 0x2032},   {"prod", 0x220F},   {"prop", 0x221D},   {"psi", 0x3C8},     {"quot", 0x22},
    {"rArr", 0x21D2},    {"radic", 0x221A},  {"rang", 0x232A},   {"raquo", 0xBB},    {"rarr", 0x2192},
    {"rceil", 0x2309},   {"rdquo", 0x201D},  {"real", 0x211C},   {"reg", 0xAE},      {"rfloor", 0x230B},
    {"rho", 0x3C1},      {"rlm", 0x200F},    {"rsaquo", 0x203A}, {"rsquo", 0x2019},  {"sbquo", 0x201A},
    {"scaron", 0x161},   {"sdot", 0x22C5},   {"sect", 0xA7},     {"shy", 0xAD},      {"sigma", 0x3C3},
    {"sigmaf", 0x3C2},   {"sim", 0x223C},    {"spades", 0x2660}, {"sub", 0x2282},    {"sube", 0x2286},
    {"sum", 0x2211},     {"sup", 0x2283},    {"sup1", 0xB9},     {"sup2", 0xB2},     {"sup3", 0xB3},
    {"supe", 0x2287},    {"szlig", 0xDF},    {"tau", 0x3C4},     {"there4", 0x2234}, {"theta", 0x3B8},
    {"thetasym", 0x3D1}, {"thinsp", 0x2009}, {"thorn", 0xFE},    {"tilde", 0x2DC},   {"times", 0xD7},
    {"trade", 0x2122},   {"uArr", 0x21D1},   {"uacute", 0xFA},   {"uarr", 0x2191},   {"ucirc", 0xFB},
    {"ugrave", 0xF9},    {"uml", 0xA8},      {"upsih", 0x3D2},   {"upsilon", 0x3C5}, {"uuml", 0xFC},
    {"weierp", 0x2118},  {"xi", 0x3BE},      {"yacute", 0xFD},   {"yen", 0xA5},      {"yuml", 0xFF},
    {"zeta", 0x3B6},     {"zwj", 0x200D},    {"zwnj", 0x200C},
};
// The length of "thetasym". A longer name added to the table needs a higher value here, or the
// decoder would never look it up.
constexpr size_t kLongestName = 8;

// The binary search relies on the table's byte order, in which upper-case letters come before
// lower-case ones; an entry put in the wrong place could be missed without any error. The search
// yields the first name not less than the one wanted, so equality is still tested: "LT" lands on
// "Lambda" and is refused.
std::optional<char32_t> FindNamed(std::string_view name) {
  const auto it = std::lower_bound(std::begin(kNamed), std::end(kNamed), name,
                                   [](const TNamedEntity& e, std::string_view n) { return e.name < n; });
  if (it == std::end(kNamed) || it->name != name) return std::nullopt;
  return it->codePoint;
}

// The code point of a numeric reference's digits ("233" or "xE9"); U+FFFD when it names no
// character, nullopt when the digits are not a number.
std::optional<char32_t> ParseNumeric(std::string_view digits) {
  int base = 10;
  if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
    base = 16;
    digits.remove_prefix(1);
  }
  // Catches "&#;" and also "&#x;", whose digits are gone once the x is removed. Without this test
  // both would count as the number 0 and come out as U+FFFD.
  if (digits.empty()) return std::nullopt;
  unsigned long value = 0;
  for (char c : digits) {
    const int d = HexValue(c);
    // The test against the base refuses a letter in a decimal number: in "12a" the last digit is
    // worth 10, which is not below 10.
    if (d < 0 || d >= base) return std::nullopt;
    // The cap on the next line keeps this product within 0x110000 * 16 + 15, which fits a 32-bit
    // unsigned long. Without it a long run of digits could wrap round to a valid character.
    value = value * base + d;
    if (value > 0x10FFFF) value = 0x110000; // saturate: too large either way
  }
  // These digits do form a number, so the reference is used up and shows as U+FFFD; returning
  // nullopt would leave its text standing instead.
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
  return static_cast<char32_t>(value);
}

// A printable ASCII byte that XML does not reserve.
bool StandsAsItIs(unsigned char c) {
  return c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
}

} // namespace

std::string EncodeEntities(std::string_view text) {
  std::string out;
  // An eighth more than the input leaves room for some references; text that needs more makes the
  // string grow.
  out.reserve(text.size() + text.size() / 8);
  AppendEntities(out, text);
  return out;
}

// Each turn of the loop takes a run of plain bytes and then one character that needs a decision:
// "a&b" goes in as "a", "&amp;" and "b". What `out` already holds is kept. `text` must not be a
// view of `out` itself, since appending may move its buffer.
void AppendEntities(std::string& out, std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    // A run of bytes that stand as they are goes in at once.
    size_t plain = pos;
    while (plain < text.size() && StandsAsItIs(static_cast<unsigned char>(text[plain]))) ++plain;
    out.append(text.substr(pos, plain - pos));
    pos = plain;
    // The run may have reached the end of the text, where there is no byte left to read.
    if (pos == text.size()) break;
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c >= 0x80) {
      // The decoder moves `pos` by at least one byte even on malformed input, so the loop always
      // gets on. Characters beyond ASCII are written as UTF-8 and not as numeric references.
      AppendUtf8(out, DecodeUtf8(text, pos));
      continue;
    }
    ++pos;
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&apos;"; break;
    // An XML parser turns a literal tab, LF or CR in an attribute value into a space, while a
    // character given by reference is kept.
    case '\t': out += "&#9;"; break;
    case '\n': out += "&#10;"; break;
    case '\r': out += "&#13;"; break;
    default:
      if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
    }
  }
}

// What a reference yields is not scanned again, so one call undoes one level of escaping:
// "&amp;lt;" becomes "&lt;" and not "<".
std::string DecodeEntities(std::string_view text) {
  std::string out;
  // The input's size is enough, because a reference is longer than its character: "&#0;" takes
  // four bytes for the three of U+FFFD, and "&ge;" four for three.
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t amp = text.find('&', pos);
    if (amp == std::string_view::npos) {
      out.append(text.substr(pos));
      break;
    }
    out.append(text.substr(pos, amp - pos));
    pos = amp + 1;
    // The reference's body runs up to ";" within the longest form a reference can take.
    const size_t limit = std::min(text.size(), pos + 12);
    size_t semi = pos;
    while (semi < limit && text[semi] != ';' && text[semi] != '&') ++semi;
    std::optional<char32_t> cp;
    // The scan may have stopped at the end of the text, so the size is tested before the byte is
    // read. Asking for `semi > pos` turns away "&;" and makes sure that the body has a first
    // character.
    if (semi < text.size() && text[semi] == ';' && semi > pos) {
      const std::string_view body = text.substr(pos, semi - pos);
      if (body[0] == '#')
        cp = ParseNumeric(body.substr(1));
      else if (body.size() <= kLongestName)
        cp = FindNamed(body);
    }
    // `pos` already stands just after the ampersand, so only that one byte is written and the rest
    // is looked at afresh. In "&&lt;" the first ampersand stays and the second still starts a
    // reference, which gives "&<".
    if (!cp) {
      out += '&';
      continue;
    }
    AppendUtf8(out, *cp);
    pos = semi + 1;
  }
  return out;
}

} // namespace tvx::textconv
