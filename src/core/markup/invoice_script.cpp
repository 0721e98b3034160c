// The invoice family's printout: preparation, copies and pages, the currency paragraph and the
// daily report's own page.
#include "core/markup/invoice_script.h"

#include "core/base/languages.h"
#include "core/base/layout_templates.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/data/amount_texts.h"
#include "core/data/cached_tables.h"
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/daily_report.h"
#include "core/data/document_kinds.h"
#include "core/data/margin_invoice.h"
#include "core/data/receipt.h"
#include "core/data/regular_invoice.h"
#include "core/data/rr_invoice.h"
#include "core/markup/generator_helpers.h"
#include "core/markup/party_blocks.h"

#include <algorithm>

using namespace Qmdataspace;

namespace {

// Prints one document into the caller's markup lines: the checks come first, then a header, the
// pages of the copies mode and a footer. Document and the template must be set before Make.
// Prepare casts Document to the typed pointers, and the page body picks one of them by the
// document's kind, so the check that kind and class agree is what keeps those pointers from being
// null. The page's marking is shared state that is set before the page's blocks are built. The
// daily report goes its own way, with its own upper and lower rows and a single page.
struct TKindSection {
  TDocumentKind Kind;
  const char* Section;
};
// A new kind needs its row here: GetLangSection returns an empty section name for a kind it does
// not find, and Lng looks its texts up by that name.
constexpr TKindSection kKindSections[] = {
    {dkVatInvoice, "VAT"},          {dkVatInvoiceMP, "VATMP"},       {dkRRInvoice, "VATRR"},
    {dkCrtNote, "CRTNOTE"},         {dkCrtInvoice, "CRTINVOICE"},    {dkProFormaInvoice, "PROFORMA"},
    {dkReceipt, "RECEIPT"},         {dkInternalInvoice, "INTERNAL"}, {dkMarginInvoice, "MARGIN"},
    {dkDailyReport, "DAILYREPORT"},
};

// These four kinds share TRegularInvoice and must match the first cases of the switch in
// GeneratePage. A kind added only here would pass the check and then print a page without a table.
bool IsRegularInvoiceKind(TDocumentKind kind) {
  return kind == dkVatInvoice || kind == dkVatInvoiceMP || kind == dkProFormaInvoice || kind == dkInternalInvoice;
}

} // namespace

void TInvoiceScript::SetTemplate(const TInvoiceTemplate* invoiceTemplate) {
  // Only the pointer is kept, so the template must live until the last Make that uses it.
  FInvoiceTemplate = invoiceTemplate;
  FPlaceOfIssue = Settings().PlaceOfIssue();
}

bool TInvoiceScript::Make(TMarkupLines& output) {
  FLastError.clear();
  FTemplate = FInvoiceTemplate;
  FDocument = Document;
  // The document's data is dereferenced without further checks from here on, so a missing part is
  // refused at once.
  if (!FTemplate || !Document || !Document->Data()) {
    FLastError = "No document or no layout template to print";
    return false;
  }
  // Stands before the output is cleared, which is what leaves the caller's lines as they were when
  // printing is refused.
  if (!Prepare()) return false;
  output.clear();
  FOutput = &output;
  SetMetrics();
  FTitle = Document->Data()->SerialNo.Value();
  // Must be created before the document's language is activated and live to the end of the method.
  // The GUI language comes back when it goes out of scope, also when a block throws.
  const TGuiLanguageBack guiLanguageBack;
  ActivateDocLang(static_cast<int32_t>(Document->Data()->Language.Value()));
  GenerateHeader();
  GenerateCopies();
  GenerateFooter();
  return true;
}

std::string TInvoiceScript::GetLangSection(TDocumentKind kind) const {
  for (const TKindSection& k : kKindSections)
    if (k.Kind == kind) return k.Section;
  return {};
}

