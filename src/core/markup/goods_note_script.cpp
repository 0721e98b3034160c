// The goods notes' printouts: pages and copies, headings, parties, dates, bodies and signatures.
#include "core/markup/goods_note_script.h"

#include "core/base/languages.h"
#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/data/cached_tables.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/markup/generator_helpers.h"
#include "core/markup/party_blocks.h"

#include <algorithm>

using namespace Qmdataspace;

bool TGoodsNoteScript::Make(TMarkupLines& output) {
  FTemplate = FNoteTemplate;
  FDocument = Note();
  if (!FTemplate || !FDocument || !FDocument->Data()) return false;
  if (!Prepare()) return false;
  output.clear();
  FOutput = &output;
  SetMetrics();
  FTitle = FDocument->Data()->SerialNo.Value();
  const TGuiLanguageBack guiLanguageBack;
  ActivateDocLang(static_cast<int32_t>(FDocument->Data()->Language.Value()));
  switch (CopiesMode) {
  case ncOriginal:
  case ncCopy:
    FMarking = CopiesMode;
    GenerateHeader();
    GeneratePage();
    break;
  default:
    GenerateHeader();
    FMarking = ncOriginal;
    GeneratePage();
    FMarking = ncCopy;
    for (uint32_t copy = 0; copy < std::max<uint32_t>(CopyCount, 1); ++copy) {
      Append(kMarkupPageBreak);
      GeneratePage();
    }
    break;
  }
  GenerateFooter();
  return true;
}

void TGoodsNoteScript::GeneratePage() {
  Append(MakePageMarks(PageIdentity(FDocument->Data()->SerialNo.Value(), FMarking == ncOriginal ? "Original"
                                                                         : FMarking == ncCopy   ? "Copy"
                                                                                                : nullptr)));
  GenerateUpperRows();
  GenerateBody();
  // The signatures go to a next page only with the table's last rows.
  Append(kMarkupKeepWithTable);
  GenerateLowerRows();
  Append("</div>");
}

bool TGoodsNoteScript::IsCorrection() const { return DocumentKind() == GoodsNoteCorrectionKind(OriginalKind()); }

std::string TGoodsNoteScript::Text(const char* key) const {
  return StrForRender(GTL_LngStrW(GetLangSection(DocumentKind()), key));
}

std::string TGoodsNoteScript::Text(const char* key, const std::string& value) const {
  return StrForRender(GTL_LngStrW(GetLangSection(DocumentKind()), key, value));
}

std::string TGoodsNoteScript::MakeDocHeaderBlock() {
  const TDocumentKind kind = DocumentKind();
  const std::string& number = FDocument->Data()->SerialNo.Value();
  const std::string heading = kind == OriginalKind() ? Text("Header", number)
                              : IsCorrection()       ? Text("HeaderCrt", number)
                                                     : "";
  const std::string start = "<p fontsize=\"" + std::to_string(FBigFontSize) + "pt\" " + FOuterHeaderFontStr + " " +
                            FInterlineMarginBottomStr + ">";
  std::string text = start + heading + "</p>";
  const char* marking = FMarking == ncOriginal ? "Original" : FMarking == ncCopy ? "Copy" : nullptr;
  if (marking) {
    const std::string markingText = GTL_LngStrW("Commons", marking);
    if (!markingText.empty()) text += start + StrForRender(markingText) + "</p>";
  }
  const TInventoryDocumentData* inventory = Note()->InventoryData();
  if (IsCorrection() && inventory && !inventory->CorrectedSerialNo.IsBlank())
    text +=
        "<p " + FInterlineMarginBottomStr + ">" + Text("CrtRefersTo", inventory->CorrectedSerialNo.Value()) + "</p>";
  return text;
}

std::string TGoodsNoteScript::MakeDateLocationBlock() {
  const TBasicDocumentData& data = *FDocument->Data();
  std::string text = "<text>" + Text("IssueDate", DateToStrLng(data.DateOfIssue.Value(), false)) + "</text>";
  if (!data.PlaceOfIssue.IsBlank()) text += "<text>" + Text("IssuePlace", data.PlaceOfIssue.Value()) + "</text>";
  return text;
}

std::string TGoodsNoteScript::PartyBlock(const char* headingKey, const std::string& party) const {
  return "<p " + FOuterHeaderFontStr + " " + FInterlineMarginBottomStr + ">" + Text(headingKey) + "</p><text>" +
         StrForRender(party) + "</text>";
}

