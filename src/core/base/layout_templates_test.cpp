// Tests of the layout templates: the matrix operations, the INI forms, the kinds' defaults and rules.
#include "core/base/layout_templates.h"

#include "core/base/colors.h"
#include "core/base/settings_store.h"
#include "core/basics/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// The matrix as text, one row per line, so a failure shows the layout.
std::string MatrixText(const TDocumentTemplate& t) {
  std::string s;
  for (int y = 0; y < t.GetMatrixHeight(); ++y) {
    for (int x = 0; x < t.GetMatrixWidth(); ++x) s += std::to_string(t.GetMatrix(x, y)) + " ";
    s += "\n";
  }
  return s;
}

// Everything a template keeps, as text, to compare two templates.
std::string Describe(const TDocumentTemplate& t) {
  // Items are listed in their order, so equal texts also mean the same order. The kept-field masks
  // are included, while the background and the left and bottom margins are not; tests that care
  // about those compare them separately.
  std::string s = MatrixText(t);
  for (int i = 0; i < t.GetItemCount(); ++i) {
    const TDocumentTemplateItem* item = t.GetItems(i);
    s += std::to_string(item->ItemType) + " a" + std::to_string(item->Align) + " p" + std::to_string(item->Print) +
         " i" + std::to_string(item->PrintAsImage) + " f" + std::to_string(item->IniFields) + " [" + item->Text + "] " +
         item->Image().Path + " " + std::to_string(item->Image().Width) + "\n";
  }
  const TDocumentFont& f = t.DocumentFont();
  s += f.Name + " " + std::to_string(f.BaseSize) + " " + std::to_string(f.OuterTextStyle) +
       std::to_string(f.CellTextStyle) + std::to_string(f.HeaderTextStyle) + std::to_string(f.OuterHeaderTextStyle);
  s += " c" + std::to_string(t.DocumentColors().Lines) + "," + std::to_string(t.DocumentColors().CellBackground);
  const TDocumentSpacing& sp = t.DocumentSpacing();
  s += " m" + std::to_string(sp.TopMargin) + "," + std::to_string(sp.RightMargin) + " v" +
       SafeIniFloatToStr(sp.VertSpacing) + " l" + SafeIniFloatToStr(sp.Interline);
  return s;
}

// Changes everything the generic form keeps.
void Customise(TDocumentTemplate& t) {
  for (int i = 0; i < t.GetItemCount(); ++i) {
    TDocumentTemplateItem* item = t.GetItems(i);
    // The table stays centred, so one block shows that alignments are not simply all the same
    // after loading.
    if (item->ItemType == diTable) continue;
    item->Align = taRightJustify;
    // Fields outside the item's mask are left alone: the generic form does not keep them, and a
    // changed one would make the round trip differ.
    if (item->Keeps(difPrint)) item->Print = !item->Print;
    if (item->Keeps(difPrintAsImage)) item->PrintAsImage = true;
    // Quotes, a line break and Polish letters must all survive the INI encoding.
    if (item->Keeps(difText)) item->Text = "Ala ma \"kota\"\r\nłąka";
    if (item->Keeps(difImage)) {
      // The index makes path and width unique to the item, so images swapped between blocks would
      // show. The invoice's logo is item 3 and gets "/nowhere/logo 3.png" and width 43.
      item->Image().Path = "/nowhere/logo " + std::to_string(i) + ".png";
      item->Image().Width = 40 + static_cast<uint32_t>(i);
    }
  }
  t.DocumentFont().Name = "Liberation Serif";
  t.DocumentFont().BaseSize = 12;
  t.DocumentFont().CellTextStyle = fsItalic | fsUnderline;
  t.DocumentFont().OuterHeaderTextStyle = 0;
  t.DocumentColors().Lines = 0x123456;
  t.DocumentColors().CellBackground = 0xEEEEEE;
  t.DocumentSpacing().TopMargin = 20;
  t.DocumentSpacing().RightMargin = 7;
  t.DocumentSpacing().VertSpacing = 1.5;
  // In binary, 0.29 * 100 falls just below 29, so a plain cut to hundredths would store 28 and the
  // round trip would fail.
  t.DocumentSpacing().Interline = 0.29;
}

