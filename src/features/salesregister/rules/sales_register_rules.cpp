// The rules of the VAT sales register without a window.
#include "features/salesregister/rules/sales_register_rules.h"

#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/markup/renderer_script.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tvx::salesregister {

namespace {

constexpr int kMonthsInQuarter = 3;

const char* Flag(bool on) { return on ? "1" : "0"; }

// The texts of one row of the rate table: the rate, then the three amounts.
struct TRateCells {
  std::array<std::string, 4> Cells;
};

TRateCells CellsOf(const TRateItem& item, std::string first) {
  if (!item.Held) {
    // The most an amount holds, in place of each of the figures that cannot be held.
    const std::string beyond = StrForRender(GTL_LngStr(kRegisterSection, "SumNotHeld", LargestAmountText()));
    return {{std::move(first), beyond, beyond, beyond}};
  }
  return {{std::move(first), StrForRender(CurrToStrLng(item.Net, 2, /*useUserLocale=*/true, /*plusSign=*/false)),
           StrForRender(CurrToStrLng(item.Tax, 2, /*useUserLocale=*/true, /*plusSign=*/false)),
           StrForRender(CurrToStrLng(item.Gross, 2, /*useUserLocale=*/true, /*plusSign=*/false))}};
}

std::string RateText(double rate) {
  return StrForRender(TaxRateToText(rate, /*useUserLocale=*/false, /*withPercent=*/true));
}

// Adds the amounts of `add` to `sum`; false when either is not held or a sum cannot be held.
bool AddHeld(TRateItem& sum, const TRateItem& add) {
  if (!sum.Held || !add.Held) return false;
  const std::optional<Currency> net = CheckedSum(sum.Net, add.Net);
  const std::optional<Currency> tax = CheckedSum(sum.Tax, add.Tax);
  const std::optional<Currency> gross = CheckedSum(sum.Gross, add.Gross);
  if (!net || !tax || !gross) return false;
  sum.Net = *net;
  sum.Tax = *tax;
  sum.Gross = *gross;
  return true;
}

std::string Caption(const char* key) { return StrForRender(GTL_LngStr(kRegisterSection, key)); }

// A row of the document markup's table: bold for the heading and the totals.
std::string MarkupRow(const TRateCells& row, bool bold) {
  std::string line = bold ? "<trow fontbold=\"on\">" : "<trow>";
  for (const std::string& cell : row.Cells) line += "<tcell>" + cell + "</tcell>";
  return line + "</trow>";
}

// A row of the XHTML table: the rate centred, the amounts at the right.
std::string HtmlRow(const TRateCells& row, bool bold) {
  std::string line = bold ? "<tr style=\"font-weight:bold\">" : "<tr>";
  for (std::size_t c = 0; c < row.Cells.size(); ++c)
    line += std::string("<td style=\"text-align:") + (c == 0 ? "center" : "right") + "\">" + row.Cells[c] + "</td>";
  return line + "</tr>";
}

} // namespace

TRegisterPeriod DefaultRegisterPeriod(TDateTime today) {
  const TDateParts day = DecodeDate(today);
  TRegisterPeriod period;
  period.Kind = TPeriodKind::Month;
  period.Month = day.Month;
  period.Quarter = (day.Month - 1) / kMonthsInQuarter + 1;
  period.MonthYear = period.QuarterYear = ClampRegisterYear(day.Year);
  return period;
}

int ClampRegisterYear(int year) { return std::clamp(year, kFirstRegisterYear, kLastRegisterYear); }

TDateTime PeriodStart(const TRegisterPeriod& period) {
  if (period.Kind == TPeriodKind::Month)
    return EncodeDate(ClampRegisterYear(period.MonthYear), std::clamp(period.Month, 1, 12), 1);
  const int quarter = std::clamp(period.Quarter, 1, 4);
  return EncodeDate(ClampRegisterYear(period.QuarterYear), (quarter - 1) * kMonthsInQuarter + 1, 1);
}

