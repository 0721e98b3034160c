// The accounting note's printout: pages and markings, the parties, the date and place, the
// issuer's signature, and the body with the titles table, the totals and the settlement.
#include "core/notemarkup/accounting_note_script.h"

#include "core/base/languages.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/data/accounting_note.h"
#include "core/data/amount_texts.h"
#include "core/data/cached_tables.h"
#include "core/data/currency.h"
#include "core/data/customer.h"
#include "core/data/payment_terms.h"
#include "core/markup/generator_helpers.h"
#include "core/markup/party_blocks.h"

#include <algorithm>

using namespace Qmdataspace;

namespace {

// Turns an accounting note into markup lines, one page per marking. Make checks its input, hands
// the note to the base class, activates the note's language and then writes header, pages and
// footer in that order. A page is its marks, the template's upper rows, the note body and the
// lower rows; the block methods only return text for template items, while the body appends its
// own lines. FPageMarking is shared between Make and the page: it has to be set before
// GeneratePage, because the page marks and the heading both read it.
const char* const kSection = "ACCOUNTINGNOTE";

} // namespace

// Each check that can fail comes before output.clear(), so a false result leaves the caller's
// lines as they were. A missing record list fails too, while an empty one prints a note with zero
// totals.
bool TAccountingNoteScript::Make(TMarkupLines& output) {
  FTemplate = FNoteTemplate;
  if (!FTemplate || !Note() || !Note()->Data() || !Note()->Records()) return false;
  // The typed FDocument of this class hides a base member of the same name, so the base's pointer
  // is set separately, before Prepare runs.
  TDesignedDocumentScript::FDocument = Note();
  if (!Prepare()) return false;
  output.clear();
  FOutput = &output;
  SetMetrics();
  FTitle = Note()->Data()->SerialNo.Value();
  const TGuiLanguageBack guiLanguageBack;
  // Header, pages and footer all come after the switch, since their texts are looked up in the
  // active language. The guard is declared before it so that it is in place when the language
  // changes.
  ActivateDocLang(static_cast<int32_t>(Note()->Data()->Language.Value()));
  switch (FCopiesMode) {
  case cmOriginal:
  case cmCopy:
    // The assignment works because the mode values 1 and 2 are the same numbers as the markings
    // for original and copy.
    FPageMarking = FCopiesMode;
    GenerateHeader();
    GeneratePage();
    break;
  default:
    GenerateHeader();
    FPageMarking = cmOriginal;
    GeneratePage();
    FPageMarking = cmCopy;
    // The break goes before each copy, so no break trails the last page. FCopyCount 3 gives four
    // pages and three breaks; 0 is raised to 1 and still gives one copy.
    for (uint32_t copy = 0; copy < std::max<uint32_t>(FCopyCount, 1); ++copy) {
      Append(kMarkupPageBreak);
      GeneratePage();
    }
    break;
  }
  GenerateFooter();
  return true;
}

const TAccountingNote* TAccountingNoteScript::Note() const { return FDocument; }

std::string TAccountingNoteScript::GetLangSection(Qmdataspace::TDocumentKind) const { return kSection; }

void TAccountingNoteScript::GeneratePage() {
  Append(MakePageMarks(PageIdentity(Note()->Data()->SerialNo.Value(), FPageMarking == cmOriginal ? "Original"
                                                                      : FPageMarking == cmCopy   ? "Copy"
                                                                                                 : nullptr)));
  GenerateUpperRows();
  GenerateNoteBody();
  GenerateLowerRows();
}

// The text leaves here already escaped, so callers put it into markup as it is; a second escaping
// would show the entities on paper.
std::string TAccountingNoteScript::Text(const char* key) const { return StrForRender(GTL_LngStrW(kSection, key)); }

// The value is inserted first and the whole text escaped once, so an ampersand or angle bracket in
// a value prints as itself.
std::string TAccountingNoteScript::Text(const char* key, const std::string& value) const {
  return StrForRender(GTL_LngStrW(kSection, key, value));
}

std::string TAccountingNoteScript::Text(const char* key, const std::string& first, const std::string& second) const {
  return StrForRender(GTL_LngStrW(kSection, key, GTL_StrArgsW(first, second), 2));
}

std::string TAccountingNoteScript::MakeDocHeaderBlock() {
  const std::string start = "<text fontsize=\"" + std::to_string(FBigFontSize) + "pt\" " + FOuterHeaderFontStr + ">";
  std::string text = start + Text("Header", Note()->Data()->SerialNo.Value()) + "</text>";
  // With marking 0 neither name applies and the heading is the number line alone.
  const char* marking = FPageMarking == cmOriginal ? "Original" : FPageMarking == cmCopy ? "Copy" : nullptr;
  // The marking stands on a line of its own under the number, as on the other kinds.
  if (marking) text += "<br />" + start + StrForRender(GTL_LngStrW("Commons", marking)) + "</text>";
  return text;
}