using TFactory = std::function<std::unique_ptr<TDocumentTemplate>()>;
struct TKind {
  const char* Name;
  TFactory Make;
};
// VerifyRestoresABrokenLayout picks kinds by position: 0 is the invoice, 1 the reminder and 3 the
// accounting note. New kinds belong at the end.
const TKind kKinds[] = {
    {"invoice", [] { return std::make_unique<TInvoiceTemplate>(); }},
    {"reminder", [] { return std::make_unique<TReminderTemplate>(); }},
    {"interest note", [] { return std::make_unique<TInterestNoteTemplate>(); }},
    {"accounting note", [] { return std::make_unique<TAccountingNoteTemplate>(); }},
    {"order", [] { return std::make_unique<TOrderTemplate>(); }},
    {"goods dispatched", [] { return std::make_unique<TGoodsDispatchedNoteTemplate>(); }},
    {"goods received", [] { return std::make_unique<TGoodsReceivedNoteTemplate>(); }},
};

} // namespace

TEST(LayoutTemplates, EveryKindIsBornValidWithTwoColumnsOfTenRows) {
  for (const TKind& kind : kKinds) {
    auto t = kind.Make();
    EXPECT_EQ(t->GetMatrixWidth(), 2) << kind.Name;
    EXPECT_EQ(t->GetMatrixHeight(), 10) << kind.Name;
    EXPECT_EQ(t->FindItemMatrixY(diPageFooter), 9) << kind.Name;
    // Verify must not only accept a fresh template but also leave it as it was.
    std::string before = Describe(*t);
    EXPECT_TRUE(t->Verify()) << kind.Name;
    EXPECT_EQ(Describe(*t), before) << kind.Name;
  }
}

// The goods note mirrors both column and alignment of the signatures. The reminder part checks
// that the fore-text is directly above the table and that the logo keeps exactly its three fields.
TEST(LayoutTemplates, DefaultInvoiceAndGoodsNoteSwapTheSignatures) {
  TInvoiceTemplate invoice;
  TGoodsDispatchedNoteTemplate goods;
  EXPECT_EQ(invoice.FindItemMatrixX(diRecipientSignature), 0);
  EXPECT_EQ(invoice.FindItem(diIssuerSignature)->Align, taRightJustify);
  EXPECT_EQ(goods.FindItemMatrixX(diRecipientSignature), 1);
  EXPECT_EQ(goods.FindItem(diIssuerSignature)->Align, taLeftJustify);
  TReminderTemplate reminder;
  EXPECT_EQ(reminder.FindItemMatrixY(diForeText), reminder.FindItemMatrixY(diTable) - 1);
  EXPECT_EQ(reminder.FindItem(diLogo)->IniFields,
            DocItemFieldBit(difPrint) | DocItemFieldBit(difImage) | DocItemFieldBit(difPrintAsImage));
}

