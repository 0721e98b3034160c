// The generator bases' small rules: metrics, the page element, paper tests and checks, colours,
// fonts, escaping, images, column widths and the actual payers and issuers.
#include "core/base/layout_templates.h"
#include "core/base/text_lookup.h"
#include "core/data/regular_invoice.h"
#include "core/markup/designed_document_script.h"
#include "core/markup/generator_helpers.h"
#include "core/markup/invoice_like_script.h"
#include "core/markup/renderer_script.h"
#include "core/markup/testing/invoice_printing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The plain generator: header and footer around nothing, its metrics readable.
class TPlainScript : public TDocRendererScriptBase {
public:
  bool Make(TMarkupLines& output) override {
    output.clear();
    FOutput = &output;
    SetMetrics();
    FTitle = Title;
    GenerateHeader();
    GenerateFooter();
    return true;
  }
  std::string Title;
  using TDocRendererScriptBase::FBaseFontSize;
  using TDocRendererScriptBase::FBigFontSize;
  using TDocRendererScriptBase::FCellPadding;
  using TDocRendererScriptBase::FInterline;
  using TDocRendererScriptBase::FLineOverflow;
  using TDocRendererScriptBase::FSmallFontSize;
};

class GeneratorBase : public ::testing::Test {
protected:
  void SetUp() override { tvx::print::testing::UsePrinterSheet(tvx::print::testing::kA4At600Dpi); }
  void TearDown() override { tvx::Ports().Withdraw(kPrinterSheetSourcePort); }
};

TEST_F(GeneratorBase, MetricsFromBaseSizeAndInterline) {
  struct TCase {
    uint32_t Base, Interline;
    uint32_t Big, Small, InterlineAfter;
    double Overflow, Padding;
  };
  const TCase cases[] = {
      {12, 100, 16, 10, 100, 0, 0.1},    {10, 110, 13, 8, 110, 0.1, 0.1}, {9, 120, 12, 7, 120, 0.2, 0.2},
      {12, 150, 16, 10, 150, 0.5, 0.25}, {12, 90, 16, 10, 100, 0, 0.1},
  };
  for (const TCase& c : cases) {
    TPlainScript script;
    script.FBaseFontSize = c.Base;
    script.FInterline = c.Interline;
    script.SetMetrics();
    EXPECT_EQ(script.FBigFontSize, c.Big) << c.Base;
    EXPECT_EQ(script.FSmallFontSize, c.Small) << c.Base;
    EXPECT_EQ(script.FInterline, c.InterlineAfter) << c.Interline;
    EXPECT_NEAR(script.FLineOverflow, c.Overflow, 1e-12) << c.Interline;
    EXPECT_NEAR(script.FCellPadding, c.Padding, 1e-12) << c.Interline;
  }
}

TEST_F(GeneratorBase, FreshGeneratorWritesThePageOfTheSheet) {
  TPlainScript script;
  script.Title = "Faktura & <Zażółć>";
  TMarkupLines lines{"left over"};
  ASSERT_TRUE(script.Make(lines));
  const TMarkupLines expected{
      "<document><head><title>Faktura &amp; &lt;Zażółć&gt;</title>",
      "</head><page autodimensions=\"off\" adjustpadding=\"off\" width=\"209mm\" height=\"297mm\" "
      "padding-left=\"25mm\" "
      "padding-top=\"25mm\" padding-right=\"25mm\" padding-bottom=\"25mm\" interln=\"100%\" fontface=\"Times New "
      "Roman\" fontsize=\"12\" fontcolor=\"#000000\" fontbold=\"off\" fontitalic=\"off\" fontunderline=\"off\"/><body>",
      "</body></document>"};
  EXPECT_EQ(lines, expected);
}

