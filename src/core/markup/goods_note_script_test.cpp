// The goods notes' printouts against their golden markup, and the rules of copies, parties,
// corrections, signatures and the received note's rows.
#include "core/markup/goods_note_script.h"

#include "core/base/settings.h"
#include "core/data/customer.h"
#include "core/data/goods_notes.h"
#include "core/data/product_quantity.h"
#include "core/markup/testing/invoice_printing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Qmdataspace;

namespace {

// Each test fills a note in memory, prints it through PrintDispatched or PrintReceived and checks
// the markup they return, either whole against a golden file or by searching for fragments.
class GoodsNotes : public tvx::print::testing::TPrintingTest {};

// A template because the two notes are separate types that offer the same Data, Seller and
// Purchaser. It leaves the document type alone, so a test that wants a correction sets the type
// itself after this call.
template <class TNote>
void FillNoteHeader(TNote& note, const char* number) {
  TBasicDocumentData& data = *note.Data();
  data.SerialNo.SetValue(number);
  data.DateOfIssue.SetValue(EncodeDate(2026, 12, 15));
  data.BaseCurrency.SetValue(kHomeCurrencyId);
  data.PlaceOfIssue.SetValue("Warszawa");
  // Code 0 gives the Polish texts that most checks here look for; the language test overwrites it
  // with 1 for English and 2 for German.
  data.Language.SetValue(0);
  note.Seller()->Name.SetValue("Hurtownia Zielińscy");
  note.Seller()->Address.SetValue("ul. Piotrkowska 100\r\n90-004 Łódź");
  note.Seller()->Nip.SetValue("725-000-00-02");
  note.Seller()->Phone.SetValue("42 600 00 00");
  note.Purchaser()->Name.SetValue("Sklep Ewa Kowalczyk");
  note.Purchaser()->Address.SetValue("ul. Rynek 3\r\n31-042 Kraków");
  note.Purchaser()->Nip.SetValue("676-000-00-03");
}

// The second product's name holds an ampersand and angle brackets on purpose: its printed form
// must be escaped, or the name would break the markup around it.
void FillDispatchedNote(TGoodsDispatchedNote& note) {
  FillNoteHeader(note, "WZ/8/2026");
  // The dispatched note prints the priced items table, so it needs a calculation mode; the
  // received note has no prices and its tests set none.
  note.NoteData()->CalcMode.SetValue(ToNumber(icmFromNet));
  tvx::print::testing::AddLine(*note.Records(), "Towar B", 5000, 8, 3);
  tvx::print::testing::AddLine(*note.Records(), "Klej & <taśma>", 1250, 23, 4);
}

// The script keeps only pointers to the note and the template, so both must outlive Make.
// EXPECT_TRUE does not stop the test: if Make fails, the lines come back empty and the caller's
// own checks run on them.
TMarkupLines PrintDispatched(const TGoodsDispatchedNote& note, int32_t copies = ncOriginalAndCopy,
                             uint32_t copyCount = 1) {
  TGoodsDispatchedNoteScript script;
  script.Document = &note;
  script.CopiesMode = copies;
  script.CopyCount = copyCount;
  script.SetTemplate(&Settings().GoodsDispatchedNoteTemplate());
  TMarkupLines lines;
  EXPECT_TRUE(script.Make(lines));
  return lines;
}

// Takes no copy count, so the script's default of one copy after the original applies.
TMarkupLines PrintReceived(const TGoodsReceivedNote& note, int32_t copies = ncOriginalAndCopy) {
  TGoodsReceivedNoteScript script;
  script.Document = &note;
  script.CopiesMode = copies;
  script.SetTemplate(&Settings().GoodsReceivedNoteTemplate());
  TMarkupLines lines;
  EXPECT_TRUE(script.Make(lines));
  return lines;
}

std::string Text(const TMarkupLines& lines) { return tvx::print::testing::JoinedMarkup(lines); }

// Restarts one character after each hit, not after the whole match, so overlapping occurrences
// would count too: "aa" is found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(GoodsNotes, DispatchedNotesMatchTheirGoldenMarkup) {
  // The golden file's name doubles as the trace label, so a failure tells which variant broke.
  // Change is applied after the common filling and may overwrite any of it.
  struct TCase {
    const char* Golden;
    std::function<void(TGoodsDispatchedNote&)> Change;
  };
  const TCase cases[] = {
      {"dispatched_note.markup", [](TGoodsDispatchedNote&) {}},
      {"dispatched_note_undefined_recipient.markup",
       [](TGoodsDispatchedNote& n) { n.Data()->UndefinedRecipient.SetValue(true); }},
      {"dispatched_note_receiver.markup",
       [](TGoodsDispatchedNote& n) {
         // The receiver is created on first access and replaces the purchaser in the recipient
         // block only with Use set.
         TActualRecipient& receiver = *n.Purchaser()->ActualRecipients()->ReceiverOrNew();
         receiver.Use.SetValue(true);
         receiver.Customer()->Name.SetValue("Magazyn Kowalczyk");
         receiver.Customer()->Address.SetValue("ul. Składowa 1\r\n30-001 Kraków");
       }},
      {"dispatched_note_correction.markup",
       [](TGoodsDispatchedNote& n) {
         // The document type alone makes the note a correction. The corrected number adds the
         // paragraph naming the earlier note, and the remarks add theirs after the table.
         n.Data()->DocumentType.SetValue(ToNumber(dkGoodsDispatchedNoteCorrection));
         n.InventoryData()->CorrectedSerialNo.SetValue("WZ/7/2026");
         n.Data()->Remarks.SetValue("Zwrot uszkodzonych sztuk");
       }},
  };
  // A new note for each case keeps one case's change from reaching the next golden comparison.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Golden);
    TGoodsDispatchedNote note;
    FillDispatchedNote(note);
    c.Change(note);
    tvx::print::testing::ExpectGolden(c.Golden, PrintDispatched(note));
  }
}

