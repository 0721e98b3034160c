// TRemittanceFormScript: the printout of a bank-transfer or cash-deposit form from one of its two
// built-in layouts: on blank paper the whole form twice on an A4 sheet (the bank's part above the
// payer's, framed by dotted cut lines), on a pre-printed form only its data, once, at the offsets
// of the settings.
#pragma once

#include "core/notemarkup/payment_doc_script.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Qmdataspace {
class TRemittanceForm;
} // namespace Qmdataspace

// The resource ids of the two layouts.
enum TRemittanceLayoutId : int {
  rliBlankPaper = 1101,  // the whole form with its boxes and labels
  rliPrintedForm = 1102, // the data only, at the same places
};

// The layouts' texts, read from the embedded resources on first use and kept for the run (empty
// when the resource is missing).
const std::string& GetRemittanceBlankLayout();
const std::string& GetRemittancePrintedFormLayout();

// Every "#NAME#" of the layout whose name (in any letter case) the lookup knows is replaced by
// its value, the rest of the text kept byte for byte. The text is read once from start to end:
// an inserted value is never scanned again.
using TPlaceholderLookup = bool (*)(std::string_view upperName, const void* context, std::string& value);
std::string FillPlaceholders(std::string_view layout, TPlaceholderLookup lookup, const void* context);

class TRemittanceFormScript : public TPaymentDocScript {
public:
  TRemittanceFormScript();

  // The template (not read for the form itself), then the offsets and the mode of the settings.
  void SetTemplate(const TDocumentTemplate* documentTemplate);
  // Nothing is written (the list stays as it was) without a form or an A4 sheet.
  bool Make(TMarkupLines& output) override;
  void GenerateHeader() override;

  // The digits of the text in their order, all other characters dropped.
  static std::string FilterDigits(std::string_view text);

  const Qmdataspace::TRemittanceForm* FDocument = nullptr; // not owned
  // True: the data only, for a pre-printed form; false: the whole form on blank paper.
  bool FPrintOnForm = true;

  // Where the last Make placed the forms (mm): the middle of the sheet, the cuts above and below
  // it, the form's left and right edges.
  int32_t Middle() const { return FMiddle; }
  int32_t UpperCut() const { return FUpperCut; }
  int32_t LowerCut() const { return FLowerCut; }
  int32_t FormLeft() const { return FFormLeft; }
  int32_t FormRight() const { return FFormRight; }

protected:
  virtual bool Prepare();
  virtual void GenerateBody();
  // One form at the top (mm; on a pre-printed form the settings' offsets place it instead).
  virtual void GenerateForm(int32_t top, bool first);
  virtual void GenerateCutLines();

  int32_t FTopOffset = 2;
  int32_t FLeftOffset = 7;
  int32_t FMiddle = 0;
  int32_t FUpperCut = 0;
  int32_t FLowerCut = 0;
  int32_t FFormLeft = 0;
  int32_t FFormRight = 0;
};