TDateTime PeriodEnd(const TRegisterPeriod& period) {
  const int months = period.Kind == TPeriodKind::Month ? 1 : kMonthsInQuarter;
  return IncDay(IncMonth(PeriodStart(period), months), -1);
}

TNewRegisterEnabling NewRegisterEnabling(TPeriodKind kind, const TRegisterSwitches& s) {
  const bool anyDocument = s.Vat || s.VatMp || s.Corrections || s.Daily || s.Internal;
  const bool anyTransaction = s.Local || s.EU || s.Export;
  return {anyDocument && anyTransaction, kind == TPeriodKind::Month, kind == TPeriodKind::Quarter};
}

std::vector<std::string> RegisterParameters(TDateTime start, TDateTime end, const TRegisterSwitches& s) {
  return {DateToIsoStr(start),
          DateToIsoStr(end),
          Flag(s.Vat),
          Flag(s.VatMp),
          Flag(s.Daily),
          Flag(s.Corrections),
          Flag(s.Internal),
          Flag(s.Local),
          Flag(s.EU),
          Flag(s.Export),
          Flag(s.SkipFiscalReceiptAssociated)};
}

std::string RegisterCaption(TDateTime start, TDateTime end) {
  const TDateParts first = DecodeDate(start);
  const TDateParts last = DecodeDate(end);
  const std::string caption = GTL_LngStr(kRegisterSection, "Caption");
  const std::string year = std::to_string(first.Year);
  if (first.Year == last.Year && first.Month == last.Month)
    return caption + " " + GTL_GetListItem2("NUMBERS", "Months", static_cast<uint32_t>(first.Month - 1)) + " " + year;
  return caption + " " +
         GTL_GetListItem2("NUMBERS", "Quarters", static_cast<uint32_t>((first.Month - 1) / kMonthsInQuarter)) + " " +
         year;
}

std::vector<TRateItem> SumByRate(const std::vector<TRateRow>& rows) {
  std::vector<TRateItem> items;
  for (const TRateRow& row : rows) {
    const double rate = StrToFloatDot(row.Rate); // untyped: a stored rate
    auto item = std::find_if(items.begin(), items.end(), [rate](const TRateItem& i) { return i.Rate == rate; });
    if (item == items.end()) item = items.insert(items.end(), TRateItem{rate, {}, {}, {}});
    const Currency net = StrToCurrDot(row.Net), tax = StrToCurrDot(row.Tax); // untyped: stored amounts
    const Currency gross = StrToCurrDot(row.Gross);                          // untyped: a stored amount
    if (!AddHeld(*item, {rate, net, tax, gross})) *item = TRateItem{rate, {}, {}, {}, /*Held=*/false};
  }
  // Entries of equal rates cannot occur, so the order is the rates' alone.
  std::sort(items.begin(), items.end(), [](const TRateItem& a, const TRateItem& b) { return a.Rate > b.Rate; });
  return items;
}

TRateItem RateTotals(const std::vector<TRateItem>& items) {
  TRateItem total;
  for (const TRateItem& item : items)
    if (!AddHeld(total, item)) return TRateItem{0, {}, {}, {}, /*Held=*/false};
  return total;
}

std::vector<std::string> RateTableLines(const std::vector<TRateItem>& items, TTableScriptType form) {
  const TRateCells heading{{Caption("Rate"), Caption("Net"), Caption("Tax"), Caption("Gross")}};
  const TRateCells totals = CellsOf(RateTotals(items), Caption("Total"));
  const std::string header = Caption("SummaryHeader");
  std::vector<std::string> lines;
  if (form == tsHTML) {
    lines.push_back("<p><strong>" + header +
                    "</strong></p><table width=\"50%\" border=\"1\" cellspacing=\"1\" cellpadding=\"1\">");
    lines.push_back(HtmlRow(heading, /*bold=*/true));
    for (const TRateItem& item : items) lines.push_back(HtmlRow(CellsOf(item, RateText(item.Rate)), false));
    lines.push_back(HtmlRow(totals, /*bold=*/true));
  } else {
    lines.push_back("<p fontbold=\"on\" margin-top=\"4ln\">" + header +
                    "</p><table width=\"50%\" border-top=\"0.1mm\" border-left=\"0.1mm\" cellborder-bottom=\"0.1mm\" "
                    "cellborder-right=\"0.1mm\" breakable=\"off\">");
    lines.push_back("<columns><col width=\"25%\" textalign=\"center\" /><col width=\"25%\" textalign=\"right\" />"
                    "<col width=\"25%\" textalign=\"right\" /><col width=\"25%\" textalign=\"right\" /></columns>");
    lines.push_back(MarkupRow(heading, /*bold=*/true));
    for (const TRateItem& item : items) lines.push_back(MarkupRow(CellsOf(item, RateText(item.Rate)), false));
    lines.push_back(MarkupRow(totals, /*bold=*/true));
  }
  lines.push_back("</table>");
  return lines;
}

