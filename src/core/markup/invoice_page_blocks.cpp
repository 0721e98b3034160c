// The blocks of an invoice page: heading with its marking, dates and place of issue, issuer and
// recipient, signatures, and which blocks print.
#include "core/base/layout_templates.h"
#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/basics/date_time.h"
#include "core/data/crt_document.h"
#include "core/data/document_kinds.h"
#include "core/data/margin_invoice.h"
#include "core/data/rr_invoice.h"
#include "core/data/sale_document.h"
#include "core/markup/generator_helpers.h"
#include "core/markup/invoice_script.h"
#include "core/markup/party_blocks.h"

#include <cmath>

using namespace Qmdataspace;

namespace {

// The heading keys of the margin procedures, by procedure.
const char* MarginHeaderKey(uint32_t procedure) {
  // An unlisted procedure falls to the plain "Header" key, so a margin invoice still gets a
  // heading.
  switch (procedure) {
  case mprTravelAgencies: return "HeaderTravelAgencies";
  case mprUsedGoods: return "HeaderUsedGoods";
  case mprWorksOfArt: return "HeaderWorksOfArts";
  case mprCollectorsItems: return "HeaderCollectorsItems";
  default: return "Header";
  }
}

// The marking's key under "Commons": plain or of a duplicate; null for a marking that adds nothing.
const char* MarkingKey(TPageMarking marking, bool duplicate) {
  switch (marking) {
  case pmkOriginal: return duplicate ? "OriginalDup" : "Original";
  case pmkCopy: return duplicate ? "CopyDup" : "Copy";
  // pmkNone shares the keys of pmkOriginalCopy, so a page whose marking was not chosen reads as
  // original and copy in one.
  case pmkNone:
  case pmkOriginalCopy: return duplicate ? "OriginalCopyDup" : "OriginalCopy";
  // Empty is not the same as null here: MakeDocHeaderBlock adds an empty line for "" and no line
  // for null.
  case pmkUnmarked: return "";
  }
  return nullptr;
}

// A null party gives an empty text, and PartyBlock then still writes the heading above an empty
// body. With details the longer block is used, otherwise the short name block.
std::string Party(const TCustomer* party, const TBasicDocument& document, bool details) {
  if (!party) return {};
  const std::string text = details ? AddPartyDetailsBlock(*party, document) : AddPartyNameBlock(*party, document);
  return std::string(TrimAsciiBlanks(text));
}

// The false asks for the full date. The sale date passes its ContinuousSale flag in that place
// instead and may come out as month and year.
std::string Date(TDateTime date) { return DateToStrLng(date, false); }

} // namespace

// Joins up to three lines: the kind's title with the serial number, the reverse charge note and
// the marking. FBigFontSize and the header font string are read as they stand, so the metrics must
// be set before this is called.
std::string TInvoiceScript::MakeDocHeaderBlock() {
  const TBasicDocumentData& data = *Document->Data();
  const TDocumentKind kind = DocumentKind();
  const char* key = "Header";
  // Margin data is looked at first and settles the key by procedure. Only without it does the
  // issue date count: a dkVatInvoiceMP of 31 December 2012 keeps "Header", one of 1 January 2013
  // takes "HeaderCash".
  if (FMarginInvoice && FMarginInvoice->MarginData())
    key = MarginHeaderKey(FMarginInvoice->MarginData()->Procedure.Value());
  else if (kind == dkVatInvoiceMP && std::floor(data.DateOfIssue.Value()) >= EncodeDate(2013, 1, 1))
    key = "HeaderCash";
  const std::string& number = data.SerialNo.Value();
  // The number is passed four times to match the argument count of 4, so a heading text can use it
  // in up to four places.
  std::string text = GTL_LngStrW(GetLangSection(kind), key, GTL_StrArgsW(number, number, number, number), 4);
  // The flag alone is not enough: an internal invoice that carries it prints no such line, because
  // the kind must allow it too.
  if (Document->InvoiceData()->ReverseCharge.Value() && IsVatInvoiceKindForReverseCharge(kind))
    text += "\r\n" + Lng("ReverseCharge");
  if (kind != dkDailyReport) {
    if (const char* marking = MarkingKey(FMarking, data.Duplicate.Value()))
      AppendLine(text, *marking ? GTL_LngStrW("Commons", marking) : std::string());
  }
  return "<text fontsize=\"" + std::to_string(FBigFontSize) + "pt\" " + FOuterHeaderFontStr + ">" + StrForRender(text) +
         "</text>";
}

