// The cash slip's printout: the golden markup of a KP and a KW slip, the geometry of the halves,
// the font sizes, the Polish wording under another print language, the page footer, and nothing
// below A4.
#include "core/notemarkup/payment_doc_script.h"

#include "core/base/languages.h"
#include "core/base/settings.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/regular_invoice.h"
#include "core/markup/testing/invoice_printing.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qmdataspace;
using tvx::print::testing::SheetOfMm;
using tvx::print::testing::UsePrinterSheet;

namespace {

class CashSlipPrintout : public tvx::print::testing::TPrintingTest {
protected:
  // The base fixture is set up first, so the slip is filled in the surroundings it prepares.
  void SetUp() override {
    tvx::print::testing::TPrintingTest::SetUp();
    Fill(Slip, dkCashInSlip, "KP/3/2026");
  }

  // The agreement holds an ampersand and angle brackets on purpose, so a printout shows whether
  // values are escaped. Language 0 is the Polish print language, and 39180 cents is the 391,80
  // that the tests look for. The kind and the number are set independently of each other.
  static void Fill(TPaymentReceipt& slip, TDocumentKind kind, const char* number) {
    TBasicDocumentData& data = *slip.Data();
    data.DocumentType.SetValue(ToNumber(kind));
    data.SerialNo.SetValue(number);
    data.DateOfIssue.SetValue(EncodeDate(2026, 12, 15));
    data.Language.SetValue(0);
    data.Agreement.SetValue("Zapłata za FV/12/2026 & <usługi>");
    slip.SetRemitter("Hurtownia Zielińscy, ul. Piotrkowska 100, 90-004 Łódź");
    slip.SetRecipient("Biuro Rachunkowe Nowak Sp. z o.o., ul. Długa 5, 00-950 Warszawa");
    slip.SetAmount(Currency::FromCents(39180));
    slip.SetCurrency(kHomeCurrencyId);
  }

  // The script keeps the addresses of the slip and the layout, and both outlive this call. A
  // failed Make is reported by EXPECT, which lets the function still return its lines.
  TMarkupLines Print(const TPaymentReceipt& slip, const TDocumentTemplate& layout) {
    TPaymentReceiptScript script;
    script.FDocument = &slip;
    script.SetTemplate(&layout);
    TMarkupLines lines;
    EXPECT_TRUE(script.Make(lines));
    return lines;
  }
  TMarkupLines Print(const TPaymentReceipt& slip) { return Print(slip, Settings().InvoiceTemplate()); }

  static std::string Joined(const TMarkupLines& lines) { return tvx::print::testing::JoinedMarkup(lines); }