TEST_F(GeneratorBase, PaperTestsTakeEitherOrientation) {
  struct TCase {
    double Width, Height;
    bool A4, A5;
  };
  const TCase cases[] = {{209, 297, true, true},  {297, 209, true, true},   {148, 210, false, true},
                         {250, 250, false, true}, {200, 200, false, false}, {290, 200, false, true},
                         {203, 290, false, true}, {146, 208, false, true},  {145, 208, false, false}};
  for (const TCase& c : cases) {
    tvx::print::testing::UsePrinterSheet(tvx::print::testing::SheetOfMm(c.Width, c.Height));
    double w = 0, h = 0;
    GetPrintablePageDimensionsMm(w, h);
    EXPECT_EQ(w, c.Width);
    EXPECT_EQ(h, c.Height);
    EXPECT_EQ(IsPaperA4(), c.A4) << c.Width << " x " << c.Height;
    EXPECT_EQ(IsPaperA5(), c.A5) << c.Width << " x " << c.Height;
  }
  tvx::Ports().Withdraw(kPrinterSheetSourcePort);
  EXPECT_FALSE(IsPaperA5()); // no printer: no sheet
}

TEST_F(GeneratorBase, ColoursAndFonts) {
  EXPECT_EQ(VCLColorToHTMLColorStr(0x0000FF), "#ff0000");
  EXPECT_EQ(VCLColorToHTMLColorStr(0x112233), "#332211");
  EXPECT_EQ(VCLColorToHTMLColorStr(static_cast<TColor>(0x80000005)), "#050000");
  TPlainScript script;
  EXPECT_EQ(script.MakeFontStr(clBlack, fsBold | fsUnderline | fsStrikeOut),
            "fontcolor=\"#000000\" fontbold=\"on\" fontitalic=\"off\" fontunderline=\"on\"");
  EXPECT_EQ(AlignmentToStr(taLeftJustify), "left");
  EXPECT_EQ(AlignmentToStr(taRightJustify), "right");
  EXPECT_EQ(AlignmentToStr(taCenter), "center");
  EXPECT_EQ(AlignmentToStr(3), "");
}

TEST_F(GeneratorBase, ImageScriptPlacesTheEscapedPath) {
  TPrintImageScript script;
  script.Path = "/tmp/a&b.png";
  script.HorzAlign = 2;
  script.VertAlign = 4;
  TMarkupLines lines;
  script.Make(lines);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "<img scaling=\"quality\" proportions=\"fittoparent\" align=\"right\" valign=\"middle\" "
                      "src=\"/tmp/a&amp;b.png\" />");
  EXPECT_NE(lines[1].find("padding-left=\"10mm\""), std::string::npos);
  EXPECT_NE(lines[1].find("fontface=\"Arial\""), std::string::npos);
  script.VertAlign = 3;
  script.Make(lines);
  EXPECT_NE(lines[2].find("valign=\"\""), std::string::npos);
}

// The designed base with its blocks answered by fixed texts.
class TDesignedProbe : public TInvoiceLikeScript {
public:
  explicit TDesignedProbe(const TDocumentTemplate& t) {
    FTemplate = &t;
    FOutput = &Lines;
  }
  bool Make(TMarkupLines&) override { return false; }
  std::string GetLangSection(Qmdataspace::TDocumentKind) const override { return "VAT"; }
  std::string MakeDocHeaderBlock() override { return "H"; }
  std::string MakeIssuerBlock() override { return "I"; }
  std::string MakeDateLocationBlock() override { return "D"; }
  std::string MakeRecipientBlock() override { return "R"; }
  std::string MakeForeTextBlock() override { return {}; }
  std::string MakeAfterTextBlock() override { return {}; }
  bool IsCellPrintable(int, int) const override { return true; }
  bool IsItemPrintable(TDocItemType type) const override { return type != diNone; }
  std::string MakeIssuerSignatureBlock() override { return "S1"; }
  std::string MakeRecipientSignatureBlock() override { return "S2"; }
  Qmdataspace::TCalcMode GetCalculationMode() const override { return Mode; }
  uint32_t GetDiscountType() const override { return Discount; }

  Qmdataspace::TCalcMode Mode = Qmdataspace::icmFromNet;
  uint32_t Discount = 0;

  TMarkupLines Lines;
  using TDesignedDocumentScript::FBigFontSize;
  using TDesignedDocumentScript::FReducedFontSize;
  using TDesignedDocumentScript::FSignatureWidth;
  using TDesignedDocumentScript::FSmallFontSize;
};

