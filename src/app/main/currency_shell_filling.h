// Fills the currencies' windows' port with the shell's rates date dialog and the rebuilding of the
// editable lists' dictionary of currency codes.
#pragma once

// The program start calls it once (after RegisterCurrencyWindows).
void InstallCurrencyShell();
