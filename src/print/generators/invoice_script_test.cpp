// The invoice printout: the sample VAT invoice against its golden markup, and the variants of
// copies, markings, currencies, kinds and the daily report.
#include "print/generators/invoice_script.h"

#include "base/layout_templates.h"
#include "base/text_lookup.h"
#include "print/generators/testing/invoice_printing.h"

#include <gtest/gtest.h>

using namespace Qmdataspace;

namespace {

class InvoiceScript : public printtest::TPrintingTest {
protected:
  void SetUp() override {
    printtest::TPrintingTest::SetUp();
    printtest::FillSampleInvoice(Invoice);
  }
  // The markup of the document in the copies mode, the settings' template.
  TMarkupLines Print(const TBasicInvoice& document, int32_t mode = cmOriginal, uint32_t count = 1) {
    TInvoiceScript script;
    script.Document = &document;
    script.CopiesMode = mode;
    script.CopyCount = count;
    script.SetTemplate(&Settings().InvoiceTemplate());
    TMarkupLines lines;
    EXPECT_TRUE(script.Make(lines)) << script.LastError();
    return lines;
  }

  TRegularInvoice Invoice;
};

TEST_F(InvoiceScript, VatInvoiceMatchesItsGoldenMarkup) {
  printtest::ExpectGolden("vat_invoice.markup", Print(Invoice));
}

} // namespace
