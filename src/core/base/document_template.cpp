// Layout templates of printed documents: the block matrix, the blocks, font, colours, spacing and images.
#include "core/base/document_template.h"

#include "core/base/colors.h"
#include "core/base/settings_store.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Builds the key of a named image from its prefix: core "Logo" and key "Width" give "LogoWidth".
std::string Cored(std::string_view core, std::string_view key) { return std::string(core) + std::string(key); }

// Hundredths written without drifting: a value read back from n/100 writes n again.
int32_t HundredthsUp(double value) { return static_cast<int32_t>(std::ceil(value * 100 - 1e-7)); }
// The small addition makes up for binary fractions: 0.29 * 100 comes out just below 29, and a
// plain floor would store 28.
int32_t HundredthsDown(double value) { return static_cast<int32_t>(std::floor(value * 100 + 1e-7)); }

// Reads the link Linux keeps to the running executable; on failure the text is empty, which
// CorrectFilePath takes as a sign to leave its path alone.
std::string ProgramPath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

// The overload with an error code does not throw for a path it cannot examine; such a path counts
// as no file, and so does a directory.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Ties the first part of a stored key to the style member it fills. Writing and loading walk the
// same table, so their keys cannot drift apart.
struct TStyleKeys {
  const char* Part;
  TFontStyles TDocumentFont::*Style;
};
constexpr TStyleKeys kStyleKeys[] = {{"OuterText", &TDocumentFont::OuterTextStyle},
                                     {"OuterHeaderText", &TDocumentFont::OuterHeaderTextStyle},
                                     {"CellText", &TDocumentFont::CellTextStyle},
                                     {"HeaderText", &TDocumentFont::HeaderTextStyle}};
// The second part of a style key: "CellText" and "Bold" make "CellTextBold", one stored flag for
// one bit.
struct TStyleBitKey {
  const char* Suffix;
  TFontStyleBit Bit;
};
constexpr TStyleBitKey kStyleBits[] = {{"Bold", fsBold}, {"Italic", fsItalic}, {"Underline", fsUnderline}};

// The key texts are the names in stored settings; after a renaming, a value stored under the old
// name is no longer found and the current colour stays.
struct TColorKey {
  const char* Key;
  TColor TDocumentColors::*Color;
};
constexpr TColorKey kColorKeys[] = {{"OuterText", &TDocumentColors::OuterText},
                                    {"OuterHeaderText", &TDocumentColors::OuterHeaderText},
                                    {"CellText", &TDocumentColors::CellText},
                                    {"HeaderText", &TDocumentColors::HeaderText},
                                    {"Lines", &TDocumentColors::Lines},
                                    {"HeaderBackground", &TDocumentColors::HeaderBackground},
                                    {"CellBackground", &TDocumentColors::CellBackground}};

struct TMarginKey {
  const char* Key;
  int32_t TDocumentSpacing::*Margin;
};
constexpr TMarginKey kMarginKeys[] = {{"MarginTop", &TDocumentSpacing::TopMargin},
                                      {"MarginBottom", &TDocumentSpacing::BottomMargin},
                                      {"MarginLeft", &TDocumentSpacing::LeftMargin},
                                      {"MarginRight", &TDocumentSpacing::RightMargin}};

} // namespace

// The stored codes are 0 left, 1 centre and 2 right, spelled out so that they do not depend on the
// numbers of the enumeration. An unknown value becomes centre, as it does in
// IntegerToAlignmentCode.
int32_t AlignmentCodeToInteger(TAlignment align) {
  switch (align) {
  case taLeftJustify: return 0;
  case taRightJustify: return 2;
  case taCenter: return 1;
  }
  return 1;
}

TAlignment IntegerToAlignmentCode(int32_t code) {
  if (code == 0) return taLeftJustify;
  if (code == 2) return taRightJustify;
  return taCenter;
}

int32_t DocItemCodeToInteger(TDocItemType item) { return item >= 1 && item <= 14 ? item : 0; }

// The range is checked before the cast, so a stored number outside 1 to 14 becomes diNone, which
// the matrix treats as an empty cell.
TDocItemType IntegerToDocItemCode(int32_t code) {
  return code >= 1 && code <= 14 ? static_cast<TDocItemType>(code) : diNone;
}

