// The items table, the VAT-rate summary and the totals of invoice-like documents.
#include "core/markup/invoice_like_script.h"

#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/data/amount_texts.h"
#include "core/data/basic_document.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/markup/generator_helpers.h"

using namespace Qmdataspace;

namespace {

// A largest total above these (in Currency units) takes the large-amount layout; the items table
// takes the reduced font above the first.
constexpr int64_t kLargeAmounts = 999999900;           // 99 999.99
// Replaces kLargeAmounts when the recalculation flag is set, so the large layout then starts a
// hundred times lower.
constexpr int64_t kLargeRecalculatedAmounts = 9999900; // 999.99
// The comparison is strict, so exactly 999 999.90 keeps the normal font unless the recalculation
// flag is set.
constexpr int64_t kReducedFontAmounts = 9999999000;    // 999 999.90

// Simplified is tested first, so a large total does not change that layout.
enum class TLayout { Simplified, LargeAmounts, Standard };

// The weights of the columns that differ between the two full layouts.
struct TFullLayoutWidths {
  // Weights, not percentages: the standard columns without discount add up to 0.80 outside the
  // mixed mode and to 1.00 in it. The product column gives up 0.04 when a discount column joins
  // the table.
  double ProductWithDiscount, Product, Money, Rate;
};
constexpr TFullLayoutWidths kLargeAmountWidths{0.21, 0.25, 0.12, 0.08};
constexpr TFullLayoutWidths kStandardWidths{0.28, 0.32, 0.10, 0.09};

const char* const kGridBorders = "border-top=\"0.1mm\" border-right=\"0.1mm\" cellborder-left=\"0.1mm\" "
                                 "cellborder-bottom=\"0.1mm\"";

// The text goes in as it is, so callers escape it first; the captions and amounts come here
// through StrForRender.
std::string Cell(const std::string& text) { return "<tcell>" + text + "</tcell>"; }
std::string CenteredCell(const std::string& text) { return "<tcell textalign=\"center\">" + text + "</tcell>"; }

} // namespace

// Works on the items table's total weight. In the standard layout by net without discount the
// columns sum to 0.80 and the summary's weights to 0.39. The placeholder becomes 0.41, and scaling
// the set to 1.0 leaves a share of about 0.49. The caller must pass share as 0, since the weights
// are added to it.
void TInvoiceLikeScript::NormalizeColumnWidths(const TColumnSet& columns, std::vector<double>& widths,
                                               double& share) const {
  // The mixed mode passes an empty set, as its summary has no columns of its own. Share then stays
  // 0 and is not used.
  if (widths.empty()) return;
  double columnsSum = 0;
  for (const TColumnDescription& c : columns) columnsSum += c.Width;
  for (double w : widths) share += w;
  // The placeholder takes the weight of the columns left of the summary, so that scaling relates
  // the others to the whole items table.
  widths[0] = columnsSum - share;
  NormalizeDoublePrecisionSet(widths, 1.0);
  // It must stay in until the scaling is done. Once it is gone, index 0 is the summary's first
  // amount column, as the caller expects.
  widths.erase(widths.begin());
  // The first sum was in raw weights, so it is taken again from the scaled ones.
  share = 0;
  for (double w : widths) share += w;
}