  TPaymentReceipt Slip;
};

TEST_F(CashSlipPrintout, KpAndKwSlipsMatchTheirGoldenMarkup) {
  tvx::print::testing::ExpectGolden("kp_slip.markup", Print(Slip));
  // The second slip is an object of its own, so the fixture's slip stays a KP with its own
  // parties.
  TPaymentReceipt kw;
  Fill(kw, dkCashOutSlip, "KW/1/2026");
  kw.SetRemitter("Biuro Rachunkowe Nowak Sp. z o.o.");
  kw.SetRecipient("Jan Kowalski");
  tvx::print::testing::ExpectGolden("kw_slip.markup", Print(kw));
}

// A KW of an invoice of a company whose seller data were never filled takes its remitter from the
// invoice: the line stays empty, with no lone comma.
TEST_F(CashSlipPrintout, ASlipOfAnInvoiceWithoutSellerDataPrintsNoLoneComma) {
  TRegularInvoice invoice;
  tvx::print::testing::FillSampleInvoice(invoice);
  invoice.Seller()->Name.SetValue("");
  invoice.Seller()->Address.SetValue("");
  // The slip is reached by reference through the invoice that made it, which is why it has a
  // parent to take its parties from.
  TPaymentReceipt& kw = *invoice.NewCashOutSlip();
  Fill(kw, dkCashOutSlip, "KW/2/2026");
  // Fill has just given the slip parties of its own; this flag and the one for the recipient
  // switch it to the invoice's.
  kw.PaymentData()->RemitterFromParent.SetValue(true);
  ASSERT_NE(kw.ParentInvoice(), nullptr);
  kw.PaymentData()->RecipientFromParent.SetValue(true);
  const std::string printed = Joined(Print(kw));
  EXPECT_NE(printed.find("Hurtownia Zielińscy, ul. Piotrkowska 100, 90-004 Łódź"), std::string::npos) << printed;
  // A value is written straight between its paragraph tag and the break, so a name and address
  // that are both empty but still joined would show up as a comma between two tags.
  EXPECT_EQ(printed.find(">,<"), std::string::npos) << printed;
}

TEST_F(CashSlipPrintout, HeadingsMarkTheOriginalAboveTheCopyWithTheSameData) {
  const std::string kp = Joined(Print(Slip));
  // The search takes the number and the marking together with the break between them, so it also
  // proves that they stand in one heading.
  const std::size_t original = kp.find("Dowód wpłaty nr KP/3/2026<br />ORYGINAŁ");
  const std::size_t copy = kp.find("Dowód wpłaty nr KP/3/2026<br />KOPIA");
  ASSERT_NE(original, std::string::npos);
  ASSERT_NE(copy, std::string::npos);
  EXPECT_LT(original, copy);
  // Every value appears once in each half.
  for (const char* value : {"Hurtownia Zielińscy", "Zapłata za FV/12/2026 &amp; &lt;usługi&gt;", "391,80",
                            "trzysta dziewięćdziesiąt jeden złotych 80/100", "15-12-2026", "podpis kasjera"}) {
    SCOPED_TRACE(value);
    // The first hit must come before the copy's heading, which places it in the upper half; the
    // second search starts at that heading and covers the lower half. A value printed in one half
    // alone fails one of the two checks.
    const std::size_t first = kp.find(value);
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, copy);
    const std::size_t second = kp.find(value, copy);
    EXPECT_NE(second, std::string::npos);
  }
  // The kind changes while the number keeps its KP prefix, which shows that the heading's words
  // follow the document's kind and not its number.
  Slip.Data()->DocumentType.SetValue(ToNumber(dkCashOutSlip));
  EXPECT_NE(Joined(Print(Slip)).find("Dowód wypłaty nr KP/3/2026<br />KOPIA"), std::string::npos);
}

