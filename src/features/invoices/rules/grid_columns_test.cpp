// The column sets of every mode with their shares.
#include "features/invoices/rules/grid_columns.h"

#include "core/base/text_lookup.h"
#include "core/data/document_kinds.h"
#include "core/objects/object_types.h"
#include "core/translation/testing/language_fixture.h"
#include "features/invoices/rules/column_widths.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

using tvx::grid::ckDiscount;
using tvx::grid::ckGrossPrice;
using tvx::grid::ckGrossValue;
using tvx::grid::ckMarker;
using tvx::grid::ckName;
using tvx::grid::ckQuantity;
using tvx::grid::ckSymbol;
using tvx::grid::ckUnit;
using tvx::grid::FitColumnWidths;
using tvx::grid::gmCorrection;
using tvx::grid::gmFiscalReceipt;
using tvx::grid::gmInvoice;
using tvx::grid::gmMargin;
using tvx::grid::gmNone;
using tvx::grid::gmReceipt;
using tvx::grid::GridModeOfListType;
using tvx::grid::TColumnKind;
using tvx::grid::TColumnSetInput;
using tvx::grid::TGridColumn;
using tvx::grid::TGridMode;

namespace {

// One letter per kind: marker, name, Side, symbol (y), unit, quantity, discount, Net price, rate,
// Gross price, net value (v), vAt value (a), gross value (t for total).
char Letter(TColumnKind kind) {
  // Indexed by the enumerator's value, so the thirteen letters must stay in the order of
  // TColumnKind; a kind inserted in the middle needs its letter at the same place.
  static const char letters[] = "mnSyuqdNrGvat";
  return letters[kind];
}

std::string Letters(const tvx::grid::TColumnSet& set) {
  std::string text;
  for (const TGridColumn& c : set.Columns) text += Letter(c.Kind);
  return text;
}

double Sum(const tvx::grid::TColumnSet& set) {
  const std::vector<double> shares = set.Shares();
  // The start value must be 0.0: with an integer 0, std::accumulate would add in int and cut every
  // share down to 0.
  return std::accumulate(shares.begin(), shares.end(), 0.0);
}

// The column set of a grid mode, a calculation mode, a discount type and a document kind (by
// their stored numbers).
tvx::grid::TColumnSet ColumnSetOf(TGridMode mode, uint32_t calc, uint32_t discountType, uint32_t kind) {
  TColumnSetInput in;
  in.Mode = mode;
  // The tables pass stored numbers. By the columns they expect, 1 is calculated from net, 2 from
  // gross and 3 mixed.
  in.CalcMode = Qmdataspace::CalcModeOf(calc);
  in.DiscountType = discountType;
  in.DocumentKind = Qmdataspace::DocumentKindOf(kind);
  return BuildColumnSet(in);
}

} // namespace

