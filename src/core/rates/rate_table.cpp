// One exchange-rate table of the national bank, read from its XML form.
#include "core/rates/rate_table.h"

#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/rates/table_list.h"

#include <libxml/xmlreader.h>

#include <bitset>
#include <charconv>
#include <climits>
#include <cstring>
#include <memory>

namespace tvx::rates {

namespace {

// The language section of the tables' refusals.
constexpr const char* kTableTextSection = "RATETABLES";

using XmlReader = std::unique_ptr<xmlTextReader, decltype(&xmlFreeTextReader)>;

// A code as a refusal names it: a damaged one cut short at a character's start.
std::string QuotedCode(const std::string& code) {
  constexpr size_t kLongest = 16;
  if (code.size() <= kLongest) return code;
  // `code[end]` is the first byte left out. A byte of the form 10xxxxxx there continues a UTF-8
  // character, so the cut moves back to that character's start. With 15 letters followed by a
  // two-byte "ł", byte 16 is such a byte, `end` falls to 15 and the whole "ł" is dropped.
  size_t end = kLongest;
  while (end > 0 && (static_cast<unsigned char>(code[end]) & 0xC0) == 0x80) --end;
  return code.substr(0, end) + "...";
}

// Gives the end of the sentence; Refuse and TableRefusalText put the same opening before it.
// RateForm and RateValue read alike here, so code that must tell them apart looks at the typed
// fault.
std::string EnglishText(const TTableRefusal& refusal) {
  const std::string& code = refusal.Code;
  switch (refusal.Fault) {
  case TTableFault::TooLarge: return "too large";
  case TTableFault::NotXml: return "not XML";
  case TTableFault::DocumentType: return "document type declaration";
  case TTableFault::NoTable: return "no table element";
  case TTableFault::PublicationDate: return "publication date";
  case TTableFault::NoCurrencies: return "no currencies";
  case TTableFault::CurrencyCode: return "currency code \"" + code + "\"";
  case TTableFault::RateForm:
  case TTableFault::RateValue: return "rate of " + code;
  case TTableFault::Denominator: return "denominator of " + code;
  case TTableFault::DuplicateCode: return "currency " + code + " listed twice";
  }
  return {};
}

[[noreturn]] void Refuse(TTableFault fault, const std::string& code = {}) {
  TTableRefusal refusal{fault, QuotedCode(code)};
  // Built before the throw, which moves `refusal` away. Refuse does not return, so the parsing
  // below can go on after a check as if it held.
  std::string message = "Invalid exchange-rate table: " + EnglishText(refusal);
  throw ERatesTableError(std::move(message), std::move(refusal));
}

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (!IsAsciiDigit(c)) return false;
  // An empty part is no number: this is what refuses ",5" and "4," in ParseRate.
  return !s.empty();
}

// The rate as the bank writes it: digits, a decimal comma and 1 to kRateDecimals digits.
double ParseRate(std::string_view text, const std::string& code) {
  const size_t comma = text.find(',');
  // A second comma falls into the part after the first and fails AllDigits there. "3,59251" is 7
  // bytes with the comma at 1, so 7 - 1 - 1 = 5 decimals, over the 4 allowed. Signs, exponents,
  // dots and inner blanks also end here, before the number is converted.
  if (comma == std::string_view::npos || !AllDigits(text.substr(0, comma)) || !AllDigits(text.substr(comma + 1)) ||
      text.size() - comma - 1 > static_cast<size_t>(kRateDecimals))
    Refuse(TTableFault::RateForm, code);
  // A copy, as the view cannot be written to. from_chars reads a decimal dot whatever the locale,
  // where strtod would follow the program's.
  std::string dotted(text);
  dotted[comma] = '.';
  double value = 0;
  const auto [end, ec] = std::from_chars(dotted.data(), dotted.data() + dotted.size(), value);
  // Digits beyond a double's range are a value no currency has.
  if (ec == std::errc::result_out_of_range) Refuse(TTableFault::RateValue, code);
  if (ec != std::errc() || end != dotted.data() + dotted.size()) Refuse(TTableFault::RateForm, code);
  return value;
}

std::uint32_t ParseDenominator(std::string_view text, const std::string& code) {
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first byte that is no digit, so "1,5" leaves `end` short of the text,
  // and "4294967297" is out of range for 32 bits instead of wrapping to 1. Refusing 0 also
  // protects the division in EndPosition.
  if (ec != std::errc() || end != text.data() + text.size() || value == 0 || value > kMaxDenominator)
    Refuse(TTableFault::Denominator, code);
  return value;
}

// Must hold before CodeIndex is called, which subtracts 'A' from three bytes without looking at
// them.
bool IsCurrencyCode(const std::string& code) {
  if (code.size() != 3) return false;
  for (char c : code)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

// The codes seen, one bit for each of the 26³ codes.
using TCodesSeen = std::bitset<26 * 26 * 26>;
// The code read as a number in base 26, so different codes get different bits: "AAA" is 0, "USD"
// is 20 * 676 + 18 * 26 + 3 = 13991 and "ZZZ" is 17575, the last bit of the set.
size_t CodeIndex(const std::string& code) {
  return static_cast<size_t>(code[0] - 'A') * 676 + static_cast<size_t>(code[1] - 'A') * 26 +
         static_cast<size_t>(code[2] - 'A');
}

std::string CountryOf(const std::string& name) {
  // The last pair counts: "a (b) (c)" gives "c". A name without both signs, or with the last ")"
  // before the last "(", gives an empty country and no refusal.
  const size_t open = name.rfind('(');
  const size_t close = name.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return "";
  return name.substr(open + 1, close - open - 1);
}

double ParseDate(std::string_view text) {
  int y = 0, m = 0, d = 0;
  // The length is tested first, which keeps the fixed offsets inside the text. Each part must be
  // used up to its last byte, so "2017-1a-20" fails at the month. The error codes need no look: a
  // part that cannot be read leaves the pointer at its start, and four digits fit an int.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      std::from_chars(text.data(), text.data() + 4, y).ptr != text.data() + 4 ||
      std::from_chars(text.data() + 5, text.data() + 7, m).ptr != text.data() + 7 ||
      std::from_chars(text.data() + 8, text.data() + 10, d).ptr != text.data() + 10 || !IsValidYmd(y, m, d))
    Refuse(TTableFault::PublicationDate);
  return DateFromYmd(y, m, d);
}

// The elements whose text the reader keeps: the table's own (at depth 1) and a position's (at
// depth 2, inside a "pozycja").
enum class TField { None, Number, Date, Name, Country, Code, Denominator, Rate };

// Other names give None, which Open ignores, so an element unknown here is passed over and the
// table is still taken.
TField TableField(const char* name) {
  if (std::strcmp(name, "numer_tabeli") == 0) return TField::Number;
  if (std::strcmp(name, "data_publikacji") == 0) return TField::Date;
  return TField::None;
}

TField PositionField(const char* name) {
  if (std::strcmp(name, "nazwa_waluty") == 0) return TField::Name;
  if (std::strcmp(name, "nazwa_kraju") == 0) return TField::Country;
  if (std::strcmp(name, "kod_waluty") == 0) return TField::Code;
  if (std::strcmp(name, "przelicznik") == 0) return TField::Denominator;
  if (std::strcmp(name, "kurs_sredni") == 0) return TField::Rate;
  return TField::None;
}

// A position's texts as read, checked when its element ends.
struct TPositionTexts {
  std::string name, country, code, denominator, rate;
  void Clear() {
    name.clear();
    country.clear();
    code.clear();
    denominator.clear();
    rate.clear();
  }
};

// Read pulls the nodes and Step sorts them by type and depth. Open and Close gather the text of
// one field at a time, and EndPosition turns the gathered texts into a checked currency. A fault
// leaves by exception from wherever it is found, so no half-read table gets out.
class TTableReader {
public:
  // The size may be cast to int because ParseRateTable has already refused anything longer.
  // XML_PARSE_NONET forbids libxml2 to use the network.
  explicit TTableReader(std::string_view xml)
      : FReader(xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()), "table.xml", nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                &xmlFreeTextReader) {
    if (!FReader) Refuse(TTableFault::NotXml);
    // A well-formedness error is told by the reading's result; nothing is printed.
    xmlTextReaderSetErrorHandler(
        FReader.get(), [](void*, const char*, xmlParserSeverities, xmlTextReaderLocatorPtr) {}, nullptr);
  }

