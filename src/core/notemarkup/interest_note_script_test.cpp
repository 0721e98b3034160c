// The interest note printout: golden markup of the designer's sample and of the three interest
// modes, the column weights, the heading, date and place lines, the total, the settlement
// paragraph by payment mode and the stamp's cell.
#include "core/notemarkup/interest_note_script.h"

#include "core/base/document_template.h"
#include "core/base/settings.h"
#include "core/data/due_dates.h"
#include "core/data/interest_note.h"
#include "core/data/payment_terms.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/notemarkup/interest_note_sample.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qmdataspace;
using tvx::print::testing::ExpectGolden;
using tvx::print::testing::JoinedMarkup;

namespace {

// Prints the layout designer's sample interest note and checks it against golden files and
// expected fragments. SetUp fills Note with the sample, and the tests change its mode, terms or
// place, or the shared settings, before printing again with a new script. Changes to Note last
// through the test, so later steps start from what earlier ones left.
class InterestNotePrintout : public tvx::print::testing::TPrintingTest {
protected:
  void SetUp() override {
    TPrintingTest::SetUp();
    tvx::notes::FillInterestNoteSample(Note, Settings().InterestNoteTemplate());
    // The sample does not set the language, so the fixture does.
    Note.Data()->Language.SetValue(0);
  }
  static TMarkupLines Print(const TInterestNote& note) {
    TInterestNoteScript script;
    script.Document = &note;
    script.SetTemplate(&Settings().InterestNoteTemplate());
    TMarkupLines lines;
    EXPECT_TRUE(script.Make(lines));
    return lines;
  }
  std::string Text() const { return JoinedMarkup(Print(Note)); }
  static void Has(const std::string& text, const std::string& part) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n in: " << text;
  }
  static void Lacks(const std::string& text, const std::string& part) {
    EXPECT_EQ(text.find(part), std::string::npos) << part;
  }
  // Picks out the lines that begin with a column tag. The 12 is the length of the tag's text up to
  // the opening quote, so the width is what stands between there and the next quote.
  static std::vector<std::string> ColumnWidths(const TMarkupLines& lines) {
    std::vector<std::string> widths;
    for (const std::string& line : lines)
      if (line.rfind("<col width=\"", 0) == 0) widths.push_back(line.substr(12, line.find('"', 12) - 12));
    return widths;
  }

  TInterestNote Note;
};

TEST_F(InterestNotePrintout, TheSampleAndEachInterestModeMatchTheirGoldenMarkup) {
  // Printed before the loop, while the note is still in the sample's record rate mode.
  ExpectGolden("interest_note_sample.markup", Print(Note));
  struct TCase {
    const char* Golden;
    uint32_t Mode;
    double Rate;
  } cases[] = {{"interest_note_single_rate.markup", imSingleRate, 0.08},
               {"interest_note_statutory.markup", imStatutory, 0.0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Golden);
    Note.VindicationData()->InterestMode.SetValue(c.Mode);
    // The document's own rate is set with the mode: 0.08 for the single rate, zero for statutory
    // interest.
    Note.VindicationData()->InterestRate.SetValue(c.Rate);
    ExpectGolden(c.Golden, Print(Note));
  }
}

TEST_F(InterestNotePrintout, SampleRecordDelayInterestAndTotal) {
  // 250,00 due 2012-02-10, paid 2012-04-10 at 13 %: 60 days, 5,33 of a leap year.
  const std::string text = Text();
  // 19 days remain in the leap year's February, March adds 31 and April 10, which makes 60.
  Has(text, "<tcell>1</tcell><tcell>FV/207/2012</tcell><tcell>20-01-2012</tcell><tcell>250,00</tcell>"
            "<tcell>10-02-2012</tcell><tcell>10-04-2012</tcell><tcell>60</tcell>");
  // 250,00 × 0.13 × 60 / 366 is about 5.328, hence 5,33; a year of 365 days would give 5,34.
  Has(text, "<tcell>13</tcell><tcell>5,33</tcell>");
  Has(text, ">Łączna kwota odsetek: 5,33 zł (pięć złotych 33/100)</p>");
  Has(text, ">NOTA ODSETKOWA nr NO/1/2012</text>");
  Has(text, ">WYSTAWCA</p>");
  Has(text, ">ADRESAT</p>");
  Has(text, "<text>Data wystawienia: 15-04-2012</text><br /><text>Miejsce wystawienia: Warszawa</text>");
}

