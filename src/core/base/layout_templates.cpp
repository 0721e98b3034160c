// The layout templates of each printed document kind held in the settings, with their defaults and rules.
#include "core/base/layout_templates.h"

#include "core/base/settings_store.h"
#include "core/base/text_lookup.h"

#include <algorithm>

namespace {

// Masks for the last column of the tables below. They name the fields of a block that the generic
// INI form keeps: PIA stands for the print flag, the image and the print-as-image flag together.
constexpr TDocItemFields P = DocItemFieldBit(difPrint);
constexpr TDocItemFields PIA = DocItemFieldBit(difPrint) | DocItemFieldBit(difImage) | DocItemFieldBit(difPrintAsImage);
constexpr TDocItemFields T = DocItemFieldBit(difText);
constexpr TDocItemFields ALL = kAllDocItemFields;
constexpr TDocItemFields NONE = kNoDocItemFields;

// MatrixKey multiplies by the width, so another width would renumber the stored cells: cell (0, 3)
// has key number 7 with two columns and would have 10 with three. Obeys also compares block widths
// with a plain 2.
constexpr int kMatrixWidth = 2;
constexpr int kMatrixHeight = 10;

// Columns are type, x, y, width, alignment and kept fields, with x and y counted from 0. A width
// of 2 spans the whole row, as the table does in row 3. Rows 5 to 8 stay empty, which leaves the
// footer in the last row.
constexpr TDefaultLayoutItem kInvoiceLayout[] = {
    {diDocHeader, 0, 0, 1, taLeftJustify, NONE},
    {diDateLocation, 1, 0, 1, taRightJustify, NONE},
    {diIssuer, 0, 1, 1, taLeftJustify, NONE},
    {diLogo, 1, 1, 1, taRightJustify, PIA},
    {diRecipient, 0, 2, 1, taLeftJustify, NONE},
    {diTable, 0, 3, 2, taCenter, NONE},
    {diRecipientSignature, 0, 4, 1, taLeftJustify, P},
    {diIssuerSignature, 1, 4, 1, taRightJustify, PIA},
    {diPageFooter, 0, 9, 2, taCenter, ALL},
};

// Orders and goods notes: as invoices, with the two signatures swapped.
constexpr TDefaultLayoutItem kGoodsLayout[] = {
    {diDocHeader, 0, 0, 1, taLeftJustify, NONE},
    {diDateLocation, 1, 0, 1, taRightJustify, NONE},
    {diIssuer, 0, 1, 1, taLeftJustify, NONE},
    {diLogo, 1, 1, 1, taRightJustify, PIA},
    {diRecipient, 0, 2, 1, taLeftJustify, NONE},
    {diTable, 0, 3, 2, taCenter, NONE},
    {diRecipientSignature, 1, 4, 1, taRightJustify, P},
    {diIssuerSignature, 0, 4, 1, taLeftJustify, PIA},
    {diPageFooter, 0, 9, 2, taCenter, ALL},
};

// The texts in rows 3 and 5 enclose the table in row 4 because kReminderRules demands it. Moving
// the table here without moving both texts would make a new template fail its own Verify.
constexpr TDefaultLayoutItem kReminderLayout[] = {
    {diIssuer, 0, 0, 1, taLeftJustify, NONE}, {diDateLocation, 1, 0, 1, taRightJustify, NONE},
    {diLogo, 0, 1, 1, taRightJustify, PIA},   {diRecipient, 1, 1, 1, taLeftJustify, NONE},
    {diDocHeader, 0, 2, 2, taCenter, NONE},   {diForeText, 0, 3, 2, taLeftJustify, T},
    {diTable, 0, 4, 2, taCenter, NONE},       {diAfterText, 0, 5, 2, taLeftJustify, T},
    {diStamp, 0, 6, 1, taCenter, PIA},        {diIssuerSignature, 1, 6, 1, taRightJustify, PIA},
    {diPageFooter, 0, 9, 2, taCenter, ALL},
};

// Unlike on the invoice, the recipient stands in the right column. The texts again take the rows
// next to the table, as kInterestNoteRules demands.
constexpr TDefaultLayoutItem kInterestNoteLayout[] = {
    {diDocHeader, 0, 0, 1, taLeftJustify, NONE},
    {diDateLocation, 1, 0, 1, taRightJustify, NONE},
    {diIssuer, 0, 1, 1, taLeftJustify, NONE},
    {diLogo, 1, 1, 1, taRightJustify, PIA},
    {diRecipient, 1, 2, 1, taLeftJustify, NONE},
    {diForeText, 0, 3, 2, taLeftJustify, T},
    {diTable, 0, 4, 2, taCenter, NONE},
    {diAfterText, 0, 5, 2, taLeftJustify, T},
    {diIssuerSignature, 1, 6, 1, taRightJustify, PIA},
    {diPageFooter, 0, 9, 2, taCenter, ALL},
};

// There is no recipient's signature here, so the left cell of row 4 is empty;
// kAccountingNoteRequired leaves that type out as well.
constexpr TDefaultLayoutItem kAccountingNoteLayout[] = {
    {diDocHeader, 0, 0, 1, taLeftJustify, NONE},       {diDateLocation, 1, 0, 1, taRightJustify, NONE},
    {diIssuer, 0, 1, 1, taLeftJustify, NONE},          {diLogo, 1, 1, 1, taRightJustify, PIA},
    {diRecipient, 0, 2, 1, taLeftJustify, NONE},       {diTable, 0, 3, 2, taCenter, NONE},
    {diIssuerSignature, 1, 4, 1, taRightJustify, PIA}, {diPageFooter, 0, 9, 2, taCenter, ALL},
};

// This list works both ways: Obeys wants each of these types present and refuses a type that is
// not listed. A block added to a default layout must therefore be added here too. The order has no
// meaning.
constexpr TDocItemType kInvoiceRequired[] = {diDocHeader, diIssuer, diRecipient,       diDateLocation,
                                             diLogo,      diTable,  diIssuerSignature, diRecipientSignature,
                                             diPageFooter};
constexpr TDocItemType kInvoiceAbove[] = {diDocHeader, diLogo, diIssuer, diRecipient, diDateLocation};
constexpr TDocItemType kInvoiceBelow[] = {diRecipientSignature, diIssuerSignature, diPageFooter};
// The rules hold spans over the arrays above, and each template keeps a reference to its rules, so
// arrays and rules must outlive the templates. As constants of the namespace they do.
constexpr TLayoutRules kInvoiceRules{kInvoiceRequired, kInvoiceAbove, kInvoiceBelow, false};

constexpr TDocItemType kReminderRequired[] = {diDocHeader, diIssuer,          diRecipient,  diDateLocation, diLogo,
                                              diTable,     diIssuerSignature, diPageFooter, diForeText,     diAfterText,
                                              diStamp};
// Shared by the reminder and the interest note. Accounting notes have no texts and use
// kInvoiceAbove instead.
constexpr TDocItemType kTextsAbove[] = {diDocHeader, diLogo, diIssuer, diRecipient, diForeText, diDateLocation};
constexpr TDocItemType kReminderBelow[] = {diStamp, diIssuerSignature, diAfterText, diPageFooter};
constexpr TLayoutRules kReminderRules{kReminderRequired, kTextsAbove, kReminderBelow, true};

constexpr TDocItemType kInterestNoteRequired[] = {diDocHeader, diIssuer,   diRecipient,       diDateLocation,
                                                  diLogo,      diTable,    diIssuerSignature, diPageFooter,
                                                  diForeText,  diAfterText};
constexpr TDocItemType kInterestNoteBelow[] = {diIssuerSignature, diPageFooter, diAfterText};
constexpr TLayoutRules kInterestNoteRules{kInterestNoteRequired, kTextsAbove, kInterestNoteBelow, true};

constexpr TDocItemType kAccountingNoteRequired[] = {diDocHeader, diIssuer, diRecipient,       diDateLocation,
                                                    diLogo,      diTable,  diIssuerSignature, diPageFooter};
constexpr TDocItemType kAccountingNoteBelow[] = {diIssuerSignature, diPageFooter};
constexpr TLayoutRules kAccountingNoteRules{kAccountingNoteRequired, kInvoiceAbove, kAccountingNoteBelow, false};

bool Contains(std::span<const TDocItemType> types, TDocItemType type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// Checks presence first, because FindItemMatrixY gives -1 for an absent type and -1 would pass as
// a row above the table. Only then are widths and rows compared.
bool Obeys(const TDocumentTemplate& t, const TLayoutRules& rules) {
  for (TDocItemType type : rules.Required)
    if (!t.FindItem(type)) return false;
  // The reverse of the loop above: a stamp on an accounting note fails here even when every
  // required block is in place.
  for (int i = 0; i < t.GetItemCount(); ++i)
    if (!Contains(rules.Required, t.GetItems(i)->ItemType)) return false;
  // A block's width is read from the matrix, so clearing one of the table's two cells leaves a
  // width of 1 and breaks the layout.
  if (t.FindItemMatrixWidth(diTable) != 2 || t.FindItemMatrixWidth(diPageFooter) != 2) return false;
  // Both comparisons are strict, so no listed block may share the table's row. In the default
  // invoice the table is in row 3, the blocks above use rows 0 to 2, and those below use rows 4
  // and 9.
  int tableRow = t.FindItemMatrixY(diTable);
  for (TDocItemType type : rules.Above)
    if (t.FindItemMatrixY(type) >= tableRow) return false;
  for (TDocItemType type : rules.Below)
    if (t.FindItemMatrixY(type) <= tableRow) return false;
  if (!rules.TextsFrameTable) return true;
  // The texts must touch the table and span both columns. In the default reminder the table is in
  // row 4, so the fore-text must be in row 3 and the after-text in row 5.
  return t.FindItemMatrixY(diForeText) == tableRow - 1 && t.FindItemMatrixY(diAfterText) == tableRow + 1 &&
         t.FindItemMatrixWidth(diForeText) == 2 && t.FindItemMatrixWidth(diAfterText) == 2;
}

// Cells are numbered from 1, row by row: (0, 0) gives MatrixItem1, (0, 3) gives 3 * 2 + 0 + 1 = 7
// and (1, 9) gives 20. Stored settings depend on this numbering.
std::string MatrixKey(int x, int y) { return "MatrixItem" + std::to_string(y * kMatrixWidth + x + 1); }

const char* const kSectionInvoice = "DEFAULT_INVOICE";
const char* const kSectionMatrix = "INVOICE_MATRIX";

// Footers that earlier versions printed by default are replaced by the current one on load. They
// named the program of their day; this program has had no other default footer.
bool IsEarlierDefaultFooter(const std::string&) { return false; }

} // namespace

// The size must be set before the blocks are added, since AddItem refuses a block that does not
// fit the matrix. Its arguments take the alignment second, while the tables have it after the
// width.
void TTableLayoutTemplate::InitializeDefaultMatrix() {
  SetMatrixSize(kMatrixWidth, kMatrixHeight);
  ClearDefaultMatrix();
  for (const TDefaultLayoutItem& d : FDefaults) AddItem(d.Type, d.Align, d.X, d.Y, d.Width, d.Fields);
}

// False means that the layout broke the rules and has already been replaced by the defaults, so
// the template is usable after either result.
bool TTableLayoutTemplate::Verify() {
  if (Obeys(*this, FRules)) return true;
  RestoreDefaultItems();
  return false;
}

// Each kind differs only in its two tables. The matrix is filled in the kind's own constructor,
// when the base already holds the tables. Prolifer makes a new template of the same kind with the
// default layout; it copies nothing from this one.
#define TVX_LAYOUT_KIND(Class, Layout, Rules)                                                                          \
  Class::Class() : TTableLayoutTemplate(Layout, Rules) { InitializeDefaultMatrix(); }                                  \
  std::unique_ptr<TDocumentTemplate> Class::Prolifer() const { return std::make_unique<Class>(); }

// The order and the goods notes can share the invoice's rules although their signatures are
// swapped, because the rules look at rows and widths and not at columns.
TVX_LAYOUT_KIND(TInvoiceTemplate, kInvoiceLayout, kInvoiceRules)
TVX_LAYOUT_KIND(TReminderTemplate, kReminderLayout, kReminderRules)
TVX_LAYOUT_KIND(TInterestNoteTemplate, kInterestNoteLayout, kInterestNoteRules)
TVX_LAYOUT_KIND(TAccountingNoteTemplate, kAccountingNoteLayout, kAccountingNoteRules)
TVX_LAYOUT_KIND(TOrderTemplate, kGoodsLayout, kInvoiceRules)
TVX_LAYOUT_KIND(TGoodsDispatchedNoteTemplate, kGoodsLayout, kInvoiceRules)
TVX_LAYOUT_KIND(TGoodsReceivedNoteTemplate, kGoodsLayout, kInvoiceRules)

#undef TVX_LAYOUT_KIND

void TInvoiceTemplate::WriteInvoiceForm(TDBSafeMemIniFile& ini) const {
  // Stands in for a block the template lacks, so that each key is still written, with the values
  // of a default item.
  static const TDocumentTemplateItem kAbsent;
  auto item = [&](TDocItemType type) -> const TDocumentTemplateItem& {
    const TDocumentTemplateItem* found = FindItem(type);
    return found ? *found : kAbsent;
  };
  const TDocumentTemplateItem& footer = item(diPageFooter);
  ini.WriteString(kSectionInvoice, "AdFooter", TAppSettingsBase::EncodeSpecialChars(footer.Text));
  ini.WriteBool(kSectionInvoice, "PrintAdFooter", footer.Print);
  ini.WriteBool(kSectionInvoice, "AdFooterAsImage", footer.PrintAsImage);
  // The image adds its own endings to the given key: the background's "PageBcgFile" gives
  // "PageBcgFileFile". That is why the footer's text and image can both use "AdFooter".
  footer.Image().WriteToIni(ini, kSectionInvoice, "AdFooter");
  ini.WriteBool(kSectionInvoice, "PrintLogo", item(diLogo).Print);
  item(diLogo).Image().WriteToIni(ini, kSectionInvoice, "Logo");
  ini.WriteBool(kSectionInvoice, "PrintPageBcg", PrintBackground);
  BackgroundImage().WriteToIni(ini, kSectionInvoice, "PageBcgFile");
  const TDocumentTemplateItem& issuer = item(diIssuerSignature);
  ini.WriteBool(kSectionInvoice, "PrintIssuerSignature", issuer.Print);
  ini.WriteBool(kSectionInvoice, "PrintIssuerFacsimile", issuer.PrintAsImage);
  issuer.Image().WriteToIni(ini, kSectionInvoice, "IssuerFacsimile");
  ini.WriteBool(kSectionInvoice, "PrintRecipientSignature", item(diRecipientSignature).Print);
  DocumentFont().WriteToIni(ini, kSectionInvoice);

  // Numbers run from 1 without gaps because LoadInvoiceForm stops at the first missing one. The
  // type is stored beside each alignment, so loading does not depend on the order of the items.
  for (int i = 0; i < GetItemCount(); ++i) {
    std::string n = std::to_string(i + 1);
    ini.WriteInteger(kSectionMatrix, "AlignmentCode" + n, AlignmentCodeToInteger(GetItems(i)->Align));
    ini.WriteInteger(kSectionMatrix, "AlignmentItem" + n, DocItemCodeToInteger(GetItems(i)->ItemType));
  }
  // Empty cells are written too, and a wide block is written in each of its cells: the default
  // table fills MatrixItem7 and MatrixItem8. Loading derives the widths from this repetition.
  for (int y = 0; y < GetMatrixHeight(); ++y)
    for (int x = 0; x < GetMatrixWidth(); ++x)
      ini.WriteInteger(kSectionMatrix, MatrixKey(x, y), DocItemCodeToInteger(GetMatrix(x, y)));
  DocumentColors().WriteToIni(ini, "COLORS");
  DocumentSpacing().WriteToIni(ini, "SPACING");
}

// Works in a fixed order: read all cells, build items from them, check the layout, then apply
// alignments, texts, flags and images to the items that remain.
void TInvoiceTemplate::LoadInvoiceForm(const TDBSafeMemIniFile& ini) {
  ClearItems();
  for (int y = 0; y < GetMatrixHeight(); ++y)
    for (int x = 0; x < GetMatrixWidth(); ++x)
      SetMatrix(x, y, IntegerToDocItemCode(ini.ReadInteger(kSectionMatrix, MatrixKey(x, y), 0)));
  // Needs the complete matrix from the loop above, because the width of a block comes from the
  // cells to its right.
  for (int y = 0; y < GetMatrixHeight(); ++y) {
    for (int x = 0; x < GetMatrixWidth(); ++x) {
      TDocItemType type = GetMatrix(x, y);
      // A cell that repeats its left neighbour belongs to a block already added from that
      // neighbour.
      if (type == diNone || (x > 0 && GetMatrix(x - 1, y) == type)) continue;
      int width = 1;
      for (int right = x + 1; right < GetMatrixWidth(); ++right)
        if (GetMatrix(right, y) == type) ++width;
      // AddItem refuses a type that already has an item, so of two rows holding the same type the
      // first one wins. The centre alignment is provisional until the stored alignments are read.
      AddItem(type, taCenter, x, y, width, kNoDocItemFields);
    }
  }
  // Must come before the values below are applied, since a broken or absent matrix makes it
  // restore the defaults and would discard them.
  Verify();
  for (int n = 1; ini.ValueExists(kSectionMatrix, "AlignmentCode" + std::to_string(n)); ++n) {
    TAlignment align = IntegerToAlignmentCode(ini.ReadInteger(kSectionMatrix, "AlignmentCode" + std::to_string(n), 1));
    TDocItemType type = IntegerToDocItemCode(ini.ReadInteger(kSectionMatrix, "AlignmentItem" + std::to_string(n), 0));
    // A stored alignment whose type is not in the final layout is ignored.
    if (TDocumentTemplateItem* item = FindItem(type)) item->Align = align;
  }
  if (TDocumentTemplateItem* footer = FindItem(diPageFooter)) {
    // The default is encoded first because the result is decoded in either case, whether it was
    // stored or not.
    std::string text = TAppSettingsBase::DecodeSpecialChars(
        ini.ReadString(kSectionInvoice, "AdFooter", TAppSettingsBase::EncodeSpecialChars(DefaultAdFooter())));
    footer->Text = IsEarlierDefaultFooter(text) ? DefaultAdFooter() : text;
    // The item's present value is the default here and for the other flags, so a missing key
    // changes nothing.
    footer->Print = ini.ReadBool(kSectionInvoice, "PrintAdFooter", footer->Print);
    footer->PrintAsImage = ini.ReadBool(kSectionInvoice, "AdFooterAsImage", footer->PrintAsImage);
    footer->Image().LoadFromIni(ini, kSectionInvoice, "AdFooter");
  }
  if (TDocumentTemplateItem* logo = FindItem(diLogo)) {
    logo->Print = ini.ReadBool(kSectionInvoice, "PrintLogo", logo->Print);
    logo->Image().LoadFromIni(ini, kSectionInvoice, "Logo");
  }
  PrintBackground = ini.ReadBool(kSectionInvoice, "PrintPageBcg", PrintBackground);
  BackgroundImage().LoadFromIni(ini, kSectionInvoice, "PageBcgFile");
  if (TDocumentTemplateItem* issuer = FindItem(diIssuerSignature)) {
    issuer->Print = ini.ReadBool(kSectionInvoice, "PrintIssuerSignature", issuer->Print);
    issuer->PrintAsImage = ini.ReadBool(kSectionInvoice, "PrintIssuerFacsimile", issuer->PrintAsImage);
    issuer->Image().LoadFromIni(ini, kSectionInvoice, "IssuerFacsimile");
  }
  if (TDocumentTemplateItem* recipient = FindItem(diRecipientSignature))
    recipient->Print = ini.ReadBool(kSectionInvoice, "PrintRecipientSignature", recipient->Print);
  DocumentColors().LoadFromIni(ini, "COLORS");
  DocumentFont().LoadFromIni(ini, kSectionInvoice);
  DocumentSpacing().LoadFromIni(ini, "SPACING");
}

// Also the default for settings without a stored footer, so a change here reaches those settings
// but not the ones that hold a text of their own.
std::string DefaultAdFooter() { return "Wydruk z programu Tarvenix - więcej informacji na www.tarvenix.pl"; }

namespace {

constexpr const char* kVindicationTextsSection = "VINDICATIONDEFAULTTEXTS";
std::string BuiltInText(const char* key) { return tvx::DesignText(kVindicationTextsSection, key); }

} // namespace

std::string DefaultReminderForeText() { return BuiltInText("ReminderForeText"); }

std::string DefaultReminderAfterText() { return BuiltInText("ReminderAfterText"); }

// Demands open with the same text as reminders and differ only in the closing one, so editing the
// ReminderForeText entry changes both.
std::string DefaultDemandForeText() { return DefaultReminderForeText(); }

std::string DefaultDemandAfterText() { return BuiltInText("DemandAfterText"); }

std::string DefaultInterestNoteForeText() { return BuiltInText("InterestNoteForeText"); }

// Call it once the items exist, as absent blocks are skipped. A later LoadInvoiceForm rebuilds the
// items and with them the flags set here: the logo, switched off below, prints again unless the
// settings say otherwise.
void SetCommonTemplateAttributes(TDocumentTemplate& t) {
  if (TDocumentTemplateItem* footer = t.FindItem(diPageFooter)) {
    footer->Text = DefaultAdFooter();
    footer->Print = true;
    footer->PrintAsImage = false;
  }
  if (TDocumentTemplateItem* logo = t.FindItem(diLogo)) logo->Print = false;
  if (TDocumentTemplateItem* issuer = t.FindItem(diIssuerSignature)) {
    issuer->Print = true;
    issuer->PrintAsImage = false;
  }
}