std::string TAccountingNoteScript::MakeIssuerBlock() {
  const TAccountingNote& note = *Note();
  // The note's seller is its issuer and the purchaser its recipient. Without a seller the heading
  // still prints, over an empty text.
  const TCustomer* issuer = note.Seller();
  std::string text =
      "<p " + FOuterHeaderFontStr + " " + FInterlineMarginBottomStr + ">" + Text("Drawer") + "</p><text>" +
      StrForRender(std::string(TrimControl(issuer ? AddPartyDetailsBlock(*issuer, note) : std::string()))) + "</text>";
  std::string actual;
  // The string is filled through the parameter; if it stays empty, the paragraph with its margins
  // is left out.
  MakeActualIssuerStr(actual);
  if (!actual.empty())
    text += "<p " + FInterlineMarginBottomStr + " " + FInterlineMarginTopStr + ">" + StrForRender(actual) + "</p>";
  return text;
}

std::string TAccountingNoteScript::MakeDateLocationBlock() {
  const TBasicDocumentData& data = *Note()->Data();
  std::string text = "<text>" + Text("IssueDate", DateToStrLng(data.DateOfIssue.Value(), false)) + "</text>";
  // The place goes on a line of its own: two texts written one after the other flow into one line.
  if (!data.PlaceOfIssue.IsBlank()) text += "<br /><text>" + Text("IssuePlace", data.PlaceOfIssue.Value()) + "</text>";
  return text;
}

std::string TAccountingNoteScript::MakeRecipientBlock() {
  const TAccountingNote& note = *Note();
  // The recipient gets the name block, where the issuer gets the details block. A missing
  // recipient leaves the heading over an empty text.
  const TCustomer* recipient = note.Purchaser();
  return "<p " + FOuterHeaderFontStr + " " + FInterlineMarginBottomStr + ">" + Text("Recipient") + "</p><text>" +
         StrForRender(recipient ? AddPartyNameBlock(*recipient, note) : std::string()) + "</text>";
}

// A logo cell counts only when the template has a logo item with Print on. For other kinds an
// occupied cell is enough, and the item's Print flag is not looked at.
bool TAccountingNoteScript::IsCellPrintable(int column, int row) const {
  const TDocItemType type = FTemplate->GetMatrix(column, row);
  if (type == diLogo) {
    const TDocumentTemplateItem* logo = Item(diLogo);
    return logo && logo->Print;
  }
  return type != diNone;
}

// Only the issuer's signature follows its Print flag here, and a template without that item counts
// as not printing it. The other kinds, diNone apart, are reported printable.
bool TAccountingNoteScript::IsItemPrintable(TDocItemType type) const {
  if (type == diNone) return false;
  if (type == diIssuerSignature) {
    const TDocumentTemplateItem* item = Item(type);
    return item && item->Print;
  }
  return true;
}

std::string TAccountingNoteScript::MakeIssuerSignatureBlock() { return IssuerSignatureBlock(Text("DrawerSignature")); }

// Without recalculation the cell is the bare number, such as 1 234,56. With it the cell holds two
// currencies, so each amount carries its code: 1 234,56 EUR over 5 555,52 PLN at a rate of 4.5.
std::string TAccountingNoteScript::AmountCell(Currency amount, Currency recalculated) const {
  const TBasicDocumentData& data = *Note()->Data();
  // In the print language's format, as the note's totals are: one page never mixes two formats.
  if (!data.RecalcBetweenCurrencies.Value())
    return StrForRender(CurrToStrLng(amount, 2, /*useUserLocale=*/false, /*plusSign=*/false));
  return StrForRender(FormatAmount(amount, data.BaseCurrency.Value(), /*useSign=*/false, 2)) + "\r\n" +
         StrForRender(FormatAmount(recalculated, data.RecalcCurrency.Value(), /*useSign=*/false, 2));
}

