// The paragraphs under an invoice's table: amount in words or the fund lines, payment mode, term,
// reservation of ownership and remarks, by kind and payment mode.
#include "core/base/layout_templates.h"
#include "core/data/crt_document.h"
#include "core/data/rr_invoice.h"
#include "core/markup/invoice_script.h"
#include "core/markup/testing/invoice_printing.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qmdataspace;

namespace {

// Renders whole documents and picks the paragraphs below the table out of the markup. Each test
// builds a document, applies one case and compares the texts in print order, so a missing, extra
// or reordered paragraph fails as well. Emphasis takes part in the comparison through the text's
// prefix.
class PaymentSummary : public tvx::print::testing::TPrintingTest {
protected:
  // The texts of the payment summary's paragraphs, "A: " before an emphasised one.
  std::vector<std::string> Paragraphs(const TBasicInvoice& document) {
    const TMarkupLines lines = tvx::print::testing::PrintMarkup(document);
    std::vector<std::string> texts;
    // The attribute order matters: a paragraph that opens with another attribute, as the currency
    // paragraph does with its margin, is passed over.
    const std::string start = "<p transparent=\"on\" ";
    for (const std::string& line : lines) {
      if (line.rfind(start, 0) != 0) continue;
      // Keeps what lies between the first '>' and the last closing tag. Entities are not decoded,
      // so the expected texts spell a line break as it stands in the markup.
      const std::string text = line.substr(line.find('>') + 1, line.rfind("</p>") - line.find('>') - 1);
      texts.push_back((line.find("fontbold=\"on\"") != std::string::npos ? "A: " : "") + text);
    }
    return texts;
  }
};

// The sample's gross: 246,00 at 23 % and 145,80 at 8 % make 391,80.
const std::string kAmount = "A: Do zapłaty: 391,80 zł&#13;&#10;Słownie: trzysta dziewięćdziesiąt jeden złotych 80/100";

TEST_F(PaymentSummary, ParagraphsByKindAndPaymentMode) {
  struct TCase {
    const char* Name;
    std::function<void(TRegularInvoice&)> Change;
    std::vector<std::string> Expected;
  };
  const TCase cases[] = {
      {"transfer, reservation, remarks",
       [](TRegularInvoice& i) {
         i.SaleData()->DelayedOwnershipTransfer.SetValue(true);
         i.Data()->Remarks.SetValue("Dostawa do magazynu nr 2");
       },
       {kAmount, "Sposób płatności: Płatność przelewem", "Termin płatności: 29-12-2026",
        "Własność towaru przechodzi na nabywcę z chwilą zapłaty całej należności.", "Uwagi: Dostawa do magazynu nr 2"}},
      {"no payment mode", [](TRegularInvoice& i) { i.PaymentTerms()->Mode.SetValue(pmSkip); }, {kAmount}},
      {"paid by transfer",
       [](TRegularInvoice& i) {
         // The reservation is switched on here too, yet neither it nor a term is expected once the
         // invoice is paid.
         i.PaymentTerms()->Mode.SetValue(pmPaidByTransfer);
         i.SaleData()->DelayedOwnershipTransfer.SetValue(true);
       },
       {kAmount, "Sposób płatności: Zapłacono przelewem"}},
      {"internal invoice",
       [](TRegularInvoice& i) {
         i.Data()->DocumentType.SetValue(ToNumber(dkInternalInvoice));
         // Remarks made of blanks alone must give no paragraph.
         i.Data()->Remarks.SetValue("   ");
       },
       {kAmount}},
  };
  for (const TCase& c : cases) {
    // A new invoice for each case keeps one case's changes out of the next.
    TRegularInvoice invoice;
    tvx::print::testing::FillSampleInvoice(invoice);
    c.Change(invoice);
    EXPECT_EQ(Paragraphs(invoice), c.Expected) << c.Name;
  }
}

TEST_F(PaymentSummary, FundLinesReplaceTheAmountOnAnRRInvoice) {
  struct TCase {
    bool Compensate;
    uint32_t Method;
    std::vector<std::string> Expected;
  };
  const TCase cases[] = {
      {false, fcmPerUnit, {"A: Do zapłaty: 214,00 zł&#13;&#10;Słownie: dwieście czternaście złotych 00/100"}},
      {true,
       fcmPerUnit,
       {"A: Wartość brutto: 214,00 zł&#13;&#10;Słownie: dwieście czternaście złotych 00/100",
        "Potrącono 1,00 zł (0,500 zł za jednostkę) na rzecz: Fundusz Promocji Mleka",
        "A: Do zapłaty: 213,00 zł&#13;&#10;Słownie: dwieście trzynaście złotych 00/100"}},
      {true,
       fcmNetPercent,
       {"A: Wartość brutto: 214,00 zł&#13;&#10;Słownie: dwieście czternaście złotych 00/100",
        "Potrącono 0,20 zł (0,1% wartości netto) na rzecz: Fundusz Promocji Mleka",
        "A: Do zapłaty: 213,80 zł&#13;&#10;Słownie: dwieście trzynaście złotych 80/100"}},
  };
  for (const TCase& c : cases) {
    TRRInvoice invoice;
    invoice.Data()->SerialNo.SetValue("RR/1/2026");
    invoice.Data()->BaseCurrency.SetValue(kHomeCurrencyId);
    invoice.InvoiceData()->CalcMode.SetValue(ToNumber(icmFromNet));
    TRRInvoiceData& rr = *invoice.RRData();
    rr.CompensateFund.SetValue(c.Compensate);
    rr.FundCompensationMethod.SetValue(c.Method);
    // Set in every case, but only the per-unit method uses it: 2 units at 0,50 take 1,00 off
    // 214,00.
    rr.FundPerUnitRate.SetValue(Currency::FromCents(50));
    rr.ApproximateFundAmount.SetValue(false);
    // Two units at 100,00 and 7 % give 200,00 net and 214,00 gross; 0,1 % of the net is the 0,20
    // of the percentage case.
    tvx::print::testing::AddLine(*invoice.RecordsList(), "Mleko", 10000, 7, 2);
    EXPECT_EQ(Paragraphs(invoice), c.Expected) << c.Compensate << " " << c.Method;
  }
}

TEST_F(PaymentSummary, CorrectingNoteGetsOnlyItsRemarks) {
  // The note has no lines and no payment data set, and no amount paragraph may appear for it.
  TCrtNote note;
  note.Data()->SerialNo.SetValue("NK/1/2026");
  note.Data()->Remarks.SetValue("Korekta nazwy nabywcy");
  EXPECT_EQ(Paragraphs(note), std::vector<std::string>{"Uwagi: Korekta nazwy nabywcy"});
}

} // namespace
