// One exchange-rate table of the national bank, read from its XML form.
#include "core/rates/rate_table.h"

#include "core/rates/rates_http.h"
#include "core/rates/table_list.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

namespace tvx::rates {

namespace {

using XmlDoc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

bool Named(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

std::string TextOf(const xmlNode* node) {
  std::unique_ptr<xmlChar, decltype(xmlFree)> text(xmlNodeGetContent(node), xmlFree);
  std::string s = text ? reinterpret_cast<const char*>(text.get()) : "";
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

[[noreturn]] void Damaged(const std::string& what, TTableRefusal reason = TTableRefusal::Damaged,
                          const std::string& code = {}) {
  throw ERateTableRefused(reason, code, "Invalid exchange-rate table: " + what);
}

double ParseRate(std::string text, const std::string& code) {
  for (char& c : text)
    if (c == ',') c = '.';
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0)
    Damaged("rate of " + code, TTableRefusal::BadRate, code);
  return value;
}

std::uint32_t ParseDenominator(const std::string& text, const std::string& code) {
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value == 0)
    Damaged("denominator of " + code, TTableRefusal::BadDenominator, code);
  return value;
}

bool IsCurrencyCode(const std::string& code) {
  if (code.size() != 3) return false;
  for (char c : code)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

std::string CountryOf(const std::string& name) {
  const size_t open = name.rfind('(');
  const size_t close = name.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return "";
  return name.substr(open + 1, close - open - 1);
}

double ParseDate(const std::string& text) {
  int y = 0, m = 0, d = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      std::from_chars(text.data(), text.data() + 4, y).ptr != text.data() + 4 ||
      std::from_chars(text.data() + 5, text.data() + 7, m).ptr != text.data() + 7 ||
      std::from_chars(text.data() + 8, text.data() + 10, d).ptr != text.data() + 10 || !IsValidYmd(y, m, d))
    Damaged("publication date");
  return DateFromYmd(y, m, d);
}

TCurrencyRate ParseEntry(const xmlNode* entry) {
  TCurrencyRate rate;
  std::string rateText, denominatorText;
  for (const xmlNode* n = entry->children; n; n = n->next) {
    if (Named(n, "nazwa_waluty"))
      rate.name = TextOf(n);
    else if (Named(n, "nazwa_kraju"))
      rate.country = TextOf(n);
    else if (Named(n, "kod_waluty"))
      rate.code = TextOf(n);
    else if (Named(n, "przelicznik"))
      denominatorText = TextOf(n);
    else if (Named(n, "kurs_sredni"))
      rateText = TextOf(n);
  }
  if (!IsCurrencyCode(rate.code)) Damaged("currency code \"" + rate.code + "\"", TTableRefusal::BadCode, rate.code);
  rate.rate = ParseRate(rateText, rate.code);
  rate.denominator = ParseDenominator(denominatorText.empty() ? "1" : denominatorText, rate.code);
  if (rate.country.empty()) rate.country = CountryOf(rate.name);
  return rate;
}

} // namespace

TRateTable ParseRateTable(std::string_view xml) {
  if (xml.size() > static_cast<size_t>(INT32_MAX)) Damaged("too large");
  XmlDoc doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "table.xml", nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
             &xmlFreeDoc);
  if (!doc) Damaged("not XML", TTableRefusal::NotXml);
  // The bank's tables declare no document type; one with entity declarations is refused.
  if (doc->intSubset || doc->extSubset) Damaged("document type declaration");
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root || !Named(root, "tabela_kursow")) Damaged("no table element");
  TRateTable table;
  if (xmlChar* kind = xmlGetProp(root, reinterpret_cast<const xmlChar*>("typ"))) {
    if (kind[0] && !kind[1]) table.kind = static_cast<char>(kind[0]);
    xmlFree(kind);
  }
  bool haveDate = false;
  for (const xmlNode* n = root->children; n; n = n->next) {
    if (Named(n, "numer_tabeli")) {
      table.number = TextOf(n);
    } else if (Named(n, "data_publikacji")) {
      table.date = ParseDate(TextOf(n));
      haveDate = true;
    } else if (Named(n, "pozycja")) {
      table.currencies.push_back(ParseEntry(n));
    }
  }
  if (!haveDate) Damaged("publication date");
  if (table.currencies.empty()) Damaged("no currencies");
  return table;
}

} // namespace tvx::rates
