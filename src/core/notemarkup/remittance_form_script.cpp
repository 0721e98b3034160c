// The transfer form's printout: the layouts and their placeholders, the page head, the forms'
// places, the crossed payment-kind box and the cut lines.
#include "core/notemarkup/remittance_form_script.h"

#include "core/base/languages.h"
#include "core/base/settings.h"
#include "core/base/tax_ids.h"
#include "core/basics/ascii_text.h"
#include "core/data/amount_texts.h"
#include "core/data/cached_tables.h"
#include "core/data/payment_documents.h"
#include "core/markup/amount_in_words.h"
#include "core/markup/designed_document_script.h"
#include "core/markup/generator_helpers.h"
#include "core/resources/resource_store.h"

#include <array>
#include <optional>

using namespace Qmdataspace;

namespace {

// The cells of an account number on the form.
constexpr std::size_t kAccountCells = 26;
// The form's block (mm).
constexpr int32_t kFormWidth = 150;
constexpr int32_t kFormHeight = 106;

// The layout's frame sits this far inside the block (mm): a pre-printed form's corner is the
// settings' offset.
constexpr double kFrameLeft = 7.5;
constexpr double kFrameTop = 2;

std::string Mm(int32_t value) { return std::to_string(value) + "mm"; }
std::string Mm(double value) { return Shortest(value) + "mm"; }

std::string LoadLayout(int id) {
  const std::optional<std::string_view> bytes = tvx::FindResource(id);
  return bytes ? std::string(*bytes) : std::string();
}

// The values of one form's placeholders, already made safe for the markup.
struct TFormValues {
  std::string SlipFor;
  std::string Payee;
  std::string Payer;
  std::string Agreement;
  std::string Amount;
  std::string AmountInWords;
  std::string RemittersDigits; // the cells of the shared field (#AR1# ..)
  std::string RecipientsDigits;
  std::string Currency;
};

// "#AR12#" and the like: the prefix's cell number 1..count, else 0.
std::size_t CellOf(std::string_view name, std::string_view prefix, std::size_t count) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
  std::size_t n = 0;
  for (const char c : name.substr(prefix.size())) {
    if (!IsAsciiDigit(c) || n > count) return 0;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  return n >= 1 && n <= count ? n : 0;
}

std::string CharAt(const std::string& text, std::size_t oneBased) {
  return oneBased <= text.size() ? std::string(1, text[oneBased - 1]) : std::string();
}

bool LookUpFormValue(std::string_view name, const void* context, std::string& value) {
  const TFormValues& v = *static_cast<const TFormValues*>(context);
  const std::pair<std::string_view, const std::string*> plain[] = {
      {"SLIPFOR", &v.SlipFor},     {"PAYEE", &v.Payee},   {"PAYER", &v.Payer},
      {"AGREEMENT", &v.Agreement}, {"AMOUNT", &v.Amount}, {"AMOUNTINWORDS", &v.AmountInWords}};
  for (const auto& [key, text] : plain)
    if (name == key) {
      value = *text;
      return true;
    }
  if (const std::size_t n = CellOf(name, "AR", kAccountCells)) {
    value = CharAt(v.RemittersDigits, n);
    return true;
  }
  if (const std::size_t n = CellOf(name, "AE", kAccountCells)) {
    value = CharAt(v.RecipientsDigits, n);
    return true;
  }
  if (const std::size_t n = CellOf(name, "CUR", 3)) {
    value = StrForRender(CharAt(v.Currency, n));
    return true;
  }
  return false;
}

} // namespace

const std::string& GetRemittanceBlankLayout() {
  static const std::string layout = LoadLayout(rliBlankPaper);
  return layout;
}

const std::string& GetRemittancePrintedFormLayout() {
  static const std::string layout = LoadLayout(rliPrintedForm);
  return layout;
}

std::string FillPlaceholders(std::string_view layout, TPlaceholderLookup lookup, const void* context) {
  std::string out;
  out.reserve(layout.size());
  std::size_t at = 0;
  while (at < layout.size()) {
    const std::size_t open = layout.find('#', at);
    if (open == std::string_view::npos) break;
    const std::size_t close = layout.find('#', open + 1);
    if (close == std::string_view::npos) break;
    std::string value;
    if (close > open + 1 && lookup(UpperAscii(layout.substr(open + 1, close - open - 1)), context, value)) {
      out.append(layout.substr(at, open - at));
      out += value;
      at = close + 1;
      continue;
    }
    // Not a placeholder: the "#" stays, and the next one may open one.
    out.append(layout.substr(at, close - at));
    at = close;
  }
  out.append(layout.substr(at));
  return out;
}

TRemittanceFormScript::TRemittanceFormScript() { FFontName = "Arial"; }

void TRemittanceFormScript::SetTemplate(const TDocumentTemplate* documentTemplate) {
  TPaymentDocScript::SetTemplate(documentTemplate);
  FLeftOffset = Settings().RemittanceLeft();
  FTopOffset = Settings().RemittanceTop();
  FPrintOnForm = Settings().RemittancePrintOnForm();
}

std::string TRemittanceFormScript::FilterDigits(std::string_view text) {
  std::string digits(text);
  ::FilterDigits(digits);
  return digits;
}

bool TRemittanceFormScript::Make(TMarkupLines& output) {
  if (!FDocument || !FDocument->Data()) return false;
  if (!Prepare()) return false;
  output.clear();
  FOutput = &output;
  TDocRendererScriptBase::SetMetrics();
  const TGuiLanguageBack guiLanguageBack;
  ActivateDocLang(static_cast<int32_t>(FDocument->Data()->Language.Value()));
  GenerateHeader();
  GenerateBody();
  GenerateFooter();
  return true;
}