TEST_F(GeneratorBase, DesignedMetricsFollowTheTemplate) {
  struct TCase {
    uint32_t Base, Reduced, Small, Big;
  };
  for (const TCase& c : {TCase{10, 9, 8, 12}, TCase{12, 11, 10, 14}, TCase{7, 7, 6, 9}}) {
    TInvoiceTemplate t;
    t.DocumentFont().BaseSize = c.Base;
    TDesignedProbe probe(t);
    probe.SetMetrics();
    EXPECT_EQ(probe.FReducedFontSize, c.Reduced) << c.Base;
    EXPECT_EQ(probe.FSmallFontSize, c.Small) << c.Base;
    EXPECT_EQ(probe.FBigFontSize, c.Big) << c.Base;
  }
  tvx::print::testing::UsePrinterSheet(tvx::print::testing::SheetOfMm(203, 290));
  TInvoiceTemplate t;
  TDesignedProbe probe(t);
  probe.SetMetrics();
  EXPECT_EQ(probe.FSignatureWidth, 65u);
  t.DocumentSpacing().LeftMargin = t.DocumentSpacing().RightMargin = 150; // no width left
  probe.SetMetrics();
  EXPECT_EQ(probe.FSignatureWidth, 0u);
}

TEST_F(GeneratorBase, ImagesAreCutToThePrintableArea) {
  tvx::print::testing::UsePrinterSheet(tvx::print::testing::SheetOfMm(210, 297));
  TInvoiceTemplate t;
  TDesignedProbe probe(t);
  probe.SetMetrics();
  EXPECT_EQ(probe.MakeImageStr("logo \"1\".png", 250, 300, 0, taCenter),
            "<img src=\"logo &quot;1&quot;.png\" width=\"179mm\" height=\"266mm\" scaling=\"fast\" align=\"center\"/>");
  EXPECT_EQ(probe.MakeImageStr("a.png", 40, 20, 1, 7),
            "<img src=\"a.png\" width=\"40mm\" height=\"20mm\" scaling=\"quality\"/>");
}

TEST_F(GeneratorBase, ColumnWeightsBecomePercentages) {
  TInvoiceTemplate t;
  TDesignedProbe probe(t);
  TDesignedDocumentScript::TColumnSet columns{{1, taCenter}, {13, taLeftJustify}, {3, taRightJustify}, {3, 9}};
  probe.MakeColumnsStr(columns);
  const TMarkupLines expected{"<col width=\"5%\" textalign=\"center\" />", "<col width=\"65%\" textalign=\"left\" />",
                              "<col width=\"15%\" textalign=\"right\" />", "<col width=\"15%\" textalign=\"left\" />"};
  EXPECT_EQ(probe.Lines, expected);
  EXPECT_NEAR(columns[1].Width, 0.65, 1e-12);
}

TEST_F(GeneratorBase, SummaryWidthsOnTheItemsScale) {
  TInvoiceTemplate t;
  TDesignedProbe probe(t);
  const TDesignedDocumentScript::TColumnSet standard{{0.05, taCenter}, {0.32, taLeftJustify},  {0.07, taCenter},
                                                     {0.07, taCenter}, {0.10, taRightJustify}, {0.10, taRightJustify},
                                                     {0.09, taCenter}};
  std::vector<double> widths{0, 0.10, 0.09, 0.10, 0.10};
  double share = 0;
  probe.NormalizeColumnWidths(standard, widths, share);
  ASSERT_EQ(widths.size(), 4u);
  const double expected[] = {0.125, 0.1125, 0.125, 0.125};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(widths[i], expected[i], 1e-12) << i;
  EXPECT_NEAR(share, 0.4875, 1e-12);
  std::vector<double> none;
  share = 0.3;
  probe.NormalizeColumnWidths(standard, none, share);
  EXPECT_EQ(share, 0.3);
}