// Checks the order of the columns, that the index table agrees with it and that the shares are
// scaled to 1. Where design shares are given, it also checks that scaling kept their proportions.
TEST(GridColumns, EveryModeWithEachCalculationModeAndDiscount) {
  struct Case {
    TGridMode mode;
    uint32_t calc;
    uint32_t discountType;
    uint32_t kind;
    // The expected columns in the letters of Letter, so a missing, extra or misplaced column shows
    // in the text comparison.
    const char* columns;
    double sum;
    // The first shares before any scaling, in column order (up to the price).
    std::vector<double> design;
  };
  // The discount types 1, 2 and 3 all bring the "d" column right after the quantity, while 0
  // leaves it out. The receipt's row with calculation mode 3 still shows one price and one value,
  // as that mode does not look at the calculation.
  const Case cases[] = {
      {gmInvoice, 2, 0, 1, "mnyuqGrt", 1.0, {0.05, 0.32, 0.11, 0.07, 0.07, 0.12, 0.07, 0.12}},
      {gmInvoice, 1, 0, 1, "mnyuqNrv", 1.0, {}},
      {gmInvoice, 3, 0, 1, "mnyuqNrGt", 1.0, {}},
      {gmInvoice, 3, 3, 1, "mnyuqdNrGt", 1.0, {}},
      {gmInvoice, 2, 1, 3, "mnyuqdGrt", 1.0, {}},
      {gmFiscalReceipt, 2, 0, 22, "mnyuqGrt", 1.0, {}},
      {gmFiscalReceipt, 3, 2, 22, "mnyuqdNrGt", 1.0, {}},
      {gmReceipt, 3, 0, 7, "mnuqGt", 1.0, {}},
      {gmReceipt, 3, 3, 7, "mnuqdGt", 1.0, {0.05, 0.5, 0.1, 0.1, 0.1, 0.15, 0.15}},
      {gmMargin, 3, 0, 9, "mnyuqNrt", 1.0, {}},
      {gmMargin, 3, 3, 9, "mnyuqdNrt", 1.0, {0.05, 0.39, 0.11, 0.08, 0.08, 0.08, 0.13, 0.08, 0.13}},
      {gmCorrection, 2, 0, 5, "nSuqGrt", 1.0, {}},
      {gmCorrection, 1, 3, 5, "nSuqdNrv", 1.0, {}},
      {gmCorrection, 3, 0, 5, "nSuqNrGvat", 1.0, {0.31, 0.08, 0.07, 0.07, 0.12, 0.07, 0.12, 0.12, 0.12, 0.12}},
      {gmCorrection, 3, 1, 5, "nSuqdNrGvat", 1.0, {0.31, 0.08, 0.07, 0.07, 0.07, 0.12, 0.07, 0.12, 0.12, 0.12, 0.12}},
  };
  for (const Case& c : cases) {
    const tvx::grid::TColumnSet set = ColumnSetOf(c.mode, c.calc, c.discountType, c.kind);
    SCOPED_TRACE(std::string(c.columns));
    EXPECT_EQ(Letters(set), c.columns);
    EXPECT_NEAR(Sum(set), c.sum, 1e-9);
    // The index table has to be the inverse of the column order, otherwise a lookup by kind would
    // reach another column's cell.
    for (std::size_t i = 0; i < set.Columns.size(); ++i)
      EXPECT_EQ(set.Indexes.Of(set.Columns[i].Kind), static_cast<int>(i));
    // An empty design means that the row checks the columns and their sum but not the single
    // shares.
    if (c.design.empty()) continue;
    // Undoes the scaling by multiplying with the design's own sum. The mixed correction without a
    // discount sums to 1.2, so the name's share is 0.31 / 1.2, about 0.258, and times 1.2 it is
    // 0.31 again. The exact comparison works because sum is a literal from the table.
    const double scale = c.sum == 1.0 ? std::accumulate(c.design.begin(), c.design.end(), 0.0) : 1.0;
    // Stops the test on a mismatch, because the loop below indexes the columns by the design's
    // length.
    ASSERT_EQ(set.Columns.size(), c.design.size());
    for (std::size_t i = 0; i < c.design.size(); ++i) EXPECT_NEAR(set.Columns[i].Share * scale, c.design[i], 1e-9);
  }
}

// What each column's cells take typed, a letter per column: f free text, n a number, - nothing.
TEST(GridColumns, TheTextColumnsTakeFreeTextAndEveryOtherTypedColumnANumber) {
  struct Case {
    TGridMode mode;
    uint32_t calc;
    uint32_t discountType;
    uint32_t kind;
    const char* columns;
    const char* inputs;
  };
  // In the first row the marker takes nothing, the name, symbol and unit take text, and the six
  // columns from the quantity on take numbers. The correction's second letter is "-" for its side
  // column.
  const Case cases[] = {
      {gmInvoice, 3, 3, 1, "mnyuqdNrGt", "-fffnnnnnn"},
      {gmReceipt, 3, 3, 7, "mnuqdGt", "-ffnnnn"},
      {gmCorrection, 3, 0, 5, "nSuqNrGvat", "f-fnnnnnnn"},
  };
  for (const Case& c : cases) {
    const tvx::grid::TColumnSet set = ColumnSetOf(c.mode, c.calc, c.discountType, c.kind);
    // An assertion, since the input letters below mean nothing if the columns themselves are not
    // the expected ones.
    ASSERT_EQ(Letters(set), c.columns);
    std::string inputs;
    for (const TGridColumn& column : set.Columns)
      inputs += column.Input == TInputKind::FreeText ? 'f' : column.Input == TInputKind::Number ? 'n' : '-';
    EXPECT_EQ(inputs, c.inputs) << c.columns;
  }
}

