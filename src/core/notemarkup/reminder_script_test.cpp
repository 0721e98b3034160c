// The reminder and demand printout: golden markup of the designer's sample and of demands in each
// interest mode, the column weights, the summaries, the deadline paragraph, the Polish words under
// another print language, escaping, and the GUI language back after a failure.
#include "core/notemarkup/reminder_script.h"

#include "core/base/languages.h"
#include "core/base/settings.h"
#include "core/data/document_kinds.h"
#include "core/data/due_dates.h"
#include "core/data/reminder.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/notemarkup/reminder_sample.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Qmdataspace;
using tvx::print::testing::ExpectGolden;
using tvx::print::testing::JoinedMarkup;

namespace {

class ReminderPrintout : public tvx::print::testing::TPrintingTest {
protected:
  // The designer's sample of the kind, numbered "PZ/4/2012" and shown with its number, printed in
  // Polish.
  void Fill(TReminder& reminder, TDocumentKind kind) {
    tvx::notes::FillReminderSample(reminder, kind, Layout(kind));
    reminder.Data()->SerialNo.SetValue("PZ/4/2012");
    reminder.Data()->HideSerialNo.SetValue(false);
    reminder.Data()->Language.SetValue(0);
  }
  static TDocumentTemplate& Layout(TDocumentKind kind) {
    return kind == dkPaymentReminder ? static_cast<TDocumentTemplate&>(Settings().ReminderTemplate())
                                     : static_cast<TDocumentTemplate&>(Settings().DemandTemplate());
  }
  static TMarkupLines Print(const TReminder& reminder) {
    TReminderScript script;
    script.Document = &reminder;
    script.SetTemplate(&Layout(reminder.DocumentKind()));
    TMarkupLines lines;
    EXPECT_TRUE(script.Make(lines));
    return lines;
  }
  static std::string Text(const TReminder& reminder) { return JoinedMarkup(Print(reminder)); }
  static void Has(const std::string& text, const std::string& part) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n in: " << text;
  }
  static void Lacks(const std::string& text, const std::string& part) {
    EXPECT_EQ(text.find(part), std::string::npos) << part;
  }
  // The widths of the col elements, in order.
  static std::vector<std::string> ColumnWidths(const TMarkupLines& lines) {
    std::vector<std::string> widths;
    for (const std::string& line : lines)
      if (line.rfind("<col width=\"", 0) == 0) widths.push_back(line.substr(12, line.find('"', 12) - 12));
    return widths;
  }

  TReminder Reminder;
};

TEST_F(ReminderPrintout, TheSampleAndDemandsMatchTheirGoldenMarkup) {
  TReminder sample;
  tvx::notes::FillReminderSample(sample, dkPaymentReminder, Settings().ReminderTemplate());
  ExpectGolden("reminder_sample.markup", Print(sample));

  struct TCase {
    const char* Golden;
    uint32_t Mode;
    double Rate;
  } cases[] = {{"demand_single_rate.markup", imSingleRate, 0.07},
               {"demand_record_rate.markup", imRecordRate, 0.0},
               {"demand_statutory.markup", imStatutory, 0.0},
               {"demand_no_interest.markup", imSingleRate, 0.0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Golden);
    TReminder demand;
    Fill(demand, dkPaymentDemand);
    demand.VindicationData()->InterestMode.SetValue(c.Mode);
    demand.VindicationData()->InterestRate.SetValue(c.Rate);
    ExpectGolden(c.Golden, Print(demand));
  }
}

TEST_F(ReminderPrintout, ColumnWeightsFollowTheKindAndTheInterestMode) {
  Fill(Reminder, dkPaymentReminder);
  // 5, 11, 11, 9, 9, 9, 11, 5 of 70.
  const std::vector<std::string> reminder = ColumnWidths(Print(Reminder));
  ASSERT_EQ(reminder.size(), 8u);
  EXPECT_EQ(reminder[0], PercentText(5.0 / 70));
  EXPECT_EQ(reminder[1], PercentText(11.0 / 70));
  EXPECT_EQ(reminder[3], PercentText(9.0 / 70));

  Reminder.Data()->DocumentType.SetValue(ToNumber(dkPaymentDemand));
  for (const uint32_t mode : {imSingleRate, imRecordRate, imStatutory}) {
    SCOPED_TRACE(mode);
    Reminder.VindicationData()->InterestMode.SetValue(mode);
    const std::vector<std::string> demand = ColumnWidths(Print(Reminder));
    ASSERT_EQ(demand.size(), 10u);
    // 84 in every mode: the number column takes the interest rate's 5 in mode 3.
    const bool statutory = mode == imStatutory;
    EXPECT_EQ(demand[1], PercentText((statutory ? 16.0 : 11.0) / 84));
    EXPECT_EQ(demand[9], PercentText((statutory ? 4.0 : 9.0) / 84));
  }
}