TEST_F(GoodsNotes, CopiesGivePagesWithTheirMarkings) {
  TGoodsDispatchedNote note;
  FillDispatchedNote(note);
  struct TCase {
    int32_t Copies;
    uint32_t Count;
    // Expected counts of the two markings and of page breaks. With both and a count of 3 there is
    // one original and three copies, which makes four pages and three breaks.
    std::size_t Originals, Copies_, Breaks;
  };
  // The count of copies after the original (the printer dialog's copies made as copies) counts
  // only with both; no count still gives the one copy.
  for (const TCase& c : {TCase{ncOriginal, 1, 1, 0, 0},
                         {ncCopy, 3, 0, 1, 0},
                         {ncOriginalAndCopy, 1, 1, 1, 1},
                         {0, 1, 1, 1, 1},
                         {ncOriginalAndCopy, 3, 1, 3, 3},
                         {ncOriginalAndCopy, 0, 1, 1, 1}}) {
    SCOPED_TRACE(::testing::Message() << "count " << c.Count);
    const std::string markup = Text(PrintDispatched(note, c.Copies, c.Count));
    // The closing bracket before the word and the tag after it tie the match to a paragraph that
    // holds the marking and nothing else.
    EXPECT_EQ(Count(markup, ">ORYGINAŁ</p>"), c.Originals) << c.Copies;
    EXPECT_EQ(Count(markup, ">KOPIA</p>"), c.Copies_) << c.Copies;
    // Breaks stand between pages, not after the last one, so a single page has none and the number
    // of pages is the breaks plus one.
    EXPECT_EQ(Count(markup, "<pagebreak />"), c.Breaks) << c.Copies;
    // Each page repeats its body and its footer box.
    EXPECT_EQ(Count(markup, "Wydanie zewnętrzne WZ nr WZ/8/2026"), c.Breaks + 1);
  }
}

