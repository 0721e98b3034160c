// The rules of the advanced invoice options: which controls are enabled and shown for a document.
#pragma once

#include "core/data/calc_mode.h"
#include "core/objects/document_kind.h"

#include <cstdint>

namespace tvx::frames {

struct TAdvancedState {
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone;
  bool Exempt = false;                                    // a tax-exempt sale
  bool Simplified = false;                                // a simplified invoice
  bool CycleTemplate = false;                             // the template of a recurring invoice
  bool PlnPair = false;                                   // the two currencies are the zloty and another one
  bool RecalcTicked = false;                              // the recalculation into the second currency is on
  Qmdataspace::TCalcMode CalcMode = Qmdataspace::icmNone; // the calculation mode chosen
};

struct TAdvancedControls {
  bool TerritorialityEnabled = false;
  bool RecalcModeVisible = false;
  bool RecalcModeEnabled = false;
  bool LanguageAndCopiesEnabled = false;
  bool CopiesForcedToOriginal = false; // copies mode 0 and one copy, disabled
  bool AccountingVisible = false;
  bool VatDateEnabled = false;
  bool InvoiceModeEnabled = false;
  bool ReverseChargeEnabled = false;
};

TAdvancedControls AdvancedControls(const TAdvancedState& s);

} // namespace tvx::frames
