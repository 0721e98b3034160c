// Under the body of an invoice page: the correcting note's body and the payment summary (amount
// in words or the fund lines, the 0 % amount, payment mode and term, correction total, remarks).
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/data/amount_texts.h"
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/margin_invoice.h"
#include "core/data/payment_terms.h"
#include "core/data/rr_invoice.h"
#include "core/data/sale_document.h"
#include "core/markup/generator_helpers.h"
#include "core/markup/invoice_script.h"

using namespace Qmdataspace;

namespace {

// The fund index runs from 0 to this.
constexpr uint32_t kLastFund = 8;

// Name, address and tax id lines of a party under "Commons" keys of the role ("Drawer" or
// "Recipient"), each written even when empty.
std::string CorrectedPartyText(const TCustomer* party, const std::string& role) {
  // The key is role and part joined, for example "Drawer" and "VatID" give "DrawerVatID". A null
  // party passes empty values, so the three lines keep their places.
  const auto line = [&](const char* part, const std::string& value) {
    return GTL_LngStrW("Commons", role + part, value);
  };
  return line("Name", party ? party->Name.Value() : std::string()) + "\r\n" +
         line("Address", party ? party->Address.Value() : std::string()) + "\r\n" +
         line("VatID", party ? party->Nip.Value() : std::string());
}

} // namespace

// Emphasis means the outer header font; the margin is the same either way. The text is escaped
// here, so callers pass it plain.
void TInvoiceScript::AppendParagraph(const std::string& text, bool emphasised) {
  Append("<p transparent=\"on\" " + (emphasised ? FOuterHeaderFontStr + " " : std::string()) +
         FInterlineMarginBottomStr + ">" + StrForRender(text) + "</p>");
}

// Writes one table in several Append calls, so their order is the order of the markup: the
// reference to the corrected document, its two parties, then the wrong and the right content side
// by side. FCrtNote and its correction data must be present.
void TInvoiceScript::GenerateCorrectingNoteBody() {
  const std::string heading = "<p " + FOuterHeaderFontStr + " " + FInterlineMarginBottomStr + ">";
  const auto caption = [&](const char* key) { return heading + StrForRender(Lng(key)) + "</p>"; };
  const TCrtDocumentData& corrected = *FCrtNote->CorrectionData();
  Append("<table transparent=\"on\" cellpadding-bottom=\"" + Shortest(FTemplate->DocumentSpacing().VertSpacing) +
         "ln\"><columns><col width=\"50%\" /><col width=\"50%\" /></columns>");
  std::string reference = StrForRender(Lng("ReSequentialNo", corrected.SerialNo.Value())) + "\r\n" +
                          StrForRender(Lng("ReIssueDate", DateToStrLng(corrected.DateOfIssue.Value(), false)));
  // An exempt document leaves out the transaction date, just as MakeDateLocationBlock does for its
  // own.
  if (!Document->InvoiceData()->Exempted.Value())
    reference += "\r\n" + StrForRender(Lng("ReTransactionDate", DateToStrLng(corrected.DateOfSale.Value(),
                                                                             corrected.ContinuousSale.Value())));
  Append("<trow><tcell colspan=\"2\">" + caption("RefersTo") + "<text>" + reference + "</text>");
  Append("</tcell></trow>");
  // Half a centimetre of padding on the inner side of each cell keeps the two columns apart; the
  // content row below repeats it so the columns line up.
  Append("<trow><tcell padding-right=\"0.5cm\">" + caption("Seller") + "<text>" +
         StrForRender(CorrectedPartyText(FCrtNote->CorrectedSeller(), "Drawer")) +
         "</text></tcell><tcell padding-left=\"0.5cm\">" + caption("Purchaser") + "<text>" +
         StrForRender(CorrectedPartyText(FCrtNote->CorrectedPurchaser(), "Recipient")) + "</text></tcell></trow>");
  // Either text may be absent; its cell is still written with an empty paragraph, which keeps the
  // row at two cells.
  const TTextProperty* incorrect = FCrtNote->IncorrectContent();
  const TTextProperty* correct = FCrtNote->CorrectedContent();
  Append("<trow cellpadding-bottom=\"0mm\"><tcell padding-right=\"0.5cm\">" + caption("IncorrectContent") + "<p>" +
         StrForRender(incorrect ? incorrect->Value() : std::string()) + "</p></tcell><tcell padding-left=\"0.5cm\">" +
         caption("CorrectContent") + "<p>" + StrForRender(correct ? correct->Value() : std::string()) +
         "</p></tcell></trow>");
  Append("</table>");
}

