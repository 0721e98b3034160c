// The accounting note's printout against its golden markup, and the rules of pages, currencies,
// amounts, settlement, signature, remarks and lines deleted in the window.
#include "core/notemarkup/accounting_note_script.h"

#include "core/base/settings.h"
#include "core/data/accounting_note.h"
#include "core/data/customer.h"
#include "core/data/payment_terms.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/markup/testing/other_documents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Qmdataspace;

namespace {

// Prints one prepared accounting note in many variations and checks the markup, either whole
// against golden files or by the fragments it must and must not hold. SetUp builds a transfer note
// with one debit and one credit line; a test changes Note or the template in the settings and
// prints again through Print or Lines. Each print uses a new script, so nothing of the script's
// state passes from one to the next, but changes to Note stay until the test ends. Steps within a
// test therefore build on each other and their order matters.
class AccountingNotePrintout : public tvx::print::testing::TPrintingTest {
protected:
  void SetUp() override {
    tvx::print::testing::TPrintingTest::SetUp();
    tvx::print::testing::FillHeader(Note, "NK/4/2026");
    Note.Data()->PlaceOfIssue.SetValue("Warszawa");
    Note.Data()->Remarks.SetValue("Rozliczenie kaucji & <zwrot>");
    TPaymentTerms& terms = *Note.PaymentTerms();
    terms.Mode.SetValue(pmTransfer);
    // A fixed date makes the printed term independent of the issue date; the settlement test
    // expects it as 29-12-2026.
    terms.TimingMode.SetValue(tmFixedDate);
    terms.Date.SetValue(EncodeDate(2026, 12, 29));
    // Amounts are in cents: 123456 prints as 1 234,56 and 20000 as 200,00. One line has only a
    // debit and the other only a credit, so swapped columns would show.
    AddRecord("Refaktura za energię", 123456, 0);
    AddRecord("Zwrot kaucji", 0, 20000);
  }

  TAccountingNoteRecord& AddRecord(const std::string& title, int64_t debitCents, int64_t creditCents) {
    // AddNew's result is cast to the accounting note's own record type, which has the title, debit
    // and credit.
    auto& record = *dynamic_cast<TAccountingNoteRecord*>(Note.Records()->AddNew());
    record.Title.SetValue(title);
    record.Debit.SetValue(Currency::FromCents(debitCents));
    record.Credit.SetValue(Currency::FromCents(creditCents));
    return record;
  }

  std::string Print(int32_t copies = TAccountingNoteScript::cmOriginal, uint32_t copyCount = 1) {
    return tvx::print::testing::JoinedMarkup(Lines(copies, copyCount));
  }