TEST_F(ReminderPrintout, RecordsCarryTheirAmountsDelayAndInterest) {
  Fill(Reminder, dkPaymentReminder);
  std::string text = Text(Reminder);
  // 1 000,00 paid 250,00, due 2012-02-10, issued 2012-04-15: 750,00 pending, 65 days late.
  Has(text, "<tcell>1</tcell><tcell>QM/207/2012</tcell><tcell>20-01-2012</tcell><tcell>1\u00a0000,00</tcell>"
            "<tcell>250,00</tcell><tcell>750,00</tcell><tcell>10-02-2012</tcell><tcell>65</tcell>");
  Has(text, "fontbold=\"on\">Łączna kwota należna: 750,00 zł (siedemset pięćdziesiąt złotych 00/100)</p>");
  Lacks(text, "odsetek");
  Lacks(text, "Ostateczny termin");

  Reminder.Data()->DocumentType.SetValue(ToNumber(dkPaymentDemand));
  Reminder.VindicationData()->InterestMode.SetValue(imRecordRate);
  text = Text(Reminder);
  Has(text, "<tcell>13</tcell><tcell>17,32</tcell>");
  Has(text, ">Łącznie zaległe należności główne: 750,00 zł");
  Has(text, ">Łącznie odsetki za zwłokę: 17,32 zł (siedemnaście złotych 32/100)</p>");
  Has(text, ">Łącznie należności główne + odsetki: 767,32 zł");

  // Mode 1 shows the document's rate whatever the record holds.
  Reminder.VindicationData()->InterestMode.SetValue(imSingleRate);
  Reminder.VindicationData()->InterestRate.SetValue(0.07);
  Has(Text(Reminder), "<tcell>7</tcell><tcell>9,32</tcell>");

  // Due on the issue date: no delay and no interest, but the total is still what the listed row
  // leaves to pay, never one that contradicts the table.
  Reminder.Records()->NotDeletedItem(0)->PaymentMaturity.SetValue(EncodeDate(2012, 4, 15));
  text = Text(Reminder);
  Has(text, "<tcell>750,00</tcell><tcell>15-04-2012</tcell><tcell>0</tcell>");
  Has(text, "<tcell>7</tcell><tcell>0,00</tcell>");
  Has(text, "fontbold=\"on\">Łącznie zaległe należności główne: 750,00 zł");

  // A late record beside one due on the issue date: the printed total is the demand's own, every
  // listed row with the late one's interest.
  Reminder.Records()->NotDeletedItem(0)->PaymentMaturity.SetValue(EncodeDate(2012, 2, 10));
  auto* dueToday = dynamic_cast<TReminderRecord*>(Reminder.Records()->AddNew());
  dueToday->DocumentSeqNo.SetValue("QM/208/2012");
  dueToday->TotalAmount.SetValue(Currency::FromCents(50000));
  dueToday->PaymentMaturity.SetValue(EncodeDate(2012, 4, 15));
  text = Text(Reminder);
  Has(text, ">Łącznie zaległe należności główne: 1 250,00 zł");
  Has(text, ">Łącznie należności główne + odsetki: 1 259,32 zł");
  EXPECT_EQ(Reminder.Records()->TotalAmount(), Currency::FromCents(125932));
}

TEST_F(ReminderPrintout, HeadingPlaceAndPartiesByKind) {
  Fill(Reminder, dkPaymentReminder);
  std::string text = Text(Reminder);
  Has(text, ">PRZYPOMNIENIE nr PZ/4/2012</text>");
  Has(text, ">WYSTAWCA</p>");
  Has(text, ">ADRESAT</p>");
  Has(text, "<text>Warszawa, dn. 15-04-2012</text>");
  Has(text, "<title>PZ/4/2012</title>");

  Reminder.Data()->DocumentType.SetValue(ToNumber(dkPaymentDemand));
  Reminder.Data()->HideSerialNo.SetValue(true);
  Reminder.Data()->PlaceOfIssue.SetValue("");
  text = Text(Reminder);
  Has(text, ">WEZWANIE DO ZAPŁATY</text>");
  Lacks(text, "ZAPŁATY nr");
  Has(text, ">WIERZYCIEL</p>");
  Has(text, ">DŁUŻNIK</p>");
  Has(text, "<text>15-04-2012</text>");
}

