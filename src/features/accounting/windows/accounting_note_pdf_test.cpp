// The accounting note's printout through the print pipeline: a vector PDF whose text holds the
// number, the headings, the titles, the totals and the amounts in words, on both pages.
#include "core/basics/testing/run_tool.h"
#include "core/data/accounting_note.h"
#include "core/data/customer.h"
#include "core/data/payment_terms.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/markup/testing/other_documents.h"
#include "features/accounting/rules/accounting_note_rules.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/print/pipeline/print_pipeline.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace Qmdataspace;

namespace {

// Runs each test of this suite on top of the shared printing fixture, adding the application
// object that fixture does not create here.
class AccountingNotePdf : public tvx::print::testing::TPrintingTest {
protected:
  void SetUp() override {
    // Qt needs its application object before widgets or fonts are used, so this precedes the base
    // set-up.
    tvx::kit::testing::EnsureApplication();
    tvx::print::testing::TPrintingTest::SetUp();
  }
};

TEST_F(AccountingNotePdf, HoldsNumberTitlesTotalsAndWordsOnBothPages) {
  TAccountingNote note;
  tvx::print::testing::FillHeader(note, "NK/4/2026");
  note.PaymentTerms()->Mode.SetValue(pmCompensation);
  auto& record = *dynamic_cast<TAccountingNoteRecord*>(note.Records()->AddNew());
  record.Title.SetValue("Refaktura za energię");
  // 39180 cents are 391.80, which the text below must show both as "391,80" and spelled out in
  // words.
  record.Debit.SetValue(Currency::FromCents(39180));
  const std::vector<std::string> lines = tvx::accounting::NoteMarkup(note, {3, 1});
  ASSERT_FALSE(lines.empty());

  QTemporaryDir folder;
  const std::string path = folder.filePath("note.pdf").toStdString();
  TPDFParams params;
  InitPDFParams(params);
  ASSERT_TRUE(SaveDocumentToPDF(lines, path, params, /*showProgress=*/false)) << LastPrintError();
  // The single quotes keep the path one argument of the command, and the closing "-" makes
  // pdftotext write to standard output instead of a file.
  const std::string text = RunTool("pdftotext -layout '" + path + "' -");
  // Each search starts where the last match ended, so the parts must come in this order. The
  // number heading is listed twice: its second entry can match only after the signature line,
  // which is how the copy's page is told from the original's.
  std::size_t at = 0;
  for (const char* part :
       {"NOTA KSIĘGOWA nr NK/4/2026", "ORYGINAŁ", "WYSTAWCA", "ADRESAT", "Tytułem", "Obciążyliśmy", "Uznaliśmy",
        "Refaktura za energię", "391,80", "Razem", "trzysta dziewięćdziesiąt jeden złotych 80/100",
        "Sposób rozliczenia: Potrącenie", "wystawca (podpis)", "NOTA KSIĘGOWA nr NK/4/2026", "KOPIA"}) {
    const std::size_t found = text.find(part, at);
    ASSERT_NE(found, std::string::npos) << part << " after byte " << at << " of:\n" << text;
    at = found + std::string(part).size();
  }
}

} // namespace
