// The items tables of the documents that print without VAT columns: margin invoices, receipts and
// VAT-exempt invoices, one writer over the rows each of them gathers.
#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/data/amount_texts.h"
#include "core/data/basic_invoice.h"
#include "core/data/margin_invoice.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/receipt.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/markup/generator_helpers.h"
#include "core/markup/invoice_script.h"

using namespace Qmdataspace;

// One line of a gross-only table: its texts before escaping and its amounts.
struct TGrossRow {
  // The three texts are kept raw here. GenerateGrossItemsTable passes each through StrForRender
  // when it writes the cell, so escaping them earlier would escape them twice.
  std::string Goods, Unit, Quantity;
  // Carried for every row, but printed only when the document's discount type is not 0.
  double Discount = 0;
  int PriceDecimals = 2;
  // Price and Value belong to the first currency, Price2 and Value2 to the second. The second pair
  // is filled in any case and read only when a second currency is in use.
  Currency Price, Price2, Value, Value2;
};

// What tells the tables apart: the threshold of the wide column set, the widths of the goods
// column in the wide and normal sets, the amount columns of each set, the caption keys of the
// price (none: no price column) and value columns, the number column's width and how many columns
// the total's blank covers before a discount column is added.
struct TGrossTableForm {
  // Compared strictly through Currency::FromRaw. A raw unit is a ten-thousandth, so 99999000
  // stands for 9 999.90.
  int64_t WideAbove; // Currency units
  const char* WideGoods;
  const char* NormalGoods;
  const char* WideAmounts;
  const char* NormalAmounts;
  const char* PriceKey;
  const char* ValueKey;
  const char* NumberWidth;
  int Span;
};

namespace {

// The normal set adds up to 100 %: 5 + 61 + 9 + 9 + 16, the two nines being the unit and quantity
// columns the writer adds itself. With no price column, the span of 4 covers number, goods, unit
// and quantity.
constexpr TGrossTableForm kMarginForm{99999000,
                                      "59%",
                                      "61%",
                                      "<col width=\"16%\" textalign=\"right\" />",
                                      "<col width=\"16%\" textalign=\"right\" />",
                                      nullptr,
                                      "Amount",
                                      "5%",
                                      4};
// Both sets add up to 100 %: 6 + 42 + 9 + 9 + 17 + 17 wide and 6 + 46 + 9 + 9 + 15 + 15 normal.
// The amount strings hold two columns because PriceKey is set, and the span is 5 for the same
// reason; these three must change together.
constexpr TGrossTableForm kReceiptForm{
    9999000,
    "42%",
    "46%",
    "<col width=\"17%\" textalign=\"right\" /><col width=\"17%\" textalign=\"right\" />",
    "<col width=\"15%\" textalign=\"right\" /><col width=\"15%\" textalign=\"right\" />",
    "UnitPrice",
    "Amount",
    "6%",
    5};
// Takes its threshold, widths and span from the receipt form, so a change there also moves the
// exempt invoice's table. Only the two caption keys are its own.
constexpr TGrossTableForm kExemptForm{kReceiptForm.WideAbove,   kReceiptForm.WideGoods,     kReceiptForm.NormalGoods,
                                      kReceiptForm.WideAmounts, kReceiptForm.NormalAmounts, "ExemptedUnitPrice",
                                      "ExemptedAmount",         kReceiptForm.NumberWidth,   kReceiptForm.Span};

// A line without a quantity gives an empty text, so its cell stays in the row and the later cells
// keep their columns.
std::string QuantityText(const TProductQuantity* quantity) {
  return quantity ? quantity->ToLanguageText() : std::string();
}

// Fills the part that both row sources share. The four amounts stay at their defaults until the
// caller sets them, because the record types have no common base here.
TGrossRow GrossRow(const TProduct& product, const TProductQuantity* quantity, double discount) {
  TGrossRow row;
  row.Goods = product.Name.Value();
  row.Unit = PrintedUnit(product.UnitType.Value());
  row.Quantity = QuantityText(quantity);
  row.Discount = discount;
  row.PriceDecimals = product.PricePrecision.Value();
  return row;
}

// Reads margin and receipt lines through their common base, in list order. An empty list gives no
// rows, which the writer turns into a table with just a heading and a total.
std::vector<TGrossRow> GrossOnlyRows(const TGrossOnlyRecordsListBase& lines, bool withSymbol) {
  std::vector<TGrossRow> rows;
  // Count and index both refer to the records that are not deleted, so deleted lines leave no gap
  // in the printed numbering.
  const uint32_t count = lines.CountNotDeleted();
  for (uint32_t i = 0; i < count; ++i) {
    const TGrossOnlyRecordBase& line = *lines.NotDeletedRecordAt(i);
    // Each line must have a product, as it is dereferenced at once; the quantity may be null.
    const TProduct& product = *line.Product();
    TGrossRow row = GrossRow(product, line.QuantityPart(), line.DiscountRate());
    // The symbol joins the goods text before escaping, so special characters in it are escaped
    // too. The name "Laptop" with the symbol "47.11.Z" prints as "Laptop (47.11.Z)".
    if (withSymbol && !product.Symbol.IsBlank()) row.Goods += " (" + product.Symbol.Value() + ")";
    row.Price = line.GrossPrice();
    row.Price2 = line.GrossPriceFromAmount2();
    row.Value = line.GrossAmount();
    row.Value2 = line.GrossAmount2();
    rows.push_back(std::move(row));
  }
  return rows;
}

} // namespace

