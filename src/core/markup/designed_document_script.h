// The base of the generators whose page a layout template arranges: the template rows above and
// below the document's body as tables of blocks, the page footer box, images, logo and stamp,
// column sets of tables and the lines of actual payers, receivers and issuers.
#pragma once

#include "core/data/document_kinds.h"
#include "core/markup/renderer_script.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qmdataspace {
class TBasicDocument;
} // namespace Qmdataspace

class TDesignedDocumentScript : public TDocRendererScriptBase {
public:
  // One table column: a relative width (any positive weight) and its alignment (TAlignment).
  struct TColumnDescription {
    double Width = 0.0;
    uint8_t Align = taLeftJustify;
  };
  using TColumnSet = std::vector<TColumnDescription>;

  TDesignedDocumentScript();

  // The template's margins and line spacing, then the base metrics, then the template's font
  // sizes and the width of the signature lines.
  void SetMetrics() override;

  // The print-language section of a document kind; empty for a kind without one.
  virtual std::string GetLangSection(Qmdataspace::TDocumentKind kind) const = 0;
  // An img element; a box wider or taller than the printable area is cut to it less 1 mm.
  virtual std::string MakeImageStr(const std::string& path, uint32_t width, uint32_t height, uint32_t quality,
                                   uint8_t alignment) const;
  // The font and spacing texts of the template; true to go on writing.
  virtual bool Prepare();
  virtual std::string MakeDocHeaderBlock() = 0;
  virtual std::string MakeLogoBlock();
  virtual std::string MakeIssuerBlock() = 0;
  virtual std::string MakeDateLocationBlock() = 0;
  virtual std::string MakeRecipientBlock() = 0;
  virtual std::string MakeForeTextBlock() = 0;
  virtual std::string MakeAfterTextBlock() = 0;
  virtual std::string MakeStampBlock();
  // Whether the block of a matrix cell above the body prints.
  virtual bool IsCellPrintable(int column, int row) const = 0;
  virtual bool IsRowPrintable(int row) const;
  // Whether a block type below the body prints.
  virtual bool IsItemPrintable(TDocItemType type) const = 0;
  // Appends the block of an upper-row type as one line (nothing for other types).
  virtual void GenerateItemBlock(TDocItemType type);
  // The absolutely positioned page footer box; empty when the footer does not print.
  virtual std::string MakePageFooter();
  virtual std::string MakeIssuerSignatureBlock() = 0;
  virtual std::string MakeRecipientSignatureBlock() = 0;
  // The table of the rows above the body (up to the body's row or the first empty row).
  virtual void GenerateUpperRows();
  // The table of the rows below the body, then the page footer box.
  virtual void GenerateLowerRows();
  // One col element per column, the widths scaled to add up to 100 % (and so written back).
  virtual void MakeColumnsStr(TColumnSet& columns);
  // Lines ("\r\n" before each) of the recipient's actual payer and receiver in use.
  virtual void MakeActualPayerReceiverStr(std::string& payer, std::string& receiver) const;
  // Lines ("\r\n" before each) of the document's actual issuers, numbered.
  virtual void MakeActualIssuerStr(std::string& text) const;

protected:
  // The template item of that type, null when the template has none.
  const TDocumentTemplateItem* Item(TDocItemType type) const;
  // The document's kind, 0 without a header.
  Qmdataspace::TDocumentKind DocumentKind() const;
  // The section of the document's kind, "COMMONS" when it has none.
  std::string SectionOrCommons() const;
  // The width between the template's side margins, in mm.
  int64_t PrintableWidth() const;
  // What every page of the document says of itself, in the top margin: "Strona n z m" (counted
  // within the copy), and on the copy's pages after its first, whose heading is not repeated, the
  // document and the copy (`identity`). Written directly in the body at the start of each copy.
  std::string MakePageMarks(const std::string& identity) const;
  // The identity of a page of the copy: the number, and the marking of its key under "Commons"
  // (none: the number alone).
  static std::string PageIdentity(const std::string& number, const char* markingKey);
  // A signature line as wide as the signatures, with the alignment, its depth below the cell's
  // top in mm.
  std::string SignatureLine(uint32_t top, const std::string& align) const;
  // The issuer's signature: the template's image of it when the template prints one, otherwise a
  // signature line over the caption (text ready for the renderer), both aligned as the item is.
  std::string IssuerSignatureBlock(const std::string& caption) const;

  std::string FOuterTextFontStr;
  std::string FOuterHeaderFontStr;
  std::string FCellTextFontStr;
  std::string FHeaderTextFontStr;
  std::string FInterlineMarginBottomStr;
  std::string FInterlineMarginTopStr;
  std::string FOneLineMarginTopStr;
  uint32_t FSignatureWidth = 0;
  uint32_t FReducedFontSize = 0;
  const TDocumentTemplate* FTemplate = nullptr;
  const Qmdataspace::TBasicDocument* FDocument = nullptr;
};

// Makes the GUI language of the settings active again when it goes out of scope, also when the
// writing failed; while the settings name no GUI language (before start-up has set one), the
// language that was active before.
class TGuiLanguageBack {
public:
  TGuiLanguageBack();
  ~TGuiLanguageBack();
  TGuiLanguageBack(const TGuiLanguageBack&) = delete;
  TGuiLanguageBack& operator=(const TGuiLanguageBack&) = delete;

private:
  uint32_t FShell;
};

// A number in its shortest "." form.
std::string Shortest(double value);
// A fraction written as a percentage ("0.0625" gives "6.25%"), free of the last bits of
// floating-point noise.
std::string PercentText(double fraction);
// Scales the values in place so that they add up to total (a set whose sum is not positive
// stays as it is).
void NormalizeDoublePrecisionSet(std::vector<double>& values, double total);