TEST_F(InterestNotePrintout, WeightsAddUpTo77InEveryMode) {
  for (const uint32_t mode : {imSingleRate, imRecordRate, imStatutory}) {
    SCOPED_TRACE(mode);
    Note.VindicationData()->InterestMode.SetValue(mode);
    const std::vector<std::string> widths = ColumnWidths(Print(Note));
    // Fatal on failure, since the loop below indexes nine weights by the widths' count.
    ASSERT_EQ(widths.size(), 9u);
    const bool statutory = mode == imStatutory;
    // The number column gains 5 in statutory mode, 16 instead of 11, and the last column loses the
    // same 5, 4 instead of 9, so the sum stays 77.
    const double weights[] = {5, statutory ? 16.0 : 11.0, 11, 9, 11, 11, 5, 5, statutory ? 4.0 : 9.0};
    for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_EQ(widths[i], PercentText(weights[i] / 77)) << i;
  }
  // Mode 3: one right-aligned amount over both interest columns.
  const std::string text = Text();
  // The loop's last mode was statutory, so this print has the merged interest column.
  Has(text, "<tcell textalign=\"center\" colspan=\"2\">Kwota&#13;&#10;odsetek</tcell>");
  Has(text, "<tcell textalign=\"right\" colspan=\"2\">");
}

TEST_F(InterestNotePrintout, SettlementParagraphFollowsThePaymentMode) {
  const std::string label = "Sposób i termin rozliczenia noty: ";
  struct TCase {
    uint32_t Mode;
    bool AsDate;
    const char* Expected; // null: no paragraph
  } cases[] = {
      {pmTransfer, false, "Sposób i termin rozliczenia noty: Płatność przelewem, 14 dni</p>"},
      {pmTransfer, true, "Sposób i termin rozliczenia noty: Płatność przelewem, 29-04-2012</p>"},
      {pmCash, false, "Sposób i termin rozliczenia noty: Płatność gotówką, 14 dni</p>"},
      {pmPaidInCash, false, "Sposób rozliczenia noty: Zapłacono gotówką</p>"},
      {pmSkip, false, nullptr},
  };
  // With 14 days from 15 April 2012 the term as a date is 29-04-2012.
  Note.PaymentTerms()->Count.SetValue(14);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Mode);
    Note.PaymentTerms()->Mode.SetValue(c.Mode);
    // The switch belongs to the settings, not the note: it chooses between the number of days and
    // the date.
    Settings().SetPaymentTimingAsDate(c.AsDate);
    const std::string text = Text();
    if (c.Expected) {
      Has(text, c.Expected);
    } else {
      Lacks(text, "rozliczenia noty");
    }
    // The label that mentions a term must not appear for modes that print none.
    if (c.Mode != pmCash && c.Mode != pmTransfer) Lacks(text, label);
  }
  // The setting is shared, so it goes back to false after the loop.
  Settings().SetPaymentTimingAsDate(false);
}

TEST_F(InterestNotePrintout, BlankPlaceHasNoLineAndAnUnprintedStampLeavesAnEmptyCell) {
  // Three spaces, to show that the place is trimmed before it is judged empty.
  Note.Data()->PlaceOfIssue.SetValue("   ");
  std::string text = Text();
  Has(text, "<text>Data wystawienia: 15-04-2012</text>");
  Lacks(text, "Miejsce wystawienia");

  // A stamp beside the signature that does not print: its cell is written, with nothing in it.
  TDocumentTemplate& layout = Settings().InterestNoteTemplate();
  const int row = layout.FindItemMatrixY(diIssuerSignature);
  // A row of -1 would be no valid place for the stamp, so the test stops here.
  ASSERT_GE(row, 0);
  // First the state before the change: the part below the total has no empty cell yet.
  Lacks(Text().substr(Text().find("Łączna kwota odsetek")), "<tcell>\r\n\r\n</tcell>");
  // The stamp takes whichever of the first two columns the signature does not occupy, in the same
  // row.
  layout.SetMatrix(layout.FindItemMatrixX(diIssuerSignature) == 0 ? 1 : 0, row, diStamp);
  // The matrix now names a stamp for which the layout has no item, which is what makes it
  // unprinted.
  ASSERT_EQ(layout.FindItem(diStamp), nullptr);
  text = Text();
  // Cutting the text at the total keeps the upper rows and the table out of the check.
  const std::string lower = text.substr(text.find("Łączna kwota odsetek"));
  Has(lower, "<tcell>\r\n\r\n</tcell>");
  Lacks(lower, "<tcell/>");
}

} // namespace