// Changes only a path at which no file is found, and only when swapping its first character for
// that of the program's own path leads to a file. Otherwise the path stays as it was, even though
// it names no file.
void CorrectFilePath(std::string& path) {
  if (path.empty() || FileExists(path)) return;
  std::string program = ProgramPath();
  if (program.empty()) return;
  std::string candidate = path;
  candidate[0] = program[0];
  if (FileExists(candidate)) path = candidate;
}

namespace {

// The colour as plain RGB with each of red, green and blue replaced by shade(channel).
template <class Shade>
TColor ShadeChannels(TColor color, Shade shade) {
  const uint32_t rgb = static_cast<uint32_t>(ResolveColor(color)) & 0xFFFFFF;
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t part = shade((rgb >> shift) & 0xFF);
    // The limit keeps a channel inside its own byte; a result of 300 would otherwise carry a bit
    // into the next channel.
    result |= (part > 255 ? 255 : part) << shift;
  }
  return static_cast<TColor>(result);
}

// Keeps 100 - p and the products in the shades from wrapping around, as they are computed
// unsigned.
uint32_t ClampPercent(int percent) { return static_cast<uint32_t>(std::clamp(percent, 0, 100)); }

} // namespace

// Adding 99 before the division rounds up: a channel of 50 at 5 per cent gives (50 * 95 + 99) /
// 100 = 48. At 100 per cent each channel reaches 0.
TColor DarkenColor(TColor color, int percent) {
  const uint32_t p = ClampPercent(percent);
  // part - part * p / 100, rounded up, in integers.
  return ShadeChannels(color, [p](uint32_t part) { return (part * (100 - p) + 99) / 100; });
}

// Each channel moves towards 255 by a share of its distance: 100 at 50 per cent gives (10000 +
// 7750 + 99) / 100 = 178. At 100 per cent the result is white.
TColor LightenColor(TColor color, int percent) {
  const uint32_t p = ClampPercent(percent);
  // part + (255 - part) * p / 100, rounded up.
  return ShadeChannels(color, [p](uint32_t part) { return (part * 100 + (255 - part) * p + 99) / 100; });
}

TColor GrayColor(TColor color) {
  const uint32_t rgb = static_cast<uint32_t>(ResolveColor(color)) & 0xFFFFFF;
  const uint32_t sum = (rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF);
  // Adding 2 rounds the mean up: channels 200, 100 and 50 sum to 350, and 352 / 3 gives 117.
  const uint32_t gray = (sum + 2) / 3;
  return static_cast<TColor>(gray | (gray << 8) | (gray << 16));
}

// Raises the channels despite its name: 100 at 50 per cent becomes 150, and 200 would become 300
// and is cut to 255 in ShadeChannels. A channel of 0 stays 0, so black does not change; a negative
// percent counts as 0.
TColor DimColor(TColor color, int percent) {
  const uint32_t p = static_cast<uint32_t>(std::max(percent, 0));
  // part + part * p / 100, rounded up, at most 255.
  return ShadeChannels(color, [p](uint32_t part) { return (part * (100 + p) + 99) / 100; });
}

// ---- TDocumentImage ----

void TDocumentImage::WriteToIni(TDBSafeMemIniFile& ini, std::string_view section, std::string_view core) const {
  ini.WriteString(section, Cored(core, "File"), Path);
  ini.WriteCardinal(section, Cored(core, "Width"), Width);
  ini.WriteCardinal(section, Cored(core, "Height"), Height);
  ini.WriteCardinal(section, Cored(core, "Quality"), Quality);
  ini.WriteBool(section, Cored(core, "Proportional"), Proportional);
}

