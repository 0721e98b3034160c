// The refusal of lines whose totals cannot be held.
#include "features/documents/rules/held_lines.h"

#include "core/base/locale_conv.h"
#include "core/base/prompter.h"
#include "core/data/basic_document.h"
#include "core/data/held_totals.h"

namespace tvx::docshared {

// Lets a document through unless its lines fail the totals check: one that manages no stock, or
// has no list of lines, passes untested, and otherwise the first line that cannot be held is named
// in the error and refused.
bool LinesHeldOrRefused(const Qmdataspace::TBasicDocument& document, tvx::IPrompter& prompter) {
  const auto* stock = dynamic_cast<const Qmdataspace::TStockManagingDocument*>(&document);
  const TBasicObjectList* lines = stock ? stock->Lines() : nullptr;
  if (!lines) return true;
  const std::optional<Qmdataspace::TLineNotHeld> line = Qmdataspace::FirstLineNotHeld(*lines);
  if (!line) return true;
  prompter.Error("PRODUCTSGRIDFRAME", "ErrorLinesNotHeld", {line->Name, LargestAmountText()});
  return false;
}

} // namespace tvx::docshared