void TInvoiceScript::GenerateMarginItemsTable(const TMarginInvoiceRecordsList& lines) {
  // The totals come from the list itself and are not added up from the rows.
  GenerateGrossItemsTable(kMarginForm, GrossOnlyRows(lines, /*withSymbol=*/true), lines.GrossValue(),
                          lines.GrossValue2());
}

void TInvoiceScript::GenerateReceiptItemsTable(const TReceiptRecordsList& lines) {
  GenerateGrossItemsTable(kReceiptForm, GrossOnlyRows(lines, /*withSymbol=*/false), lines.GrossValue(),
                          lines.GrossValue2());
}

// Regular invoice records are a different type from the gross-only ones, so they get their own
// loop to the same row structure. The product symbol is not added here.
void TInvoiceScript::GenerateExemptItemsTable(const TRegularInvoiceRecordsListBase& lines) {
  std::vector<TGrossRow> rows;
  const uint32_t count = lines.CountNotDeleted();
  for (uint32_t i = 0; i < count; ++i) {
    const TRegInvoiceRecordBase& line = *lines.NotDeletedRecordAt(i);
    TGrossRow row = GrossRow(*line.Product(), line.QuantityPart(), line.DiscountRate());
    row.Price = line.GrossPrice();
    row.Price2 = line.GrossPriceFromAmount2();
    row.Value = line.GrossAmount();
    row.Value2 = line.GrossAmount2();
    rows.push_back(std::move(row));
  }
  GenerateGrossItemsTable(kExemptForm, rows, lines.GrossValue(), lines.GrossValue2());
}