TEST_F(GoodsNotes, PartiesDeclarationsAndSignatures) {
  TGoodsDispatchedNote note;
  FillDispatchedNote(note);
  std::string markup = Text(PrintDispatched(note, ncOriginal));
  EXPECT_NE(markup.find("Tel.: 42 600 00 00"), std::string::npos) << "the issuer's details";
  EXPECT_NE(markup.find("Potwierdzam odbiór towarów"), std::string::npos);
  EXPECT_NE(markup.find("Klej &amp; &lt;taśma&gt;"), std::string::npos);
  EXPECT_NE(markup.find("Waluta dokumentu: PLN"), std::string::npos);
  // A receiver that exists but is not in use changes nothing.
  note.Purchaser()->ActualRecipients()->ReceiverOrNew()->Customer()->Name.SetValue("Magazyn Kowalczyk");
  EXPECT_EQ(Text(PrintDispatched(note, ncOriginal)), markup);

  // The corrected number stays blank here, so the paragraph that refers to the earlier note has to
  // vanish instead of printing without a number. A correction also drops the declaration of
  // receipt.
  note.Data()->DocumentType.SetValue(ToNumber(dkGoodsDispatchedNoteCorrection));
  markup = Text(PrintDispatched(note, ncOriginal));
  EXPECT_NE(markup.find("Korekta wydania zewnętrznego nr WZ/8/2026"), std::string::npos);
  EXPECT_EQ(markup.find("Dotyczy dokumentu"), std::string::npos) << "no corrected number given";
  EXPECT_EQ(markup.find("Potwierdzam"), std::string::npos);

  // The issuer's signature printed as an image: the facsimile and no caption.
  TDocumentTemplateItem& issuer = *Settings().GoodsDispatchedNoteTemplate().FindItem(diIssuerSignature);
  // This changes the very template that PrintDispatched hands to the script, so the next print
  // picks it up without further steps.
  issuer.PrintAsImage = true;
  markup = Text(PrintDispatched(note, ncOriginal));
  EXPECT_EQ(markup.find("Podpis wydającego"), std::string::npos);
  EXPECT_NE(markup.find("<img "), std::string::npos);
}

TEST_F(GoodsNotes, ReceivedNotesNumberTheLinesLeftAndMatchTheirGoldenMarkup) {
  TGoodsReceivedNote note;
  FillNoteHeader(note, "PZ/3/2026");
  for (const char* name : {"Mąka & sól", "Cukier", "Kasza <gryczana>"}) {
    // AddNew returns a more general record type, so the cast is needed to reach the product and
    // the quantity.
    auto& line = *dynamic_cast<TGoodsReceivedNoteSimpleRecord*>(note.Records()->AddNew());
    line.Product()->Name.SetValue(name);
    line.Product()->UnitType.SetValue("kg");
    line.QuantityPart()->Value.SetValue(25);
  }
  // A deleted record stays in the list but must not print or use up a number: the third product
  // added therefore prints as row 2.
  note.Records()->RecordAt(1)->SetDeleted(true);
  const TMarkupLines lines = PrintReceived(note, ncOriginal);
  tvx::print::testing::ExpectGolden("received_note.markup", lines);
  const std::string markup = Text(lines);
  // Searching for the number and the name as adjacent cells proves that they belong to the same
  // row.
  EXPECT_NE(markup.find("<tcell>1</tcell><tcell>Mąka &amp; sól</tcell>"), std::string::npos);
  EXPECT_NE(markup.find("<tcell>2</tcell><tcell>Kasza &lt;gryczana&gt;</tcell>"), std::string::npos);
  EXPECT_EQ(markup.find("Cukier"), std::string::npos);
  EXPECT_EQ(markup.find("<pagebreak />"), std::string::npos);
  // Each search proves only that some column has this width, not how many do or in which order;
  // the golden markup pins that down.
  for (const char* width : {"\"5%\"", "\"65%\"", "\"15%\""})
    EXPECT_NE(markup.find("<col width=" + std::string(width)), std::string::npos);
  EXPECT_NE(markup.find("Potwierdzam przyjęcie towarów"), std::string::npos);

  // The same note goes on as a correction, now printed as the copy alone, so the marking, the new
  // heading and the missing declaration are checked in one print.
  note.Data()->DocumentType.SetValue(ToNumber(dkGoodsReceivedNoteCorrection));
  note.InventoryData()->CorrectedSerialNo.SetValue("PZ/2/2026");
  const std::string correction = Text(PrintReceived(note, ncCopy));
  EXPECT_NE(correction.find("Korekta przyjęcia zewnętrznego nr PZ/3/2026"), std::string::npos);
  EXPECT_NE(correction.find(">Dotyczy dokumentu PZ nr PZ/2/2026</p>"), std::string::npos);
  EXPECT_NE(correction.find(">KOPIA</p>"), std::string::npos);
  EXPECT_EQ(correction.find("Potwierdzam"), std::string::npos);
}

