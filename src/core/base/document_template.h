// Layout templates of printed documents: the block matrix, the blocks, font, colours, spacing and images.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TDBSafeMemIniFile;

// The kind of a block; the stored code is the number.
enum TDocItemType : uint8_t {
  diNone,
  diGeneric,
  diDocHeader,
  diIssuer,
  diRecipient,
  diDateLocation,
  diLogo,
  diTable,
  diIssuerSignature,
  diRecipientSignature,
  diPageFooter,
  diPageHeader,
  diForeText,
  diAfterText,
  diStamp,
};

// Which of a block's settings the settings file keeps.
enum TDocItemField : uint8_t { difText, difPrint, difImage, difPrintAsImage };
using TDocItemFields = uint8_t; // bit n for TDocItemField n
constexpr TDocItemFields DocItemFieldBit(TDocItemField field) { return static_cast<TDocItemFields>(1u << field); }
constexpr TDocItemFields kNoDocItemFields = 0;
constexpr TDocItemFields kAllDocItemFields = 0x0F;

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

enum TDocumentBackgroundMode : uint8_t {
  dbmStretch,
  dbmFitToMargins,
  dbmAlignTop,
  dbmAlignLeft,
  dbmAlignBottom,
  dbmAlignRight,
  dbmCenter,
};

// A colour as 0x00BBGGRR.
using TColor = int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

// Font style bits, as the platform's style set.
enum TFontStyleBit : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

// Stored alignment code: left 0, centre 1, right 2; a code other than 0 and 2 reads as centre.
int32_t AlignmentCodeToInteger(TAlignment align);
TAlignment IntegerToAlignmentCode(int32_t code);
// Stored item code: 1..14 map to themselves, anything else to diNone.
int32_t DocItemCodeToInteger(TDocItemType item);
TDocItemType IntegerToDocItemCode(int32_t code);

// When the path is not empty and names no file, the same path with its first character (the drive)
// replaced by the first character of the program's own path is taken when a file exists there.
void CorrectFilePath(std::string& path);

// Shades of a colour. Each resolves a system colour to its RGB value first and treats red, green
// and blue alike, rounding every channel up; a percentage above 100 counts as 100 where it says so.
// Each channel lowered by percent (at most 100) per cent of itself.
TColor DarkenColor(TColor color, int percent);
// Each channel raised by percent (at most 100) per cent of its distance to 255.
TColor LightenColor(TColor color, int percent);
// All three channels the mean of red, green and blue.
TColor GrayColor(TColor color);
// Each channel raised by percent per cent of itself, at most 255.
TColor DimColor(TColor color, int percent);

// A picture used by a block or as the page background.
class TDocumentImage {
public:
  std::string Path;
  uint32_t Width = 0; // printed size in millimetres
  uint32_t Height = 0;
  uint32_t Quality = 1; // 0 resample for speed, 1 for quality
  bool Proportional = true;

  void Copy(const TDocumentImage& src) { *this = src; }
  // Keys named by a core: core + "File", "Width", "Height", "Quality", "Proportional".
  void WriteToIni(TDBSafeMemIniFile& ini, std::string_view section, std::string_view core) const;
  void LoadFromIni(const TDBSafeMemIniFile& ini, std::string_view section, std::string_view core);
  // Numbered keys: "ImageFile" n, "ImageWidth" n, "ImageHeight" n, "ImageQuality" n, "ImageProportional" n.
  void WriteToIni(TDBSafeMemIniFile& ini, std::string_view section, int suffix) const;
  void LoadFromIni(const TDBSafeMemIniFile& ini, std::string_view section, int suffix);

  bool operator==(const TDocumentImage&) const = default;
};

class TDocumentFont {
public:
  std::string Name = "Arial";
  uint32_t BaseSize = 10;
  TFontStyles OuterTextStyle = 0;
  TFontStyles OuterHeaderTextStyle = fsBold;
  TFontStyles CellTextStyle = 0;
  TFontStyles HeaderTextStyle = fsBold;

  void Copy(const TDocumentFont& src) { *this = src; }
  void WriteToIni(TDBSafeMemIniFile& ini, std::string_view section) const;
  // Face and size start from the older "FontFace" key, then "FontName" and "FontBaseSize" override them.
  void LoadFromIni(const TDBSafeMemIniFile& ini, std::string_view section);

  bool operator==(const TDocumentFont&) const = default;
};

class TDocumentColors {
public:
  TColor OuterHeaderText = clBlack;
  TColor OuterText = clBlack;
  TColor CellText = clBlack;
  TColor HeaderText = clBlack;
  TColor Lines = clBlack;
  TColor CellBackground = clWhite;
  TColor HeaderBackground = clWhite;

  void Copy(const TDocumentColors& src) { *this = src; }
  void WriteToIni(TDBSafeMemIniFile& ini, std::string_view section) const;
  void LoadFromIni(const TDBSafeMemIniFile& ini, std::string_view section);

  bool operator==(const TDocumentColors&) const = default;
};

class TDocumentSpacing {
public:
  int32_t TopMargin = 15; // millimetres
  int32_t BottomMargin = 15;
  int32_t LeftMargin = 15;
  int32_t RightMargin = 15;
  double VertSpacing = 2.0; // space between blocks, in line heights
  double Interline = 0.25;  // extra space between lines, as a fraction of the line height