// Uses the same marking key as the heading, so pages that differ in marking or in being a
// duplicate pass different keys on. A daily report shows no marking in its heading, and its
// identity is the bare serial number.
std::string TInvoiceScript::PageIdentity() const {
  const TBasicDocumentData& data = *Document->Data();
  std::string identity = data.SerialNo.Value();
  if (DocumentKind() == dkDailyReport) return identity;
  return TDesignedDocumentScript::PageIdentity(identity, MarkingKey(FMarking, data.Duplicate.Value()));
}

// Lines are added in print order: issue dates, sale date, a separating empty line, agreement,
// place. Which of them appear depends on the kind, the exemption and the duplicate flag.
std::string TInvoiceScript::MakeDateLocationBlock() {
  const TBasicDocumentData& data = *Document->Data();
  const TDocumentKind kind = DocumentKind();
  const bool correctionOrReceipt = kind == dkCrtInvoice || kind == dkCrtNote || kind == dkReceipt;
  const bool exempt = Document->InvoiceData()->Exempted.Value();
  std::string text;
  // A duplicate names its own date first and then the issue date of the original; otherwise there
  // is a single issue date line.
  if (data.Duplicate.Value()) {
    AppendLine(text, GTL_LngStrW("Commons", "DuplicateDate", Date(data.DuplicateDate.Value())));
    AppendLine(text, GTL_LngStrW("Commons", "OriginalDate", Date(data.DateOfIssue.Value())));
  } else {
    AppendLine(text, GTL_LngStrW("Commons", "IssueDate", Date(data.DateOfIssue.Value())));
  }
  const TSaleDocumentData* sale = FSaleDocument ? FSaleDocument->SaleData() : nullptr;
  // FSaleDocument is null for documents that are not sales, which therefore have no sale date to
  // print. With ContinuousSale set, 1 December 2026 prints as the month and year.
  if (!correctionOrReceipt && !exempt && sale)
    AppendLine(text, Lng("TransactionDate", DateToStrLng(sale->DateOfSale.Value(), sale->ContinuousSale.Value())));
  if (!correctionOrReceipt) AppendLine(text, std::string());
  // Receipts are left out of the exclusion on purpose of this test: they skip the sale date and
  // the empty line but still print their agreement.
  if (!data.Agreement.Value().empty() && kind != dkCrtInvoice && kind != dkCrtNote && kind != dkInternalInvoice)
    AppendLine(text, Lng("Agreement", data.Agreement.Value()));
  // A stored document reprints with the place it was issued in; the settings' place stands in
  // for a document that names none.
  const std::string place = data.PlaceOfIssue.IsBlank() ? FPlaceOfIssue : data.PlaceOfIssue.Value();
  if (!place.empty()) AppendLine(text, GTL_LngStrW("Commons", "IssuePlace", place));
  // Trimming has to come before StrForRender, which turns line breaks into character references
  // that a trim would no longer recognise.
  return "<text>" + StrForRender(TrimAsciiBlanks(text)) + "</text>";
}

std::string TInvoiceScript::PartyBlock(const std::string& heading, const std::string& body) const {
  return "<p " + FOuterHeaderFontStr + " " + FInterlineMarginBottomStr + ">" + StrForRenderW(heading) + "</p><text>" +
         StrForRenderW(body) + "</text>";
}

// Differs from PartyBlock by the top margin that sets it off from the block above. The callers
// here check for an empty text first, so no heading stands alone.
std::string TInvoiceScript::ExtraParagraph(const std::string& heading, const std::string& text) const {
  return "<p " + FOuterHeaderFontStr + " " + FInterlineMarginBottomStr + " " + FOneLineMarginTopStr + ">" +
         StrForRenderW(heading) + "</p><text>" + StrForRenderW(text) + "</text>";
}

// On an RR invoice the buying party issues the document and is shown in short form; elsewhere the
// selling party is shown with details. FRRInvoice must be set whenever the kind is dkRRInvoice.
// Without a sale document the parties come from the document itself.
std::string TInvoiceScript::MakeIssuerBlock() {
  std::string body;
  if (DocumentKind() == dkRRInvoice)
    body = Party(FRRInvoice->BuyingParty(), *Document, /*details=*/false);
  else
    body = Party(FSaleDocument ? FSaleDocument->SellingParty() : Document->Seller(), *Document, /*details=*/true);
  std::string actual;
  MakeActualIssuerStr(actual);
  std::string result = PartyBlock(Lng("Drawer"), body);
  if (!actual.empty()) result += ExtraParagraph(Lng("ActualIssuer"), actual);
  return result;
}