void TDocumentImage::LoadFromIni(const TDBSafeMemIniFile& ini, std::string_view section, std::string_view core) {
  // The current value is passed as the default of each read, so a missing key leaves its field as
  // it was.
  Path = ini.ReadString(section, Cored(core, "File"), Path);
  Width = ini.ReadCardinal(section, Cored(core, "Width"), Width);
  Height = ini.ReadCardinal(section, Cored(core, "Height"), Height);
  Quality = ini.ReadCardinal(section, Cored(core, "Quality"), Quality);
  Proportional = ini.ReadBool(section, Cored(core, "Proportional"), Proportional);
  // Has to follow the reading of Path, since it is the loaded path that may need correcting.
  CorrectFilePath(Path);
}

// The form for the image of a template's block, where the block's number tells the keys apart
// instead of a prefix.
void TDocumentImage::WriteToIni(TDBSafeMemIniFile& ini, std::string_view section, int suffix) const {
  ini.WriteString(section, NumberedKey("ImageFile", suffix), Path);
  ini.WriteCardinal(section, NumberedKey("ImageWidth", suffix), Width);
  ini.WriteCardinal(section, NumberedKey("ImageHeight", suffix), Height);
  ini.WriteCardinal(section, NumberedKey("ImageQuality", suffix), Quality);
  ini.WriteBool(section, NumberedKey("ImageProportional", suffix), Proportional);
}

void TDocumentImage::LoadFromIni(const TDBSafeMemIniFile& ini, std::string_view section, int suffix) {
  Path = ini.ReadString(section, NumberedKey("ImageFile", suffix), Path);
  Width = ini.ReadCardinal(section, NumberedKey("ImageWidth", suffix), Width);
  Height = ini.ReadCardinal(section, NumberedKey("ImageHeight", suffix), Height);
  Quality = ini.ReadCardinal(section, NumberedKey("ImageQuality", suffix), Quality);
  Proportional = ini.ReadBool(section, NumberedKey("ImageProportional", suffix), Proportional);
  CorrectFilePath(Path);
}

// ---- TDocumentFont ----

void TDocumentFont::WriteToIni(TDBSafeMemIniFile& ini, std::string_view section) const {
  ini.WriteString(section, "FontName", Name);
  ini.WriteCardinal(section, "FontBaseSize", BaseSize);
  for (const TStyleKeys& style : kStyleKeys)
    for (const TStyleBitKey& bit : kStyleBits)
      ini.WriteBool(section, std::string(style.Part) + bit.Suffix, (this->*style.Style & bit.Bit) != 0);
}

void TDocumentFont::LoadFromIni(const TDBSafeMemIniFile& ini, std::string_view section) {
  std::string face = "Arial";
  uint32_t size = 9;
  // FontFace is only read here, never written: its number chooses the defaults for the two keys
  // below. Without it they are Arial and 9, so missing font keys do not keep the object's current
  // name and size.
  switch (ini.ReadInteger(section, "FontFace", 0)) {
  case 0: break;
  case 1: face = "Tahoma", size = 8; break;
  case 3: face = "Verdana", size = 8; break;
  case 4: face = "Courier", size = 8; break;
  default: face = "Times", size = 10; break;
  }
  Name = ini.ReadString(section, "FontName", face);
  BaseSize = ini.ReadCardinal(section, "FontBaseSize", size);
  // A stored size of 0 is replaced here, whatever default was chosen above.
  if (BaseSize == 0) BaseSize = 10;
  for (const TStyleKeys& style : kStyleKeys) {
    // The new style is gathered apart, because the old one still supplies the default for each bit
    // that has no key.
    TFontStyles value = 0;
    for (const TStyleBitKey& bit : kStyleBits)
      if (ini.ReadBool(section, std::string(style.Part) + bit.Suffix, (this->*style.Style & bit.Bit) != 0))
        value |= bit.Bit;
    this->*style.Style = value;
  }
}

// ---- TDocumentColors ----

void TDocumentColors::WriteToIni(TDBSafeMemIniFile& ini, std::string_view section) const {
  // Colours are written unresolved, so a system colour stays a negative number and keeps following
  // the system after loading.
  for (const TColorKey& key : kColorKeys) ini.WriteInteger(section, key.Key, this->*key.Color);
}

void TDocumentColors::LoadFromIni(const TDBSafeMemIniFile& ini, std::string_view section) {
  for (const TColorKey& key : kColorKeys) this->*key.Color = ini.ReadInteger(section, key.Key, this->*key.Color);
}