TEST(DocumentTemplate, AddItemRefusesDuplicatesAndBlocksOutsideTheMatrix) {
  TAccountingNoteTemplate t;
  // Starts from an empty matrix, so the refusals below come from the arguments and not from blocks
  // already there.
  t.ClearItems();
  // Column 1 plus a width of 2 would need a third column. The next call fails because the rows end
  // at 9.
  EXPECT_EQ(t.AddItem(diTable, taCenter, 1, 0, 2, 0), nullptr);
  EXPECT_EQ(t.AddItem(diTable, taCenter, 0, 10, 1, 0), nullptr);
  TDocumentTemplateItem* table = t.AddItem(diTable, taCenter, 0, 3, 2, 0);
  ASSERT_NE(table, nullptr);
  // Row 5 is free, so the refusal is due to the type alone. The following checks show that the
  // first table kept its place and width.
  EXPECT_EQ(t.AddItem(diTable, taLeftJustify, 0, 5, 1, 0), nullptr);
  EXPECT_EQ(t.FindItemMatrixWidth(diTable), 2);
  EXPECT_EQ(t.FindItemMatrixX(diTable), 0);
  EXPECT_EQ(t.FindItemMatrixY(diTable), 3);
  // The answers for a type that is not in the matrix: width 0 and position -1. The layout rules
  // rely on them.
  EXPECT_EQ(t.FindItemMatrixWidth(diStamp), 0);
  EXPECT_EQ(t.FindItemMatrixX(diStamp), -1);
  EXPECT_EQ(t.FindItemMatrixY(diStamp), -1);
  // A width below 1 counts as 1.
  ASSERT_NE(t.AddItem(diLogo, taLeftJustify, 1, 0, 0, 0), nullptr);
  EXPECT_EQ(t.FindItemMatrixWidth(diLogo), 1);
  // The table occupies row 3 and the logo row 0, which leaves 8 of the 10 rows empty.
  EXPECT_EQ(t.GetEmptyMatrixRowCount(), 8);
  // A new item prints, and not as an image, even when its mask keeps no fields. Loading uses these
  // values where keys are missing.
  EXPECT_TRUE(table->Print);
  EXPECT_FALSE(table->PrintAsImage);
}

TEST(DocumentTemplate, GenericFormRoundTripsEveryKind) {
  for (const TKind& kind : kKinds) {
    auto source = kind.Make();
    Customise(*source);
    TDBSafeMemIniFile ini;
    source->WriteToIni(ini, "T");
    TDBSafeMemIniFile reread;
    // Passing through the bytes tests the written text of the file, not just the values held in
    // memory.
    reread.SetBytes(ini.Bytes());
    auto target = kind.Make();
    target->LoadFromIni(reread, "T");
    // A layout that came back broken would be replaced by the defaults here, and Verify would
    // report it before the comparison does.
    EXPECT_TRUE(target->Verify()) << kind.Name;
    EXPECT_EQ(Describe(*target), Describe(*source)) << kind.Name;
  }
}

TEST(DocumentTemplate, GenericFormStopsAtTheFirstMissingItemNumber) {
  TReminderTemplate t;
  TDBSafeMemIniFile ini;
  // Item 1 is given without an item 0, so the reading of items ends before it and "changed" is not
  // used. The matrix cell is read regardless: the issuer that stands at (0, 0) by default is gone.
  ini.SetBytes("[T]\r\nItemType1=12\r\nItemText1=changed\r\nMtx0=99\r\n");
  t.LoadFromIni(ini, "T");
  EXPECT_EQ(t.FindItem(diForeText)->Text, "");
  EXPECT_EQ(t.GetMatrix(0, 0), diNone); // 99 is no item type
  // An empty section gives Arial 9, the size of the older font key's default.
  EXPECT_EQ(t.DocumentFont().Name, "Arial");
  EXPECT_EQ(t.DocumentFont().BaseSize, 9u);
}

TEST(DocumentTemplate, FontFaceOfOlderFilesPicksFaceAndSize) {
  struct TCase {
    const char* Bytes;
    const char* Name;
    uint32_t Size;
  } cases[] = {{"FontFace=1", "Tahoma", 8},
               {"FontFace=2", "Times", 10},
               {"FontFace=3", "Verdana", 8},
               {"FontFace=4", "Courier", 8},
               {"FontFace=1\r\nFontName=X\r\nFontBaseSize=0", "X", 10}};
  // The first four rows have only the older key, which sets both face and size. In the last row
  // FontName wins over FontFace, and a stored base size of 0 gives 10.
  for (const TCase& c : cases) {
    TDBSafeMemIniFile ini;
    ini.SetBytes(std::string("[T]\r\n") + c.Bytes + "\r\n");
    TDocumentFont font;
    font.LoadFromIni(ini, "T");
    EXPECT_EQ(font.Name, c.Name) << c.Bytes;
    EXPECT_EQ(font.BaseSize, c.Size) << c.Bytes;
  }
}

