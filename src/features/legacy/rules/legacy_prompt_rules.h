// The close rules of the conversion prompt and of the transfer-forms question, without Qt.
#pragma once

namespace tvx::legacywindows {

// The conversion prompt's results.
enum TConversionChoice : int {
  ccConvert = 1, // convert the old data
  ccSkip = 2,    // start with an empty store
  ccExit = 3,    // close the program for now
};

// The result the selected radio button gives; anything but convert and skip is exit.
TConversionChoice ConversionChoice(bool convertSelected, bool skipSelected);
// The key of section "LEGACYCONVERSIONPROMPTWND" the choice is confirmed with; null for exit,
// which needs no confirmation.
const char* ConversionConfirmKey(TConversionChoice choice);
// Whether the prompt closes with the choice: exit always, the others only when confirmed.
bool ConversionPromptMayClose(TConversionChoice choice, bool confirmed);

// The transfer-forms question is left only through its OK button, which gives modal result 1.
inline constexpr int kRemittancesUpdateOk = 1;
bool RemittancesUpdateMayClose(int modalResult);

} // namespace tvx::legacywindows