// Sale documents and correction invoices have separate branches, and a document that is neither
// prints only its remarks. Paragraphs appear in the order they are appended.
void TInvoiceScript::GeneratePaymentSummary() {
  const TBasicDocumentData& data = *Document->Data();
  const TDocumentKind kind = DocumentKind();
  const std::string section = GetLangSection(kind);
  const uint32_t currency = data.BaseCurrency.Value();
  const auto amount = [currency](Currency value) { return FormatAmount(value, currency, /*useSign=*/true, 2); };
  // Fills a text of the kind's own section with two arguments, the amount in figures and then in
  // words, both in the base currency.
  const auto inWords = [&](const char* key, Currency value) {
    return GTL_LngStrW(section, key, GTL_StrArgsW(amount(value), AmountToWords(value, currency)), 2);
  };
  if (FSaleDocument) {
    const TRRInvoiceData* rr = FRRInvoice ? FRRInvoice->RRData() : nullptr;
    const Currency gross = Document->GrossValue();
    // All three conditions are needed for the fund lines. An RR invoice with compensation switched
    // on but a fund amount of zero falls back to the plain amount in words.
    if (rr && rr->CompensateFund.Value() && FRRInvoice->FundAmount() > Currency()) {
      const Currency fund = FRRInvoice->FundAmount();
      const uint32_t index = rr->Fund.Value();
      // Index 8 is still looked up; from 9 on the name is left empty and the declaration prints
      // without it.
      const std::string fundName = index <= kLastFund ? GTL_GetListItemW2(section, "Funds", index) : std::string();
      AppendParagraph(inWords("FundTotalGross", gross), /*emphasised=*/true);
      // The two methods use different texts: one states the rate per unit with three decimals, the
      // other a percentage. The stored share is multiplied by 100 first, so 0.001 is passed on as
      // 0.1.
      if (rr->FundCompensationMethod.Value() == fcmPerUnit)
        AppendParagraph(
            GTL_LngStrW(
                section, "FundDeclaration2",
                GTL_StrArgsW(amount(fund), FormatAmount(rr->FundPerUnitRate.Value(), currency, true, 3), fundName), 3),
            /*emphasised=*/false);
      else
        AppendParagraph(
            GTL_LngStrW(
                section, "FundDeclaration1",
                GTL_StrArgsW(amount(fund), TaxRateToText(rr->FundNetPercent.Value() * 100, false, true), fundName), 3),
            /*emphasised=*/false);
      // The gross total was printed before the declaration; this closes the fund lines with the
      // amount that remains due.
      AppendParagraph(inWords("FundPayableAmount", FRRInvoice->AmountDue()), /*emphasised=*/true);
    } else {
      AppendParagraph(inWords("AmountInWords", gross), /*emphasised=*/true);
    }
    // Testing the kind first is what allows FMarginInvoice to be used without a null check of its
    // own.
    if (kind == dkMarginInvoice && FMarginInvoice->MarginData() &&
        FMarginInvoice->MarginData()->ShowNilRateAmount.Value()) {
      const Currency nil = FMarginInvoice->RecordsList()->NilRateValue();
      // A zero amount prints nothing even when the option is on; a negative one does print.
      if (nil != Currency())
        AppendParagraph(
            GTL_LngStrW("Margin", "NilRateAmount", GTL_StrArgsW(amount(nil), AmountToWords(nil, currency)), 2),
            /*emphasised=*/false);
    }
    const TPaymentTerms* terms = FSaleDocument->PaymentTerms();
    // Internal invoices carry no payment lines, nor do documents without terms or with the mode
    // pmSkip.
    if (kind != dkInternalInvoice && terms && terms->Mode.Value() != pmSkip) {
      const uint32_t mode = terms->Mode.Value();
      AppendParagraph(Lng("ModeOfPayment", PaymentModeName(mode, -1)), /*emphasised=*/false);
      // Only cash and transfer have a payment term to state. The ownership clause sits inside this
      // branch, so with other modes it is not printed even if its flag is set.
      if (mode == pmCash || mode == pmTransfer) {
        // The term is counted from the issue date, and the setting decides how it is worded.
        AppendParagraph(Lng("PaymentMaturity",
                            terms->PaymentDateToWords(data.DateOfIssue.Value(), Settings().PaymentTimingAsDate())),
                        /*emphasised=*/false);
        if (FSaleDocument->SaleData()->DelayedOwnershipTransfer.Value())
          AppendParagraph(Lng("DelayedOwnership"), /*emphasised=*/false);
      }
    }
  } else if (FCrtInvoice) {
    // A correction states the difference in words, not a full total, and then how it is settled;
    // without correction data the settlement line is printed with an empty value.
    AppendParagraph(inWords("TotalDiffInWords", Document->GrossValue()), /*emphasised=*/true);
    AppendParagraph(Lng("SettlementMode", FCrtInvoice->CrtData() ? FCrtInvoice->CrtData()->Settlement.Value() : ""),
                    /*emphasised=*/false);
  }
  // Outside both branches, so remarks close the summary for each kind that has them.
  if (!data.Remarks.IsBlank()) AppendParagraph(Lng("Remarks", data.Remarks.Value()), /*emphasised=*/false);
}