  TRateTable Read() {
    int read = 0;
    while ((read = xmlTextReaderRead(FReader.get())) == 1) Step();
    // xmlTextReaderRead gives 1 for a node, 0 at the end and a negative number on an error. The
    // error is looked at before the missing parts, so a table cut short is told as not XML rather
    // than as one without currencies. A fault in a position already ended is thrown by Step and
    // comes first.
    if (read < 0) Refuse(TTableFault::NotXml);
    if (!FRootSeen) Refuse(TTableFault::NotXml);
    if (!FHaveDate) Refuse(TTableFault::PublicationDate);
    if (FTable.currencies.empty()) Refuse(TTableFault::NoCurrencies);
    FTable.currencies.shrink_to_fit();
    // The table is moved out, so a reader serves for one Read.
    return std::move(FTable);
  }

private:
  void Step() {
    xmlTextReader* r = FReader.get();
    const int type = xmlTextReaderNodeType(r);
    // The root is at depth 0, a table field or a position at 1, a position's field at 2, and text
    // one deeper than its element. An end has the depth of its start.
    const int depth = xmlTextReaderDepth(r);
    switch (type) {
    case XML_READER_TYPE_DOCUMENT_TYPE:
      // The bank's tables declare no document type; one (with its entity declarations) is refused.
      Refuse(TTableFault::DocumentType);
    case XML_READER_TYPE_ELEMENT: {
      const char* name = reinterpret_cast<const char*>(xmlTextReaderConstLocalName(r));
      // An element written as `<x/>` brings no end node, so whatever its end would do has to be
      // done at the start.
      const bool empty = xmlTextReaderIsEmptyElement(r) == 1;
      if (depth == 0) {
        Root(name);
      } else if (FField == TField::None) {
        if (depth == 1 && std::strcmp(name, "pozycja") == 0) {
          FInPosition = true;
          // Without this a position lacking a rate or a denominator would take over the one before
          // it.
          FPosition.Clear();
          // Such a position has no code, so it is refused as CurrencyCode.
          if (empty) EndPosition();
        } else if (depth == 1 && !FInPosition) {
          Open(TableField(name), depth, empty);
        } else if (depth == 2 && FInPosition) {
          Open(PositionField(name), depth, empty);
        }
      }
      break;
    }
    case XML_READER_TYPE_TEXT:
    case XML_READER_TYPE_CDATA:
    case XML_READER_TYPE_WHITESPACE:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
      // A field's text can come in several nodes, as when CDATA stands beside plain text, so the
      // pieces are joined. Text of an element nested in the field is deeper too and is kept;
      // blanks between fields are dropped because no field is open.
      if (FField != TField::None && depth > FFieldDepth) {
        if (const xmlChar* value = xmlTextReaderConstValue(r)) FText += reinterpret_cast<const char*>(value);
      }
      break;
    case XML_READER_TYPE_END_ELEMENT:
      // The open field is asked first. A position's end is at depth 1, as a table field's is, and
      // FInPosition tells the two apart.
      if (FField != TField::None && depth == FFieldDepth)
        Close();
      else if (FInPosition && depth == 1)
        EndPosition();
      break;
    default: break;
    }
  }