// ---- TDocumentSpacing ----

void TDocumentSpacing::WriteToIni(TDBSafeMemIniFile& ini, std::string_view section) const {
  for (const TMarginKey& key : kMarginKeys) ini.WriteInteger(section, key.Key, this->*key.Margin);
  // The two values are rounded in opposite directions, and LoadFromIni uses the same function for
  // each default, so a missing key gives back what a save would have stored.
  ini.WriteInteger(section, "VerticalSpacing", HundredthsUp(VertSpacing));
  ini.WriteInteger(section, "Interline", HundredthsDown(Interline));
}

void TDocumentSpacing::LoadFromIni(const TDBSafeMemIniFile& ini, std::string_view section) {
  for (const TMarginKey& key : kMarginKeys) {
    // The sign is dropped in 64 bits, where the lowest 32-bit number has a positive counterpart
    // too. A stored -20 becomes 20, and 70 is cut to 50.
    int64_t margin = std::llabs(ini.ReadInteger(section, key.Key, this->*key.Margin));
    this->*key.Margin = static_cast<int32_t>(margin > 50 ? 50 : margin);
  }
  // Stored as whole hundredths: 250 and -250 both give 2.5. The limits below are in the divided
  // unit, so a stored 700 ends as 5.0.
  VertSpacing = std::fabs(ini.ReadInteger(section, "VerticalSpacing", HundredthsUp(VertSpacing)) / 100.0);
  Interline = std::fabs(ini.ReadInteger(section, "Interline", HundredthsDown(Interline)) / 100.0);
  if (VertSpacing > 5.0) VertSpacing = 5.0;
  if (Interline > 1.0) Interline = 1.0;
}

// ---- TDocumentTemplateItem ----

void TDocumentTemplateItem::Copy(const TDocumentTemplateItem& src) {
  ItemType = src.ItemType;
  Align = src.Align;
  Print = src.Print;
  FImage.Copy(src.FImage);
  PrintAsImage = src.PrintAsImage;
  Text = src.Text;
  // Copied as well, so that the copy keeps the same choice of optional keys as its source.
  IniFields = src.IniFields;
}

void TDocumentTemplateItem::WriteToIni(TDBSafeMemIniFile& ini, std::string_view section, int suffix) const {
  // Type and alignment are written for every item, whatever Keeps says. The loader of the template
  // depends on the type key, both to count the items and to match them.
  ini.WriteInteger(section, NumberedKey("ItemType", suffix), DocItemCodeToInteger(ItemType));
  ini.WriteInteger(section, NumberedKey("ItemAlign", suffix), AlignmentCodeToInteger(Align));
  if (Keeps(difPrint)) ini.WriteBool(section, NumberedKey("ItemPrint", suffix), Print);
  if (Keeps(difPrintAsImage)) ini.WriteBool(section, NumberedKey("ItemPrintAsImage", suffix), PrintAsImage);
  if (Keeps(difText))
    ini.WriteString(section, NumberedKey("ItemText", suffix), TAppSettingsBase::EncodeSpecialChars(Text));
  if (Keeps(difImage)) FImage.WriteToIni(ini, section, suffix);
}

void TDocumentTemplateItem::LoadFromIni(const TDBSafeMemIniFile& ini, std::string_view section, int suffix) {
  ItemType = IntegerToDocItemCode(ini.ReadInteger(section, NumberedKey("ItemType", suffix), ItemType));
  Align =
      IntegerToAlignmentCode(ini.ReadInteger(section, NumberedKey("ItemAlign", suffix), AlignmentCodeToInteger(Align)));
  if (Keeps(difPrint)) Print = ini.ReadBool(section, NumberedKey("ItemPrint", suffix), Print);
  if (Keeps(difPrintAsImage))
    PrintAsImage = ini.ReadBool(section, NumberedKey("ItemPrintAsImage", suffix), PrintAsImage);
  // The default is encoded first because the result is decoded in either case; a plain default
  // would have its own special characters decoded by mistake.
  if (Keeps(difText))
    Text = TAppSettingsBase::DecodeSpecialChars(
        ini.ReadString(section, NumberedKey("ItemText", suffix), TAppSettingsBase::EncodeSpecialChars(Text)));
  if (Keeps(difImage)) FImage.LoadFromIni(ini, section, suffix);
}