// The kind is a value in the document while the class is fixed, so the two can disagree. Each kind
// is paired with the pointer its page body dereferences; a null pointer there means a refusal with
// the kind's number in the error.
bool TInvoiceScript::DocumentPrintable() {
  const TDocumentKind kind = DocumentKind();
  const bool agrees = (IsRegularInvoiceKind(kind) && FRegularInvoice) || (kind == dkRRInvoice && FRRInvoice) ||
                      (kind == dkCrtNote && FCrtNote) || (kind == dkCrtInvoice && FCrtInvoice) ||
                      (kind == dkReceipt && FReceipt) || (kind == dkMarginInvoice && FMarginInvoice) ||
                      (kind == dkDailyReport && FDailyReport);
  if (!agrees) {
    FLastError = "The document's kind " + std::to_string(ToNumber(kind)) + " is not one its class prints";
    return false;
  }
  return true;
}

bool TInvoiceScript::Prepare() {
  if (!IsPaperA5()) {
    FLastError = "The printer's sheet is smaller than A5";
    return false;
  }
  // A cast to a class the document does not have gives null. All the pointers are assigned anew on
  // each call, so none is left over from a document printed earlier by the same script.
  FRegularInvoice = dynamic_cast<const TRegularInvoice*>(Document);
  FRRInvoice = dynamic_cast<const TRRInvoice*>(Document);
  FDailyReport = dynamic_cast<const TDailyReport*>(Document);
  FReceipt = dynamic_cast<const TReceipt*>(Document);
  FMarginInvoice = dynamic_cast<const TMarginInvoice*>(Document);
  FCrtInvoice = dynamic_cast<const TCrtInvoice*>(Document);
  FCrtNote = dynamic_cast<const TCrtNote*>(Document);
  FSaleDocument = dynamic_cast<const TSaleDocument*>(Document);
  // Needs the casts above, and stops before the inherited preparation runs for a document that
  // will not be printed.
  if (!DocumentPrintable()) return false;
  return TInvoiceLikeScript::Prepare();
}

void TInvoiceScript::GenerateCopies() {
  // Overrides the caller's choice in the member itself, so CopyCount has no effect on a daily
  // report.
  if (DocumentKind() == dkDailyReport) CopiesMode = cmOriginal;
  const auto twoPages = [this](TPageMarking marking) {
    GeneratePage(marking);
    Append(kMarkupPageBreak);
    GeneratePage(marking);
  };
  switch (CopiesMode) {
  case cmOriginal: GeneratePage(pmkOriginal); return;
  case cmCopy: GeneratePage(pmkCopy); return;
  case cmOriginalCopy: GeneratePage(pmkOriginalCopy); return;
  case cmUnmarked: GeneratePage(pmkUnmarked); return;
  case cmOriginalAndCopies: {
    // The windows' copy counter starts at 1: a count below it still gives one copy.
    const uint32_t copies = std::max<uint32_t>(CopyCount, 1);
    GeneratePage(pmkOriginal);
    // The page break goes before each copy, so none trails after the last page: a count of 2 gives
    // three pages and two breaks.
    for (uint32_t i = 1; i <= copies; ++i) {
      Append(kMarkupPageBreak);
      GeneratePage(pmkCopy);
    }
    return;
  }
  case cmOriginalCopyTwice: twoPages(pmkOriginalCopy); return;
  default: twoPages(pmkUnmarked); return;
  }
}

