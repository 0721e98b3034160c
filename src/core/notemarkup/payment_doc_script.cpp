// The payment documents' printouts: the page footer of the template, and the cash slip's two
// halves with their labels, values, cashier's signature and the cut line between them.
#include "core/notemarkup/payment_doc_script.h"

#include "core/base/languages.h"
#include "core/base/locale_conv.h"
#include "core/data/amount_texts.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/markup/amount_in_words.h"
#include "core/markup/designed_document_script.h"
#include "core/markup/generator_helpers.h"

#include <algorithm>
#include <cmath>

using namespace Qmdataspace;

namespace {

std::string Mm(uint32_t value) { return std::to_string(value) + "mm"; }

const char* const kBreak = "<br />";

} // namespace

void TPaymentDocScript::GeneratePageFooter(uint32_t top) {
  const TDocumentTemplateItem* footer = FTemplate ? FTemplate->FindItem(diPageFooter) : nullptr;
  // The footer is left out when there is no template or no such item, when the item is switched
  // off, and when it is to be printed as an image, since this block can write it as text and
  // nothing else.
  if (!footer || !footer->Print || footer->PrintAsImage) return;
  Append("<div transparent=\"on\" position=\"absolute\" top=\"" + Mm(top) + "\" width=\"" +
         Mm(FPageWidth - FMarginLeft - FMarginRight) + "\" left=\"" + Mm(FMarginLeft) + "\">");
  Append("<text fontsize=\"" + std::to_string(FSmallFontSize) + "pt\" textalign=\"" +
         AlignmentToStr(static_cast<uint8_t>(footer->Align)) + "\">" + StrForRender(footer->Text) + "</text>");
  Append("</div>");
}

TPaymentReceiptScript::TPaymentReceiptScript() {
  FPageAutoDimensions = true;
  FPageAdjustPadding = true;
}

bool TPaymentReceiptScript::Make(TMarkupLines& output) {
  if (!FDocument || !FDocument->Data() || !FTemplate) return false;
  // Both refusals come before the clear below, which is how the caller's list stays as it was when
  // the result is false.
  if (!Prepare()) return false;
  output.clear();
  FOutput = &output;
  SetMetrics();
  FTitle = FDocument->Data()->SerialNo.Value();
  // The guard must exist before the print language is activated, so that the GUI language comes
  // back when Make returns. The language is switched before the header and body are written
  // because the date and the amount are formatted while it is active. The labels are literals and
  // do not change with it.
  const TGuiLanguageBack guiLanguageBack;
  ActivateDocLang(static_cast<int32_t>(FDocument->Data()->Language.Value()));
  GenerateHeader();
  GenerateBody();
  GenerateFooter();
  return true;
}

bool TPaymentReceiptScript::Prepare() {
  if (!IsPaperA4()) return false;
  const TDocumentColors& colors = FTemplate->DocumentColors();
  const TDocumentFont& font = FTemplate->DocumentFont();
  FOuterHeaderFont = MakeFontStr(colors.OuterHeaderText, font.OuterHeaderTextStyle);
  FParagraphSpacing = "margin-bottom=\"" + Shortest(FTemplate->DocumentSpacing().Interline) + "ln\"";
  FFontColor = colors.OuterText;
  FFontStyles = font.OuterTextStyle;
  FFontName = font.Name;
  return true;
}

void TPaymentReceiptScript::SetMetrics() {
  const TDocumentSpacing& spacing = FTemplate->DocumentSpacing();
  // The template holds the extra space as a fraction of a line, and this is the whole line height
  // in hundredths: 0.5 becomes 150, and 0 becomes 100.
  FInterline = static_cast<uint32_t>(spacing.Interline * 100 + 100);
  // A negative margin counts as 0; cast directly to unsigned it would become a huge number.
  const auto margin = [](int32_t value) { return static_cast<uint32_t>(std::max(value, 0)); };
  FMarginLeft = margin(spacing.LeftMargin);
  FMarginTop = margin(spacing.TopMargin);
  FMarginBottom = margin(spacing.BottomMargin);
  FMarginRight = margin(spacing.RightMargin);
  TDocRendererScriptBase::SetMetrics();
  FBaseFontSize = FTemplate->DocumentFont().BaseSize;
  const double base = FBaseFontSize;
  // The small size is a tenth less, rounded down, and the big size 15% more, rounded up, so both
  // differ from the base even when it is small. A base of 10 gives 9 and 12 (from 11.5), a base of
  // 12 gives 10 and 14.
  FSmallFontSize = static_cast<uint32_t>(std::floor(base - base * 0.1));
  FBigFontSize = static_cast<uint32_t>(std::ceil(base * 0.15 + base));
}

void TPaymentReceiptScript::GenerateBody() {
  // Whole millimetres: an odd height such as 297 gives 148, and the lower half is then 1 mm taller
  // than the upper.
  const uint32_t half = FPageHeight / 2;
  for (uint32_t sheet = 0; sheet < std::max<uint32_t>(FSheets, 1); ++sheet) {
    FSheetOfCopies = sheet > 0;
    // The break goes before a further sheet and not after a finished one, so three sheets have two
    // breaks and no blank page follows the last.
    if (FSheetOfCopies) Append(kMarkupPageBreak);
    GenerateSlip(/*original=*/true, half);
    GenerateSlip(/*original=*/false, half);
    GenerateCutLine(half);
  }
  FSheetOfCopies = false;
}