TEST(DocumentTemplate, SpacingReadsAbsoluteValuesAndClamps) {
  TDBSafeMemIniFile ini;
  // The sign is dropped first, so -20 becomes 20. A left margin of 80 is cut to 50, and the absent
  // bottom margin keeps its default of 15. Spacings are stored in hundredths: 700 means 7.0 and is
  // cut to 5.0, while -30 gives 0.30.
  ini.SetBytes("[S]\r\nMarginTop=-20\r\nMarginLeft=80\r\nVerticalSpacing=700\r\nInterline=-30\r\n");
  TDocumentSpacing spacing;
  spacing.LoadFromIni(ini, "S");
  EXPECT_EQ(spacing.TopMargin, 20);
  EXPECT_EQ(spacing.LeftMargin, 50);
  EXPECT_EQ(spacing.BottomMargin, 15);
  EXPECT_DOUBLE_EQ(spacing.VertSpacing, 5.0);
  EXPECT_DOUBLE_EQ(spacing.Interline, 0.30);

  struct TCase {
    double Spacing, Interline;
    int32_t StoredSpacing, StoredInterline;
  } cases[] = {{2.005, 0.259, 201, 25}, {1.1, 0.29, 110, 29}, {0.57, 0.57, 57, 57}};
  // The two values are converted differently. The spacing is rounded, so 2.005 gives 201, while
  // the interline is cut, so 0.259 gives 25. Values such as 0.29 and 0.57 must not lose a
  // hundredth to their binary form.
  for (const TCase& c : cases) {
    TDBSafeMemIniFile out;
    TDocumentSpacing s;
    s.VertSpacing = c.Spacing;
    s.Interline = c.Interline;
    s.WriteToIni(out, "S");
    EXPECT_EQ(out.ReadInteger("S", "VerticalSpacing", 0), c.StoredSpacing) << c.Spacing;
    EXPECT_EQ(out.ReadInteger("S", "Interline", 0), c.StoredInterline) << c.Interline;
  }
}

TEST(DocumentTemplate, CodesOutsideTheirRangeReadAsDefaults) {
  EXPECT_EQ(IntegerToAlignmentCode(5), taCenter);
  EXPECT_EQ(IntegerToAlignmentCode(7), taCenter);
  EXPECT_EQ(IntegerToAlignmentCode(2), taRightJustify);
  EXPECT_EQ(AlignmentCodeToInteger(taRightJustify), 2);
  // 14 is the highest valid type code, so 15 marks the upper edge. A type added after diStamp
  // would move it.
  EXPECT_EQ(IntegerToDocItemCode(15), diNone);
  EXPECT_EQ(IntegerToDocItemCode(-1), diNone);
  EXPECT_EQ(IntegerToDocItemCode(14), diStamp);
}