void TInvoiceScript::GeneratePage(TPageMarking marking) {
  // Set first because the page marks and the header are built for this marking.
  FMarking = marking;
  Append(MakePageMarks(PageIdentity()));
  GenerateUpperRows();
  // The pointers are used unchecked here, because DocumentPrintable has already matched the kind
  // with its class.
  switch (DocumentKind()) {
  case dkVatInvoice:
  case dkVatInvoiceMP:
  case dkProFormaInvoice:
  case dkInternalInvoice:
    if (Document->InvoiceData()->Exempted.Value())
      GenerateExemptItemsTable(*FRegularInvoice->RecordsList());
    else
      GenerateVatItemsTable(*FRegularInvoice->RecordsList());
    break;
  case dkRRInvoice: GenerateVatItemsTable(*FRRInvoice->RecordsList()); break;
  case dkCrtNote: GenerateCorrectingNoteBody(); break;
  case dkCrtInvoice:
    GenerateCorrectionItemsTable(*FCrtInvoice->Records(), Document->InvoiceData()->Simplified.Value(),
                                 Document->InvoiceData()->Exempted.Value());
    break;
  case dkReceipt: GenerateReceiptItemsTable(*FReceipt->RecordsList()); break;
  case dkMarginInvoice: GenerateMarginItemsTable(*FMarginInvoice->RecordsList()); break;
  case dkDailyReport: GenerateDailyReportTotals(); break;
  default: break;
  }
  // The totals, the payment and the signatures go to a next page only with the table's last rows.
  Append(kMarkupKeepWithTable);
  GeneratePaymentSummary();
  GenerateLowerRows();
  Append("</div>");
}

// The currency paragraph belongs to this path, so a detailed daily report gets it too, while the
// report with totals only does not call it.
void TInvoiceScript::GenerateVatItemsTable(const TRegularInvoiceRecordsListBase& lines) {
  GenerateCurrencyBlock();
  GenerateItemsTable(lines, /*isInvoice=*/true, Document->InvoiceData()->Simplified.Value());
}

TCalcMode TInvoiceScript::GetCalculationMode() const { return InvoiceCalcMode(Document); }

uint32_t TInvoiceScript::GetDiscountType() const {
  // A document without an invoice part counts as having discount type 0.
  const TBasicInvoiceData* part = InvoicePartOf(Document);
  return part ? part->DiscountType.Value() : 0;
}

// An empty text gets no leading break, but an empty line added to a text that has content still
// adds one.
void TInvoiceScript::AppendLine(std::string& text, const std::string& line) const {
  if (text.empty())
    text = line;
  else
    text += "\r\n" + line;
}

std::string TInvoiceScript::Lng(const char* key) const { return GTL_LngStrW(GetLangSection(DocumentKind()), key); }

std::string TInvoiceScript::Lng(const char* key, const std::string& value) const {
  return GTL_LngStrW(GetLangSection(DocumentKind()), key, value);
}

void TInvoiceScript::GenerateCurrencyBlock() {
  const TBasicDocumentData& data = *Document->Data();
  const uint32_t base = data.BaseCurrency.Value();
  const bool recalculated = Document->SecondCurrencyInUse();
  if (base == kHomeCurrencyId && !recalculated && DocumentKind() != dkDailyReport) return;
  std::string content;
  if (!recalculated) {
    content = GTL_LngStrW("Invoice", "Currency", CurrencyIsoCode(base));
  } else {
    // The rate is rounded and printed to four decimals; with the two decimals of an amount, 4.2875
    // would lose its last digits.
    const std::string rate = FormatAmount(
        Currency(static_cast<long double>(RoundToDecimals(data.ExchangeRate.Value(), 4))), 0, /*useSign=*/false, 4);
    const std::string denominator = std::to_string(data.Denominator.Value());
    // With a foreign base the text names that currency and the denominator, and the rate follows
    // it. With the home currency as base it names the recalculation currency and takes rate and
    // denominator as one argument, such as "4,2875 : 1".
    if (base != kHomeCurrencyId)
      content = GTL_LngStrW("Invoice", "CurrencyPLNExchange", GTL_StrArgsW(CurrencyIsoCode(base), denominator), 2) +
                " : " + rate;
    else
      content = GTL_LngStrW("Invoice", "PLNCurrencyExchange",
                            GTL_StrArgsW(CurrencyIsoCode(data.RecalcCurrency.Value()), rate + " : " + denominator), 2);
  }
  // The finished text is escaped as a whole, so the values put into it are escaped exactly once.
  Append("<p " + FInterlineMarginBottomStr + " transparent=\"on\">" + StrForRender(content) + "</p>");
}

