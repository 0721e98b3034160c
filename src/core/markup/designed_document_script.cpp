// The template-driven generator base: upper and lower rows, page footer, images, column sets,
// actual payers, receivers and issuers.
#include "core/markup/designed_document_script.h"

#include "core/base/languages.h"
#include "core/base/layout_templates.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/data/basic_document.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/markup/generator_helpers.h"

#include <algorithm>
#include <cmath>

using namespace Qmdataspace;

namespace {

// Opens the tables of both the upper and the lower rows. An item that fills a whole row has to
// span these two columns.
const char* const kTwoHalfColumns = "<columns><col width=\"50%\" /><col width=\"50%\" /></columns>";

std::string MmText(int64_t value) { return std::to_string(value) + "mm"; }

// CR LF and the looked-up line of the value, when the value is not blank.
void AppendLineOf(std::string& text, const std::string& section, const std::string& key, const TStringProperty& value) {
  if (value.IsBlank()) return;
  text += "\r\n" + GTL_LngStrW(section, key, value.Value());
}

// The keys are put together as prefix, field and suffix: "ActualIssuer" with suffix "2" looks up
// "ActualIssuerName2", "ActualIssuerAddress2" and "ActualIssuerVATID2". Blank fields add no line.
void AppendPartyLines(std::string& text, const std::string& section, const TCustomer& party, const std::string& prefix,
                      const std::string& suffix = {}) {
  AppendLineOf(text, section, prefix + "Name" + suffix, party.Name);
  AppendLineOf(text, section, prefix + "Address" + suffix, party.Address);
  AppendLineOf(text, section, prefix + "VATID" + suffix, party.Nip);
}

} // namespace

// Remembers the shell that is active now, so an object of this type has to be created before the
// language is switched for printing.
TGuiLanguageBack::TGuiLanguageBack() : FShell(GTL_GetActiveShell()) {}

TGuiLanguageBack::~TGuiLanguageBack() {
  // The language from the settings comes first. The remembered shell is activated only when that
  // one cannot be.
  if (!ActivateGUILang(Settings().GUILanguage())) GTL_ActivateShell(FShell);
}

std::string Shortest(double value) { return FloatToStrDot(value, -1); }

std::string PercentText(double fraction) {
  // Rounding to nine decimals removes the noise of binary fractions: 0.07 * 100 is
  // 7.000000000000001 as a double and becomes 7.
  const double percent = std::round(fraction * 100 * 1e9) / 1e9;
  return Shortest(percent) + "%";
}

// Scales the values in place so that they add up to total and keep their proportions: 2, 3 and 5
// with total 1 become 0.2, 0.3 and 0.5.
void NormalizeDoublePrecisionSet(std::vector<double>& values, double total) {
  double sum = 0;
  for (double v : values) sum += v;
  // Written as a negation so that a NaN sum returns as well. An empty set or a sum of zero or less
  // leaves the values as they were, which avoids a division by zero.
  if (!(sum > 0)) return;
  for (double& v : values) v = v / sum * total;
}

TDesignedDocumentScript::TDesignedDocumentScript() {
  FPageAutoDimensions = true;
  FPageAdjustPadding = true;
}

// Null means either that no template is set or that the template lacks the item, so the result has
// to be tested before use.
const TDocumentTemplateItem* TDesignedDocumentScript::Item(TDocItemType type) const {
  return FTemplate ? FTemplate->FindItem(type) : nullptr;
}

// Gives dkNone when there is no document or it has no data, so callers can ask for the kind
// without checking first.
TDocumentKind TDesignedDocumentScript::DocumentKind() const {
  return FDocument && FDocument->Data() ? DocumentKindOf(FDocument->Data()->DocumentType.Value()) : dkNone;
}

std::string TDesignedDocumentScript::SectionOrCommons() const {
  std::string section = GetLangSection(DocumentKind());
  return section.empty() ? "COMMONS" : section;
}