// Each case breaks a different rule, most of them by editing cells while the items stay, so the
// rules have to look at the matrix as well as at the list of items.
TEST(DocumentTemplate, VerifyRestoresABrokenLayout) {
  struct TCase {
    const char* What;
    TFactory Make;
    std::function<void(TDocumentTemplate&)> Break;
  } cases[] = {
      {"table in one cell", kKinds[0].Make, [](TDocumentTemplate& t) { t.SetMatrix(1, 3, diNone); }},
      {"footer above the table", kKinds[0].Make,
       [](TDocumentTemplate& t) {
         // The footer moves over the heading in row 0 and keeps its width of 2, so what fails is
         // its place: row 0 is not below the table in row 3.
         t.SetMatrix(0, 9, diNone), t.SetMatrix(1, 9, diNone);
         t.SetMatrix(0, 8, diNone), t.SetMatrix(1, 8, diNone);
         t.SetMatrix(0, 0, diPageFooter), t.SetMatrix(1, 0, diPageFooter);
       }},
      {"foreign item", kKinds[3].Make, [](TDocumentTemplate& t) { t.AddItem(diStamp, taCenter, 0, 7, 1, 0); }},
      {"fore-text two rows above the table", kKinds[1].Make,
       [](TDocumentTemplate& t) {
         // The fore-text is still above the table and still two cells wide. Only the framing rule
         // fails, since row 2 is not directly above row 4.
         t.SetMatrix(0, 3, diNone), t.SetMatrix(1, 3, diNone);
         t.SetMatrix(0, 2, diForeText), t.SetMatrix(1, 2, diForeText);
       }},
      {"missing stamp", kKinds[1].Make, [](TDocumentTemplate& t) { t.ClearItems(); }},
  };
  for (const TCase& c : cases) {
    auto t = c.Make();
    // Taken before the damage, so the last check proves a full return to the defaults.
    std::string defaults = Describe(*t);
    c.Break(*t);
    EXPECT_FALSE(t->Verify()) << c.What;
    EXPECT_EQ(Describe(*t), defaults) << c.What;
  }
}

// Unlike the restoring done by Verify, this one resets only places and alignments. The pointer
// taken here is used again after the call, so the items must remain the same objects.
TEST(DocumentTemplate, RestoreDefaultLayoutKeepsTextsAndFlags) {
  TInterestNoteTemplate t;
  TDocumentTemplateItem* fore = t.FindItem(diForeText);
  fore->Text = "mine";
  fore->Align = taCenter;
  t.FindItem(diLogo)->Print = false;
  // Moves the recipient from its default right column to the left one, a change that only the
  // matrix shows.
  t.SetMatrix(1, 2, diNone);
  t.SetMatrix(0, 2, diRecipient);
  t.RestoreDefaultLayout();
  EXPECT_EQ(MatrixText(t), MatrixText(TInterestNoteTemplate()));
  EXPECT_EQ(fore->Align, taLeftJustify);
  EXPECT_EQ(fore->Text, "mine");
  EXPECT_FALSE(t.FindItem(diLogo)->Print);
}

TEST(DocumentTemplate, CopyIsDeepAndIndependent) {
  TReminderTemplate source;
  Customise(source);
  source.PrintBackground = true;
  source.BackgroundMode = dbmCenter;
  TReminderTemplate copy;
  // Without items of its own, the copy can match the source only if Copy brings them along.
  copy.ClearItems();
  copy.Copy(source);
  EXPECT_EQ(Describe(copy), Describe(source));
  // Checked separately because Describe leaves the background out.
  EXPECT_EQ(copy.BackgroundMode, dbmCenter);
  // Each item points back to its template. A copied pointer would still lead to the source.
  EXPECT_EQ(copy.FindItem(diTable)->DocumentTemplate(), &copy);
  // Changes the copy's text and matrix, then reads the source, which would show the changes if the
  // two shared data.
  copy.FindItem(diForeText)->Text = "other";
  copy.SetMatrix(0, 0, diNone);
  EXPECT_EQ(source.FindItem(diForeText)->Text, "Ala ma \"kota\"\r\nłąka");
  EXPECT_EQ(source.GetMatrix(0, 0), diIssuer);
}