// Widths by shares, widened to what each column needs at the cost of the others' room.
TEST(GridColumns, WidthsFitWhatEachColumnNeeds) {
  struct Case {
    std::vector<double> shares;
    std::vector<int> needed;
    int available;
    std::vector<int> widths;
  };
  // In the third row the shares give 240, 80, 80 and the last column lacks 40. The room is 140 and
  // 70, so the first gives 40 * 140 / 210 = 26 and the second the remaining 14: 214, 66, 120. In
  // the fourth the deficit of 100 exceeds the room of 50, so the needs are dropped. The last row
  // passes no needs at all.
  const Case cases[] = {
      {{0.5, 0.25, 0.25}, {10, 10, 10}, 400, {200, 100, 100}},    // every share is room enough
      {{0.5, 0.25, 0.25}, {10, 10, 150}, 400, {167, 83, 150}},    // from the room of the first two, by room
      {{0.6, 0.2, 0.2}, {100, 10, 120}, 400, {214, 66, 120}},     // room is what is left above the needs
      {{0.5, 0.25, 0.25}, {150, 150, 150}, 400, {200, 100, 100}}, // too narrow for all: the shares alone
      {{0.5, 0.5}, {}, 301, {150, 150}},
  };
  for (const Case& c : cases) {
    const std::vector<int> widths = FitColumnWidths(c.shares, c.needed, c.available);
    EXPECT_EQ(widths, c.widths) << c.available;
    // At most, not equal: rounding down may leave pixels over, as in the last row, where 150 + 150
    // is 300 of 301.
    EXPECT_LE(std::accumulate(widths.begin(), widths.end(), 0), c.available);
  }
}

TEST(GridColumns, RRInvoiceWidensTheDescription) {
  TColumnSetInput in;
  in.Mode = gmInvoice;
  in.CalcMode = Qmdataspace::icmFromNet;
  in.DocumentKind = Qmdataspace::dkRRInvoice;
  const tvx::grid::TColumnSet set = BuildColumnSet(in);
  // The unscaled shares of the eight columns shown from net without a discount. They sum to 0.93,
  // so the name gets about 0.301 and the description about 0.161 of the width.
  const double sum = 0.05 + 0.28 + 0.15 + 0.07 + 0.07 + 0.12 + 0.07 + 0.12;
  EXPECT_NEAR(set.Columns[set.Indexes.Of(ckName)].Share, 0.28 / sum, 1e-9);
  EXPECT_NEAR(set.Columns[set.Indexes.Of(ckSymbol)].Share, 0.15 / sum, 1e-9);
  EXPECT_EQ(set.Columns[set.Indexes.Of(ckSymbol)].CaptionKey, "DescCol");
}

TEST(GridColumns, CaptionsAndEditabilityFollowTheDocument) {
  TColumnSetInput in;
  in.Mode = gmInvoice;
  in.CalcMode = Qmdataspace::icmMixed;
  // A discount type other than 0 and 3, so the column is present but locked; with 0 the lookup of
  // ckDiscount below would have no column to find.
  in.DiscountType = 2;
  in.VatExempt = true;
  in.StockAccepted = true;
  // An inventory document kind in the ordinary invoice mode, which is what selects the inventory
  // caption for the name.
  in.DocumentKind = Qmdataspace::dkGoodsDispatchedNote;
  const tvx::grid::TColumnSet set = BuildColumnSet(in);
  // Usable only for kinds the set contains: Of returns -1 for an absent one, which is no valid
  // position in Columns.
  auto column = [&set](TColumnKind kind) { return set.Columns[set.Indexes.Of(kind)]; };
  EXPECT_EQ(column(ckName).CaptionKey, "InventoryNameCol");
  EXPECT_EQ(column(ckGrossPrice).CaptionKey, "PriceCol");
  EXPECT_EQ(column(ckGrossValue).CaptionKey, "TotalAmountCol");
  EXPECT_FALSE(column(ckName).Editable) << "the stock is accepted";
  EXPECT_FALSE(column(ckUnit).Editable);
  EXPECT_FALSE(column(ckQuantity).Editable);
  // The symbol stays open despite the accepted stock, unlike the name, unit and quantity above.
  EXPECT_TRUE(column(ckSymbol).Editable);
  EXPECT_FALSE(column(ckDiscount).Editable) << "only a per-line discount is typed";
  EXPECT_FALSE(column(ckGrossValue).Editable);

  // The other inputs are kept, so the document is still a goods dispatched note and its name
  // column would be captioned as inventory if the correction did not take precedence.
  in.Mode = gmCorrection;
  in.DiscountType = 0;
  const tvx::grid::TColumnSet crt = BuildColumnSet(in);
  EXPECT_EQ(crt.Columns[crt.Indexes.Of(ckName)].CaptionKey, "CrtNameCol");
  EXPECT_EQ(crt.Columns[crt.Indexes.Of(ckUnit)].CaptionKey, "CrtUnitCol");
  // The absent kinds are tested through Has, which reads the -1 left in the index table.
  EXPECT_FALSE(crt.Indexes.Has(ckMarker));
  EXPECT_FALSE(crt.Indexes.Has(ckDiscount));
}