// The width between the side margins, in millimetres: a page of 210 with margins of 20 and 15
// leaves 175. The signed type lets margins wider than the page give a negative number instead of a
// huge one, and SetMetrics and MakeImageStr bring that up to zero.
int64_t TDesignedDocumentScript::PrintableWidth() const {
  const TDocumentSpacing& s = FTemplate->DocumentSpacing();
  return static_cast<int64_t>(FPageWidth) - s.LeftMargin - s.RightMargin;
}

void TDesignedDocumentScript::SetMetrics() {
  const TDocumentSpacing& s = FTemplate->DocumentSpacing();
  // Turns the extra spacing into a percentage of the line height: 0.5 becomes 150.
  FInterline = static_cast<uint32_t>(s.Interline * 100 + 100);
  FMarginLeft = static_cast<uint32_t>(s.LeftMargin);
  FMarginTop = static_cast<uint32_t>(s.TopMargin);
  FMarginBottom = static_cast<uint32_t>(s.BottomMargin);
  FMarginRight = static_cast<uint32_t>(s.RightMargin);
  // The margins and line spacing are in place when the base class runs. The font sizes are
  // assigned after it, so they stand whatever the base sets.
  TDocRendererScriptBase::SetMetrics();
  const uint32_t b = FTemplate->DocumentFont().BaseSize;
  FBaseFontSize = b;
  // With a base size of 10 the reduced size is 9, the small one 8 and the big one 12. A base of 7
  // or less is not reduced, since rounding down would take a whole point off it.
  FReducedFontSize = b <= 7 ? b : static_cast<uint32_t>(std::floor(b - 0.05 * b));
  FSmallFontSize = static_cast<uint32_t>(std::floor(b - 0.125 * b));
  FBigFontSize = static_cast<uint32_t>(std::ceil(0.15 * b + b));
  // A template whose margins leave no width gets signature lines of no width.
  const int64_t half = std::max<int64_t>(PrintableWidth(), 0) / 2;
  // Four fifths of a half column less 5 mm, rounded up: a printable width of 175 gives a half of
  // 87, then 82 * 0.8 = 65.6, so 66.
  FSignatureWidth = static_cast<uint32_t>(std::ceil(std::max<int64_t>(half - 5, 0) * 0.8));
}

// Builds the image element with its size limited to the area inside the margins. Width and height
// are limited independently of each other.
std::string TDesignedDocumentScript::MakeImageStr(const std::string& path, uint32_t width, uint32_t height,
                                                  uint32_t quality, uint8_t alignment) const {
  const TDocumentSpacing& s = FTemplate->DocumentSpacing();
  int64_t w = width, h = height;
  const int64_t wmax = PrintableWidth();
  const int64_t hmax = static_cast<int64_t>(FPageHeight) - s.TopMargin - s.BottomMargin;
  // An image as wide as the area or wider ends up one millimetre narrower than it: with 175
  // available, both 175 and 300 become 174. The lower bound of 0 covers margins that leave no
  // room.
  if (w >= wmax) w = std::max<int64_t>(wmax - 1, 0);
  if (h >= hmax) h = std::max<int64_t>(hmax - 1, 0);
  std::string text = "<img src=\"" + StrForRender(path) + "\" width=\"" + MmText(w) + "\" height=\"" + MmText(h) +
                     "\" scaling=\"" + (quality == 0 ? "fast" : "quality") + "\"";
  if (const std::string align = AlignmentToStr(alignment); !align.empty()) text += " align=\"" + align + "\"";
  return text + "/>";
}

