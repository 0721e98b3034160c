// The transfer form's printout: the golden markup on blank paper and on a pre-printed form, the
// places of the forms and cut lines on a sheet and at the settings' offsets, the account cells,
// the crossed box and the amount in words by the payment mode and purpose, the currency cells,
// the title, texts that look like placeholders, the layouts themselves, and nothing below A4.
#include "core/notemarkup/remittance_form_script.h"

#include "core/base/settings.h"
#include "core/data/cached_tables.h"
#include "core/data/currency.h"
#include "core/data/payment_documents.h"
#include "core/markup/testing/invoice_printing.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qmdataspace;
using tvx::print::testing::SheetOfMm;
using tvx::print::testing::UsePrinterSheet;

namespace {

// Each search resumes one character after the last hit, so overlapping occurrences count as well:
// "##" is found twice in "###".
int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// The two letters and the spaces are dropped on the way to the account cells. What stays is 2 + 6
// x 4 = 26 digits, exactly one for each cell of a row.
constexpr const char* kIban = "PL61 1090 1014 0000 0712 1981 2874";

// The tests share one filled form and the helpers that print it. Googletest builds a new fixture
// for every test, so a test may change Form freely without touching the next one.
class TransferFormPrintout : public tvx::print::testing::TPrintingTest {
protected:
  // The base fixture is set up first, then the form gets the state from which the tests depart: a
  // bank transfer for a counterparty in the home currency, with both accounts given. A test
  // changes only the field it is about, so another default here shifts the expectations of many
  // tests and the golden files.
  void SetUp() override {
    tvx::print::testing::TPrintingTest::SetUp();
    TBasicDocumentData& data = *Form.Data();
    data.Language.SetValue(0);
    data.Agreement.SetValue("Faktura 7");
    Form.SetRecipient("Biuro Rachunkowe Nowak Sp. z o.o., ul. Długa 5, 00-950 Warszawa");
    Form.SetRemitter("Hurtownia Zielińscy, ul. Piotrkowska 100, 90-004 Łódź");
    Form.SetRecipientsAccount(kIban);
    Form.SetRemittersAccount("12 3456 7890 1234 5678 9012");
    // 39180 cents are 391.80, the amount the tests look for in figures as "391,80" and in words.
    Form.SetAmount(Currency::FromCents(39180));
    Form.SetCurrency(kHomeCurrencyId);
    Form.SetPaymentMode(rpmBankTransfer);
    Form.SetPurpose(rfpCounterparty);
  }

  // The markup in the mode given (true: pre-printed form), or in the settings' mode.
  TMarkupLines Print(std::optional<bool> printOnForm = std::nullopt) {
    // A new script is made for each printout, so settings changed between two calls take effect in
    // the second one.
    TRemittanceFormScript script;
    script.FDocument = &Form;
    script.SetTemplate(&Settings().InvoiceTemplate());
    // This has to follow SetTemplate, which takes the mode from the settings and would overwrite
    // the caller's choice.
    if (printOnForm) script.FPrintOnForm = *printOnForm;
    TMarkupLines lines;
    EXPECT_TRUE(script.Make(lines));
    return lines;
  }
  std::string Text(std::optional<bool> printOnForm = std::nullopt) {
    return tvx::print::testing::JoinedMarkup(Print(printOnForm));
  }