void TPaymentReceiptScript::GenerateSlip(bool original, uint32_t half) {
  const TBasicDocumentData& data = *FDocument->Data();
  const uint32_t width = FPageWidth - FMarginLeft - FMarginRight;
  // Both halves keep the template's top and bottom margins. On a 296 mm page with margins of 10
  // the upper slip runs from 10 to 138 and the lower from 158 to 286, each 128 high. The values
  // are unsigned, so the two margins together must fit into a half.
  const uint32_t top = original ? FMarginTop : half + FMarginTop;
  const uint32_t bottom = original ? half - FMarginBottom : FPageHeight - FMarginBottom;
  // The number's line, then the marking of the half.
  std::string heading;
  // The number goes through StrForRender and the break is added after it, so the break stays a
  // tag. A document of neither kind gets a heading with the marking alone.
  if (DocumentKindOf(data.DocumentType.Value()) == dkCashInSlip)
    heading = StrForRender("Dowód wpłaty nr " + data.SerialNo.Value()) + kBreak;
  if (DocumentKindOf(data.DocumentType.Value()) == dkCashOutSlip)
    heading = StrForRender("Dowód wypłaty nr " + data.SerialNo.Value()) + kBreak;
  // The word for the original needs both the upper half and the first sheet. On later sheets the
  // upper half is marked as a copy too.
  heading += original && !FSheetOfCopies ? "ORYGINAŁ" : "KOPIA";

  const std::string label = "<p " + FOuterHeaderFont + " " + FParagraphSpacing + ">";
  const std::string value = "<p " + FParagraphSpacing + ">";
  // The caption takes the outer header's font and the value keeps the page's default. An empty
  // value still writes its paragraph, so the lines below keep their order.
  const auto labelled = [&](const std::string& caption, const std::string& text) {
    Append(label + StrForRender(caption) + "</p>");
    Append(value + StrForRender(text) + kBreak + "</p>");
  };

  Append("<div position=\"absolute\" top=\"" + Mm(top) + "\" left=\"" + Mm(FMarginLeft) + "\" width=\"" + Mm(width) +
         "\" height=\"" + Mm(bottom - top) + "\">");
  Append("<p fontsize=\"" + std::to_string(FBigFontSize) + "pt\" " + FOuterHeaderFont + " " + FParagraphSpacing + ">" +
         heading + "</p>");
  Append("<p>" + StrForRender("Data wystawienia: " + DateToStrLng(data.DateOfIssue.Value(), false)) + kBreak + " </p>");
  labelled("Dla kogo:", FDocument->Recipient());
  labelled("Od kogo:", FDocument->Remitter());
  labelled("Za co:", data.Agreement.Value());
  const Currency amount = FDocument->Amount();
  const uint32_t currency = FDocument->Currency();
  // The language of the words is passed explicitly, so they stay Polish under another print
  // language: 39180 cents read 391,80 and "trzysta dziewięćdziesiąt jeden złotych 80/100".
  Append(label +
         StrForRender("Kwota: " + FormatAmount(amount, currency, /*useSign=*/true, 2) + " (" +
                      AmountToWords(amount, currency, kLiteralPolish) + ")") +
         "</p>");
  // The signature takes 40% of the slip's width, rounded down, and ends at its right edge. A width
  // of 178 gives 71 mm starting at 107, measured from the slip's block and not from the page.
  const uint32_t signature = static_cast<uint32_t>(std::floor(width * 0.4));
  Append("<line position=\"absolute\" top=\"-2.75ln\" left=\"" + Mm(width - signature) + "\" width=\"" + Mm(signature) +
         "\" height=\"1mm\" x1=\"0mm\" y1=\"0mm\" x2=\"" + Mm(signature) + "\" y2=\"0mm\" />");
  Append("<text position=\"absolute\" top=\"-2.50ln\" left=\"" + Mm(width - signature) + "\" width=\"" + Mm(signature) +
         "\" textalign=\"center\">podpis kasjera</text>");
  Append("</div>");
  // The footer is written after the slip's block is closed, because its position is counted on the
  // page. It starts where the slip ends, inside the bottom margin of this half, so both halves
  // carry one.
  GeneratePageFooter(bottom);
}

// The line ignores the margins and runs from 0 over the full page width, as the sheet is cut from
// edge to edge.
void TPaymentReceiptScript::GenerateCutLine(uint32_t top) {
  Append("<div position=\"absolute\" top=\"" + Mm(top) + "\"><line pensize=\"1px\" penstyle=\"dot\" height=\"1mm\" " +
         "x1=\"0mm\" y1=\"0mm\" x2=\"" + Mm(FPageWidth) + "\" y2=\"0mm\" /></div>");
}