// A line's quantity prints at its own digits, with the separators of the document's language, on
// both notes, never rounded to two decimals.
TEST_F(GoodsNotes, QuantitiesPrintAtTheirOwnDigits) {
  struct TCase {
    double Quantity;
    int32_t Digits;
    bool Decimal;
    const char* Printed;
  };
  // With digits at -1 the value shows as many decimals as it has, three for 1250.375 and four for
  // 0.0625, while 3 pads 2 to "2,000". With Decimal off the fraction prints in sixtieths: 1.5 is 1
  // and 0.5 * 60 = 30, so "1:30".
  const TCase cases[] = {
      {1250.375, -1, true, "1 250,375"}, {0.0625, -1, true, "0,0625"}, {2, 3, true, "2,000"}, {1.5, -1, false, "1:30"}};
  // Matches the cell's whole text, so a longer number that merely ends in the same digits does not
  // pass.
  const auto cell = [](const char* printed) { return std::string(">") + printed + "</tcell>"; };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Printed);
    // Both notes' lines carry the same quantity type, so one setter serves the two halves of each
    // case.
    const auto set = [&c](Qmdataspace::TProductQuantity& quantity) {
      quantity.Value.SetValue(c.Quantity);
      quantity.Digits.SetValue(c.Digits);
      quantity.Decimal.SetValue(c.Decimal);
    };
    TGoodsDispatchedNote dispatched;
    FillNoteHeader(dispatched, "WZ/8/2026");
    set(*tvx::print::testing::AddLine(*dispatched.Records(), "Mąka", 250, 5, 1).QuantityPart());
    EXPECT_NE(Text(PrintDispatched(dispatched, ncOriginal)).find(cell(c.Printed)), std::string::npos);

    TGoodsReceivedNote received;
    FillNoteHeader(received, "PZ/3/2026");
    auto& line = *dynamic_cast<TGoodsReceivedNoteSimpleRecord*>(received.Records()->AddNew());
    line.Product()->Name.SetValue("Mąka");
    set(*line.QuantityPart());
    EXPECT_NE(Text(PrintReceived(received, ncOriginal)).find(cell(c.Printed)), std::string::npos);
  }
}

TEST_F(GoodsNotes, GuiLanguageComesBackAndEnglishTextsPrint) {
  TGoodsReceivedNote note;
  FillNoteHeader(note, "PZ/3/2026");
  note.Data()->Language.SetValue(1);
  const std::string english = Text(PrintReceived(note, ncOriginal));
  EXPECT_NE(english.find("Goods received note No. PZ/3/2026"), std::string::npos) << english;
  EXPECT_NE(english.find(">Supplier</p>"), std::string::npos);
  note.Data()->Language.SetValue(2);
  EXPECT_NE(Text(PrintReceived(note, ncOriginal)).find("Wareneingangsschein Nr. PZ/3/2026"), std::string::npos);
  // After an English and a German print the active GUI language must be code 0 again, which shows
  // that Make restores it.
  EXPECT_EQ(GUILanguages().GetActive(), GUILanguages().FindByCode(0));
}

} // namespace