// Puts the template's fonts, colours and spacing into ready attribute strings for the blocks to
// reuse. FTemplate must be set, as it is read without a check. An interline of 0.5 gives margins
// of "0.5ln".
bool TDesignedDocumentScript::Prepare() {
  const TDocumentColors& c = FTemplate->DocumentColors();
  const TDocumentFont& f = FTemplate->DocumentFont();
  FOuterTextFontStr = MakeFontStr(c.OuterText, f.OuterTextStyle);
  FOuterHeaderFontStr = MakeFontStr(c.OuterHeaderText, f.OuterHeaderTextStyle);
  FCellTextFontStr = MakeFontStr(c.CellText, f.CellTextStyle);
  FHeaderTextFontStr = MakeFontStr(c.HeaderText, f.HeaderTextStyle);
  const std::string v = Shortest(FTemplate->DocumentSpacing().Interline) + "ln";
  FInterlineMarginBottomStr = "margin-bottom=\"" + v + "\"";
  FInterlineMarginTopStr = "margin-top=\"" + v + "\"";
  FOneLineMarginTopStr = "margin-top=\"" + Shortest(1.0) + "ln\"";
  FFontColor = c.OuterText;
  FFontStyles = f.OuterTextStyle;
  FFontName = f.Name;
  return true;
}

std::string TDesignedDocumentScript::MakeLogoBlock() {
  const TDocumentTemplateItem* item = Item(diLogo);
  if (!item || !item->Print) return {};
  const TDocumentImage& image = item->Image();
  return MakeImageStr(image.Path, image.Width, image.Height, image.Quality, item->Align);
}

std::string TDesignedDocumentScript::MakeStampBlock() {
  const TDocumentTemplateItem* item = Item(diStamp);
  if (!item || !item->Print) return {};
  const TDocumentImage& image = item->Image();
  return MakeImageStr(image.Path, image.Width, image.Height, image.Quality, item->Align);
}

bool TDesignedDocumentScript::IsRowPrintable(int row) const {
  return IsCellPrintable(0, row) || IsCellPrintable(1, row);
}

// Appends the block of one item of the upper rows. Other types, such as signatures and the stamp,
// add nothing here; GenerateLowerRows handles those.
void TDesignedDocumentScript::GenerateItemBlock(TDocItemType type) {
  switch (type) {
  case diDocHeader: Append(MakeDocHeaderBlock()); return;
  case diIssuer: Append(MakeIssuerBlock()); return;
  case diRecipient: Append(MakeRecipientBlock()); return;
  case diDateLocation: Append(MakeDateLocationBlock()); return;
  case diLogo: Append(MakeLogoBlock()); return;
  case diForeText: Append(MakeForeTextBlock()); return;
  default: return;
  }
}

void TDesignedDocumentScript::GenerateUpperRows() {
  const TDocumentTemplate& t = *FTemplate;
  Append(std::string("<table transparent=\"on\">") + kTwoHalfColumns);
  const std::string padding = "padding-bottom=\"" + Shortest(t.DocumentSpacing().VertSpacing) + "ln\"";
  for (int r = 0; r < t.GetMatrixHeight(); ++r) {
    const TDocItemType left = t.GetMatrix(0, r), right = t.GetMatrix(1, r);
    // The row holding the item table ends the upper part, and GenerateLowerRows starts just below
    // it. A row with both cells empty ends it too, even if there are filled rows further down.
    if (left == diTable || right == diTable) break;
    if (left == diNone && right == diNone) break;
    if (!IsRowPrintable(r)) continue;
    // The same type in both cells means one item across the full width. It is written once with a
    // colspan of 2, or its block would appear twice.
    const bool spans = left == right;
    Append("<trow>");
    for (int c = 0; c < (spans ? 1 : 2); ++c) {
      const TDocItemType type = t.GetMatrix(c, r);
      const TDocumentTemplateItem* item = t.FindItem(type);
      std::string cell = "<tcell";
      // A cell whose type has no item in the template is aligned like a left-justified one.
      if (const std::string align = AlignmentToStr(item ? item->Align : taLeftJustify); !align.empty())
        cell += " textalign=\"" + align + "\"";
      if (spans) cell += " colspan=\"2\"";
      cell += " " + padding;
      // Half a centimetre on the inner side of each cell keeps the two columns 1 cm apart. A
      // spanning cell has no neighbour and needs none.
      if (!spans) cell += c == 0 ? " padding-right=\"0.5cm\"" : " padding-left=\"0.5cm\"";
      Append(cell + ">");
      // The cell is written even when its item is not printed, so that the other item of the row
      // stays in its own column.
      if (IsCellPrintable(c, r)) GenerateItemBlock(type);
      Append("</tcell>");
    }
    Append("</trow>");
  }
  Append("</table>");
}

