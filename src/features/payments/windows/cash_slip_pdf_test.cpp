// The cash slip's printout through the print pipeline: a vector PDF whose text holds the heading,
// both markings and the amount in Polish words.
#include "core/base/settings.h"
#include "core/basics/testing/run_tool.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/notemarkup/payment_doc_script.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/print/pipeline/print_pipeline.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace Qmdataspace;

namespace {

// Builds one cash-in slip in memory, turns it into markup lines with the settings' template, saves
// these as a PDF and reads the file back as text. Searching the extracted text instead of the
// markup shows that the words come through the whole pipeline as real text and not as a picture.
class CashSlipPdf : public tvx::print::testing::TPrintingTest {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    tvx::print::testing::TPrintingTest::SetUp();
  }
};

TEST_F(CashSlipPdf, HoldsTheHeadingBothHalvesAndTheAmountInWords) {
  TPaymentReceipt slip;
  slip.Data()->DocumentType.SetValue(ToNumber(dkCashInSlip));
  slip.Data()->SerialNo.SetValue("KP/3/2026");
  slip.Data()->DateOfIssue.SetValue(EncodeDate(2026, 12, 15));
  slip.SetRemitter("Hurtownia Zielińscy");
  slip.SetRecipient("Biuro Rachunkowe Nowak");
  // 39180 hundredths are 391.80, so the printout has to spell out 391 and give the rest as 80/100.
  slip.SetAmount(Currency::FromCents(39180));
  slip.SetCurrency(kHomeCurrencyId);
  TPaymentReceiptScript script;
  script.FDocument = &slip;
  script.SetTemplate(&Settings().InvoiceTemplate());
  TMarkupLines lines;
  ASSERT_TRUE(script.Make(lines));

  QTemporaryDir folder;
  const std::string path = folder.filePath("slip.pdf").toStdString();
  TPDFParams params;
  InitPDFParams(params);
  ASSERT_TRUE(SaveDocumentToPDF(lines, path, params, /*showProgress=*/false)) << LastPrintError();
  const std::string text = RunTool("pdftotext -layout '" + path + "' -");
  // Each search starts where the previous match ended, so the parts must appear in this order. The
  // heading and the amount are listed twice, and the second of each counts only if it stands after
  // the first half.
  std::size_t at = 0;
  for (const char* part :
       {"Dowód wpłaty nr KP/3/2026", "ORYGINAŁ", "trzysta dziewięćdziesiąt jeden złotych 80/100", "podpis kasjera",
        "Dowód wpłaty nr KP/3/2026", "KOPIA", "trzysta dziewięćdziesiąt jeden złotych 80/100"}) {
    const std::size_t found = text.find(part, at);
    ASSERT_NE(found, std::string::npos) << part << " after byte " << at << " of:\n" << text;
    at = found + std::string(part).size();
  }
}

} // namespace