void TAccountingNoteScript::GenerateNoteBody() {
  const TAccountingNote& note = *Note();
  const TBasicDocumentData& data = *note.Data();
  const TAccountingNoteRecordsList& records = *note.Records();
  const uint32_t currency = data.BaseCurrency.Value();
  const bool recalculated = data.RecalcBetweenCurrencies.Value();

  // The currency line: the note's currency, or the rate between it and the second currency.
  const std::string rate = FormatAmount(Currency(static_cast<long double>(data.ExchangeRate.Value())), 0,
                                        /*useSign=*/false, 4) +
                           " : " + std::to_string(data.Denominator.Value());
  // A foreign currency prints with or without the rate, the home currency only with it; the home
  // currency alone leaves the text empty and no line is written. The rate has four decimals, so
  // 4.28755 with denominator 1 prints as 4,2876 : 1.
  std::string currencyText;
  if (currency != kHomeCurrencyId)
    currencyText = recalculated ? Text("CurrencyPLNExchange", CurrencyIsoCode(currency), rate)
                                : Text("Currency", CurrencyIsoCode(currency));
  else if (recalculated)
    currencyText = Text("PLNCurrencyExchange", CurrencyIsoCode(data.RecalcCurrency.Value()), rate);
  if (!currencyText.empty()) Append("<p>" + currencyText + "</p>");

  const TDocumentColors& colors = FTemplate->DocumentColors();
  const std::string lines = VCLColorToHTMLColorStr(colors.Lines);
  Append("<table transparent=\"on\" border-top=\"0.1mm\" border-right=\"0.1mm\" cellborder-left=\"0.1mm\" "
         "cellborder-bottom=\"0.1mm\" bordercolor=\"" +
         lines + "\" cellbordercolor=\"" + lines + "\" cellpadding=\"0.15ln\" margin-bottom=\"1.0ln\">");
  Append("<columns>");
  // The widths are shares of the table and add up to 1. The total rows span these columns two by
  // two, so a change in their number has to be carried into the colspans below.
  TColumnSet columns{{0.05, taCenter}, {0.65, taLeftJustify}, {0.15, taRightJustify}, {0.15, taRightJustify}};
  MakeColumnsStr(columns);
  Append("</columns>");
  // Both row openers leave the row open; whoever appends one has to write the closing tag as well.
  const std::string headerRow = "<trow transparent=\"off\" " + FHeaderTextFontStr + " bcgcolor=\"" +
                                VCLColorToHTMLColorStr(colors.HeaderBackground) + "\">";
  const std::string cellRow = "<trow transparent=\"off\" " + FCellTextFontStr + " bcgcolor=\"" +
                              VCLColorToHTMLColorStr(colors.CellBackground) + "\">";
  // The title and amount columns are not centred, so their captions set the alignment themselves.
  Append(headerRow + "<tcell>" + Text("ItemNo") + "</tcell><tcell textalign=\"center\">" + Text("Title") +
         "</tcell><tcell textalign=\"center\">" + Text("Debit") + "</tcell><tcell textalign=\"center\">" +
         Text("Credit") + "</tcell>");
  Append("</trow>");
  // A line deleted in the window stays in the list, marked, until the note is stored again: it
  // neither prints nor takes a number.
  for (uint32_t i = 0, n = records.CountNotDeleted(); i < n; ++i) {
    // The index runs over undeleted lines, and the printed number is i + 1: with the first of
    // three lines deleted, the other two print as 1 and 2.
    const TAccountingNoteRecord* record = records.NotDeletedItem(i);
    if (!record) continue;
    Append(cellRow + "<tcell>" + std::to_string(i + 1) + "</tcell><tcell>" + StrForRender(record->Title.Value()) +
           "</tcell><tcell>" + AmountCell(record->Debit.Value(), record->Debit2()) + "</tcell><tcell>" +
           AmountCell(record->Credit.Value(), record->Credit2()) + "</tcell>");
    Append("</trow>");
  }
  // The same two values go into the total row and into the words below the table, so figures and
  // words agree.
  const Currency debited = records.Debited();
  const Currency credited = records.Credited();
  // A borderless, transparent cell under the number and title columns, which leaves the totals
  // standing only below debit and credit.
  const std::string underFirstTwo =
      "<tcell transparent=\"on\" colspan=\"2\" border-left=\"0pt\" border-bottom=\"0pt\"></tcell>";
  Append(headerRow + underFirstTwo + "<tcell colspan=\"2\" textalign=\"center\">" + Text("TotalSummary") +
         "</tcell></trow>" + cellRow + underFirstTwo + "<tcell>" + AmountCell(debited, records.Debited2()) +
         "</tcell><tcell>" + AmountCell(credited, records.Credited2()) + "</tcell></trow>");
  Append("</table>");

  // The totals in words cover the note's own currency only; those of the second currency appear
  // just in the table. Here the amount carries the currency sign, as in 1 234,56 zł.
  const auto amount = [currency](Currency value) { return FormatAmount(value, currency, /*useSign=*/true, 2); };
  Append("<p transparent=\"on\" " + FOuterHeaderFontStr + " " + FInterlineMarginBottomStr + ">" +
         Text("TotalDebitInWords", amount(debited), AmountToWords(debited, currency)) + "<br />" +
         Text("TotalCreditInWords", amount(credited), AmountToWords(credited, currency)) + "</p>");

  if (const TPaymentTerms* terms = note.PaymentTerms(); terms && terms->Mode.Value() != pmSkip) {
    const uint32_t mode = terms->Mode.Value();
    const std::string name = PaymentModeName(mode, -1);
    // Cash and transfer print a term, worked out from the issue date as a date or in words
    // according to the settings. Other modes, such as compensation, print their name alone.
    const std::string settlement =
        mode == pmCash || mode == pmTransfer
            ? Text("ModeAndDateOfSettlement", name,
                   terms->PaymentDateToWords(data.DateOfIssue.Value(), Settings().PaymentTimingAsDate()))
            : Text("ModeOfSettlement", name);
    Append("<p " + FOuterTextFontStr + ">" + settlement + "</p>");
  }

  // Remarks of blanks only count as blank, so they leave no empty paragraph.
  if (!data.Remarks.IsBlank())
    Append("<p transparent=\"on\" " + FInterlineMarginBottomStr + ">" + Text("Remarks", data.Remarks.Value()) + "</p>");
}