TEST_F(ReminderPrintout, DeadlineParagraphOfADemand) {
  Fill(Reminder, dkPaymentDemand);
  const std::string label = "Ostateczny termin uregulowania należności wraz z odsetkami: ";
  struct TCase {
    uint32_t Unit;
    int32_t Count;
    uint32_t From;
    const char* Expected; // null: no paragraph
  } cases[] = {
      {tmDays, 14, rpdFromReception, "14 dni od dnia otrzymania niniejszego dokumentu."},
      {tmDays, 14, rpdFromIssue, "14 dni od dnia wystawienia niniejszego dokumentu."},
      {tmDays, 0, rpdFromIssue, nullptr},
      {tmWeeks, -1, rpdFromIssue, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Count);
    Reminder.AppointedDate()->TimingMode.SetValue(c.Unit);
    Reminder.AppointedDate()->Count.SetValue(c.Count);
    Reminder.ReminderData()->RequestedPaymentDateMode.SetValue(c.From);
    const std::string text = Text(Reminder);
    if (c.Expected)
      Has(text, label + c.Expected + "</p>");
    else
      Lacks(text, label);
  }
  // A fixed date: the date, no suffix, also with no count.
  Reminder.AppointedDate()->TimingMode.SetValue(tmFixedDate);
  Reminder.AppointedDate()->Count.SetValue(0);
  Reminder.AppointedDate()->Date.SetValue(EncodeDate(2012, 5, 2));
  const std::string text = Text(Reminder);
  Has(text, label + "02-05-2012</p>");
  // A reminder never prints one.
  Reminder.Data()->DocumentType.SetValue(ToNumber(dkPaymentReminder));
  Lacks(Text(Reminder), label);
}

TEST_F(ReminderPrintout, TextsBecomeParagraphsAndEverythingIsEscaped) {
  Fill(Reminder, dkPaymentReminder);
  Reminder.VindicationData()->ForeText.SetValue("a\r\nb\rc\nd");
  Reminder.VindicationData()->AfterText.SetValue("");
  Reminder.Purchaser()->Name.SetValue("Firma <&\"> Sp. j.");
  const std::string text = Text(Reminder);
  Has(text, "margin-bottom=\"0.25ln\">a</p><p ");
  Has(text, ">b</p><p ");
  Has(text, ">c</p><p ");
  Has(text, ">d</p>");
  Has(text, "Firma &lt;&amp;&quot;&gt; Sp. j.");
  Lacks(text, "Firma <&");
}

// The demand's own words, its term and its dates are those of its print language: none of the
// Polish ones is left under the German or the English one.
TEST_F(ReminderPrintout, PrintLanguageWritesTheDemandsWordsAndDates) {
  Fill(Reminder, dkPaymentDemand);
  Reminder.Data()->Language.SetValue(2);
  std::string text = Text(Reminder);
  for (const char* word :
       {"MAHNUNG Nr. PZ/4/2012", "GLÄUBIGER", "SCHULDNER", ">Nr.<", "Bezahlt", "Offen",
        "Überfällige Hauptforderungen gesamt: ", "Unterschrift des Ausstellers",
        "Letzte Frist zur Zahlung der Forderungen samt Zinsen: innerhalb von 7 Tagen ab ", "15.04.2012"})
    Has(text, word);
  Reminder.Data()->Language.SetValue(1);
  const std::string english = Text(Reminder);
  for (const char* word : {"DEMAND FOR PAYMENT No. PZ/4/2012", "CREDITOR", "DEBTOR", "Outstanding",
                           "Total overdue principal: ", "Signature of the issuer",
                           "Final deadline for paying the amounts due with interest: within 7 days of "})
    Has(english, word);
  for (const std::string& printed : {text, english})
    for (const char* word : {"WEZWANIE DO ZAPŁATY", "WIERZYCIEL", "DŁUŻNIK", "Lp.", "Zapłacono", "Pozostało", "Łącznie",
                             "wystawca (podpis)", "dokumentu", " dni"})
      Lacks(printed, word);
  EXPECT_EQ(GUILanguages().GetActive(), GUILanguages().FindByCode(0));
}

// A printout whose records table fails.
class TFailingReminderScript : public TReminderScript {
protected:
  void GenerateRecordsTable() override { throw std::runtime_error("table failed"); }
};

TEST_F(ReminderPrintout, GuiLanguageComesBackAfterAFailureAndNothingWithoutParts) {
  Fill(Reminder, dkPaymentDemand);
  Reminder.Data()->Language.SetValue(1);
  TFailingReminderScript failing;
  failing.Document = &Reminder;
  failing.SetTemplate(&Settings().DemandTemplate());
  TMarkupLines lines;
  EXPECT_THROW(failing.Make(lines), std::runtime_error);
  EXPECT_EQ(GUILanguages().GetActive(), GUILanguages().FindByCode(0));

  TReminderScript script;
  TMarkupLines kept{"kept"};
  script.Document = &Reminder;
  EXPECT_FALSE(script.Make(kept)); // no template
  script.SetTemplate(&Settings().DemandTemplate());
  script.Document = nullptr;
  EXPECT_FALSE(script.Make(kept));
  EXPECT_EQ(kept, TMarkupLines{"kept"});
}

} // namespace