bool TGoodsNoteScript::IsCellPrintable(int column, int row) const {
  const TDocItemType type = FTemplate->GetMatrix(column, row);
  if (type == diLogo) {
    const TDocumentTemplateItem* logo = Item(diLogo);
    return logo && logo->Print;
  }
  if (type == diRecipient && FDocument->Data()->UndefinedRecipient.Value()) return false;
  return type != diNone;
}

bool TGoodsNoteScript::IsItemPrintable(TDocItemType type) const {
  if (type == diNone) return false;
  const TDocumentTemplateItem* item = Item(type);
  if (type == diIssuerSignature) return item && item->Print;
  if (type == diRecipientSignature) return item && item->Print && !FDocument->Data()->UndefinedRecipient.Value();
  return true;
}

std::string TGoodsNoteScript::SignatureTable(TDocItemType type, TDeclaration declaration,
                                             const char* captionKey) const {
  const TDocumentTemplateItem* item = Item(type);
  if (type == diIssuerSignature && item && item->PrintAsImage) {
    const TDocumentImage& image = item->Image();
    return MakeImageStr(image.Path, image.Width, image.Height, image.Quality, item->Align);
  }
  const std::string a = AlignmentToStr(item ? item->Align : taLeftJustify);
  const std::string w = std::to_string(FSignatureWidth);
  // The declaration stands at the cell's top; a correction leaves it empty.
  std::string cell;
  if (declaration != TDeclaration::None)
    cell = "<text width=\"" + w + "mm\" align=\"" + a + "\" fontsize=\"" + std::to_string(FBaseFontSize) + "pt\">" +
           (declaration == TDeclaration::OfTheKind && !IsCorrection() ? Text(DeclarationKey()) : std::string()) +
           "</text>";
  return "<table><columns><col width=\"100%\" /></columns><trow><tcell height=\"21mm\">" + cell + SignatureLine(20, a) +
         "</tcell></trow><trow><tcell><text textalign=\"center\" width=\"" + w + "mm\" align=\"" + a + "\">" +
         Text(captionKey) + "</text></tcell></trow></table>";
}

void TGoodsNoteScript::AppendRemarks() {
  const TBasicDocumentData& data = *FDocument->Data();
  if (data.Remarks.IsBlank()) return;
  Append("<p transparent=\"on\" " + FInterlineMarginBottomStr + ">" + Text("Remarks", data.Remarks.Value()) + "</p>");
}

// --- the goods dispatched note

std::string TGoodsDispatchedNoteScript::GetLangSection(Qmdataspace::TDocumentKind) const {
  return "GOODSDISPATCHEDNOTE";
}
const TInventoryDocument* TGoodsDispatchedNoteScript::Note() const { return Document; }
TDocumentKind TGoodsDispatchedNoteScript::OriginalKind() const { return dkGoodsDispatchedNote; }
const char* TGoodsDispatchedNoteScript::DeclarationKey() const { return "RecipientDeclaration"; }

TCalcMode TGoodsDispatchedNoteScript::GetCalculationMode() const {
  return Document && Document->NoteData() ? CalcModeOf(Document->NoteData()->CalcMode.Value()) : icmMixed;
}

uint32_t TGoodsDispatchedNoteScript::GetDiscountType() const {
  return Document && Document->NoteData() ? Document->NoteData()->DiscountType.Value() : ndtNone;
}

std::string TGoodsDispatchedNoteScript::MakeIssuerBlock() {
  const TCustomer* issuer = Document->Seller();
  return PartyBlock("Drawer", issuer ? AddPartyDetailsBlock(*issuer, *Document) : std::string());
}

std::string TGoodsDispatchedNoteScript::MakeRecipientBlock() {
  const TCustomer* party = Document->Purchaser();
  if (party && DocumentKindHasReceiverAndPayer(DocumentKind()))
    if (const TActualRecipientsList* list = party->ActualRecipients())
      if (const TActualRecipient* receiver = list->Receiver();
          receiver && receiver->Use.Value() && receiver->Customer())
        party = receiver->Customer();
  return PartyBlock("Recipient", party ? AddPartyNameBlock(*party, *Document) : std::string());
}

std::string TGoodsDispatchedNoteScript::MakeIssuerSignatureBlock() {
  return SignatureTable(diIssuerSignature, TDeclaration::None, "DrawerSignature");
}