TEST(GridColumns, ModesOfTheLineListTypes) {
  // Covers each list type the mapping names, and otRegularInvoice as a type it does not, which has
  // to come out as gmNone.
  const struct {
    TObjectType listType;
    TGridMode mode;
  } cases[] = {{otRegInvoiceRecord, gmInvoice},   {otDailyRecord, gmInvoice},
               {otRRInvoiceRecord, gmInvoice},    {otGoodsDispatchedNoteRecord, gmInvoice},
               {otReceiptRecord, gmReceipt},      {otCrtInvoiceRecord, gmCorrection},
               {otMarginInvoiceRecord, gmMargin}, {otFiscalReceiptRecord, gmFiscalReceipt},
               {otRegularInvoice, gmNone}};
  for (const auto& c : cases) EXPECT_EQ(GridModeOfListType(c.listType), c.mode) << static_cast<int>(c.listType);
}

TEST(GridColumns, EveryCaptionAndGridTextInBothLanguages) {
  // Grid texts that are not column captions, such as buttons, menu items and summaries.
  // BuildColumnSet does not yield them, so a new one has to be added here by hand.
  std::vector<std::string> keys = {"CrtAnte",
                                   "CrtPost",
                                   "InventoryFiscalAbbr",
                                   "InventoryAbbr",
                                   "FiscalAbbr",
                                   "ErrorOneProduct",
                                   "ErrorOneGood",
                                   "BAddEmpty",
                                   "BAddFromList",
                                   "BInventory",
                                   "BAddFiscal",
                                   "BCommentEmpty",
                                   "BCommentEdit",
                                   "BDiscounts",
                                   "BFunds",
                                   "BGDN",
                                   "popDrawGDN",
                                   "popVerifyAvailability",
                                   "popAcceptStocks",
                                   "CBFlagZeroRate",
                                   "VatSummary",
                                   "VatRRSummary",
                                   "ExemptedVatSummary",
                                   "FiscalReceiptVatSummary",
                                   "RcpSummary",
                                   "ZeroRateSummary",
                                   "CrtSummary",
                                   "ExemptedCrtSummary",
                                   "CrtTitle"};
  // Gathers the captions from the column sets themselves, so that a changed caption key is tested
  // without editing a list. Five modes, three kinds and two exemption states give 30 sets;
  // repeated keys are merely looked up again.
  for (TGridMode mode : {gmInvoice, gmReceipt, gmCorrection, gmMargin, gmFiscalReceipt})
    for (Qmdataspace::TDocumentKind kind :
         {Qmdataspace::dkVatInvoice, Qmdataspace::dkRRInvoice, Qmdataspace::dkGoodsDispatchedNote})
      for (bool exempt : {false, true}) {
        TColumnSetInput in;
        in.Mode = mode;
        // Brings in the discount column. The calculation mode stays at its default, mixed, which
        // in the correction shows the net, VAT and gross values together, so their captions are
        // reached as well.
        in.DiscountType = 3;
        in.DocumentKind = kind;
        in.VatExempt = exempt;
        for (const TGridColumn& c : BuildColumnSet(in).Columns)
          if (!c.CaptionKey.empty()) keys.push_back(c.CaptionKey);
      }
  for (int language : {tvx::translation::testing::kGuiPolishPart1, tvx::translation::testing::kGuiEnglishPart1}) {
    // Constructed inside the loop, so that each language is active for one round of lookups and
    // ends with it.
    tvx::translation::testing::TActiveLanguage active(language);
    for (const std::string& key : keys)
      EXPECT_FALSE(GTL_LngStr("PRODUCTSGRIDFRAME", key).empty()) << key << " in " << language;
  }
}
