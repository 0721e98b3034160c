// The items table of a correcting invoice: the corrected invoice, three rows per line (before,
// after and the difference) and the total difference, by VAT rate when the lines are priced by
// net or by gross.
#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/data/amount_texts.h"
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/markup/generator_helpers.h"
#include "core/markup/invoice_script.h"

using namespace Qmdataspace;

namespace {

// The table's layout: the full one, the simplified invoice's (by gross) and the VAT-exempt one's
// (by gross). An invoice carrying both flags prints exempt: its rows and close are the exempt ones.
enum class TCorrectionLayout { Normal, Simplified, Exempt };

// The text goes in as it is, so callers must escape it first, usually with StrForRender. Empty
// attributes give a plain cell without a stray space.
std::string Cell(const std::string& attributes, const std::string& text) {
  return "<tcell" + (attributes.empty() ? std::string() : " " + attributes) + ">" + text + "</tcell>";
}
std::string Centered(const std::string& text) { return Cell("textalign=\"center\"", text); }

// Returns the complete opening tag. The closing summary cuts off its first seven characters,
// "<table ", to put attributes of its own in front, so the string must keep starting that way.
std::string TableStart(const std::string& fontSize, const std::string& lineColor, double marginBottom) {
  return "<table transparent=\"on\" " + (fontSize.empty() ? std::string() : fontSize + " ") +
         "border-top=\"0.1mm\" border-right=\"0.1mm\" cellborder-left=\"0.1mm\" cellborder-bottom=\"0.1mm\" "
         "bordercolor=\"" +
         lineColor + "\" cellbordercolor=\"" + lineColor + "\" cellpadding=\"0.15ln\" margin-bottom=\"" +
         Shortest(marginBottom) + "ln\">";
}

} // namespace

