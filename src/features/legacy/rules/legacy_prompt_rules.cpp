/*
 * Turns the selected radio button into a result and decides from it and the user's confirmation
 * whether the prompt may close; a null confirm key lets exit through unconfirmed, and convert wins
 * if both buttons are selected.
 */
#include "features/legacy/rules/legacy_prompt_rules.h"

namespace tvx::legacywindows {

TConversionChoice ConversionChoice(bool convertSelected, bool skipSelected) {
  if (convertSelected) return ccConvert;
  if (skipSelected) return ccSkip;
  return ccExit;
}

const char* ConversionConfirmKey(TConversionChoice choice) {
  switch (choice) {
  case ccConvert: return "ConvertPrompt";
  case ccSkip: return "SkipPrompt";
  default: return nullptr;
  }
}

bool ConversionPromptMayClose(TConversionChoice choice, bool confirmed) {
  return ConversionConfirmKey(choice) == nullptr || confirmed;
}

bool RemittancesUpdateMayClose(int modalResult) { return modalResult == kRemittancesUpdateOk; }

} // namespace tvx::legacywindows