TEST_F(CashSlipPrintout, FurtherSheetsHoldTwoCopiesAndTheOriginalPrintsOnce) {
  TPaymentReceiptScript script;
  script.FDocument = &Slip;
  // Three sheets have six halves: one original and five copies, with two page breaks between the
  // sheets.
  script.FSheets = 3;
  script.SetTemplate(&Settings().InvoiceTemplate());
  TMarkupLines lines;
  ASSERT_TRUE(script.Make(lines));
  const std::string kp = Joined(lines);
  const auto count = [&kp](const std::string& part) {
    std::size_t n = 0;
    // The search goes on one character after the last hit and ends at npos, so the count is 0 when
    // the part is missing.
    for (auto at = kp.find(part); at != std::string::npos; at = kp.find(part, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("<br />ORYGINAŁ"), 1u);
  EXPECT_EQ(count("<br />KOPIA"), 5u);
  EXPECT_EQ(count("<pagebreak />"), 2u);
  EXPECT_EQ(count("penstyle=\"dot\""), 3u) << "each sheet has its cut line";
  EXPECT_LT(kp.find("ORYGINAŁ"), kp.find("<pagebreak />")) << "the original is on the first sheet";
}

TEST_F(CashSlipPrintout, HalvesCutLineAndSignatureFollowTheSheetAndTheMargins) {
  // The sheet must be chosen before printing, as the script takes its page size from it. Half of
  // 296 is 148, the place of the cut line.
  UsePrinterSheet(SheetOfMm(208, 296));
  // This is a reference into the settings and not a copy, so the margins set below change the
  // template itself.
  TDocumentTemplate& layout = Settings().InvoiceTemplate();
  layout.DocumentSpacing().TopMargin = 10;
  layout.DocumentSpacing().BottomMargin = 10;
  layout.DocumentSpacing().LeftMargin = 15;
  layout.DocumentSpacing().RightMargin = 15;
  const std::string text = Joined(Print(Slip, layout));
  // The width is 208 less two margins of 15, which is 178; the height is 148 less two margins of
  // 10, which is 128. The lower slip starts at 148 + 10 = 158.
  EXPECT_NE(text.find("<div position=\"absolute\" top=\"10mm\" left=\"15mm\" width=\"178mm\" height=\"128mm\">"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<div position=\"absolute\" top=\"158mm\" left=\"15mm\" width=\"178mm\" height=\"128mm\">"),
            std::string::npos);
  EXPECT_NE(text.find("<div position=\"absolute\" top=\"148mm\"><line pensize=\"1px\" penstyle=\"dot\" "
                      "height=\"1mm\" x1=\"0mm\" y1=\"0mm\" x2=\"208mm\" y2=\"0mm\" /></div>"),
            std::string::npos);
  // 40% of 178 is 71.2, cut to 71, and 178 - 71 = 107 is where the line begins. The cut line above
  // takes the full 208 instead.
  EXPECT_NE(text.find("<line position=\"absolute\" top=\"-2.75ln\" left=\"107mm\" width=\"71mm\" height=\"1mm\" "
                      "x1=\"0mm\" y1=\"0mm\" x2=\"71mm\" y2=\"0mm\" />"),
            std::string::npos);
}

TEST_F(CashSlipPrintout, HeadingAndFooterSizesComeFromTheTemplatesBaseSize) {
  TDocumentTemplate& layout = Settings().InvoiceTemplate();
  // From a base of 10 the heading gets 11.5 rounded up to 12, the footer 9, and the page's default
  // font stays at 10.
  layout.DocumentFont().BaseSize = 10;
  TDocumentTemplateItem* footer = layout.FindItem(diPageFooter);
  ASSERT_NE(footer, nullptr);
  // The footer is written as text when it is printed and not as an image, so both flags are set
  // whatever the template held before.
  footer->Print = true;
  footer->PrintAsImage = false;
  footer->Text = "Stopka firmy";
  footer->Align = taCenter;
  const std::string text = Joined(Print(Slip, layout));
  EXPECT_NE(text.find("<p fontsize=\"12pt\""), std::string::npos);
  EXPECT_NE(text.find("<text fontsize=\"9pt\" textalign=\"center\">Stopka firmy</text>"), std::string::npos);
  EXPECT_NE(text.find("fontsize=\"10\""), std::string::npos); // the page's default font

  // The two rounds reach the two reasons for leaving the footer out one at a time: first it is not
  // printed at all, then it is printed but as an image.
  for (const bool asImage : {false, true}) {
    footer->Print = asImage;
    footer->PrintAsImage = asImage;
    EXPECT_EQ(Joined(Print(Slip, layout)).find("Stopka firmy"), std::string::npos);
  }
}

TEST_F(CashSlipPrintout, EnglishPrintLanguageKeepsPolishWordsAndItsOwnNumberFormat) {
  // Only the print language changes; the slip's data stay those of the Polish printouts.
  Slip.Data()->Language.SetValue(1);
  const std::string text = Joined(Print(Slip));
  for (const char* word : {"Dowód wpłaty nr", "Data wystawienia: ", "Dla kogo:", "Od kogo:", "Za co:", "Kwota: ",
                           "trzysta dziewięćdziesiąt jeden złotych 80/100", "podpis kasjera"}) {
    EXPECT_NE(text.find(word), std::string::npos) << word;
  }
  // The amount in words is the text most likely to follow the print language, so its English form
  // is ruled out as well.
  EXPECT_EQ(text.find("three hundred"), std::string::npos);
  // The GUI language is active again.
  EXPECT_NE(GUILanguages().Active(), nullptr);
}

TEST_F(CashSlipPrintout, BelowA4NothingIsWritten) {
  // On a sheet of 148 by 210 mm the script's paper check fails, and Make returns before it clears
  // the list.
  UsePrinterSheet(SheetOfMm(148, 210));
  TPaymentReceiptScript script;
  script.FDocument = &Slip;
  script.SetTemplate(&Settings().InvoiceTemplate());
  // The list starts with a line of its own, because an empty one could not tell an untouched list
  // from a cleared one.
  TMarkupLines lines{"kept"};
  EXPECT_FALSE(script.Make(lines));
  EXPECT_EQ(lines, TMarkupLines{"kept"});
}

} // namespace