TEST(InvoiceForm, RoundTripsItsOwnKeys) {
  TInvoiceTemplate source;
  Customise(source);
  source.FindItem(diPageFooter)->Text = "Stopka \"firmowa\"\r\nlinia 2";
  source.PrintBackground = true;
  source.BackgroundImage().Path = "/nowhere/bg.png";
  TDBSafeMemIniFile ini;
  source.WriteInvoiceForm(ini);
  EXPECT_TRUE(ini.ValueExists("DEFAULT_INVOICE", "PageBcgFileFile"));
  // Cell (0, 3), the left half of the table, has the number 3 * 2 + 0 + 1 = 7.
  EXPECT_EQ(ini.ReadInteger("INVOICE_MATRIX", "MatrixItem7", -1), diTable);
  TDBSafeMemIniFile reread;
  reread.SetBytes(ini.Bytes());
  TInvoiceTemplate target;
  target.LoadInvoiceForm(reread);
  // Kept fields are not part of this form; items rebuilt from the matrix keep none.
  for (int i = 0; i < target.GetItemCount(); ++i)
    target.GetItems(i)->IniFields = source.FindItem(target.GetItems(i)->ItemType)->IniFields;
  EXPECT_EQ(MatrixText(target), MatrixText(source));
  EXPECT_EQ(target.FindItem(diPageFooter)->Text, "Stopka \"firmowa\"\r\nlinia 2");
  EXPECT_EQ(target.FindItem(diLogo)->Image().Path, source.FindItem(diLogo)->Image().Path);
  EXPECT_EQ(target.FindItem(diIssuerSignature)->PrintAsImage, true);
  EXPECT_EQ(target.FindItem(diRecipientSignature)->Print, source.FindItem(diRecipientSignature)->Print);
  EXPECT_EQ(target.FindItem(diDocHeader)->Align, taRightJustify);
  EXPECT_TRUE(target.PrintBackground);
  EXPECT_EQ(target.BackgroundImage().Path, "/nowhere/bg.png");
  EXPECT_EQ(target.DocumentFont(), source.DocumentFont());
  EXPECT_EQ(target.DocumentColors(), source.DocumentColors());
  EXPECT_EQ(target.DocumentSpacing(), source.DocumentSpacing());
}

TEST(InvoiceForm, WithoutAMatrixLoadsTheDefaultLayoutWithThePrintedLogo) {
  TInvoiceTemplate t;
  // Switched off first to show that loading does not keep earlier flags: the items are rebuilt,
  // and with nothing stored the logo prints again.
  t.FindItem(diLogo)->Print = false;
  TDBSafeMemIniFile ini;
  t.LoadInvoiceForm(ini);
  EXPECT_EQ(MatrixText(t), MatrixText(TInvoiceTemplate()));
  EXPECT_TRUE(t.FindItem(diLogo)->Print);
  EXPECT_EQ(t.FindItem(diPageFooter)->Text, DefaultAdFooter());
}

TEST(InvoiceForm, SameTypeInTwoRowsMakesOneItemInTheFirst) {
  TInvoiceTemplate source;
  TDBSafeMemIniFile ini;
  source.WriteInvoiceForm(ini);
  // Row 5 also holds the table in both cells (keys 11 and 12).
  ini.WriteInteger("INVOICE_MATRIX", "MatrixItem11", diTable);
  ini.WriteInteger("INVOICE_MATRIX", "MatrixItem12", diTable);
  // Number 1 belongs to the document heading, the first item of the default invoice. 5 is no valid
  // alignment and reads as centre instead of the stored left.
  ini.WriteInteger("INVOICE_MATRIX", "AlignmentCode1", 5);
  TInvoiceTemplate t;
  t.LoadInvoiceForm(ini);
  EXPECT_EQ(t.FindItemMatrixY(diTable), 3);
  EXPECT_EQ(t.FindItemMatrixWidth(diTable), 2);
  // The second row stays in the matrix but gets no item of its own, so the count is still 9. The
  // layout remains valid because the table's row is taken from its first occurrence.
  EXPECT_EQ(t.GetMatrix(0, 5), diTable);
  EXPECT_EQ(t.GetItemCount(), 9);
  EXPECT_EQ(t.FindItem(diDocHeader)->Align, taCenter);
}