TEST_F(GeneratorBase, UpperAndLowerRowsFollowTheMatrix) {
  TInvoiceTemplate t;
  t.FindItem(diLogo)->Print = false;
  TDesignedProbe probe(t);
  probe.SetMetrics();
  probe.Prepare();
  probe.GenerateUpperRows();
  probe.GenerateLowerRows();
  const std::string joined = tvx::print::testing::JoinedMarkup(probe.Lines);
  // Heading and dates, issuer and logo, recipient and an empty cell; then the signatures and
  // the footer box after the lower table.
  EXPECT_NE(joined.find("<tcell textalign=\"left\" padding-bottom=\"2ln\" padding-right=\"0.5cm\">\r\nH\r\n</tcell>"),
            std::string::npos)
      << joined;
  EXPECT_NE(joined.find("<tcell textalign=\"right\" padding-bottom=\"2ln\" padding-left=\"0.5cm\">\r\nD\r\n"),
            std::string::npos);
  EXPECT_NE(joined.find("<tcell>\r\nS2\r\n</tcell>\r\n<tcell>\r\nS1\r\n</tcell>"), std::string::npos);
  EXPECT_EQ(probe.Lines.back().rfind("<div transparent=\"on\" position=\"absolute\" left=\"15mm\" width=\"179mm\"", 0),
            0u);

  // A matrix whose first row is empty writes no upper rows; a row spanning both cells is one cell.
  TInvoiceTemplate spanning;
  spanning.ClearItems();
  spanning.AddItem(diDocHeader, taCenter, 0, 1, 2, 0);
  spanning.AddItem(diTable, taCenter, 0, 2, 2, 0);
  TDesignedProbe empty(spanning);
  empty.Prepare();
  empty.GenerateUpperRows();
  EXPECT_EQ(empty.Lines.size(), 2u); // the table's opening and end
  spanning.AddItem(diIssuer, taLeftJustify, 0, 0, 2, 0);
  empty.Lines.clear();
  empty.GenerateUpperRows();
  EXPECT_EQ(empty.Lines[2], "<tcell textalign=\"left\" colspan=\"2\" padding-bottom=\"2ln\">");
}

TEST_F(GeneratorBase, PageFooterBoxIsAsTallAsTheFooter) {
  TInvoiceTemplate t;
  TDocumentTemplateItem& footer = *t.FindItem(diPageFooter);
  footer.Text = "Linia 1\r\nLinia 2";
  t.FindItem(diLogo)->Image().Height = 250; // a tall logo does not make the footer tall
  TDesignedProbe probe(t);
  probe.SetMetrics();
  EXPECT_NE(probe.MakePageFooter().find("height=\"8mm\" top=\"282mm\""), std::string::npos) << probe.MakePageFooter();
  footer.PrintAsImage = true;
  footer.Image() = TDocumentImage{"footer.png", 100, 12, 1, true};
  EXPECT_EQ(probe.MakePageFooter(),
            "<div transparent=\"on\" position=\"absolute\" left=\"15mm\" width=\"179mm\" height=\"12mm\" top=\"282mm\">"
            "<img src=\"footer.png\" width=\"100mm\" height=\"12mm\" scaling=\"quality\" align=\"center\"/></div>");
  footer.Print = false;
  EXPECT_EQ(probe.MakePageFooter(), "");
}

class ItemsTable : public tvx::print::testing::TPrintingTest {
protected:
  // The items table of an invoice with one line of that net amount at 0 %, by net.
  std::string Table(int64_t netCents, bool recalcFlag, bool isInvoice = true) {
    EXPECT_TRUE(ActivateDocLang(0));
    Qmdataspace::TRegularInvoice invoice;
    invoice.Data()->RecalcBetweenCurrencies.SetValue(recalcFlag);
    invoice.InvoiceData()->CalcMode.SetValue(ToNumber(Qmdataspace::icmFromNet));
    if (netCents) tvx::print::testing::AddLine(*invoice.RecordsList(), "Towar", netCents, 0, 1);
    TInvoiceTemplate t;
    TDesignedProbe probe(t);
    probe.SetMetrics();
    probe.Prepare();
    probe.GenerateItemsTable(*invoice.RecordsList(), isInvoice, false);
    return tvx::print::testing::JoinedMarkup(probe.Lines);
  }
};