bool TRemittanceFormScript::Prepare() {
  if (!IsPaperA4()) return false;
  const std::string& agreement = FDocument->Data()->Agreement.Value();
  FTitle = agreement.empty() ? std::string("Przelew") : "Przelew [" + agreement + "]";
  return true;
}

void TRemittanceFormScript::GenerateHeader() {
  Append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  Append("<document>");
  Append("<head><title>" + StrForRenderW(FTitle) + "</title></head>");
  Append("<page autodimensions=\"on\" adjustpadding=\"on\" fontface=\"Arial\" fontsize=\"2mm\" width=\"" +
         Mm(static_cast<int32_t>(FPageWidth)) + "\" height=\"" + Mm(static_cast<int32_t>(FPageHeight)) +
         "\" padding=\"0px\" bordercolor=\"gray\">");
  Append("</page>");
  Append("<body>");
}

void TRemittanceFormScript::GenerateBody() {
  const auto width = static_cast<int32_t>(FPageWidth);
  FMiddle = static_cast<int32_t>(FPageHeight) / 2;
  FUpperCut = FMiddle - kFormHeight;
  FLowerCut = FMiddle + kFormHeight;
  FFormLeft = (width - kFormWidth) / 2;
  FFormRight = FFormLeft + kFormWidth;
  GenerateForm(FUpperCut, /*first=*/true);
  if (!FPrintOnForm) GenerateForm(FMiddle, /*first=*/false);
  GenerateCutLines();
}

void TRemittanceFormScript::GenerateForm(int32_t top, bool first) {
  const TRemittanceForm& form = *FDocument;
  const std::string* layout = nullptr;
  if (FPrintOnForm) {
    Append("<div position=\"absolute\" left=\"" + Mm(FLeftOffset - kFrameLeft) + "\" top=\"" +
           Mm(FTopOffset - kFrameTop) + "\" width=\"" + Mm(kFormWidth) + "\" height=\"" + Mm(kFormHeight) +
           "\" negativecoordinatesmode=\"crossing\">");
    layout = &GetRemittancePrintedFormLayout();
  } else {
    Append("<div position=\"absolute\" left=\"" + Mm(FFormLeft) + "\" top=\"" + Mm(top) + "\" width=\"" +
           Mm(kFormWidth) + "\" height=\"" + Mm(kFormHeight) + "\">");
    layout = &GetRemittanceBlankLayout();
  }
  const uint32_t purpose = form.Purpose();
  const bool transfer = form.PaymentMode() != rpmCashDeposit && purpose != rfpPostOffice;
  TFormValues values;
  values.SlipFor = StrForRender(first ? "Odcinek dla banku zleceniobiorcy" : "Odcinek dla banku zleceniodawcy");
  values.Payee = StrForRender(form.Recipient());
  values.Payer = purpose != rfpCounterparty ? std::string() : StrForRender(form.Remitter());
  values.Agreement = StrForRender(form.Data()->Agreement.Value());
  values.Amount = StrForRender(FormatAmount(form.Amount(), 0, /*useSign=*/false, 2));
  if (transfer)
    values.RemittersDigits = FilterDigits(form.RemittersAccount()).substr(0, kAccountCells);
  else
    values.AmountInWords = StrForRender(AmountToWords(form.Amount(), form.Currency(), kLiteralPolish));
  values.RecipientsDigits = FilterDigits(form.RecipientsAccount()).substr(0, kAccountCells);
  values.Currency = UpperAscii(CurrencyIsoCode(form.Currency()));
  Append(FillPlaceholders(*layout, &LookUpFormValue, &values));
  if (purpose != rfpPostOffice) {
    // The box of the payment kind that does not apply: W (a deposit) on a transfer, else P.
    const std::string left = form.PaymentMode() == rpmBankTransfer ? "46.5mm" : "52.5mm";
    const std::string line = "<line position=\"absolute\" pensize=\"1pt\" left=\"" + left +
                             "\" top=\"28.5mm\" width=\"5mm\" height=\"5mm\" ";
    Append(line + "x1=\"0.5mm\" y1=\"0.5mm\" x2=\"4.5mm\" y2=\"4.5mm\" />");
    Append(line + "x1=\"0.5mm\" y1=\"4.5mm\" x2=\"4.5mm\" y2=\"0.5mm\" />");
  }
  Append("</div>");
}

void TRemittanceFormScript::GenerateCutLines() {
  if (FPrintOnForm) return;
  const auto width = static_cast<int32_t>(FPageWidth);
  const auto height = static_cast<int32_t>(FPageHeight);
  for (const int32_t top : {FUpperCut, FMiddle, FLowerCut})
    Append("<line penstyle=\"dot\" height=\"1mm\" width=\"" + std::to_string(width) +
           "\" position=\"absolute\" left=\"0mm\" top=\"" + Mm(top) + "\" x1=\"0mm\" y1=\"0mm\" x2=\"" + Mm(width) +
           "\" y2=\"0mm\" />");
  for (const int32_t left : {FFormLeft, FFormRight})
    Append("<line penstyle=\"dot\" height=\"" + std::to_string(height) +
           "\" width=\"1mm\" position=\"absolute\" left=\"" + Mm(left) +
           "\" top=\"0mm\" x1=\"0mm\" y1=\"0mm\" x2=\"0mm\" " + "y2=\"" + Mm(height) + "\" />");
}