std::string TGoodsDispatchedNoteScript::MakeRecipientSignatureBlock() {
  return SignatureTable(diRecipientSignature, TDeclaration::OfTheKind, "RecipientSignature");
}

void TGoodsDispatchedNoteScript::GenerateBody() {
  Append("<p>" + Text("Currency", CurrencyIsoCode(Document->Data()->BaseCurrency.Value())) + "</p>");
  GenerateItemsTable(*Document->Records(), /*isInvoice=*/false, /*simplified=*/false);
  AppendRemarks();
}

// --- the goods received note

std::string TGoodsReceivedNoteScript::GetLangSection(Qmdataspace::TDocumentKind) const { return "GOODSRECEIVEDNOTE"; }
const TInventoryDocument* TGoodsReceivedNoteScript::Note() const { return Document; }
TDocumentKind TGoodsReceivedNoteScript::OriginalKind() const { return dkGoodsReceivedNote; }
const char* TGoodsReceivedNoteScript::DeclarationKey() const { return "DrawerDeclaration"; }

std::string TGoodsReceivedNoteScript::MakeIssuerBlock() {
  const TCustomer* issuer = Document->Seller();
  return PartyBlock("Drawer", issuer ? AddPartyNameBlock(*issuer, *Document) : std::string());
}

std::string TGoodsReceivedNoteScript::MakeRecipientBlock() {
  const TCustomer* supplier = Document->Supplier();
  return PartyBlock("Recipient", supplier ? AddPartyNameBlock(*supplier, *Document) : std::string());
}

std::string TGoodsReceivedNoteScript::MakeIssuerSignatureBlock() {
  return SignatureTable(diIssuerSignature, TDeclaration::OfTheKind, "DrawerSignature");
}

std::string TGoodsReceivedNoteScript::MakeRecipientSignatureBlock() {
  return SignatureTable(diRecipientSignature, TDeclaration::None, "RecipientSignature");
}

void TGoodsReceivedNoteScript::GenerateBody() {
  const TDocumentColors& c = FTemplate->DocumentColors();
  const std::string lines = VCLColorToHTMLColorStr(c.Lines);
  Append("<table transparent=\"on\" border-top=\"0.1mm\" border-right=\"0.1mm\" cellborder-left=\"0.1mm\" "
         "cellborder-bottom=\"0.1mm\" bordercolor=\"" +
         lines + "\" cellbordercolor=\"" + lines + "\" cellpadding=\"0.15ln\" margin-bottom=\"1.0ln\">");
  Append("<columns>");
  TColumnSet columns{{0.05, taCenter}, {0.65, taLeftJustify}, {0.15, taCenter}, {0.15, taCenter}};
  MakeColumnsStr(columns);
  Append("</columns>");
  Append("<trow transparent=\"off\" " + FHeaderTextFontStr + " bcgcolor=\"" +
         VCLColorToHTMLColorStr(c.HeaderBackground) + "\"><tcell>" + Text("ItemNo") +
         "</tcell><tcell textalign=\"center\">" + Text("ProductName") + "</tcell><tcell textalign=\"center\">" +
         Text("Measurement") + "</tcell><tcell textalign=\"center\">" + Text("Quantity") + "</tcell>");
  Append("</trow>");
  const TGoodsReceivedNoteSimpleRecordsList& records = *Document->Records();
  const std::string rowStart = "<trow transparent=\"off\" " + FCellTextFontStr + " bcgcolor=\"" +
                               VCLColorToHTMLColorStr(c.CellBackground) + "\">";
  const uint32_t count = records.CountNotDeleted();
  for (uint32_t i = 0; i < count; ++i) {
    const TGoodsReceivedNoteSimpleRecord& line = *records.NotDeletedRecordAt(i);
    const TProduct* product = line.Product();
    const TProductQuantity* quantity = line.QuantityPart();
    Append(rowStart + "<tcell>" + std::to_string(i + 1) + "</tcell><tcell>" +
           StrForRender(product ? product->Name.Value() : std::string()) + "</tcell><tcell>" +
           StrForRender(product ? PrintedUnit(product->UnitType.Value()) : std::string()) + "</tcell><tcell>" +
           StrForRender(quantity ? quantity->ToLanguageText() : std::string()) + "</tcell>");
    Append("</trow>");
  }
  Append("</table>");
  AppendRemarks();
}