TEST_F(ItemsTable, LayoutAndFontByTheLargestTotal) {
  struct TCase {
    int64_t NetCents;
    bool RecalcFlag;
    const char* ProductWidth; // 40% standard, 32.89...% large amounts
    bool ReducedFont;
  };
  const TCase cases[] = {
      {9999999, false, "40%", false},
      {10000000, false, "32.894736842%", false},
      {99999, true, "40%", true},
      {100000, true, "32.894736842%", true},
      {99999990, false, "32.894736842%", false},
      {100000000, false, "32.894736842%", true},
  };
  for (const TCase& c : cases) {
    const std::string table = Table(c.NetCents, c.RecalcFlag);
    EXPECT_NE(table.find("<col width=\"" + std::string(c.ProductWidth) + "\" textalign=\"left\" />"), std::string::npos)
        << c.NetCents << " " << c.RecalcFlag << table;
    EXPECT_EQ(table.find("fontsize=\"9pt\"") != std::string::npos, c.ReducedFont) << c.NetCents;
  }
}

TEST_F(ItemsTable, WithoutLinesTheSummaryTotalsZero) {
  const std::string table = Table(0, false);
  EXPECT_NE(table.find("Podsumowanie według stawek VAT"), std::string::npos);
  EXPECT_EQ(table.find("<tcell>1</tcell>"), std::string::npos);
  EXPECT_NE(table.find("<tcell>0,00</tcell><tcell></tcell><tcell>0,00</tcell><tcell>0,00</tcell></trow>"),
            std::string::npos)
      << table;
  // A goods note's summary: the totals title, the heading and the totals row, no rates.
  const std::string note = Table(10000, false, /*isInvoice=*/false);
  EXPECT_EQ(note.find("Podsumowanie według stawek VAT"), std::string::npos);
  EXPECT_LT(note.find(">Razem</tcell>"), note.find(">Wartość netto</tcell><tcell textalign=\"center\">Stawka VAT"));
  EXPECT_EQ(note.find("<tcell>0%</tcell><tcell>0,00</tcell>"), std::string::npos);
}

class PaperChecks : public tvx::print::testing::TPrintingTest {};

TEST_F(PaperChecks, SlipCheckRefusesWhatTheA5ChecksPass) {
  std::vector<std::string> shown;
  const tvx::TScopedPort<TBaseMessageHandler> handler(kBaseMessageHandlerPort,
                                                      [&shown](TBaseMessageKind kind, const std::string& text) {
                                                        EXPECT_EQ(kind, TBaseMessageKind::Error);
                                                        shown.push_back(text);
                                                        return true;
                                                      });
  tvx::print::testing::UsePrinterSheet(tvx::print::testing::SheetOfMm(203, 290));
  EXPECT_TRUE(CheckInvoicePaperSize());
  EXPECT_TRUE(CheckVindicationPaperSize());
  EXPECT_TRUE(CheckAccountingNotePaperSize());
  EXPECT_TRUE(CheckInventoryDocumentPaperSize());
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(CheckSlipPaperSize());
  tvx::print::testing::UsePrinterSheet(tvx::print::testing::SheetOfMm(140, 200));
  EXPECT_FALSE(CheckInvoicePaperSize());
  const std::vector<std::string> expected{GTL_LngStr("ERRORS", "ErrorSlipPaperSize"),
                                          GTL_LngStr("ERRORS", "ErrorInvoicePaperSize")};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(shown[0], "Aby wydrukować dokument płatności, wybierz papier w formacie A4 lub większym.");
}

TEST_F(PaperChecks, AmountsInWordsWithAndWithoutCurrency) {
  ASSERT_TRUE(ActivateDocLang(0));
  EXPECT_EQ(AmountToWords(Currency::FromCents(39180), 1), "trzysta dziewięćdziesiąt jeden złotych 80/100");
  EXPECT_EQ(AmountToWords(Currency::FromCents(200), 0), "dwa 00/100");
  EXPECT_EQ(AmountToWords(Currency::FromCents(200), 9999), "dwa 00/100");
}

} // namespace