// The discount and price columns are optional, and each choice recurs in the column list, the
// heading, the rows and the total's span. A change to one of these places needs the same change in
// the others, or the cells shift against their columns.
void TInvoiceScript::GenerateGrossItemsTable(const TGrossTableForm& form, const std::vector<TGrossRow>& rows,
                                             Currency total, Currency total2) {
  GenerateCurrencyBlock();
  const TBasicDocumentData& data = *Document->Data();
  const bool recalculated = Document->SecondCurrencyInUse();
  // Without a second currency both codes are 0, which makes the amounts print without a currency
  // code.
  const uint32_t currency = recalculated ? data.BaseCurrency.Value() : 0;
  const uint32_t currency2 = recalculated ? data.RecalcCurrency.Value() : 0;
  const bool discount = GetDiscountType() != 0;
  const TDocumentColors& colors = FTemplate->DocumentColors();
  const std::string lineColor = VCLColorToHTMLColorStr(colors.Lines);
  const std::string headerBackground = VCLColorToHTMLColorStr(colors.HeaderBackground);
  const std::string cellBackground = VCLColorToHTMLColorStr(colors.CellBackground);
  const auto caption = [this](const char* key) { return StrForRender(Lng(key)); };
  // Amounts have two decimals whatever the product; only the unit price below follows the
  // product's own precision.
  const auto money = [](Currency value, uint32_t c) { return StrForRender(FormatAmount(value, c, false, 2)); };
  const auto price = [](Currency value, int decimals, uint32_t c) {
    return StrForRender(FormatAmountDefaultDigits(value, decimals, c, false));
  };

  Append("<table transparent=\"on\" border-top=\"0.1mm\" border-right=\"0.1mm\" cellborder-left=\"0.1mm\" "
         "cellborder-bottom=\"0.1mm\" bordercolor=\"" +
         lineColor + "\" cellbordercolor=\"" + lineColor + "\" cellpadding=\"0.15ln\" margin-bottom=\"" +
         Shortest(FTemplate->DocumentSpacing().VertSpacing) + "ln\">");
  Append("<columns>");
  // This asks for the recalculation flag, not for recalculated, so the wide set can apply where
  // just one currency prints. For a receipt, 999.90 stays normal and 999.91 is wide.
  const bool wide =
      Document->LargestAmount() > Currency::FromRaw(form.WideAbove) && data.RecalcBetweenCurrencies.Value();
  Append(std::string("<col width=\"") + form.NumberWidth + "\" textalign=\"center\" /><col width=\"" +
         (wide ? form.WideGoods : form.NormalGoods) +
         "\" textalign=\"left\" /><col width=\"9%\" textalign=\"center\" /><col width=\"9%\" textalign=\"center\" />");
  if (discount) Append("<col width=\"9%\" textalign=\"center\" />");
  Append(wide ? form.WideAmounts : form.NormalAmounts);
  Append("</columns>");

  Append("<trow transparent=\"off\" " + FHeaderTextFontStr + " bcgcolor=\"" + headerBackground + "\"><tcell>" +
         caption("Itemno") + "</tcell><tcell textalign=\"center\">" + caption("ProductName") + "</tcell><tcell>" +
         caption("Measurement") + "</tcell><tcell>" + caption("Quantity") + "</tcell>");
  if (discount) Append("<tcell>" + caption("Discount") + "</tcell>");
  std::string closing;
  // A null key must not reach caption, so the price heading is built only for forms that have one.
  if (form.PriceKey) closing = "<tcell textalign=\"center\">" + caption(form.PriceKey) + "</tcell>";
  Append(closing + "<tcell textalign=\"center\">" + caption(form.ValueKey) + "</tcell></trow>");

  // The printed number is the index plus one.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TGrossRow& row = rows[i];
    Append("<trow transparent=\"off\" " + FCellTextFontStr + " bcgcolor=\"" + cellBackground + "\"><tcell>" +
           std::to_string(i + 1) + "</tcell><tcell>" + StrForRender(row.Goods) + "</tcell><tcell>" +
           StrForRender(row.Unit) + "</tcell><tcell>" + StrForRender(row.Quantity) + "</tcell>");
    if (discount) Append("<tcell>" + StrForRender(PercentToStr(row.Discount)) + "%</tcell>");
    std::string cells;
    if (form.PriceKey) {
      cells = "<tcell>" + price(row.Price, row.PriceDecimals, currency);
      // The line break keeps the second currency's price in the same cell, under the first.
      if (recalculated) cells += "\r\n" + price(row.Price2, row.PriceDecimals, currency2);
      cells += "</tcell>";
    }
    cells += "<tcell>" + money(row.Value, currency);
    if (recalculated) cells += "\r\n" + money(row.Value2, currency2);
    Append(cells + "</tcell></trow>");
  }

  // The blank covers everything left of the value column: 4 for a margin invoice, 5 for a receipt,
  // and one more with a discount column.
  const std::string span = "colspan=\"" + std::to_string(form.Span + (discount ? 1 : 0)) + "\"";
  Append("<trow transparent=\"off\"><tcell border=\"0\" transparent=\"on\" " + span +
         "></tcell><tcell textalign=\"center\" bcgcolor=\"" + headerBackground + "\" " + FHeaderTextFontStr + ">" +
         caption("TotalSummary") + "</tcell></trow>");
  // Uses the same formatter and codes as the value cells above it, with the second total on a line
  // of its own.
  std::string totalText = money(total, currency);
  if (recalculated) totalText += "\r\n" + money(total2, currency2);
  Append("<trow transparent=\"off\" bcgcolor=\"" + cellBackground + "\" " + FCellTextFontStr +
         "><tcell border=\"0\" transparent=\"on\" " + span + "></tcell><tcell>" + totalText + "</tcell></trow>");
  Append("</table>");
}
