// The invoice printout: the sample VAT invoice against its golden markup, and the variants of
// copies, markings, currencies, kinds and the daily report.
#include "core/markup/invoice_script.h"

#include "core/base/layout_templates.h"
#include "core/base/text_lookup.h"
#include "core/data/cached_tables.h"
#include "core/data/crt_document.h"
#include "core/data/daily_report.h"
#include "core/data/testing/test_invoice.h"
#include "core/markup/testing/invoice_printing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace Qmdataspace;

namespace {

// The invoice made out in euro and recalculated into the zloty at the rate (per one euro).
void InEuroRecalculatedIntoTheZloty(TBasicInvoice& invoice, double rate) {
  TBasicDocumentData& d = *invoice.Data();
  // With a base other than the home currency, the currency paragraph takes the form that names the
  // euro and the denominator.
  d.BaseCurrency.SetValue(CurrencyIdByIsoCode("EUR"));
  d.RecalcBetweenCurrencies.SetValue(true);
  d.RecalcCurrency.SetValue(kHomeCurrencyId);
  d.ExchangeRate.SetValue(rate);
  d.Denominator.SetValue(1);
}

// Each test gets its own fixture and so a freshly filled sample, which it may change without
// affecting the others.
class InvoiceScript : public tvx::print::testing::TPrintingTest {
protected:
  void SetUp() override {
    tvx::print::testing::TPrintingTest::SetUp();
    tvx::print::testing::FillSampleInvoice(Invoice);
  }
  // The default is a single page, so a test that collects amounts from the markup meets each of
  // them once.
  static TMarkupLines Print(const TBasicInvoice& document, int32_t mode = cmOriginal, uint32_t count = 1) {
    return tvx::print::testing::PrintMarkup(document, mode, count);
  }