// Appends the whole block in reading order: the reference to the corrected invoice, the currency,
// the items table and the close. The mode and the two flags fix the layout first, and everything
// after depends on it, since column widths, headings, line cells and closing spans are written
// separately and must agree on the number and order of columns. Document, FCrtInvoice and
// FTemplate are used without a null check and must be set beforehand.
void TInvoiceScript::GenerateCorrectionItemsTable(const TCrtInvoiceRecordsList& lines, bool simplified, bool exempt) {
  const TCalcMode mode = GetCalculationMode();
  const bool discount = GetDiscountType() != 0;
  TCorrectionLayout layout = TCorrectionLayout::Normal;
  // The flags count only when lines are priced by gross; by net or in mixed mode the full layout
  // is used whatever they say.
  if (mode == icmFromGross && exempt)
    layout = TCorrectionLayout::Exempt;
  else if (mode == icmFromGross && simplified)
    layout = TCorrectionLayout::Simplified;
  const bool S = layout == TCorrectionLayout::Simplified;
  const bool X = layout == TCorrectionLayout::Exempt;
  const TBasicDocumentData& data = *Document->Data();
  const bool recalculated = Document->SecondCurrencyInUse();
  // Line amounts name the base currency only in mixed mode, where the difference row adds amounts
  // in the second currency below and the two must be told apart. Totals name it whenever a second
  // currency is in use, because there the pair prints in every mode.
  const uint32_t lineCurrency = recalculated && mode == icmMixed ? data.BaseCurrency.Value() : 0;
  const uint32_t totalCurrency = recalculated ? data.BaseCurrency.Value() : 0;
  const uint32_t currency2 = recalculated ? data.RecalcCurrency.Value() : 0;
  // Only the full layout gets the smaller font, having the most columns to fit. An empty string
  // makes TableStart leave the attribute out.
  const std::string fontSize = recalculated && layout == TCorrectionLayout::Normal
                                   ? "fontsize=\"" + std::to_string(FReducedFontSize) + "pt\""
                                   : "";
  const TDocumentColors& colors = FTemplate->DocumentColors();
  const std::string lineColor = VCLColorToHTMLColorStr(colors.Lines);
  const std::string headerBackground = VCLColorToHTMLColorStr(colors.HeaderBackground);
  const std::string cellBackground = VCLColorToHTMLColorStr(colors.CellBackground);
  const double vertSpacing = FTemplate->DocumentSpacing().VertSpacing;
  const auto T = [this](const char* key) { return StrForRender(Lng(key)); };
  const auto amount = [](Currency value, uint32_t currency) {
    return StrForRender(FormatAmount(value, currency, /*useSign=*/false, 2));
  };
  // With a second currency the cell holds two lines, the base amount above the recalculated one;
  // otherwise it holds the first amount and ignores the second.
  const auto pair = [&](Currency value, Currency value2) {
    return recalculated ? amount(value, totalCurrency) + "\r\n" + amount(value2, currency2)
                        : amount(value, totalCurrency);
  };
  // Holds just the row's opening tag, as cellRow does, so whoever appends it must also append the
  // closing one.
  const std::string headingRow =
      "<trow transparent=\"off\" bcgcolor=\"" + headerBackground + "\" " + FHeaderTextFontStr + ">";
  const std::string cellRow = "<trow transparent=\"off\" bcgcolor=\"" + cellBackground + "\" " + FCellTextFontStr + ">";

  // The corrected invoice.
  const TCrtDocumentData& corrected = *FCrtInvoice->CorrectionData();
  Append("<p transparent=\"on\" " + FOuterHeaderFontStr + " " + FInterlineMarginBottomStr + ">" + T("RefersTo") +
         "</p><p transparent=\"on\" " + FInterlineMarginBottomStr + ">" +
         StrForRender(Lng("ReSequentialNo", corrected.SerialNo.Value())) + "\r\n" +
         StrForRender(Lng("ReIssueDate", DateToStrLng(corrected.DateOfIssue.Value(), false))));
  // The paragraph opened above is still open here, so this optional line lands inside it. The
  // exempt layout leaves the transaction date out.
  if (!X)
    Append(StrForRender(
               Lng("ReTransactionDate", DateToStrLng(corrected.DateOfSale.Value(), corrected.ContinuousSale.Value()))) +
           "\r\n");
  Append("</p>");
  GenerateCurrencyBlock();

  // In mixed mode the totals sit in this same table and nothing follows it, so it takes the
  // template's spacing. By net, and by gross unless exempt, a summary table comes next and 1 ln
  // separates the two.
  Append(TableStart(fontSize, lineColor, mode == icmMixed ? vertSpacing : 1.0) + "<columns>");
  TColumnSet columns;
  std::vector<double> summaryWidths;
  switch (layout) {
  case TCorrectionLayout::Normal:
    // The order is number, name, row label, unit, quantity, optional discount, unit price, amount
    // and rate, and in mixed mode VAT and gross. The raw shares need not add up to 1: by net
    // without a discount they give 0.79.
    columns = {{0.05, taCenter},
               {discount ? 0.18 : 0.22, taLeftJustify},
               {0.09, taCenter},
               {0.07, taCenter},
               {0.08, taCenter}};
    if (discount) columns.push_back({0.08, taCenter});
    columns.insert(columns.end(), {{0.10, taRightJustify}, {0.10, taRightJustify}, {0.08, taCenter}});
    if (mode == icmMixed) columns.insert(columns.end(), {{0.10, taRightJustify}, {0.10, taRightJustify}});
    // After the leading 0 come the widths for amount, rate, VAT and gross; the first two repeat
    // those of the items table, 0.10 and 0.08, so that the columns can line up. The simplified
    // list follows the same pattern with 0.15 and 0.12.
    summaryWidths = {0, 0.10, 0.08, 0.10, 0.10};
    break;
  case TCorrectionLayout::Simplified:
    columns = {{0.05, taCenter}, {0.53, taLeftJustify}, {0.15, taCenter}, {0.15, taRightJustify}, {0.12, taCenter}};
    summaryWidths = {0, 0.15, 0.12, 0.15};
    break;
  // No summary widths here, because the exempt close is a row of the items table itself and never
  // reads them.
  case TCorrectionLayout::Exempt:
    columns = {{0.05, taCenter}, {0.37, taLeftJustify},  {0.12, taCenter},      {0.12, taCenter},
               {0.10, taCenter}, {0.12, taRightJustify}, {0.12, taRightJustify}};
    break;
  }
  double share = 0;
  // Must run before the columns are written and before the close reads the summary widths and the
  // share.
  NormalizeColumnWidths(columns, summaryWidths, share);
  MakeColumnsStr(columns);
  Append("</columns>");

  // The heading row.
  Append(headingRow + Centered(T("ItemNo")) + Centered(T("ProductName")) + "<tcell></tcell>");
  // The simplified layout skips unit, quantity and unit price, here and in the line rows alike,
  // which leaves its five columns.
  if (!S) {
    Append(Centered(T("Measurement")) + Centered(T("Quantity")));
    if (discount && !X) Append(Centered(T("Discount")));
  }
  // Mixed mode shares the net headings with pricing by net, since its unit price and first amount
  // are net too.
  const char* priceKey = mode != icmFromGross ? "NetPrice" : X ? "ExemptedUnitPrice" : "GrossPrice";
  const char* amountKey = mode != icmFromGross ? "NetAmount" : X ? "ExemptedAmount" : "GrossAmount";
  if (!S) Append(Centered(T(priceKey)));
  Append(Centered(T(amountKey)));
  if (!X) Append(Centered(T("TaxRate")));
  if (mode == icmMixed) Append(Centered(T("TaxAmount")) + Centered(T("GrossAmount")));
  Append("</trow>");

  // Three rows per line.
  static const char* const kRowLabels[] = {"BeforeRow", "AfterRow", "DiffRow"};
  // Counts and indexes only the lines not deleted, so the printed numbers run without gaps.
  const uint32_t count = lines.CountNotDeleted();
  for (uint32_t i = 0; i < count; ++i) {
    TCrtInvoiceRecord& line = *lines.NotDeletedRecordAt(i);
    // Number and name span the line's three rows and are written once, so the second and third
    // rows start directly with their label.
    Append(cellRow + Cell("rowspan=\"3\"", std::to_string(i + 1)) +
           Cell("rowspan=\"3\"", StrForRender(line.Name.Value() + "\r\n" + line.Title.Value())));
    for (int j = 0; j < 3; ++j) {
      // Dotted rules separate the rows of one line and a solid one ends it, which keeps the three
      // together visually.
      const std::string border = j < 2 ? "borderstyle-bottom=\"dot\"" : "borderstyle-bottom=\"solid\"";
      // A null side marks the difference row, and the code below tests for it. That row has no
      // product either, so its unit, rate and price stay empty while their cells are still
      // written.
      const TCrtSubrecord* side = j == 0 ? line.Before() : j == 1 ? line.After() : nullptr;
      const TProduct* product = side ? side->Product() : nullptr;
      std::string unit, rate, quantity, price;
      if (product) {
        unit = StrForRender(PrintedUnit(product->UnitType.Value()));
        rate = StrForRender(TaxRateToText(product->TaxRate.Value(), false, true));
        const int decimals = product->PricePrecision.Value();
        const Currency listPrice = mode == icmFromGross ? product->GrossPrice.Value() : product->NetPrice.Value();
        const Currency afterPrice = mode == icmFromGross ? side->GrossPrice() : side->NetPrice();
        // The before row takes the price stored with the product, the after row the one its own
        // side returns; both use the product's precision.
        price = StrForRender(FormatAmountDefaultDigits(j == 0 ? listPrice : afterPrice, decimals, lineCurrency, false));
      }
      // The difference may be null, and the quantity cell then stays blank.
      const TProductQuantity* q = side ? side->QuantityPart() : line.QuantityDifference();
      quantity = StrForRender(q ? q->ToLanguageText() : std::string());

      Append(Cell(border, T(kRowLabels[j])));
      if (!S) {
        Append(Cell(border, unit) + Cell(border, quantity));
        // The difference row gets an empty discount cell, without which its later cells would
        // shift one column to the left.
        if (discount && !X)
          Append(side ? Cell(border, StrForRender(PercentToStr(side->DiscountRate())) + "%") : Cell(border, ""));
        Append(Cell(border, price));
      }
      std::string netText, taxText, grossText;
      if (side) {
        netText = amount(side->NetValue.Value(), lineCurrency);
        taxText = amount(side->TaxAmount.Value(), lineCurrency);
        grossText = amount(side->GrossValue.Value(), lineCurrency);
      } else {
        netText = amount(line.NetAmount(), lineCurrency);
        taxText = amount(line.TaxAmount(), lineCurrency);
        grossText = amount(line.GrossAmount(), lineCurrency);
        // Only the difference row shows the second currency, and only in mixed mode; the before
        // and after rows stay in the base currency.
        if (recalculated && mode == icmMixed) {
          netText += "\r\n" + amount(line.NetAmount2(), currency2);
          taxText += "\r\n" + amount(line.TaxAmount2(), currency2);
          grossText += "\r\n" + amount(line.GrossAmount2(), currency2);
        }
      }
      // The cells must follow the order of the columns and headings: the amount, then the rate,
      // with VAT and gross after it in mixed mode. The exempt layout has no rate column.
      if (mode == icmMixed)
        Append(Cell(border, netText) + Cell(border, rate) + Cell(border, taxText) + Cell(border, grossText));
      else if (mode == icmFromNet)
        Append(Cell(border, netText) + Cell(border, rate));
      else
        Append(Cell(border, grossText) + (X ? std::string() : Cell(border, rate)));
      // Ends this row and opens the next one; the third row is closed after the loop instead, so
      // no empty row is left open.
      if (j < 2) Append("</trow>" + cellRow);
    }
    Append("</trow>");
  }

  // The close.
  const TInvoiceTotals totals = lines.Totals();
  const auto blank = [](int span) {
    return "<tcell border=\"0\" transparent=\"on\" colspan=\"" + std::to_string(span) + "\"></tcell>";
  };
  const auto spanningTitle = [&](const char* key, const char* span) {
    return "<trow transparent=\"off\"><tcell textalign=\"center\" colspan=\"" + std::string(span) + "\" bcgcolor=\"" +
           headerBackground + "\" " + FHeaderTextFontStr + ">" + T(key) + "</tcell></trow>";
  };
  if (mode == icmMixed) {
    // The columns left of the net amount: number, name, label, unit, quantity and price make 6, a
    // discount makes 7. The four that remain are net, rate, VAT and gross.
    const int span = discount ? 7 : 6;
    Append("<trow transparent=\"off\">" + blank(span) + "<tcell textalign=\"center\" colspan=\"4\" bcgcolor=\"" +
           headerBackground + "\" " + FHeaderTextFontStr + ">" + T("TotalDiff") + "</tcell></trow>");
    // The rate cell stays empty because the total covers all rates at once.
    Append(cellRow + blank(span) + Cell("", pair(totals.Net, totals.Net2)) + Cell("", "") +
           Cell("", pair(totals.Tax, totals.Tax2)) + Cell("", pair(totals.Gross, totals.Gross2)) + "</trow>");
  } else if (X) {
    // The exempt table has seven columns with or without a discount, so six blanks put the total
    // under the amount.
    Append("<trow transparent=\"off\">" + blank(6) + "<tcell textalign=\"center\" bcgcolor=\"" + headerBackground +
           "\" " + FHeaderTextFontStr + ">" + T("TotalDiff") + "</tcell></trow>");
    Append(cellRow + blank(6) + Cell("", pair(totals.Gross, totals.Gross2)) + "</trow>");
  } else {
    // The renderer takes a table's percentage of the width between the margins, the width the
    // items table fills: share of it puts the summary's columns under the items table's last ones.
    const char* span = S ? "3" : "4";
    const auto percent = [](double w) { return Shortest(w * 100) + "%"; };
    // Closes the items table and starts the summary as a table of its own. Cutting seven
    // characters drops the "<table " that was just written with the width and alignment.
    Append("</table><table width=\"" + percent(share) + "\" align=\"right\" keepwithprevious=\"on\" " +
           TableStart(fontSize, lineColor, vertSpacing).substr(7) + "<columns><col width=\"" +
           percent(summaryWidths[0]) + "\" textalign=\"right\" /><col width=\"" + percent(summaryWidths[1]) +
           "\" textalign=\"center\" /><col width=\"" + percent(summaryWidths[2]) + "\" textalign=\"right\" />");
    // The simplified summary has no net column, so it stops at three, matching the span of its
    // titles.
    if (!S) Append("<col width=\"" + percent(summaryWidths[3]) + "\" textalign=\"right\" />");
    Append("</columns>" + spanningTitle("RatesSummary", span));
    // One row of amounts in the mode's order: by net net, rate, VAT, gross; by gross gross, rate,
    // VAT and (not simplified) net.
    const auto amountsRow = [&](const TLineAmounts& a, const std::string& rateText) {
      if (mode == icmFromNet) {
        Append(cellRow);
        Append(Cell("", pair(a.Net, a.Net2)) + Cell("", rateText) + Cell("", pair(a.Tax, a.Tax2)) +
               Cell("", pair(a.Gross, a.Gross2)) + "</trow>");
        return;
      }
      Append(cellRow);
      Append(Cell("", pair(a.Gross, a.Gross2)) + Cell("", rateText) + Cell("", pair(a.Tax, a.Tax2)));
      if (!S) Append(Cell("", pair(a.Net, a.Net2)));
      Append("</trow>");
    };
    // These headings must keep the order in which amountsRow writes its cells, net first by net
    // and gross first by gross.
    if (mode == icmFromNet) {
      Append(headingRow + Centered(T("SummaryNetAmount")) + Centered(T("SummaryTaxRate")) +
             Centered(T("SummaryTaxAmount")) + Centered(T("SummaryGrossAmount")) + "</trow>");
    } else {
      Append(headingRow + Centered(T("SummaryGrossAmount")) + Centered(T("SummaryTaxRate")) +
             Centered(T("SummaryTaxAmount")));
      if (!S) Append(Centered(T("SummaryNetAmount")));
      Append("</trow>");
    }
    for (const TRateValues& rate : totals.Rates) amountsRow(rate, StrForRender(TaxRateToText(rate.Rate, false, true)));
    Append(spanningTitle("TotalDiff", span));
    // The totals go through the same function as the rates, so the overall difference falls under
    // the same columns, with the rate cell blank.
    amountsRow(totals, std::string());
  }
  // Closes whichever table is open by now: the items table in mixed mode and the exempt layout,
  // the summary otherwise.
  Append("</table>");
}
