// The vindication documents' shared printout: driving, party and text blocks, signatures, the
// records table's frame and cells, the interest columns and the summary amounts.
#include "core/notemarkup/vindication_script.h"

#include "core/base/languages.h"
#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/data/amount_texts.h"
#include "core/data/customer.h"
#include "core/data/vindication_document.h"
#include "core/markup/generator_helpers.h"
#include "core/markup/party_blocks.h"

using namespace Qmdataspace;

namespace {

// The print language's section of the texts every note prints alike (the issuer's signature).
constexpr const char* kNotesSection = "NOTES";
// The print language's section of the vindication documents' own words.
constexpr const char* kVindicationSection = "VINDICATION";

// Every line break of a text as a line feed.
std::string WithLineFeeds(const std::string& text) {
  std::string out;
  // The result is never longer than the input, because a pair shrinks to one character and
  // everything else keeps its length.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // The line feed of a CR LF pair is skipped, so the pair counts as one break: "a\r\nb\rc"
      // becomes "a\nb\nc". The bound check covers a carriage return at the very end.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

} // namespace

// The text depends on the language active at the moment of the call, so the blocks built from it
// belong inside Make, after the document's language is switched on.
std::string TVindicationScript::Text(const char* key) { return GTL_LngStrW(kVindicationSection, key); }

std::string TVindicationScript::Text(const char* key, const std::string& arg) {
  return GTL_LngStrW(kVindicationSection, key, arg);
}

// The order matters: the checks and Prepare come before the output is cleared, so a refused
// document leaves the caller's lines alone. The template and the document are handed to the base
// class's fields first, because the blocks and table helpers read them there. Past the first
// check, those helpers may use the document's data and vindication data without testing for null.
bool TVindicationScript::Make(TMarkupLines& output) {
  const TVindicationDocument* document = Vindication();
  if (!FVindicationTemplate || !document || !document->Data() || !document->VindicationData()) return false;
  FTemplate = FVindicationTemplate;
  FDocument = document;
  if (!Prepare()) return false;
  output.clear();
  FOutput = &output;
  SetMetrics();
  FTitle = document->Data()->SerialNo.Value();
  // This guard has to exist before the language is switched: its destructor brings the GUI
  // language back when the function is left, by return or by exception.
  const TGuiLanguageBack guiLanguageBack;
  ActivateDocLang(static_cast<int32_t>(document->Data()->Language.Value()));
  GenerateHeader();
  GeneratePage();
  GenerateFooter();
  return true;
}

// The rows above and below come from the layout template, while the table between them is the
// subclass's own. A subclass that needs another page order can override this method.
void TVindicationScript::GeneratePage() {
  GenerateUpperRows();
  GenerateRecordsTable();
  GenerateLowerRows();
}

// The heading is printed even without a seller, followed by an empty text element. Heading, party
// lines and actual issuers are each escaped on their own, so the tags around them stay markup.
std::string TVindicationScript::MakeIssuerBlock() {
  const TCustomer* issuer = FDocument->Seller();
  const std::string lines =
      issuer ? std::string(TrimControl(AddPartyDetailsBlock(*issuer, *FDocument))) : std::string();
  std::string block = "<p " + FOuterHeaderFontStr + " " + FInterlineMarginBottomStr + ">" +
                      StrForRender(IssuerHeading()) + "</p><text>" + StrForRender(lines) + "</text>";
  std::string actual;
  MakeActualIssuerStr(actual);
  // The paragraph is added only when there is something to show, since an empty one would still be
  // a paragraph with margins.
  if (!actual.empty())
    block += "<p " + FInterlineMarginBottomStr + " " + FOneLineMarginTopStr + ">" + StrForRender(actual) + "</p>";
  return block;
}

// Unlike the issuer's block, this one takes only the party's name block. A missing purchaser
// leaves the heading over an empty text.
std::string TVindicationScript::MakeRecipientBlock() {
  const TCustomer* recipient = FDocument->Purchaser();
  const std::string lines = recipient ? AddPartyNameBlock(*recipient, *FDocument) : std::string();
  return "<p " + FOuterHeaderFontStr + " " + FInterlineMarginBottomStr + ">" + StrForRender(RecipientHeading()) +
         "</p><text>" + StrForRender(lines) + "</text>";
}

std::string TVindicationScript::TextParagraphs(const std::string& text) const {
  // The escaper writes line breaks as character references, so the text is split first.
  const std::string open = "<p " + FOuterTextFontStr + " " + FInterlineMarginBottomStr + ">";
  // The converted text is kept in a named string because the pieces cut below are views into it.
  const std::string lines = WithLineFeeds(text);
  // One paragraph is open at any time: each break closes it and opens the next, and the return
  // closes the last. "a\n\nb" thus gives three paragraphs with an empty one in the middle, and an
  // empty text gives one empty paragraph.
  std::string out = open;
  std::size_t start = 0;
  for (std::size_t end = lines.find('\n'); end != std::string::npos; end = lines.find('\n', start)) {
    out += StrForRender(std::string_view(lines).substr(start, end - start)) + "</p>" + open;
    start = end + 1;
  }
  // After a break at the very end, start equals the length. That is still a valid position for
  // substr and yields an empty last paragraph.
  return out + StrForRender(std::string_view(lines).substr(start)) + "</p>";
}

std::string TVindicationScript::MakeForeTextBlock() {
  return TextParagraphs(Vindication()->VindicationData()->ForeText.Value());
}

std::string TVindicationScript::MakeAfterTextBlock() {
  return TextParagraphs(Vindication()->VindicationData()->AfterText.Value());
}

// The caption comes from the section shared by all notes, not from the vindication section that
// Text reads.
std::string TVindicationScript::MakeIssuerSignatureBlock() {
  return IssuerSignatureBlock(StrForRender(GTL_LngStrW(kNotesSection, "DrawerSignature")));
}

// Only two things keep a cell from printing: no item in it, or a logo that is switched off or has
// no item in the template. A cell whose text turns out empty still counts as printable.
bool TVindicationScript::IsCellPrintable(int column, int row) const {
  const TDocItemType type = FTemplate->GetMatrix(column, row);
  if (type == diNone) return false;
  if (type == diLogo) {
    const TDocumentTemplateItem* logo = Item(diLogo);
    return logo && logo->Print;
  }
  return true;
}

// The issuer's signature is the one item here that follows its Print flag, and without a template
// item it is not printed. Other types, the logo included, pass, as the logo is decided by
// IsCellPrintable.
bool TVindicationScript::IsItemPrintable(TDocItemType type) const {
  if (type == diNone) return false;
  if (type == diIssuerSignature) {
    const TDocumentTemplateItem* item = Item(type);
    return item && item->Print;
  }
  return true;
}

// The table element is left open, so the caller adds the rows and the closing tag. The table draws
// its top and right edges and the cells their left and bottom ones, so neighbouring cells do not
// double a line.
void TVindicationScript::OpenRecordsTable(TColumnSet columns) {
  const std::string lines = VCLColorToHTMLColorStr(FTemplate->DocumentColors().Lines);
  Append("<table fontsize=\"" + std::to_string(FReducedFontSize) +
         "pt\" transparent=\"on\" border-top=\"0.1mm\" border-right=\"0.1mm\" cellborder-left=\"0.1mm\" "
         "cellborder-bottom=\"0.1mm\" bordercolor=\"" +
         lines + "\" cellbordercolor=\"" + lines + "\" cellpadding=\"0.15ln\" margin-bottom=\"1.0ln\">");
  Append("<columns>");
  MakeColumnsStr(columns);
  Append("</columns>");
}

// Only the opening tag is returned; the caller adds the cells and closes the row. The row is set
// opaque within a transparent table so that its background colour shows.
std::string TVindicationScript::HeaderRowStart() const {
  return "<trow transparent=\"off\" " + FHeaderTextFontStr + " bcgcolor=\"" +
         VCLColorToHTMLColorStr(FTemplate->DocumentColors().HeaderBackground) + "\">";
}

std::string TVindicationScript::RecordRowStart() const {
  return "<trow transparent=\"off\" " + FCellTextFontStr + " bcgcolor=\"" +
         VCLColorToHTMLColorStr(FTemplate->DocumentColors().CellBackground) + "\">";
}

// Escaping happens here, so callers pass plain text. Text escaped beforehand would be escaped
// twice.
std::string TVindicationScript::Cell(const std::string& value) { return "<tcell>" + StrForRender(value) + "</tcell>"; }

// Despite the name, this and the two formatters below return bare text without a tcell element, to
// be passed through Cell or escaped by the caller.
std::string TVindicationScript::DateCell(TDateTime date) { return DateToStrLng(date, false); }

std::string TVindicationScript::AmountCell(Currency amount) {
  return CurrToStrLng(amount, 2, /*useUserLocale=*/true, /*plusSign=*/false);
}

std::string TVindicationScript::RateCell(double fraction) { return PercentToStr(fraction); }

bool TVindicationScript::StatutoryInterest() const {
  return Vindication()->VindicationData()->InterestMode.Value() == imStatutory;
}

void TVindicationScript::AddInterestColumns(TColumnSet& columns) const {
  columns.push_back({0.05, taCenter});
  columns.push_back({StatutoryInterest() ? 0.04 : 0.09, taRightJustify});
}

std::string TVindicationScript::InterestCaption() const {
  return StrForRender(Text(StatutoryInterest() ? "InterestAmount" : "RateAndInterest"));
}

std::string TVindicationScript::InterestCells(double recordRate, Currency interest) const {
  // The element is written out because Cell takes no attributes, and the amount is therefore
  // escaped here. The span of two keeps the row as wide as the columns declared.
  if (StatutoryInterest())
    return "<tcell textalign=\"right\" colspan=\"2\">" + StrForRender(AmountCell(interest)) + "</tcell>";
  const TVindicationDocumentData& data = *Vindication()->VindicationData();
  // With a single rate the document's own rate is shown in each row and the record's is ignored;
  // in the other modes that get here the record's rate counts.
  const double rate = data.InterestMode.Value() == imSingleRate ? data.InterestRate.Value() : recordRate;
  return Cell(RateCell(rate)) + Cell(AmountCell(interest));
}

// The amount in figures and words is put into the sentence first and the whole is escaped once
// afterwards. Both forms use the document's base currency, so they cannot name different ones.
std::string TVindicationScript::SummaryText(const char* key, Currency amount) const {
  const uint32_t currency = FDocument->Data()->BaseCurrency.Value();
  return StrForRender(
      Text(key, FormatAmount(amount, currency, /*useSign=*/true, 2) + " (" + AmountToWords(amount, currency) + ")"));
}