void TDesignedDocumentScript::GenerateLowerRows() {
  const TDocumentTemplate& t = *FTemplate;
  const int tableRow = t.FindItemMatrixY(diTable);
  const std::string v = Shortest(t.DocumentSpacing().VertSpacing) + "ln";
  Append("<table transparent=\"on\" cellpadding-bottom=\"" + v + "\" margin-top=\"" + v + "\">" + kTwoHalfColumns);
  std::string footer;
  // Without a table row the loop starts at the matrix height and so runs zero times, leaving the
  // table empty.
  for (int r = tableRow < 0 ? t.GetMatrixHeight() : tableRow + 1; r < t.GetMatrixHeight(); ++r) {
    const TDocItemType left = t.GetMatrix(0, r), right = t.GetMatrix(1, r);
    // Unlike in the upper rows, a row with nothing to print is passed over and the rows below it
    // are still visited.
    if (!IsItemPrintable(left) && !IsItemPrintable(right)) continue;
    if (left == diPageFooter || right == diPageFooter) {
      // The footer is placed by absolute position, so it is kept aside and appended after the
      // table closes. Its row produces no table row.
      footer = MakePageFooter();
      continue;
    }
    const bool spans = left == right;
    Append("<trow>");
    for (int c = 0; c < (spans ? 1 : 2); ++c) {
      const TDocItemType type = t.GetMatrix(c, r);
      if (!IsItemPrintable(type)) {
        // The empty cell holds the place of the item that is not printed, so a signature on the
        // right does not slide to the left.
        Append("<tcell/>");
        continue;
      }
      Append(spans ? "<tcell colspan=\"2\">" : "<tcell>");
      switch (type) {
      case diIssuerSignature: Append(MakeIssuerSignatureBlock()); break;
      case diRecipientSignature: Append(MakeRecipientSignatureBlock()); break;
      case diAfterText: Append(MakeAfterTextBlock()); break;
      case diStamp: Append(MakeStampBlock()); break;
      default: break;
      }
      Append("</tcell>");
    }
    Append("</trow>");
  }
  Append("</table>");
  Append(footer);
}

std::string TDesignedDocumentScript::MakePageFooter() {
  const TDocumentTemplateItem* footer = Item(diPageFooter);
  if (!footer || !footer->Print) return {};
  const TDocumentSpacing& s = FTemplate->DocumentSpacing();
  // The program's own footer prints in the print language; a footer of the user's as written.
  std::string text = footer->Text;
  if (text == DefaultAdFooter()) {
    // An empty lookup result keeps the default text, so a language file without this key does not
    // blank the footer.
    if (std::string printed = GTL_LngStrW("COMMONS", "AdFooter"); !printed.empty()) text = std::move(printed);
  }
  // The box is as tall as the footer itself: its image, or its lines of text at the small size.
  int64_t height = 0;
  if (footer->PrintAsImage) {
    height = footer->Image().Height;
  } else {
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    // Points become millimetres through 25.4 / 72, rounded up so that the last line fits. Two
    // lines at 8 pt with a line height of 1.2 need 6.77 mm, so the box gets 7.
    height = static_cast<int64_t>(std::ceil(lines * FSmallFontSize * FFullLineHeight * 25.4 / 72));
  }
  // The box starts where the bottom margin begins and so lies below the page's content: a height
  // of 297 with a margin of 20 puts its top at 277 mm.
  std::string box = "<div transparent=\"on\" position=\"absolute\" left=\"" + MmText(s.LeftMargin) + "\" width=\"" +
                    MmText(PrintableWidth()) + "\" height=\"" + MmText(height) + "\" top=\"" +
                    MmText(static_cast<int64_t>(FPageHeight) - s.BottomMargin) + "\">";
  if (footer->PrintAsImage) {
    const TDocumentImage& image = footer->Image();
    box += MakeImageStr(image.Path, image.Width, image.Height, image.Quality, footer->Align);
  } else {
    box += "<text fontsize=\"" + std::to_string(FSmallFontSize) + "pt\" textalign=\"" + AlignmentToStr(footer->Align) +
           "\">" + StrForRender(text) + "</text>";
  }
  return box + "</div>";
}

