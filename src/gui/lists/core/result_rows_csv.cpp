// The result frame's CSV lines: its visible rows, in the order shown, through the CSV writer.
#include "gui/lists/core/result_rows.h"
#include "objects/select_query.h"

void TSelectResultRows::WriteCsv(std::vector<std::string>& lines, const TSelectResultFrameCsvSettings& settings) {
  if (!FQuery) return;
  FormatCellTexts();
  FBusy = true;
  try {
    WriteCsvLines(
        FQuery->FResult, FRows, [this](int row) { return IsRowSelected(row); }, lines, settings);
  } catch (...) {
    FBusy = false;
    throw;
  }
  FBusy = false;
}