void TInvoiceLikeScript::GenerateItemsTable(const TRegularInvoiceRecordsListBase& lines, bool isInvoice,
                                            bool simplified) {
  const TBasicDocument* document = lines.Document();
  // A list without a document is allowed: the currencies become 0, the flags false and the section
  // that of dkNone.
  const TBasicDocumentData* data = document ? document->Data() : nullptr;
  const TCalcMode mode = GetCalculationMode();
  const bool discount = GetDiscountType() != 0;
  const bool mixed = mode == icmMixed;
  // From here on, simplified implies calculation by gross, and so not mixed. The branches below
  // rely on this.
  if (mode != icmFromGross) simplified = false;
  const bool recalculated = document && document->SecondCurrencyInUse();
  const uint32_t baseCurrency = data ? data->BaseCurrency.Value() : 0;
  // Item lines name their currency only in the mixed mode, where they also print the second
  // amounts. In the other modes the code first appears in the summary.
  const uint32_t lineCurrency = recalculated && mixed ? baseCurrency : 0;
  const uint32_t summaryCurrency = recalculated ? baseCurrency : 0;
  const uint32_t recalcCurrency = recalculated && data ? data->RecalcCurrency.Value() : 0;
  // The flag may be set while no second currency is in use. It governs the font and the layout,
  // whereas recalculated governs what is printed.
  const bool recalcFlag = data && data->RecalcBetweenCurrencies.Value();
  const Currency largest = lines.LargestTotal();
  const std::string section = GetLangSection(data ? DocumentKindOf(data->DocumentType.Value()) : dkNone);
  const auto lookup = [&section](const char* key) { return StrForRender(GTL_LngStrW(section, key)); };
  const TDocumentColors& colors = FTemplate->DocumentColors();
  const std::string lineColor = VCLColorToHTMLColorStr(colors.Lines);
  const std::string headerBackground = VCLColorToHTMLColorStr(colors.HeaderBackground);
  const std::string cellBackground = VCLColorToHTMLColorStr(colors.CellBackground);
  const double vertSpacing = FTemplate->DocumentSpacing().VertSpacing;

  // The opening of the items table.
  const std::string fontSize = recalcFlag || largest > Currency::FromRaw(kReducedFontAmounts)
                                   ? "fontsize=\"" + std::to_string(FReducedFontSize) + "pt\""
                                   : std::string();
  // A mixed table ends with its own summary and takes the template's spacing below it. Otherwise
  // the summary table follows, and the gap is a fixed 1 line.
  Append("<table transparent=\"on\" " + fontSize + " " + kGridBorders + " bordercolor=\"" + lineColor +
         "\" cellbordercolor=\"" + lineColor + "\" cellpadding=\"0.15ln\" margin-bottom=\"" +
         Shortest(mixed ? vertSpacing : 1.0) + "ln\">");
  Append("<columns>");

  // The column layout and the summary's column weights.
  TLayout layout = TLayout::Standard;
  if (simplified)
    layout = TLayout::Simplified;
  else if (largest > Currency::FromRaw(recalcFlag ? kLargeRecalculatedAmounts : kLargeAmounts))
    layout = TLayout::LargeAmounts;
  TColumnSet columns;
  // The leading 0 is the placeholder that NormalizeColumnWidths fills and then removes.
  std::vector<double> summaryWidths{0.0};
  if (layout == TLayout::Simplified) {
    // Number, product, gross amount and rate, adding up to 1.00. The three summary weights add up
    // to 0.42, so the summary takes 42 % of the width.
    columns = {{0.05, taCenter}, {0.68, taLeftJustify}, {0.15, taRightJustify}, {0.12, taCenter}};
    summaryWidths.insert(summaryWidths.end(), {0.15, 0.12, 0.15});
  } else {
    const TFullLayoutWidths& w = layout == TLayout::LargeAmounts ? kLargeAmountWidths : kStandardWidths;
    columns = {{0.05, taCenter},
               {discount ? w.ProductWithDiscount : w.Product, taLeftJustify},
               {0.07, taCenter},
               {0.07, taCenter}};
    // The discount stands between quantity and price; the heading and the rows insert their cell
    // at the same place.
    if (discount) columns.push_back({0.07, taCenter});
    columns.insert(columns.end(), {{w.Money, taRightJustify}, {w.Money, taRightJustify}, {w.Rate, taCenter}});
    if (mixed) {
      columns.insert(columns.end(), {{w.Money, taRightJustify}, {w.Money, taRightJustify}});
      // The summary rows continue the items table and use its columns, so there are no widths to
      // work out.
      summaryWidths.clear();
    } else {
      summaryWidths.insert(summaryWidths.end(), {w.Money, w.Rate, w.Money, w.Money});
    }
  }
  double share = 0;
  NormalizeColumnWidths(columns, summaryWidths, share);
  MakeColumnsStr(columns);
  Append("</columns>");

  // The heading row.
  const bool byGross = mode == icmFromGross;
  Append("<trow transparent=\"off\" " + FHeaderTextFontStr + " bcgcolor=\"" + headerBackground + "\">" +
         Cell(lookup("Itemno")) + CenteredCell(lookup("ProductName")));
  if (!simplified) Append(Cell(lookup("Measurement")) + Cell(lookup("Quantity")));
  if (discount && !simplified) Append(Cell(lookup("Discount")));
  // The mixed mode shows net price and net amount here and adds tax and gross at the end.
  if (!simplified) Append(CenteredCell(lookup(byGross ? "GrossPrice" : "NetPrice")));
  Append(CenteredCell(lookup(byGross ? "GrossAmount" : "NetAmount")) + Cell(lookup("TaxRate")));
  if (mixed) Append(CenteredCell(lookup("TaxAmount")) + CenteredCell(lookup("GrossAmount")));
  Append("</trow>");

  // One row per line.
  const auto amount = [](Currency value, uint32_t currency) {
    return StrForRender(FormatAmount(value, currency, /*useSign=*/false, 2));
  };
  const auto second = [&](Currency value) { return "\r\n" + amount(value, recalcCurrency); };
  const bool secondLines = recalculated && mixed;
  const uint32_t count = lines.CountNotDeleted();
  // Runs over the records that are not deleted, so the printed numbers have no gaps.
  for (uint32_t i = 0; i < count; ++i) {
    const TRegInvoiceRecordBase& line = *lines.NotDeletedRecordAt(i);
    const TProduct& product = *line.Product();
    // Applies to the unit price alone; amounts print with two decimals.
    const int priceDecimals = product.PricePrecision.Value();
    std::string productText = product.Name.Value();
    if (!product.Symbol.IsBlank()) productText += " (" + product.Symbol.AsTrimmed() + ")";
    Append("<trow transparent=\"off\" " + FCellTextFontStr + " bcgcolor=\"" + cellBackground + "\">" +
           Cell(std::to_string(i + 1)) + Cell(StrForRender(productText)));
    if (!simplified) {
      // A missing quantity still gives a cell, which keeps the row in step with the columns.
      const std::string quantity = line.QuantityPart() ? line.QuantityPart()->ToLanguageText() : std::string();
      Append(Cell(StrForRender(PrintedUnit(product.UnitType.Value()))) + Cell(StrForRender(quantity)));
    }
    if (discount && !simplified) Append(Cell(StrForRender(PercentToStr(line.DiscountRate())) + "%"));
    if (!simplified) {
      const Currency price = byGross ? line.GrossPrice() : line.NetPrice();
      std::string text = StrForRender(FormatAmountDefaultDigits(price, priceDecimals, lineCurrency, false));
      // Second lines occur only in the mixed mode, where byGross is false, so the net price is the
      // right partner for the price above it.
      if (secondLines)
        text += "\r\n" + StrForRender(FormatAmountDefaultDigits(line.NetPriceFromAmount2(), priceDecimals,
                                                                recalcCurrency, false));
      Append(Cell(text));
    }
    std::string value = amount(byGross ? line.GrossAmount() : line.NetAmount(), lineCurrency);
    if (secondLines) value += second(line.NetAmount2());
    Append(Cell(value) + Cell(StrForRender(TaxRateToText(product.TaxRate.Value(), false, true))));
    if (mixed) {
      std::string tax = amount(line.TaxAmount(), lineCurrency), gross = amount(line.GrossAmount(), lineCurrency);
      if (secondLines) {
        tax += second(line.TaxAmount2());
        gross += second(line.GrossAmount2());
      }
      Append(Cell(tax) + Cell(gross));
    }
    Append("</trow>");
  }

  // The summary: a table of its own under the last columns, or (mixed) the rows continue the
  // items table behind a borderless cell spanning its left columns.
  const std::string span = discount ? "colspan=\"6\"" : "colspan=\"5\"";
  // Used in the mixed mode only. It covers number, product, unit, quantity and price, plus the
  // discount if there is one, which leaves the last four columns for net, rate, tax and gross.
  const std::string spanCell = "<tcell border=\"0\" transparent=\"on\" " + span + "></tcell>";
  const std::string titleWidth = simplified ? "3" : "4";
  // Unlike the item lines, the summary prints the second amount in every calculation mode once a
  // second currency is in use.
  const auto summaryAmount = [&](Currency value, Currency value2) {
    std::string text = amount(value, summaryCurrency);
    if (recalculated) text += second(value2);
    return Cell(text);
  };
  // This closes the row as well as the cell, so the caller opens the row and must not close it.
  const auto title = [&](const char* key, const std::string& columns) {
    return "<tcell textalign=\"center\" colspan=\"" + columns + "\" bcgcolor=\"" + headerBackground + "\" " +
           FHeaderTextFontStr + ">" + lookup(key) + "</tcell></trow>";
  };
  if (!mixed) {
    // The renderer takes a table's percentage of the width between the margins, the width the
    // items table fills: share of it puts the summary's columns on the items table's scale.
    const double width = share * 100;
    // Closes the items table first, so the closing tag at the end belongs to the summary. Right
    // alignment puts the summary under the last columns.
    Append("</table><table width=\"" + Shortest(width) +
           "%\" align=\"right\" keepwithprevious=\"on\" transparent=\"on\"  " + kGridBorders + " bordercolor=\"" +
           lineColor + "\" cellbordercolor=\"" + lineColor + "\" cellpadding=\"0.15ln\" margin-bottom=\"" +
           Shortest(vertSpacing) + "ln\"><columns><col width=\"" + Shortest(summaryWidths[0] * 100) +
           "%\" textalign=\"right\" /><col width=\"" + Shortest(summaryWidths[1] * 100) +
           "%\" textalign=\"center\" /><col width=\"" + Shortest(summaryWidths[2] * 100) +
           "%\" textalign=\"right\" />");
    // The simplified set holds three widths after the placeholder is removed, so index 3 exists
    // only in the full layouts.
    if (!simplified) Append("<col width=\"" + Shortest(summaryWidths[3] * 100) + "%\" textalign=\"right\" />");
    Append("</columns>");
  }
  if (isInvoice)
    Append("<trow transparent=\"off\">" +
           (mixed ? spanCell + title("RatesSummary", "4") : title("RatesSummary", titleWidth)));
  else if (!mixed)
    Append("<trow transparent=\"off\">" + title("TotalSummary", "4"));
  // Mixed needs no second heading: its summary stands under the net, rate, tax and gross headings
  // of the items table.
  if (!mixed) {
    const std::string heading =
        "<trow transparent=\"off\" bcgcolor=\"" + headerBackground + "\" " + FHeaderTextFontStr + ">";
    // By gross the order is gross, rate, tax, net, and by net it is net, rate, tax, gross. The
    // amounts rows below must keep the same order.
    if (byGross) {
      Append(heading + CenteredCell(lookup("SummaryGrossAmount")) + CenteredCell(lookup("SummaryTaxRate")) +
             CenteredCell(lookup("SummaryTaxAmount")));
      if (!simplified) Append(CenteredCell(lookup("SummaryNetAmount")));
      Append("</trow>");
    } else {
      Append(heading + CenteredCell(lookup("SummaryNetAmount")) + CenteredCell(lookup("SummaryTaxRate")) +
             CenteredCell(lookup("SummaryTaxAmount")) + CenteredCell(lookup("SummaryGrossAmount")) + "</trow>");
    }
  }
  const TInvoiceTotals totals = lines.Totals();
  const std::string rowStart =
      "<trow transparent=\"off\" bcgcolor=\"" + cellBackground + "\" " + FCellTextFontStr + ">";
  // One summary row: the rate's (or, without a rate text, the totals') amounts in the mode's order.
  const auto amountsRow = [&](const TLineAmounts& a, const std::string& rateText) {
    Append(rowStart);
    // Without the blank cell, the four summary cells would land under the number and product
    // columns.
    if (mixed) Append(spanCell);
    if (byGross) {
      Append(summaryAmount(a.Gross, a.Gross2) + Cell(rateText) + summaryAmount(a.Tax, a.Tax2));
      if (!simplified) Append(summaryAmount(a.Net, a.Net2));
      Append("</trow>");
    } else {
      Append(summaryAmount(a.Net, a.Net2) + Cell(rateText) + summaryAmount(a.Tax, a.Tax2) +
             summaryAmount(a.Gross, a.Gross2) + "</trow>");
    }
  };
  // Other documents skip the rates and print the totals row alone.
  if (isInvoice)
    for (const TRateValues& rate : totals.Rates) amountsRow(rate, StrForRender(TaxRateToText(rate.Rate, false, true)));
  // A separate summary that is not an invoice's already had this title above its headings, so it
  // gets none here.
  if (mixed)
    Append("<trow transparent=\"off\">" + spanCell + title("TotalSummary", "4"));
  else if (isInvoice)
    Append("<trow transparent=\"off\">" + title("TotalSummary", titleWidth));
  // The empty rate text keeps the rate cell in place and marks the row as the sum over the rates.
  amountsRow(totals, std::string());
  Append("</table>");
}