  void Root(const char* name) {
    if (std::strcmp(name, "tabela_kursow") != 0) Refuse(TTableFault::NoTable);
    FRootSeen = true;
    if (xmlChar* kind = xmlTextReaderGetAttribute(FReader.get(), reinterpret_cast<const xmlChar*>("typ"))) {
      // A missing or longer attribute leaves the kind at 0 and is no fault. The attribute comes as
      // a copy the caller owns, hence xmlFree.
      if (kind[0] && !kind[1]) FTable.kind = static_cast<char>(kind[0]);
      xmlFree(kind);
    }
  }

  void Open(TField field, int depth, bool empty) {
    if (field == TField::None) return;
    FField = field;
    FFieldDepth = depth;
    FText.clear();
    if (empty) Close();
  }

  // The field's element ended: its text, without the blanks around it, is the field's (the
  // last of a field given twice).
  void Close() {
    // Blanks around a value are dropped but those inside stay: " 4,1975\n " is a rate, while "4
    // ,3" is refused by ParseRate.
    const std::string_view text = TrimAsciiBlanks(FText);
    switch (FField) {
    case TField::None: break;
    case TField::Number: FTable.number = text; break;
    case TField::Date:
      // Parsed at once, unlike a position's texts, so a bad date stops the reading here even if a
      // good one would follow.
      FTable.date = ParseDate(text);
      FHaveDate = true;
      break;
    case TField::Name: FPosition.name = text; break;
    case TField::Country: FPosition.country = text; break;
    case TField::Code: FPosition.code = text; break;
    case TField::Denominator: FPosition.denominator = text; break;
    case TField::Rate: FPosition.rate = text; break;
    }
    FField = TField::None;
  }