  TRegularInvoice Invoice;
};

TEST_F(InvoiceScript, VatInvoiceMatchesItsGoldenMarkup) {
  tvx::print::testing::ExpectGolden("vat_invoice.markup", Print(Invoice));
}

// The amount printed (digits, a decimal comma, blanks between thousands), in grosze.
int64_t PrintedGrosze(const std::string& text) {
  // Dropping the comma and the blanks turns "1 060,68" into 106068. This holds only for amounts
  // printed with two decimals: "200" would read as 2,00.
  std::string digits;
  for (const char c : text)
    if ((c >= '0' && c <= '9') || c == '-') digits += c;
  // A text without digits counts as zero, since std::stoll throws on an empty string.
  return digits.empty() ? 0 : std::stoll(digits);
}

// Each summary amount of the printout, in grosze: the euro amount, and the zloty one printed below it.
std::vector<std::pair<int64_t, int64_t>> PrintedEuroAndZloty(const TMarkupLines& lines) {
  std::string markup;
  // The line breaks are kept as blanks for the pattern below, which lets the two amounts of a cell
  // stand on different markup lines.
  for (const std::string& line : lines) markup += line + "\n";
  // Neither amount may contain '<', so a match stays within one cell. Cells with an amount in one
  // currency only are passed over.
  const std::regex amount(R"(<tcell>([^<]*?) EUR\s+([^<]*?) PLN</tcell>)");
  std::vector<std::pair<int64_t, int64_t>> printed;
  // Matches come in document order, and the tests below rely on this when they pick amounts by
  // index.
  for (auto it = std::sregex_iterator(markup.begin(), markup.end(), amount); it != std::sregex_iterator(); ++it)
    printed.emplace_back(PrintedGrosze((*it)[1]), PrintedGrosze((*it)[2]));
  return printed;
}

// The sample in euro recalculated into the zloty at a rate of four decimals: each rate's net, VAT
// and gross print in the zloty as the euro amount at the rate, to the grosz (half a grosz up),
// and the totals row's zloty amounts are the rates' rows added up, each within a grosz a rate of
// the euro total at the rate.
TEST_F(InvoiceScript, ACurrencyInvoiceRecalculatedIntoTheZlotyPrintsItsTotalsAtTheRate) {
  InEuroRecalculatedIntoTheZloty(Invoice, 4.3117);
  const std::vector<std::pair<int64_t, int64_t>> printed = PrintedEuroAndZloty(Print(Invoice));
  // Net, VAT and gross of 23 %, of 8 %, then of the totals row.
  const std::vector<std::pair<int64_t, int64_t>> expected = {
      {20000, 86234},  {4600, 19834}, {24600, 106068}, // 198,3382 and 1 060,6782
      {13500, 58208},  {1080, 4657},  {14580, 62865},  // 582,0795, 46,56636 and 628,64586
      {33500, 144442}, {5680, 24491}, {39180, 168933},
  };
  // Stops the test on a mismatch, because the loops below index nine amounts without checking the
  // size.
  ASSERT_EQ(printed, expected);
  // std::llround takes halves away from zero: 4600 at 4.3117 is 19833,82 and gives 19834.
  const auto atTheRate = [](int64_t grosze) { return std::llround(static_cast<double>(grosze) * 4.3117); };
  // The first six amounts are the two rates with three columns each; the totals row starts at
  // index 6.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(printed[i].second, atTheRate(printed[i].first)) << "rate row amount " << i;
  for (int column = 0; column < 3; ++column) {
    SCOPED_TRACE(column);
    const auto& total = printed[6 + column];
    EXPECT_EQ(total.first, printed[column].first + printed[3 + column].first);
    EXPECT_EQ(total.second, printed[column].second + printed[3 + column].second) << "the rows add up";
    // The limit of 2 is one grosz for each of the two rates. The VAT shows why it is needed: the
    // rows add up to 24491, while 5680 at 4.3117 gives 24490.
    EXPECT_LE(std::llabs(total.second - atTheRate(total.first)), 2) << "a grosz a rate off the total at the rate";
  }
}

// A rate's VAT in the zloty prints as the rate's VAT at the rate beside it, whatever the lines
// (20,00 + 100,00 EUR at 23 %, rate 4,2150: 27,60 EUR and 116,33 PLN, not the lines' 116,34), by net
// and with each line calculated by itself; a line's own converted VAT stays its own.
TEST_F(InvoiceScript, ARatesVatInTheZlotyIsItsVatAtTheRate) {
  for (const TCalcMode mode : {icmFromNet, icmMixed}) {
    SCOPED_TRACE(ToNumber(mode));
    // Both modes use the same invoice, so the sample's lines, and then those of the first pass,
    // have to go before new ones are added.
    Invoice.RecordsList()->Clear();
    Invoice.InvoiceData()->CalcMode.SetValue(ToNumber(mode));
    InEuroRecalculatedIntoTheZloty(Invoice, 4.2150);
    // By itself this line's VAT of 4,60 EUR gives 19,39 PLN and the next line's 23,00 EUR gives
    // 96,95 PLN, together 116,34. The rate's VAT of 27,60 EUR gives 116,33, so the two ways of
    // rounding can be told apart.
    tvx::print::testing::AddLine(*Invoice.RecordsList(), "Usługa A", 2000, 23, 1);
    tvx::print::testing::AddLine(*Invoice.RecordsList(), "Usługa B", 10000, 23, 1);
    const std::vector<std::pair<int64_t, int64_t>> printed = PrintedEuroAndZloty(Print(Invoice));
    // The summary's net, VAT and gross of 23 %, then of the totals row.
    ASSERT_GE(printed.size(), 6u);
    // Counted from the end because, with lines calculated by themselves, the lines' own amounts
    // come before the summary.
    const std::vector<std::pair<int64_t, int64_t>> summary(printed.end() - 6, printed.end());
    const std::vector<std::pair<int64_t, int64_t>> expected = {{12000, 50580}, {2760, 11633}, {14760, 62213},
                                                               {12000, 50580}, {2760, 11633}, {14760, 62213}};
    EXPECT_EQ(summary, expected);
    if (mode != icmMixed) continue;
    // Lines calculated each by itself print their own amounts in both currencies, the VAT among them.
    ASSERT_EQ(printed.size(), 14u);
    // Each line gives four pairs with its VAT third, hence indexes 2 and 6; the eight pairs of the
    // lines and the six of the summary make the 14.
    EXPECT_EQ(printed[2], std::make_pair(int64_t{460}, int64_t{1939}));
    EXPECT_EQ(printed[6], std::make_pair(int64_t{2300}, int64_t{9695}));
  }
}

// The sample changed by each case, printed in its copies mode, against its golden markup.
TEST_F(InvoiceScript, VariantsMatchTheirGoldenMarkup) {
  struct TCase {
    const char* Golden;
    std::function<void(TRegularInvoice&)> Change;
    // Cases that name no mode print a single original, so only the copies cases give these two.
    int32_t Mode = cmOriginal;
    uint32_t Count = 1;
  };
  const auto nothing = [](TRegularInvoice&) {};
  const TCase cases[] = {
      {"copies_0_count_2.markup", nothing, cmOriginalAndCopies, 2},
      {"copies_0_count_0.markup", nothing, cmOriginalAndCopies, 0},
      {"copies_4.markup", nothing, cmOriginalCopyTwice},
      {"copies_6.markup", nothing, cmUnmarkedTwice},
      {"duplicate.markup", [](TRegularInvoice& i) { i.Data()->Duplicate.SetValue(true); }},
      {"reverse_charge.markup", [](TRegularInvoice& i) { i.InvoiceData()->ReverseCharge.SetValue(true); }},
      {"simplified_mode_2.markup", [](TRegularInvoice& i) { ASSERT_TRUE(i.SetSimplified()); }},
      {"mode_3.markup", [](TRegularInvoice& i) { i.InvoiceData()->CalcMode.SetValue(ToNumber(icmMixed)); }},
      {"euro_to_pln.markup", [](TRegularInvoice& i) { InEuroRecalculatedIntoTheZloty(i, 4.2875); }},
      {"vat_mp_2012_12_31.markup",
       [](TRegularInvoice& i) {
         i.Data()->DocumentType.SetValue(ToNumber(dkVatInvoiceMP));
         // The last day of 2012 and the first of 2013 each have their own golden markup, which
         // pins the printout on both sides of the turn of the year.
         i.Data()->DateOfIssue.SetValue(EncodeDate(2012, 12, 31));
       }},
      {"vat_mp_2013_01_01.markup",
       [](TRegularInvoice& i) {
         i.Data()->DocumentType.SetValue(ToNumber(dkVatInvoiceMP));
         i.Data()->DateOfIssue.SetValue(EncodeDate(2013, 1, 1));
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Golden);
    // Every case starts from an unchanged sample, so the order of the cases does not matter.
    TRegularInvoice invoice;
    tvx::print::testing::FillSampleInvoice(invoice);
    // A failed ASSERT inside a change returns from that lambda only: the failure is recorded and
    // the comparison below still runs.
    c.Change(invoice);
    tvx::print::testing::ExpectGolden(c.Golden, Print(invoice, c.Mode, c.Count));
  }
}

TEST_F(InvoiceScript, CopiesModesGivePagesWithTheirMarkings) {
  struct TCase {
    int32_t Mode;
    uint32_t Count;
    std::vector<std::string> Markings;
  };
  // A count of 0 must print the same pages as a count of 1. The mode 17 stands outside the
  // enumeration and must behave as two unmarked pages.
  const TCase cases[] = {
      {cmOriginalAndCopies, 2, {"ORYGINAŁ", "KOPIA", "KOPIA"}},
      {cmOriginalAndCopies, 1, {"ORYGINAŁ", "KOPIA"}},
      {cmOriginalAndCopies, 0, {"ORYGINAŁ", "KOPIA"}},
      {cmOriginal, 1, {"ORYGINAŁ"}},
      {cmCopy, 1, {"KOPIA"}},
      {cmOriginalCopy, 1, {"ORYGINAŁ / KOPIA"}},
      {cmOriginalCopyTwice, 1, {"ORYGINAŁ / KOPIA", "ORYGINAŁ / KOPIA"}},
      {cmUnmarked, 1, {""}},
      {cmUnmarkedTwice, 1, {"", ""}},
      {17, 1, {"", ""}},
  };
  for (const TCase& c : cases) {
    const TMarkupLines lines = Print(Invoice, c.Mode, c.Count);
    std::vector<std::string> markings;
    int breaks = 0;
    for (const std::string& line : lines) {
      // The comparison adds 1 for a page break and 0 for any other line.
      breaks += line == "<pagebreak />";
      // Includes the escaped line break after the number, so what is left up to the closing tag is
      // the marking. An unmarked page still has the title and gives an empty entry, which is how
      // it is counted.
      const std::string title = "Faktura VAT nr FV/12/2026&#13;&#10;";
      if (const auto at = line.find(title); at != std::string::npos)
        markings.push_back(line.substr(at + title.size(), line.find("</text>") - at - title.size()));
    }
    EXPECT_EQ(markings, c.Markings) << c.Mode << " x " << c.Count;
    // Breaks stand only between pages: three markings need two of them.
    EXPECT_EQ(breaks, static_cast<int>(c.Markings.size()) - 1) << c.Mode << " x " << c.Count;
  }
}

// A daily report of the seller's sales on 15-12-2026, its lines as the sample's.
TDailyReport& FillDailyReport(TDailyReport& report, uint32_t type) {
  TBasicDocumentData& data = *report.Data();
  data.SerialNo.SetValue("RD/5/2026");
  // Differs from the date of sale by a day, so exchanging the two dates would change the printout.
  data.DateOfIssue.SetValue(EncodeDate(2026, 12, 16));
  data.BaseCurrency.SetValue(kHomeCurrencyId);
  report.DateOfSale()->SetValue(EncodeDate(2026, 12, 15));
  report.ReportType()->SetValue(type);
  report.InvoiceData()->CalcMode.SetValue(ToNumber(icmFromNet));
  report.Seller()->Name.SetValue("Sklep Ewa Kowalczyk");
  report.Seller()->Address.SetValue("ul. Rynek 3\r\n31-042 Kraków");
  report.Seller()->Nip.SetValue("676-000-00-03");
  // Lines are added and not replaced, so a report must be filled only once.
  tvx::print::testing::AddLine(*report.RecordsList(), "Usługa A", 10000, 23, 2);
  tvx::print::testing::AddLine(*report.RecordsList(), "Towar B", 5000, 8, 3);
  return report;
}

TEST_F(InvoiceScript, DailyReportsMatchTheirGoldenMarkup) {
  // Two reports, because filling the same one again would double its lines.
  TDailyReport detailed, summary;
  // Whatever copies the caller asks, a daily report prints one page without marking.
  tvx::print::testing::ExpectGolden("daily_report_detailed.markup",
                                    Print(FillDailyReport(detailed, drtDetailed), cmOriginalAndCopies, 3));
  tvx::print::testing::ExpectGolden("daily_report_summary.markup", Print(FillDailyReport(summary, drtSummary)));
}

TCrtNote& FillCorrectingNote(TCrtNote& note, bool exempt) {
  TBasicDocumentData& data = *note.Data();
  data.SerialNo.SetValue("NK/2/2026");
  data.DateOfIssue.SetValue(EncodeDate(2026, 12, 18));
  data.BaseCurrency.SetValue(kHomeCurrencyId);
  note.InvoiceData()->Exempted.SetValue(exempt);
  note.Seller()->Name.SetValue("Hurtownia Zielińscy");
  note.Seller()->Address.SetValue("ul. Piotrkowska 100\r\n90-004 Łódź");
  note.Seller()->Nip.SetValue("725-000-00-02");
  note.Purchaser()->Name.SetValue("Biuro Rachunkowe Nowak Sp. z o.o.");
  note.Purchaser()->Address.SetValue("ul. Długa 5\r\n00-950 Warszawa");
  note.Purchaser()->Nip.SetValue("525-000-00-01");
  TCrtDocumentData& corrected = *note.CorrectionData();
  // The corrected document is described apart from the note, with a number and dates of its own.
  corrected.SerialNo.SetValue("FV/12/2026");
  corrected.DateOfIssue.SetValue(EncodeDate(2026, 12, 15));
  corrected.DateOfSale.SetValue(EncodeDate(2026, 12, 1));
  corrected.ContinuousSale.SetValue(true);
  // The sides are exchanged here: the note is issued by the purchaser of the corrected invoice, so
  // the corrected seller is the note's own purchaser.
  note.CorrectedSeller()->Name.SetValue("Biuro Rachunkowe Nowak Sp. z o.o.");
  note.CorrectedSeller()->Address.SetValue("ul. Długa 5\r\n00-950 Warszawa");
  note.CorrectedSeller()->Nip.SetValue("525-000-00-01");
  // The name as the corrected invoice had it, with a plain "n" where the note's seller has "ń".
  // The two content texts below repeat that difference.
  note.CorrectedPurchaser()->Name.SetValue("Hurtownia Zielinscy");
  note.CorrectedPurchaser()->Address.SetValue("ul. Piotrkowska 100\r\n90-004 Łódź");
  note.IncorrectContent()->SetValue("Nabywca: Hurtownia Zielinscy");
  note.CorrectedContent()->SetValue("Nabywca: Hurtownia Zielińscy");
  return note;
}

TEST_F(InvoiceScript, CorrectingNotesMatchTheirGoldenMarkup) {
  // Separate notes, so nothing set for the first printout can reach the second.
  TCrtNote plain, exempt;
  tvx::print::testing::ExpectGolden("correcting_note.markup", Print(FillCorrectingNote(plain, false)));
  tvx::print::testing::ExpectGolden("correcting_note_exempt.markup", Print(FillCorrectingNote(exempt, true)));
}

TEST_F(InvoiceScript, ReservedCharactersPrintEscapedOnce) {
  // Holds all five characters that XML reserves: ampersand, both angle brackets, quotation mark
  // and apostrophe.
  Invoice.Purchaser()->Name.SetValue("Kowalski & Syn <\"Zbyt\"> 'A'");
  Invoice.Data()->Remarks.SetValue("a&b");
  const std::string markup = tvx::print::testing::JoinedMarkup(Print(Invoice));
  EXPECT_NE(markup.find("<text>Kowalski &amp; Syn &lt;&quot;Zbyt&quot;&gt; &apos;A&apos;&#13;&#10;"), std::string::npos)
      << markup;
  EXPECT_NE(markup.find(">Uwagi: a&amp;b</p>"), std::string::npos);
  // This sequence would appear if a text that was already escaped went through the escaping again.
  EXPECT_EQ(markup.find("&amp;amp;"), std::string::npos);
}

TEST_F(InvoiceScript, TheDocumentsPlaceOfIssueBeforeTheSettings) {
  // Prints anew on each call, so it sees the invoice and the settings as they are at that moment.
  const auto place = [this] {
    const std::string markup = tvx::print::testing::JoinedMarkup(Print(Invoice));
    const auto at = markup.find("Miejsce wystawienia: ");
    // 21 is the length of the label with its trailing blank. An empty result means either that the
    // label is missing or that nothing follows it.
    return at == std::string::npos ? std::string() : markup.substr(at + 21, markup.find('<', at) - at - 21);
  };
  EXPECT_EQ(place(), "Warszawa");
  Invoice.Data()->PlaceOfIssue.SetValue("Gdańsk");
  EXPECT_EQ(place(), "Gdańsk");
  // Blanks alone do not count as a place: taken literally they would come back as two blanks, not
  // as an empty text.
  Invoice.Data()->PlaceOfIssue.SetValue("  ");
  Settings().SetPlaceOfIssue("");
  EXPECT_EQ(place(), "");
}

TEST_F(InvoiceScript, EnglishTitleAndTheGuiLanguageComesBack) {
  Invoice.Data()->Language.SetValue(1);
  const std::string markup = tvx::print::testing::JoinedMarkup(Print(Invoice));
  EXPECT_NE(markup.find(">VAT invoice No. FV/12/2026&#13;&#10;ORIGINAL</text>"), std::string::npos) << markup;
  EXPECT_EQ(markup.find("Faktura"), std::string::npos);
  // The amount in words has to follow the document's language as well, not just the title.
  EXPECT_NE(markup.find("three hundred and ninety one PLN 80/100"), std::string::npos);
  EXPECT_EQ(GUILanguages().GetActive(), GUILanguages().FindByCode(0));
  // Looks a text up after printing, which shows that the lookups are back in the GUI language and
  // not only the active entry.
  EXPECT_EQ(GTL_LngStr("ERRORS", "ErrorSlipPaperSize"),
            "Aby wydrukować dokument płatności, wybierz papier w formacie A4 lub większym.");
}

// A generator whose heading's lookup fails.
class TFailingScript : public TInvoiceScript {
public:
  // Throws while a page is being built, when the document's language is already active, so the GUI
  // language can only come back through the unwinding of Make.
  std::string MakeDocHeaderBlock() override { throw std::runtime_error("lookup failed"); }
};

TEST_F(InvoiceScript, GuiLanguageComesBackAfterAFailure) {
  TFailingScript script;
  // The document and the template are both needed: without either, Make returns false before it
  // reaches the heading and nothing is thrown.
  script.Document = &Invoice;
  script.SetTemplate(&Settings().InvoiceTemplate());
  TMarkupLines lines;
  EXPECT_THROW(script.Make(lines), std::runtime_error);
  EXPECT_EQ(GUILanguages().GetActive(), GUILanguages().FindByCode(0));
}

TEST_F(InvoiceScript, WithoutAGuiLanguageSetTheActiveOneComesBack) {
  Settings().SetGUILanguage(-1);
  // There is no GUI language to compare with here, so the language active before the printout is
  // the measure.
  const uint32_t before = GTL_GetActiveShell();
  Print(Invoice);
  EXPECT_EQ(GTL_GetActiveShell(), before);
}

TEST_F(InvoiceScript, RefusesSmallSheetsAndKindsOfAnotherClass) {
  TInvoiceScript script;
  script.SetTemplate(&Settings().InvoiceTemplate());
  // The line already in the output shows whether a refused printout has touched it.
  TMarkupLines lines{"kept"};
  // An A5 sheet is 148 by 210 mm, so this one is too small both ways.
  tvx::print::testing::UsePrinterSheet(tvx::print::testing::SheetOfMm(140, 200));
  script.Document = &Invoice;
  EXPECT_FALSE(script.Make(lines));
  EXPECT_EQ(script.LastError(), "The printer's sheet is smaller than A5");
  // The sheet is checked before the kind, so it has to be large enough again for the second
  // refusal to be about the kind.
  tvx::print::testing::UsePrinterSheet(tvx::print::testing::kA4At600Dpi);
  tvx::data::testing::TTestInvoice other;
  // The kind is one that is printed, but the object is not a TRegularInvoice, so the cast gives
  // null and the two do not agree.
  other.SetKind(dkVatInvoice);
  script.Document = &other;
  EXPECT_FALSE(script.Make(lines));
  EXPECT_EQ(script.LastError(), "The document's kind 1 is not one its class prints");
  // Checked after both refusals, so it covers the small sheet and the wrong class together.
  EXPECT_EQ(lines, TMarkupLines{"kept"});
  EXPECT_EQ(GUILanguages().GetActive(), GUILanguages().FindByCode(0));
}

} // namespace
