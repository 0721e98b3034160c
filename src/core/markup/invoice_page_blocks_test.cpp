// Which invoice blocks print for which document kind and template, and the kind-dependent lines
// of the heading and the dates block.
#include "core/base/layout_templates.h"
#include "core/data/cached_tables.h"
#include "core/data/crt_invoice.h"
#include "core/data/margin_invoice.h"
#include "core/data/receipt.h"
#include "core/data/rr_invoice.h"
#include "core/markup/invoice_script.h"
#include "core/markup/testing/invoice_printing.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qmdataspace;

namespace {

// The invoice generator bound to a document and a template without writing a page.
class TBoundScript : public TInvoiceScript {
public:
  // Prepare runs last, once document and template are both bound. The script keeps pointers to
  // them, so they must outlive it, and later changes to the document show in the next block it
  // makes.
  TBoundScript(const TBasicInvoice& document, const TInvoiceTemplate& t) {
    Document = &document;
    FDocument = &document;
    SetTemplate(&t);
    FTemplate = &t;
    TInvoiceScript::Prepare();
  }
  bool Prepare() override { return TInvoiceScript::Prepare(); }
  // Sets the marking directly, so a heading can be checked without going through the printing of
  // copies.
  void Mark(TPageMarking marking) { FMarking = marking; }
};

// The default branch serves several kinds with one class, such as VAT, pro forma and internal
// invoices. Writing DocumentType afterwards is what tells them apart, so a kind without its own
// class can be tested too.
std::unique_ptr<TBasicInvoice> DocumentOfKind(TDocumentKind kind) {
  std::unique_ptr<TBasicInvoice> document;
  switch (kind) {
  case dkRRInvoice: document = std::make_unique<TRRInvoice>(); break;
  case dkReceipt: document = std::make_unique<TReceipt>(); break;
  case dkCrtInvoice: document = std::make_unique<TCrtInvoice>(); break;
  case dkMarginInvoice: document = std::make_unique<TMarginInvoice>(); break;
  default: document = std::make_unique<TRegularInvoice>(); break;
  }
  document->Data()->DocumentType.SetValue(ToNumber(kind));
  return document;
}

class InvoicePageBlocks : public tvx::print::testing::TPrintingTest {};

// Both signature flags are switched together, which leaves the kind as the only reason for a
// difference between issuer and recipient.
TEST_F(InvoicePageBlocks, SignaturesPrintByKindAndTemplate) {
  struct TCase {
    TDocumentKind Kind;
    bool PrintFlags;
    bool Issuer, Recipient;
  };
  // With the flags off, a VAT invoice prints neither signature, an RR invoice both, a receipt only
  // the issuer's and a correction invoice only the recipient's. An internal invoice has no
  // recipient signature even with the flags on.
  const TCase cases[] = {
      {dkVatInvoice, true, true, true},       {dkVatInvoice, false, false, false},
      {dkInternalInvoice, true, true, false}, {dkInternalInvoice, false, false, false},
      {dkRRInvoice, false, true, true},       {dkReceipt, false, true, false},
      {dkCrtInvoice, false, false, true},     {dkReceipt, true, true, true},
  };
  for (const TCase& c : cases) {
    // A fresh template for each case keeps the flags of one row from reaching the next.
    TInvoiceTemplate t;
    t.FindItem(diIssuerSignature)->Print = c.PrintFlags;
    t.FindItem(diRecipientSignature)->Print = c.PrintFlags;
    const auto document = DocumentOfKind(c.Kind);
    TBoundScript script(*document, t);
    EXPECT_EQ(script.IsItemPrintable(diIssuerSignature), c.Issuer) << c.Kind << " " << c.PrintFlags;
    EXPECT_EQ(script.IsItemPrintable(diRecipientSignature), c.Recipient) << c.Kind << " " << c.PrintFlags;
    EXPECT_FALSE(script.IsItemPrintable(diNone));
    // The footer's Print flag is not touched here; IsItemPrintable answers true for types other
    // than diNone and the signatures without asking for it.
    EXPECT_TRUE(script.IsItemPrintable(diPageFooter));
  }
}

TEST_F(InvoicePageBlocks, LogoAndUndeterminedRecipientLeaveTheirCellsEmpty) {
  TInvoiceTemplate t;
  TRegularInvoice invoice;
  tvx::print::testing::FillSampleInvoice(invoice);
  // Positions are asked of the template, so the test does not depend on where the default layout
  // puts the logo and the recipient.
  const int logoX = t.FindItemMatrixX(diLogo), logoY = t.FindItemMatrixY(diLogo);
  const int recipientX = t.FindItemMatrixX(diRecipient), recipientY = t.FindItemMatrixY(diRecipient);
  struct TCase {
    bool LogoPrints, Undetermined;
  };
  // The first case is the baseline with both cells printed; each of the others changes one
  // condition, so a failure points to the logo or to the recipient.
  for (const TCase& c : {TCase{true, false}, TCase{false, false}, TCase{true, true}}) {
    // Template and invoice are shared by the cases, so both settings are written in each round and
    // nothing is left over from the previous one.
    t.FindItem(diLogo)->Print = c.LogoPrints;
    invoice.Data()->UndefinedRecipient.SetValue(c.Undetermined);
    TBoundScript script(invoice, t);
    EXPECT_EQ(script.IsCellPrintable(logoX, logoY), c.LogoPrints);
    EXPECT_EQ(script.IsCellPrintable(recipientX, recipientY), !c.Undetermined);
    // The row still prints by its other cell.
    EXPECT_TRUE(script.IsRowPrintable(recipientY));
    // The issuer's cell has no condition of its own and must stay printable in all three cases.
    EXPECT_TRUE(script.IsCellPrintable(t.FindItemMatrixX(diIssuer), t.FindItemMatrixY(diIssuer)));
  }
}

// Covers the three parts of the heading together: the title by kind, the reverse charge line and
// the marking with its duplicate form.
TEST_F(InvoicePageBlocks, HeadingLinesByKindFlagsAndMarking) {
  struct TCase {
    TDocumentKind Kind;
    bool ReverseCharge, Duplicate;
    TPageMarking Marking;
    const char* Text;
  };
  // "&#13;&#10;" is the escaped line break between heading lines. The reverse charge flag is set
  // on the internal invoice, the receipt and the margin invoice as well, whose texts show no such
  // line. The pmkUnmarked text ends in a break because an empty marking line is still added, while
  // pmkNone prints the same words as a page that is original and copy.
  const TCase cases[] = {
      {dkVatInvoice, true, false, pmkOriginal, "Faktura VAT nr X&#13;&#10;Odwrotne obciążenie&#13;&#10;ORYGINAŁ"},
      {dkProFormaInvoice, true, false, pmkCopy, "Faktura pro forma nr X&#13;&#10;Odwrotne obciążenie&#13;&#10;KOPIA"},
      {dkInternalInvoice, true, false, pmkCopy, "Faktura wewnętrzna nr X&#13;&#10;KOPIA"},
      {dkReceipt, true, true, pmkOriginalCopy, "Rachunek nr X&#13;&#10;DUPLIKAT ORYGINAŁU / KOPII"},
      {dkVatInvoice, false, true, pmkCopy, "Faktura VAT nr X&#13;&#10;DUPLIKAT KOPII"},
      {dkVatInvoice, false, false, pmkUnmarked, "Faktura VAT nr X&#13;&#10;"},
      {dkVatInvoice, false, false, pmkNone, "Faktura VAT nr X&#13;&#10;ORYGINAŁ / KOPIA"},
      {dkMarginInvoice, true, false, pmkOriginal,
       "Faktura VAT marża nr X&#13;&#10;procedura marży – dzieła sztuki&#13;&#10;ORYGINAŁ"},
  };
  TInvoiceTemplate t;
  for (const TCase& c : cases) {
    const auto document = DocumentOfKind(c.Kind);
    document->Data()->SerialNo.SetValue("X");
    document->Data()->Duplicate.SetValue(c.Duplicate);
    document->InvoiceData()->ReverseCharge.SetValue(c.ReverseCharge);
    // Only the margin invoice has a procedure; for the other kinds the cast gives null and the
    // step is skipped. Works of art selects the second title line expected in the table.
    if (auto* margin = dynamic_cast<TMarginInvoice*>(document.get()))
      margin->MarginData()->Procedure.SetValue(mprWorksOfArt);
    // Language 0 is the Polish one that the expected texts are written in; it has to be active
    // before the block looks its texts up.
    ASSERT_TRUE(ActivateDocLang(0));
    TBoundScript script(*document, t);
    // The block writes font settings into its opening tag, so the metrics are set before it is
    // made.
    script.SetMetrics();
    script.Mark(c.Marking);
    const std::string block = script.MakeDocHeaderBlock();
    // Cutting after the first '>' drops the opening tag, so the comparison covers the heading text
    // and not the font attributes.
    EXPECT_EQ(block.substr(block.find('>') + 1), std::string(c.Text) + "</text>") << c.Kind;
  }
}

// Each row differs from the plain VAT invoice by its kind or by one flag, which shows what that
// kind or flag adds or removes.
TEST_F(InvoicePageBlocks, DatesBlockLinesByKind) {
  struct TCase {
    TDocumentKind Kind;
    bool Exempt, Continuous;
    const char* Text;
  };
  // A doubled break marks the empty line after the dates; receipts and correction invoices go
  // without it. The continuous sale turns 01-12-2026 into "grudzień 2026", and the exempt invoice
  // loses its sale date but keeps the empty line.
  const TCase cases[] = {
      {dkVatInvoice, false, false,
       "Data wystawienia: 15-12-2026&#13;&#10;Data sprzedaży: 01-12-2026&#13;&#10;&#13;&#10;Umowa: U/1&#13;&#10;"
       "Miejsce wystawienia: Warszawa"},
      {dkVatInvoice, false, true,
       "Data wystawienia: 15-12-2026&#13;&#10;Data sprzedaży: grudzień 2026&#13;&#10;&#13;&#10;Umowa: U/1&#13;&#10;"
       "Miejsce wystawienia: Warszawa"},
      {dkVatInvoice, true, false,
       "Data wystawienia: 15-12-2026&#13;&#10;&#13;&#10;Umowa: U/1&#13;&#10;Miejsce wystawienia: Warszawa"},
      {dkInternalInvoice, false, false,
       "Data wystawienia: 15-12-2026&#13;&#10;Data sprzedaży: 01-12-2026&#13;&#10;&#13;&#10;Miejsce wystawienia: "
       "Warszawa"},
      {dkReceipt, false, false,
       "Data wystawienia: 15-12-2026&#13;&#10;Umowa: U/1&#13;&#10;Miejsce wystawienia: Warszawa"},
      {dkCrtInvoice, false, false, "Data wystawienia: 15-12-2026&#13;&#10;Miejsce wystawienia: Warszawa"},
  };
  TInvoiceTemplate t;
  for (const TCase& c : cases) {
    const auto document = DocumentOfKind(c.Kind);
    TBasicDocumentData& data = *document->Data();
    data.DateOfIssue.SetValue(EncodeDate(2026, 12, 15));
    // The agreement is set for each kind, so its absence from the internal and the correction
    // invoice comes from the kind and not from missing data.
    data.Agreement.SetValue("U/1");
    document->InvoiceData()->Exempted.SetValue(c.Exempt);
    // A document that is not a sale has no sale data to fill, so the cast result decides whether
    // these dates are set.
    if (auto* sale = dynamic_cast<TSaleDocument*>(document.get())) {
      sale->SaleData()->DateOfSale.SetValue(EncodeDate(2026, 12, 1));
      sale->SaleData()->ContinuousSale.SetValue(c.Continuous);
    }
    ASSERT_TRUE(ActivateDocLang(0));
    TBoundScript script(*document, t);
    EXPECT_EQ(script.MakeDateLocationBlock(), "<text>" + std::string(c.Text) + "</text>") << c.Kind;
  }
}

TEST_F(InvoicePageBlocks, RRInvoiceNamesItsPurchaseDateAsItsWindowDoesInEveryPrintLanguage) {
  struct TCase {
    uint32_t Language;
    const char* Named;
    const char* SaleDate;
  };
  // Each row pairs the wording an RR invoice must use with the sale date wording of the same
  // language that must not appear. Only the Polish row also checks the date itself.
  const TCase cases[] = {{0, "Data nabycia: 01-12-2026", "sprzedaży"},
                         {1, "Date of purchase: ", "Date of sale"},
                         {2, "Erwerbsdatum: ", "Verkaufsdatum"}};
  TInvoiceTemplate t;
  const auto document = DocumentOfKind(dkRRInvoice);
  document->Data()->DateOfIssue.SetValue(EncodeDate(2026, 12, 15));
  // The cast is to a reference, so a document of the wrong class would throw here and fail the
  // test instead of being skipped.
  dynamic_cast<TSaleDocument&>(*document).SaleData()->DateOfSale.SetValue(EncodeDate(2026, 12, 1));
  for (const TCase& c : cases) {
    ASSERT_TRUE(ActivateDocLang(c.Language));
    // The script is made anew after each language change, while the document and its dates stay
    // the same.
    TBoundScript script(*document, t);
    const std::string block = script.MakeDateLocationBlock();
    EXPECT_NE(block.find(c.Named), std::string::npos) << block;
    EXPECT_EQ(block.find(c.SaleDate), std::string::npos) << block;
  }
  // The active language is not tied to the script, so language 0 is put back for the tests that
  // run afterwards.
  ASSERT_TRUE(ActivateDocLang(0));
}

// The comparison is of the whole result, so a signature line, caption or surrounding table would
// make it fail.
TEST_F(InvoicePageBlocks, IssuerSignatureAsImageIsTheImageAlone) {
  TInvoiceTemplate t;
  TDocumentTemplateItem& signature = *t.FindItem(diIssuerSignature);
  signature.PrintAsImage = true;
  // The values appear in the expected tag as a width of 50 mm and a height of 20 mm, and quality 0
  // gives the "fast" scaling. The alignment to the right comes from the template item, not from
  // the image.
  signature.Image() = TDocumentImage{"podpis.png", 50, 20, 0, true};
  TRegularInvoice invoice;
  tvx::print::testing::FillSampleInvoice(invoice);
  TBoundScript script(invoice, t);
  script.SetMetrics();
  EXPECT_EQ(script.MakeIssuerSignatureBlock(),
            "<img src=\"podpis.png\" width=\"50mm\" height=\"20mm\" scaling=\"fast\" align=\"right\"/>");
}

TEST_F(InvoicePageBlocks, ActualPayerReceiverAndIssuersInUse) {
  TRegularInvoice invoice;
  tvx::print::testing::FillSampleInvoice(invoice);
  TActualRecipientsList& recipients = *invoice.Purchaser()->ActualRecipients();
  TActualRecipient& payer = *recipients.PayerOrNew();
  // Use decides whether the payer prints; the receiver below has a name but no such mark and stays
  // empty.
  payer.Use.SetValue(true);
  payer.Customer()->Name.SetValue("Centrala Zielińscy");
  payer.Customer()->Address.SetValue("ul. Długa 1");
  // A tax id of blanks only must count as none: the expected payer text ends with the address and
  // has no NIP line.
  payer.Customer()->Nip.SetValue(" ");
  TActualRecipient& receiver = *recipients.ReceiverOrNew();
  receiver.Customer()->Name.SetValue("Magazyn"); // not in use
  // The actual issuers are switched on for the whole document here, not one by one as the
  // recipients are.
  invoice.Data()->UseActualIssuers.SetValue(true);
  auto& issuer = *dynamic_cast<TActualIssuer*>(invoice.ActualIssuers()->AddNew());
  issuer.Customer()->Name.SetValue("Jan Nowak");
  issuer.Customer()->Nip.SetValue("111-222-33-44");
  TInvoiceTemplate t;
  ASSERT_TRUE(ActivateDocLang(0));
  TBoundScript script(invoice, t);
  std::string payerText, receiverText, issuers;
  script.MakeActualPayerReceiverStr(payerText, receiverText);
  script.MakeActualIssuerStr(issuers);
  // Both texts begin with a line break, and the issuers are numbered even when there is only one.
  // The recipient block below carries that leading break into its paragraph, as "&#13;&#10;"
  // before the name.
  EXPECT_EQ(payerText, "\r\nCentrala Zielińscy\r\nul. Długa 1");
  EXPECT_EQ(receiverText, "");
  EXPECT_EQ(issuers, "\r\n1. Jan Nowak\r\nNIP: 111-222-33-44");
  EXPECT_NE(
      script.MakeRecipientBlock().find(">Płatnik</p><text>&#13;&#10;Centrala Zielińscy&#13;&#10;ul. Długa 1</text>"),
      std::string::npos);
  EXPECT_NE(script.MakeIssuerBlock().find(">Faktyczni wystawcy</p>"), std::string::npos);
  // A receipt has no actual issuers; an internal invoice no payer.
  invoice.Data()->DocumentType.SetValue(ToNumber(dkInternalInvoice));
  // Cleared so that the check sees only what the second call writes. The same script is used
  // again, because it reads the kind from the bound document.
  payerText.clear();
  script.MakeActualPayerReceiverStr(payerText, receiverText);
  EXPECT_EQ(payerText, "");
}

// Checks that the two blocks take their parties from who prints the invoice, and that the form,
// short or detailed, belongs to the block and not to the party.
TEST_F(InvoicePageBlocks, RRInvoicePartiesFollowWhoPrints) {
  TRRInvoice invoice;
  invoice.Seller()->Name.SetValue("Skup Mleka");
  invoice.Seller()->Address.SetValue("ul. Mleczna 1");
  invoice.Purchaser()->Name.SetValue("Jan Rolnik");
  invoice.Purchaser()->Address.SetValue("Wola 7");
  invoice.Purchaser()->Phone.SetValue("600 000 000");
  // The identity number appears in the detailed recipient block, while the phone set above must
  // not be printed there.
  invoice.Purchaser()->IdNo.SetValue("ABC123");
  TInvoiceTemplate t;
  ASSERT_TRUE(ActivateDocLang(0));
  TBoundScript script(invoice, t);
  // Printed by the buyer (0): the issuer block holds the document's issuer party, short.
  EXPECT_NE(script.MakeIssuerBlock().find(">Nabywca</p><text>Skup Mleka&#13;&#10;ul. Mleczna 1</text>"),
            std::string::npos)
      << script.MakeIssuerBlock();
  const std::string recipient = script.MakeRecipientBlock();
  EXPECT_NE(recipient.find(
                ">Dostawca (rolnik ryczałtowy)</p><text>Jan Rolnik&#13;&#10;Wola 7&#13;&#10;Dowód osobisty: ABC123"),
            std::string::npos)
      << recipient;
  EXPECT_EQ(recipient.find("600 000 000"), std::string::npos);
  // Printed by the supplier: the parties change places.
  invoice.Data()->PrintedBy.SetValue(1);
  // The closing tag right after the address shows the short form: the supplier's identity number
  // is gone now that he stands in the issuer block. The parties are looked up on each call, so no
  // new script is needed.
  EXPECT_NE(script.MakeIssuerBlock().find("<text>Jan Rolnik&#13;&#10;Wola 7</text>"), std::string::npos)
      << script.MakeIssuerBlock();
  // The match stops after the address because the detailed form may add further lines there.
  EXPECT_NE(script.MakeRecipientBlock().find("<text>Skup Mleka&#13;&#10;ul. Mleczna 1"), std::string::npos);
}

TEST_F(InvoicePageBlocks, CurrencyParagraphNamesTheRateEitherWay) {
  TRegularInvoice invoice;
  tvx::print::testing::FillSampleInvoice(invoice);
  TBasicDocumentData& data = *invoice.Data();
  data.RecalcBetweenCurrencies.SetValue(true);
  data.RecalcCurrency.SetValue(CurrencyIdByIsoCode("EUR"));
  data.ExchangeRate.SetValue(4.28754);
  data.Denominator.SetValue(1);
  // Prints the whole invoice in the given language and returns the text of the first line that
  // starts with the margin paragraph, or an empty string if there is none. For <p
  // margin-bottom="x">AB</p> the first '>' is at 20 and the closing tag at 23, so 23 - 20 - 1 = 2
  // characters are taken.
  const auto paragraph = [&invoice](int32_t language) {
    invoice.Data()->Language.SetValue(language);
    for (const std::string& line : tvx::print::testing::PrintMarkup(invoice))
      if (line.rfind("<p margin-bottom", 0) == 0)
        return line.substr(line.find('>') + 1, line.find("</p>") - line.find('>') - 1);
    return std::string();
  };
  // 4.28754 is shown with four decimals as 4.2875, and the language chooses the decimal sign; the
  // 1 after the colon is the denominator.
  EXPECT_EQ(paragraph(0), "Kurs wymiany PLN na EUR: 4,2875 : 1");
  EXPECT_EQ(paragraph(1), "PLN EXCHANGE RATE TO EUR: 4.2875 : 1");
  data.RecalcBetweenCurrencies.SetValue(false);
  // With the recalculation off and the base currency untouched there is no paragraph; a base
  // currency of EUR then brings one that names the currency without a rate.
  EXPECT_EQ(paragraph(0), "");
  data.BaseCurrency.SetValue(CurrencyIdByIsoCode("EUR"));
  EXPECT_EQ(paragraph(2), "WÄHRUNG: EUR");
}

} // namespace