  TMarkupLines Lines(int32_t copies = TAccountingNoteScript::cmOriginal, uint32_t copyCount = 1) {
    TAccountingNoteScript script;
    script.FDocument = &Note;
    script.FCopiesMode = copies;
    script.FCopyCount = copyCount;
    // The script points at the template held by the settings, so a test that alters that template
    // sees the effect at its next print.
    script.SetTemplate(&Settings().AccountingNoteTemplate());
    TMarkupLines lines;
    // A failed Make is reported without ending the test, and the lines are returned as they are.
    EXPECT_TRUE(script.Make(lines));
    return lines;
  }

  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search resumes one character after each hit, so overlapping occurrences would count as
    // well.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  TAccountingNote Note;
};

// The cases run on one note and their changes add up: the third still has the euro recalculation
// and the 4.5 rate of the second. Reordering them would change what the golden files are compared
// with.
TEST_F(AccountingNotePrintout, NotesMatchTheirGoldenMarkup) {
  struct TCase {
    const char* Golden;
    int32_t Copies;
    std::function<void(TAccountingNote&)> Change;
  };
  const TCase cases[] = {
      {"accounting_note.markup", TAccountingNoteScript::cmOriginalAndCopy, [](TAccountingNote&) {}},
      {"accounting_note_euro.markup", TAccountingNoteScript::cmOriginal,
       [](TAccountingNote& n) {
         tvx::print::testing::RecalculateFromEuro(n);
         // Set after the helper, so that 4.5 is the rate that prints.
         n.Data()->ExchangeRate.SetValue(4.5);
         n.PaymentTerms()->Mode.SetValue(pmCompensation);
       }},
      {"accounting_note_deleted_line.markup", TAccountingNoteScript::cmCopy,
       [](TAccountingNote& n) {
         // The energy line goes, leaving the credit line as the only one printed and numbered 1.
         n.Records()->Item(0)->SetDeleted(true);
         // Remarks, place and settlement are emptied together to show that none of them leaves a
         // trace.
         n.Data()->Remarks.SetValue("");
         n.Data()->PlaceOfIssue.SetValue("");
         n.PaymentTerms()->Mode.SetValue(pmSkip);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Golden);
    c.Change(Note);
    tvx::print::testing::ExpectGolden(c.Golden, Lines(c.Copies));
  }
}

TEST_F(AccountingNotePrintout, CopiesGivePagesWithTheirMarkings) {
  struct TCase {
    int32_t Copies;
    uint32_t Count; // the copies after the original with both
    std::size_t Originals, Copies_, Breaks;
  };
  // The rows cover the edges: a copy count of 3 is ignored when only the copy prints, mode 0
  // behaves like mode 3, and a count of 0 with both still gives one copy.
  for (const TCase& c :
       {TCase{1, 1, 1, 0, 0}, {2, 3, 0, 1, 0}, {3, 1, 1, 1, 1}, {0, 1, 1, 1, 1}, {3, 3, 1, 3, 3}, {3, 0, 1, 1, 1}}) {
    SCOPED_TRACE(::testing::Message() << "count " << c.Count);
    const std::string markup = Print(c.Copies, c.Count);
    // The pattern includes the closing tag, so it counts the heading's marking line, one for each
    // page so marked.
    EXPECT_EQ(Count(markup, ">ORYGINAŁ</text>"), c.Originals) << c.Copies;
    EXPECT_EQ(Count(markup, ">KOPIA</text>"), c.Copies_) << c.Copies;
    EXPECT_EQ(Count(markup, "<pagebreak />"), c.Breaks) << c.Copies;
    // Each page repeats the heading with the number, and pages are one more than breaks.
    EXPECT_EQ(Count(markup, "NOTA KSIĘGOWA nr NK/4/2026"), c.Breaks + 1) << c.Copies;
    if (c.Breaks) {
      // Comparing first positions is enough to show that the original leads.
      EXPECT_LT(markup.find("ORYGINAŁ"), markup.find("KOPIA"));
    }
  }
}

// One note passes through four states: złoty alone, euro recalculated into złoty, euro alone, and
// złoty recalculated into euro. Each step changes only the fields that differ from the state
// before.
TEST_F(AccountingNotePrintout, AmountsAndTheCurrencyLineFollowTheRecalculation) {
  std::string markup = Print();
  EXPECT_FALSE(Has(markup, "Waluta noty")) << "a note in złoty alone has no currency line";
  EXPECT_FALSE(Has(markup, "Kurs PLN"));
  EXPECT_TRUE(Has(markup, "<tcell>1</tcell><tcell>Refaktura za energię</tcell><tcell>1 234,56</tcell>"
                          "<tcell>0,00</tcell>"))
      << markup;
  // The totals: debits first, then credits, in figures and in words.
  EXPECT_TRUE(Has(markup, "<tcell>1 234,56</tcell><tcell>200,00</tcell></trow>"));
  // The debit total comes first, each total in figures and then in words with the cents as a
  // fraction of 100.
  EXPECT_TRUE(Has(markup, "Razem obciążenia: 1 234,56 zł (tysiąc dwieście trzydzieści cztery złote 56/100)"
                          "<br />Razem uznania: 200,00 zł (dwieście złotych 00/100)"))
      << markup;

  // Euro recalculated into złoty: the rate to 4 decimals, each amount cell on two lines.
  tvx::print::testing::RecalculateFromEuro(Note);
  Note.Data()->ExchangeRate.SetValue(4.5);
  markup = Print();
  EXPECT_TRUE(Has(markup, "<p>Waluta noty: EUR, kurs do PLN: 4,5000 : 1</p>")) << markup;
  // 1 234,56 times 4.5 is 5 555,52, and the credit total of 200,00 becomes 900,00.
  EXPECT_TRUE(Has(markup, "<tcell>1 234,56 EUR\r\n5 555,52 PLN</tcell>")) << markup;
  EXPECT_TRUE(Has(markup, "<tcell>1 234,56 EUR\r\n5 555,52 PLN</tcell><tcell>200,00 EUR\r\n900,00 PLN</tcell></trow>"));

  // Euro alone.
  Note.Data()->RecalcBetweenCurrencies.SetValue(false);
  markup = Print();
  EXPECT_TRUE(Has(markup, "<p>Waluta noty: EUR</p>")) << markup;
  // With the recalculation off, the cell is back to one bare number even though the note is in
  // euro.
  EXPECT_TRUE(Has(markup, "<tcell>1 234,56</tcell>"));

  // Złoty recalculated into euro.
  Note.Data()->BaseCurrency.SetValue(kHomeCurrencyId);
  // The previous step switched the recalculation off, so it has to go on again for the rate line
  // to appear.
  Note.Data()->RecalcBetweenCurrencies.SetValue(true);
  Note.Data()->RecalcCurrency.SetValue(CurrencyIdByIsoCode("EUR"));
  // Five decimals on purpose: the printed rate is rounded to four, 4,2876.
  Note.Data()->ExchangeRate.SetValue(4.28755);
  markup = Print();
  EXPECT_TRUE(Has(markup, "<p>Kurs PLN do EUR: 4,2876 : 1</p>")) << markup;
}

TEST_F(AccountingNotePrintout, SettlementByPaymentMode) {
  struct TCase {
    uint32_t Mode;
    const char* Expected; // null: no settlement line
  };
  // For cash and transfer the text stops before the date, which is checked separately below. For
  // compensation the closing tag follows the name directly, which proves that no term is printed.
  for (const TCase& c : {TCase{pmSkip, nullptr},
                         {pmCash, "Sposób rozliczenia: Płatność gotówką, termin: "},
                         {pmTransfer, "Sposób rozliczenia: Płatność przelewem, termin: "},
                         {pmCompensation, "Sposób rozliczenia: Potrącenie</p>"}}) {
    Note.PaymentTerms()->Mode.SetValue(c.Mode);
    const std::string markup = Print();
    if (c.Expected)
      EXPECT_TRUE(Has(markup, c.Expected)) << c.Mode << "\n" << markup;
    else
      EXPECT_FALSE(Has(markup, "Sposób rozliczenia")) << c.Mode;
  }
  // The loop ended with compensation, so the mode goes back to transfer before the date is
  // checked.
  Note.PaymentTerms()->Mode.SetValue(pmTransfer);
  EXPECT_TRUE(Has(Print(), "termin: 29-12-2026")) << Print();
}

TEST_F(AccountingNotePrintout, IssuerSignatureAsLineImageOrNone) {
  // A reference, not a copy: the flags set below act on the very template that the next print
  // reads.
  TDocumentTemplateItem& signature = *Settings().AccountingNoteTemplate().FindItem(diIssuerSignature);
  std::string markup = Print();
  EXPECT_TRUE(Has(markup, "wystawca (podpis)"));
  EXPECT_TRUE(Has(markup, "<line pencolor="));

  signature.PrintAsImage = true;
  markup = Print();
  EXPECT_FALSE(Has(markup, "wystawca (podpis)"));
  EXPECT_TRUE(Has(markup, "<img "));

  // Image off and Print off together leave neither caption nor picture.
  signature.PrintAsImage = false;
  signature.Print = false;
  markup = Print();
  EXPECT_FALSE(Has(markup, "wystawca (podpis)"));
  EXPECT_FALSE(Has(markup, "<img "));
}

TEST_F(AccountingNotePrintout, RemarksPlaceAndDeletedLines) {
  std::string markup = Print();
  // The ampersand and the angle brackets of the remarks arrive escaped, so they cannot break the
  // markup.
  EXPECT_TRUE(Has(markup, "Rozliczenie kaucji &amp; &lt;zwrot&gt;</p>"));
  EXPECT_TRUE(Has(markup, "Miejsce wystawienia: Warszawa"));
  EXPECT_TRUE(Has(markup, "ADRESAT"));
  EXPECT_TRUE(Has(markup, "Jan Zieliński"));

  // A single space has to count as blank, the same as the empty place.
  Note.Data()->Remarks.SetValue(" ");
  Note.Data()->PlaceOfIssue.SetValue("");
  markup = Print();
  EXPECT_FALSE(Has(markup, "Rozliczenie kaucji"));
  EXPECT_FALSE(Has(markup, "Miejsce wystawienia"));

  // A line deleted in the window is neither printed, numbered nor summed.
  AddRecord("Opłata manipulacyjna", 5000, 0);
  Note.Records()->Item(0)->SetDeleted(true);
  markup = Print();
  EXPECT_FALSE(Has(markup, "Refaktura"));
  EXPECT_TRUE(Has(markup, "<tcell>1</tcell><tcell>Zwrot kaucji</tcell>"));
  EXPECT_TRUE(Has(markup, "<tcell>2</tcell><tcell>Opłata manipulacyjna</tcell>"));
  EXPECT_FALSE(Has(markup, "<tcell>3</tcell>"));
  // The deleted 1 234,56 is left out: the debit total is the new line's 50,00 alone, not 1 284,56.
  EXPECT_TRUE(Has(markup, "<tcell>50,00</tcell><tcell>200,00</tcell></trow>"));
}

TEST_F(AccountingNotePrintout, WithoutRecordsTheTotalsAreZero) {
  TAccountingNote empty;
  tvx::print::testing::FillHeader(empty, "NK/5/2026");
  TAccountingNoteScript script;
  script.FDocument = &empty;
  script.FCopiesMode = 1;
  script.SetTemplate(&Settings().AccountingNoteTemplate());
  TMarkupLines lines;
  // Fatal on failure, since the checks below would otherwise read lines that were never written.
  ASSERT_TRUE(script.Make(lines));
  const std::string markup = tvx::print::testing::JoinedMarkup(lines);
  EXPECT_TRUE(Has(markup, "<tcell>0,00</tcell><tcell>0,00</tcell></trow>"));
  EXPECT_TRUE(Has(markup, "Tytułem"));

  // Nothing is written without a template or a note.
  TAccountingNoteScript none;
  none.FDocument = &empty;
  // One line is put in beforehand, so a Make that cleared the output before failing would be
  // noticed.
  TMarkupLines untouched{"kept"};
  EXPECT_FALSE(none.Make(untouched));
  EXPECT_EQ(untouched.size(), 1u);
}

} // namespace