// ---- TDocumentTemplate ----

void TDocumentTemplate::SetMatrixSize(int width, int height) {
  // The outer vector holds the columns, so cells are addressed as FMatrix[x][y]. Earlier contents
  // are lost, and neither size may be negative, as the cast would make it huge.
  FMatrix.assign(static_cast<size_t>(width), std::vector<TDocItemType>(static_cast<size_t>(height), diNone));
}

// Counts rows without a single block wherever they lie, not just those at the bottom.
int TDocumentTemplate::GetEmptyMatrixRowCount() const {
  int count = 0;
  for (int y = 0; y < GetMatrixHeight(); ++y) {
    bool empty = true;
    for (int x = 0; x < GetMatrixWidth(); ++x)
      if (FMatrix[x][y] != diNone) empty = false;
    if (empty) ++count;
  }
  return count;
}

// The template keeps ownership; the pointer is dead once ClearItems or Copy has emptied the list.
TDocumentTemplateItem* TDocumentTemplate::GetItems(int index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return FItems[static_cast<size_t>(index)].get();
}

void TDocumentTemplate::ClearDefaultMatrix() {
  for (auto& column : FMatrix)
    for (TDocItemType& cell : column) cell = diNone;
}

void TDocumentTemplate::Copy(const TDocumentTemplate& src) {
  // Without this check, copying a template onto itself would clear the very items it is about to
  // read.
  if (&src == this) return;
  FDocumentSpacing.Copy(src.FDocumentSpacing);
  FDocumentFont.Copy(src.FDocumentFont);
  FDocumentColors.Copy(src.FDocumentColors);
  FBackgroundImage.Copy(src.FBackgroundImage);
  PrintBackground = src.PrintBackground;
  BackgroundMode = src.BackgroundMode;
  FItems.clear();
  for (const auto& item : src.FItems) {
    // The items are made anew with this template as their constructor argument, so no item is
    // shared with the source.
    auto copy = std::make_unique<TDocumentTemplateItem>(this);
    copy->Copy(*item);
    FItems.push_back(std::move(copy));
  }
  FMatrix = src.FMatrix;
}

void TDocumentTemplate::WriteToIni(TDBSafeMemIniFile& ini, std::string_view section) const {
  FDocumentFont.WriteToIni(ini, section);
  FDocumentColors.WriteToIni(ini, section);
  FDocumentSpacing.WriteToIni(ini, section);
  // The numbers run from 0 without a gap, which LoadFromIni needs because it stops at the first
  // missing type key.
  for (size_t n = 0; n < FItems.size(); ++n) FItems[n]->WriteToIni(ini, section, static_cast<int>(n));
  // Cells are numbered row by row: at width 3, the cell x 1, y 2 is number 2 * 3 + 1 = 7. The
  // numbers therefore fit only a matrix of the same width.
  for (int y = 0; y < GetMatrixHeight(); ++y)
    for (int x = 0; x < GetMatrixWidth(); ++x)
      ini.WriteInteger(section, NumberedKey("Mtx", y * GetMatrixWidth() + x), DocItemCodeToInteger(FMatrix[x][y]));
}

void TDocumentTemplate::LoadFromIni(const TDBSafeMemIniFile& ini, std::string_view section) {
  FDocumentFont.LoadFromIni(ini, section);
  FDocumentColors.LoadFromIni(ini, section);
  FDocumentSpacing.LoadFromIni(ini, section);
  for (int n = 0; ini.ValueExists(section, NumberedKey("ItemType", n)); ++n) {
    // A stored block is matched by its type, not its position, so the order of the items may
    // differ from the one saved. A type this template lacks is skipped; loading creates no items.
    TDocItemType type = IntegerToDocItemCode(ini.ReadInteger(section, NumberedKey("ItemType", n), 0));
    if (TDocumentTemplateItem* item = FindItem(type)) item->LoadFromIni(ini, section, n);
  }
  for (int y = 0; y < GetMatrixHeight(); ++y)
    for (int x = 0; x < GetMatrixWidth(); ++x)
      FMatrix[x][y] = IntegerToDocItemCode(
          ini.ReadInteger(section, NumberedKey("Mtx", y * GetMatrixWidth() + x), DocItemCodeToInteger(FMatrix[x][y])));
}