std::string TDesignedDocumentScript::MakePageMarks(const std::string& identity) const {
  const TDocumentSpacing& s = FTemplate->DocumentSpacing();
  // One small line above the page's content, a line clear of it.
  const auto lineMm = static_cast<int64_t>(std::ceil(FSmallFontSize * FFullLineHeight * 25.4 / 72));
  // Two line heights above the top margin, one for the text and one for the gap. With 4 mm lines a
  // margin of 15 gives 7, and a margin of 5 would give -3 and is held at 0.
  const int64_t top = std::max<int64_t>(0, s.TopMargin - 2 * lineMm);
  const std::string box = "<div transparent=\"on\" position=\"absolute\" left=\"" + MmText(s.LeftMargin) +
                          "\" width=\"" + MmText(PrintableWidth()) + "\" height=\"" + MmText(lineMm) + "\" top=\"" +
                          MmText(top) + "\"";
  const std::string font = "fontsize=\"" + std::to_string(FSmallFontSize) + "pt\"";
  // The language's words around the two numbers, which the renderer fills on each page.
  const std::string format = GTL_LngStrW("COMMONS", "PageOfPages", GTL_StrArgsW("%1", "%2"), 2);
  std::string marks = "<textfield position=\"absolute\" filltype=\"sectionpages\" format=\"" + StrForRender(format) +
                      "\" left=\"" + MmText(s.LeftMargin) + "\" width=\"" + MmText(PrintableWidth()) + "\" top=\"" +
                      MmText(top) + "\" textalign=\"right\" " + font + " />";
  // A blank identity leaves the page numbers alone on the line. Otherwise both share the same
  // height on the page, the identity at the left and the numbers at the right.
  if (!TrimAsciiBlanks(identity).empty())
    marks += box + " pages=\"following\"><p " + font + " textalign=\"left\">" + StrForRender(identity) + "</p></div>";
  return marks;
}

// Joins the document number and the looked-up marking with a dash, as in "FV 7 – Copy". A null or
// empty key, or a key without text, gives the bare number, so no dash is left hanging.
std::string TDesignedDocumentScript::PageIdentity(const std::string& number, const char* markingKey) {
  if (!markingKey || !*markingKey) return number;
  const std::string marking = GTL_LngStrW("Commons", markingKey);
  return marking.empty() ? number : number + " \u2013 " + marking;
}

// A horizontal line as wide as FSignatureWidth, so SetMetrics has to run before this. The top is
// in millimetres from the start of the enclosing cell.
std::string TDesignedDocumentScript::SignatureLine(uint32_t top, const std::string& align) const {
  const std::string w = std::to_string(FSignatureWidth);
  return "<div position=\"absolute\" top=\"" + std::to_string(top) + "mm\" height=\"1mm\"><line pencolor=\"" +
         VCLColorToHTMLColorStr(FTemplate->DocumentColors().Lines) + "\" align=\"" + align + "\" width=\"" + w +
         "mm\" height=\"1mm\" x1=\"0mm\" y1=\"0mm\" x2=\"" + w + "mm\" y2=\"0mm\" /></div>";
}