  // The contents of the cells of a digit row ("AE" or "AR") in the first form of the markup.
  static std::vector<std::string> Cells(const std::string& text, bool payees) {
    // The payee's digits follow its label, the shared field's follow the amount.
    const std::size_t from = text.find(payees ? "top=\"20.4mm\"" : "top=\"37mm\" cellpadding-top");
    // A missing row is reported but does not stop the helper: the searches below then start at
    // npos, the loop does not run and the result is empty.
    EXPECT_NE(from, std::string::npos);
    std::vector<std::string> cells;
    // The row's own table ends the search, so cells of later tables, or of the second form on
    // blank paper, are not collected.
    const std::size_t end = text.find("</table>", from);
    // Only opening tags match "<tcell", as a closing one starts with "</". When no further cell is
    // found, npos is not below end and the loop stops.
    for (std::size_t at = text.find("<tcell", from); at < end; at = text.find("<tcell", at + 1)) {
      // The content starts after the ">" of the opening tag, whatever attributes the cell has, so
      // an empty cell gives an empty string and still counts.
      const std::size_t open = text.find('>', at) + 1;
      cells.push_back(text.substr(open, text.find("</tcell>", open) - open));
    }
    return cells;
  }
  TRemittanceForm Form;
};

// The golden files pin the complete markup of both modes. The other tests look for single pieces
// of it, so they can tell which rule broke when a golden comparison fails.
TEST_F(TransferFormPrintout, BlankPaperAndPrePrintedFormMatchTheirGoldenMarkup) {
  tvx::print::testing::ExpectGolden("transfer_blank.markup", Print(false));
  tvx::print::testing::ExpectGolden("transfer_preprinted.markup", Print(true));
}

// The numbers belong together: the middle is 296 / 2 = 148, the cuts lie one form height away at
// 148 - 106 = 42 and 148 + 106 = 254, and the 150 mm form is centred at (208 - 150) / 2 = 29,
// ending at 179. The script is driven directly here because Print does not hand back the object
// with these places.
TEST_F(TransferFormPrintout, BlankPaperPlacesTwoFormsCaptionedAndFiveCutLines) {
  UsePrinterSheet(SheetOfMm(208, 296));
  TRemittanceFormScript script;
  script.FDocument = &Form;
  script.SetTemplate(&Settings().InvoiceTemplate());
  script.FPrintOnForm = false;
  TMarkupLines lines;
  ASSERT_TRUE(script.Make(lines));
  EXPECT_EQ(script.Middle(), 148);
  EXPECT_EQ(script.UpperCut(), 42);
  EXPECT_EQ(script.LowerCut(), 254);
  EXPECT_EQ(script.FormLeft(), 29);
  EXPECT_EQ(script.FormRight(), 179);
  const std::string text = tvx::print::testing::JoinedMarkup(lines);
  const std::size_t upper =
      text.find("<div position=\"absolute\" left=\"29mm\" top=\"42mm\" width=\"150mm\" height=\"106mm\">");
  const std::size_t lower =
      text.find("<div position=\"absolute\" left=\"29mm\" top=\"148mm\" width=\"150mm\" height=\"106mm\">");
  // The offsets found are compared as positions in the markup below, which needs both forms to be
  // there, hence the assertions that end the test. The first caption has to fall between the
  // starts of the two forms.
  ASSERT_NE(upper, std::string::npos) << text;
  ASSERT_NE(lower, std::string::npos);
  EXPECT_LT(upper, text.find("Odcinek dla banku zleceniobiorcy"));
  EXPECT_LT(text.find("Odcinek dla banku zleceniobiorcy"), lower);
  EXPECT_GT(text.find("Odcinek dla banku zleceniodawcy"), lower);
  // The three horizontal cuts run over the full sheet width of 208 mm: at the upper form's top,
  // where the forms meet and at the lower form's bottom.
  for (const int top : {42, 148, 254})
    EXPECT_NE(
        text.find("<line penstyle=\"dot\" height=\"1mm\" width=\"208\" position=\"absolute\" left=\"0mm\" top=\"" +
                  std::to_string(top) + "mm\" x1=\"0mm\" y1=\"0mm\" x2=\"208mm\" y2=\"0mm\" />"),
        std::string::npos)
        << top;
  // The two vertical cuts follow the form's left and right edges over the full height, which makes
  // five lines with the three above.
  for (const int left : {29, 179})
    EXPECT_NE(text.find("<line penstyle=\"dot\" height=\"296\" width=\"1mm\" position=\"absolute\" left=\"" +
                        std::to_string(left) + "mm\" top=\"0mm\" x1=\"0mm\" y1=\"0mm\" x2=\"0mm\" y2=\"296mm\" />"),
              std::string::npos)
        << left;
  EXPECT_NE(text.find("<page autodimensions=\"on\" adjustpadding=\"on\" fontface=\"Arial\" fontsize=\"2mm\" "
                      "width=\"208mm\" height=\"296mm\" padding=\"0px\" bordercolor=\"gray\">"),
            std::string::npos);
}

// The printed position is the setting less a fixed amount: 7.5 mm from the left one (7 gives -0.5,
// 10 gives 2.5) and 2 mm from the top one (2 gives 0, 5 gives 3). The first case shows that a
// negative coordinate is written as it is.
TEST_F(TransferFormPrintout, PrePrintedFormLiesAtTheSettingsOffsetsWithoutCuts) {
  struct Case {
    int32_t Left, Top;
    const char* Div;
  } cases[] = {{7, 2, "left=\"-0.5mm\" top=\"0mm\""}, {10, 5, "left=\"2.5mm\" top=\"3mm\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Div);
    // The settings are changed before Text, as the script reads the offsets while it is being
    // prepared for printing.
    Settings().SetRemittanceLeft(c.Left);
    Settings().SetRemittanceTop(c.Top);
    const std::string text = Text(true);
    EXPECT_NE(text.find(std::string("<div position=\"absolute\" ") + c.Div +
                        " width=\"150mm\" height=\"106mm\" negativecoordinatesmode=\"crossing\">"),
              std::string::npos)
        << text;
    EXPECT_EQ(Count(text, "width=\"150mm\" height=\"106mm\""), 1);
    EXPECT_EQ(text.find("penstyle=\"dot\""), std::string::npos);
    EXPECT_EQ(text.find("Odcinek"), std::string::npos);
  }
}

// The number of form-sized blocks tells the modes apart: two on blank paper, one on a pre-printed
// form. The last check asks for blank paper while the setting still says pre-printed, so the
// caller's value has to win.
TEST_F(TransferFormPrintout, TheModeComesFromTheSettingsUnlessTheCallerSetsIt) {
  Settings().SetRemittancePrintOnForm(false);
  EXPECT_EQ(Count(Text(), "width=\"150mm\" height=\"106mm\""), 2);
  Settings().SetRemittancePrintOnForm(true);
  EXPECT_EQ(Count(Text(), "width=\"150mm\" height=\"106mm\""), 1);
  EXPECT_EQ(Count(Text(false), "width=\"150mm\" height=\"106mm\""), 2);
}

TEST_F(TransferFormPrintout, AccountDigitsFillTheirCellsAndLeaveTheRestEmpty) {
  const std::string iban = Text(true);
  const std::vector<std::string> payee = Cells(iban, true);
  // The size is asserted before the first, second and last cells are read, since those accesses
  // need a filled vector.
  ASSERT_EQ(payee.size(), 26u);
  EXPECT_EQ(payee.front(), "6");
  EXPECT_EQ(payee[1], "1");
  EXPECT_EQ(payee.back(), "4");
  std::string joined;
  for (const std::string& cell : payee) joined += cell;
  EXPECT_EQ(joined, "61109010140000071219812874");

  // The cases are an account shorter than the row (20 digits, 6 cells left empty), one longer than
  // it (28 digits, the last two dropped) and none at all. They print on blank paper, while the
  // account above used the pre-printed layout, so both layouts are covered.
  struct Case {
    const char* Account;
    const char* Printed;
  } cases[] = {{"1234 5678 9012 3456 7890", "12345678901234567890"},
               {"1234567890123456789012345678", "12345678901234567890123456"},
               {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Account);
    Form.SetRecipientsAccount(c.Account);
    const std::vector<std::string> cells = Cells(Text(false), true);
    ASSERT_EQ(cells.size(), 26u);
    std::string printed;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      printed += cells[i];
      // The joined digits alone would hide a gap between cells. Checking that each cell past the
      // last digit is empty shows that the digits fill the row from the left.
      if (i >= std::string(c.Printed).size()) {
        EXPECT_EQ(cells[i], "") << "cell " << i + 1;
      }
    }
    EXPECT_EQ(printed, c.Printed);
  }
}

TEST_F(TransferFormPrintout, PaymentModeAndPurposeChooseTheSharedFieldAndTheCrossedBox) {
  // The cross is recognised by a diagonal from 0.5 to 4.5 mm inside a 5 mm box. The two boxes
  // share the top and differ only in the left edge, 46.5 or 52.5 mm, which is why that is the
  // parameter.
  const auto crosses = [](const std::string& text, const char* left) {
    return text.find(std::string("<line position=\"absolute\" pensize=\"1pt\" left=\"") + left +
                     "\" top=\"28.5mm\" width=\"5mm\" height=\"5mm\" x1=\"0.5mm\" y1=\"0.5mm\" x2=\"4.5mm\" "
                     "y2=\"4.5mm\" />") != std::string::npos;
  };
  const char* words = "trzysta dziewięćdziesiąt jeden złotych 80/100";

  // A transfer for the customer: the payer's digits, no words, the W box crossed.
  std::string text = Text(true);
  EXPECT_TRUE(crosses(text, "46.5mm"));
  EXPECT_FALSE(crosses(text, "52.5mm"));
  EXPECT_EQ(text.find(words), std::string::npos);
  EXPECT_EQ(Cells(text, false).front(), "1");
  EXPECT_NE(text.find("Hurtownia Zielińscy"), std::string::npos);

  // A cash deposit: the words, no payer's digits, the P box crossed.
  Form.SetPaymentMode(rpmCashDeposit);
  text = Text(true);
  EXPECT_TRUE(crosses(text, "52.5mm"));
  EXPECT_FALSE(crosses(text, "46.5mm"));
  EXPECT_NE(text.find(words), std::string::npos);
  for (const std::string& cell : Cells(text, false)) EXPECT_EQ(cell, "");

  // For the post office: no payer, the words whatever the mode, nothing crossed.
  Form.SetPaymentMode(rpmBankTransfer);
  Form.SetPurpose(rfpPostOffice);
  // Blank paper is used here, so the words are expected twice, once in each form. The search for a
  // cross leaves out its position and therefore covers both boxes.
  text = Text(false);
  EXPECT_EQ(text.find("pensize=\"1pt\" left="), std::string::npos);
  EXPECT_EQ(Count(text, words), 2);
  EXPECT_EQ(text.find("Hurtownia Zielińscy"), std::string::npos);
  for (const std::string& cell : Cells(text, false)) EXPECT_EQ(cell, "");
}

TEST_F(TransferFormPrintout, CurrencyCellsHoldTheIsoCodeInCapitals) {
  const uint32_t euro = CurrencyIdByIsoCode("EUR");
  ASSERT_NE(euro, 0u);
  // The stored code is put in small letters on purpose: the capitals expected in the cells can
  // then come only from the printout.
  const_cast<TCurrency*>(FindCurrency(euro))->Iso.SetValue("eur");
  Form.SetCurrency(euro);
  const std::string text = Text(true);
  EXPECT_NE(text.find("<tcell height=\"5.5mm\">E</tcell>\r\n\t\t<tcell>U</tcell>\r\n\t\t<tcell>R</tcell>"),
            std::string::npos)
      << text;
  // The amount shows the number alone.
  EXPECT_NE(text.find(">391,80</text>"), std::string::npos);
  // Without a currency the three cells stay in the row but are empty, so the layout keeps its
  // shape.
  Form.SetCurrency(0);
  EXPECT_NE(Text(true).find("<tcell height=\"5.5mm\"></tcell>\r\n\t\t<tcell></tcell>\r\n\t\t<tcell></tcell>"),
            std::string::npos);
}

// The agreement stands in square brackets after the title's first word. With an empty agreement
// the brackets and the space before them go as well.
TEST_F(TransferFormPrintout, TitleNamesTheAgreement) {
  EXPECT_NE(Text().find("<head><title>Przelew [Faktura 7]</title></head>"), std::string::npos);
  Form.Data()->Agreement.SetValue("");
  EXPECT_NE(Text().find("<head><title>Przelew</title></head>"), std::string::npos);
}

// Both values contain names the layout really uses, one of them in small letters, which a
// placeholder may have too. They survive only because inserted text is not scanned again, and the
// markup characters in them come out escaped.
TEST_F(TransferFormPrintout, TextsThatLookLikePlaceholdersPrintAsTyped) {
  Form.SetRecipient("#AMOUNT# & Syn");
  Form.Data()->Agreement.SetValue("Zapłata #ar1# #PAYEE# <FV>");
  const std::string text = Text(true);
  EXPECT_NE(text.find(">#AMOUNT# &amp; Syn</text>"), std::string::npos) << text;
  EXPECT_NE(text.find(">Zapłata #ar1# #PAYEE# &lt;FV&gt;</text>"), std::string::npos);
}

TEST(RemittancePlaceholders, AreReplacedInOnePassInAnyLetterCase) {
  // The lambda captures nothing, so it converts to the plain function pointer the filler takes. It
  // knows capital names only, so "#a#" is found only if the filler raises the name first.
  const auto lookup = [](std::string_view name, const void*, std::string& value) {
    if (name == "A") {
      value = "#B#";
      return true;
    }
    if (name == "B") {
      value = "b";
      return true;
    }
    return false;
  };
  // The value of A is itself "#B#" and stays so, while the "#B#" of the layout becomes "b".
  EXPECT_EQ(FillPlaceholders("x#a#y#B#z", lookup, nullptr), "x#B#ybz");
  // An unknown name gives up only its opening sign: " off " is no placeholder, and the sign after
  // it can still open "#b#". The last sign has no partner and is kept.
  EXPECT_EQ(FillPlaceholders("50# off #b# #", lookup, nullptr), "50# off b #");
  // The name between the first two signs is empty and unknown, so the first sign is kept and the
  // second one opens "#a#".
  EXPECT_EQ(FillPlaceholders("##a#", lookup, nullptr), "##B#");
  EXPECT_EQ(FillPlaceholders("", lookup, nullptr), "");
}

TEST(RemittanceLayouts, AreEmbeddedAsCrLfTextWithEveryPlaceholder) {
  const std::string& blank = GetRemittanceBlankLayout();
  const std::string& printed = GetRemittancePrintedFormLayout();
  ASSERT_FALSE(blank.empty());
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(&blank, &GetRemittanceBlankLayout()) << "read once and kept";
  for (const std::string* layout : {&blank, &printed}) {
    // Equal counts mean that no line feed stands without a carriage return before it.
    EXPECT_EQ(Count(*layout, "\n"), Count(*layout, "\r\n"));
    EXPECT_NE(layout->substr(0, 3), "\xEF\xBB\xBF");
    // The names are searched with both signs, so "#AE1#" does not also match "#AE10#". Of the
    // numbered rows only the end cells are looked up.
    for (const char* name : {"#PAYEE#", "#PAYER#", "#AGREEMENT#", "#AMOUNT#", "#AMOUNTINWORDS#", "#CUR1#", "#CUR3#",
                             "#AE1#", "#AE26#", "#AR1#", "#AR26#"})
      EXPECT_EQ(Count(*layout, name), 1) << name;
  }
  EXPECT_EQ(Count(blank, "#SLIPFOR#"), 1);
  EXPECT_EQ(Count(printed, "#SLIPFOR#"), 0);
  // The account rows group their digits as 2 + 6 x 4.
  EXPECT_EQ(Count(blank, "border-right=\"1pt\">#AE"), 6);
  EXPECT_EQ(Count(blank, "border-right=\"1pt\">#AR"), 6);
  // The data-only layout draws nothing of its own.
  for (const char* drawn : {"border=\"1", "border=\"2", "border-right", "bcgcolor", "<line", "<ellipse", "cellborder"})
    EXPECT_EQ(printed.find(drawn), std::string::npos) << drawn;
}

// The list starts with a line of its own, so the test can tell an untouched output from a cleared
// one. Print cannot be used here, as it expects Make to succeed.
TEST_F(TransferFormPrintout, BelowA4NothingIsWritten) {
  UsePrinterSheet(SheetOfMm(148, 210));
  TRemittanceFormScript script;
  script.FDocument = &Form;
  script.SetTemplate(&Settings().InvoiceTemplate());
  TMarkupLines lines{"kept"};
  EXPECT_FALSE(script.Make(lines));
  EXPECT_EQ(lines, TMarkupLines{"kept"});
}

} // namespace
