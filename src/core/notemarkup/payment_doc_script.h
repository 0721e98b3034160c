// The printouts of payment documents: TPaymentDocScript, the base of the cash slip and transfer
// form generators, with the layout template and its page footer; TPaymentReceiptScript, a KP or
// KW cash slip printed twice on one A4 sheet (the original above, the copy below a cut line),
// worded in Polish whatever the print language.
#pragma once

#include "core/markup/renderer_script.h"

#include <cstdint>
#include <string>

namespace Qmdataspace {
class TPaymentReceipt;
} // namespace Qmdataspace

class TPaymentDocScript : public TDocRendererScriptBase {
public:
  TPaymentDocScript() = default;

  // The template whose fonts, colours, margins, interline and page footer the document uses (not
  // owned).
  void SetTemplate(const TDocumentTemplate* documentTemplate) { FTemplate = documentTemplate; }
  const TDocumentTemplate* Template() const { return FTemplate; }

protected:
  // The template's page footer as a block at the top position (mm), unless it is not printed or
  // printed as an image.
  virtual void GeneratePageFooter(uint32_t top);

  const TDocumentTemplate* FTemplate = nullptr;
};

class TPaymentReceiptScript : public TPaymentDocScript {
public:
  TPaymentReceiptScript();

  // Nothing is written (the list stays as it was) without a document, a template or an A4 sheet.
  bool Make(TMarkupLines& output) override;
  void SetMetrics() override;

  const Qmdataspace::TPaymentReceipt* FDocument = nullptr; // not owned
  // The sheets printed: the first with the original above its copy, every further one with two
  // copies (at least 1).
  uint32_t FSheets = 1;

protected:
  // The labels' font and the paragraphs' spacing from the template; false below A4.
  virtual bool Prepare();
  virtual void GenerateBody();
  // One slip in its half of the sheet: the upper half holds the original (a copy on a sheet of
  // copies), the lower the copy.
  virtual void GenerateSlip(bool original, uint32_t half);
  virtual void GenerateCutLine(uint32_t top);

  std::string FOuterHeaderFont;
  std::string FParagraphSpacing;
  bool FSheetOfCopies = false; // the sheet being written holds two copies
};