// Mirrors MakeIssuerBlock: the RR supplier gets the detailed form, other recipients the short one.
// Payer and receiver are independent, so either paragraph can appear without the other.
std::string TInvoiceScript::MakeRecipientBlock() {
  std::string body;
  if (DocumentKind() == dkRRInvoice)
    body = Party(FRRInvoice->SellingParty(), *Document, /*details=*/true);
  else
    body = Party(FSaleDocument ? FSaleDocument->BuyingParty() : Document->Purchaser(), *Document, /*details=*/false);
  std::string payer, receiver;
  MakeActualPayerReceiverStr(payer, receiver);
  std::string result = PartyBlock(Lng("Recipient"), body);
  if (!payer.empty()) result += ExtraParagraph(Lng("ActualPayer"), payer);
  if (!receiver.empty()) result += ExtraParagraph(Lng("ActualReceiver"), receiver);
  return result;
}

std::string TInvoiceScript::MakeForeTextBlock() { return {}; }
std::string TInvoiceScript::MakeAfterTextBlock() { return {}; }

// Works on a position of the template's matrix, not on an item type. A logo missing from the
// template counts as switched off, and an undefined recipient leaves its cell empty whatever the
// template says.
bool TInvoiceScript::IsCellPrintable(int column, int row) const {
  const TDocItemType type = FTemplate->GetMatrix(column, row);
  if (type == diLogo) {
    const TDocumentTemplateItem* logo = Item(diLogo);
    return logo && logo->Print;
  }
  if (type == diRecipient) return !Document->Data()->UndefinedRecipient.Value();
  return true;
}

bool TInvoiceScript::IsItemPrintable(TDocItemType type) const {
  const TDocumentKind kind = DocumentKind();
  if (type == diNone) return false;
  if (type == diRecipientSignature && kind == dkInternalInvoice) return false;
  const TDocumentTemplateItem* item = Item(type);
  // Only the two signatures obey this flag below; other item types reach the final return whatever
  // their Print setting.
  const bool printOff = !item || !item->Print;
  // Some kinds keep a signature the template switches off: the issuer's on RR invoices and
  // receipts, the recipient's on correction and RR invoices.
  if (type == diIssuerSignature && printOff) return kind == dkRRInvoice || kind == dkReceipt;
  if (type == diRecipientSignature && printOff) return kind == dkCrtInvoice || kind == dkRRInvoice;
  return true;
}

std::string TInvoiceScript::MakeIssuerSignatureBlock() {
  const TDocumentTemplateItem* item = Item(diIssuerSignature);
  const uint8_t align = item ? item->Align : taRightJustify;
  // The image replaces the whole table, so neither a signature line nor a caption is printed with
  // it.
  if (item && item->PrintAsImage) {
    const TDocumentImage& image = item->Image();
    return MakeImageStr(image.Path, image.Width, image.Height, image.Quality, item->Align);
  }
  const bool rr = DocumentKind() == dkRRInvoice;
  const std::string a = AlignmentToStr(align);
  // The cell height stays one above the value given to SignatureLine: 26 with 25 for RR invoices,
  // 21 with 20 for the others. Change them together.
  return "<table><columns><col width=\"100%\" /></columns><trow><tcell height=\"" + std::string(rr ? "26" : "21") +
         "mm\">" + SignatureLine(rr ? 25 : 20, a) + "</tcell></trow><trow><tcell><text textalign=\"center\" width=\"" +
         std::to_string(FSignatureWidth) + "mm\" align=\"" + a + "\">" + StrForRender(Lng("DrawerSignature")) +
         "</text></tcell></trow></table>";
}

// Unlike the issuer's block this has no image form, and it places a declaration above the line in
// the same cell. RR invoices use the small font for that declaration.
std::string TInvoiceScript::MakeRecipientSignatureBlock() {
  const TDocumentTemplateItem* item = Item(diRecipientSignature);
  const bool rr = DocumentKind() == dkRRInvoice;
  const std::string a = AlignmentToStr(item ? item->Align : taLeftJustify);
  const std::string w = std::to_string(FSignatureWidth);
  return "<table><columns><col width=\"100%\" /></columns><trow><tcell height=\"" + std::string(rr ? "26" : "21") +
         "mm\"><text width=\"" + w + "mm\" align=\"" + a + "\" fontsize=\"" +
         std::to_string(rr ? FSmallFontSize : FBaseFontSize) + "pt\" >" + StrForRender(Lng("RecipientDeclaration")) +
         "</text>" + SignatureLine(rr ? 25 : 20, a) +
         "</tcell></trow><trow><tcell><text textalign=\"center\" width=\"" + w + "mm\" align=\"" + a + "\">" +
         StrForRender(Lng("RecipientSignature")) + "</text></tcell></trow></table>";
}