  void Copy(const TDocumentSpacing& src) { *this = src; }
  // Margins as integers; the spacing as hundredths, rounded up, the interline rounded down.
  void WriteToIni(TDBSafeMemIniFile& ini, std::string_view section) const;
  // Negative values count by their absolute value; margins above 50, a spacing above 5 and an
  // interline above 1 are clamped.
  void LoadFromIni(const TDBSafeMemIniFile& ini, std::string_view section);

  bool operator==(const TDocumentSpacing&) const = default;
};

class TDocumentTemplate;

// One block of a layout.
class TDocumentTemplateItem {
public:
  explicit TDocumentTemplateItem(TDocumentTemplate* documentTemplate = nullptr) : FDocumentTemplate(documentTemplate) {}

  TDocItemType ItemType = diNone;
  TAlignment Align = taLeftJustify;
  std::string Text;
  bool Print = true;
  bool PrintAsImage = false;
  TDocItemFields IniFields = kNoDocItemFields;

  TDocumentImage& Image() { return FImage; }
  const TDocumentImage& Image() const { return FImage; }
  TDocumentTemplate* DocumentTemplate() const { return FDocumentTemplate; }
  bool Keeps(TDocItemField field) const { return (IniFields & DocItemFieldBit(field)) != 0; }

  // Everything but the owning template.
  void Copy(const TDocumentTemplateItem& src);
  void WriteToIni(TDBSafeMemIniFile& ini, std::string_view section, int suffix) const;
  void LoadFromIni(const TDBSafeMemIniFile& ini, std::string_view section, int suffix);

private:
  TDocumentImage FImage;
  TDocumentTemplate* FDocumentTemplate;
};

// The layout of one document kind: a matrix of block types (columns of rows), the blocks, and
// the page's font, colours, spacing and background. Each kind supplies its default layout, its
// prototype and its validity rules.
class TDocumentTemplate {
public:
  TDocumentTemplate() = default;
  virtual ~TDocumentTemplate() = default;
  TDocumentTemplate(const TDocumentTemplate&) = delete;
  TDocumentTemplate& operator=(const TDocumentTemplate&) = delete;

  int GetMatrixWidth() const { return static_cast<int>(FMatrix.size()); }
  int GetMatrixHeight() const { return FMatrix.empty() ? 0 : static_cast<int>(FMatrix[0].size()); }
  TDocItemType GetMatrix(int x, int y) const { return FMatrix.at(x).at(y); }
  void SetMatrix(int x, int y, TDocItemType type) { FMatrix.at(x).at(y) = type; }
  int GetEmptyMatrixRowCount() const;

  int GetItemCount() const { return static_cast<int>(FItems.size()); }
  TDocumentTemplateItem* GetItems(int index) const;

  void ClearDefaultMatrix();
  // Gives the matrix its size, clears it and adds the kind's default items.
  virtual void InitializeDefaultMatrix() = 0;
  // A deep copy of another template's settings, items and matrix.
  virtual void Copy(const TDocumentTemplate& src);
  // A new template of the same kind with its defaults; the caller owns it.
  virtual std::unique_ptr<TDocumentTemplate> Prolifer() const = 0;
  // Checks the kind's rules; when they fail restores the default items and returns false.
  virtual bool Verify() = 0;

  // The generic INI form: font, colours, spacing, the items by number, then the cells "Mtx" k.
  virtual void WriteToIni(TDBSafeMemIniFile& ini, std::string_view section) const;
  virtual void LoadFromIni(const TDBSafeMemIniFile& ini, std::string_view section);

  // The item of that type (the last, should there be several), or none.
  TDocumentTemplateItem* FindItem(TDocItemType type) const;
  // Column and row of the first cell holding the type, rows from the top; -1 when none.
  int FindItemMatrixX(TDocItemType type) const;
  int FindItemMatrixY(TDocItemType type) const;
  // Cells of the type in the first row that holds any; 0 when none.
  int FindItemMatrixWidth(TDocItemType type) const;
  // Adds an item and writes its type into its cells; none when the type exists or the block
  // does not fit the matrix.
  TDocumentTemplateItem* AddItem(TDocItemType type, TAlignment align, int x, int y, int width, TDocItemFields fields);
  void ClearItems();
  void RestoreDefaultItems();
  // The prototype's matrix and, for the items both have, its alignments; texts, flags, images stay.
  void RestoreDefaultLayout();

  TDocumentSpacing& DocumentSpacing() { return FDocumentSpacing; }
  const TDocumentSpacing& DocumentSpacing() const { return FDocumentSpacing; }
  TDocumentFont& DocumentFont() { return FDocumentFont; }
  const TDocumentFont& DocumentFont() const { return FDocumentFont; }
  TDocumentColors& DocumentColors() { return FDocumentColors; }
  const TDocumentColors& DocumentColors() const { return FDocumentColors; }
  TDocumentImage& BackgroundImage() { return FBackgroundImage; }
  const TDocumentImage& BackgroundImage() const { return FBackgroundImage; }
  bool PrintBackground = false;
  TDocumentBackgroundMode BackgroundMode = dbmFitToMargins;

protected:
  // Sets the matrix to width columns of height empty rows.
  void SetMatrixSize(int width, int height);

private:
  std::vector<std::vector<TDocItemType>> FMatrix; // FMatrix[x][y]
  TDocumentSpacing FDocumentSpacing;
  TDocumentFont FDocumentFont;
  TDocumentColors FDocumentColors;
  std::vector<std::unique_ptr<TDocumentTemplateItem>> FItems;
  TDocumentImage FBackgroundImage;
};
