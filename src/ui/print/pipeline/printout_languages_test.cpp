// Printouts in the English and the German print language read back from their PDF: an invoice, a
// reminder, a demand, an interest note and an accounting note hold no word of the Polish print
// language that their own language has not, neither the Polish default unit nor the Polish
// footer; the VAT RR invoice names its farmer's PESEL once.
#include "core/base/settings.h"
#include "core/basics/testing/run_tool.h"
#include "core/data/accounting_note.h"
#include "core/data/document_kinds.h"
#include "core/data/due_dates.h"
#include "core/data/interest_note.h"
#include "core/data/payment_terms.h"
#include "core/data/regular_invoice.h"
#include "core/data/reminder.h"
#include "core/data/rr_invoice.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/markup/testing/other_documents.h"
#include "core/markup/testing/print_languages.h"
#include "core/notemarkup/accounting_note_script.h"
#include "core/notemarkup/interest_note_sample.h"
#include "core/notemarkup/interest_note_script.h"
#include "core/notemarkup/reminder_sample.h"
#include "core/notemarkup/reminder_script.h"
#include "ui/print/pipeline/print_pipeline.h"
#include "ui/print/pipeline/testing/note_printouts.h"
#include "ui/print/pipeline/testing/printout_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Qmdataspace;

namespace {

// Builds documents in a chosen print language, renders each to PDF and searches the text read
// back. Builder functions fill a fresh document with sample data, replace its parties and texts,
// set the language code and return markup, which the fixture's PdfText turns into searchable text.
// Code 0 is Polish, 1 English and 2 German. The first test joins five printouts into one text, so
// its expected words depend on the order in which they are built. The tests share the global
// Settings, so the one that changes them puts the old value back.
class PrintoutLanguages : public tvx::print::testing::TPdfPrintoutTest {};

// The parties and texts of a note as a user abroad writes them: nothing of them in Polish.
void AddressAbroad(TBasicDocument& document) {
  // The builders call this after their sample filler, because these calls overwrite the parties
  // and the place that the filler may have set; called first, they could be overwritten in turn.
  document.Seller()->Name.SetValue("Nowak Trading GmbH");
  document.Seller()->Address.SetValue("Hauptstrasse 5\r\n10115 Berlin");
  document.Purchaser()->Name.SetValue("Smith Ltd");
  document.Purchaser()->Address.SetValue("1 High Street\r\nLondon");
  document.Data()->PlaceOfIssue.SetValue("Berlin");
}

TMarkupLines Invoice(uint32_t language) {
  TRegularInvoice invoice;
  tvx::print::testing::FillSampleInvoice(invoice);
  AddressAbroad(invoice);
  // Product names print as entered, so each record that is not deleted gets a neutral name, "Item
  // 1", "Item 2" and so on. The unit is left alone on purpose: the first test looks for "pcs." in
  // English and "Stk." in German.
  for (uint32_t i = 0; i < invoice.RecordsList()->CountNotDeleted(); ++i)
    invoice.RecordsList()->NotDeletedRecordAt(i)->Product()->Name.SetValue("Item " + std::to_string(i + 1));
  // These two values give the term that the word lists expect, "Payment due within 14 days" and
  // "Zahlbar innerhalb von 14 Tagen".
  invoice.PaymentTerms()->TimingMode.SetValue(tmDays);
  invoice.PaymentTerms()->Count.SetValue(14);
  invoice.Data()->Language.SetValue(language);
  return tvx::print::testing::PrintMarkup(invoice);
}

TMarkupLines Reminder(TDocumentKind kind, uint32_t language) {
  TReminder reminder;
  // The casts give both branches of the conditional one type. A kind other than dkPaymentReminder
  // takes the demand's template, and the same layout must go to the filler and to the script
  // below.
  const TDocumentTemplate& layout = kind == dkPaymentReminder
                                        ? static_cast<const TDocumentTemplate&>(Settings().ReminderTemplate())
                                        : static_cast<const TDocumentTemplate&>(Settings().DemandTemplate());
  tvx::notes::FillReminderSample(reminder, kind, layout);
  AddressAbroad(reminder);
  // The number is set and its hiding switched off because the expected titles carry it, as in
  // "PAYMENT REMINDER No. R/4/2012".
  reminder.Data()->SerialNo.SetValue("R/4/2012");
  reminder.Data()->HideSerialNo.SetValue(false);
  reminder.VindicationData()->ForeText.SetValue("");
  reminder.VindicationData()->AfterText.SetValue("");
  reminder.Data()->Language.SetValue(language);
  return tvx::print::testing::VindicationMarkup<TReminderScript>(reminder, layout);
}

// The number and the payment term are not set here, so NO/1/2012 and the 7 days in the German word
// list depend on what the sample filler leaves in the note.
TMarkupLines InterestNote(uint32_t language) {
  TInterestNote note;
  tvx::notes::FillInterestNoteSample(note, Settings().InterestNoteTemplate());
  AddressAbroad(note);
  note.VindicationData()->ForeText.SetValue("");
  note.VindicationData()->AfterText.SetValue("");
  note.Data()->Language.SetValue(language);
  return tvx::print::testing::VindicationMarkup<TInterestNoteScript>(note, Settings().InterestNoteTemplate());
}

TMarkupLines AccountingNote(uint32_t language) {
  TAccountingNote note;
  tvx::print::testing::FillHeader(note, "NK/4/2026");
  AddressAbroad(note);
  note.Data()->Language.SetValue(language);
  TPaymentTerms& terms = *note.PaymentTerms();
  terms.Mode.SetValue(pmTransfer);
  terms.TimingMode.SetValue(tmDays);
  terms.Count.SetValue(14);
  // Each row is a title, a debit and a credit, the amounts in cents: 123456 prints as 1 234.56 in
  // English. With a single debit row the debit total equals that row's amount, which the amount
  // format test counts on.
  return tvx::print::testing::AccountingNoteMarkup(note, {{"Energy", 123456, 0}, {"Deposit", 0, 20000}});
}

TEST_F(PrintoutLanguages, EnglishAndGermanPrintoutsHoldNoPolishWordOfThePrintLanguage) {
  struct TLanguage {
    uint32_t Code;
    int Resource;
    std::vector<std::string> Words; // of each printout, in order
  };
  // The words follow the order of the printouts joined below: invoice, reminder, demand, interest
  // note, accounting note. Hence the repeats: "ISSUER" stands once for the reminder and once for
  // the interest note. A printout added or moved in the loop needs its words moved here too.
  const TLanguage languages[] = {
      {1,
       tvx::print::testing::kEnglishPrintLanguage,
       {"VAT invoice No. FV/12/2026",
        "Quantity",
        "Discount",
        "pcs.",
        "Payment due within 14 days",
        "Printed with Tarvenix",
        "ISSUER",
        "ADDRESSEE",
        "PAYMENT REMINDER No. R/4/2012",
        "Outstanding",
        "CREDITOR",
        "DEBTOR",
        "DEMAND FOR PAYMENT No. R/4/2012",
        "Outstanding",
        "within 7 days of the date of this letter.",
        "INTEREST NOTE No. NO/1/2012",
        "ISSUER",
        "ADDRESSEE",
        "ACCOUNTING NOTE No. NK/4/2026",
        "Debited",
        "Credited",
        "Settlement: Payable by bank transfer, due within 14 days"}},
      {2,
       tvx::print::testing::kGermanPrintLanguage,
       {"Rechnung Nr. FV/12/2026",
        "Menge",
        "Nettopreis",
        "Stk.",
        "Bruttobetrag",
        "Zahlungsart: Überweisung",
        "Zahlbar innerhalb von 14 Tagen",
        "Gedruckt mit Tarvenix",
        "AUSSTELLER",
        "EMPFÄNGER",
        "ZAHLUNGSERINNERUNG Nr. R/4/2012",
        "GLÄUBIGER",
        "SCHULDNER",
        "MAHNUNG Nr. R/4/2012",
        "innerhalb von 7 Tagen ab dem Datum dieses Schreibens.",
        "ZINSNOTE Nr. NO/1/2012",
        "AUSSTELLER",
        "EMPFÄNGER",
        "Zahlungsart: Überweisung, zahlbar innerhalb von 7 Tagen",
        "BUCHHALTUNGSNOTE Nr. NK/4/2026",
        "Belastet",
        "Gutgeschrieben",
        "Zahlungsart: Überweisung, zahlbar innerhalb von 14 Tagen"}},
  };
  for (const TLanguage& language : languages) {
    SCOPED_TRACE("print language " + std::to_string(language.Code));
    // Words that Polish shares with the language under test are left out of this set, so they may
    // appear in a printout. The two assertions below prove that the set was really loaded; with an
    // empty one the word check would pass whatever was printed.
    const std::set<std::string> polish = tvx::print::testing::PolishWordsNotIn(language.Resource);
    ASSERT_TRUE(polish.count("szt")) << "the Polish default unit is a word of the Polish language only";
    ASSERT_TRUE(polish.count("Wydruk"));
    std::string all;
    for (const TMarkupLines& markup :
         {Invoice(language.Code), Reminder(dkPaymentReminder, language.Code), Reminder(dkPaymentDemand, language.Code),
          InterestNote(language.Code), AccountingNote(language.Code)}) {
      const std::string text = PdfText(markup);
      // Words are checked one printout at a time, so that a failure shows only the text of the
      // document at fault; the joined text serves the order check alone.
      for (const std::string& word : tvx::print::testing::WordsOf(text))
        EXPECT_FALSE(polish.count(word)) << "\"" << word << "\" in:\n" << text;
      all += text;
    }
    tvx::print::testing::ExpectInOrder(all, language.Words);
  }
}

// Every amount of an accounting note, its cells as its totals, is written in its print language's
// format.
TEST_F(PrintoutLanguages, AccountingNoteWritesEveryAmountInItsPrintLanguagesFormat) {
  struct TCase {
    uint32_t Language;
    const char* Amount;
    std::vector<const char*> Others;
  };
  // The others are the same amount in the formats of other languages, with a plain or a no-break
  // space between the thousands. An English note must hold "1 234.56" and nowhere "1.234,56".
  const TCase cases[] = {{1, "1 234.56", {"1 234,56", "1.234,56", "1\u00a0234,56"}},
                         {2, "1.234,56", {"1 234,56", "1,234.56", "1\u00a0234,56"}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Language);
    const std::string text = PdfText(AccountingNote(c.Language));
    std::size_t count = 0;
    for (std::size_t at = text.find(c.Amount); at != std::string::npos; at = text.find(c.Amount, at + 1)) ++count;
    EXPECT_GE(count, 3u) << "the line's cell, the total's and the total in words:\n" << text;
    for (const char* other : c.Others) EXPECT_EQ(text.find(other), std::string::npos) << other << " in:\n" << text;
  }
}

// The copy page's marking stands apart from the note's number, in every print language.
TEST_F(PrintoutLanguages, AccountingNoteCopyMarkingStandsApartFromItsNumber) {
  // The first entry spells out the pair type because the list takes its element type from it; the
  // bare braces after it convert to that type.
  for (const auto& [language, marked] : {std::pair<uint32_t, const char*>{0, "KOPIA"}, {1, "COPY"}, {2, "KOPIE"}}) {
    TAccountingNote note;
    tvx::print::testing::FillHeader(note, "NK/1/2026");
    note.Data()->Language.SetValue(language);
    auto& record = *dynamic_cast<TAccountingNoteRecord*>(note.Records()->AddNew());
    record.Title.SetValue("Energy");
    record.Debit.SetValue(Currency::FromCents(150050));
    TAccountingNoteScript script;
    // The script is driven by hand here to choose the copy page. It keeps a pointer to the note,
    // which must therefore outlive it, and the document, copies mode and template are all set
    // before Make runs.
    script.FDocument = &note;
    script.FCopiesMode = TAccountingNoteScript::cmCopy;
    script.SetTemplate(&Settings().AccountingNoteTemplate());
    std::vector<std::string> lines;
    ASSERT_TRUE(script.Make(lines));
    const std::string text = PdfText(lines);
    EXPECT_EQ(text.find(std::string("NK/1/2026") + marked), std::string::npos) << text;
    // Without this check the one above would also pass on a page that had lost its marking
    // altogether.
    EXPECT_NE(text.find(marked), std::string::npos) << text;
  }
}

// The seller's tax id prints with its country code on the invoices of each territoriality ticked
// in the settings, in every print language, and as entered on the others.
TEST_F(PrintoutLanguages, SellersTaxIdTakesItsCountryCodeOnTheTickedTerritorialities) {
  // The old value is put back after the loops. The checks between are EXPECTs, which carry on
  // after a failure; an ASSERT would leave the test before the restore.
  const int32_t kept = Settings().SellerAddStateStr();
  struct TCase {
    uint32_t Territoriality;
    int32_t Ticked;
    bool Prefixed;
  };
  // Ticked is a bit mask in which territoriality n has the bit 1 << n. Territoriality 2 needs 4;
  // for territoriality 0 the mask 6 is 2 + 4 and lacks bit 1, so the id stays as entered.
  const TCase cases[] = {{1, 2, true}, {2, 4, true}, {0, 1, true}, {0, 6, false}, {1, 5, false}};
  for (const uint32_t language : {0u, 1u, 2u})
    for (const TCase& c : cases) {
      SCOPED_TRACE("language " + std::to_string(language) + ", territoriality " + std::to_string(c.Territoriality) +
                   ", ticked " + std::to_string(c.Ticked));
      Settings().SetSellerAddStateStr(c.Ticked);
      TRegularInvoice invoice;
      tvx::print::testing::FillSampleInvoice(invoice);
      invoice.InvoiceData()->Territoriality.SetValue(c.Territoriality);
      invoice.Data()->Language.SetValue(language);
      const std::string text = PdfText(tvx::print::testing::PrintMarkup(invoice));
      // The prefixed form also drops the dashes, so the two spellings cannot match each other's
      // text, and exactly one of them must be present.
      EXPECT_EQ(text.find("PL5250000001") != std::string::npos, c.Prefixed) << text;
      EXPECT_EQ(text.find("525-000-00-01") != std::string::npos, !c.Prefixed) << text;
      EXPECT_EQ(text.find("PL7250000002"), std::string::npos) << "the buyer's is the buyer's own:\n" << text;
    }
  Settings().SetSellerAddStateStr(kept);
}

// The farmer's PESEL stands once under the supplier, the Polish print language's lines around it.
TEST_F(PrintoutLanguages, VatRrInvoiceNamesTheFarmersPeselOnce) {
  TRRInvoice invoice;
  tvx::print::testing::FillHeader(invoice, "RR/1/2026");
  TCustomer& farmer = *invoice.Purchaser(); // the counterparty while the buyer prints
  farmer.Name.SetValue("Jan Rolnik");
  farmer.Address.SetValue("Wola 7\r\n05-100 Wola");
  farmer.Pesel.SetValue("62041503573");
  farmer.Category.SetValue(ccNaturalPerson);
  farmer.IdNo.SetValue("ABC123456");
  farmer.IdIssuer.SetValue("Wójt Gminy Wola");
  farmer.IdDate.SetValue(EncodeDate(2020, 5, 4));
  tvx::print::testing::AddLine(*invoice.RecordsList(), "Mleko", 150, 7, 1000);
  TPDFParams params;
  InitPDFParams(params);
  // The PDF is written to the fixture's folder and read with pdftotext: -layout keeps the text
  // placed as on the page, the final dash sends it to standard output, and the quotes hold a path
  // with spaces together.
  const std::string path = Folder.filePath("rr.pdf").toStdString();
  ASSERT_TRUE(SaveDocumentToPDF(tvx::print::testing::PrintMarkup(invoice), path, params, /*showProgress=*/false))
      << LastPrintError();
  const std::string text = RunTool("pdftotext -layout '" + path + "' -");
  tvx::print::testing::ExpectInOrder(text, {"Dostawca (rolnik ryczałtowy)", "Jan Rolnik", "PESEL: 62041503573",
                                            "Dowód osobisty: ABC123456", "wydany przez: Wójt Gminy Wola"});
  // The search for a second PESEL starts one character past the first. Were there none at all,
  // npos + 1 would wrap to 0 and this check would still pass, so its presence rests on the ordered
  // check above.
  const std::size_t first = text.find("62041503573");
  EXPECT_EQ(text.find("62041503573", first + 1), std::string::npos) << text;
}

} // namespace
