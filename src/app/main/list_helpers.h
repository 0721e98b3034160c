// What the editable lists share from the shell: the dictionary of currency ISO codes by id and
// the centred tri-state check box of a list row.
#pragma once

class QPainter;
class TSmartListDictionary;

// Built from the currencies select on the first call and kept.
TSmartListDictionary& CurrencyIsoDictionary();
// Builds the kept dictionary anew; nothing when none was built yet.
void ReloadCurrencyIsoDictionary();
// Tests: drops the kept dictionary.
void ResetCurrencyIsoDictionary();

// Where a check image of the given size lands inside the cell (right and bottom inclusive).
struct TCheckPlace {
  int Left = 0;
  int Top = 0;
};
TCheckPlace CenteredCheckPlace(int left, int top, int right, int bottom, int imageWidth, int imageHeight);
void DrawCenteredCheckBox(int left, int top, int right, int bottom, QPainter& canvas, int state);