// Gives the last match if there are several; AddItem keeps types unique by refusing one already
// present.
TDocumentTemplateItem* TDocumentTemplate::FindItem(TDocItemType type) const {
  TDocumentTemplateItem* found = nullptr;
  for (const auto& item : FItems)
    if (item->ItemType == type) found = item.get();
  return found;
}

// Searches from the top row down and from left to right. FindItemMatrixY searches in the same
// order, so both describe the same cell; -1 means the type is not in the matrix.
int TDocumentTemplate::FindItemMatrixX(TDocItemType type) const {
  for (int y = 0; y < GetMatrixHeight(); ++y)
    for (int x = 0; x < GetMatrixWidth(); ++x)
      if (FMatrix[x][y] == type) return x;
  return -1;
}

int TDocumentTemplate::FindItemMatrixY(TDocItemType type) const {
  for (int y = 0; y < GetMatrixHeight(); ++y)
    for (int x = 0; x < GetMatrixWidth(); ++x)
      if (FMatrix[x][y] == type) return y;
  return -1;
}

// Counts the cells of the type in the first row that holds it, adjoining or not; rows further down
// are ignored.
int TDocumentTemplate::FindItemMatrixWidth(TDocItemType type) const {
  int y = FindItemMatrixY(type);
  if (y < 0) return 0;
  int width = 0;
  for (int x = 0; x < GetMatrixWidth(); ++x)
    if (FMatrix[x][y] == type) ++width;
  return width;
}

TDocumentTemplateItem* TDocumentTemplate::AddItem(TDocItemType type, TAlignment align, int x, int y, int width,
                                                  TDocItemFields fields) {
  if (width < 1) width = 1;
  // Refuses before anything is changed. In a matrix 4 wide, x 2 with width 2 ends at column 3 and
  // fits, while width 3 would end at column 4 and gives null.
  if (FindItem(type) || x < 0 || y < 0 || x + width - 1 > GetMatrixWidth() - 1 || y > GetMatrixHeight() - 1)
    return nullptr;
  auto item = std::make_unique<TDocumentTemplateItem>(this);
  item->ItemType = type;
  item->Align = align;
  item->IniFields = fields;
  // Cells already taken by another type are overwritten without a check.
  for (int cx = x; cx < x + width; ++cx) FMatrix[cx][y] = type;
  FItems.push_back(std::move(item));
  // The list holds pointers, so the returned address stays good when later additions make the list
  // grow.
  return FItems.back().get();
}

void TDocumentTemplate::ClearItems() {
  // Items and matrix are emptied together, so that no cell names a block that is gone.
  FItems.clear();
  ClearDefaultMatrix();
}

void TDocumentTemplate::RestoreDefaultItems() {
  // Clearing comes first, as AddItem would refuse any type still in the list.
  ClearItems();
  InitializeDefaultMatrix();
}

void TDocumentTemplate::RestoreDefaultLayout() {
  std::unique_ptr<TDocumentTemplate> prototype = Prolifer();
  // Only the area both matrices share is restored; cells beyond the prototype's size keep their
  // contents.
  int width = std::min(GetMatrixWidth(), prototype->GetMatrixWidth());
  int height = std::min(GetMatrixHeight(), prototype->GetMatrixHeight());
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) FMatrix[x][y] = prototype->GetMatrix(x, y);
  for (int i = 0; i < prototype->GetItemCount(); ++i) {
    const TDocumentTemplateItem* model = prototype->GetItems(i);
    // An existing block gets back its alignment alone, so its text, image and print flags survive.
    // Blocks missing from this template are not created, unlike in RestoreDefaultItems, which
    // starts from an empty list.
    if (TDocumentTemplateItem* own = FindItem(model->ItemType)) own->Align = model->Align;
  }
}