  void EndPosition() {
    FInPosition = false;
    TCurrencyRate rate;
    rate.code = std::move(FPosition.code);
    // The code is checked first, since the refusals below name it and CodeIndex relies on its
    // form.
    if (!IsCurrencyCode(rate.code)) Refuse(TTableFault::CurrencyCode, rate.code);
    rate.rate = ParseRate(FPosition.rate, rate.code);
    // A missing or empty denominator means 1. The conditional makes a temporary string, which
    // lives until the call returns.
    rate.denominator = ParseDenominator(FPosition.denominator.empty() ? "1" : FPosition.denominator, rate.code);
    // The value of the denominator's units, and of one unit, as some currency could have them.
    const double unit = rate.rate / rate.denominator;
    // The upper bound is for the whole rate, the lower one for a single unit. A rate of 0,0099 for
    // 100 units is 0.000099 a unit and passes; for 10000 units it is 0.00000099 and is refused.
    if (!(rate.rate > 0 && rate.rate <= kHighestRate && unit >= kLowestUnitRate))
      Refuse(TTableFault::RateValue, rate.code);
    const size_t index = CodeIndex(rate.code);
    // Looked at last, so a repeated code whose rate is damaged too is refused for the rate.
    if (FCodesSeen.test(index)) Refuse(TTableFault::DuplicateCode, rate.code);
    FCodesSeen.set(index);
    rate.name = std::move(FPosition.name);
    // CountryOf reads `rate.name`, as FPosition.name has been moved from on the line above. A
    // country given by its own element wins over the one in parentheses.
    rate.country = FPosition.country.empty() ? CountryOf(rate.name) : std::move(FPosition.country);
    FTable.currencies.push_back(std::move(rate));
  }

  XmlReader FReader;
  TRateTable FTable;
  bool FRootSeen = false;
  bool FHaveDate = false;
  bool FInPosition = false;
  TPositionTexts FPosition;
  TField FField = TField::None;
  // Has a meaning while FField is not None; Open sets the two together.
  int FFieldDepth = 0;
  std::string FText;
  TCodesSeen FCodesSeen;
};

} // namespace

std::string TableRefusalText(const TTableRefusal& refusal) {
  const char* key = nullptr;
  switch (refusal.Fault) {
  case TTableFault::TooLarge: key = "TableTooLarge"; break;
  case TTableFault::NotXml: key = "TableNotXml"; break;
  case TTableFault::DocumentType: key = "TableDocumentType"; break;
  case TTableFault::NoTable: key = "TableNoTable"; break;
  case TTableFault::PublicationDate: key = "TablePublicationDate"; break;
  case TTableFault::NoCurrencies: key = "TableNoCurrencies"; break;
  case TTableFault::CurrencyCode: key = "TableCurrencyCode"; break;
  case TTableFault::RateForm: key = "TableRateForm"; break;
  case TTableFault::RateValue: key = "TableRateValue"; break;
  case TTableFault::Denominator: key = "TableDenominator"; break;
  case TTableFault::DuplicateCode: key = "TableDuplicateCode"; break;
  }
  std::string text = key ? GTL_LngStr(kTableTextSection, key, refusal.Code) : std::string();
  // An empty text means there was no sentence to show, and the English one stands in, so the user
  // is always told something.
  return text.empty() ? "Invalid exchange-rate table: " + EnglishText(refusal) : text;
}

TRateTable ParseRateTable(std::string_view xml) {
  // libxml2 takes the length as an int, so a larger size must be stopped before TTableReader casts
  // it.
  if (xml.size() > static_cast<size_t>(INT32_MAX)) Refuse(TTableFault::TooLarge);
  // The table as it comes, one node at a time: no tree of the whole document is built.
  auto reader = std::make_unique<TTableReader>(xml);
  return reader->Read();
}

} // namespace tvx::rates