bool InsertBeforeBody(std::vector<std::string>& report, const std::vector<std::string>& lines) {
  static constexpr std::string_view kBodyEnd = "</body>";
  for (std::size_t i = 0; i < report.size(); ++i) {
    const std::size_t at = report[i].find(kBodyEnd);
    if (at == std::string::npos) continue;
    std::string rest = report[i].substr(at);
    std::vector<std::string> inserted;
    if (at > 0) inserted.push_back(report[i].substr(0, at));
    inserted.insert(inserted.end(), lines.begin(), lines.end());
    inserted.push_back(std::move(rest));
    report.erase(report.begin() + static_cast<std::ptrdiff_t>(i));
    report.insert(report.begin() + static_cast<std::ptrdiff_t>(i), inserted.begin(), inserted.end());
    return true;
  }
  return false;
}

std::string LeftOutNumbers(const std::vector<std::string>& numbers) {
  constexpr std::size_t kShown = 10;
  std::string text;
  for (std::size_t i = 0; i < numbers.size() && i < kShown; ++i) text += (i == 0 ? "" : ", ") + numbers[i];
  if (numbers.size() > kShown) text += ", …";
  return text;
}

namespace {

// The average advance of a character of the report's fonts, of its size in points, and the
// cell padding and line of each column, in mm.
constexpr double kCharacterEm = 0.56;
constexpr double kPointMm = 25.4 / 72;
constexpr double kCellPaddingMm = 2 * 2 * kPointMm + 0.1;

std::size_t Characters(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

bool IsNumberField(std::string_view text) {
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
      continue;
    }
    if (c != ',' && c != '.' && c != '-' && c != ' ' && c != '%' && c != '\xC2' && c != '\xA0') return false;
  }
  return digit;
}

// The characters of the longest blank-separated word.
std::size_t LongestWord(std::string_view text) {
  std::size_t longest = 0, start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == ' ' || text[i] == '\n') {
      longest = std::max(longest, Characters(text.substr(start, i - start)));
      start = i + 1;
    }
  return longest;
}

} // namespace

bool ReportNeedsLandscape(const TTableScriptParams& params) {
  if (params.ColCount == 0 || params.FontSize <= 0) return false;
  std::vector<std::size_t> widest(params.ColCount, 0);
  for (std::size_t i = 0; i < params.Fields.size(); ++i) {
    const std::string& f = params.Fields[i];
    std::size_t& w = widest[i % params.ColCount];
    w = std::max(w, IsNumberField(f) ? Characters(f) : LongestWord(f));
  }
  double needed = 0;
  for (std::size_t w : widest) needed += w * kCharacterEm * params.FontSize * kPointMm + kCellPaddingMm;
  const double room = params.PageWidth - params.PageMargins.Left - params.PageMargins.Right;
  return needed > room;
}

void TurnSheetForColumns(TTableScriptParams& params) {
  if (params.OutputForm != tsDocRender && params.OutputForm != tsPDF) return;
  if (params.PageWidth >= params.PageHeight || !ReportNeedsLandscape(params)) return;
  std::swap(params.PageWidth, params.PageHeight);
}

} // namespace tvx::salesregister
