// The designer's sample accounting note: its data and markup, the settings' seller as its issuer.
#include "features/accounting/rules/accounting_note_sample.h"

#include "core/base/settings.h"
#include "core/data/accounting_note.h"
#include "core/markup/testing/invoice_printing.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qmdataspace;

namespace {

using AccountingNoteSample = tvx::print::testing::TPrintingTest;

TEST_F(AccountingNoteSample, HoldsTheSampleDataOnBothPages) {
  TAccountingNote note;
  const std::string markup = tvx::print::testing::JoinedMarkup(
      tvx::accounting::MakeSampleAccountingNote(note, Settings().AccountingNoteTemplate()));
  // The parts cover both page headings and the values as they are printed: 75000 cents reads
  // 750,00 and the date 2012-04-15 reads 15-04-2012.
  for (const char* part : {"NOTA KSIĘGOWA nr NKS/1/2012", "Analiza jakości", "750,00", "Data wystawienia: 15-04-2012",
                           "Miejsce wystawienia: Rovozuzive", "Sposób rozliczenia: Potrącenie",
                           "Tutaj wpisano uwagi do dokumentu", "ORYGINAŁ", "KOPIA", "Katarzyna Lipińska"})
    EXPECT_NE(markup.find(part), std::string::npos) << part;
  EXPECT_EQ(note.MissingParts(), 0u) << "the sample is a complete note";

  // The seller is put into the settings only after the first note is made, so the first half of
  // the test covers the built-in studio and the second half the user's own company.
  Settings().SetSellerName("Biuro Rachunkowe Nowak");
  Settings().SetSellerNIP("525-000-00-01");
  Settings().SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
  Settings().SetVindicationPlaceOfIssue("Warszawa");
  // A fresh note is needed here, because making the sample adds an item on each call; the first
  // note would end up with two.
  TAccountingNote own;
  const std::string ownMarkup = tvx::print::testing::JoinedMarkup(
      tvx::accounting::MakeSampleAccountingNote(own, Settings().AccountingNoteTemplate()));
  EXPECT_NE(ownMarkup.find("Biuro Rachunkowe Nowak"), std::string::npos);
  EXPECT_NE(ownMarkup.find("Miejsce wystawienia: Warszawa"), std::string::npos);
}

} // namespace