TEST(DocumentTemplateHelpers, CorrectFilePathMovesAMissingFileToTheProgramsDrive) {
  // The program's path starts with "/", so a path whose first character differs is tried with "/".
  const tvx::testing::TTempFolder folder("tvx_corrected");
  std::string real = folder.File("corrected.png");
  std::ofstream(real) << "x";
  // Only the first character changes, as if the file had been saved under another drive letter.
  // The file exists under the real path, so the correction is accepted.
  std::string moved = "D" + real.substr(1);
  CorrectFilePath(moved);
  EXPECT_EQ(moved, real);
  std::string missing = "D/no/such/file.png", empty;
  // With "/" in front this file does not exist either, so the path is left as it was given.
  CorrectFilePath(missing);
  CorrectFilePath(empty);
  EXPECT_EQ(missing, "D/no/such/file.png");
  EXPECT_EQ(empty, "");
}

TEST(DocumentTemplateHelpers, DarkenColorLowersEachPartRoundingUp) {
  EXPECT_EQ(DarkenColor(0xFFFFFF, 10), 0xE6E6E6); // 255 - 25.5 = 229.5 -> 230
  // The three parts are handled separately: 0x0A becomes 5, 0x64 becomes 50 or 0x32, and the last
  // part is rounded up so that it does not vanish.
  EXPECT_EQ(DarkenColor(0x0A6401, 50), 0x053201); // 1 -> 0.5 -> 1
  // More than 100 percent counts as 100 and gives black.
  EXPECT_EQ(DarkenColor(0x123456, 150), 0);
  EXPECT_EQ(DarkenColor(0x123456, 0), 0x123456);
}

TEST(DocumentTemplateHelpers, ShadesOfAColourRoundEachChannelUp) {
  // Red is in the lowest byte, so the order is the reverse of the usual RRGGBB notation.
  const auto rgb = [](int r, int g, int b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); };
  struct Case {
    const char* What;
    TColor Got;
    TColor Expected;
  } cases[] = {
      {"lighten black by 80", LightenColor(rgb(0, 0, 0), 80), rgb(204, 204, 204)},
      {"lighten 195,189,200 by 80", LightenColor(rgb(195, 189, 200), 80), rgb(243, 242, 244)},
      {"lighten by 150 is white", LightenColor(rgb(12, 130, 77), 150), rgb(255, 255, 255)},
      {"lighten by 0 keeps it", LightenColor(rgb(12, 130, 77), 0), rgb(12, 130, 77)},
      {"darken white by 20", DarkenColor(rgb(255, 255, 255), 20), rgb(204, 204, 204)},
      {"gray of 10,20,31", GrayColor(rgb(10, 20, 31)), rgb(21, 21, 21)},
      {"gray of 10,20,30", GrayColor(rgb(10, 20, 30)), rgb(20, 20, 20)},
      {"dim 200,100,0 by 50", DimColor(rgb(200, 100, 0), 50), rgb(255, 150, 0)},
      {"dim 3,0,255 by 10", DimColor(rgb(3, 0, 255), 10), rgb(4, 0, 255)},
  };
  // Lightening moves a channel towards 255: 189 + 66 * 0.8 = 241.8 gives 242. Gray is the mean of
  // the channels, 61 / 3 giving 21. Dimming, despite its name, multiplies upwards: 200 by 50
  // percent more is 300, capped at 255, and 3 * 1.1 = 3.3 gives 4, while 0 stays 0.
  for (const Case& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.What;
}

TEST(DocumentTemplateHelpers, ShadesResolveSystemColoursFirst) {
  const tvx::TScopedPort<TSystemColorResolver> resolver(
      kSystemColorResolverPort, [](int index) { return index == 15 ? 0x0000FF : 0; }); // button face: red
  // The resolver supplies red, 0x0000FF. Its zero channels rise to 127.5, rounded up to 0x80, and
  // red stays full. Darkening gives red the same 0x80, and gray is 255 / 3 = 85, or 0x55.
  EXPECT_EQ(LightenColor(SystemColor(15), 50), 0x8080FF);
  EXPECT_EQ(DarkenColor(SystemColor(15), 50), 0x000080);
  EXPECT_EQ(GrayColor(SystemColor(15)), 0x555555);
}