void TInvoiceScript::GenerateUpperRows() {
  if (DocumentKind() != dkDailyReport) {
    TInvoiceLikeScript::GenerateUpperRows();
    return;
  }
  const TBasicDocumentData& data = *Document->Data();
  Append("<table transparent=\"on\" cellpadding-bottom=\"" + Shortest(FTemplate->DocumentSpacing().VertSpacing) +
         "ln\"><columns><col width=\"50%\" /></columns>");
  // Replaces the marking GeneratePage has set, and must come before the header block, which is
  // built for the current marking. The page marks have been written by then.
  FMarking = pmkNone;
  Append("<trow><tcell>" + MakeDocHeaderBlock() + "</tcell></trow>");
  Append("<trow><tcell>" +
         StrForRender(Lng("IssueDate", DateToStrLng(data.DateOfIssue.Value(), false)) + "\r\n" +
                      Lng("TransactionDate", DateToStrLng(FDailyReport->DateOfSale()->Value(), false))) +
         "</tcell></trow>");
  // Without an issuer the heading still prints, above an empty text.
  const TCustomer* issuer = FDailyReport->Issuer();
  Append("<trow><tcell><p " + FOuterHeaderFontStr + " " + FInterlineMarginBottomStr + ">" +
         StrForRender(Lng("Drawer")) + "</p><text>" +
         StrForRender(issuer ? AddPartyNameBlock(*issuer, *Document) : std::string()) + "</text></tcell></trow>");
  Append("</table>");
}

void TInvoiceScript::GenerateLowerRows() {
  if (DocumentKind() != dkDailyReport) {
    Append("<text>\r\n</text>");
    TInvoiceLikeScript::GenerateLowerRows();
    return;
  }
  const std::string w = std::to_string(FSignatureWidth);
  Append("<table transparent=\"on\" cellpadding-bottom=\"1ln\" cellpadding-top=\"1.0ln\" margin-top=\"" +
         Shortest(FTemplate->DocumentSpacing().Interline) +
         "ln\"><columns><col width=\"50%\" /><col width=\"50%\" /></columns><trow><tcell></tcell><tcell>"
         "<table><columns><col width=\"100%\" /></columns><trow><tcell height=\"2.1cm\">" +
         SignatureLine(20, "right") + "</tcell></trow><trow><tcell><text textalign=\"center\" width=\"" + w +
         "mm\" align=\"right\">" + StrForRender(Lng("DrawerSignature")) +
         "</text></tcell></trow></table></tcell></trow></table>");
  // The inherited lower rows do not run for a daily report, so the page footer is written here.
  Append(MakePageFooter());
}

void TInvoiceScript::GenerateDailyReportTotals() {
  Append("<p transparent=\"on\" " + FOuterHeaderFontStr + " " + FInterlineMarginBottomStr + ">" +
         StrForRender(Lng("Sale")) + "</p>");
  // The detailed report lists its lines; any other type prints the totals only.
  if (FDailyReport->ReportType()->Value() == drtDetailed) {
    GenerateVatItemsTable(*FDailyReport->RecordsList());
    return;
  }
  const uint32_t currency = Document->Data()->BaseCurrency.Value();
  // Formats the three totals alike, in the document's base currency with its sign and two
  // decimals. They come from the document's own sums, not from the lines.
  const auto total = [currency](Currency amount) { return FormatAmount(amount, currency, /*useSign=*/true, 2); };
  Append("<text>" + StrForRender(Lng("TotalNet", total(Document->NetValue()))) + "\r\n" +
         StrForRender(Lng("TotalTax", total(Document->TaxAmount()))) + "\r\n" +
         StrForRender(Lng("TotalGross", total(Document->GrossValue()))) + "\r\n</text>");
}