std::string TDesignedDocumentScript::IssuerSignatureBlock(const std::string& caption) const {
  const TDocumentTemplateItem* item = Item(diIssuerSignature);
  // A signature image replaces both the line and the caption.
  if (item && item->PrintAsImage) {
    const TDocumentImage& image = item->Image();
    return MakeImageStr(image.Path, image.Width, image.Height, image.Quality, item->Align);
  }
  const std::string a = AlignmentToStr(item ? item->Align : taLeftJustify);
  const std::string w = std::to_string(FSignatureWidth);
  // The cell is 21 mm high and the line's 1 mm box starts at 20, which leaves the space above it
  // for signing. The caption has the line's width and alignment, so its centred text sits under
  // the middle of the line.
  return "<table><columns><col width=\"100%\" /></columns><trow><tcell height=\"21mm\">" + SignatureLine(20, a) +
         "</tcell></trow><trow><tcell><text textalign=\"center\" width=\"" + w + "mm\" align=\"" + a + "\">" + caption +
         "</text></tcell></trow></table>";
}

// Treats the column widths as relative weights and writes them as percentages: 2, 3 and 5 become
// 20%, 30% and 50%. If their sum is not positive, the widths are used as they are.
void TDesignedDocumentScript::MakeColumnsStr(TColumnSet& columns) {
  std::vector<double> widths;
  widths.reserve(columns.size());
  for (const TColumnDescription& c : columns) widths.push_back(c.Width);
  NormalizeDoublePrecisionSet(widths, 1.0);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // The caller's columns are changed too: after this call they hold fractions of the whole
    // instead of the original weights.
    columns[i].Width = widths[i];
    const char* align = columns[i].Align == taCenter ? "center" : columns[i].Align == taRightJustify ? "right" : "left";
    Append("<col width=\"" + PercentText(widths[i]) + "\" textalign=\"" + align + "\" />");
  }
}

// Appends to the two strings without clearing them, and leaves them alone when the document has no
// such parties. A payer or receiver is printed only if its Use value is set and it has a customer.
void TDesignedDocumentScript::MakeActualPayerReceiverStr(std::string& payer, std::string& receiver) const {
  // The kind is tested before FDocument is used: without a document it is dkNone, and the next
  // line already reads through the pointer.
  if (!DocumentKindHasReceiverAndPayer(DocumentKind())) return;
  const TCustomer* recipient = FDocument->Purchaser();
  const TActualRecipientsList* list = recipient ? recipient->ActualRecipients() : nullptr;
  if (!list) return;
  const std::string section = SectionOrCommons();
  if (const TActualRecipient* p = list->Payer(); p && p->Use.Value() && p->Customer())
    AppendPartyLines(payer, section, *p->Customer(), "ActualPayer");
  if (const TActualRecipient* r = list->Receiver(); r && r->Use.Value() && r->Customer())
    AppendPartyLines(receiver, section, *r->Customer(), "ActualReceiver");
}

void TDesignedDocumentScript::MakeActualIssuerStr(std::string& text) const {
  if (!DocumentKindUsesActualIssuers(DocumentKind())) return;
  // The document's own switch decides as well: a kind that allows actual issuers still prints none
  // while it is off.
  if (!FDocument->Data()->UseActualIssuers.Value()) return;
  const TActualIssuersList* issuers = FDocument->ActualIssuers();
  if (!issuers) return;
  const std::string section = SectionOrCommons();
  for (uint32_t i = 0; i < issuers->CountNotDeleted(); ++i) {
    // An entry of another type gives null from the cast and is skipped.
    const auto* issuer = dynamic_cast<const TActualIssuer*>(issuers->NotDeletedItemAt(i));
    // Keys are numbered from 1 by position among the entries not deleted, so the first uses
    // "ActualIssuerName1". A skipped entry still takes up its number: if the second has no
    // customer, the third keeps the suffix 3.
    if (issuer && issuer->Customer())
      AppendPartyLines(text, section, *issuer->Customer(), "ActualIssuer", std::to_string(i + 1));
  }
}
